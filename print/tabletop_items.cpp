/*
 * Turns each spell of a book into a JSON item. The school text is cut at its commas and each piece
 * looked up in a fixed table: the first one found becomes the item's school, and those not found
 * go to a list the caller owns, which can gather them over several books. The whole school text
 * also goes into the flags, so a piece without a name can still be read there.
 */
#include "print/tabletop_items.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/markup_escape.h"

namespace {

// Keys are compared byte for byte, so "Nec" finds nothing.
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
    // The parts are views into the school text and must not outlive it.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // A start equal to the size is still allowed and gives an empty piece, which is dropped. For
    // "div, c/s", 8 bytes long, the first comma is at 3 and start becomes 4; the next search finds
    // none, is cut to 8, gives "c/s" and sets start to 9, which ends the loop.
    while (start <= school.size()) {
        const std::size_t comma = std::min(school.find(',', start), school.size());
        const std::string_view part = Trimmed(school.substr(start, comma - start));
        if (!part.empty()) parts.push_back(part);
        start = comma + 1;
    }
    return parts;
}

void NoteUnknown(std::vector<std::string>& unknown, std::string_view abbreviation) {
    if (std::find(unknown.begin(), unknown.end(), abbreviation) == unknown.end())
        unknown.emplace_back(abbreviation);
}

nlohmann::ordered_json Item(const TSpell& spell, bool showReferences,
                            std::vector<std::string>& unknownSchools) {
    nlohmann::ordered_json system = {{"level", spell.Level}};
    // A tabletop spell has one school: the first we can name.
    for (const std::string_view abbreviation : Abbreviations(spell.School.view())) {
        // The loop goes on after the first hit, so that later unknown pieces are noted too: "xyz,
        // div, nec" notes "xyz" and sets "divination".
        const std::string_view school = TabletopSchool(abbreviation);
        if (school.empty())
            NoteUnknown(unknownSchools, abbreviation);
        else if (!system.contains("school"))
            system["school"] = school;
    }
    nlohmann::ordered_json ours = {
        {"school", WellFormedUtf8(spell.School.view())},
        {"common", IsCommonSpell(spell)},
    };
    if (showReferences) {
        // A bare char would be stored as a number, so the code is made a string of one character.
        ours["bookCode"] = WellFormedUtf8(std::string(1, spell.BookCode));
        ours["page"] = spell.Page;
    }
    return {{"name", WellFormedUtf8(spell.Name.view())},
            {"type", "spell"},
            {"system", std::move(system)},
            {"flags", {{"quillory", std::move(ours)}}}};
}

}  // namespace

std::string_view TabletopSchool(std::string_view abbreviation) {
    for (const auto& [ours, theirs] : kSchools)
        if (ours == abbreviation) return theirs;
    return {};
}

nlohmann::ordered_json TabletopItems(const TDocumentBook& book, bool showReferences,
                                     std::vector<std::string>& unknownSchools) {
    // Made an array at once: a default value would stay null for a book without spells.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const TSpell& spell : book.List->AllSpells())
        items.push_back(Item(spell, showReferences, unknownSchools));
    return items;
}
