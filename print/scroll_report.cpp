/*
 * Formats a scroll in one string, as a heading line, a blank line and a line for each spell, which
 * PrintScroll hands to WriteReport together with the job title.
 */
#include "print/scroll_report.h"

#include "print/destination.h"
#include "print/report_text.h"
#include "rules/wizard_kind.h"

std::string FormatScrollReport(const TSpellList& scroll, bool showReferences) {
    std::string report = "Wizard's Scroll";
    report += "   Level: " + std::to_string(scroll.CasterLevel);
    report += "   Specialty: " + SpecialtyName(static_cast<TSpecialty>(scroll.Specialty));
    report += kReportLineEnd;
    report += kReportLineEnd;
    for (const TSpell& spell : scroll.AllSpells()) {
        report += "   level " + std::to_string(spell.Level) + ": " + spell.Name;
        // The reference brings its own leading space: book code P and page 12 end the line with "
        // [P 12]".
        if (showReferences) report += SpellReference(spell);
        report += kReportLineEnd;
    }
    return report;
}

std::string ScrollJobTitle(const TSpellList& scroll) {
    return "Quillory scroll, " + CasterOfJob(scroll);
}

TResult PrintScroll(const TSpellList& scroll, const std::string& destination, bool showReferences) {
    return WriteReport(destination, FormatScrollReport(scroll, showReferences),
                       ScrollJobTitle(scroll));
}
