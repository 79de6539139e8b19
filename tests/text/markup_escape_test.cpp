/*
 * One table drives three functions: the text of each row goes through WellFormedUtf8, EscapeHtml
 * and EscapeMarkdownCell, and each result must match its own column. The rows mix plain text with
 * broken sequences, markup characters, line ends and control characters, so reading across a row
 * shows where the three formats part.
 */
#include "text/markup_escape.h"

#include <gtest/gtest.h>

#include <string>

// Broken UTF-8 becomes U+FFFD one byte at a time, well-formed text stays;
// the markup escapes build on that.
TEST(MarkupEscape, EachFormatGetsWellFormedTextWithItsOwnEscapes) {
    // A std::string, so that literals and repeats can be joined to it with +.
    const std::string r(kReplacementCharacter);
    struct Case {
        std::string Text;
        std::string Utf8;
        // A control character is valid UTF-8 but is still replaced here and in the Markdown
        // column. The C1 control \xC2\x9B is two bytes but one character, so it leaves one mark.
        std::string Html;
        // Line ends turn into spaces, which keeps a cell on one row: "two\nlines\r" gives "two
        // lines " with a space at its end.
        std::string MarkdownCell;
    } cases[] = {
        {"Fireball", "Fireball", "Fireball", "Fireball"},
        {"", "", "", ""},
        {"Caf\xC3\xA9 \xF0\x9F\x90\x89", "Caf\xC3\xA9 \xF0\x9F\x90\x89",
         "Caf\xC3\xA9 \xF0\x9F\x90\x89", "Caf\xC3\xA9 \xF0\x9F\x90\x89"},
        {"Caf\xE9", "Caf" + r, "Caf" + r, "Caf" + r},       // Latin-1
        {"\xC0\xAF", r + r, r + r, r + r},                  // overlong: two bytes, two marks
        {"\xED\xA0\x80", r + r + r, r + r + r, r + r + r},  // surrogate
        {"cut\xE2\x82", "cut" + r + r, "cut" + r + r, "cut" + r + r},
        {"<script>alert(1)</script>", "<script>alert(1)</script>",
         "&lt;script&gt;alert(1)&lt;/script&gt;", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"&amp; \"q\" 'a'", "&amp; \"q\" 'a'", "&amp;amp; &quot;q&quot; &#39;a&#39;",
         "&amp;amp; \"q\" 'a'"},
        {"a|b*c_d`e[f]g\\h~i", "a|b*c_d`e[f]g\\h~i", "a|b*c_d`e[f]g\\h~i",
         "a\\|b\\*c\\_d\\`e\\[f\\]g\\\\h&#126;i"},
        {"two\nlines\r", "two\nlines\r", "two\nlines\r", "two lines "},
        {"bell\x07 del\x7F c1\xC2\x9B", "bell\x07 del\x7F c1\xC2\x9B",
         "bell" + r + " del" + r + " c1" + r, "bell" + r + " del" + r + " c1" + r},
        {"tab\there", "tab\there", "tab\there", "tab\there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(WellFormedUtf8(c.Text), c.Utf8);
        EXPECT_EQ(EscapeHtml(c.Text), c.Html);
        EXPECT_EQ(EscapeMarkdownCell(c.Text), c.MarkdownCell);
    }
}
