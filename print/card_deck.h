// The book as a deck for the rpg-cards generator's "Load file": a JSON
// array of cards, one per spell, each with a title, its lines of contents
// ("subtitle | ...", "property | ... | ..."), tags, a count, a colour and an
// icon. The generator shows titles and contents as HTML and splits a line
// at "|", so every text is HTML-escaped and a "|" in it becomes &#124;.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "print/document_parts.h"

// The cards of a book's spells, in list order.
nlohmann::ordered_json CardDeck(const TDocumentBook& book, bool showReferences);
