// book and scroll --save: the books and scrolls made on the command line
// written as book files, beside the report or instead of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spells/book_file.h"
#include "spells/spell_file.h"
#include "spells/spell_line.h"
#include "tests/cli/cli_fixture.h"

namespace {

using SaveOption = TCliTest;

// Walks the list with its own cursor, which is why it takes a non-const reference and leaves
// Cursor null at the end. Two lists compared through it must agree in order as well as in content.
std::vector<std::string> SpellLines(TSpellList& list) {
    std::vector<std::string> lines;
    for (list.First(); list.Cursor != nullptr; list.Next())
        lines.push_back(SpellLine(*list.CurrentSpell()));
    return lines;
}

// The fixed seed is what lets the tests compare separate runs: the same arguments draw the same
// book, whether it is saved, exported or printed.
const std::vector<std::string> kWizard = {
    "--level",     "5",        "--intelligence", "14",     "--specialty",
    "Illusionist", "--master", "master.dat",     "--seed", "11"};

std::vector<std::string> BookArgs(std::vector<std::string> more) {
    std::vector<std::string> args = {"book"};
    args.insert(args.end(), kWizard.begin(), kWizard.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(SaveOption, ABookSavedAloneKeepsTheWizardAndTheSpellsAndWritesNoReport) {
    const TRunResult saved = Run(BookArgs({"--save", "merla.qbk"}));
    ASSERT_EQ(saved.Status, 0) << saved.Err;
    EXPECT_EQ(saved.Out, "");
    const TBookFileLoad load = ReadBookFile(PathOf("merla.qbk"));
    ASSERT_TRUE(load.IsBook()) << Read("merla.qbk");
    // The fields not set below keep their defaults, so the comparison covers those too, not just
    // the three named on the command line.
    TBookHeader expected;
    expected.CasterLevel = 5;
    expected.Intelligence = 14;
    expected.Specialty = 1;
    EXPECT_EQ(load.Header, expected);
    // The same seed exports the same book.
    ASSERT_EQ(Run(BookArgs({"--export", "merla.dat"})).Status, 0);
    const auto exported = LoadSpellFile(PathOf("merla.dat"));
    ASSERT_NE(exported, nullptr);
    // Two empty lists would compare equal on the next line and prove nothing.
    EXPECT_GT(exported->Count, 0);
    EXPECT_EQ(SpellLines(*load.Spells), SpellLines(*exported));

    // Beside a report, the report is what it is without --save.
    const TRunResult report = Run(BookArgs({}));
    // The run before this one has no --output, so its report arrives on standard output; here the
    // same report must land in report.txt and leave standard output empty.
    const TRunResult both = Run(BookArgs({"--save", "again.qbk", "--output", "report.txt"}));
    ASSERT_EQ(both.Status, 0) << both.Err;
    EXPECT_EQ(both.Out, "");
    EXPECT_EQ(Read("report.txt"), report.Out);
    // Equal bytes under two names: the file depends on neither its own name nor on whether a
    // report was made with it.
    EXPECT_EQ(Read("again.qbk"), Read("merla.qbk"));
}

TEST_F(SaveOption, SeveralBooksGoToNumberedFilesEachTheBookOfItsReport) {
    // With a count above one the number goes before the extension, so party.qbk becomes
    // party-1.qbk to party-3.qbk, and the plain name is not written.
    const TRunResult result =
        Run(BookArgs({"--count", "3", "--save", "party.qbk", "--export", "party.dat"}));
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_FALSE(Exists("party.qbk"));
    for (const std::string number : {"1", "2", "3"}) {
        const TBookFileLoad load = ReadBookFile(PathOf("party-" + number + ".qbk"));
        ASSERT_TRUE(load.IsBook()) << number;
        const auto exported = LoadSpellFile(PathOf("party-" + number + ".dat"));
        ASSERT_NE(exported, nullptr);
        EXPECT_EQ(SpellLines(*load.Spells), SpellLines(*exported)) << number;
    }
    // Three copies of one book would pass the loop above, so the first two must also differ.
    EXPECT_NE(Read("party-1.qbk"), Read("party-2.qbk"));
}

TEST_F(SaveOption, AScrollIsSavedAsAScrollOfItsCaster) {
    ASSERT_EQ(Run(BookArgs({"--export", "book.dat"})).Status, 0);
    const TRunResult result =
        Run({"scroll", "--book", "book.dat", "--counts", "2,1,1,0,0,0,0,0,0", "--level", "5",
             "--specialty", "Illusionist", "--seed", "3", "--save", "tower.qbk"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
    const TBookFileLoad load = ReadBookFile(PathOf("tower.qbk"));
    ASSERT_TRUE(load.IsBook()) << Read("tower.qbk");
    EXPECT_EQ(load.Header.Kind, TBookKind::Scroll);
    EXPECT_EQ(load.Header.CasterLevel, 5);
    EXPECT_EQ(load.Header.Specialty, 1);
    // The counts ask for 2 + 1 + 1 spells on levels 1 to 3; the total of 4 also relies on the
    // seeded book holding that many on each of them.
    EXPECT_EQ(load.Spells->Count, 4);
}

TEST_F(SaveOption, WhatCannotBeSavedIsRefusedOrReported) {
    struct TCase {
        std::vector<std::string> Args;
        int Status;
        std::string Err;
    };
    // Status 2 marks arguments refused up front, status 1 a write that was tried and failed. Err
    // need only occur somewhere in standard error, so the last entry can stop before the line's
    // end.
    const std::vector<TCase> cases = {
        {BookArgs({"--save", ""}), 2, "quillory book: --save needs a file name\n"},
        {BookArgs({"--save", "b.txt", "--output", "b.txt"}), 2,
         "quillory book: --save names the file the output goes to: \"b.txt\"\n"},
        {{"scroll", "--book", "master.dat", "--counts", "1,0,0,0,0,0,0,0,0", "--save", "s.qbk"},
         2,
         "quillory scroll: --save needs --level: a book file keeps the caster level\n"},
        {BookArgs({"--save", "/proc/merla.qbk"}), 1,
         "quillory book: cannot write \"/proc/merla.qbk\""},
    };
    for (const TCase& c : cases) {
        const TRunResult result = Run(c.Args);
        EXPECT_EQ(result.Status, c.Status) << c.Err;
        EXPECT_NE(result.Err.find(c.Err), std::string::npos) << result.Err;
    }
    // A refused command must leave no output at all: b.txt is missing even though --output named
    // it as well.
    EXPECT_FALSE(Exists("s.qbk"));
    EXPECT_FALSE(Exists("b.txt"));
}

}  // namespace
