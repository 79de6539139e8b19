// A file read in parts on several threads gives the list, the line count
// and the result that the single reader gives for the same bytes: files in
// order, shuffled, of many repeats, with one level only, and with what
// makes a part's edges hard (both line ends and their pair, byte-order
// marks inside, a byte 26, lines longer than a part).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "spells/load_in_parts.h"
#include "spells/school_table.h"
#include "spells/spell_file.h"
#include "spells/spell_file_source.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Everything the reader keeps of a file.
std::string Dump(const TSpellFileLoad& load) {
    std::string text = "lines " + std::to_string(load.Lines) + (load.Result ? " ok" : " failed");
    if (!load.List) return text + " no list";
    for (int level = 1; level <= 9; ++level)
        text += " " + std::to_string(load.List->LevelCount[level]);
    text += "\n";
    for (load.List->First(); load.List->Cursor != nullptr; load.List->Next()) {
        const TSpell& spell = *load.List->CurrentSpell();
        text += std::to_string(spell.Level) + "|" + std::string(spell.Name) + "|" + spell.BookCode +
                "|" + std::to_string(spell.Page) + "|" + spell.Common + "|" +
                std::string(spell.School) + "\n";
    }
    return text;
}

struct TShape {
    const char* Name;
    int Lines;
    int Distinct;  // names to choose from
    int Level;     // 0: any level
    bool Shuffled;
    bool HardEdges;
};

std::string MakeFile(const TShape& shape, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> lines;
    const char* const ends[] = {"\r\n", "\r", "\n"};
    for (int at = 0; at < shape.Lines; ++at) {
        const int name = shape.Shuffled || shape.Distinct < shape.Lines
                             ? static_cast<int>(random() % static_cast<unsigned>(shape.Distinct))
                             : at;
        const int level = shape.Level != 0 ? shape.Level : 1 + name % 9;
        std::string line = std::to_string(level) + ",\"Orrin's Quiet Lattice of the Nether " +
                           std::to_string(1000000 + name) + (name % 7 == 0 ? " \"\"Deep\"\"" : "") +
                           "\",\"T\"," + std::to_string(at % 400) + ",\"" +
                           (random() % 2 ? "C" : " ") + "\",\"" + (random() % 3 ? "ill" : "alt") +
                           "\"";
        if (shape.HardEdges) {
            const unsigned pick = random() % 200;
            if (pick < 40) line = "\xEF\xBB\xBF" + line;    // a mark inside: part of the line
            if (pick == 40) line = std::string(9000, 'y');  // longer than a part
            if (pick == 41) line = "";
            line += ends[random() % 3];
        } else {
            line += "\r\n";
        }
        lines.push_back(line);
    }
    // Sorted files are written in list order: names rise with their number
    // within a level.
    if (!shape.Shuffled && shape.Level == 0 && shape.Distinct >= shape.Lines)
        std::stable_sort(lines.begin(), lines.end(),
                         [](const std::string& a, const std::string& b) { return a[0] < b[0]; });
    std::string bytes = shape.HardEdges ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : lines) bytes += line;
    return bytes;
}

class ParallelLoad : public ::testing::Test {
protected:
    void SetUp() override { temp_ = std::make_unique<TTempDir>("quillory-parallel"); }
    std::string PathOf(const std::string& name) const { return (temp_->Path() / name).string(); }
    std::unique_ptr<TTempDir> temp_;
};

// A file whose first lines repeat themselves much is left to the single
// reader (Repetitive).
void ExpectAsOneReader(const std::string& path, const std::string& what, bool repetitive = false) {
    setenv("QUILLORY_THREADS", "1", 1);
    const std::string single =
        Dump(ReadSpellFile(TSpellFileSource(path, TSourceKinds::RegularOnly)));
    unsetenv("QUILLORY_THREADS");
    for (const unsigned threads : {2u, 7u, 64u}) {
        const TSpellFileSource file(path, TSourceKinds::RegularOnly);
        const std::optional<TSpellFileLoad> parts = LoadInParts(file, threads, 4096);
        if (repetitive) {
            EXPECT_FALSE(parts) << what << " on " << threads << " threads: read in parts";
            continue;
        }
        ASSERT_TRUE(parts) << what << ": read by a single reader after all";
        EXPECT_EQ(Dump(*parts), single) << what << " on " << threads << " threads";
    }
}

