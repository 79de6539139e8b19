// Spell files as Import Spells reads them: Linux line ends, and files whose
// lines give no spell at all.

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/screen_check.h"
#include "views/spell_book_window.h"
#include "views_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes small files into the test directory, imports them through the File menu and compares the
// book's spells before and after. One file gives a spell on each line, the other none.
class SpellFileInputTest : public ViewsTest {};

TEST_F(SpellFileInputTest, ImportOfALinuxFileAddsTheSpellOfEachLine) {
    // The lines end in a bare newline, without a carriage return.
    WriteFile(dir_ / "linux.dat",
              "1,\"Zephyr Knot\",\"X\",7,\" \",\"alt\"\n"
              "2,\"Ylem Spark\",\"X\",8,\" \",\"alt\"\n");
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    FileMenu('i');
    ChooseFile((dir_ / "linux.dat").string());
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, window) << term_->Text();
        // Level comes before name: Ylem Spark is level 2 and so follows Zephyr Knot of level 1.
        EXPECT_THAT(AllNames(*window->Book),
                    ElementsAre("Amber Whisper", "Zephyr Knot", "Ylem Spark"));
    });
    Run();
}

TEST_F(SpellFileInputTest, ImportOfLinesWithoutASpellSaysSoAndAddsNothing) {
    // The comma in the first line is not enough to make it a spell.
    WriteFile(dir_ / "notes.dat", "Zephyr Knot, Ylem Spark\nto copy in later\n");
    TSpellBookWindow* window = OpenBook(BookOf(5, 12, 0, {"Amber Whisper"}));
    FileMenu('i');
    ChooseFile((dir_ / "notes.dat").string());
    term_->Then([&] {
        EXPECT_THAT(Flowed(term_->Text()),
                    HasSubstr("No spells found in " + (dir_ / "notes.dat").string() +
                              ": 2 lines, none a spell"));
    });
    // Closes the message, so that the book window can be checked.
    term_->Key(kbEnter);
    term_->Then([&] {
        EXPECT_EQ(DeskTop->Current, window) << term_->Text();
        EXPECT_EQ(AllNames(*window->Book), std::vector<std::string>{"Amber Whisper"});
    });
    Run();
}

}  // namespace
