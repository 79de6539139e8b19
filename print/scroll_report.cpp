#include "print/scroll_report.h"

#include "print/destination.h"
#include "print/report_text.h"
#include "rules/specialty.h"

std::string FormatScrollReport(const TSpellList& Scroll, bool ShowReferences) {
    std::string Report = "Wizard's Scroll";
    Report += "   Level: " + std::to_string(Scroll.CasterLevel);
    Report += "   Specialty: " + SpecialtyName(static_cast<TSpecialty>(Scroll.Specialty));
    Report += ReportLineEnd;
    Report += ReportLineEnd;
    for (const TSpell& spell : Scroll.AllSpells()) {
        Report += "   level " + std::to_string(spell.Level) + ": " + spell.Name;
        if (ShowReferences) Report += SpellReference(spell);
        Report += ReportLineEnd;
    }
    return Report;
}

std::string ScrollJobTitle(const TSpellList& Scroll) {
    return "Quillory scroll, " + CasterOfJob(Scroll);
}

TResult PrintScroll(const TSpellList& Scroll, const std::string& Destination, bool ShowReferences) {
    return WriteReport(Destination, FormatScrollReport(Scroll, ShowReferences),
                       ScrollJobTitle(Scroll));
}
