/*
 * Pins down the text form of a spell line, from the single number up to the whole line, in both
 * directions. Tables of inputs and expected values drive the number and line readers, a sweep over
 * name lengths drives the field reader that gives views, and the writer is compared byte for byte.
 * The last test joins the two directions: a written line, less its line end, must read back with
 * the same six fields. No files are touched and the tests share no state, so they can run in any
 * order.
 */
#include "spells/spell_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::literals;

// The order is blanks, one sign, an optional $ for hexadecimal, then digits up to the very end. So
// "-$10" gives -16, while "$-3" and "3 " give 0. The value must fit -32768 to 32767: $7FFF is the
// largest accepted, and $8000, being 32768, fits only with a minus. Refused text gives 0, the same
// as a real zero, so callers cannot tell them apart.
TEST(ReadNumber, AcceptsOnlyTheNumberForms) {
    struct Case {
        const char* Text;
        int Expected;
    };
    const Case cases[] = {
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
    for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.Text), c.Expected) << '"' << c.Text << '"';
}

// The defaults are what absent fields read as, so a refused row needs only its line and false.
// Line is a string_view because one row holds a zero byte, where a plain C string would end.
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

// A level must read as 1 to 9, and an unreadable number counts as 0. That is why "5 ," loses its
// line: the blank after the digit makes the level 0. A bad page, such as 40000, only becomes 0 and
// the spell stays.
TEST(SpellFromLine, ReadsTheSixFieldsOrSkipsTheLine) {
    const TLineCase cases[] = {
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
    for (const TLineCase& c : cases) {
        const auto spell = SpellFromLine(c.Line);
        ASSERT_EQ(spell != nullptr, c.Accepted) << c.Line;
        // Refused rows have no spell to look into, so the field checks below must not be reached.
        if (!spell) continue;
        EXPECT_EQ(spell->Level, c.Level) << c.Line;
        EXPECT_EQ(spell->Name, c.Name) << c.Line;
        EXPECT_EQ(spell->BookCode, c.BookCode) << c.Line;
        EXPECT_EQ(spell->Page, c.Page) << c.Line;
        EXPECT_EQ(spell->Common, c.Common) << c.Line;
        EXPECT_EQ(spell->School, c.School) << c.Line;
    }
}

// The reader looks for a name's closing quote several bytes at a time:
// the quote, a zero byte or a doubled quote at any place of a name, the
// word edges included, ends or joins the name where it should. The fields
// it gives are what the loader stores, so they are checked as given.
TEST(SpellLineReader, NamesEndWhereverTheirQuoteOrZeroByteFalls) {
    // The name starts at offset 3 of the line, so lengths 1 to 26 put its closing quote at offsets
    // 4 to 29, which covers each position within an 8-byte or 16-byte word.
    const std::string letters = "Abcdefghijklmnopqrstuvwxyz";
    TSpellLineReader reader;
    TSpellFieldViews fields;
    // Each read overwrites this text, so the fields must be compared before the next read.
    std::string line;  // what the fields view
    const auto read = [&](const std::string& name) {
        line = "3,\"" + name + "\",P,7,C,\"alt\"";
        // Checking the page and school too shows that the reader found the true closing quote:
        // stopping early or late would shift the fields after the name.
        return reader.Read(line, fields) && fields.School == "alt" && fields.Page == 7;
    };
    for (std::size_t length = 1; length <= letters.size(); ++length) {
        const std::string name = letters.substr(0, length);
        ASSERT_TRUE(read(name)) << name;
        EXPECT_EQ(fields.Name, name);
        // Starting at 1 keeps a letter in front, so the name is never empty. With "Abc" and at 1,
        // the zero byte leaves "A" and the doubled quote gives A"bc.
        for (std::size_t at = 1; at < length; ++at) {
            std::string cut = name;
            cut[at] = '\0';
            ASSERT_TRUE(read(cut)) << name << " cut at " << at;
            EXPECT_EQ(fields.Name, name.substr(0, at));
            std::string doubled = name;
            doubled.insert(at, "\"\"");
            ASSERT_TRUE(read(doubled)) << doubled;
            EXPECT_EQ(fields.Name, name.substr(0, at) + "\"" + name.substr(at));
        }
    }
}

TEST(SpellLine, WritesTheExportFormat) {
    EXPECT_EQ(SpellLine(*TSpell::Make(2, "Ember Step", 'T', 45, ' ', "nec")),
              "2,\"Ember Step\",\"T\",45,\" \",\"nec\"\r\n");
    // The writer does not judge the spell: this empty name is written, though the reader skips
    // such a line.
    EXPECT_EQ(SpellLine(*TSpell::Make(9, "", ' ', -7, 'c', "")), "9,\"\",\" \",-7,\"c\",\"\"\r\n");
    // Quotes inside the text fields are doubled so that they read back.
    EXPECT_EQ(SpellLine(*TSpell::Make(4, "The \"Silent\" Ward", '"', 0, '"', "a\"b")),
              "4,\"The \"\"Silent\"\" Ward\",\"\"\"\",0,\"\"\"\",\"a\"\"b\"\r\n");
}

TEST(SpellLine, ReadsBackAsTheSameSpell) {
    const std::unique_ptr<TSpell> spells[] = {
        TSpell::Make(2, "Ember Step", 'T', 45, ' ', "nec"),
        TSpell::Make(1, "Hush, Little Candle", ',', -32768, 'C', "alt, e/c"),
        TSpell::Make(3, "  Padded  ", ' ', 32767, ' ', "  "),
        TSpell::Make(4, "\"Quoted\" at both \"ends\"", '"', 1, '"', "\"i/e\""),
        TSpell::Make(5, "Line\nfeed kept", 'P', 0, 'c', ""),
        TSpell::Make(6, "\xC3\xA9pine \xFF", '\xFE', 12, 'C', "div"),
    };
    for (const auto& made : spells) {
        const TSpell& spell = *made;
        std::string line = SpellLine(spell);
        // The line end is two bytes, CR and LF. It has to go first, since text after a closing
        // quote can join the field, as the two blanks after "alt" do in the table above.
        line.resize(line.size() - 2);  // the reader gets the line without its end
        const auto back = SpellFromLine(line);
        ASSERT_NE(back, nullptr) << line;
        EXPECT_EQ(back->Level, spell.Level);
        EXPECT_EQ(back->Name, spell.Name);
        EXPECT_EQ(back->BookCode, spell.BookCode);
        EXPECT_EQ(back->Page, spell.Page);
        EXPECT_EQ(back->Common, spell.Common);
        EXPECT_EQ(back->School, spell.School);
    }
}

}  // namespace
