#include "print/book_report.h"

#include "print/destination.h"
#include "print/report_text.h"
#include "rules/tables.h"

namespace {

// Each cell before the last column is this wide without references; the
// page number's digits count against it, the reference's fixed characters
// do not.
constexpr int kCellWidth = 45;
// " [", the book code, a space and "]" of a reference.
constexpr int kReferenceFixedWidth = 5;

void AppendHeader(std::string& report, const TSpellList& book) {
    report += "       Wizard's Spell Book";
    report += "   level: " + std::to_string(book.CasterLevel);
    report += "   intelligence: " + std::to_string(book.Intelligence);
    report += kReportLineEnd;
    report += kReportLineEnd;
}

// The cell of Spell, with the spaces that follow it when another column
// comes after.
void AppendCell(std::string& report, const TSpell& spell, bool showReferences, bool lastColumn) {
    const std::string_view name = spell.Name.view();
    report += name;
    int fill = kCellWidth - static_cast<int>(name.size());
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
    report += kReportLineEnd;
}

void AppendLevel(std::string& report, const TSpellList& book, int level, int columns,
                 bool showReferences) {
    // The table's value: the specialist's extra spell is the window's alone.
    report += "   level: " + std::to_string(level);
    report += "     number per day: " + std::to_string(PerDay(book.CasterLevel, level));
    report += kReportLineEnd;
    const int count = book.LevelCount[level];
    // Rounded up without Count + Columns - 1, which overflows for a huge count of columns.
    const int rows = count / columns + (count % columns != 0 ? 1 : 0);
    for (int row = 0; row < rows; ++row)
        AppendRow(report, book, level, row, rows, columns, showReferences);
    report += kReportLineEnd;
}

}  // namespace

std::string FormatMemorisedSection(const std::vector<TMemorisedEntry>& memorised) {
    std::string section = "   memorised spells:";
    section += memorised.empty() ? " none" : " ([x] cast)";
    section += kReportLineEnd;
    for (const TMemorisedEntry& entry : memorised) {
        section += "      level " + std::to_string(entry.Level);
        section += entry.Cast ? "  [x] " : "  [ ] ";
        section += entry.Name;
        section += kReportLineEnd;
    }
    section += kReportLineEnd;
    return section;
}

std::string FormatBookReport(const TSpellList& book, int columns, bool showReferences,
                             const std::vector<TMemorisedEntry>* memorised) {
    const int columnCount = columns < 1 ? 1 : columns;
    std::string report;
    AppendHeader(report, book);
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
        if (book.LevelCount[level] > 0)
            AppendLevel(report, book, level, columnCount, showReferences);
    }
    if (memorised != nullptr) report += FormatMemorisedSection(*memorised);
    return report;
}

std::string BookReportRule(int columns, bool showReferences) {
    const int columnCount = columns < 1 ? 1 : columns;
    const int cellWidth = kCellWidth + (showReferences ? kReferenceFixedWidth : 0);
    std::string rule(static_cast<std::size_t>(columnCount * cellWidth), '-');
    rule += kReportLineEnd;
    rule += kReportLineEnd;
    return rule;
}

std::string BookJobTitle(const TSpellList& book) {
    return "Quillory spell book, " + CasterOfJob(book);
}

TResult PrintBook(const TSpellList& book, const std::string& destination, int columns,
                  bool showReferences, const std::vector<TMemorisedEntry>* memorised) {
    return WriteReport(destination, FormatBookReport(book, columns, showReferences, memorised),
                       BookJobTitle(book));
}
