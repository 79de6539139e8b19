/*
 * Checks both directions of the line format: reading a number, reading a line into a spell or
 * refusing it, and writing a spell as a line. Tables pair an input with its expected fields, and
 * one test joins the two directions by writing spells and reading them again. TSpellLineReader is
 * also tested directly, with the closing quote moved through many positions.
 */
#include "spells/spell_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::literals;

// Text that is no number gives 0, so a caller cannot tell it from a real zero. Blanks may lead but
// not follow, and a tab is no blank. One sign may stand before the "$" of a hexadecimal number,
// not after it. The value must fit 16 signed bits: "-$8000" is -32768, but "$8000" would be 32768
// and gives 0 instead of wrapping.
TEST(ReadNumber, AcceptsOnlyTheNumberForms) {
    struct Case {
        const char* Text;
        int Expected;
    };
    const Case Cases[] = {
        {"3", 3},         {"  3", 3},
        {"+3", 3},        {"-3", -3},
        {"007", 7},       {"$9", 9},
        {"$1f", 31},      {"$1F", 31},
        {"-$10", -16},    {"+$A", 10},
        {"32767", 32767}, {"-32768", -32768},
        {"$7FFF", 32767}, {"-$8000", -32768},
        {"", 0},          {"   ", 0},
        {"3 ", 0},        {"5 ", 0},
        {"three", 0},     {"3a", 0},
        {"+", 0},         {"-", 0},
        {"$", 0},         {"$g", 0},
        {"+-3", 0},       {"3.0", 0},
        {"1e2", 0},       {"\t3", 0},
        {"$-3", 0},       {"32768", 0},
        {"-32769", 0},    {"$8000", 0},
        {"$FFFF", 0},     {"99999999999999999999", 0},  // beyond 16 bits
    };
    for (const Case& C : Cases) EXPECT_EQ(ReadNumber(C.Text), C.Expected) << '"' << C.Text << '"';
}

// The defaults are what missing fields read as, so a row names fields only as far as they differ.
// For a refused line just the first two members count. Line is a string_view because one row holds
// a zero byte, at which a plain C string would end.
struct TLineCase {
    std::string_view Line;
    bool Accepted;
    int Level = 0;
    const char* Name = "";
    char BookCode = ' ';
    int Page = 0;
    char Common = ' ';
    const char* School = "";
};

