// Make Scroll: a scroll drawn at random from the book, in a window of its own.

#include <memory>

#include "rules/generation.h"
#include "rules/scroll_counts.h"
#include "tv/program/program.h"
#include "views/scroll_params_dialog.h"
#include "views/scroll_window.h"
#include "views/spell_book_window.h"
#include "views/spell_file_input.h"

void TSpellBookWindow::MakeScroll() {
    TScrollCounts counts{};
    if (Application->ExecuteDialog(std::make_unique<TScrollParamsDialog>(*Book), &counts) ==
        cmCancel)
        return;
    // What was built is gone with the stack; the book is only read.
    RunOrReportOutOfMemory("make the scroll", [&] {
        // The scroll is judged for the book's caster by every rule applied to it.
        auto scroll =
            std::make_unique<TSpellList>(Book->CasterLevel, Book->Intelligence, Book->Specialty);
        FillScroll(*scroll, *Book, counts);
        auto window = std::make_unique<TScrollWindow>(std::move(scroll));
        window->SetHeader(Book->CasterLevel, Book->Specialty);
        DeskTop->PlaceNewWindow(*window);
        Application->InsertWindow(std::move(window));
    });
}
