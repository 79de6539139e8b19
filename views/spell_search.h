// Finding a spell of a level by any part of its name, for the lists' "/"
// and Ctrl+F, then n and N.
#pragma once

#include <optional>
#include <string>

#include "spells/spell_list.h"

// The next spell of `level` after `from` (forward) or before it whose name
// holds `part` without regard to case, going round the level's end; `from`
// itself comes last. Nothing when no spell of the level holds it.
std::optional<int> FindSpellByPart(const TSpellList& list, int level, const std::string& part,
                                   int from, bool forward);

// Asks for the part of a name to find, `last` typed already; nothing when
// cancelled or left empty.
std::optional<std::string> AskSpellSearch(const std::string& last);

// Tells the user plainly that no spell of the level holds `part`.
void NoticeSpellNotFound(const std::string& part, int level);
