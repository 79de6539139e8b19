// A second reader of spell files, written from the words of the manual
// page's SPELL FILE FORMAT section alone and as plainly as they read, to
// hold the program's reader to what the page promises.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TManPageSpell {
    int Level = 0;
    std::string Name;
    char Book = ' ';
    int Page = 0;
    char Common = ' ';
    std::string School;

    friend bool operator==(const TManPageSpell&, const TManPageSpell&) = default;
};

// "Fields are separated by commas ..." and the rest of "Quoting".
std::vector<std::string> ManPageFields(std::string_view line);
// A number as the level and page are read: 0 when it is none.
int ManPageNumber(std::string_view text);
// The spell a line gives, or none for a line "Skipped lines" skips (all but
// the repeats, which only a whole file shows).
std::optional<TManPageSpell> ManPageSpell(std::string_view line);
// The spells of a file, in the order Export writes them.
std::vector<TManPageSpell> ManPageLoad(std::string_view bytes);
