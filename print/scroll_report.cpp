#include "print/scroll_report.h"

#include "print/destination.h"
#include "print/report_text.h"

std::string FormatScrollReport(TSpellList& Scroll, bool ShowReferences) {
    std::string Report = "Wizard's Scroll";
    Report += "   Level: " + std::to_string(Scroll.CasterLevel);
    Report += "   Specialty: " + SpecialtyText(Scroll.Specialty);
    Report += ReportLineEnd;
    Report += ReportLineEnd;
    for (Scroll.First(); Scroll.CurrentSpell() != nullptr; Scroll.Next()) {
        Report += "   level " + std::to_string(Scroll.CurrentLevel()) + ": " + Scroll.CurrentName();
        if (ShowReferences) Report += CurrentReference(Scroll);
        Report += ReportLineEnd;
    }
    return Report;
}

std::string ScrollJobTitle(const TSpellList& Scroll) {
    return "Quillory scroll, " + CasterOfJob(Scroll);
}

TResult PrintScroll(TSpellList& Scroll, const std::string& Destination, bool ShowReferences) {
    return WriteReport(Destination, FormatScrollReport(Scroll, ShowReferences),
                       ScrollJobTitle(Scroll));
}
