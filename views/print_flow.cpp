/*
 * Turns the user's print choices into a destination and writes the report there. Both flows go
 * through ChooseRemembered, which opens Print Options with the remembered or the default choices
 * and, for a file, leads on to the file dialog. Text reports go to PrintBook or PrintScroll, other
 * formats to WriteDocument, and the outcome is then told to the user. A cancelled dialog travels
 * up as an empty optional, so the flow returns false and writes nothing.
 */
#include "views/print_flow.h"

#include <filesystem>
#include <memory>

#include "print/book_report.h"
#include "print/destination.h"
#include "print/scroll_report.h"
#include "spells/atomic_file.h"
#include "tv/base/text_layout.h"
#include "tv/program/program.h"
#include "tv/widgets/msgbox.h"
#include "views/commands.h"
#include "views/file_name_request.h"
#include "views/print_options_dialog.h"
#include "views/result_text.h"

std::optional<std::string> RequestFileName(const std::string& title, const std::string& typed) {
    TFileNameRequest request{title, typed};
    const auto* answer =
        static_cast<const std::string*>(Message(Application, evCommand, cmGetFileName, &request));
    // The application keeps its answer only until the next request: copy it.
    if (answer == nullptr) return std::nullopt;
    return *answer;
}

bool IsExistingFile(const std::string& name) { return LookAtOutput(name).ReplacesFile(); }

bool ConfirmOverwrite(const std::string& name) {
    const std::string text = "Selected File..." + std::string(1, kLineBreak) + name + kLineBreak +
                             "already Exists! OK to Overwrite ?";
    // A reflex Enter must not cost the user the old file.
    return MessageBox(text, mfWarning | mfOKButton | mfCancelButton | mfFocusCancel) != cmCancel;
}

std::optional<std::string> ChooseOutputFile(const std::string& title) {
    std::optional<std::string> name = RequestFileName(title);
    // Keeping the file is a wish for another name, not to give up.
    while (name && IsExistingFile(*name) && !ConfirmOverwrite(*name))
        name = RequestFileName(title, *name);
    return name;
}

std::optional<std::string> ChooseDocumentFile(const std::string& title, TReportFormat format) {
    if (format == TReportFormat::Text) return ChooseOutputFile(title);
    const std::string extension(ReportFormatInfo(format).Extension);
    // With ".html", "mage" becomes "mage.html" while "mage.txt" stays as typed. This must happen
    // before the overwrite check, or the check would look at another file than the one written.
    const auto withExtension = [&](std::optional<std::string> name) {
        if (name && std::filesystem::path(*name).extension().empty()) *name += extension;
        return name;
    };
    std::optional<std::string> name = withExtension(RequestFileName(title, "*" + extension));
    while (name && IsExistingFile(*name) && !ConfirmOverwrite(*name))
        name = withExtension(RequestFileName(title, *name));
    return name;
}

TPrintChoices& PrintChoices() {
    // Made on the first call and shared by both flows; callers get a reference, so their changes
    // last.
    static TPrintChoices choices;
    return choices;
}

namespace {

// Runs Print Options from the flow's remembered choice, keeping the new one.
std::optional<TPrintDestination> ChooseRemembered(TPrintOptions& remembered,
                                                  const TPrintOptions& defaults,
                                                  bool memorisedChoice = false) {
    TPrintChoices& choices = PrintChoices();
    if (!choices.Remember) return ChoosePrintDestination(defaults, nullptr, memorisedChoice);
    TPrintOptions options = remembered;
    std::optional<TPrintDestination> choice =
        ChoosePrintDestination(options, &remembered, memorisedChoice);
    // Called even when choice is empty: the user may have pressed OK on the options, already
    // stored in remembered by then, and cancelled the file dialog afterwards.
    if (choices.Chosen) choices.Chosen();
    return choice;
}

}  // namespace

