/*
 * Builds the Markdown for one book in a single string: title, caster line, a table for each level
 * that holds spells, and a last table when spells are memorised. The public function walks the
 * levels and passes the string to helpers that append to it, and both kinds of table share one row
 * writer. Each section ends with a blank line, so the next heading stands apart from the table
 * above it.
 */
#include "print/markdown_report.h"

#include "rules/tables.h"
#include "text/markup_escape.h"

namespace {

// Cells go in as given, so the caller escapes them first: a raw pipe would start another column.
// The cells "a" and "" give "| a |  |".
void AppendRow(std::string& out, std::initializer_list<std::string> cells) {
    out += '|';
    for (const std::string& cell : cells) out += " " + cell + " |";
    out += '\n';
}

void AppendLevel(std::string& out, const TDocumentBook& book, int level, bool showReferences) {
    const TSpellList& list = *book.List;
    out += "## Level " + std::to_string(level);
    // The table's value, as the text report gives it.
    if (book.Kind == TBookKind::Book)
        out += " \xE2\x80\x94 " + std::to_string(PerDay(list.CasterLevel, level)) + " per day";
    out += "\n\n";
    if (showReferences) {
        // The separator row must have as many columns as the heading, and the rows below follow
        // the same flag: four with references, three without.
        out += "| Spell | School | Reference | Common |\n|---|---|---|---|\n";
    } else {
        out += "| Spell | School | Common |\n|---|---|---|\n";
    }
    for (const TSpell& spell : list.SpellsOfLevel(level)) {
        const std::string name = EscapeMarkdownCell(spell.Name.view());
        const std::string school = EscapeMarkdownCell(spell.School.view());
        const std::string common = IsCommonSpell(spell) ? "yes" : "";
        if (showReferences)
            AppendRow(out, {name, school, EscapeMarkdownCell(ReferenceText(spell)), common});
        else
            AppendRow(out, {name, school, common});
    }
    out += '\n';
}

void AppendMemorised(std::string& out, const std::vector<TMemorisedEntry>& memorised) {
    out += "## Memorised\n\n| Level | Spell | Cast |\n|---|---|---|\n";
    for (const TMemorisedEntry& entry : memorised)
        AppendRow(out, {std::to_string(entry.Level), EscapeMarkdownCell(entry.Name),
                        entry.Cast ? "yes" : ""});
    out += '\n';
}

}  // namespace

std::string FormatMarkdownReport(const TDocumentBook& book, bool showReferences) {
    const TSpellList& list = *book.List;
    std::string out = "# " + DocumentTitle(book.Kind) + "\n\n";
    out += EscapeMarkdownCell(CasterSummary(list, book.Kind)) + "\n\n";
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
        if (list.LevelCount[level] > 0) AppendLevel(out, book, level, showReferences);
    }
    if (!book.MemorisedEntries().empty()) AppendMemorised(out, book.MemorisedEntries());
    return out;
}
