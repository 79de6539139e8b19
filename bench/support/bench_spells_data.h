// Master lists for the benchmarks, as a real one reads: names of 8 to 40
// characters, many sharing their first words (possessives such as
// "Fenwick's ..."), a few schools, sorted or shuffled. Every name is
// distinct; the same count gives the same file.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "spells/spell_line.h"
#include "spells/spell_list.h"

namespace BenchData {

inline const char* const Owners[] = {
    "Fenwick", "Orrin",   "Ysolde", "Tobold", "Marrow",  "Quill",  "Bastian", "Elspeth",
    "Corvin",  "Hesper",  "Idris",  "Jorund", "Kestrel", "Lunet",  "Maudry",  "Nim",
    "Osric",   "Perrin",  "Rowan",  "Sabeth", "Thane",   "Ulric",  "Vesna",   "Wendel",
    "Aldous",  "Brisa",   "Cadoc",  "Dorrit", "Emrys",   "Fiora",  "Gideon",  "Hollis",
    "Ivo",     "Jessamy", "Kaspar", "Liesl",  "Morwen",  "Nestor", "Odile",   "Pell",
    "Quenby",  "Rhoswen", "Silas",  "Tamsin", "Urien",   "Verity", "Wystan",  "Zora"};
inline const char* const Adjectives[] = {
    "Ashen",     "Brazen",  "Crimson",    "Dusky",    "Ember",    "Fleet",   "Gilded",    "Hollow",
    "Iron",      "Jade",    "Keen",       "Lucent",   "Mirefoot", "Nimble",  "Opal",      "Pallid",
    "Quiet",     "Russet",  "Sable",      "Tidal",    "Umber",    "Velvet",  "Wandering", "Yawning",
    "Zephyr",    "Amber",   "Bitter",     "Cinder",   "Dread",    "Elder",   "Frost",     "Gloom",
    "Hidden",    "Ivory",   "Jagged",     "Kindly",   "Lesser",   "Merry",   "Nether",    "Olden",
    "Prismatic", "Quaking", "Restless",   "Silent",   "Twilight", "Unseen",  "Vernal",    "Woeful",
    "Greater",   "Minor",   "Sleepless",  "Shifting", "Burning",  "Frozen",  "Shadow",    "Storm",
    "Thorned",   "Veiled",  "Whispering", "Radiant",  "Mocking",  "Patient", "Wicked",    "Lonely"};
inline const char* const Nouns[] = {
    "Anvil",  "Beacon",  "Chime",  "Doorknob", "Ember",   "Feather", "Gate",   "Hound",
    "Ink",    "Jaunt",   "Knot",   "Lattice",  "Mantle",  "Needle",  "Orb",    "Pillar",
    "Quill",  "Riddle",  "Sieve",  "Tapestry", "Urn",     "Veil",    "Ward",   "Yoke",
    "Zither", "Arrow",   "Bell",   "Cloak",    "Dart",    "Eye",     "Flame",  "Glimmer",
    "Hand",   "Icicle",  "Jewel",  "Key",      "Lantern", "Mirror",  "Net",    "Oath",
    "Path",   "Quarrel", "Rune",   "Shield",   "Trellis", "Umbra",   "Vortex", "Wall",
    "Bolt",   "Cage",    "Door",   "Echo",     "Fog",     "Grasp",   "Hammer", "Lock",
    "Mist",   "Nail",    "Sphere", "Step",     "Tongue",  "Wind",    "Stair",  "Song"};
inline const char* const Numerals[] = {"",     " II",   " III", " IV", " V",  " VI",
                                       " VII", " VIII", " IX",  " X",  " XI", " XII"};
inline const char* const Schools[] = {"ill", "nec", "i/e", "abj",      "e/c",
                                      "c/s", "div", "alt", "alt, e/c", "ill/alt"};

constexpr std::size_t OwnerCount = sizeof Owners / sizeof Owners[0];
constexpr std::size_t AdjectiveCount = sizeof Adjectives / sizeof Adjectives[0];
constexpr std::size_t NounCount = sizeof Nouns / sizeof Nouns[0];

// Index in mixed radix (noun, adjective, owner, numeral): every index its
// own name. Half the names are an owner's, the rest name the owner last.
inline std::string NameFor(std::size_t Index) {
    const std::size_t Noun = Index % NounCount;
    const std::size_t Adjective = Index / NounCount % AdjectiveCount;
    const std::size_t Owner = Index / (NounCount * AdjectiveCount) % OwnerCount;
    const std::size_t Numeral = Index / (NounCount * AdjectiveCount * OwnerCount);
    if (Numeral >= sizeof Numerals / sizeof Numerals[0])
        throw std::runtime_error("more spells than names");
    std::string Name;
    if (Owner % 2 == 0)
        Name = std::string(Owners[Owner]) + "'s " + Adjectives[Adjective] + " " + Nouns[Noun];
    else
        Name = std::string(Adjectives[Adjective]) + " " + Nouns[Noun] + " of " + Owners[Owner];
    return Name + Numerals[Numeral];
}

// The bytes of a master list of Count spells.
inline std::string MasterBytes(std::size_t Count, bool Shuffled) {
    std::vector<std::unique_ptr<TSpell>> Spells;
    Spells.reserve(Count);
    std::mt19937 Random(static_cast<std::uint32_t>(Count));
    // The names spread over all there are (a prime stride, coprime to their
    // number), so that a small list has owners of every kind too.
    constexpr std::size_t Names =
        NounCount * AdjectiveCount * OwnerCount * (sizeof Numerals / sizeof Numerals[0]);
    constexpr std::size_t Stride = 7919;
    constexpr std::size_t SchoolCount = sizeof Schools / sizeof Schools[0];
    if (Count > Names) throw std::runtime_error("more spells than names");
    for (std::size_t I = 0; I < Count; ++I) {
        const std::size_t Index = I * Stride % Names;
        Spells.push_back(std::make_unique<TSpell>(
            static_cast<std::int16_t>(1 + Random() % 9), NameFor(Index), "PTWGU"[Random() % 5],
            static_cast<std::int16_t>(1 + Random() % 400), Random() % 2 ? 'C' : ' ',
            Schools[Random() % SchoolCount]));
    }
    std::sort(Spells.begin(), Spells.end(),
              [](const auto& A, const auto& B) { return CompareSpells(A.get(), B.get()) < 0; });
    if (Shuffled) std::shuffle(Spells.begin(), Spells.end(), Random);
    std::string Bytes;
    for (const auto& Spell : Spells) Bytes += SpellLine(*Spell);
    return Bytes;
}

inline std::filesystem::path Dir() {
    static const std::filesystem::path Made = [] {
        std::string Pattern =
            (std::filesystem::temp_directory_path() / "quillory-bench-XXXXXX").string();
        if (mkdtemp(Pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
        return std::filesystem::path(Pattern);
    }();
    return Made;
}

// The file of a master list, made once per process and size and order.
inline std::string MasterFile(std::size_t Count, bool Shuffled) {
    static std::map<std::pair<std::size_t, bool>, std::string> Made;
    std::string& Path = Made[{Count, Shuffled}];
    if (!Path.empty()) return Path;
    const std::string Bytes = MasterBytes(Count, Shuffled);
    Path =
        (Dir() / ((Shuffled ? "shuffled-" : "sorted-") + std::to_string(Count) + ".dat")).string();
    const int Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (Fd < 0 || write(Fd, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()) ||
        close(Fd) != 0)
        throw std::runtime_error("cannot write " + Path);
    return Path;
}

inline void RemoveFiles() {
    std::error_code Ignored;
    std::filesystem::remove_all(Dir(), Ignored);
}

// The main of a benchmark program that uses these files: the benchmarks
// asked for, then After (a report of its own, or nothing), then the files
// go.
inline int RunBenchmarks(int argc, char** argv, void (*After)() = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (After != nullptr) After();
    benchmark::Shutdown();
    RemoveFiles();
    return 0;
}

}  // namespace BenchData
