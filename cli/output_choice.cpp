/*
 * Settles where a subcommand's text goes and delivers it: to a stream, a file or a print queue.
 * ReadOutputChoice refuses options that exclude each other. TTextOutput takes any number of Write
 * calls, which report nothing themselves, so a caller must end with Finish or FinishFor to learn
 * whether the text arrived.
 */
#include "cli/output_choice.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "cli/exit_status.h"
#include "cli/result_text.h"
#include "print/print_queue.h"
#include "text/escape.h"

namespace {

std::optional<std::string> FileNameOption(const TArguments& arguments, std::string_view option) {
    std::optional<std::string> name = arguments.Value(option);
    // An option not given stays empty and passes; only one given with an empty name is refused.
    if (name && name->empty()) throw TArgumentError(std::string(option) + " needs a file name");
    return name;
}

}  // namespace

TOutputChoice ReadOutputChoice(const TArguments& arguments) {
    // The queue skips the empty-name check, as PrintToQueue takes an empty name for the default
    // queue.
    TOutputChoice choice{FileNameOption(arguments, kOutputOption.Name),
                         FileNameOption(arguments, kExportOption.Name),
                         arguments.Value(kPrintOption.Name)};
    if (choice.OutputFile && choice.ExportFile)
        throw TArgumentError("--export and --output cannot be used together");
    // At most one of the two files is set by now, so the message names the right one.
    if (choice.PrintQueue && (choice.OutputFile || choice.ExportFile))
        throw TArgumentError(std::string("--print and ") +
                             (choice.OutputFile ? "--output" : "--export") +
                             " cannot be used together");
    return choice;
}

int PrintToQueue(std::string_view command, const std::string& queue, const std::string& title,
                 const std::string& text, std::ostream& err) {
    // Without a default queue nothing is sent, and the failed lookup's own result goes into the
    // message below.
    const TFoundQueue chosen = queue.empty() ? DefaultPrintQueue() : TFoundQueue{queue, {}};
    const TResult sent = chosen ? SendRawJob(chosen.Name, title, text) : chosen.Result;
    if (sent) return kExitSuccess;
    ReportError(err, command, PrintFailureText(sent));
    return kExitWriteFailed;
}

std::string NumberedFileName(const std::string& fileName, int number) {
    const std::filesystem::path path(fileName);
    // The number goes before the last extension only: "out/a.txt" with 2 gives "out/a-2.txt", and
    // "a.tar.gz" gives "a.tar-2.gz". A name without a folder stays without one.
    std::filesystem::path name = path.stem();
    name += '-';
    name += std::to_string(number);
    name += path.extension();
    return (path.parent_path() / name).string();
}

// Standard output that is a terminal shows spell names escaped, as the
// messages do; a file, a pipe or a printer gets the report's bytes as they
// are, as ls does.
TTextOutput::TTextOutput(std::ostream& stream)
    : stream_(&stream), toTerminal_(&stream == &std::cout && isatty(STDOUT_FILENO) == 1) {}

// A named pipe is waited on until a reader comes, as "> pipe" in a shell.
TTextOutput::TTextOutput(const std::string& fileName)
    : fileName_(fileName),
      file_(OpenOutputFile(fileName_, true)),
      toTerminal_(file_.File && file_.File->IsTerminal()) {}

void TTextOutput::Write(std::string_view text) {
    // When the file could not be opened no branch applies and the text is dropped; Finish then
    // gives the reason.
    if (file_.File && toTerminal_)
        file_.File->Write(EscapedLines(text));  // --output /dev/tty: a terminal still
    else if (file_.File)
        file_.File->Write(text);  // after a failure nothing more is tried; Commit tells
    else if (stream_ != nullptr && toTerminal_)
        *stream_ << EscapedLines(text);
    else if (stream_ != nullptr)
        stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool TTextOutput::Finish(std::string& problem) {
    // No stream means the output is a file. One that never opened has nothing to commit, so the
    // result of opening it stands in.
    if (stream_ == nullptr) {
        const TResult result = file_.File ? file_.File->Commit() : file_.Result;
        if (result) return true;
        problem = WriteFailureText(fileName_, result);
        return false;
    }
    // Buffered text may fail only when it is flushed, on a full disk for example, so the state is
    // tested after that.
    stream_->flush();
    if (stream_->good()) return true;
    problem = "cannot write to standard output";
    return false;
}

int TTextOutput::FinishFor(std::string_view command, std::ostream& err) {
    std::string problem;
    if (Finish(problem)) return kExitSuccess;
    ReportError(err, command, problem);
    return kExitWriteFailed;
}
