// Drawing and reports only read a book: the list's cursor, which the book's
// commands position, is where it was after each of them.

#include <functional>
#include <string>

#include "print/book_report.h"
#include "print/scroll_report.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"
#include "views_fixture.h"

namespace {

// Puts a book's cursor on a known place, runs one reading operation, and checks that the cursor
// has not moved. Each reader is tried from each place, inside a single queued check that Run
// plays. The cursor is compared as a node pointer, so landing on an equal spell elsewhere would
// still fail.
class LeaveCursorTest : public ViewsTest {};

TEST_F(LeaveCursorTest, DrawingAndReportsLeaveTheCursorWhereItWas) {
    struct TReader {
        const char* Name;
        std::function<void(TSpellBookWindow&)> Read;
    };
    const TReader readers[] = {
        {"the list box draws its page", [](TSpellBookWindow& w) { w.ListBox->DrawView(); }},
        {"the window draws", [](TSpellBookWindow& w) { w.DrawView(); }},
        {"the book report, by columns",
         [](TSpellBookWindow& w) { FormatBookReport(*w.Book, 2, true); }},
        {"the book report, one column",
         [](TSpellBookWindow& w) { FormatBookReport(*w.Book, 1, false); }},
        {"the scroll report", [](TSpellBookWindow& w) { FormatScrollReport(*w.Book, true); }},
        {"the print job titles",
         [](TSpellBookWindow& w) {
             BookJobTitle(*w.Book);
             ScrollJobTitle(*w.Book);
         }},
    };
    // Nowhere, on a spell the list box shows, and on one of another level.
    struct TPlace {
        const char* Name;
        int Level;
        int Index;
    };
    // Level 0 holds no spell, so asking for it leaves the cursor null.
    const TPlace places[] = {{"nil", 0, 0}, {"Briar Step", 1, 1}, {"Iron Tide", 3, 0}};

    TSpellBookWindow* window =
        OpenBook(BookOf(5, 12, 0, {"Amber Whisper", "Briar Step", "Fable Lantern", "Iron Tide"}));
    term_->Then([&] {
        TSpellList& book = *window->Book;
        for (const TReader& reader : readers) {
            for (const TPlace& place : places) {
                SCOPED_TRACE(std::string(reader.Name) + ", the cursor on " + place.Name);
                // The result is dropped: SpellAt is called for its side effect of moving the
                // cursor.
                book.SpellAt(place.Level, place.Index);
                TListNode* const cursor = book.Cursor;
                // Guards the setup, since a place that was not found would otherwise pass as a
                // second null case.
                ASSERT_EQ(cursor == nullptr, place.Level == 0);
                reader.Read(*window);
                EXPECT_EQ(book.Cursor, cursor);
            }
        }
    });
    Run();
}

}  // namespace
