// The kinds of window the desktop keeps between runs, one entry each. A
// window of a kind not listed here is not kept. A new kind adds one entry:
// its name in the state file and the book kind its file holds, or, for a
// window that shows another's book, that it names that window instead.
#pragma once

#include <string_view>

#include "spells/book_file.h"
#include "tv/core/window.h"

class TSpellBookWindow;

struct TWindowKind {
    std::string_view Name;
    TBookKind BookKind;  // what the window's book file keeps, and how it opens again
    // The day window of a book window: it keeps no book of its own but the
    // place of its book's window among the kept ones (TWindowState::DayOf).
    bool DayOfBook = false;
};

inline constexpr TWindowKind kWindowKinds[] = {
    {"book", TBookKind::Book},
    {"scroll", TBookKind::Scroll},
    {"day", TBookKind::Book, true},
};

// The kind named Name, or nullptr.
const TWindowKind* FindWindowKind(std::string_view name);
// The kind of a desktop window, or nullptr when it is not kept; Book is
// then set to its book window (for a day window, the book window it shows).
const TWindowKind* KindOfWindow(TWindow& window, TSpellBookWindow*& book);
