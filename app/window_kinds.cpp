/*
 * Finds entries of kWindowKinds by name or from a live window, handing back pointers into that
 * constant table, or nullptr for no match.
 */
#include "app/window_kinds.h"

#include "views/book_file_window.h"
#include "views/day_window.h"
#include "views/spell_book_window.h"

const TWindowKind* FindWindowKind(std::string_view name) {
    for (const TWindowKind& kind : kWindowKinds)
        if (kind.Name == name) return &kind;
    return nullptr;
}

const TWindowKind* KindOfWindow(TWindow& window, TSpellBookWindow*& book) {
    if (auto* day = dynamic_cast<TDayWindow*>(&window)) {
        book = day->BookWindow;
        if (book == nullptr) return nullptr;
        for (const TWindowKind& kind : kWindowKinds)
            if (kind.DayOfBook) return &kind;
        return nullptr;
    }
    book = dynamic_cast<TSpellBookWindow*>(&window);
    if (book == nullptr || !book->Book) return nullptr;
    const TBookKind bookKind = HeaderOfWindow(*book).Kind;
    // First match wins: the day entry also carries TBookKind::Book, so the book entry must stay
    // ahead of it in the table.
    for (const TWindowKind& kind : kWindowKinds)
        if (kind.BookKind == bookKind) return &kind;
    return nullptr;
}
