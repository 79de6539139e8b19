/*
 * Turns books into one document of a chosen format, piece by piece. Begin opens it, Add gives the
 * text of one book and End closes it, each choosing its branch by the stored format. Two counters
 * carry state between the calls: the books added decide where a page start or a rule goes, the
 * elements written decide commas and the closing bracket. FormatBooks runs the whole sequence and
 * joins the pieces.
 */
#include "print/report_format.h"

#include <array>

#include "print/book_report.h"
#include "print/card_deck.h"
#include "print/html_report.h"
#include "print/json_document.h"
#include "print/markdown_report.h"
#include "print/scroll_report.h"
#include "print/tabletop_items.h"

namespace {

// The rows stand in the order of the enum's values, because ReportFormatInfo uses the value as the
// index; a row out of place would give a format the word and extension of another.
constexpr std::array<TReportFormatInfo, kReportFormatCount> kFormats = {{
    {TReportFormat::Text, "text", ".txt", "Text"},
    {TReportFormat::Markdown, "md", ".md", "Markdown"},
    {TReportFormat::Html, "html", ".html", "HTML"},
    {TReportFormat::Json, "json", ".json", "JSON"},
    {TReportFormat::CardDeck, "cards", ".cards.json", "Card deck"},
    {TReportFormat::TabletopItems, "vtt", ".foundry.json", "Tabletop items"},
}};

}  // namespace

std::span<const TReportFormatInfo> ReportFormats() { return kFormats; }

const TReportFormatInfo& ReportFormatInfo(TReportFormat format) {
    // A negative value becomes a huge unsigned one, so the one comparison below catches both ends.
    const auto index = static_cast<std::size_t>(format);
    return index < kFormats.size() ? kFormats[index] : kFormats[0];
}

std::optional<TReportFormat> ReportFormatFromWord(std::string_view word) {
    for (const TReportFormatInfo& info : kFormats)
        if (info.Word == word) return info.Format;
    return std::nullopt;
}

// The format goes through the table first, so a value outside it is stored as Text. The number of
// books has to be known here, before the first Add: for JSON, 1 means a bare document and any
// other number, 0 included, an array.
TDocumentStream::TDocumentStream(TReportFormat format, int columns, bool showReferences,
                                 std::size_t books)
    : format_(ReportFormatInfo(format).Format),
      columns_(columns),
      showReferences_(showReferences),
      books_(books) {}

std::string TDocumentStream::Begin() {
    const bool array = format_ == TReportFormat::CardDeck ||
                       format_ == TReportFormat::TabletopItems ||
                       (format_ == TReportFormat::Json && books_ != 1);
    return array ? "[" : "";
}

// The counter lives on between calls, so the comma depends on the whole document and not on the
// book. Two books of two cards each get "\n" once and then ",\n" three times.
std::string TDocumentStream::ArrayElements(const auto& elements) {
    std::string text;
    for (const auto& element : elements)
        text += (elements_++ == 0 ? "\n" : ",\n") + JsonArrayElement(element);
    return text;
}

std::string TDocumentStream::Add(const TDocumentBook& book) {
    const bool first = added_++ == 0;
    switch (format_) {
        case TReportFormat::Markdown:
            return (first ? "" : kMarkdownRule) + FormatMarkdownReport(book, showReferences_);
        case TReportFormat::Html:
            return (first ? HtmlPageStart(book) : "") + HtmlBookArticle(book, showReferences_);
        case TReportFormat::Json:
            if (books_ == 1) return JsonText(BookDocument(book, showReferences_));
            return ArrayElements(std::array{BookDocument(book, showReferences_)});
        case TReportFormat::CardDeck:
            return ArrayElements(CardDeck(book, showReferences_));
        case TReportFormat::TabletopItems:
            return ArrayElements(TabletopItems(book, showReferences_, unknownSchools_));
        case TReportFormat::Text:
            break;
    }
    if (book.Kind == TBookKind::Scroll) return FormatScrollReport(*book.List, showReferences_);
    return (first ? "" : BookReportRule(columns_, showReferences_)) +
           FormatBookReport(*book.List, columns_, showReferences_);
}

std::string TDocumentStream::End() {
    switch (format_) {
        case TReportFormat::Html:
            // With no book added the page start was never written, so its end is left out too.
            return added_ == 0 ? "" : kHtmlPageEnd;
        case TReportFormat::Json:
            if (books_ == 1) return "";
            // An array without elements closes right after its bracket, as "[]"; otherwise the
            // closing bracket goes on a line of its own.
            return elements_ == 0 ? "]\n" : "\n]\n";
        case TReportFormat::CardDeck:
        case TReportFormat::TabletopItems:
            return elements_ == 0 ? "]\n" : "\n]\n";
        case TReportFormat::Markdown:
        case TReportFormat::Text:
            break;
    }
    return "";
}

TFormattedBooks FormatBooks(TReportFormat format, std::span<const TDocumentBook> books, int columns,
                            bool showReferences) {
    TDocumentStream stream(format, columns, showReferences, books.size());
    std::string text = stream.Begin();
    for (const TDocumentBook& book : books) text += stream.Add(book);
    text += stream.End();
    // Read after the last Add, since the names are collected there.
    return {std::move(text), stream.UnknownSchools()};
}
