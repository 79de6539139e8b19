// Spell files with Linux line ends, and files whose lines give no spell, on
// the command line.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_fixture.h"
#include "tests/support/linux_spell_list.h"

namespace {

class LineEnds : public TCliTest {};

std::string WithCrLf(const std::string& text) {
    std::string crLf;
    for (const char c : text) {
        if (c == '\n') crLf += '\r';
        crLf += c;
    }
    return crLf;
}

TEST_F(LineEnds, ALinuxMasterListOf3000SpellsGivesTheBooksOfItsCrLfTwin) {
    const std::string spells = LinuxSpellList(3000);
    Write("linux.dat", spells);
    Write("crlf.dat", WithCrLf(spells));
    const std::vector<std::string> wizard = {
        "book", "--level", "18", "--intelligence", "18", "--seed", "7", "--count", "3"};
    std::vector<std::string> fromLinux = wizard;
    fromLinux.insert(fromLinux.end(), {"--master", "linux.dat"});
    std::vector<std::string> fromCrLf = wizard;
    fromCrLf.insert(fromCrLf.end(), {"--master", "crlf.dat"});
    const TRunResult linux = Run(fromLinux);
    const TRunResult crLf = Run(fromCrLf);
    ASSERT_EQ(linux.Status, 0) << linux.Err;
    ASSERT_EQ(crLf.Status, 0) << crLf.Err;
    EXPECT_EQ(linux.Out, crLf.Out);
    // Books of spells of every level a caster of 18 casts, not of one long line.
    EXPECT_NE(linux.Out.find("level: 9"), std::string::npos) << linux.Out;

    // Every line is a spell of its own, so check finds nothing.
    const TRunResult check = Run({"check", "linux.dat"});
    EXPECT_EQ(check.Status, 0) << check.Out;
    EXPECT_EQ(check.Out, "");
}

TEST_F(LineEnds, AFileOfLinesWithoutASpellStopsTheCommandWithStatusOne) {
    const struct {
        const char* Text;
        const char* Lines;
    } files[] = {
        {"level,name,book,page,common,school\nnone,of,these\n\n", "3 lines"},
        {"Amber Ward; Bel Veil\r\n", "1 line"},
        {"\n\n\n\n", "4 lines"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.Text);
        Write("notes.dat", file.Text);
        const std::string words =
            "No spells found in \"notes.dat\": " + std::string(file.Lines) + ", none a spell\n";
        const TRunResult book = Run({"book", "--level", "5", "--master", "notes.dat"});
        EXPECT_EQ(book.Status, 1);
        EXPECT_EQ(book.Err, "quillory book: " + words);
        EXPECT_EQ(book.Out, "");
        const TRunResult scroll =
            Run({"scroll", "--book", "notes.dat", "--counts", "1,0,0,0,0,0,0,0,0"});
        EXPECT_EQ(scroll.Status, 1);
        EXPECT_EQ(scroll.Err, "quillory scroll: " + words);
        EXPECT_EQ(scroll.Out, "");
    }
    // The master list found without --master says the same.
    Write("SPELLS.DAT", "only words\n");
    const TRunResult found = Run({"book", "--level", "5"});
    EXPECT_EQ(found.Status, 1);
    EXPECT_EQ(found.Err,
              "quillory book: No spells found in \"SPELLS.DAT\": 1 line, none a spell\n");
}

}  // namespace
