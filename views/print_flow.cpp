/*
 * Takes a print request from the options dialog to a finished report. ChoosePrintDestination turns
 * the dialog's zero-based record into a destination, asking for a file name and an overwrite
 * confirmation when the output goes to a file. The two flows pass the result to the report writers
 * and show a message box if writing fails. An empty optional means the user backed out, and it
 * travels up through each step without a message.
 */
#include "views/print_flow.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "print/book_report.h"
#include "print/destination.h"
#include "print/scroll_report.h"
#include "tv/base/text_layout.h"
#include "tv/program/program.h"
#include "tv/widgets/msgbox.h"
#include "views/commands.h"
#include "views/print_options_dialog.h"

std::optional<std::string> RequestFileName(const std::string& title) {
    std::string request = title;
    const auto* answer =
        static_cast<const std::string*>(Message(Application, evCommand, cmGetFileName, &request));
    // The application keeps its answer only until the next request: copy it.
    if (answer == nullptr) return std::nullopt;
    return *answer;
}

bool IsExistingFile(const std::string& name) {
    std::error_code error;
    // The error_code form reports failure without throwing; a status that cannot be read gives
    // false, like a missing file.
    const auto status = std::filesystem::status(name, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool ConfirmOverwrite(const std::string& name) {
    const std::string text = "Selected File..." + std::string(1, kLineBreak) + name + kLineBreak +
                             "already Exists! OK to Overwrite ?";
    return MessageBox(text, mfWarning | mfOKButton | mfCancelButton) != cmCancel;
}

std::optional<std::string> ChooseOutputFile(const std::string& title) {
    std::optional<std::string> name = RequestFileName(title);
    // Refusing the overwrite ends the choice; the user is not asked for another name.
    if (name && IsExistingFile(*name) && !ConfirmOverwrite(*name)) return std::nullopt;
    return name;
}

std::optional<TPrintDestination> ChoosePrintDestination(const TPrintOptions& initial) {
    // The dialog edits this copy, so the shared defaults stay as they are for the next print.
    TPrintOptions options = initial;
    if (Application->ExecuteDialog(std::make_unique<TPrintOptionsDialog>(), &options) == cmCancel)
        return std::nullopt;

    TPrintDestination choice;
    if (options.Destination == 0) {
        std::optional<std::string> name = ChooseOutputFile("Print To . . .");
        if (!name) return std::nullopt;
        choice.Destination = std::move(*name);
    } else {
        choice.Destination = PortName(options.Destination);
    }
    // The record holds a button index: the book default of 1 means 2 columns.
    choice.Columns = options.Columns + 1;
    choice.ShowReferences = options.BookPage == 0;
    return choice;
}

std::string FailureText(const std::string& what, const std::string& name, int reason) {
    std::string text = what + std::string(1, kLineBreak) + name;
    // The reason goes on a third line, so a reason of 0 leaves just two.
    if (reason != 0) text += kLineBreak + std::string(std::strerror(reason));
    return text;
}

void ReportPrintFailure(const std::string& problem) {
    MessageBox("Could not print to " + problem, mfError | mfOKButton);
}

bool PrintBookFlow(TSpellList& book) {
    const std::optional<TPrintDestination> choice = ChoosePrintDestination(BookPrintDefaults);
    // Cancelling and failing both return false, but only a failure is reported to the user.
    if (!choice) return false;
    std::string problem;
    if (PrintBook(book, choice->Destination, choice->Columns, choice->ShowReferences, &problem))
        return true;
    ReportPrintFailure(problem);
    return false;
}

bool PrintScrollFlow(TSpellList& scroll) {
    const std::optional<TPrintDestination> choice = ChoosePrintDestination(ScrollPrintDefaults);
    if (!choice) return false;
    std::string problem;
    // The column choice is not passed on; a scroll report takes only the destination and the
    // references flag.
    if (PrintScroll(scroll, choice->Destination, choice->ShowReferences, &problem)) return true;
    ReportPrintFailure(problem);
    return false;
}
