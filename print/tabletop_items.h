// The book as Item documents for a virtual tabletop's old-school game
// systems: a JSON array of items of type "spell", each with its name,
// system.level and, where our school abbreviation has a name, system.school.
// What the tabletop has no field for (book code, page, common mark, the
// school text as written) rides along in flags.quillory.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "print/document_parts.h"

// The school our abbreviation stands for ("nec" gives "necromancy"); empty
// for an abbreviation the table does not know.
std::string_view TabletopSchool(std::string_view abbreviation);

// The items of a book's spells, in list order. Each school abbreviation
// without a name joins UnknownSchools unless it is there already.
nlohmann::ordered_json TabletopItems(const TDocumentBook& book, bool showReferences,
                                     std::vector<std::string>& unknownSchools);
