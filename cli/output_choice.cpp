#include "cli/output_choice.h"

#include <filesystem>

#include "cli/exit_status.h"
#include "cli/result_text.h"
#include "print/print_queue.h"

namespace {

std::optional<std::string> FileNameOption(const TArguments& Arguments, std::string_view Option) {
    std::optional<std::string> Name = Arguments.Value(Option);
    if (Name && Name->empty()) throw TArgumentError(std::string(Option) + " needs a file name");
    return Name;
}

}  // namespace

TOutputChoice ReadOutputChoice(const TArguments& Arguments) {
    TOutputChoice Choice{FileNameOption(Arguments, OutputOption.Name),
                         FileNameOption(Arguments, ExportOption.Name),
                         Arguments.Value(PrintOption.Name)};
    if (Choice.OutputFile && Choice.ExportFile)
        throw TArgumentError("--export and --output cannot be used together");
    if (Choice.PrintQueue && (Choice.OutputFile || Choice.ExportFile))
        throw TArgumentError(std::string("--print and ") +
                             (Choice.OutputFile ? "--output" : "--export") +
                             " cannot be used together");
    return Choice;
}

int PrintToQueue(std::string_view command, const std::string& queue, const std::string& title,
                 const std::string& text, std::ostream& err) {
    const TFoundQueue chosen = queue.empty() ? DefaultPrintQueue() : TFoundQueue{queue, {}};
    const TResult sent = chosen ? SendRawJob(chosen.Name, title, text) : chosen.Result;
    if (sent) return ExitSuccess;
    ReportError(err, command, PrintFailureText(sent));
    return ExitWriteFailed;
}

std::string NumberedFileName(const std::string& FileName, int Number) {
    const std::filesystem::path Path(FileName);
    std::filesystem::path Name = Path.stem();
    Name += '-';
    Name += std::to_string(Number);
    Name += Path.extension();
    return (Path.parent_path() / Name).string();
}

TTextOutput::TTextOutput(std::ostream& stream) : Stream(&stream) {}

// A named pipe is waited on until a reader comes, as "> pipe" in a shell.
TTextOutput::TTextOutput(const std::string& fileName)
    : FileName(fileName), File(OpenOutputFile(FileName, true)) {}

void TTextOutput::Write(std::string_view Text) {
    if (File.File)
        File.File->Write(Text);  // after a failure nothing more is tried; Commit tells
    else if (Stream != nullptr)
        Stream->write(Text.data(), static_cast<std::streamsize>(Text.size()));
}

bool TTextOutput::Finish(std::string& Problem) {
    if (Stream == nullptr) {
        const TResult Result = File.File ? File.File->Commit() : File.Result;
        if (Result) return true;
        Problem = WriteFailureText(FileName, Result);
        return false;
    }
    Stream->flush();
    if (Stream->good()) return true;
    Problem = "cannot write to standard output";
    return false;
}

int TTextOutput::FinishFor(std::string_view Command, std::ostream& Err) {
    std::string Problem;
    if (Finish(Problem)) return ExitSuccess;
    ReportError(Err, Command, Problem);
    return ExitWriteFailed;
}
