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

namespace {

std::vector<std::string> Describe(TSpellList& List) {
    std::vector<std::string> Lines;
    for (List.First(); List.Cursor != nullptr; List.Next()) {
        const TSpell& S = *List.CurrentSpell();
        Lines.push_back(std::to_string(S.Level) + "|" + S.Name + "|" + S.BookCode + "|" +
                        std::to_string(S.Page) + "|" + S.Common + "|" + S.School);
    }
    return Lines;
}

using SpellFile = TTempDirTest;

TEST_F(SpellFile, MissingFileOrDirectoryGivesNilAndEmptyFileAnEmptyList) {
    EXPECT_EQ(LoadSpellFile(PathOf("absent.dat")), nullptr);
    EXPECT_EQ(LoadSpellFile(Dir.string()), nullptr);
    WriteFile(PathOf("empty.dat"), "");
    const auto Empty = LoadSpellFile(PathOf("empty.dat"));
    ASSERT_NE(Empty, nullptr);
    EXPECT_EQ(Empty->Count, 0);
    EXPECT_EQ(Empty->CasterLevel, 0);
    EXPECT_EQ(Empty->Intelligence, 0);
    EXPECT_EQ(Empty->Specialty, 0);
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
    const auto List = LoadSpellFile(PathOf("list.dat"));
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(Describe(*List), (std::vector<std::string>{
                                   "1|Last Line Without End|W|9|c|div",
                                   "2|Ember Step |T|45| |nec",
                                   "3|Glimmer Veil|P|127|C|ill",
                                   "3|Loose\nEnd|T|1| |alt",
                                   "4|The \"Silent\" Ward|P|88|C|abj",
                               }));
    EXPECT_EQ(List->LevelCount[3], 2);
    EXPECT_EQ(List->Count, 5);
}

TEST_F(SpellFile, ByteTwentySixEndsTheFileAndLineFeedsAloneJoinLines) {
    WriteFile(PathOf("ctrlz.dat"), "1,\"Before\"\r\n2,\"Cut Here\x1a\",P\r\n3,\"After\"\r\n");
    const auto CtrlZ = LoadSpellFile(PathOf("ctrlz.dat"));
    ASSERT_NE(CtrlZ, nullptr);
    EXPECT_EQ(Describe(*CtrlZ), (std::vector<std::string>{"1|Before| |0| |", "2|Cut Here| |0| |"}));

    WriteFile(PathOf("unix.dat"), "1,\"One\",P,1,C,alt\n2,\"Two\",P,2,C,alt\n");
    const auto Unix = LoadSpellFile(PathOf("unix.dat"));
    ASSERT_NE(Unix, nullptr);
    EXPECT_EQ(Describe(*Unix), (std::vector<std::string>{"1|One|P|1|C|alt\n2"}));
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
    const auto List = LoadSpellFile(PathOf("bom.dat"));
    ASSERT_NE(List, nullptr);
    // Only the mark at the very start is skipped: the second line's level
    // is no number, and the third name keeps its bytes.
    EXPECT_EQ(Describe(*List), (std::vector<std::string>{"1|First|P|1|C|alt",
                                                         "3|\xEF\xBB\xBF"
                                                         "Third|P|3|C|alt"}));
    ASSERT_TRUE(ExportSpellFile(*List, PathOf("out.dat")));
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
    const auto ShortName = [] {
        const char* const Stems[] = {"ash", "Ash", "ASH", "ashen", "bel", "Bel_",
                                     "b",   "",    "Zed", "zed",   "_x",  "9"};
        return Stems[RandomBelow(12)] + std::to_string(RandomBelow(30));
    };
    // Past one key of 15 name bytes, and past the 16 after it.
    const auto LongName = [] {
        const char* const Prefixes[] = {"Fenwick's Rather Lengthy ", "fenwick's rather lengthy ",
                                        "Fenwick's Rather Lengthy Shared Beginning ",
                                        "Fenwick's Rather Lengthy Shared beginning "};
        return Prefixes[RandomBelow(4)] + std::to_string(RandomBelow(400));
    };
    struct TCase {
        const char* What;
        std::string (*Name)();
        int Lines;
        int Levels;  // levels 0..Levels-1 drawn, so some lines are no spells
    };
    const TCase Cases[] = {{"few, short names", +ShortName, 3000, 11},
                           {"many, short names", +ShortName, 9000, 11},
                           {"many, long shared names", +LongName, 9000, 4}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        SeedRandom(31);
        std::string Bytes;
        TSpellList Expected;
        for (int I = 0; I < Case.Lines; ++I) {
            std::string Line = std::to_string(RandomBelow(Case.Levels)) + ",\"" + Case.Name() +
                               "\"," + static_cast<char>('A' + RandomBelow(26)) + "," +
                               std::to_string(I) + ",C,alt";
            Bytes += Line + "\r\n";
            Expected.InsertSpell(SpellFromLine(Line));
        }
        WriteFile(PathOf("mixed.dat"), Bytes);
        const auto Loaded = LoadSpellFile(PathOf("mixed.dat"));
        ASSERT_NE(Loaded, nullptr);
        EXPECT_GT(Expected.Count, 1000);
        EXPECT_EQ(Describe(*Loaded), Describe(Expected));
        EXPECT_EQ(Loaded->LevelCount, Expected.LevelCount);

        // The list written out is in order; read back, alone and with the
        // last line repeated after it in the other letter case, which must
        // lose to the first.
        std::string Sorted;
        std::string Repeat;
        for (Expected.First(); Expected.Cursor != nullptr; Expected.Next()) {
            Repeat = SpellLine(*Expected.CurrentSpell());
            Sorted += Repeat;
        }
        for (char& Letter : Repeat)
            Letter = std::isupper(static_cast<unsigned char>(Letter))
                         ? static_cast<char>(std::tolower(static_cast<unsigned char>(Letter)))
                         : static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
        const std::vector<std::string> Want = Describe(Expected);
        WriteFile(PathOf("sorted.dat"), Sorted);
        EXPECT_EQ(Describe(*LoadSpellFile(PathOf("sorted.dat"))), Want);
        WriteFile(PathOf("repeat.dat"), Sorted + Repeat);
        EXPECT_EQ(Describe(*LoadSpellFile(PathOf("repeat.dat"))), Want);
    }
}

TEST_F(SpellFile, ExportWritesTheLinesInListOrderAndLeavesTheCursorNil) {
    TSpellList List;
    List.InsertSpell(std::make_unique<TSpell>(3, "Glimmer Veil", 'P', 127, 'C', "ill"));
    List.InsertSpell(std::make_unique<TSpell>(2, "Ember Step", 'T', 45, ' ', "nec"));
    List.First();
    ASSERT_TRUE(ExportSpellFile(List, PathOf("out.dat")));
    EXPECT_EQ(List.Cursor, nullptr);
    EXPECT_EQ(ReadFile(PathOf("out.dat")),
              "2,\"Ember Step\",\"T\",45,\" \",\"nec\"\r\n"
              "3,\"Glimmer Veil\",\"P\",127,\"C\",\"ill\"\r\n");

    TSpellList Empty;
    ASSERT_TRUE(ExportSpellFile(Empty, PathOf("out.dat")));  // replaces the old file
    EXPECT_EQ(ReadFile(PathOf("out.dat")), "");
    EXPECT_EQ(Listing(Dir).size(), 1u);
}

TEST_F(SpellFile, ExportThenImportGivesTheSameSpells) {
    TSpellList Book(5, 12, 0);
    const TSpell Spells[] = {
        {1, "Hush, Little Candle", 'P', 12, 'C', "ill"},
        {1, " Leading and trailing ", ' ', 0, ' ', ""},
        {2, "The \"Silent\" Ward", '"', -5, '"', "abj \"x\""},
        {2, "Comma,Book", ',', 32767, 'c', "alt, e/c"},
        {9, std::string(200, 'n'), 'G', -32768, 'C', std::string(20, 's')},
    };
    for (const TSpell& Spell : Spells) ASSERT_TRUE(Book.AddCopy(&Spell));
    ASSERT_TRUE(ExportSpellFile(Book, PathOf("book.dat")));
    const auto Back = LoadSpellFile(PathOf("book.dat"));
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Describe(*Back), Describe(Book));
    for (int Level = 1; Level <= 9; ++Level)
        EXPECT_EQ(Back->LevelCount[Level], Book.LevelCount[Level]);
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
    const Case Cases[] = {
        {PathOf("absent.dat"), TSourceKinds::RegularAndPipes, TStep::Open, ENOENT},
        {PathOf("list.dat/x"), TSourceKinds::RegularAndPipes, TStep::Open, ENOTDIR},
        {Dir.string(), TSourceKinds::RegularAndPipes, TStep::Open, EISDIR},
        {"/dev/zero", TSourceKinds::RegularAndPipes, TStep::Open, EINVAL},
        {PathOf("pipe"), TSourceKinds::RegularOnly, TStep::Open, EINVAL},
        {PathOf("pipe"), TSourceKinds::RegularAndPipes, TStep::None, 0},
        {PathOf("list.dat"), TSourceKinds::RegularOnly, TStep::None, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Path);
        const TSpellFileLoad Load = ReadSpellFile(TSpellFileSource(C.Path, C.Kinds));
        EXPECT_EQ(Load.Result.Step, C.Step);
        EXPECT_EQ(Load.Result.Errno(), C.Errno);
        EXPECT_EQ(Load.List != nullptr, C.Step == TStep::None);
        if (!Load.Result) {
            EXPECT_EQ(Load.Result.Path, C.Path);
        }
    }
}

