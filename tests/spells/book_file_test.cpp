/*
 * Writes spell books to real files and reads them back, comparing text, header and spells. A book
 * file is a run of level-0 header lines followed by ordinary spell lines, so plain spell files are
 * also fed to the book reader and a book to the plain loader. SmallBook supplies the list in
 * memory, while kGoodHeader and kSpellLines hold the same format as raw text, which the
 * exact-output test expects and the damaged cases edit. The last test kills a writing process and
 * checks what is left on disk.
 */
#include "spells/book_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "spells/spell_file.h"
#include "spells/spell_line.h"
#include "temp_dir.h"

namespace {

using BookFile = TTempDirTest;

// Walks the list with its own cursor, so the caller's position is lost and the cursor is null
// afterwards. That is why the list is not taken as const.
std::vector<std::string> SpellLines(TSpellList& list) {
    std::vector<std::string> lines;
    for (list.First(); list.Cursor != nullptr; list.Next())
        lines.push_back(SpellLine(*list.CurrentSpell()));
    return lines;
}

// Spells whose names the memorised entries below name, quotes and commas
// included.
std::unique_ptr<TSpellList> SmallBook() {
    // The list's own numbers are caster level 5, intelligence 12 and specialty 1. The round-trip
    // test writes other numbers in its headers, so it can tell which of the two reached the file.
    auto book = std::make_unique<TSpellList>(5, 12, 1);
    book->InsertSpell(TSpell::Make(1, "Amber Spark", 'P', 12, 'C', "evo"));
    book->InsertSpell(TSpell::Make(2, "Ember, Step", 'T', 45, ' ', "nec"));
    book->InsertSpell(TSpell::Make(3, "The \"Silent\" Ward", 'P', 88, 'C', "abj"));
    return book;
}

constexpr const char* kGoodHeader =
    "0,\"Quillory book\",1\r\n"
    "0,kind,book\r\n"
    "0,caster level,5\r\n"
    "0,intelligence,12\r\n"
    "0,specialty,1\r\n"
    "0,shown level,2\r\n";
// Holds just the first two spells of SmallBook, so a level 3 memorised entry has no spell to match
// when these lines follow a header.
constexpr const char* kSpellLines =
    "1,\"Amber Spark\",\"P\",12,\"C\",\"evo\"\r\n"
    "2,\"Ember, Step\",\"T\",45,\" \",\"nec\"\r\n";

TEST_F(BookFile, WritesAHeaderASpreadsheetShowsPlainlyThenTheSpells) {
    TBookHeader header;
    header.CasterLevel = 5;
    header.Specialty = 1;
    header.ShownLevel = 2;
    // Intelligence and kind are not set here, so the "kind,book" and "intelligence,12" lines
    // expected below come from what a fresh header holds. The entries cover a comma and quotes in
    // a name, and both states: false is written as "ready", true as "cast".
    header.Memorised = {{2, "Ember, Step", false}, {3, "The \"Silent\" Ward", true}};
    auto book = SmallBook();
    ASSERT_TRUE(WriteBookFile(PathOf("merla.qbk"), header, *book));
    EXPECT_EQ(ReadFile(PathOf("merla.qbk")),
              std::string(kGoodHeader) +
                  "0,memorised,2,\"Ember, Step\",ready\r\n"
                  "0,memorised,3,\"The \"\"Silent\"\" Ward\",cast\r\n" +
                  kSpellLines + "3,\"The \"\"Silent\"\" Ward\",\"P\",88,\"C\",\"abj\"\r\n");
    // After a write the list has no current spell, so code that needs one must select it again.
    EXPECT_EQ(book->Cursor, nullptr);
}

TEST_F(BookFile, EveryKindAndSpecialtyRoundTripsWithItsSpells) {
    std::vector<TBookHeader> headers;
    // Puts two headers in the vector per specialty: the book at index 2 * specialty, its scroll
    // right after it. The derived values must stay in range: specialty 2 gives caster level 7 and
    // shown level 3, but a specialty 9 would give shown level 10, which the damaged-header test
    // expects to be refused.
    for (std::int16_t specialty = 0; specialty < kBookSpecialtyCount; ++specialty) {
        TBookHeader book;
        book.Specialty = specialty;
        book.CasterLevel = static_cast<std::int16_t>(1 + specialty * 3);
        book.Intelligence = static_cast<std::int16_t>(kBookMinIntelligence + specialty);
        book.ShownLevel = static_cast<std::int16_t>(1 + specialty);
        headers.push_back(book);
        TBookHeader scroll = book;
        scroll.Kind = TBookKind::Scroll;
        scroll.Intelligence = 0;  // a scroll keeps none
        headers.push_back(scroll);
    }
    // By the pairing above, index 3 is the scroll of specialty 1, index 4 the book of specialty 2
    // and index 5 the scroll of specialty 2. The upper limits are thus tried on one header of each
    // kind, and the memorised entries on a scroll.
    headers[3].CasterLevel = kBookMaxCasterLevel;
    headers[4].Intelligence = kBookMaxIntelligence;
    // Memorised by level; a spell memorised twice keeps both entries.
    headers[5].Memorised = {{1, "Amber Spark", true},
                            {1, "Amber Spark", false},
                            {2, "Ember, Step", false},
                            {3, "The \"Silent\" Ward", true}};
    for (const TBookHeader& header : headers) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(header.Kind)) + ", specialty " +
                     std::to_string(header.Specialty));
        auto book = SmallBook();
        // The same path is written over in each pass, so anything surviving from the previous
        // header would show up in the comparison.
        ASSERT_TRUE(WriteBookFile(PathOf("book.qbk"), header, *book));
        const TBookFileLoad load = ReadBookFile(PathOf("book.qbk"));
        ASSERT_TRUE(load.IsBook()) << static_cast<int>(load.State) << " at " << load.ProblemLine;
        EXPECT_EQ(load.Header, header);
        EXPECT_EQ(SpellLines(*load.Spells), SpellLines(*book));
        // SmallBook was built with 5, 12 and 1, so these checks fail for most headers if the
        // loaded list takes its numbers from the written list and not from the file's header.
        EXPECT_EQ(load.Spells->CasterLevel, header.CasterLevel);
        EXPECT_EQ(load.Spells->Intelligence, header.Intelligence);
        EXPECT_EQ(load.Spells->Specialty, header.Specialty);
    }
}

