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

// The cell of the spell SpellAt has just put under the cursor, with the
// spaces that follow it when another column comes after.
void AppendCell(std::string& Report, const TSpellList& Book, bool ShowReferences, bool LastColumn) {
    const std::string Name = Book.CurrentName();
    Report += Name;
    int Fill = CellWidth - static_cast<int>(Name.size());
    if (ShowReferences) {
        Report += CurrentReference(Book);
        Fill -= static_cast<int>(std::to_string(Book.CurrentPage()).size());
    }
    if (!LastColumn && Fill > 0) Report.append(static_cast<std::size_t>(Fill), ' ');
}

void AppendRow(std::string& Report, TSpellList& Book, int Level, int Row, int Rows, int Columns,
               bool ShowReferences) {
    for (int Column = 0; Column < Columns; ++Column) {
        // The spells run down each column in turn; after the first empty
        // cell the rest of the row is empty too.
        if (Book.SpellAt(Level, Column * Rows + Row) == nullptr) break;
        AppendCell(Report, Book, ShowReferences, Column == Columns - 1);
    }
    Report += ReportLineEnd;
}

void AppendLevel(std::string& Report, TSpellList& Book, int Level, int Columns,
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

std::string FormatBookReport(TSpellList& Book, int Columns, bool ShowReferences) {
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

TResult PrintBook(TSpellList& Book, const std::string& Destination, int Columns,
                  bool ShowReferences) {
    return WriteReport(Destination, FormatBookReport(Book, Columns, ShowReferences),
                       BookJobTitle(Book));
}
