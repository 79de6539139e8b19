// Loading master lists of 2,000 to 2,000,000 spells, sorted and shuffled,
// beside a bare read of the same file that splits lines and comma fields
// (the floor under any loader; also the lines-only figure). The in-process
// runs come first; then each load and each bare read runs alone in a fresh
// process, several times, for times, heap per spell and peak memory.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bare_read.h"
#include "bench/support/bench_spells_data.h"
#include "spells/spell_file.h"

namespace {

void Load(benchmark::State& State) {
    const auto Count = static_cast<std::size_t>(State.range(0));
    const std::string Path = BenchData::MasterFile(Count, State.range(1) != 0);
    for (auto _ : State) {
        auto List = LoadSpellFile(Path);
        State.PauseTiming();  // disposing of the list is measured apart
        if (!List || static_cast<std::size_t>(List->Count) != Count)
            State.SkipWithError("wrong spell count");
        List.reset();
        State.ResumeTiming();
    }
    State.counters["spells/s"] = benchmark::Counter(static_cast<double>(Count),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void Dispose(benchmark::State& State) {
    const std::string Path =
        BenchData::MasterFile(static_cast<std::size_t>(State.range(0)), State.range(1) != 0);
    for (auto _ : State) {
        State.PauseTiming();
        auto List = LoadSpellFile(Path);
        State.ResumeTiming();
        List.reset();
    }
}

void BareReadWithFields(benchmark::State& State) {
    const auto Count = static_cast<std::size_t>(State.range(0));
    const std::string Path = BenchData::MasterFile(Count, State.range(1) != 0);
    for (auto _ : State) {
        const TBareTally Tally = BareReadFields(Path.c_str());
        benchmark::DoNotOptimize(Tally.Sum);
        if (Tally.Lines != Count || Tally.Fields != Count * 6)
            State.SkipWithError("wrong line or field count");
    }
}

void BareReadLinesOnly(benchmark::State& State) {
    const auto Count = static_cast<std::size_t>(State.range(0));
    const std::string Path = BenchData::MasterFile(Count, State.range(1) != 0);
    for (auto _ : State) {
        const TBareTally Tally = BareReadLines(Path.c_str());
        benchmark::DoNotOptimize(Tally.Sum);
        if (Tally.Lines != Count) State.SkipWithError("wrong line count");
    }
}

void Sizes(benchmark::internal::Benchmark* Bench) {
    Bench->ArgNames({"spells", "shuffled"});
    for (const int Shuffled : {0, 1})
        for (const int Count : {2000, 20000, 200000}) Bench->Args({Count, Shuffled});
    Bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(Load)->Apply(Sizes);
BENCHMARK(BareReadWithFields)->Apply(Sizes);
BENCHMARK(BareReadLinesOnly)->Apply(Sizes);
// Disposing costs a call per block now: a fixed number of rounds, or the
// untimed loads between them would take minutes.
BENCHMARK(Dispose)->Apply(Sizes)->Iterations(20);

// ---- One run in a fresh process ----

std::size_t HeapBytes() {
    const struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
}

long StatusKiB(const char* Field) {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    const std::size_t Length = std::strlen(Field);
    while (std::getline(Status, Line))
        if (Line.compare(0, Length, Field) == 0) return std::stol(Line.substr(Length + 1));
    return -1;
}

// Prints: milliseconds, heap bytes held afterwards, peak and resident KiB.
// The list is not freed: the process ends, as the command line does.
int RunOnce(const std::string& Mode, const std::string& Path) {
    const std::size_t HeapBefore = HeapBytes();
    const auto Start = std::chrono::steady_clock::now();
    std::unique_ptr<TSpellList> List;
    TBareTally Tally;
    if (Mode == "load")
        List = LoadSpellFile(Path);
    else if (Mode == "fields")
        Tally = BareReadFields(Path.c_str());
    else
        Tally = BareReadLines(Path.c_str());
    const double Ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    benchmark::DoNotOptimize(Tally.Sum);
    std::printf("%.3f %zu %ld %ld %d\n", Ms, HeapBytes() - HeapBefore, StatusKiB("VmHWM:"),
                StatusKiB("VmRSS:"), List ? List->Count : static_cast<int>(Tally.Lines));
    std::fflush(stdout);
    List.release();  // left to the end of the process
    _exit(0);
}

struct TOnce {
    double Ms = 0;
    double Heap = 0;
    double PeakKiB = 0;
    double ResidentKiB = 0;
};

TOnce SpawnOnce(const std::string& Mode, const std::string& Path) {
    int Pipe[2];
    if (pipe(Pipe) != 0) return {};
    const pid_t Child = fork();
    if (Child == 0) {
        dup2(Pipe[1], 1);
        close(Pipe[0]);
        close(Pipe[1]);
        execl("/proc/self/exe", "bench_spells", "--once", Mode.c_str(), Path.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(Pipe[1]);
    char Text[256] = {};
    const ssize_t Got = read(Pipe[0], Text, sizeof Text - 1);
    close(Pipe[0]);
    int Status = 0;
    waitpid(Child, &Status, 0);
    TOnce Once;
    if (Got > 0)
        std::sscanf(Text, "%lf %lf %lf %lf", &Once.Ms, &Once.Heap, &Once.PeakKiB,
                    &Once.ResidentKiB);
    return Once;
}

TOnce MedianOf(std::vector<TOnce> All) {
    std::sort(All.begin(), All.end(), [](const TOnce& A, const TOnce& B) { return A.Ms < B.Ms; });
    return All[All.size() / 2];
}

// The load and the bare reads take turns, so that a machine whose speed
// drifts while they run (a shared one) slows all of them alike.
struct TTurns {
    TOnce Loaded;
    TOnce Fields;
    TOnce Lines;
};
TTurns InTurns(const std::string& Path, int Runs) {
    std::vector<TOnce> Loaded, Fields, Lines;
    for (int Run = 0; Run < Runs; ++Run) {
        Loaded.push_back(SpawnOnce("load", Path));
        Fields.push_back(SpawnOnce("fields", Path));
        Lines.push_back(SpawnOnce("lines", Path));
    }
    return {MedianOf(Loaded), MedianOf(Fields), MedianOf(Lines)};
}

void FreshProcessTable() {
    std::printf(
        "\nFresh process, median of the runs; the bare read splits lines and comma fields (-O2)\n");
    std::printf("%-22s %10s %10s %7s %10s %12s %14s\n", "file", "load ms", "fields ms", "ratio",
                "lines ms", "heap/spell B", "peak/resident");
    double Ratios[2][2] = {};
    double LoadMs[2][2] = {};
    const std::size_t Counts[] = {200000, 2000000};
    for (int Size = 0; Size < 2; ++Size)
        for (const int Shuffled : {0, 1}) {
            const std::size_t Count = Counts[Size];
            const std::string Path = BenchData::MasterFile(Count, Shuffled != 0);
            // A large load is at the mercy of how fast the system hands
            // out fresh memory, which varies from run to run: more runs.
            const int Runs = Count > 1000000 ? 9 : 11;
            const auto [Loaded, Fields, Lines] = InTurns(Path, Runs);
            Ratios[Size][Shuffled] = Loaded.Ms / Fields.Ms;
            LoadMs[Size][Shuffled] = Loaded.Ms;
            const std::string Name = std::to_string(Count) + (Shuffled ? " shuffled" : " sorted");
            std::printf("%-22s %10.1f %10.2f %6.1fx %10.2f %12.1f %8.0f/%.0f MiB\n", Name.c_str(),
                        Loaded.Ms, Fields.Ms, Ratios[Size][Shuffled], Lines.Ms,
                        Loaded.Heap / static_cast<double>(Count), Loaded.PeakKiB / 1024,
                        Loaded.ResidentKiB / 1024);
        }
    std::printf("ten times the spells: %.1fx the time sorted, %.1fx shuffled\n",
                LoadMs[1][0] / LoadMs[0][0], LoadMs[1][1] / LoadMs[0][1]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) return RunOnce(argv[2], argv[3]);
    return BenchData::RunBenchmarks(argc, argv, FreshProcessTable);
}