TEST_F(SpellFile, FailedExportLeavesTheOldFileAndNoTemporary) {
    TSpellList List;
    List.InsertSpell(std::make_unique<TSpell>(1, "Nettle Hum", 'P', 1, 'C', "alt"));
    const std::string Old = "1,\"Kept\"\r\n";

    // Names that cannot become a file: a missing directory, a directory.
    const TResult Missing = ExportSpellFile(List, PathOf("no-such-dir/out.dat"));
    EXPECT_EQ(Missing.Step, TStep::Open);
    EXPECT_EQ(Missing.Errno(), ENOENT);
    std::filesystem::create_directory(PathOf("sub"));
    WriteFile(PathOf("sub/inner.dat"), Old);
    EXPECT_FALSE(ExportSpellFile(List, PathOf("sub")));
    EXPECT_FALSE(ExportSpellFile(List, PathOf("sub/")));
    EXPECT_EQ(ReadFile(PathOf("sub/inner.dat")), Old);
    EXPECT_EQ(Listing(Dir).size(), 1u);
    EXPECT_EQ(Listing(PathOf("sub")).size(), 1u);
    EXPECT_EQ(List.Cursor, nullptr);
}

TEST_F(SpellFile, SampleMasterListLoadsWholeAndReadsBackAsWritten) {
    const std::string Path = std::string(QUILLORY_DATA_DIR) + "/SPELLS.DAT";
    const auto List = LoadSpellFile(Path);
    ASSERT_NE(List, nullptr);
    const std::string Bytes = ReadFile(Path);
    std::size_t Lines = 0;
    for (std::size_t At = Bytes.find("\r\n"); At != std::string::npos;
         At = Bytes.find("\r\n", At + 2))
        ++Lines;
    EXPECT_GE(List->Count, 200);
    EXPECT_EQ(static_cast<std::size_t>(List->Count), Lines);  // no line skipped or repeated
    for (int Level = 1; Level <= 9; ++Level) EXPECT_GT(List->LevelCount[Level], 0) << Level;

    // Sorted and in the exported format: exporting gives the same bytes.
    ASSERT_TRUE(ExportSpellFile(*List, PathOf("copy.dat")));
    EXPECT_EQ(ReadFile(PathOf("copy.dat")), Bytes);
}

}  // namespace
