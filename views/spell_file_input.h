#pragma once
// Spell files as the screen program reads them (master lists and imports),
// and what it tells the user when reading or building runs out of memory.

#include <memory>
#include <new>
#include <string>

#include "spells/result.h"
#include "spells/spell_list.h"

struct TSpellFileRead {
    std::unique_ptr<TSpellList> List;  // nil unless the file was read
    bool OutOfMemory = false;          // the file was too large: nothing was kept
    std::string Problem;               // a box's text for the user; empty for none
    TResult Result;                    // how the opening and reading ended
};

// Reads the spell file `name`. Only a regular file is read (a symbolic link
// to one counts; see TSourceKinds): a named pipe, a device or a directory
// could keep the screen waiting for ever, so it reads as a file that cannot
// be opened, with a Problem saying what it is. Running out of memory frees what was read and
// gives OutOfMemory with a Problem naming the file. Lines of which none is a
// spell give no list and a Problem that says so. A file that cannot be
// opened at all gives neither, as before.
TSpellFileRead ReadScreenSpellFile(const std::string& name);

// Shows the read's Problem in an error box, when there is one. Kept apart
// from the read so that the box comes after the waiting window went.
void ShowReadProblem(const TSpellFileRead& read);

// "Not enough memory to read" and the name, on two lines of a box.
std::string OutOfMemoryToRead(const std::string& name);

// An error box that names what ran out of memory ("make the spell book").
void ReportOutOfMemory(const std::string& what);

// Runs `work`; when memory runs out, what it built goes with its stack and
// ReportOutOfMemory(what) tells the user.
template <typename TWork>
void RunOrReportOutOfMemory(const std::string& what, TWork&& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(what);
    }
}
