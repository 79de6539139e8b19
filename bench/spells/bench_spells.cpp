// Loading master lists of 2,000 to 200,000 spells, sorted and shuffled,
// beside a bare read of the same file split into lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "spells/spell_file.h"
#include "spells/spell_line.h"

namespace {

const char* const Syllables[] = {"ka", "lo", "mir", "then", "vas", "ul", "dor", "ise", "ba", "que", "rin", "sol",
                                 "tam", "wyn", "zel", "ar", "bel", "cor", "dru", "eth", "fal", "gor", "hal", "ith",
                                 "jor", "kel", "lun", "mor", "nar", "ost", "pel", "rho"};
const char* const Schools[] = {"ill", "nec", "i/e", "abj", "e/c", "c/s", "div", "alt", "alt, e/c"};

// A distinct name for every index: its digits in base 32 as syllables.
std::string NameFor(std::size_t Index)
{
    std::string Name;
    std::size_t Rest = Index;
    do {
        Name += Syllables[Rest % 32];
        Rest /= 32;
    } while (Rest != 0);
    Name[0] = static_cast<char>(Name[0] - 'a' + 'A');
    return Name + " of the " + Syllables[Index % 7] + "lark";
}

std::filesystem::path BenchDir()
{
    static const std::filesystem::path Dir = [] {
        std::string Pattern = (std::filesystem::temp_directory_path() / "quillory-bench-XXXXXX").string();
        if (mkdtemp(Pattern.data()) == nullptr)
            throw std::runtime_error("no temporary directory");
        return std::filesystem::path(Pattern);
    }();
    return Dir;
}

// The master list file of Count spells, made once per size and order.
std::string MasterFile(std::size_t Count, bool Shuffled)
{
    static std::map<std::pair<std::size_t, bool>, std::string> Made;
    auto& Path = Made[{Count, Shuffled}];
    if (!Path.empty())
        return Path;
    std::vector<std::unique_ptr<TSpell>> Spells;
    std::mt19937 Random(static_cast<std::uint32_t>(Count));
    for (std::size_t I = 0; I < Count; ++I)
        Spells.push_back(std::make_unique<TSpell>(static_cast<std::int16_t>(1 + I % 9), NameFor(I), "PTWG "[I % 5],
                                                  static_cast<std::int16_t>(I % 400), I % 2 ? 'C' : ' ',
                                                  Schools[Random() % 9]));
    std::sort(Spells.begin(), Spells.end(), [](const auto& A, const auto& B) { return CompareSpells(A.get(), B.get()) < 0; });
    if (Shuffled)
        std::shuffle(Spells.begin(), Spells.end(), Random);
    std::string Bytes;
    for (const auto& Spell : Spells)
        Bytes += SpellLine(*Spell);
    Path = (BenchDir() / ((Shuffled ? "shuffled-" : "sorted-") + std::to_string(Count) + ".dat")).string();
    const int Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (Fd < 0 || write(Fd, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()) || close(Fd) != 0)
        throw std::runtime_error("cannot write " + Path);
    return Path;
}

void Load(benchmark::State& State)
{
    const auto Count = static_cast<std::size_t>(State.range(0));
    const std::string Path = MasterFile(Count, State.range(1) != 0);
    for (auto _ : State) {
        auto List = LoadSpellFile(Path);
        State.PauseTiming();  // disposing of the list is measured apart
        if (!List || static_cast<std::size_t>(List->Count) != Count)
            State.SkipWithError("wrong spell count");
        List.reset();
        State.ResumeTiming();
    }
    State.counters["spells/s"] = benchmark::Counter(static_cast<double>(Count), benchmark::Counter::kIsIterationInvariantRate);
}

void Dispose(benchmark::State& State)
{
    const std::string Path = MasterFile(static_cast<std::size_t>(State.range(0)), State.range(1) != 0);
    for (auto _ : State) {
        State.PauseTiming();
        auto List = LoadSpellFile(Path);
        State.ResumeTiming();
        List.reset();
    }
}

// Reading the same file in large blocks and splitting it at carriage returns:
// the floor under any loader.
void BareReadAndSplit(benchmark::State& State)
{
    const auto Count = static_cast<std::size_t>(State.range(0));
    const std::string Path = MasterFile(Count, State.range(1) != 0);
    std::vector<char> Block(256 * 1024);
    for (auto _ : State) {
        const int Fd = open(Path.c_str(), O_RDONLY);
        std::size_t Lines = 0;
        std::string Partial;
        for (ssize_t Got; (Got = read(Fd, Block.data(), Block.size())) > 0;) {
            const char* At = Block.data();
            const char* End = At + Got;
            while (const char* Cr = static_cast<const char*>(std::memchr(At, '\r', static_cast<std::size_t>(End - At)))) {
                Partial.append(At, Cr);
                benchmark::DoNotOptimize(Partial.data());
                Partial.clear();
                ++Lines;
                At = Cr + 1;
            }
            Partial.append(At, End);
        }
        close(Fd);
        if (Lines != Count)
            State.SkipWithError("wrong line count");
    }
}

void Sizes(benchmark::internal::Benchmark* Bench)
{
    Bench->ArgNames({"spells", "shuffled"});
    for (const int Shuffled : {0, 1})
        for (const int Count : {2000, 20000, 200000})
            Bench->Args({Count, Shuffled});
    Bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(Load)->Apply(Sizes);
BENCHMARK(BareReadAndSplit)->Apply(Sizes);
BENCHMARK(Dispose)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(BenchDir());
    return 0;
}