TEST(SpellFromLine, ReadsTheSixFieldsOrSkipsTheLine) {
    // Single-letter fields take the first character, so "Wide" gives 'W'. A page that is no number
    // becomes 0 and keeps the line, whereas a bad level drops it: 65539 is 65536 + 3 and must not
    // pass as 3. Text behind a closing quote joins the field, as in "alt  ". Unquoted leading
    // blanks go, so the name in the last row is empty.
    const TLineCase Cases[] = {
        // The four worked examples.
        {"3,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"", true, 3, "Glimmer Veil", 'P', 127, 'C',
         "ill"},
        {"2, Ember Step ,T,45,,nec", true, 2, "Ember Step ", 'T', 45, ' ', "nec"},
        {"4,\"The \"\"Silent\"\" Ward\",\"P\",88,\"C\",\"abj\"", true, 4, "The \"Silent\" Ward",
         'P', 88, 'C', "abj"},
        {"5 ,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"", false},
        // Missing fields read as empty.
        {"6,\"Pewter Lock\"", true, 6, "Pewter Lock", ' ', 0, ' ', ""},
        {"6,\"Pewter Lock\",,x7,,\"alt\"  ", true, 6, "Pewter Lock", ' ', 0, ' ', "alt  "},
        {"1,\"Quince Lamp\",\"Wide\",3,\"common\",,extra,fields", true, 1, "Quince Lamp", 'W', 3,
         'c', ""},
        {"+3,\"Plus\"", true, 3, "Plus", ' ', 0, ' ', ""},
        {"$9,\"Hex\"", true, 9, "Hex", ' ', 0, ' ', ""},
        {"2,\"Huge Page\",P,40000", true, 2, "Huge Page", 'P', 0, ' ', ""},
        {"2,\" Lead\"", true, 2, " Lead", ' ', 0, ' ', ""},  // a blank then more passes
        {"2,\"\"\"\"", true, 2, "\"", ' ', 0, ' ', ""},      // a quote is above a blank
        {"2,\"A\0B\""sv, true, 2, "A", ' ', 0, ' ', ""},     // the record stops at a zero byte
        // Skipped.
        {"0,\"Zero\"", false},
        {"10,\"Ten\"", false},
        {"-3,\"Minus\"", false},
        {"two,\"Word\"", false},
        {"$A,\"Ten\"", false},
        {"65539,\"Wraps to 3 in 16 bits\"", false},
        {"2,\"\"", false},
        {"2,\" \"", false},
        {"2,", false},
        {"2", false},
        {"", false},
        {"     ", false},
        {"2,\"\x01"
         "Bell\"",
         false},
        {"2,  ,P", false},
    };
    for (const TLineCase& C : Cases) {
        const auto Spell = SpellFromLine(C.Line);
        ASSERT_EQ(Spell != nullptr, C.Accepted) << C.Line;
        if (!Spell) continue;
        EXPECT_EQ(Spell->Level, C.Level) << C.Line;
        EXPECT_EQ(Spell->Name, C.Name) << C.Line;
        EXPECT_EQ(Spell->BookCode, C.BookCode) << C.Line;
        EXPECT_EQ(Spell->Page, C.Page) << C.Line;
        EXPECT_EQ(Spell->Common, C.Common) << C.Line;
        EXPECT_EQ(Spell->School, C.School) << C.Line;
    }
}

// The reader looks for a name's closing quote several bytes at a time:
// the quote, a zero byte or a doubled quote at any place of a name, the
// word edges included, ends or joins the name where it should. The fields
// it gives are what the loader stores, so they are checked as given.
TEST(SpellLineReader, NamesEndWhereverTheirQuoteOrZeroByteFalls) {
    const std::string Letters = "Abcdefghijklmnopqrstuvwxyz";
    TSpellLineReader Reader;
    TSpellFieldViews Fields;
    std::string Line;  // what the fields view
    // Page and School come after the name, so they are right only if reading resumed at the proper
    // place. Line lives outside the lambda because Fields still views it after the return.
    const auto Read = [&](const std::string& Name) {
        Line = "3,\"" + Name + "\",P,7,C,\"alt\"";
        return Reader.Read(Line, Fields) && Fields.School == "alt" && Fields.Page == 7;
    };
    for (std::size_t Length = 1; Length <= Letters.size(); ++Length) {
        const std::string Name = Letters.substr(0, Length);
        ASSERT_TRUE(Read(Name)) << Name;
        EXPECT_EQ(Fields.Name, Name);
        // Starts at 1 because a zero byte in place 0 would leave an empty name, which makes no
        // spell. For "Abc" and place 1 the name is cut to "A", and a doubled quote there reads as
        // A"bc.
        for (std::size_t At = 1; At < Length; ++At) {
            std::string Cut = Name;
            Cut[At] = '\0';
            ASSERT_TRUE(Read(Cut)) << Name << " cut at " << At;
            EXPECT_EQ(Fields.Name, Name.substr(0, At));
            std::string Doubled = Name;
            Doubled.insert(At, "\"\"");
            ASSERT_TRUE(Read(Doubled)) << Doubled;
            EXPECT_EQ(Fields.Name, Name.substr(0, At) + "\"" + Name.substr(At));
        }
    }
}

TEST(SpellLine, WritesTheExportFormat) {
    EXPECT_EQ(SpellLine(TSpell(2, "Ember Step", 'T', 45, ' ', "nec")),
              "2,\"Ember Step\",\"T\",45,\" \",\"nec\"\r\n");
    EXPECT_EQ(SpellLine(TSpell(9, "", ' ', -7, 'c', "")), "9,\"\",\" \",-7,\"c\",\"\"\r\n");
    // Quotes inside the text fields are doubled so that they read back.
    EXPECT_EQ(SpellLine(TSpell(4, "The \"Silent\" Ward", '"', 0, '"', "a\"b")),
              "4,\"The \"\"Silent\"\" Ward\",\"\"\"\",0,\"\"\"\",\"a\"\"b\"\r\n");
}

TEST(SpellLine, ReadsBackAsTheSameSpell) {
    const TSpell Spells[] = {
        {2, "Ember Step", 'T', 45, ' ', "nec"},
        {1, "Hush, Little Candle", ',', -32768, 'C', "alt, e/c"},
        {3, "  Padded  ", ' ', 32767, ' ', "  "},
        {4, "\"Quoted\" at both \"ends\"", '"', 1, '"', "\"i/e\""},
        {5, "Line\nfeed kept", 'P', 0, 'c', ""},
        {6, "\xC3\xA9pine \xFF", '\xFE', 12, 'C', "div"},
    };
    for (const TSpell& Spell : Spells) {
        std::string Line = SpellLine(Spell);
        // Left in place, the two bytes would stand behind the school's closing quote, where
        // further text joins the field.
        Line.resize(Line.size() - 2);  // the reader gets the line without its end
        const auto Back = SpellFromLine(Line);
        ASSERT_NE(Back, nullptr) << Line;
        EXPECT_EQ(Back->Level, Spell.Level);
        EXPECT_EQ(Back->Name, Spell.Name);
        EXPECT_EQ(Back->BookCode, Spell.BookCode);
        EXPECT_EQ(Back->Page, Spell.Page);
        EXPECT_EQ(Back->Common, Spell.Common);
        EXPECT_EQ(Back->School, Spell.School);
    }
}

}  // namespace
