// How cells reach the terminal: colours for 16, 8 or no colours, the glyph
// fallbacks, and which cells a new frame sends.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "tv/term/cell_glyph.h"
#include "tv/term/cell_style.h"
#include "tv/term/screen_diff.h"

namespace {

// Checks the steps between a screen cell and the terminal: choosing a colour mode, turning an
// attribute byte into a curses pair and flags, turning a character into something the terminal can
// show, and comparing two frames to find the cells to send. Plain values stand in for what the
// terminal reports, so no terminal is opened. Most tests walk a table of cases and add the failing
// value to the message. The tests share no state and can run in any order.
TEST(CellStyle, ColorModeFromTerminal) {
    EXPECT_EQ(ChooseColorMode(true, 256, 65536), TColorMode::Sixteen);
    EXPECT_EQ(ChooseColorMode(true, 16, 256), TColorMode::Sixteen);
    EXPECT_EQ(ChooseColorMode(true, 8, 64), TColorMode::Eight);
    EXPECT_EQ(ChooseColorMode(true, 16, 64), TColorMode::Eight);  // too few pairs for 16
    EXPECT_EQ(ChooseColorMode(false, 0, 0), TColorMode::Mono);
    EXPECT_EQ(ChooseColorMode(true, 2, 2), TColorMode::Mono);
    EXPECT_EQ(ColorCount(TColorMode::Sixteen), 16);
    EXPECT_EQ(ColorCount(TColorMode::Eight), 8);
    EXPECT_EQ(ColorCount(TColorMode::Mono), 0);
}

TEST(CellStyle, CursesColorNumbers) {
    // black, blue, green, cyan, red, magenta, brown, grey -> curses' red=1, blue=4
    const short expected[] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // The two numberings differ by swapping bit 0 and bit 2, while the bright bit 8 stays: 1
    // becomes 4, 3 becomes 6, 9 becomes 12.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(CursesColor(c), expected[c]) << c;
}

// Each combination has a pair of its own, within what the terminal offers.
TEST(CellStyle, PairsAreDistinctAndFit) {
    struct Case {
        TColorMode Mode;
        std::size_t Pairs;
        short Highest;
    };
    // Sixteen foregrounds on eight backgrounds make 128 combinations, and 8 by 8 makes 64. Each
    // count here is one less, as grey on black uses pair 0, the terminal's own colours. 127 pairs
    // with a highest of 128 means the numbers may have a gap, so count and highest are checked
    // apart.
    for (const Case& c : {Case{TColorMode::Sixteen, 127, 128}, Case{TColorMode::Eight, 63, 63}}) {
        std::set<short> seen;
        short highest = 0;
        ForEachColorPair(c.Mode, [&](short pair, int fg, int bg) {
            EXPECT_TRUE(seen.insert(pair).second) << "pair " << pair << " twice";
            // Ties the pairs being set up to the lookup used for drawing; if they disagreed, cells
            // would show another pair's colours. Background 1 and foreground 14 pack into 0x1E.
            EXPECT_EQ(StyleFor(static_cast<std::uint8_t>(bg << 4 | fg), c.Mode).Pair, pair);
            highest = std::max(highest, pair);
        });
        EXPECT_EQ(seen.size(), c.Pairs);
        EXPECT_EQ(highest, c.Highest);
    }
}

TEST(CellStyle, AttributesPerMode) {
    struct Case {
        std::uint8_t Attr;
        TColorMode Mode;
        bool PlainColors, Bold, Reverse, Underline;
    };
    // With eight colours the bright bit turns into bold, so 0x0F is grey on black plus bold and
    // still needs no pair. Without colours, only bold, reverse and underline are left to tell
    // attributes apart.
    const Case cases[] = {
        {0x07, TColorMode::Sixteen, true, false, false,
         false},  // plain text: the terminal's colours
        {0x87, TColorMode::Sixteen, true, false, false, false},  // blink bit ignored
        {0x1E, TColorMode::Sixteen, false, false, false, false},
        {0x1E, TColorMode::Eight, false, true, false, false},  // bright yellow: brown + bold
        {0x0F, TColorMode::Eight, true, true, false, false},
        {0x70, TColorMode::Mono, true, false, true, false},  // menus, buttons
        {0x20, TColorMode::Mono, true, false, true, false},  // a selection bar
        {0x0F, TColorMode::Mono, true, true, false, false},  // highlighted text
        {0x01, TColorMode::Mono, true, false, false, true},  // underlined
        {0x09, TColorMode::Mono, true, true, false, true},
        {0x07, TColorMode::Mono, true, false, false, false},
    };
    for (const Case& c : cases) {
        const TCellStyle s = StyleFor(c.Attr, c.Mode);
        // The cast makes the attribute print as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(s.Pair == 0, c.PlainColors) << std::hex << int(c.Attr);
        EXPECT_EQ(s.Bold, c.Bold) << std::hex << int(c.Attr);
        EXPECT_EQ(s.Reverse, c.Reverse) << std::hex << int(c.Attr);
        EXPECT_EQ(s.Underline, c.Underline) << std::hex << int(c.Attr);
    }
}

TEST(CellGlyph, ControlsNeverReachTheTerminal) {
    for (char32_t ch :
         {U'\0', U'\x1b', U'\r', U'\x7f', U'\x9b', U'\x85', char32_t(0xD800), char32_t(0x110000)}) {
        EXPECT_EQ(SafeCodePoint(ch), U'?') << std::hex << unsigned(ch);
        EXPECT_EQ(GlyphFor(ch, true).Ch, U'?');
    }
    // Includes both edges of the refused ranges: '~' comes just before 0x7F, and 0xA0 just after
    // the control codes 0x80 to 0x9F.
    for (char32_t ch : {U' ', U'~', U'\xa0', U'é', U'═', U'魔'}) EXPECT_EQ(SafeCodePoint(ch), ch);
}

TEST(CellGlyph, FallbackWithoutTheCharacter) {
    struct Case {
        char32_t Ch;
        char Acs;
    };
    // Double lines share the letters of single ones, so '═' and '─' both give 'q'.
    for (const Case& c :
         {Case{U'─', 'q'}, Case{U'═', 'q'}, Case{U'║', 'x'}, Case{U'╔', 'l'}, Case{U'┐', 'k'},
          Case{U'╚', 'm'}, Case{U'╝', 'j'}, Case{U'├', 't'}, Case{U'╣', 'u'}, Case{U'┬', 'w'},
          Case{U'╩', 'v'}, Case{U'┼', 'n'}, Case{U'█', '0'}, Case{U'░', 'a'}, Case{U'▲', '-'},
          Case{U'▼', '.'}, Case{U'◄', ','}, Case{U'►', '+'}, Case{U'·', '~'}}) {
        const TGlyph g = GlyphFor(c.Ch, false);
        EXPECT_EQ(g.Kind, TGlyph::TKind::Acs) << std::hex << unsigned(c.Ch);
        EXPECT_EQ(g.AcsLetter, c.Acs) << std::hex << unsigned(c.Ch);
        EXPECT_EQ(GlyphFor(c.Ch, true).Kind,
                  TGlyph::TKind::Char);  // a UTF-8 terminal shows it as it is
    }
    EXPECT_EQ(GlyphFor(U'魔', false).Ch, U'?');
    EXPECT_EQ(GlyphFor(U'A', false).Ch, U'A');
}

// The block glyphs on a terminal whose line-drawing set has no block
// (xterm's): curses would draw '#', so shadows take the checkerboard and
// whole blocks a blank; where the set has no checkerboard either, blanks.
TEST(CellGlyph, BlocksWithoutTheBlockLetter) {
    const std::string_view xtermLetters = "`afgijklmnopqrstuvwxyz{|}~";
    struct Case {
        char32_t Ch;
        std::string_view Letters;
        TGlyph::TKind Kind;
        char Acs;
        char32_t Shown;
    };
    // '▄' shows the order of choice: '0' if the set has it, else 'a', else a blank. '■' skips the
    // checkerboard and goes straight to the blank.
    for (const Case& c : {Case{U'▄', xtermLetters, TGlyph::TKind::Acs, 'a', U' '},
                          Case{U'▀', xtermLetters, TGlyph::TKind::Acs, 'a', U' '},
                          Case{U'■', xtermLetters, TGlyph::TKind::Char, 0, U' '},
                          Case{U'█', xtermLetters, TGlyph::TKind::Char, 0, U' '},
                          Case{U'▄', "qx", TGlyph::TKind::Char, 0, U' '},
                          Case{U'▒', xtermLetters, TGlyph::TKind::Acs, 'a', U' '},
                          Case{U'■', "0a", TGlyph::TKind::Acs, '0', U' '},
                          Case{U'▄', "0a", TGlyph::TKind::Acs, '0', U' '}}) {
        const TGlyph g = GlyphFor(c.Ch, false, c.Letters);
        EXPECT_EQ(g.Kind, c.Kind) << std::hex << unsigned(c.Ch) << " with " << c.Letters;
        EXPECT_EQ(g.AcsLetter, c.Acs) << std::hex << unsigned(c.Ch) << " with " << c.Letters;
        // Shown counts only for Char results; in the Acs rows it is just a filler.
        if (c.Kind == TGlyph::TKind::Char) {
            EXPECT_EQ(g.Ch, c.Shown) << std::hex << unsigned(c.Ch);
        }
    }
}

using namespace std::literals;

// Cells are stored row after row without padding, so each string must be exactly as long as the
// screen is wide.
std::vector<TScreenCell> Frame(const std::vector<std::u32string_view>& rows) {
    std::vector<TScreenCell> cells;
    for (std::u32string_view row : rows)
        for (char32_t ch : row) cells.push_back({ch, 0x07});
    return cells;
}

TEST(ScreenDiff, SendsOnlyWhatChanged) {
    const TPoint size(6, 3);
    const auto before = Frame({U"abcdef", U"ghijkl", U"mnopqr"});
    EXPECT_TRUE(DirtyRuns(before, before, size).empty());

    auto after = before;
    after[1].Ch = U'X';            // row 0, cell 1
    after[3].Ch = U'Y';            // row 0, cell 3
    after[4].Ch = U'Z';            // row 0, cell 4
    after[2 * 6 + 5].Attr = 0x1F;  // row 2, last cell, colour only
    // A run is row, first cell and one past the last. Cells 3 and 4 join into {0, 3, 5}, while
    // unchanged cell 2 keeps cell 1 apart.
    EXPECT_EQ(DirtyRuns(before, after, size),
              (std::vector<TDirtyRun>{{0, 1, 2}, {0, 3, 5}, {2, 5, 6}}));

    EXPECT_EQ(DirtyRuns({}, after, size).size(), 3u);  // nothing known: every row
}

TEST(ScreenDiff, RowsWithWideCharactersGoWhole) {
    const TPoint size(6, 2);
    // The zero is the second half of the wide character. The sv suffix keeps it; a plain literal
    // would end there and leave the row three cells long.
    const auto before = Frame({U"ab魔\0ef"sv, U"ghijkl"sv});
    auto after = before;
    after[5].Ch = U'Z';
    EXPECT_EQ(DirtyRuns(before, after, size), (std::vector<TDirtyRun>{{0, 0, 6}}));

    const auto narrow = Frame({U"abcdef", U"ghijkl"});
    // Only cells 2 and 3 differ, yet the run covers 0 to 6: a wide character in either frame is
    // enough to send the whole row.
    EXPECT_EQ(DirtyRuns(narrow, before, size),
              (std::vector<TDirtyRun>{{0, 0, 6}}));  // a wide one arrives
    EXPECT_EQ(DirtyRuns(before, narrow, size), (std::vector<TDirtyRun>{{0, 0, 6}}));  // and leaves
}

}  // namespace
