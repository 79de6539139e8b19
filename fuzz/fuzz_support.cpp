/*
 * Gives the fuzz targets their scratch files and their checks on a spell list. Scratch files live
 * in one directory, made on the first request for a path and removed by a static object's
 * destructor at normal exit. Snapshot and CheckListInvariants both move the list's own cursor, so
 * a caller's position in the list is lost. A check that fails goes through Require, which aborts
 * the process.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ScratchDirectory() {
    std::error_code Error;
    const fs::path Base =
        fs::is_directory("/dev/shm", Error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string Pattern = (Base / "quillory-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer itself, so Pattern holds the real
    // directory name afterwards.
    if (mkdtemp(Pattern.data()) == nullptr) {
        std::perror("quillory fuzz: scratch directory");
        std::abort();
    }
    return Pattern;
}

struct TScratch {
    std::string Dir = ScratchDirectory();
    std::map<std::string, std::string> Paths;
    ~TScratch() {
        std::error_code Error;
        fs::remove_all(Dir, Error);
    }
};

TScratch& Scratch() {
    static TScratch Instance;
    return Instance;
}

}  // namespace

const std::string& ScratchPath(const std::string& Name) {
    // A name is joined to the directory once; std::map keeps its nodes in place, so the returned
    // reference stays valid as more names are added.
    auto [It, Added] = Scratch().Paths.try_emplace(Name);
    if (Added) It->second = Scratch().Dir + "/" + Name;
    return It->second;
}

void WriteScratch(const std::string& Path, std::string_view Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    Require(static_cast<bool>(Out), "the scratch file could not be written");
}

std::string ReadScratch(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

std::vector<TReferenceSpell> Snapshot(TSpellList& List) {
    std::vector<TReferenceSpell> Spells;
    for (List.First(); List.Cursor != nullptr; List.Next()) {
        const TSpell& S = *List.CurrentSpell();
        Spells.push_back({S.Level, S.Name, S.BookCode, S.Page, S.Common, S.School});
    }
    return Spells;
}

void CheckListInvariants(TSpellList& List) {
    std::array<int, MaxSpellLevel + 1> PerLevel{};
    int Walked = 0;
    const TSpell* Before = nullptr;
    for (List.First(); List.Cursor != nullptr; List.Next()) {
        const TSpell* S = List.CurrentSpell();
        Require(S->Level >= MinSpellLevel && S->Level <= MaxSpellLevel,
                "a spell level outside 1..9");
        // Comparing neighbours with < 0 rules out equal spells as well as a wrong order.
        Require(Before == nullptr || CompareSpells(Before, S) < 0,
                "spells out of strict CompareSpells order");
        Require(S->Name.size() <= MaxTextLength && S->School.size() <= MaxTextLength,
                "a text over 255");
        ++PerLevel[static_cast<std::size_t>(S->Level)];
        ++Walked;
        Before = S;
    }
    Require(Walked == List.Count, "Count differs from the spells walked");
    int Back = 0;
    // Stops on the last spell, the one whose Next is Tail, so that the walk back can start there;
    // on an empty list the cursor is nil at once and Back stays 0.
    for (List.First(); List.Cursor != nullptr && List.Cursor->Next != List.Tail; List.Next()) {
    }
    for (; List.Cursor != nullptr; List.Prev()) ++Back;
    Require(Back == List.Count, "the backward walk differs from Count");
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level) {
        const int Count = List.LevelCount[static_cast<std::size_t>(Level)];
        Require(Count == PerLevel[static_cast<std::size_t>(Level)],
                "LevelCount differs from the spells");
        for (int Index = 0; Index < Count; ++Index) {
            const TSpell* S = List.SpellAt(Level, Index);
            Require(S != nullptr && S->Level == Level, "SpellAt misses a spell of its level");
        }
        // One index past the end must give nullptr and also clear the cursor; for a level without
        // spells this asks for index 0.
        Require(List.SpellAt(Level, Count) == nullptr && List.Cursor == nullptr,
                "SpellAt past the level");
    }
}

void Require(bool Condition, const char* What) {
    if (Condition) return;
    std::fprintf(stderr, "quillory fuzz oracle failed: %s\n", What);
    std::abort();
}
