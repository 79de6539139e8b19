/*
 * Gives the targets a private directory for files, a copy of a spell list as plain values, and
 * checks that end the process on failure. The directory is made on the first request for a path
 * and kept in one static object, which also remembers the paths handed out. The list helpers walk
 * with the list's own Cursor, so a caller's position is lost and Cursor is null when they return.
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
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // mkdtemp replaces the six X's in place, so pattern holds the real directory name once it
    // returns.
    std::string pattern = (base / "quillory-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("quillory fuzz: scratch directory");
        std::abort();
    }
    return pattern;
}

struct TScratch {
    std::string Dir = ScratchDirectory();
    std::map<std::string, std::string> Paths;
    // Runs at normal exit. An abort skips it, so a failed Require leaves that run's files on disk.
    ~TScratch() {
        std::error_code error;
        fs::remove_all(Dir, error);
    }
};

TScratch& Scratch() {
    static TScratch instance;
    return instance;
}

}  // namespace

const std::string& ScratchPath(const std::string& name) {
    // A std::map keeps its nodes in place, so the returned reference stays valid while other names
    // are added.
    auto [It, Added] = Scratch().Paths.try_emplace(name);
    if (Added) It->second = Scratch().Dir + "/" + name;
    return It->second;
}

void WriteScratch(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the scratch file could not be written");
}

// A file that is empty or cannot be opened gives an empty string.
std::string ReadScratch(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<TReferenceSpell> Snapshot(TSpellList& list) {
    std::vector<TReferenceSpell> spells;
    for (list.First(); list.Cursor != nullptr; list.Next()) {
        const TSpell& s = *list.CurrentSpell();
        spells.push_back({s.Level, s.Name, s.BookCode, s.Page, s.Common, s.School});
    }
    return spells;
}

void CheckListInvariants(TSpellList& list) {
    std::array<int, kMaxSpellLevel + 1> perLevel{};
    int walked = 0;
    const TSpell* before = nullptr;
    for (list.First(); list.Cursor != nullptr; list.Next()) {
        const TSpell* s = list.CurrentSpell();
        Require(s->Level >= kMinSpellLevel && s->Level <= kMaxSpellLevel,
                "a spell level outside 1..9");
        Require(before == nullptr || CompareSpells(before, s) < 0,
                "spells out of strict CompareSpells order");
        Require(s->Name.size() <= kMaxTextLength && s->School.size() <= kMaxTextLength,
                "a text over 255");
        // The level check above keeps this index inside the array; slot 0 stays unused.
        ++perLevel[static_cast<std::size_t>(s->Level)];
        ++walked;
        before = s;
    }
    Require(walked == list.Count, "Count differs from the spells walked");
    int back = 0;
    // Stops on the last spell, the one before Tail, so that Prev can walk back from there. An
    // empty list has a null Cursor at once and counts 0.
    for (list.First(); list.Cursor != nullptr && list.Cursor->Next != list.Tail; list.Next()) {
    }
    for (; list.Cursor != nullptr; list.Prev()) ++back;
    Require(back == list.Count, "the backward walk differs from Count");
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
        const int count = list.LevelCount[static_cast<std::size_t>(level)];
        Require(count == perLevel[static_cast<std::size_t>(level)],
                "LevelCount differs from the spells");
        for (int index = 0; index < count; ++index) {
            const TSpell* s = list.SpellAt(level, index);
            Require(s != nullptr && s->Level == level, "SpellAt misses a spell of its level");
        }
        // Index count is one past the last. The && runs SpellAt first, so the Cursor tested is the
        // one that call left.
        Require(list.SpellAt(level, count) == nullptr && list.Cursor == nullptr,
                "SpellAt past the level");
    }
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "quillory fuzz oracle failed: %s\n", what);
    std::abort();
}
