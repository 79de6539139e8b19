// The text of the kept desktop and of the settings: round trips, and
// hostile files read without harm.

#include <gtest/gtest.h>

#include "app/desktop_state.h"
#include "app/key_value_text.h"
#include "app/settings_file.h"

namespace {

using namespace std::string_literals;

// A round trip over three windows that between them set nearly every kind of field: a saved book
// with a zoom, an unsaved scroll that also remembers its file, and a day window.
TEST(DesktopState, ReadsBackWhatItWrote) {
    TDesktopState state;
    state.Video = 0x0103;
    TWindowState saved;
    saved.Kind = "book";
    saved.BookFile = "/home/someone/books/Mirela's book.qbk";
    saved.Place = {4, 2, 69, 18};
    saved.ZoomedFrom = TWindowPlace{1, 1, 30, 10};
    saved.ShownLevel = 9;
    TWindowState unsaved;
    unsaved.Kind = "scroll";
    unsaved.BookFile = "/tmp/old.qbk";
    // The name has to come from UnsavedBookName, since the parser refuses an unsaved name of
    // another form and the window would not come back.
    unsaved.Unsaved = UnsavedBookName(12, 2);
    // A place may lie partly off the screen: a negative x is a legal value and must survive the
    // text.
    unsaved.Place = {-3, 40, 71, 16};
    TWindowState day;  // the day window of the first
    day.Kind = "day";
    day.Place = {2, 3, 62, 18};
    day.ShownLevel = 4;
    // DayOf counts windows from 1 in the order of the list, so 1 means the saved book, which
    // stands first in state.Windows.
    day.DayOf = 1;
    // This must come before the next line, which copies the windows into the state; set later, it
    // would not reach the text.
    unsaved.Kept = true;
    state.Windows = {saved, unsaved, day};

    const TDesktopStateRead read = ParseDesktopState(DesktopStateText(state));
    // Checked apart from the state: a refused line whose value equals the field's default would
    // leave the two states equal.
    EXPECT_TRUE(read.BadLines.empty());
    EXPECT_EQ(read.State, state);
}

struct THostileDesktop {
    const char* Name;
    std::string Text;
    std::size_t Windows;
    std::vector<long> BadLines;
};

TEST(DesktopState, HostileFilesLoseOnlyTheirBadLines) {
    const std::string good = "window = book\nunsaved = book-1-1.qbk\nplace = 1 1 69 18\n";
    // A bad extra line, such as a level of 10, costs only itself, while a bad place, book or
    // day-of costs the window. An unknown kind opens no window, so the lines under it are refused
    // as well: {1, 2, 3}. CR LF, a lone CR and LF each end one line. The NUL case needs the s
    // suffix, as a plain literal would stop at the NUL. The long value is a slash and
    // kLongestKeptValue letters, one character over the limit.
    const std::vector<THostileDesktop> cases = {
        {"empty", "", 0, {}},
        {"bad number", "video = 3x\n" + good, 1, {1}},
        {"number past int",
         "window = book\nbook = /a.qbk\nplace = 1 1 99999999999 18\n",
         0,
         {1, 3}},
        {"far place", "window = book\nbook = /a.qbk\nplace = 10001 1 69 18\n", 0, {1, 3}},
        {"no size", "window = book\nbook = /a.qbk\nplace = 1 1 0 18\n", 0, {1, 3}},
        {"short place", "window = book\nbook = /a.qbk\nplace = 1 1 69\n", 0, {1, 3}},
        {"relative book", "window = book\nbook = a.qbk\nplace = 1 1 69 18\n", 0, {1, 2}},
        {"unsaved climbs out",
         "window = book\nunsaved = ../../.bashrc\nplace = 1 1 69 18\n",
         0,
         {1, 2}},
        {"unsaved in a folder",
         "window = book\nunsaved = x/book-1-1.qbk\nplace = 1 1 69 18\n",
         0,
         {1, 2}},
        {"control byte", "window = book\nbook = /a\x1b[2J.qbk\nplace = 1 1 69 18\n", 0, {1, 2}},
        {"level out of range", good + "level = 10\n", 1, {4}},
        {"day of no window", "window = day\nplace = 1 1 62 18\nday-of = 0\n", 0, {1, 3}},
        {"day past the most", "window = day\nplace = 1 1 62 18\nday-of = 101\n", 0, {1, 3}},
        {"day without its book", "window = day\nplace = 1 1 62 18\n", 0, {1}},
        {"a day", good + "window = day\nplace = 1 1 62 18\nday-of = 1\n", 2, {}},
        {"unknown key", good + "colour = red\n", 1, {4}},
        {"kept but not yes", good + "kept = 1\n", 1, {4}},
        {"a value just short of the line's end",
         good + "book = /" + std::string(kLongestKeptValue, 'a') + "\n",
         1,
         {4}},
        {"key before any window", "book = /a.qbk\n" + good, 1, {1}},
        {"no equals", "window book\n" + good, 1, {1}},
        {"kind with capitals", "window = Book\nbook = /a.qbk\nplace = 1 1 69 18\n", 0, {1, 2, 3}},
        {"CR LF and CR ends",
         "window = book\r\nunsaved = book-1-1.qbk\rplace = 1 1 69 18\r\n",
         1,
         {}},
        {"NUL in a line",
         "window = book\nunsaved = book-1-1.qbk\0\nplace = 1 1 69 18\n"s,
         0,
         {1, 2}},
        {"line too long", good + "book = /" + std::string(kLongestKeptLine, 'a') + "\n", 1, {4}},
    };
    for (const THostileDesktop& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDesktopStateRead read = ParseDesktopState(c.Text);
        // The count and the line numbers are checked separately, because a window can be lost
        // without the right lines being named, and the other way round.
        EXPECT_EQ(read.State.Windows.size(), c.Windows);
        EXPECT_EQ(read.BadLines, c.BadLines);
    }
}

// All 5000 windows are well formed, so only the limit on their number can stop the reading.
TEST(DesktopState, AHugeCountOfWindowsStopsAtTheMost) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "window = book\nbook = /a.qbk\nplace = 1 1 69 18\n";
    const TDesktopStateRead read = ParseDesktopState(text);
    EXPECT_EQ(read.State.Windows.size(), kMostKeptWindows);
}

