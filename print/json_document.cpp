/*
 * Builds the JSON form of a book and turns JSON values into text. BookDocument puts together the
 * caster, the spells and the memorised entries through the helpers above it, using ordered_json so
 * that keys are written in the order they are added. JsonText then gives a complete text for one
 * value, while JsonArrayElement gives one indented for use inside an array that the caller writes
 * around it.
 */
#include "print/json_document.h"

#include "rules/schools.h"
#include "rules/tables.h"
#include "rules/wizard_kind.h"
#include "text/markup_escape.h"

namespace {

nlohmann::ordered_json Caster(const TSpellList& list, TBookKind kind) {
    nlohmann::ordered_json caster = {{"level", list.CasterLevel}};
    if (kind == TBookKind::Book) caster["intelligence"] = list.Intelligence;
    nlohmann::ordered_json specialty = {{"value", list.Specialty}};
    const std::string& name = SpecialtyName(static_cast<TSpecialty>(list.Specialty));
    // A specialty without a name in the table keeps its number under "value" and has no "name"
    // key.
    if (!name.empty()) specialty["name"] = name;
    caster["specialty"] = specialty;
    return caster;
}

nlohmann::ordered_json Spell(const TSpell& spell, int specialty, bool showReferences) {
    // "common" is the yes or no reading of the mark, while "commonMark" keeps the character
    // itself. A single byte above 0x7F is not valid UTF-8 alone, so the one-character strings go
    // through WellFormedUtf8 as well.
    nlohmann::ordered_json entry = {
        {"level", spell.Level},
        {"name", WellFormedUtf8(spell.Name.view())},
        {"school", WellFormedUtf8(spell.School.view())},
        {"common", IsCommonSpell(spell)},
        {"commonMark", WellFormedUtf8(std::string(1, spell.Common))},
        {"ownSchool", IsOwnSchool(spell, specialty)},
    };
    if (showReferences) {
        entry["bookCode"] = WellFormedUtf8(std::string(1, spell.BookCode));
        entry["page"] = spell.Page;
    }
    return entry;
}

nlohmann::ordered_json PerDayTable(const TSpellList& list) {
    nlohmann::ordered_json perDay = nlohmann::ordered_json::array();
    // Covers the whole range of spell levels, including those for which the book holds no spells.
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        perDay.push_back({{"level", level}, {"count", PerDay(list.CasterLevel, level)}});
    return perDay;
}

// Every text went through WellFormedUtf8; should one not have, its bytes
// become U+FFFD here too rather than an exception.
std::string Dumped(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

nlohmann::ordered_json BookDocument(const TDocumentBook& book, bool showReferences) {
    const TSpellList& list = *book.List;
    nlohmann::ordered_json document = {
        {"format", "quillory-book"},
        {"version", kJsonDocumentVersion},
        {"kind", book.Kind == TBookKind::Book ? "book" : "scroll"},
        {"caster", Caster(list, book.Kind)},
        {"references", showReferences},
    };
    // Added before "spells" so that it stands ahead of the long list in the output; a scroll has
    // no such key.
    if (book.Kind == TBookKind::Book) document["spellsPerDay"] = PerDayTable(list);
    // An explicit array, so an empty list is written as [] and not null; the same holds for the
    // memorised entries below.
    nlohmann::ordered_json spells = nlohmann::ordered_json::array();
    for (const TSpell& spell : list.AllSpells())
        spells.push_back(Spell(spell, list.Specialty, showReferences));
    document["spells"] = std::move(spells);
    nlohmann::ordered_json memorised = nlohmann::ordered_json::array();
    for (const TMemorisedEntry& entry : book.MemorisedEntries())
        memorised.push_back(
            {{"level", entry.Level}, {"name", WellFormedUtf8(entry.Name)}, {"cast", entry.Cast}});
    document["memorised"] = std::move(memorised);
    return document;
}

std::string JsonText(const nlohmann::ordered_json& value) { return Dumped(value) + "\n"; }

std::string JsonArrayElement(const nlohmann::ordered_json& value) {
    const std::string text = Dumped(value);
    std::string element = "  ";
    for (const char ch : text) {
        element += ch;
        // Indents each following line to match the first: "{\n  \"a\": 1\n}" becomes "  {\n
        // \"a\": 1\n  }". Line breaks inside strings are dumped as the escape \n, so only layout
        // breaks are met here and no text is altered. The commas and line breaks between elements
        // are left to the caller.
        if (ch == '\n') element += "  ";
    }
    return element;
}
