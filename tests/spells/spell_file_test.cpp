#include "spells/spell_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "spells/random.h"
#include "spells/spell_line.h"
#include "temp_dir.h"
#include "tests/support/linux_spell_list.h"

namespace {

std::vector<std::string> Describe(TSpellList& list) {
    std::vector<std::string> lines;
    for (list.First(); list.Cursor != nullptr; list.Next()) {
        const TSpell& s = *list.CurrentSpell();
        lines.push_back(std::to_string(s.Level) + "|" + s.Name + "|" + s.BookCode + "|" +
                        std::to_string(s.Page) + "|" + s.Common + "|" + s.School);
    }
    return lines;
}

using SpellFile = TTempDirTest;

TEST_F(SpellFile, MissingFileOrDirectoryGivesNilAndEmptyFileAnEmptyList) {
    EXPECT_EQ(LoadSpellFile(PathOf("absent.dat")), nullptr);
    EXPECT_EQ(LoadSpellFile(dir_.string()), nullptr);
    WriteFile(PathOf("empty.dat"), "");
    const auto empty = LoadSpellFile(PathOf("empty.dat"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Count, 0);
    EXPECT_EQ(empty->CasterLevel, 0);
    EXPECT_EQ(empty->Intelligence, 0);
    EXPECT_EQ(empty->Specialty, 0);
}

TEST_F(SpellFile, LoadsLinesSortedWithTheFirstOfTwoEqualSpellsWinning) {
    WriteFile(PathOf("list.dat"),
              "3,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"\r\n"
              "2, Ember Step ,T,45,,nec\r"
              "4,\"The \"\"Silent\"\" Ward\",\"P\",88,\"C\",\"abj\"\r\n"
              "5 ,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"\r\n"
              "\r\n"
              "   \r\n"
              "3,\"GLIMMER VEIL\",\"T\",1,\" \",\"alt\"\r\n"
              "3,\"Loose\nEnd\",\"T\",1,\" \",\"alt\"\r\n"
              "1,\"Last Line Without End\",W,9,c,div");
    const auto list = LoadSpellFile(PathOf("list.dat"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Describe(*list), (std::vector<std::string>{
                                   "1|Last Line Without End|W|9|c|div",
                                   "2|Ember Step |T|45| |nec",
                                   "3|Glimmer Veil|P|127|C|ill",
                                   "3|Loose| |0| |",  // the line feed ends its line
                                   "4|The \"Silent\" Ward|P|88|C|abj",
                               }));
    EXPECT_EQ(list->LevelCount[3], 2);
    EXPECT_EQ(list->Count, 5);
}

TEST_F(SpellFile, ByteTwentySixEndsTheFileAndLineFeedsAloneEndLines) {
    WriteFile(PathOf("ctrlz.dat"), "1,\"Before\"\r\n2,\"Cut Here\x1a\",P\r\n3,\"After\"\r\n");
    const auto ctrlZ = LoadSpellFile(PathOf("ctrlz.dat"));
    ASSERT_NE(ctrlZ, nullptr);
    EXPECT_EQ(Describe(*ctrlZ), (std::vector<std::string>{"1|Before| |0| |", "2|Cut Here| |0| |"}));

    WriteFile(PathOf("unix.dat"), "1,\"One\",P,1,C,alt\n2,\"Two\",P,2,C,alt\n");
    const auto unix = LoadSpellFile(PathOf("unix.dat"));
    ASSERT_NE(unix, nullptr);
    EXPECT_EQ(Describe(*unix), (std::vector<std::string>{"1|One|P|1|C|alt", "2|Two|P|2|C|alt"}));
}

// The count of lines read tells a file of lines that give no spell from one
// that holds nothing at all.
TEST_F(SpellFile, CountsTheLinesReadAndFindsWhenNoneGaveASpell) {
    const struct {
        std::string Text;
        long Lines;
        int Spells;
    } files[] = {
        {"", 0, 0},
        {"\xEF\xBB\xBF", 0, 0},
        {"\x1a"
         "1,\"After the End\"\r\n",
         0, 0},
        {"\r\n", 1, 0},
        {"notes\nmore notes\n\n", 3, 0},
        {"notes\r1,\"Nettle Hum\"\n2,\"NETTLE HUM\"", 3, 2},
        {LinuxSpellList(3000), 3000, 3000},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.Text.substr(0, 40));
        WriteFile(PathOf("list.dat"), file.Text);
        const TSpellFileLoad load =
            ReadSpellFile(TSpellFileSource(PathOf("list.dat"), TSourceKinds::RegularOnly));
        ASSERT_NE(load.List, nullptr);
        EXPECT_EQ(load.Lines, file.Lines);
        EXPECT_EQ(load.List->Count, file.Spells);
        EXPECT_EQ(load.FoundNoSpell(), file.Lines > 0 && file.Spells == 0);
    }
    EXPECT_EQ(NoSpellsFoundText("notes.dat", 3),
              "No spells found in notes.dat: 3 lines, none a spell");
    EXPECT_EQ(NoSpellsFoundText("a.dat", 1), "No spells found in a.dat: 1 line, none a spell");
}

// An editor's UTF-8 byte-order mark before the first line costs no spell, and
// an export writes none.
TEST_F(SpellFile, AByteOrderMarkAtTheStartIsSkippedAndExportWritesNone) {
    WriteFile(PathOf("bom.dat"),
              "\xEF\xBB\xBF"
              "1,\"First\",P,1,C,alt\r\n"
              "\xEF\xBB\xBF"
              "2,\"Second\",P,2,C,alt\r\n"
              "3,\"\xEF\xBB\xBF"
              "Third\",P,3,C,alt\r\n");
    const auto list = LoadSpellFile(PathOf("bom.dat"));
    ASSERT_NE(list, nullptr);
    // Only the mark at the very start is skipped: the second line's level
    // is no number, and the third name keeps its bytes.
    EXPECT_EQ(Describe(*list), (std::vector<std::string>{"1|First|P|1|C|alt",
                                                         "3|\xEF\xBB\xBF"
                                                         "Third|P|3|C|alt"}));
    ASSERT_TRUE(ExportSpellFile(*list, PathOf("out.dat")));
    EXPECT_EQ(ReadFile(PathOf("out.dat")),
              "1,\"First\",\"P\",1,\"C\",\"alt\"\r\n"
              "3,\"\xEF\xBB\xBF"
              "Third\",\"P\",3,\"C\",\"alt\"\r\n");
}

// The loader orders a file's spells before building the list; the result must
// be what inserting line after line gives, repeats and case variants included.
// Each case is a file the loader takes its own way: few lines sorted by
// comparing, many split by key bits, names that tie over one or two whole
// keys, and files already in order, with a repeat or without.
TEST_F(SpellFile, LoadingEqualsInsertingLineByLine) {
    const auto shortName = [] {
        const char* const stems[] = {"ash", "Ash", "ASH", "ashen", "bel", "Bel_",
                                     "b",   "",    "Zed", "zed",   "_x",  "9"};
        return stems[RandomBelow(12)] + std::to_string(RandomBelow(30));
    };
    // Past one key of 15 name bytes, and past the 16 after it.
    const auto longName = [] {
        const char* const prefixes[] = {"Fenwick's Rather Lengthy ", "fenwick's rather lengthy ",
                                        "Fenwick's Rather Lengthy Shared Beginning ",
                                        "Fenwick's Rather Lengthy Shared beginning "};
        return prefixes[RandomBelow(4)] + std::to_string(RandomBelow(400));
    };
    struct TCase {
        const char* What;
        std::string (*Name)();
        int Lines;
        int Levels;  // levels 0..Levels-1 drawn, so some lines are no spells
    };
    const TCase cases[] = {{"few, short names", +shortName, 3000, 11},
                           {"many, short names", +shortName, 9000, 11},
                           {"many, long shared names", +longName, 9000, 4}};
    for (const TCase& testCase : cases) {
        SCOPED_TRACE(testCase.What);
        SeedRandom(31);
        std::string bytes;
        TSpellList expected;
        for (int i = 0; i < testCase.Lines; ++i) {
            std::string line = std::to_string(RandomBelow(testCase.Levels)) + ",\"" +
                               testCase.Name() + "\"," + static_cast<char>('A' + RandomBelow(26)) +
                               "," + std::to_string(i) + ",C,alt";
            bytes += line + "\r\n";
            expected.InsertSpell(SpellFromLine(line));
        }
        WriteFile(PathOf("mixed.dat"), bytes);
        const auto loaded = LoadSpellFile(PathOf("mixed.dat"));
        ASSERT_NE(loaded, nullptr);
        EXPECT_GT(expected.Count, 1000);
        EXPECT_EQ(Describe(*loaded), Describe(expected));
        EXPECT_EQ(loaded->LevelCount, expected.LevelCount);

        // The list written out is in order; read back, alone and with the
        // last line repeated after it in the other letter case, which must
        // lose to the first.
        std::string sorted;
        std::string repeat;
        for (expected.First(); expected.Cursor != nullptr; expected.Next()) {
            repeat = SpellLine(*expected.CurrentSpell());
            sorted += repeat;
        }
        for (char& letter : repeat)
            letter = std::isupper(static_cast<unsigned char>(letter))
                         ? static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))
                         : static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        const std::vector<std::string> want = Describe(expected);
        WriteFile(PathOf("sorted.dat"), sorted);
        EXPECT_EQ(Describe(*LoadSpellFile(PathOf("sorted.dat"))), want);
        WriteFile(PathOf("repeat.dat"), sorted + repeat);
        EXPECT_EQ(Describe(*LoadSpellFile(PathOf("repeat.dat"))), want);
    }
}

