// Pieces shared by the book and the scroll report.
#pragma once

#include <string>

#include "spells/spell_list.h"

// Every report line ends with carriage return and line feed.
inline constexpr const char* kReportLineEnd = "\r\n";

// " [", the book code, a space, the page and "]" of spell. A blank book code
// is written like any other character.
std::string SpellReference(const TSpell& spell);

// "level 9 Necromancer": the caster a print job is named after. A specialty
// outside the table is left out.
std::string CasterOfJob(const TSpellList& list);
