// The kinds of window the desktop keeps between runs, one entry each. A
// window of a kind not listed here is not kept. A new kind adds one entry:
// its name in the state file and the book kind its file holds.
#pragma once

#include <string_view>

#include "spells/book_file.h"
#include "tv/core/window.h"

class TSpellBookWindow;

struct TWindowKind {
    std::string_view Name;
    TBookKind BookKind;  // what the window's book file keeps, and how it opens again
};

inline constexpr TWindowKind kWindowKinds[] = {
    {"book", TBookKind::Book},
    {"scroll", TBookKind::Scroll},
};

// The kind named Name, or nullptr.
const TWindowKind* FindWindowKind(std::string_view name);
// The kind of a desktop window, or nullptr when it is not kept; Book is
// then set to its book window.
const TWindowKind* KindOfWindow(TWindow& window, TSpellBookWindow*& book);
