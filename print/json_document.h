// The book as Quillory's own JSON document (doc/quillory-book.schema.json
// describes it): the caster, every field of every spell, and the spells
// memorised for the day. Texts are carried as well-formed UTF-8: a byte
// that is no UTF-8 becomes U+FFFD.
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "print/document_parts.h"

// The version of the document this program writes.
inline constexpr int kJsonDocumentVersion = 1;

nlohmann::ordered_json BookDocument(const TDocumentBook& book, bool showReferences);

// One book as its document; several as an array of them.
std::string FormatJsonDocument(std::span<const TDocumentBook> books, bool showReferences);

// JSON text as every writer here lays it out: indented by two spaces and
// ending in a line feed.
std::string JsonText(const nlohmann::ordered_json& value);
