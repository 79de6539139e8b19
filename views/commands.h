#pragma once
// The program's command numbers and help contexts. The framework's own
// commands (cmQuit, cmClose, cmNext, cmPrev, cmOK, cmCancel, cmDosShell) come
// from tv/event.h; cmNew and cmChangeDir have the numbers the framework keeps
// for them.

#include <cstdint>

#include "tv/core/event.h"

constexpr std::uint16_t cmNew = 30;
constexpr std::uint16_t cmChangeDir = 35;

constexpr std::uint16_t cmImportSpells = 1500;
constexpr std::uint16_t cmExportSpells = 1501;
constexpr std::uint16_t cmGetFileName = 1502;

constexpr std::uint16_t cmOpenBook = 1510;
constexpr std::uint16_t cmSaveBook = 1511;
constexpr std::uint16_t cmSaveBookAs = 1512;

constexpr std::uint16_t cmAddSpell = 1600;
constexpr std::uint16_t cmDeleteSpell = 1601;
constexpr std::uint16_t cmSelectSpell = 1602;
constexpr std::uint16_t cmPrintBook = 1603;
constexpr std::uint16_t cmValidate = 1604;
constexpr std::uint16_t cmMakeScroll = 1605;
constexpr std::uint16_t cmPrintScroll = 1606;
constexpr std::uint16_t cmAddRandomSpell = 1607;

// Undo and redo in the front spell window; greyed while it has nothing to
// take back or do again.
constexpr std::uint16_t cmUndo = 1620;
constexpr std::uint16_t cmRedo = 1621;

// The memorised day: opening a book's day window, and the window's commands.
constexpr std::uint16_t cmMemorisedSpells = 1640;
constexpr std::uint16_t cmMemorise = 1641;
constexpr std::uint16_t cmForget = 1642;
constexpr std::uint16_t cmCastSpell = 1643;
constexpr std::uint16_t cmMemoriseRandom = 1644;
constexpr std::uint16_t cmRest = 1645;
constexpr std::uint16_t cmClearDay = 1646;

constexpr std::uint16_t cmToggleVideo = 1700;
constexpr std::uint16_t cmChangeColors = 1701;
constexpr std::uint16_t cmGetMasterList = 1702;

constexpr std::uint16_t cmAbout = 1800;
constexpr std::uint16_t cmCascadeWindows = 1801;
constexpr std::uint16_t cmWindowList = 1802;
// The desktop and its windows as a whole: 1810-1819.
constexpr std::uint16_t cmCloseAll = 1810;

constexpr std::uint16_t cmLevelChanged = 2000;
constexpr std::uint16_t cmPerDayChanged = 2001;
// Sent to the desktop after an undo or redo changed a book; InfoPtr is the
// spell window, so that views showing its book or day can follow.
constexpr std::uint16_t cmBookRestored = 2030;

// hcNoContext (0) comes from the framework.
constexpr std::uint16_t hcSpellWindow = 0xA000;
constexpr std::uint16_t hcDayWindow = 0xA100;
