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
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "spells/spell_line.h"
#include "spells/spell_list.h"

namespace bench_data {

inline const char* const kOwners[] = {
    "Fenwick", "Orrin",   "Ysolde", "Tobold", "Marrow",  "Quill",  "Bastian", "Elspeth",
    "Corvin",  "Hesper",  "Idris",  "Jorund", "Kestrel", "Lunet",  "Maudry",  "Nim",
    "Osric",   "Perrin",  "Rowan",  "Sabeth", "Thane",   "Ulric",  "Vesna",   "Wendel",
    "Aldous",  "Brisa",   "Cadoc",  "Dorrit", "Emrys",   "Fiora",  "Gideon",  "Hollis",
    "Ivo",     "Jessamy", "Kaspar", "Liesl",  "Morwen",  "Nestor", "Odile",   "Pell",
    "Quenby",  "Rhoswen", "Silas",  "Tamsin", "Urien",   "Verity", "Wystan",  "Zora"};
inline const char* const kAdjectives[] = {
    "Ashen",     "Brazen",  "Crimson",    "Dusky",    "Ember",    "Fleet",   "Gilded",    "Hollow",
    "Iron",      "Jade",    "Keen",       "Lucent",   "Mirefoot", "Nimble",  "Opal",      "Pallid",
    "Quiet",     "Russet",  "Sable",      "Tidal",    "Umber",    "Velvet",  "Wandering", "Yawning",
    "Zephyr",    "Amber",   "Bitter",     "Cinder",   "Dread",    "Elder",   "Frost",     "Gloom",
    "Hidden",    "Ivory",   "Jagged",     "Kindly",   "Lesser",   "Merry",   "Nether",    "Olden",
    "Prismatic", "Quaking", "Restless",   "Silent",   "Twilight", "Unseen",  "Vernal",    "Woeful",
    "Greater",   "Minor",   "Sleepless",  "Shifting", "Burning",  "Frozen",  "Shadow",    "Storm",
    "Thorned",   "Veiled",  "Whispering", "Radiant",  "Mocking",  "Patient", "Wicked",    "Lonely"};
inline const char* const kNouns[] = {
    "Anvil",  "Beacon",  "Chime",  "Doorknob", "Ember",   "Feather", "Gate",   "Hound",
    "Ink",    "Jaunt",   "Knot",   "Lattice",  "Mantle",  "Needle",  "Orb",    "Pillar",
    "Quill",  "Riddle",  "Sieve",  "Tapestry", "Urn",     "Veil",    "Ward",   "Yoke",
    "Zither", "Arrow",   "Bell",   "Cloak",    "Dart",    "Eye",     "Flame",  "Glimmer",
    "Hand",   "Icicle",  "Jewel",  "Key",      "Lantern", "Mirror",  "Net",    "Oath",
    "Path",   "Quarrel", "Rune",   "Shield",   "Trellis", "Umbra",   "Vortex", "Wall",
    "Bolt",   "Cage",    "Door",   "Echo",     "Fog",     "Grasp",   "Hammer", "Lock",
    "Mist",   "Nail",    "Sphere", "Step",     "Tongue",  "Wind",    "Stair",  "Song"};
inline const char* const kNumerals[] = {"",     " II",   " III", " IV", " V",  " VI",
                                        " VII", " VIII", " IX",  " X",  " XI", " XII"};
inline const char* const kSchools[] = {"ill", "nec", "i/e", "abj",      "e/c",
                                       "c/s", "div", "alt", "alt, e/c", "ill/alt"};

constexpr std::size_t kOwnerCount = sizeof kOwners / sizeof kOwners[0];
constexpr std::size_t kAdjectiveCount = sizeof kAdjectives / sizeof kAdjectives[0];
constexpr std::size_t kNounCount = sizeof kNouns / sizeof kNouns[0];

// Index in mixed radix (noun, adjective, owner, numeral, round): every
// index its own name. Half the names are an owner's, the rest name the owner last.
inline std::string NameFor(std::size_t index) {
    const std::size_t noun = index % kNounCount;
    const std::size_t adjective = index / kNounCount % kAdjectiveCount;
    const std::size_t owner = index / (kNounCount * kAdjectiveCount) % kOwnerCount;
    constexpr std::size_t numerals = sizeof kNumerals / sizeof kNumerals[0];
    const std::size_t numeral = index / (kNounCount * kAdjectiveCount * kOwnerCount) % numerals;
    // Past the names of one round, a round number after them.
    const std::size_t round = index / (kNounCount * kAdjectiveCount * kOwnerCount * numerals);
    std::string name;
    if (owner % 2 == 0)
        name = std::string(kOwners[owner]) + "'s " + kAdjectives[adjective] + " " + kNouns[noun];
    else
        name = std::string(kAdjectives[adjective]) + " " + kNouns[noun] + " of " + kOwners[owner];
    name += kNumerals[numeral];
    return round == 0 ? name : name + " " + std::to_string(round + 1);
}

// The bytes of a master list of Count spells.
inline std::string MasterBytes(std::size_t count, bool shuffled) {
    std::vector<std::unique_ptr<TSpell>> spells;
    spells.reserve(count);
    std::mt19937 random(static_cast<std::uint32_t>(count));
    // The names spread over all there are (a prime stride, coprime to their
    // number), so that a small list has owners of every kind too.
    // As many rounds of names as the count needs.
    constexpr std::size_t round =
        kNounCount * kAdjectiveCount * kOwnerCount * (sizeof kNumerals / sizeof kNumerals[0]);
    const std::size_t names = round * ((count + round - 1) / round);
    constexpr std::size_t stride = 7919;  // a prime that divides no number of names made here
    constexpr std::size_t schoolCount = sizeof kSchools / sizeof kSchools[0];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = i * stride % names;
        spells.push_back(TSpell::Make(static_cast<std::int16_t>(1 + random() % 9), NameFor(index),
                                      "PTWGU"[random() % 5],
                                      static_cast<std::int16_t>(1 + random() % 400),
                                      random() % 2 ? 'C' : ' ', kSchools[random() % schoolCount]));
    }
    std::sort(spells.begin(), spells.end(),
              [](const auto& a, const auto& b) { return CompareSpells(a.get(), b.get()) < 0; });
    if (shuffled) std::shuffle(spells.begin(), spells.end(), random);
    std::string bytes;
    for (const auto& spell : spells) bytes += SpellLine(*spell);
    return bytes;
}