std::optional<TPrintDestination> ChoosePrintDestination(const TPrintOptions& initial,
                                                        TPrintOptions* chosen,
                                                        bool memorisedChoice) {
    TPrintOptions options = initial;
    if (Application->ExecuteDialog(std::make_unique<TPrintOptionsDialog>(memorisedChoice),
                                   &options) == cmCancel)
        return std::nullopt;
    if (chosen != nullptr) *chosen = options;

    TPrintDestination choice;
    if (options.Destination == 0) {
        // Set for a file only; a port keeps the struct's default, Text, which sends the flows to
        // the plain report.
        choice.Format = ReportFormatInfo(static_cast<TReportFormat>(options.Format)).Format;
        std::optional<std::string> name = ChooseDocumentFile("Print To . . .", choice.Format);
        if (!name) return std::nullopt;
        choice.Destination = std::move(*name);
    } else {
        choice.Destination = PortName(options.Destination);
    }
    // The radio buttons count from 0, so the book default of 1 gives 2 columns.
    choice.Columns = options.Columns + 1;
    choice.ShowReferences = options.BookPage == 0;
    // Without the check box the field still holds what the initial options had, so bit 0 counts
    // only when the box was offered.
    choice.ShowMemorised = memorisedChoice && (options.Memorised & 1) != 0;
    return choice;
}

void ReportPrintFailure(const std::string& destination, const TResult& result) {
    MessageBox("Could not print to " + PrintProblemText(destination, result), mfError | mfOKButton);
}

namespace {

// A print queue's job is out of sight once taken: its number lets the user
// follow it with the print system's own tools.
void ReportPrintOutcome(const std::string& destination, const TResult& result) {
    // A failure is reported whatever the job number; a success with job 0 shows no message.
    if (!result)
        ReportPrintFailure(destination, result);
    else if (result.Job != 0)
        MessageBox(JobSentText(result), mfInformation | mfOKButton);
}

// Writes a document other than the text report; the tabletop items tell
// which schools they could not name.
TResult WriteDocument(const TDocumentBook& book, const TPrintDestination& choice,
                      const std::string& title) {
    const TFormattedBooks document =
        FormatBooks(choice.Format, {&book, 1}, choice.Columns, choice.ShowReferences);
    const TResult result = WriteReport(choice.Destination, document.Text, title);
    // Tested after the write, so a failed one does not also claim that spells were written.
    if (result && !document.UnknownSchools.empty()) {
        std::string schools;
        for (const std::string& school : document.UnknownSchools)
            schools += (schools.empty() ? "" : ", ") + school;
        MessageBox("No tabletop school for " + schools + ": those spells were written without one.",
                   mfInformation | mfOKButton);
    }
    return result;
}

}  // namespace

// A non-null memorised makes the dialog offer the check box and is also the data to print. The
// text report gets it only when the box was ticked; a document gets it regardless, as
// WriteDocument does not look at ShowMemorised.
bool PrintBookFlow(TSpellList& book, const std::vector<TMemorisedEntry>* memorised) {
    const std::optional<TPrintDestination> choice =
        ChooseRemembered(PrintChoices().Book, kBookPrintDefaults, memorised != nullptr);
    if (!choice) return false;
    const TResult result =
        choice->Format == TReportFormat::Text
            ? PrintBook(book, choice->Destination, choice->Columns, choice->ShowReferences,
                        choice->ShowMemorised ? memorised : nullptr)
            : WriteDocument({&book, TBookKind::Book, memorised}, *choice, BookJobTitle(book));
    ReportPrintOutcome(choice->Destination, result);
    return result.Ok();
}

bool PrintScrollFlow(TSpellList& scroll) {
    const std::optional<TPrintDestination> choice =
        ChooseRemembered(PrintChoices().Scroll, kScrollPrintDefaults);
    if (!choice) return false;
    const TResult result =
        choice->Format == TReportFormat::Text
            ? PrintScroll(scroll, choice->Destination, choice->ShowReferences)
            : WriteDocument({&scroll, TBookKind::Scroll, nullptr}, *choice, ScrollJobTitle(scroll));
    ReportPrintOutcome(choice->Destination, result);
    return result.Ok();
}
