// Every way a print queue fails, in the screen's words for a port and in the
// command line's: both say what kind of failure it was in the same words,
// and the print system's own words travel as they came.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "cli/result_text.h"
#include "print/destination.h"
#include "spells/result.h"
#include "views/result_text.h"

namespace {

TEST(QueueFailureText, EachKindInTheScreensWordsAndTheCommandLines) {
    const std::string noQueue = "LPT1: no " + PrinterDevice(1) +
                                " and no print queue (set QUILLORY_LPT1 or a default printer)";
    const std::string noDefault = "no print queue named and no default one";
    const std::string nameOne =
        "; name one with --print QUEUE or choose a default with lpoptions -d";
    const std::string unreachable = "cannot reach the print system at ";
    struct Case {
        TResult Result;
        std::string Reason;            // what follows the queue in both
        std::string CommandLine = {};  // for a failure that names no queue
    };
    const Case cases[] = {
        {TResult::ServerUnreachable("office", "/run/cups/gone.sock", ENOENT),
         unreachable + "/run/cups/gone.sock: No such file or directory"},
        {TResult::ServerUnreachable("", "printhost:631", 0), unreachable + "printhost:631",
         noDefault + " (" + unreachable + "printhost:631)" + nameOne},
        {TResult::QueueFailed(TQueueFailure::NoDefault, "", "No default destination."),
         "No default destination.", noDefault + " (No default destination.)" + nameOne},
        {TResult::QueueFailed(TQueueFailure::NoDefault, "", ""), "the print system gave no reason",
         noDefault + " (the print system gave no reason)" + nameOne},
        {TResult::QueueFailed(TQueueFailure::NoQueue, ""), "", noDefault + nameOne},
        {TResult::QueueFailed(TQueueFailure::NoSuchQueue, "nowhere",
                              "The printer or class does not exist."),
         "The printer or class does not exist."},
        {TResult::QueueFailed(TQueueFailure::Stopped, "cellar", "Out of paper"),
         "the queue is stopped: Out of paper"},
        {TResult::QueueFailed(TQueueFailure::Stopped, "cellar", ""), "the queue is stopped"},
        {TResult::QueueFailed(TQueueFailure::Refused, "office",
                              "Destination \"office\" is not accepting jobs."),
         "Destination \"office\" is not accepting jobs."},
        {TResult::QueueFailed(TQueueFailure::Refused, "office", ""),
         "the print system gave no reason"},
        // The print system's words are its own, even where they look like ours.
        {TResult::QueueFailed(TQueueFailure::Refused, "office", "the queue is stopped"),
         "the queue is stopped"},
    };
    for (const Case& c : cases) {
        const TResult& r = c.Result;
        SCOPED_TRACE(c.Reason);
        if (r.Path.empty()) {
            EXPECT_EQ(PrintProblemText("LPT1", r),
                      noQueue + (c.Reason.empty() ? "" : ": ") + c.Reason);
            EXPECT_EQ(PrintFailureText(r), c.CommandLine);
        } else {
            EXPECT_EQ(PrintProblemText("LPT2", r),
                      "LPT2 (print queue " + r.Path + "): " + c.Reason);
            EXPECT_EQ(PrintFailureText(r), "cannot print to queue \"" + r.Path + "\": " + c.Reason);
        }
    }
}

// The server's name (from CUPS_SERVER) and the print system's words come
// from outside: their control bytes are shown escaped, on the screen and on
// the command line alike, never sent as they are.
TEST(QueueFailureText, OutsideWordsHaveTheirControlsEscaped) {
    const std::string server = "host\x1b]0;owned\x07:631";
    const std::string words =
        "Out of paper\x1b[2J \x9b"
        "6n \xc2\x9d"
        "0;t\xc2\x9c \\ end";
    const std::string shownServer = "host\\x1b]0;owned\\x07:631";
    const std::string shownWords = "Out of paper\\x1b[2J \\x9b6n \\xc2\\x9d0;t\\xc2\\x9c \\\\ end";
    struct Case {
        TResult Result;
        std::string Shown;
    };
    const Case cases[] = {
        {TResult::ServerUnreachable("office", server, ECONNREFUSED),
         "cannot reach the print system at " + shownServer + ": Connection refused"},
        {TResult::QueueFailed(TQueueFailure::Stopped, "office", words),
         "the queue is stopped: " + shownWords},
        {TResult::QueueFailed(TQueueFailure::Refused, "office", words), shownWords},
        {TResult::QueueFailed(TQueueFailure::NoSuchQueue, "office", words), shownWords},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        EXPECT_EQ(PrintProblemText("LPT2", c.Result), "LPT2 (print queue office): " + c.Shown);
        EXPECT_EQ(PrintFailureText(c.Result), "cannot print to queue \"office\": " + c.Shown);
    }
    const TResult noDefault = TResult::QueueFailed(TQueueFailure::NoDefault, "", words);
    EXPECT_NE(PrintFailureText(noDefault).find("(" + shownWords + ")"), std::string::npos);
}

}  // namespace
