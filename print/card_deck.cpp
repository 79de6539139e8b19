/*
 * Turns a book's spells into a JSON array with one card object per spell, giving spells of the
 * specialist's own school a different colour, an extra line and a tag. CardDeck walks the list and
 * hands each spell to Card together with the caster's specialty; Card builds the content lines and
 * sends the book's own texts through CardText. book.List must point to a list.
 */
#include "print/card_deck.h"

#include "rules/schools.h"
#include "text/markup_escape.h"

namespace {

// A specialist's own-school spells stand out by colour.
constexpr const char* kColour = "dimgray";
constexpr const char* kOwnSchoolColour = "maroon";
constexpr const char* kIcon = "white-book";

std::string CardText(std::string_view text) {
    std::string out;
    // HTML escaping has to come first: were the bar replaced earlier, EscapeHtml would escape the
    // & of its entity again. "A|B" leaves here as "A&#124;B".
    for (const char ch : EscapeHtml(text)) {
        if (ch == '|')
            out += "&#124;";
        else
            out += ch;
    }
    return out;
}

nlohmann::ordered_json Card(const TSpell& spell, int specialty, bool showReferences) {
    const bool own = IsOwnSchool(spell, specialty);
    nlohmann::ordered_json contents = {
        "subtitle | Level " + std::to_string(spell.Level) + " " + CardText(spell.School.view()),
        "rule",
    };
    if (showReferences)
        contents.push_back("property | Reference | " + CardText(ReferenceText(spell)));
    contents.push_back(std::string("property | Common | ") + (IsCommonSpell(spell) ? "yes" : "no"));
    if (own) contents.push_back("text | A spell of the specialist's own school.");
    nlohmann::ordered_json tags = {"spell", "level-" + std::to_string(spell.Level)};
    if (own) tags.push_back("own-school");
    return {
        {"count", 1},
        {"color", own ? kOwnSchoolColour : kColour},
        {"title", CardText(spell.Name.view())},
        {"icon", kIcon},
        {"contents", std::move(contents)},
        {"tags", std::move(tags)},
    };
}

}  // namespace

nlohmann::ordered_json CardDeck(const TDocumentBook& book, bool showReferences) {
    // Made an array explicitly, so that a book without spells gives [] and not null.
    nlohmann::ordered_json deck = nlohmann::ordered_json::array();
    for (const TSpell& spell : book.List->AllSpells())
        deck.push_back(Card(spell, book.List->Specialty, showReferences));
    return deck;
}