TEST_F(SpellFile, ExportWritesTheLinesInListOrderAndLeavesTheCursorNil) {
    TSpellList list;
    list.InsertSpell(TSpell::Make(3, "Glimmer Veil", 'P', 127, 'C', "ill"));
    list.InsertSpell(TSpell::Make(2, "Ember Step", 'T', 45, ' ', "nec"));
    list.First();
    ASSERT_TRUE(ExportSpellFile(list, PathOf("out.dat")));
    EXPECT_EQ(list.Cursor, nullptr);
    EXPECT_EQ(ReadFile(PathOf("out.dat")),
              "2,\"Ember Step\",\"T\",45,\" \",\"nec\"\r\n"
              "3,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"\r\n");

    TSpellList empty;
    ASSERT_TRUE(ExportSpellFile(empty, PathOf("out.dat")));  // replaces the old file
    EXPECT_EQ(ReadFile(PathOf("out.dat")), "");
    EXPECT_EQ(Listing(dir_).size(), 1u);
}

TEST_F(SpellFile, ExportThenImportGivesTheSameSpells) {
    TSpellList book(5, 12, 0);
    const std::unique_ptr<TSpell> spells[] = {
        TSpell::Make(1, "Hush, Little Candle", 'P', 12, 'C', "ill"),
        TSpell::Make(1, " Leading and trailing ", ' ', 0, ' ', ""),
        TSpell::Make(2, "The \"Silent\" Ward", '"', -5, '"', "abj \"x\""),
        TSpell::Make(2, "Comma,Book", ',', 32767, 'c', "alt, e/c"),
        TSpell::Make(9, std::string(200, 'n'), 'G', -32768, 'C', std::string(20, 's')),
    };
    for (const auto& spell : spells) ASSERT_TRUE(book.AddCopy(spell.get()));
    ASSERT_TRUE(ExportSpellFile(book, PathOf("book.dat")));
    const auto back = LoadSpellFile(PathOf("book.dat"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Describe(*back), Describe(book));
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(back->LevelCount[level], book.LevelCount[level]);
}

// The reason travels with the load: the open step and the system's errno,
// or the kind of file the caller refuses; a pipe only where pipes are read.
TEST_F(SpellFile, ALoadThatCannotReadSaysWhichStepFailedAndWhy) {
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
    WriteFile(PathOf("list.dat"), "1,\"Nettle Hum\"\r\n");
    struct Case {
        std::string Path;
        TSourceKinds Kinds;
        TStep Step;
        int Errno;
    };
    const Case cases[] = {
        {PathOf("absent.dat"), TSourceKinds::RegularAndPipes, TStep::Open, ENOENT},
        {PathOf("list.dat/x"), TSourceKinds::RegularAndPipes, TStep::Open, ENOTDIR},
        {dir_.string(), TSourceKinds::RegularAndPipes, TStep::Open, EISDIR},
        {"/dev/zero", TSourceKinds::RegularAndPipes, TStep::Open, EINVAL},
        {PathOf("pipe"), TSourceKinds::RegularOnly, TStep::Open, EINVAL},
        {PathOf("pipe"), TSourceKinds::RegularAndPipes, TStep::None, 0},
        {PathOf("list.dat"), TSourceKinds::RegularOnly, TStep::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        const TSpellFileLoad load = ReadSpellFile(TSpellFileSource(c.Path, c.Kinds));
        EXPECT_EQ(load.Result.Step, c.Step);
        EXPECT_EQ(load.Result.Errno(), c.Errno);
        EXPECT_EQ(load.List != nullptr, c.Step == TStep::None);
        if (!load.Result) {
            EXPECT_EQ(load.Result.Path, c.Path);
        }
    }
}

TEST_F(SpellFile, FailedExportLeavesTheOldFileAndNoTemporary) {
    TSpellList list;
    list.InsertSpell(TSpell::Make(1, "Nettle Hum", 'P', 1, 'C', "alt"));
    const std::string old = "1,\"Kept\"\r\n";

    // Names that cannot become a file: a missing directory, a directory.
    const TResult missing = ExportSpellFile(list, PathOf("no-such-dir/out.dat"));
    EXPECT_EQ(missing.Step, TStep::Open);
    EXPECT_EQ(missing.Errno(), ENOENT);
    std::filesystem::create_directory(PathOf("sub"));
    WriteFile(PathOf("sub/inner.dat"), old);
    EXPECT_FALSE(ExportSpellFile(list, PathOf("sub")));
    EXPECT_FALSE(ExportSpellFile(list, PathOf("sub/")));
    EXPECT_EQ(ReadFile(PathOf("sub/inner.dat")), old);
    EXPECT_EQ(Listing(dir_).size(), 1u);
    EXPECT_EQ(Listing(PathOf("sub")).size(), 1u);
    EXPECT_EQ(list.Cursor, nullptr);
}

TEST_F(SpellFile, SampleMasterListLoadsWholeAndReadsBackAsWritten) {
    const std::string path = std::string(QUILLORY_DATA_DIR) + "/SPELLS.DAT";
    const auto list = LoadSpellFile(path);
    ASSERT_NE(list, nullptr);
    const std::string bytes = ReadFile(path);
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2))
        ++lines;
    EXPECT_GE(list->Count, 200);
    EXPECT_EQ(static_cast<std::size_t>(list->Count), lines);  // no line skipped or repeated
    for (int level = 1; level <= 9; ++level) EXPECT_GT(list->LevelCount[level], 0) << level;

    // Sorted and in the exported format: exporting gives the same bytes.
    ASSERT_TRUE(ExportSpellFile(*list, PathOf("copy.dat")));
    EXPECT_EQ(ReadFile(PathOf("copy.dat")), bytes);
}

}  // namespace
