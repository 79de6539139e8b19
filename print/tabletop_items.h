// The book as Item documents for a virtual tabletop's old-school game
// systems: a JSON array of items of type "spell", each with its name,
// system.level and, where our school abbreviation has a name, system.school.
// What the tabletop has no field for (book code, page, common mark, the
// school text as written) rides along in flags.quillory.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/document_parts.h"

// The school our abbreviation stands for ("nec" gives "necromancy"); empty
// for an abbreviation the table does not know.
std::string_view TabletopSchool(std::string_view abbreviation);

struct TTabletopItems {
    std::string Text;  // the JSON array
    // School abbreviations that had no name and were left out, each once, in
    // the order first met.
    std::vector<std::string> UnknownSchools;
};

// One array holding the items of every book.
TTabletopItems FormatTabletopItems(std::span<const TDocumentBook> books, bool showReferences);
