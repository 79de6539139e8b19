// --save FILE: the books and scrolls the command line makes, written as
// book files that the screen program opens.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "cli/arguments.h"
#include "spells/book_file.h"
#include "spells/spell_list.h"

inline constexpr TOptionSpec kSaveOption{"--save", true, false, TValueKind::File};

// A book file that could not be written; its message fits on one line.
class TSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The --save value, when given; throws TArgumentError for an empty one.
std::optional<std::string> ReadSaveOption(const TArguments& arguments);

// The file of the Number-th of Count books: FileName itself for one book,
// else numbered as --export numbers ("party.qbk" gives "party-2.qbk").
std::string SaveFileName(const std::string& fileName, int number, int count);

// Writes List as a book file of that kind, level 1 shown and nothing
// memorised; throws TSaveError when it could not be written whole.
void SaveAsBookFile(const std::string& fileName, TBookKind kind, TSpellList& list);