TEST_F(BookFile, ASpreadsheetsQuotingPaddingAndOrderStillRead) {
    // Differs from the writer's output in quoted numbers, blanks around the 3, bare line feeds,
    // shuffled keys and trailing commas. Empty extra fields are accepted here, whereas a filled
    // one, as in "kind,book,scroll", makes the header damaged.
    WriteFile(PathOf("sheet.csv"),
              "\"0\",\"Quillory book\",\"1\",,\n"
              "0,\"shown level\",\" 3 \",,\n"
              "0,memorised,2,\"Ember, Step\",cast\n"
              "0,\"specialty\",0,,\n"
              "0,memorised,1,Amber Spark,ready\n"
              "0,caster level,7,,\n"
              "0,kind,\"book\",,\n"
              "0,intelligence,15,,\n" +
                  std::string(kSpellLines));
    const TBookFileLoad load = ReadBookFile(PathOf("sheet.csv"));
    ASSERT_TRUE(load.IsBook()) << load.ProblemLine;
    TBookHeader expected;
    expected.CasterLevel = 7;
    expected.Intelligence = 15;
    expected.ShownLevel = 3;
    // The file names the level 2 entry before the level 1 entry; the loaded header holds them
    // sorted by level.
    expected.Memorised = {{1, "Amber Spark", false}, {2, "Ember, Step", true}};
    EXPECT_EQ(load.Header, expected);
    EXPECT_EQ(load.Spells->Count, 2);
}

