#include "print/book_report.h"

#include "print/destination.h"
#include "print/report_text.h"
#include "rules/tables.h"

namespace {

// Each cell before the last column is this wide without references; the
// page number's digits count against it, the reference's fixed characters
// do not.
constexpr int CellWidth = 45;

void AppendHeader(std::string& Report, const TSpellList& Book) {
    Report += "       Wizard's Spell Book";
    Report += "   level: " + std::to_string(Book.CasterLevel);
    Report += "   intelligence: " + std::to_string(Book.Intelligence);
    Report += ReportLineEnd;
    Report += ReportLineEnd;
}

// The cell of Spell, with the spaces that follow it when another column
// comes after.
void AppendCell(std::string& report, const TSpell& spell, bool showReferences, bool lastColumn) {
    const std::string_view name = spell.Name.view();
    report += name;
    int fill = CellWidth - static_cast<int>(name.size());
    if (showReferences) {
        report += SpellReference(spell);
        fill -= static_cast<int>(std::to_string(spell.Page).size());
    }
    if (!lastColumn && fill > 0) report.append(static_cast<std::size_t>(fill), ' ');
}

void AppendRow(std::string& report, const TSpellList& book, int level, int row, int rows,
               int columns, bool showReferences) {
    for (int column = 0; column < columns; ++column) {
        // The spells run down each column in turn; after the first empty
        // cell the rest of the row is empty too.
        const TSpell* spell = book.SpellAtIndex(level, column * rows + row);
        if (spell == nullptr) break;
        AppendCell(report, *spell, showReferences, column == columns - 1);
    }
    report += ReportLineEnd;
}

void AppendLevel(std::string& Report, const TSpellList& Book, int Level, int Columns,
                 bool ShowReferences) {
    // The table's value: the specialist's extra spell is the window's alone.
    Report += "   level: " + std::to_string(Level);
    Report += "     number per day: " + std::to_string(PerDay(Book.CasterLevel, Level));
    Report += ReportLineEnd;
    const int Count = Book.LevelCount[Level];
    // Rounded up without Count + Columns - 1, which overflows for a huge count of columns.
    const int Rows = Count / Columns + (Count % Columns != 0 ? 1 : 0);
    for (int Row = 0; Row < Rows; ++Row)
        AppendRow(Report, Book, Level, Row, Rows, Columns, ShowReferences);
    Report += ReportLineEnd;
}

}  // namespace

std::string FormatBookReport(const TSpellList& Book, int Columns, bool ShowReferences) {
    const int ColumnCount = Columns < 1 ? 1 : Columns;
    std::string Report;
    AppendHeader(Report, Book);
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level) {
        if (Book.LevelCount[Level] > 0)
            AppendLevel(Report, Book, Level, ColumnCount, ShowReferences);
    }
    return Report;
}

std::string BookJobTitle(const TSpellList& Book) {
    return "Quillory spell book, " + CasterOfJob(Book);
}

TResult PrintBook(const TSpellList& Book, const std::string& Destination, int Columns,
                  bool ShowReferences) {
    return WriteReport(Destination, FormatBookReport(Book, Columns, ShowReferences),
                       BookJobTitle(Book));
}
