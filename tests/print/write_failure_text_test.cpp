// What a failed write says beyond the system's reason, in the screen's
// words and the command line's: a reader that stopped reading, and what
// became of the old content of a file written over.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "cli/result_text.h"
#include "spells/result.h"
#include "views/result_text.h"

namespace {

// Builds a failed write to a fixed path. Backup stays empty unless the case says where the old
// content is kept.
TResult Failed(int errorNumber, TWriteProblem problem, std::string backup = {}) {
    TResult result = TResult::Failure(TStep::Write, errorNumber, "/srv/books/book.dat");
    result.Problem = problem;
    result.Backup = std::move(backup);
    return result;
}

TEST(WriteFailureText, SaysWhatBecameOfTheOldContent) {
    // The backup's name is the full path with each slash turned into a percent sign:
    // /srv/books/book.dat becomes %srv%books%book.dat, followed by the suffix.
    const std::string kept =
        "/home/ann/.local/state/quillory/backups/%srv%books%book.dat.quillory-backup";
    struct Case {
        TResult Result;
        std::string Screen;
        std::string CommandLine;  // after "cannot write "book.dat": "
    };
    // ReaderNotReading and BackupLeft replace the system's reason: the texts for ETIMEDOUT and
    // EEXIST do not appear. The two kinds between them add their note after it, and None shows it
    // alone. The command line puts the backup path in quotes.
    const Case cases[] = {
        {Failed(ETIMEDOUT, TWriteProblem::ReaderNotReading), "The reader is not reading",
         "the reader is not reading"},
        {Failed(ENOSPC, TWriteProblem::OldContentPutBack),
         "No space left on device; its old content was put back",
         "No space left on device; its old content was put back"},
        {Failed(EIO, TWriteProblem::OldContentInBackup, kept),
         "Input/output error; its old content is kept in " + kept,
         "Input/output error; its old content is kept in \"" + kept + "\""},
        {Failed(EEXIST, TWriteProblem::BackupLeft, kept),
         "An earlier write to it did not finish: its old content is kept in " + kept +
             " (put it back or remove it first)",
         "an earlier write to it did not finish: its old content is kept in \"" + kept +
             "\"; put it back or remove it first"},
        {Failed(EPIPE, TWriteProblem::None), "Broken pipe", "Broken pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Screen);
        EXPECT_EQ(ReasonText(c.Result), c.Screen);
        // Carriage returns separate the lines of a screen message. Both texts show the name passed
        // in, book.dat, and not the full path in the result.
        EXPECT_EQ(FailureText("Could not write the file", "book.dat", c.Result),
                  "Could not write the file\rbook.dat\r" + c.Screen);
        EXPECT_EQ(WriteFailureText("book.dat", c.Result),
                  "cannot write \"book.dat\": " + c.CommandLine);
    }
}

}  // namespace
