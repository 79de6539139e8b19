// Books in files and windows: a window written to a book file and opened
// again is the same window; Save asks for a name once; Open finds a book
// open already; a file that is no book opens nothing and says why.
#include "views/book_file_window.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "spells/book_file.h"
#include "tests/views/views_fixture.h"
#include "tv/program/program.h"
#include "views/commands.h"
#include "views/level_buttons.h"
#include "views/scroll_window.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"

using ::testing::HasSubstr;

namespace {

class BookFileWindowTest : public ViewsTest {
protected:
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    static std::vector<TSpellBookWindow*> Windows() {
        std::vector<TSpellBookWindow*> windows;
        for (int i = 0; i < DeskTop->SubviewCount(); ++i)
            if (auto* window = dynamic_cast<TSpellBookWindow*>(DeskTop->SubviewAt(i)))
                windows.push_back(window);
        return windows;
    }
    static TSpellBookWindow* Front() { return dynamic_cast<TSpellBookWindow*>(DeskTop->Current); }

    // The words of the modal box on screen, on one line.
    std::string BoxText() const {
        TDialog* box = ModalDialog();
        if (box == nullptr) return {};
        std::string words;
        for (char c : ScreenText(box)) {
            if (c == '\n') c = ' ';
            if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
        }
        return words;
    }
};

TEST_F(BookFileWindowTest, AWindowWrittenAndOpenedAgainIsTheSameWindow) {
    struct TCase {
        TBookKind Kind;
        int Specialty;
        int ShownLevel;
        std::vector<TMemorisedEntry> Memorised;
    };
    const std::vector<TCase> cases = {
        {TBookKind::Book, 1, 3, {{1, "Amber Whisper", true}, {1, "Amber Whisper", false}}},
        {TBookKind::Book, 0, 1, {}},
        {TBookKind::Scroll, 3, 2, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("specialty " + std::to_string(c.Specialty));
        TBookHeader header;
        header.Kind = c.Kind;
        header.CasterLevel = 5;
        header.Intelligence = c.Kind == TBookKind::Scroll ? 0 : 14;
        header.Specialty = static_cast<std::int16_t>(c.Specialty);
        header.ShownLevel = static_cast<std::int16_t>(c.ShownLevel);
        header.Memorised = c.Memorised;
        const std::unique_ptr<TSpellBookWindow> first = MakeWindowForBook(
            header, BookOf(1, 1, 1, {"Amber Whisper", "Fable Lantern", "Iron Tide"}), nullptr);
        EXPECT_EQ(dynamic_cast<TScrollWindow*>(first.get()) != nullptr,
                  c.Kind == TBookKind::Scroll);
        EXPECT_EQ(first->ListBox->Level, c.ShownLevel);
        EXPECT_EQ(first->FileName(), "");
        EXPECT_EQ(HeaderOfWindow(*first), header);

        ASSERT_TRUE(WriteBookFile(PathOf("round.qbk"), HeaderOfWindow(*first), *first->Book));
        TBookFileLoad load = ReadBookFile(PathOf("round.qbk"));
        ASSERT_TRUE(load.IsBook());
        const std::unique_ptr<TSpellBookWindow> second =
            MakeWindowForBook(load.Header, std::move(load.Spells), nullptr);
        EXPECT_EQ(HeaderOfWindow(*second), header);
        EXPECT_EQ(AllNames(*second->Book), AllNames(*first->Book));
        EXPECT_EQ(second->Title, first->Title);
        EXPECT_EQ(second->LevelButtons->SelectedLevel(), c.ShownLevel);
        EXPECT_EQ(second->LevelButtons->Value, c.ShownLevel - 1);
        second->KeptIn(PathOf("round.qbk"));
        EXPECT_EQ(second->Title, first->Title + " - round.qbk");
        EXPECT_FALSE(second->HoldsUnkeptSpells());
    }
}

}  // namespace
