/*
 * Checks how LayoutText cuts a text into lines no wider than a given width: at CR or CR LF, at a
 * space, or inside a word longer than a line. A leading \x03 centres the line and does not appear
 * in its text. Named cases compare the resulting lines and their centring, and a last test passes
 * a flag per byte that takes these special meanings away.
 */
#include "tv/base/text_layout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const char* Name;
    std::string Text;
    int Width;
    std::vector<std::string> Lines;
    std::vector<bool> Centred;  // empty: none centred
};

class LayoutTextTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTextTest, BreaksWrapsAndCentres) {
    const LayoutCase& c = GetParam();
    std::vector<TTextLine> lines = LayoutText(c.Text, c.Width);
    // Fatal, because the loop indexes the expected lines by the number produced. A Centred list
    // that is not empty needs one entry per line for the same reason.
    ASSERT_EQ(lines.size(), c.Lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Text, c.Lines[i]) << "line " << i;
        EXPECT_EQ(lines[i].Centred, !c.Centred.empty() && c.Centred[i]) << "line " << i;
    }
}

// In long_word_cut twelve letters at width 5 leave "kl" after two full lines, and " xy" still fits
// behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTextTest,
    ::testing::Values(
        LayoutCase{"fits", "Spells Per Day:", 20, {"Spells Per Day:"}, {}},
        LayoutCase{"cr_breaks", "one\rtwo\r\rfour", 20, {"one", "two", "", "four"}, {}},
        LayoutCase{"crlf_once", "one\r\ntwo", 20, {"one", "two"}, {}},
        LayoutCase{"trailing_break", "one\r", 20, {"one"}, {}},
        LayoutCase{"wraps_at_space", "the quick brown fox", 10, {"the quick", "brown fox"}, {}},
        LayoutCase{"word_ends_at_edge", "abcde fghij", 5, {"abcde", "fghij"}, {}},
        LayoutCase{"long_word_cut", "abcdefghijkl xy", 5, {"abcde", "fghij", "kl xy"}, {}},
        LayoutCase{"centre_mark", "\x03Title\rleft", 20, {"Title", "left"}, {true, false}},
        LayoutCase{
            "centre_carries_into_wrap", "\x03one two three", 8, {"one two", "three"}, {true, true}},
        LayoutCase{
            "utf8_not_split", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}, {}},
        LayoutCase{"empty", "", 10, {""}, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& testInfo) {
        // Becomes part of the test's name, so it must be unique and hold only letters, digits and
        // underscores.
        return std::string(testInfo.param.Name);
    });

TEST(LayoutText, BytesFromDataNeverBreakOrCentre) {
    const std::string text =
        "a\rb\x03"
        "c";
    // Bytes 1 and 3 are the CR and the \x03, so both stay in the text as characters.
    std::vector<bool> fromData = {false, true, false, true, false};
    std::vector<TTextLine> lines = LayoutText(text, 20, fromData);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, text);
    EXPECT_FALSE(lines[0].Centred);
}

}  // namespace
