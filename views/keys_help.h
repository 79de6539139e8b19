// The keys and mouse actions of where the user is, in a window that F1 and
// Help > Keys and Mouse open and Esc closes.
#pragma once

#include <memory>
#include <string>

#include "tv/core/window.h"

enum class TKeysTopic { Desktop, BookWindow, ScrollWindow, SelectSpell, DayWindow };

// The lines of the topic, "key  what it does" with the keys in one column.
std::string KeysHelpText(TKeysTopic topic);

// The window, sized to its text (at most the desktop) and centred.
std::unique_ptr<TDialog> CreateKeysHelp(TKeysTopic topic, TPoint desktopSize);

// Runs it modally on the desktop.
void ShowKeysHelp(TKeysTopic topic);