TEST_F(BookFile, ADamagedHeaderNamesItsFirstBadLine) {
    const std::string header = kGoodHeader;
    // Changes the first match only: "level,5" hits the caster level line. The searched text must
    // occur in kGoodHeader, since std::string::replace throws out_of_range when find returns npos.
    const auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = header;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct TCase {
        const char* What;
        std::string Text;
        long Line;
        bool CutShort = false;  // the header ends before the line, a field missing
    };
    const std::vector<TCase> cases = {
        {"version not a number", replace("book\",1", "book\",one"), 1},
        {"version 0", replace("book\",1", "book\",0"), 1},
        {"no version", replace("book\",1", "book\""), 1},
        {"kind neither", replace("kind,book", "kind,tome"), 2},
        {"caster level not a number", replace("level,5", "level,5x"), 3},
        {"caster level 0", replace("level,5", "level,0"), 3},
        {"caster level past the tables", replace("level,5", "level,30"), 3},
        {"caster level in hexadecimal", replace("level,5", "level,$5"), 3},
        {"intelligence too low", replace("gence,12", "gence,8"), 4},
        {"specialty past the last", replace("specialty,1", "specialty,9"), 5},
        {"shown level 10", replace("shown level,2", "shown level,10"), 6},
        {"an unknown key", replace("0,specialty,1", "0,speciality,1"), 5},
        {"a field too many", replace("kind,book", "kind,book,scroll"), 2},
        {"a key twice", replace("0,shown level,2", "0,caster level,5"), 6},
        {"a memorised level 0", header + "0,memorised,0,\"Amber Spark\",ready\r\n", 7},
        {"a memorised state unknown", header + "0,memorised,1,\"Amber Spark\",used\r\n", 7},
        {"a memorised name empty", header + "0,memorised,1,\"\",ready\r\n", 7},
        {"a memorised spell not in the book",
         header + "0,memorised,1,\"Amber Spark\",ready\r\n0,memorised,3,\"Gone\",ready\r\n", 8},
        {"a memorised spell at another level", header + "0,memorised,2,\"Amber Spark\",ready\r\n",
         7},
        {"the first of two bad lines", replace("0,kind,book", "0,kind,x") + "0,x,1\r\n", 2},
        {"cut off before the shown level", header.substr(0, header.find("0,shown")), 6, true},
        {"cut off inside a line", header.substr(0, header.find("0,shown") + 4), 6},
        {"a book without its intelligence", replace("0,intelligence,12\r\n", ""), 6, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Spells follow, except where the file was cut off.
        const bool cut = std::string_view(c.What).starts_with("cut off");
        // The case's name decides its input: one that starts with "cut off" ends with its header,
        // so renaming a case can change what it tests. The memorised cases need the spells,
        // because their entries are checked against them.
        WriteFile(PathOf("bad.qbk"), c.Text + (cut ? "" : kSpellLines));
        const TBookFileLoad load = ReadBookFile(PathOf("bad.qbk"));
        EXPECT_FALSE(load.IsBook());
        EXPECT_EQ(load.State, TBookHeaderState::Damaged);
        EXPECT_EQ(load.ProblemLine, c.Line);
        EXPECT_EQ(load.CutShort, c.CutShort);
        // Damage is reported through State and ProblemLine; Result stays good because the file
        // itself could be read.
        EXPECT_TRUE(load.Result);
    }
}

TEST_F(BookFile, ALaterVersionIsRefusedWhateverItsLinesSay) {
    // The unknown key and kind would count as damage in a version 1 file. The version has to be
    // judged first, so that the answer is Newer and not Damaged.
    WriteFile(PathOf("later.qbk"), "0,\"Quillory book\",2\r\n0,colour,teal\r\n0,kind,grimoire\r\n" +
                                       std::string(kSpellLines));
    const TBookFileLoad load = ReadBookFile(PathOf("later.qbk"));
    EXPECT_FALSE(load.IsBook());
    EXPECT_EQ(load.State, TBookHeaderState::Newer);
    EXPECT_EQ(load.Version, 2);
}

TEST_F(BookFile, ASpellFileIsNoBookAndABookLoadsAsExactlyItsSpells) {
    // A plain spell file, and one whose first line is a stray level-0 line.
    for (const std::string& text :
         {std::string(kSpellLines), "0,kind,book\r\n" + std::string(kSpellLines),
          "0,\"Some other list\",1\r\n" + std::string(kSpellLines)}) {
        // A header is recognised by its first line: neither a lone "0,kind,book" nor another title
        // with a version will do. The stray level-0 line is not counted as a spell either, so the
        // count stays 2.
        WriteFile(PathOf("plain.dat"), text);
        const TBookFileLoad load = ReadBookFile(PathOf("plain.dat"));
        EXPECT_EQ(load.State, TBookHeaderState::Missing);
        EXPECT_FALSE(load.IsBook());
        ASSERT_NE(load.Spells, nullptr);
        EXPECT_EQ(load.Spells->Count, 2);
    }
    TBookHeader header;
    header.Memorised = {{1, "Amber Spark", false}};
    auto book = SmallBook();
    ASSERT_TRUE(WriteBookFile(PathOf("book.qbk"), header, *book));
    // The plain loader must pass over the header lines, the memorised one included, and return
    // just the three spells.
    const auto loaded = LoadSpellFile(PathOf("book.qbk"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SpellLines(*loaded), SpellLines(*book));
    // Export writes no header.
    ASSERT_TRUE(ExportSpellFile(*book, PathOf("export.dat")));
    EXPECT_EQ(ReadBookFile(PathOf("export.dat")).State, TBookHeaderState::Missing);
}

TEST_F(BookFile, AFileThatCannotBeOpenedSaysWhy) {
    // No list exists when the file could not be opened, so callers must look at Result before
    // using Spells.
    const TBookFileLoad absent = ReadBookFile(PathOf("absent.qbk"));
    EXPECT_EQ(absent.Spells, nullptr);
    EXPECT_EQ(absent.Result.Step, TStep::Open);
    EXPECT_EQ(absent.Result.Errno(), ENOENT);
    // The step is not checked here: on Linux a read-only open of a directory can succeed, with
    // EISDIR coming from the read.
    EXPECT_EQ(ReadBookFile(dir_.string()).Result.Errno(), EISDIR);
}

// A writer killed at any moment leaves the old book or the new one, whole.
TEST_F(BookFile, AWriterKilledAnyTimeLeavesTheOldBookOrTheNew) {
    // Large enough that a write takes a while, which gives the kill a chance to land inside one.
    // Caster level 9 in its header is what tells it from the small book later.
    auto big = std::make_unique<TSpellList>(9, 14, 3);
    for (int i = 0; i < 6000; ++i)
        big->InsertSpell(TSpell::Make(1 + i % 9, "Spell " + std::to_string(i), 'P', i, 'C', "alt"));
    auto small = SmallBook();
    TBookHeader bigHeader;
    bigHeader.CasterLevel = 9;
    TBookHeader smallHeader;
    // A whole book is in place before the first kill, so even a writer stopped before finishing
    // anything must leave a readable one.
    ASSERT_TRUE(WriteBookFile(PathOf("book.qbk"), smallHeader, *small));
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            // The child loops until it is killed and so never returns into the test framework,
            // where it would run the rest of the tests a second time.
            for (int i = 0;; ++i)
                WriteBookFile(PathOf("book.qbk"), i % 2 == 0 ? bigHeader : smallHeader,
                              i % 2 == 0 ? *big : *small);
        }
        // The delay grows from 3 ms in round 0 to 21.7 ms in round 11, so the kills fall at
        // different points of the writing.
        usleep(static_cast<useconds_t>(3000 + round * 1700));
        kill(child, SIGKILL);
        // Waiting for the child makes sure that no writer is still running when the file is read.
        waitpid(child, nullptr, 0);
        const TBookFileLoad load = ReadBookFile(PathOf("book.qbk"));
        ASSERT_TRUE(load.IsBook()) << "round " << round;
        // The header says which book this is, and the count must then agree, so one book's header
        // over the other's spells fails.
        if (load.Header == bigHeader)
            EXPECT_EQ(load.Spells->Count, big->Count);
        else
            EXPECT_EQ(load.Spells->Count, small->Count);
    }
}

}  // namespace