TEST_F(ParallelLoad, GivesWhatTheSingleReaderGives) {
    const TShape shapes[] = {
        {"sorted", 6000, 6000, 0, false, false},      {"shuffled", 6000, 6000, 0, true, false},
        {"many repeats", 90000, 300, 0, true, false}, {"one level", 6000, 6000, 4, true, false},
        {"hard edges", 6000, 2000, 0, true, true},
    };
    for (const TShape& shape : shapes) {
        const std::string path = PathOf("file.dat");
        WriteFile(path, MakeFile(shape, 11));
        ExpectAsOneReader(path, shape.Name, shape.Distinct * 10 < shape.Lines);
    }
}

// A byte 26 ends the data, in whichever part it lies; the parts after it
// count for nothing.
TEST_F(ParallelLoad, AByte26EndsTheFileWhereverItLies) {
    const std::string bytes = MakeFile({"shuffled", 6000, 6000, 0, true, false}, 3);
    for (const std::size_t at : {bytes.size() / 5, bytes.size() / 2, bytes.size() - 10}) {
        std::string cut = bytes;
        cut[at] = 26;
        WriteFile(PathOf("cut.dat"), cut);
        ExpectAsOneReader(PathOf("cut.dat"), "byte 26 at " + std::to_string(at));
    }
}

// A file that names more distinct schools than the process's table holds:
// the table takes the first ones and the spells keep the rest themselves,
// and every spell reads back the school of its first line, on one thread
// and on several, while the parts look their schools up at once. Repeats
// make the single reader drop spells as it reads, moving their bytes.
TEST_F(ParallelLoad, MoreSchoolsThanTheTableHoldsAreKeptEveryOne) {
    std::mt19937 random(5);
    std::string bytes;
    std::map<std::string, std::string> firstSchool;  // level and name to the school that wins
    const int lines = static_cast<int>(kSharedSchools) * 2 + 1000;
    for (int line = 0; line < lines; ++line) {
        const std::string level = std::to_string(1 + random() % 9);
        const std::string name = "Vessa's Winding Stair " + std::to_string(random() % 20000);
        const std::string school = "school of line " + std::to_string(line);
        firstSchool.emplace(level + "|" + name, school);
        bytes += level + ",\"" + name + "\",\"P\",1,\"C\",\"" + school + "\"\r\n";
    }
    WriteFile(PathOf("schools.dat"), bytes);
    ExpectAsOneReader(PathOf("schools.dat"), "many schools");

    setenv("QUILLORY_THREADS", "1", 1);
    const TSpellFileLoad load =
        ReadSpellFile(TSpellFileSource(PathOf("schools.dat"), TSourceKinds::RegularOnly));
    unsetenv("QUILLORY_THREADS");
    ASSERT_NE(load.List, nullptr);
    std::map<std::string, std::string> got;
    int inSpell = 0;
    for (const TSpell& spell : load.List->AllSpells()) {
        got.emplace(std::to_string(spell.Level) + "|" + std::string(spell.Name),
                    std::string(spell.School));
        inSpell += spell.School.Reference() == kSchoolInRecord;
    }
    EXPECT_EQ(got, firstSchool);
    EXPECT_GT(inSpell, 0);  // the table was full
    EXPECT_EQ(SharedSchool("a school never read"), kSchoolInRecord);
    EXPECT_STREQ(SharedSchoolText(SharedSchool("school of line 0")), "school of line 0");
}

TEST_F(ParallelLoad, ASmallFileIsLeftToTheSingleReader) {
    WriteFile(PathOf("small.dat"), "1,\"Amber Lantern\"\r\n");
    const TSpellFileSource file(PathOf("small.dat"), TSourceKinds::RegularOnly);
    EXPECT_FALSE(LoadInParts(file, 8));
    EXPECT_FALSE(LoadInParts(file, 1, 1));
}

}  // namespace
