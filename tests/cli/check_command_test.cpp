// quillory check, run as a program: the lines the reader skips and the
// spells that break a wizard's rules, each with its line number.
#include <gtest/gtest.h>

#include <memory>

#include "cli/line_problems.h"
#include "rules/validity.h"
#include "spells/spell_file.h"
#include "spells/spell_line.h"
#include "tests/cli/cli_fixture.h"

namespace {

// Runs the check command on small hand-written files and compares its findings, lines of the form
// file:line: reason, with the full text expected. The same input also goes through the program's
// own reader and ValidateBook in process, so that what check reports and what loading or
// validation drops stay in step. This book and the two reports after it belong together: adding or
// moving a line here changes the numbers in both. The last test leaves the program aside and asks
// SkipReasons and SpellFromLine about single lines.
const char* const kFaultyBook =
    "1,\"Amber Lantern\",\"P\",12,\"C\",\"ill\"\r\n"  // 1 fine
    "x,\"Bad Level\",\"P\",1,\"C\",\"abj\"\r\n"       // 2
    "12,\"Too High\",\"P\",1,\"C\",\"abj\"\r\n"       // 3
    "2,\"\",\"P\",1,\"C\",\"abj\"\r\n"                // 4
    "1,\"AMBER lantern\",\"P\",9,\"C\",\"nec\"\r\n"   // 5 the first one wins
    "   \r\n"                                         // 6
    "4,\"Deep Ward\",\"P\",3,\" \",\"nec, abj\"\r\n"  // 7 breaks both rules
    "2,\"Quiet Step\",\"P\",4,\"c\",\"alt\"\r\n"      // 8 fine
    "3,\"Split\nStaff\",\"P\",1,\"C\",\"div\"\r\n";   // 9 and 10: the LF ends line 9

const char* const kSkipReport =
    "book.dat:2: level is not a number: \"x\"\n"
    "book.dat:3: level 12 is outside 1 to 9\n"
    "book.dat:4: name is empty or a single blank\n"
    "book.dat:5: repeats line 1: level 1 \"AMBER lantern\"\n"
    "book.dat:6: empty line\n"
    "book.dat:10: level is not a number: \"Staff\\\"\"\n";

// One spell can give several findings under the same number: first the caster level, then the
// school, with the school field quoted whole.
const char* const kRulesReport =
    "book.dat:7: level 4 \"Deep Ward\" is not castable at caster level 5\n"
    "book.dat:7: level 4 \"Deep Ward\" is of a school opposed to Illusionist: nec, abj\n";

class CheckCommand : public TCliTest {
protected:
    // An override replaces the base set-up, so that is called by hand, before Write puts a file in
    // the test folder.
    void SetUp() override {
        TCliTest::SetUp();
        Write("book.dat", kFaultyBook);
    }
};

TEST_F(CheckCommand, NamesEverySkippedLineWithItsNumber) {
    const TRunResult result = Run({"check", "book.dat"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out, kSkipReport);
    // Lines 1, 7, 8 and 9 are the reader's spells.
    EXPECT_EQ(LoadSpellFile(PathOf("book.dat"))->Count, 4);
}

TEST_F(CheckCommand, NamesEveryRuleACastersSpellBreaks) {
    const TRunResult result =
        Run({"check", "book.dat", "--level", "5", "--specialty", "Illusionist"});
    EXPECT_EQ(result.Status, 1);
    const std::string expected = kSkipReport;
    const std::size_t line10 = expected.find("book.dat:10:");
    EXPECT_EQ(result.Out, expected.substr(0, line10) + kRulesReport + expected.substr(line10));
    // The validation of such a book removes exactly the spell reported.
    const std::unique_ptr<TSpellList> book = LoadSpellFile(PathOf("book.dat"));
    book->CasterLevel = 5;
    // The number that stands for Illusionist, to match the caster given to the command above.
    book->Specialty = 1;
    ValidateBook(*book);
    // The reader keeps 4 spells, and Deep Ward goes once although it breaks two rules: 4 - 1 = 3.
    EXPECT_EQ(book->Count, 3);
}

TEST_F(CheckCommand, ABookFilesHeaderIsNoFindingUnlessItIsSpoilt) {
    const std::string header =
        "0,\"Quillory book\",1\r\n0,kind,book\r\n0,caster level,5\r\n0,intelligence,12\r\n"
        "0,specialty,0\r\n0,shown level,1\r\n0,memorised,1,\"Amber Lantern\",ready\r\n";
    const std::string spells = "1,\"Amber Lantern\",\"P\",12,\"C\",\"ill\"\r\n";
    // Works on a copy of the header. The text to replace must occur in it, as find would otherwise
    // give npos and replace would throw.
    const auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = header;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct TCase {
        std::string Text;
        std::string Out;
    };
    const std::vector<TCase> cases = {
        {header + spells, ""},
        {replace("level,5", "level,55") + spells, "b.qbk:3: book header line cannot be read\n"},
        {replace("book\",1", "book\",4") + spells,
         "b.qbk:1: book format 4, later than this program reads (format 1)\n"},
        {replace("0,shown level,1\r\n", "") + spells,
         "b.qbk:7: the book header ends before this line, incomplete\n"},
        {header.substr(0, header.find("0,specialty")),
         "b.qbk:4: the book header ends with the file, incomplete\n"},
        {header + "0,memorised,2,\"Amber Lantern\",cast\r\n" + spells,
         "b.qbk:8: memorised spell not in the book: level 2 \"Amber Lantern\"\n"},
        // A level-0 line after the spells is no header line.
        {header + spells + "0,kind,book\r\n", "b.qbk:9: level 0 is outside 1 to 9\n"},
    };
    for (const TCase& c : cases) {
        Write("b.qbk", c.Text);
        const TRunResult result = Run({"check", "b.qbk"});
        EXPECT_EQ(result.Out, c.Out) << c.Text;
        EXPECT_EQ(result.Status, c.Out.empty() ? 0 : 1) << c.Text;
    }
}

TEST_F(CheckCommand, ACleanFileReportsNothing) {
    // The good master list, an empty file, and one that begins with the byte 0x1A, which ends the
    // text so that the junk after it is no line at all.
    for (const std::string& text :
         {std::string(kMasterText), std::string(), std::string("\x1a junk after the end")}) {
        Write("clean.dat", text);
        const TRunResult result =
            Run({"check", "clean.dat", "--level", "7", "--specialty", "generalist"});
        EXPECT_EQ(result.Status, 0) << result.Out;
        EXPECT_EQ(result.Out, "");
    }
}

// The words for each way a line fails, for lines the reader takes or skips
// exactly as LoadSpellFile does.
TEST(SkipReasons, AgreeWithTheReader) {
    // An empty Reasons means that the reader takes the line.
    struct TCase {
        std::string Line;
        std::vector<std::string> Reasons;
    };
    // Levels may have a sign, a $ for hexadecimal, quotes or blanks in front, but no blank behind;
    // $A is 10 and so out of range, and is reported as written. One line can fail twice, as ",,,,"
    // does, while a blank line gives the single reason "empty line".
    const TCase cases[] = {
        {"3,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"", {}},
        {"+3,\"Plus Sign\"", {}},
        {"$9,\"Hex Level\"", {}},
        {"  2, Unquoted ,T,45,,nec", {}},
        {"1,\" Leading Blank\"", {}},
        {"5 ,\"Trailing Blank\"", {"level is not a number: \"5 \""}},
        {"\"3\",\"Quoted Level\"", {}},
        {"0,\"Zero\"", {"level 0 is outside 1 to 9"}},
        {"-3,\"Negative\"", {"level -3 is outside 1 to 9"}},
        {"$A,\"Hex Ten\"", {"level $A is outside 1 to 9"}},
        {"70000,\"Huge\"", {"level 70000 is outside 1 to 9"}},
        {",\"No Level\"", {"level is missing"}},
        {"1,\" \"", {"name is empty or a single blank"}},
        {"1", {"name is empty or a single blank"}},
        {std::string("1,\"\x01Odd\""), {"name begins with a control character: \"\\x01Odd\""}},
        {",,,,", {"level is missing", "name is empty or a single blank"}},
        {"", {"empty line"}},
        {"    ", {"empty line"}},
    };
    for (const TCase& testCase : cases) {
        EXPECT_EQ(SkipReasons(testCase.Line), testCase.Reasons) << testCase.Line;
        // Holds both ways: SpellFromLine gives no spell exactly when there is a reason, so a line
        // cannot be dropped unexplained or reported and still be kept.
        EXPECT_EQ(SpellFromLine(testCase.Line) == nullptr, !testCase.Reasons.empty())
            << testCase.Line;
    }
}

}  // namespace
