#include "text/escape.h"

#include <gtest/gtest.h>

#include <string>

// What a terminal would act on comes out as \xNN; what it only shows stays
// as it is, UTF-8 included.
TEST(Escape, ControlsAndBrokenUtf8BecomeHexWhileTextStays) {
    struct Case {
        std::string Text;
        std::string Quoted;
        std::string Escaped;
    } cases[] = {
        {"Fireball", R"("Fireball")", "Fireball"},
        {"", R"("")", ""},
        {R"(say "hi")", R"("say \"hi\"")", R"(say "hi")"},
        {R"(a\b)", R"("a\\b")", R"(a\\b)"},
        {"\x1b]0;owned\x07", R"("\x1b]0;owned\x07")", R"(\x1b]0;owned\x07)"},
        {"line\nforged", R"("line\x0aforged")", R"(line\x0aforged)"},
        {std::string("nul\0!", 5), R"("nul\x00!")", R"(nul\x00!)"},
        {"del\x7F", R"("del\x7f")", R"(del\x7f)"},
        {"\x9b"
         "31m",
         R"("\x9b31m")", R"(\x9b31m)"},  // C1 raw: CSI on 8 bits
        {"\xC2\x9B"
         "31m",
         R"("\xc2\x9b31m")", R"(\xc2\x9b31m)"},  // C1 as UTF-8
        {"\xC2\x80\xC2\x9F", R"("\xc2\x80\xc2\x9f")", R"(\xc2\x80\xc2\x9f)"},
        {"\xC2\xA0"
         "Caf\xC3\xA9 \xE6\x9C\xA8 \xF0\x9F\x90\x89",
         "\"\xC2\xA0"
         "Caf\xC3\xA9 \xE6\x9C\xA8 \xF0\x9F\x90\x89\"",
         "\xC2\xA0"
         "Caf\xC3\xA9 \xE6\x9C\xA8 \xF0\x9F\x90\x89"},
        {"Caf\xE9", R"("Caf\xe9")", R"(Caf\xe9)"},                 // Latin-1
        {"\xC0\xAF", R"("\xc0\xaf")", R"(\xc0\xaf)"},              // overlong
        {"\xED\xA0\x80", R"("\xed\xa0\x80")", R"(\xed\xa0\x80)"},  // surrogate
        {"cut\xE2\x82", R"("cut\xe2\x82")", R"(cut\xe2\x82)"},     // cut short
        {"\xE2\x1b[2J", R"("\xe2\x1b[2J")", R"(\xe2\x1b[2J)"},     // a lead before Esc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text));
        EXPECT_EQ(Quoted(c.Text), c.Quoted);
        EXPECT_EQ(Escaped(c.Text), c.Escaped);
    }
}

// A report for a terminal: every line escaped, its end (LF or CR LF) kept;
// a CR that ends no line and a lone CR before the text's end are escaped.
TEST(Escape, LinesKeepTheirEnds) {
    struct Case {
        std::string Text, Shown;
    };
    const Case cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\nb", "a\nb"},
        {"x\x1b]0;t\x07y\r\n\r\n", "x\\x1b]0;t\\x07y\r\n\r\n"},
        {"one\rtwo\r", "one\\x0dtwo\\x0d"},
        {"\r\r\n\x9b\n", "\\x0d\r\n\\x9b\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapedLines(c.Text), c.Shown) << c.Shown;
}
