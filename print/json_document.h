// The book as Quillory's own JSON document (doc/quillory-book.schema.json
// describes it): the caster, every field of every spell, and the spells
// memorised for the day. Texts are carried as well-formed UTF-8: a byte
// that is no UTF-8 becomes U+FFFD.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "print/document_parts.h"

// The version of the document this program writes.
inline constexpr int kJsonDocumentVersion = 1;

nlohmann::ordered_json BookDocument(const TDocumentBook& book, bool showReferences);

// JSON text as every writer here lays it out: indented by two spaces and
// ending in a line feed.
std::string JsonText(const nlohmann::ordered_json& value);

// Value as an element of an array laid out that way, without its comma:
// every line indented two spaces more, so that an array can be written one
// element at a time and read the same as if written whole.
std::string JsonArrayElement(const nlohmann::ordered_json& value);