// An unsaved name is joined to the state folder to find the book, so it must not be able to point
// elsewhere. The refused names include one with a single number, one with an empty number, one
// with text after the extension and one with a leading slash.
TEST(DesktopState, UnsavedNamesAreTheStatesOwnOnly) {
    EXPECT_TRUE(IsUnsavedBookName(UnsavedBookName(7, 3)));
    for (const char* name : {"book-1.qbk", "book--1.qbk", "book-1-1.qbk.x", "/book-1-1.qbk",
                             "book-1-a.qbk", "book-1-1qbk", "desktop", ""})
        EXPECT_FALSE(IsUnsavedBookName(name)) << name;
}

TEST(Settings, ReadBackWhatTheyWrote) {
    TSettings settings;
    // The setters are asserted because a refused value would be missing from both sides, and the
    // comparison at the end would still pass.
    ASSERT_TRUE(settings.SetNumber("video", 3));
    // The length of 4 is given because the third byte is NUL, where a plain literal would end.
    // Hexadecimal lets such bytes stand in a line of text.
    ASSERT_TRUE(settings.Set("colors", HexOfBytes(std::string("\x71\x1f\x00\xff", 4))));
    ASSERT_TRUE(settings.SetNumber("book-print.columns", 4));
    ASSERT_TRUE(settings.Set(FolderKey("Import From . . ."), "/home/someone/spell files"));
    ASSERT_TRUE(settings.Set("print-queue.lpt1", "Front_Desk-2@tower"));
    const TSettingsRead read = ParseSettings(SettingsText(settings));
    EXPECT_TRUE(read.BadLines.empty());
    EXPECT_EQ(read.Settings, settings);
    EXPECT_EQ(BytesOfHex(read.Settings.Text("colors")), std::string("\x71\x1f\x00\xff", 4));
    // Looked up by the literal key, not through FolderKey, so that a change in how keys are
    // spelled shows here.
    EXPECT_EQ(read.Settings.Text("folder.import-from"), "/home/someone/spell files");
}

TEST(Settings, BadAndUnknownLinesAreNamedAndLeftOut) {
    const TSettingsRead read = ParseSettings(
        "# mine\n"
        "video = 3\n"
        "volume = 11\n"             // unknown
        "book-print.columns = 5\n"  // out of range
        "colors = 7g\n"             // not hexadecimal
        "colors = 717\n"            // half a byte
        "folder.open = relative\n"  // not absolute
        "folder. = /x\n"            // a family's name alone
        "scroll-print.references = 0\n"
        "\x01\x02\n"
        "print-queue.lpt1 = two words\n"  // no queue's name
        "print-queue.lpt2 = a/b\n"
        "print-queue.lpt4 = attic\n"  // no such port
        "print-queue.lpt3 = attic\n");
    EXPECT_EQ(read.BadLines, (std::vector<long>{3, 4, 5, 6, 7, 8, 10, 11, 12, 13}));
    EXPECT_EQ(read.Settings.Text("print-queue.lpt3"), "attic");
    EXPECT_EQ(read.Settings.Number("video"), 3);
    // Zero is a value in its own right, distinct from a setting that is absent.
    EXPECT_EQ(read.Settings.Number("scroll-print.references"), 0);
    // A number out of range is left out, not brought to the nearest allowed one.
    EXPECT_FALSE(read.Settings.Number("book-print.columns").has_value());
}

// The title is put in lower case, its words are joined by hyphens and the trailing dots are
// dropped, so "Import From . . ." gives import-from after the "folder." prefix.
TEST(Settings, FolderKeysComeFromTheDialogsTitle) {
    EXPECT_EQ(FolderKey("Import From . . ."), "folder.import-from");
    EXPECT_EQ(FolderKey("Select Master List File"), "folder.select-master-list-file");
    EXPECT_EQ(FolderKey("Save Book As . . ."), "folder.save-book-as");
}

// Up to eight numbers are written out and the rest are counted: ten lines give eight numbers and
// "2 more".
TEST(KeyValueText, LineListsNameTheFirstFew) {
    EXPECT_EQ(LineNumberList({3}), "3");
    EXPECT_EQ(LineNumberList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "1, 2, 3, 4, 5, 6, 7, 8 and 2 more");
}

}  // namespace
