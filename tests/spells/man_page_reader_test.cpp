// The reader against a second one written from the manual page's words
// (man_page_reader.cpp): on lines chosen for each rule the page states, on
// lines and files made at random from the bytes those rules turn on.

#include "tests/spells/man_page_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "spells/spell_file.h"
#include "spells/spell_line.h"
#include "spells/spell_list.h"
#include "tests/spells/temp_dir.h"

namespace {

TManPageSpell AsManPageSpell(const TSpell& spell) {
    return {spell.Level,  std::string(spell.Name.view()),  spell.BookCode, spell.Page,
            spell.Common, std::string(spell.School.view())};
}

std::optional<TManPageSpell> ReadByTheProgram(std::string_view line) {
    const std::unique_ptr<TSpell> spell = SpellFromLine(line);
    if (!spell) return std::nullopt;
    return AsManPageSpell(*spell);
}

std::string Shown(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7f) {
            out += c;
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// Lines for each rule of the page, with the name (or the level, or none)
// its words give.
TEST(ManPageReader, TrickyLinesReadAsThePageSays) {
    using namespace std::string_literals;
    struct Case {
        std::string Line;
        std::optional<std::string> Name;  // none: the line is skipped
        int Level = 2;
        int Page = 1;
    };
    const Case cases[] = {
        {R"(2,"a""b","P",1,"C","alt")", "a\"b"},
        {R"(2,"a""""b","P",1,"C","alt")", "a\"b"},  // a run of doubled quotes is one quote
        {R"(2,a""b,P,1,C,alt)", "a\"b"},            // doubled in an unquoted field
        {R"(2,a"b,P,1,C,alt)", "a\"b"},             // a single one stays
        {R"(2,a"""b,P,1,C,alt)", "a\"b"},
        {R"(2,"a"""b","P",1)", "a\"b\""},          // a pair, then the closing quote, then b"
        {R"(2,"ab"cd,P,1)", "abcd"},               // after the closing quote, up to the comma
        {R"(2,"ab" ,P,1)", "ab "},                 // trailing spaces stay
        {R"(2,   "ab",P,1)", "ab"},                // leading ones go
        {R"(2,"a,b)", "a,b", 2, 0},                // no closing quote: to the end of the line
        {R"(2,"a"""",x,P,1)", "a\",x,P,1", 2, 0},  // pairs, then no closing quote
        {R"(2,"","P",1)", std::nullopt},
        {R"(2,"""",P,1)", "\""},
        {"2,\"a\0b\",\"P\",1,\"C\",\"alt\""s, "a"},  // a zero byte cuts the name
        {"2,\"\0b\",\"P\",1"s, std::nullopt},
        {"2,\"\x7f"
         "Del\",\"P\",1",
         "\x7f"
         "Del"},  // DEL first: kept
        {"2,\"\x9b"
         "6n\",\"P\",1",
         "\x9b"
         "6n"},
        {"2,\"\x01x\",\"P\",1", std::nullopt},  // a C0 control first: skipped
        {"2,\"\x1f\",\"P\",1", std::nullopt},
        {R"(2," ","P",1)", std::nullopt},  // a single blank
        {R"(2,"  ","P",1)", "  "},         // two are a name
        {R"(2," x","P",1)", " x"},
        {R"("3","x","P",1)", "x", 3},  // a quoted level reads the same
        {R"( +3,"x","P",1)", "x", 3},
        {R"($9,"x","P",$1f)", "x", 9, 31},
        {R"(-$3,"x","P",1)", std::nullopt},
        {R"(3 ,"x","P",1)", std::nullopt},  // a trailing blank: no number
        {R"(10,"x","P",1)", std::nullopt},
        {R"(2,"x","P",40000)", "x", 2, 0},  // outside the 16-bit range
        {R"(2,"x","P",-5)", "x", 2, -5},
        {R"(2,"x","P",1x)", "x", 2, 0},
        {R"(2,x)", "x", 2, 0},  // missing fields are empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.Line));
        const std::optional<TManPageSpell> byPage = ManPageSpell(c.Line);
        EXPECT_EQ(ReadByTheProgram(c.Line), byPage);
        ASSERT_EQ(byPage.has_value(), c.Name.has_value());
        if (!byPage) continue;
        EXPECT_EQ(byPage->Name, *c.Name);
        EXPECT_EQ(byPage->Level, c.Level);
        EXPECT_EQ(byPage->Page, c.Page);
    }
}

// Export writes a quote doubled, and the page's reader reads it back.
TEST(ManPageReader, ExportDoublesAQuote) {
    const auto madeSpell = TSpell::Make(4, "Say \"No\"", '"', 7, 'C', "ill \"x\"");
    const TSpell& spell = *madeSpell;
    const std::string line = SpellLine(spell);
    EXPECT_EQ(line, "4,\"Say \"\"No\"\"\",\"\"\"\",7,\"C\",\"ill \"\"x\"\"\"\r\n");
    const std::optional<TManPageSpell> back = ManPageSpell(line.substr(0, line.size() - 2));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, AsManPageSpell(spell));
}

// Pieces of fields drawn from what the rules turn on: quotes, commas,
// spaces, signs, hex marks, zero bytes, C0, DEL and high bytes.
class TLineMaker {
public:
    explicit TLineMaker(std::uint32_t seed) : rng_(seed) {}

    std::string Line() {
        std::string line;
        const int fields = Below(9);
        for (int f = 0; f < fields; ++f) {
            if (f > 0) line += ',';
            line += Field(f);
        }
        return line;
    }

private:
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

    std::string Piece(int f) {
        static const std::vector<std::string> kNumbers = {"1", "9",  "2", "$3",    "+4",   "-5",
                                                          "0", "12", "$", "40000", "$7fff"};
        static const std::string kBytes =
            std::string("\"\"\",,  aAzZbB1$-+", 18) + std::string("\0\x01\x1f\x7f\x9b\xc3\xa9", 7);
        if ((f == 0 || f == 3) && Below(3) != 0) return kNumbers[Below(kNumbers.size())];
        std::string piece;
        const int length = Below(6);
        for (int i = 0; i < length; ++i) piece += kBytes[Below(static_cast<int>(kBytes.size()))];
        return piece;
    }

    std::string Field(int f) {
        std::string field(static_cast<std::size_t>(Below(3) == 0 ? Below(3) : 0), ' ');
        const int form = Below(4);
        if (form == 0) return field + Piece(f);
        field += '"' + Piece(f);
        if (form == 1) field += "\"\"" + Piece(f);
        if (Below(5) != 0) field += '"';
        if (Below(3) == 0) field += Piece(f);
        return field;
    }

    std::mt19937 rng_;
};

TEST(ManPageReader, GeneratedLinesReadAlike) {
    TLineMaker maker(2027);
    int spells = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::string line = maker.Line();
        const std::optional<TManPageSpell> byPage = ManPageSpell(line);
        ASSERT_EQ(ReadByTheProgram(line), byPage) << Shown(line);
        spells += byPage.has_value() ? 1 : 0;
    }
    EXPECT_GT(spells, 10000) << "the lines should give spells often";
}

using ManPageFiles = TTempDirTest;

// Whole files: line ends of every kind, a byte-order mark, Ctrl-Z, lines
// past 255 bytes, repeats in other letter case; the list in export order.
TEST_F(ManPageFiles, GeneratedFilesLoadAlike) {
    TLineMaker maker(31);
    std::mt19937 rng(5);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    static const char* const kEnds[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n"};
    for (int file = 0; file < 300; ++file) {
        std::string bytes = below(4) == 0 ? "\xEF\xBB\xBF" : "";
        const int lines = below(40);
        for (int i = 0; i < lines; ++i) {
            std::string line = maker.Line();
            if (below(10) == 0) line = "3,\"" + std::string(250 + below(20), 'q') + "\",P,1";
            if (below(8) == 0) line = below(2) ? "1,\"Ash Veil\",P,2" : "1,\"ASH veil\",T,3";
            if (below(60) == 0) line += '\x1a';
            bytes += line + kEnds[below(5)];
        }
        SCOPED_TRACE(Shown(bytes));
        WriteFile(PathOf("list.dat"), bytes);
        const std::vector<TManPageSpell> byPage = ManPageLoad(bytes);
        const std::unique_ptr<TSpellList> loaded = LoadSpellFile(PathOf("list.dat"));
        std::vector<TManPageSpell> byProgram;
        if (loaded)
            loaded->ForEachSpell([&](PSpell s) { byProgram.push_back(AsManPageSpell(*s)); });
        ASSERT_EQ(byProgram, byPage);
    }
}

}  // namespace
