/*
 * Builds an HTML page in pieces that the caller joins: HtmlPageStart, then HtmlBookArticle for
 * each book, then the page end from the header. An article holds two sections, first the sheet
 * with a table for each spell level in use and the memorised spells, then the cards. Both sections
 * read the same list, the sheet level by level and the cards in the order of AllSpells. Texts are
 * escaped at the point where they are added, so the helpers must be given plain text.
 */
#include "print/html_report.h"

#include "rules/schools.h"
#include "rules/tables.h"
#include "text/markup_escape.h"

namespace {

// The page sets no paper size, so the printer's own (A4 or Letter) is used;
// the cards take a third of whatever width that leaves.
constexpr const char* kStyle = R"(
@page { margin: 12mm; }
body { font-family: serif; font-size: 11pt; color: #000; background: #fff; margin: 0; }
article.book + article.book { break-before: page; }
h1 { font-size: 18pt; margin: 0 0 2pt; }
p.caster { margin: 0 0 8pt; }
h2 { font-size: 13pt; margin: 10pt 0 4pt; break-after: avoid; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 0.5pt solid #777; padding: 1pt 4pt; text-align: left; vertical-align: top; }
tr { break-inside: avoid; }
section.cards { break-before: page; }
div.card { display: inline-block; box-sizing: border-box; width: 31.5%; margin: 0 1% 6pt 0;
  padding: 4pt 6pt; border: 1pt solid #000; border-radius: 4pt; vertical-align: top;
  break-inside: avoid; page-break-inside: avoid; }
div.card.own { border-width: 2.5pt; }
div.card p { margin: 0; }
div.card p.name { font-weight: bold; font-size: 12pt; }
div.card p.own-school { font-style: italic; }
@media screen { body { max-width: 60em; margin: 1em auto; padding: 0 1em; } }
)";

void AppendSheetLevel(std::string& out, const TDocumentBook& book, int level, bool showReferences) {
    const TSpellList& list = *book.List;
    out += "<h2>Level " + std::to_string(level);
    // Only a book's heading carries the daily count. It follows from the caster's level and the
    // spell level alone, so a specialty changes nothing in it.
    if (book.Kind == TBookKind::Book)
        out += " &mdash; " + std::to_string(PerDay(list.CasterLevel, level)) + " per day";
    out += "</h2>\n<table><thead><tr><th>Spell</th><th>School</th>";
    // This test and the one in the row loop must agree, or the cells would no longer stand under
    // their headings.
    if (showReferences) out += "<th>Reference</th>";
    out += "<th>Common</th></tr></thead><tbody>\n";
    for (const TSpell& spell : list.SpellsOfLevel(level)) {
        out += "<tr><td>" + EscapeHtml(spell.Name.view()) + "</td><td>" +
               EscapeHtml(spell.School.view()) + "</td>";
        if (showReferences) out += "<td>" + EscapeHtml(ReferenceText(spell)) + "</td>";
        out += std::string("<td>") + (IsCommonSpell(spell) ? "yes" : "") + "</td></tr>\n";
    }
    out += "</tbody></table>\n";
}

void AppendCard(std::string& out, const TSpell& spell, int specialty, bool showReferences) {
    const bool own = IsOwnSchool(spell, specialty);
    // The "own" class only thickens the border. The style sizes cards with border-box, so the
    // heavier border takes its room from the inside and the card stays as wide as the others.
    out += own ? "<div class=\"card own\">" : "<div class=\"card\">";
    out += "<p class=\"name\">" + EscapeHtml(spell.Name.view()) + "</p>";
    out += "<p class=\"level\">Level " + std::to_string(spell.Level) + ", " +
           EscapeHtml(spell.School.view()) + "</p>";
    if (showReferences) out += "<p class=\"ref\">" + EscapeHtml(ReferenceText(spell)) + "</p>";
    if (own) out += "<p class=\"own-school\">own school</p>";
    // The line break shows as a space between inline-block cards. Three cards take 3 x (31.5% +
    // 1%) = 97.5% of the width, and the remaining 2.5% has to hold those spaces, or the third card
    // would drop to the next row.
    out += "</div>\n";
}

void AppendMemorised(std::string& out, const std::vector<TMemorisedEntry>& memorised) {
    out +=
        "<section class=\"memorised\"><h2>Memorised</h2>\n"
        "<table><thead><tr><th>Level</th><th>Spell</th><th>Cast</th></tr></thead><tbody>\n";
    for (const TMemorisedEntry& entry : memorised)
        out += "<tr><td>" + std::to_string(entry.Level) + "</td><td>" + EscapeHtml(entry.Name) +
               "</td><td>" + (entry.Cast ? "yes" : "") + "</td></tr>\n";
    out += "</tbody></table></section>\n";
}

}  // namespace

std::string HtmlPageStart(const TDocumentBook& first) {
    const std::string title =
        DocumentTitle(first.Kind) + ", " + CasterSummary(*first.List, first.Kind);
    // The head is closed here but body and html stay open; kHtmlPageEnd closes them after the last
    // article.
    return std::string("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n") +
           "<title>" + EscapeHtml(title) + "</title>\n<style>" + kStyle +
           "</style>\n</head>\n<body>\n";
}

std::string HtmlBookArticle(const TDocumentBook& book, bool showReferences) {
    const TSpellList& list = *book.List;
    // The style starts a new page for an article that directly follows another, so an element put
    // between two articles would stop that page break.
    std::string out = "<article class=\"book\">\n<header><h1>" +
                      EscapeHtml(DocumentTitle(book.Kind)) + "</h1><p class=\"caster\">" +
                      EscapeHtml(CasterSummary(list, book.Kind)) +
                      "</p></header>\n<section class=\"sheet\">\n";
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
        // A level without spells gets no heading and no empty table.
        if (list.LevelCount[level] > 0) AppendSheetLevel(out, book, level, showReferences);
    }
    if (!book.MemorisedEntries().empty()) AppendMemorised(out, book.MemorisedEntries());
    // The memorised spells belong to the sheet and must be added before it is closed here. The
    // cards section starts on a new page by its style.
    out += "</section>\n<section class=\"cards\">\n";
    for (const TSpell& spell : list.AllSpells())
        AppendCard(out, spell, list.Specialty, showReferences);
    out += "</section>\n</article>\n";
    return out;
}
