// Keeps the desktop between runs and the user's settings: written at quit
// (and when the process is asked to end), read at start.
#pragma once

#include <string>
#include <vector>

#include "app/settings_file.h"
#include "spells/result.h"
#include "views/spell_book_window.h"

class TProgram;

// Where the program keeps its files. The default keeps nothing (tests);
// main gives the user's folders.
struct TKeptPlaces {
    std::string StateFolder;   // empty: the desktop is not kept
    std::string ConfigFolder;  // empty: the settings are not kept
    // --no-restore: start with an empty desktop and leave the kept one as
    // it is for the next start (nothing is written over it).
    bool Restore = true;

    bool KeepsDesktop() const { return !StateFolder.empty() && Restore; }
    // The folders of the user's XDG variables.
    static TKeptPlaces OfUser(bool restore);
};

// The state folder's desktop file.
std::string DesktopFilePath(const std::string& stateFolder);
std::string SettingsFilePath(const std::string& configFolder);

// Writes the desktop of `program` into the state folder: every kept
// window front to back, a book never saved (or changed since) written
// whole beside it, then the desktop file, then the books of the old
// desktop removed.
TResult SaveDesktop(TProgram& program, const std::string& stateFolder);

// What a restore left out, one line a window, and why the file itself
// could not be read (empty when it could).
struct TDesktopRestore {
    std::vector<std::string> LeftOut;
    std::string Problem;
};

// Brings back the desktop kept in the state folder: the video mode, then
// the windows back to front, each clamped into the desktop.
TDesktopRestore RestoreDesktop(TProgram& program, const std::string& stateFolder,
                               const TMasterListSource& masterList);
