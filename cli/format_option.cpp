/*
 * Turns --format into a report format and writes a run of books as one document in it.
 * ReadReportFormat only checks and throws. WriteFormattedBooks asks its callback for one book at a
 * time, and the text of each passes from the document stream straight to the chosen output.
 */
#include "cli/format_option.h"

#include "cli/exit_status.h"

namespace {

std::string Listed(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

}  // namespace

std::vector<std::string> ReportFormatWords() {
    std::vector<std::string> words;
    for (const TReportFormatInfo& info : ReportFormats()) words.emplace_back(info.Word);
    return words;
}

TReportFormat ReadReportFormat(const TArguments& arguments, const TOutputChoice& output) {
    const std::optional<std::string> word = arguments.Value(kFormatOption.Name);
    if (!word) return TReportFormat::Text;
    const std::optional<TReportFormat> format = ReportFormatFromWord(*word);
    if (!format)
        throw TArgumentError("--format: " + Quoted(*word) + " is not one of " +
                             Listed(ReportFormatWords()));
    // Text goes with either option, so a plain --export without --format passes.
    if (*format != TReportFormat::Text && (output.ExportFile || output.PrintQueue))
        throw TArgumentError(std::string("--format ") + *word + " and " +
                             (output.ExportFile ? "--export" : "--print") +
                             " cannot be used together");
    return *format;
}

int WriteFormattedBooks(std::string_view command, TReportFormat format, int count,
                        const TNextBook& book, int columns, bool showReferences,
                        const TOutputChoice& output, std::ostream& out, std::ostream& err) {
    TDocumentStream document(format, columns, showReferences, static_cast<std::size_t>(count));
    TTextOutput text = output.OutputFile ? TTextOutput(*output.OutputFile) : TTextOutput(out);
    text.Write(document.Begin());
    // Each book's text is written before the next is asked for, as the callback may then reuse the
    // last one's storage.
    for (int number = 1; number <= count; ++number) text.Write(document.Add(book(number)));
    text.Write(document.End());
    const int status = text.FinishFor(command, err);
    // Read after the last Add, when every book has been seen. The note leaves the status alone: a
    // document with unknown schools still counts as a success.
    if (!document.UnknownSchools().empty())
        err << "quillory " << command << ": no tabletop school for "
            << Escaped(Listed(document.UnknownSchools())) << "; left out of system.school\n";
    return status;
}
