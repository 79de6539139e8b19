// What must hold after every step of the monkey. Each check gives an empty
// text when all is well, else what is wrong.
#pragma once

#include <string>

#include "spells/spell_list.h"
#include "tv/core/view.h"
#include "tv/term/memory_terminal.h"

class TSpellApp;

// Every group's Current is nullptr or one of its own subviews, and every
// subview names its group as its owner, all the way down from `root`.
std::string CheckViewTree(TView* root);
// Strict CompareSpells order, Count, LevelCount of every level, levels 1..9.
// The cursor is put back where it was.
std::string CheckSpellList(TSpellList& list);
// The master list and the list of every spell window on the desktop.
std::string CheckAllSpellLists(TSpellApp& app);
// Every cell holds a character a terminal shows as itself (0 only as the
// right half of a wide one), and a visible cursor stands on the screen.
std::string CheckScreen(const TMemoryTerminal& term);
// A view below `root` runs modally (a dialog, a message box, a menu).
bool AnyModalView(TView* root);
