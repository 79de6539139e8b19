#include <gtest/gtest.h>

#include <string>

#include "spells/spell_file.h"

namespace {

TEST(QuotedLength, CountsUpToTheClosingQuote) {
    struct Case {
        const char* Text;
        std::size_t Expected;
    };
    const Case cases[] = {
        {"abc\",x", 3},  // closing quote
        {"abc", 3},      // none: the whole text
        {"", 0},
        {"\",", 0},           // empty quoted text
        {"a\"\"b\",x", 4},    // a doubled quote counts two
        {"a\"\"\"\"b\"", 6},  // several doubled quotes
        {"ab\"\"", 4},        // a doubled quote at the very end: no closing quote
        {"ab\"", 2},          // a closing quote as the last character
    };
    for (const Case& c : cases) EXPECT_EQ(QuotedLength(c.Text), c.Expected) << c.Text;
}

TEST(CsvField, SplitsAsTheReaderHasAlwaysSplit) {
    struct Case {
        const char* Line;
        int N;
        const char* Expected;
    };
    const Case cases[] = {
        {"3,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"", 1, "3"},
        {"3,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"", 2, "Glimmer Veil"},
        {"3,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"", 6, "ill"},
        {"3,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"", 7, ""},  // beyond the last field
        {"2, Ember Step ,T,45,,nec", 2, "Ember Step "},         // leading blanks go, trailing stay
        {"2, Ember Step ,T,45,,nec", 5, ""},
        {"4,\"The \"\"Silent\"\" Ward\",\"P\"", 2, "The \"Silent\" Ward"},
        {"1,\"Hush, Little Candle\",P", 2, "Hush, Little Candle"},  // comma inside quotes
        {"1,\"Hush, Little Candle\",P", 3, "P"},
        {"1,\"ab\"cd ,e", 2, "abcd "},      // text after the closing quote appended
        {"1,\"ab\" cd\",e", 2, "ab cd\""},  // a lone quote after the text stays
        {"1,\"open, still open,x", 2, "open, still open,x"},  // unclosed quote runs to the end
        {"1,\"open, still open,x", 3, ""},
        {"1,a\"\"\"\"b,c", 2, "a\"b"},  // four quotes read as one, unquoted too
        {"1,\"a\"\"\"\"b\",c", 2, "a\"b"},
        {"1,\"\"\"\",c", 2, "\""},              // a field that is one quote
        {"1,  \"  padded\",x", 2, "  padded"},  // blanks inside quotes stay
        {"1,\"ill\"  ", 2, "ill  "},
        {"   ", 1, ""},
        {"1,   ", 2, ""},  // blanks alone are an empty field
        {"1,   ", 3, ""},
        {"", 1, ""},
        {"a,b", 0, ""},
        {",,,x", 4, "x"},
        {"1,\t tab", 2, "\t tab"},  // only byte 32 is a blank
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.Line, c.N), c.Expected) << c.Line << " field " << c.N;
}

}  // namespace
