// The formats a book or a scroll can be written in, and one way to write
// any of them: the text report, Markdown, HTML, Quillory's JSON document,
// an rpg-cards deck and tabletop Item documents.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/document_parts.h"

// The values a dialog record and the settings keep, in the order the Print
// Options dialog lists them.
enum class TReportFormat : std::int16_t {
    Text = 0,
    Markdown = 1,
    Html = 2,
    Json = 3,
    CardDeck = 4,
    TabletopItems = 5,
};

inline constexpr int kReportFormatCount = 6;

struct TReportFormatInfo {
    TReportFormat Format;
    std::string_view Word;       // what --format takes: "md"
    std::string_view Extension;  // of the file it goes to: ".md"
    std::string_view Label;      // the dialog's choice: "Markdown"
};

// Every format, in value order.
std::span<const TReportFormatInfo> ReportFormats();
// The format of a value; Text for one outside the table.
const TReportFormatInfo& ReportFormatInfo(TReportFormat format);
// The format --format names (exact case); nothing for another word.
std::optional<TReportFormat> ReportFormatFromWord(std::string_view word);

struct TFormattedBooks {
    std::string Text;
    // What the reader should know of what was left out: the tabletop items'
    // schools without a name. Empty for the other formats.
    std::vector<std::string> UnknownSchools;
};

// One document of Format written a book at a time, so that a long run of
// books never stands in memory at once: Begin, then Add for each book (all
// of one kind), then End; the pieces joined are the document. The text
// reports are parted by a rule line (Columns as the text report takes
// them), Markdown by a thematic break, HTML puts each book on a page of its
// own, JSON gives one document for one book and an array for more, the
// deck and the items one array for all.
class TDocumentStream {
public:
    TDocumentStream(TReportFormat format, int columns, bool showReferences, std::size_t books);

    std::string Begin();
    std::string Add(const TDocumentBook& book);
    std::string End();

    const std::vector<std::string>& UnknownSchools() const { return unknownSchools_; }

private:
    std::string ArrayElements(const auto& elements);

    TReportFormat format_;
    int columns_;
    bool showReferences_;
    std::size_t books_;
    std::size_t added_ = 0;
    std::size_t elements_ = 0;  // written to the array of the deck or the items
    std::vector<std::string> unknownSchools_;
};

// Every book in one document, as the stream writes it.
TFormattedBooks FormatBooks(TReportFormat format, std::span<const TDocumentBook> books, int columns,
                            bool showReferences);
