/*
 * Defines the global root and desktop pointers, both null at startup.
 */
#include "tv/core/screen_root.h"

TScreenRoot* ScreenRoot = nullptr;
TDeskTop* DeskTop = nullptr;