inline std::filesystem::path Dir() {
    static const std::filesystem::path kMade = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillory-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
        return std::filesystem::path(pattern);
    }();
    return kMade;
}

// The file of a master list, made once per process and size and order.
inline std::string MasterFile(std::size_t count, bool shuffled) {
    static std::map<std::pair<std::size_t, bool>, std::string> made;
    std::string& path = made[{count, shuffled}];
    if (!path.empty()) return path;
    const std::string bytes = MasterBytes(count, shuffled);
    path =
        (Dir() / ((shuffled ? "shuffled-" : "sorted-") + std::to_string(count) + ".dat")).string();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        close(fd) != 0)
        throw std::runtime_error("cannot write " + path);
    return path;
}

// The file of a master list made by MasterFile goes, once it is measured:
// the largest take a gigabyte of disk.
inline void RemoveFile(std::size_t count, bool shuffled) {
    std::error_code ignored;
    std::filesystem::remove(
        Dir() / ((shuffled ? "shuffled-" : "sorted-") + std::to_string(count) + ".dat"), ignored);
}

inline void RemoveFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(Dir(), ignored);
}

// The main of a benchmark program that uses these files: the benchmarks
// asked for, then After (a report of its own, or nothing), then the files
// go.
// When and where a table was measured, for the README that copies it: the
// date, the processor, its hardware threads and the memory.
inline std::string MachineLine() {
    std::string model = "an unknown processor";
    std::string memory;
    std::ifstream cpu("/proc/cpuinfo");
    for (std::string line; std::getline(cpu, line);)
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    std::ifstream info("/proc/meminfo");
    for (std::string line; std::getline(info, line);)
        if (line.rfind("MemTotal:", 0) == 0) {
            const double kib = std::stod(line.substr(9));
            memory = ", " + std::to_string(static_cast<int>(kib / (1024 * 1024) + 0.5)) + " GiB";
            break;
        }
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return std::string("Measured ") + date + " on " + model + ", " +
           std::to_string(std::thread::hardware_concurrency()) + " hardware threads" + memory;
}

inline int RunBenchmarks(int argc, char** argv, void (*after)() = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (after != nullptr) after();
    benchmark::Shutdown();
    RemoveFiles();
    return 0;
}

}  // namespace bench_data
