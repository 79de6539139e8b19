#include "print/tabletop_items.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "print/json_document.h"
#include "text/markup_escape.h"

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSchools = {{
    {"abj", "abjuration"},
    {"alt", "alteration"},
    {"c/s", "conjuration/summoning"},
    {"div", "divination"},
    {"e/c", "enchantment/charm"},
    {"i/e", "invocation/evocation"},
    {"ill", "illusion/phantasm"},
    {"nec", "necromancy"},
}};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The school field's abbreviations, as a spell file writes several: "div, c/s".
std::vector<std::string_view> Abbreviations(std::string_view school) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= school.size()) {
        const std::size_t comma = std::min(school.find(',', start), school.size());
        const std::string_view part = Trimmed(school.substr(start, comma - start));
        if (!part.empty()) parts.push_back(part);
        start = comma + 1;
    }
    return parts;
}

class TItemWriter {
public:
    explicit TItemWriter(bool showReferences) : showReferences_(showReferences) {}

    void Add(const TSpell& spell) {
        nlohmann::ordered_json system = {{"level", spell.Level}};
        // A tabletop spell has one school: the first we can name.
        for (const std::string_view abbreviation : Abbreviations(spell.School.view())) {
            const std::string_view school = TabletopSchool(abbreviation);
            if (school.empty())
                NoteUnknown(abbreviation);
            else if (!system.contains("school"))
                system["school"] = school;
        }
        nlohmann::ordered_json ours = {
            {"school", WellFormedUtf8(spell.School.view())},
            {"common", IsCommonSpell(spell)},
        };
        if (showReferences_) {
            ours["bookCode"] = WellFormedUtf8(std::string(1, spell.BookCode));
            ours["page"] = spell.Page;
        }
        items_.push_back({{"name", WellFormedUtf8(spell.Name.view())},
                          {"type", "spell"},
                          {"system", std::move(system)},
                          {"flags", {{"quillory", std::move(ours)}}}});
    }

    TTabletopItems Finish() { return {JsonText(items_), std::move(unknown_)}; }

private:
    void NoteUnknown(std::string_view abbreviation) {
        if (std::find(unknown_.begin(), unknown_.end(), abbreviation) == unknown_.end())
            unknown_.emplace_back(abbreviation);
    }

    bool showReferences_;
    nlohmann::ordered_json items_ = nlohmann::ordered_json::array();
    std::vector<std::string> unknown_;
};

}  // namespace

std::string_view TabletopSchool(std::string_view abbreviation) {
    for (const auto& [ours, theirs] : kSchools)
        if (ours == abbreviation) return theirs;
    return {};
}

TTabletopItems FormatTabletopItems(std::span<const TDocumentBook> books, bool showReferences) {
    TItemWriter writer(showReferences);
    for (const TDocumentBook& book : books)
        for (const TSpell& spell : book.List->AllSpells()) writer.Add(spell);
    return writer.Finish();
}
