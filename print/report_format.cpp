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

constexpr std::array<TReportFormatInfo, kReportFormatCount> kFormats = {{
    {TReportFormat::Text, "text", ".txt", "Text"},
    {TReportFormat::Markdown, "md", ".md", "Markdown"},
    {TReportFormat::Html, "html", ".html", "HTML"},
    {TReportFormat::Json, "json", ".json", "JSON"},
    {TReportFormat::CardDeck, "cards", ".cards.json", "Card deck"},
    {TReportFormat::TabletopItems, "vtt", ".foundry.json", "Tabletop items"},
}};

std::string TextReports(std::span<const TDocumentBook> books, int columns, bool showReferences) {
    std::string text;
    for (const TDocumentBook& book : books) {
        if (book.Kind == TBookKind::Scroll) {
            text += FormatScrollReport(*book.List, showReferences);
            continue;
        }
        if (!text.empty()) text += BookReportRule(columns, showReferences);
        text += FormatBookReport(*book.List, columns, showReferences);
    }
    return text;
}

std::string MarkdownReports(std::span<const TDocumentBook> books, bool showReferences) {
    std::string text;
    for (const TDocumentBook& book : books) {
        if (!text.empty()) text += kMarkdownRule;
        text += FormatMarkdownReport(book, showReferences);
    }
    return text;
}

}  // namespace

std::span<const TReportFormatInfo> ReportFormats() { return kFormats; }

const TReportFormatInfo& ReportFormatInfo(TReportFormat format) {
    const auto index = static_cast<std::size_t>(format);
    return index < kFormats.size() ? kFormats[index] : kFormats[0];
}

std::optional<TReportFormat> ReportFormatFromWord(std::string_view word) {
    for (const TReportFormatInfo& info : kFormats)
        if (info.Word == word) return info.Format;
    return std::nullopt;
}

TFormattedBooks FormatBooks(TReportFormat format, std::span<const TDocumentBook> books, int columns,
                            bool showReferences) {
    switch (format) {
        case TReportFormat::Markdown:
            return {MarkdownReports(books, showReferences), {}};
        case TReportFormat::Html:
            return {FormatHtmlReport(books, showReferences), {}};
        case TReportFormat::Json:
            return {FormatJsonDocument(books, showReferences), {}};
        case TReportFormat::CardDeck:
            return {FormatCardDeck(books, showReferences), {}};
        case TReportFormat::TabletopItems: {
            TTabletopItems items = FormatTabletopItems(books, showReferences);
            return {std::move(items.Text), std::move(items.UnknownSchools)};
        }
        case TReportFormat::Text:
            break;
    }
    return {TextReports(books, columns, showReferences), {}};
}
