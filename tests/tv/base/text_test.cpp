/*
 * Pins how raw bytes become screen cells and how labels and keys name their letters. Valid UTF-8
 * decodes to its characters, and the remaining bytes fall back to the CP437 table one at a time,
 * which is why that table is checked as well. The hot key and Alt code tests cover the way from a
 * letter to a key and back.
 */
#include "tv/base/text.h"

#include <gtest/gtest.h>

#include "tv/base/keys.h"

TEST(Text, DisplayCharsShowValidUtf8AndGlyphsForEverythingElse) {
    struct Case {
        const char* Bytes;
        std::u32string Cells;
    } cases[] = {
        {"Fireball", U"Fireball"},
        {"Caf\xC3\xA9", U"Café"},                               // valid UTF-8
        {"Caf\xE9", U"CafΘ"},                                   // Latin-1 byte: its CP437 glyph
        {"a\x1B[2Jb", U"a←[2Jb"},                               // Esc cannot start a sequence
        {"\x01\x07\x0D\x7F", U"☺•♪⌂"},                          // control bytes
        {"\xC2\x85", U"┬à"},                                    // C1 control: byte by byte
        {"\xC0\xAF", U"└»"},                                    // overlong
        {"\xED\xA0\x80", U"φáÇ"},                               // surrogate
        {"e\xCC\x81", U"e╠ü"},                                  // combining mark
        {"\xE2\x80\xAE", U"ΓÇ«"},                               // right-to-left override
        {"\xE6\x9C\xA8", std::u32string(U"木") + char32_t(0)},  // wide: two cells
        {"", U""},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got = DisplayChars(c.Bytes);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.Cells) << c.Bytes;
        // The zero after a wide character counts as a cell, so the number of entries is also the
        // width: 木 alone measures 2.
        EXPECT_EQ(DisplayWidth(c.Bytes), static_cast<int>(c.Cells.size())) << c.Bytes;
    }
}

TEST(Text, Cp437TableCorners) {
    EXPECT_EQ(Cp437Glyph(0x00), U' ');
    EXPECT_EQ(Cp437Glyph(0x01), U'☺');
    EXPECT_EQ(Cp437Glyph(0x41), U'A');
    EXPECT_EQ(Cp437Glyph(0x7F), U'⌂');
    EXPECT_EQ(Cp437Glyph(0x80), U'Ç');
    EXPECT_EQ(Cp437Glyph(0xB0), U'░');
    EXPECT_EQ(Cp437Glyph(0xFE), U'■');
    // Any byte can end up on the screen through the fallback, so no entry may be a control
    // character; byte 0 maps to a space. The counter is an int because a std::uint8_t would wrap
    // before reaching 256.
    for (int b = 0; b < 256; ++b)
        EXPECT_TRUE(IsSafeDisplayChar(Cp437Glyph(static_cast<std::uint8_t>(b)))) << b;
}

TEST(Text, TildesAndHotKeys) {
    EXPECT_EQ(StripTildes("~F~ile"), "File");
    EXPECT_EQ(HotKey("~F~ile"), 'F');
    // The letter comes back in upper case whatever its case in the label; a label without tildes
    // gives 0.
    EXPECT_EQ(HotKey("E~x~it"), 'X');
    EXPECT_EQ(HotKey("Exit"), 0);
}

TEST(Keys, AltCodesRoundTrip) {
    EXPECT_EQ(GetAltCode('x'), kbAltX);
    EXPECT_EQ(GetAltCode('Q'), kbAltQ);
    EXPECT_EQ(GetAltCode('m'), kbAltM);
    EXPECT_EQ(GetAltCode('1'), 0);
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(GetAltChar(GetAltCode(c)), c);
    EXPECT_EQ(GetAltChar(kbF1), 0);
    // The whole code has to match: with a character or-ed in, it is no longer an Alt code.
    EXPECT_EQ(GetAltChar(kbAltX | 'x'), 0);
}
