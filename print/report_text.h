// Pieces shared by the book and the scroll report.
#pragma once

#include <string>

#include "spells/spell_list.h"

// Every report line ends with carriage return and line feed.
inline constexpr const char* ReportLineEnd = "\r\n";

// " [", the book code, a space, the page and "]" of the spell under the
// list's cursor. A blank book code is written like any other character.
std::string CurrentReference(const TSpellList& List);

// The name of a specialty; an empty text for a value outside the table.
std::string SpecialtyText(int Specialty);

// "level 9 Necromancer": the caster a print job is named after. A specialty
// outside the table is left out.
std::string CasterOfJob(const TSpellList& List);
