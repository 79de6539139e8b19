// Book windows and book files: a window made from a file's header and
// spells, the header a window keeps, and opening and saving them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "spells/book_file.h"
#include "spells/spell_list.h"
#include "views/spell_book_window.h"

// Save Book As adds kBookExtension to a name without one; the file
// dialog's wildcard for books.
inline constexpr const char* kBookWildcard = "*.qbk";

// A book window (TSpellBookWindow) or a scroll window (TScrollWindow) by
// Header's kind, holding Spells with the header's caster, its shown level
// selected and its memorised entries. The caller names its file (KeptIn)
// and inserts it.
std::unique_ptr<TSpellBookWindow> MakeWindowForBook(const TBookHeader& header,
                                                    std::unique_ptr<TSpellList> spells,
                                                    TMasterListSource masterList);

// What a book file keeps of the window: its kind, its book's caster, the
// level it shows and the memorised entries.
TBookHeader HeaderOfWindow(const TSpellBookWindow& window);

// Save Book As's name, the default extension added to a name without one,
// confirmed when such a file exists; nothing when the user cancelled.
std::optional<std::string> ChooseBookFile(const std::string& title);

// Opens the book file `fileName` in a new window on the desktop, or
// selects the window that has it open already (the same file, by device
// and inode). A file that is no book of this program opens nothing and
// says why in one box.
void OpenBookFile(const std::string& fileName, TMasterListSource masterList);
