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

void Load(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string path = bench_data::MasterFile(count, state.range(1) != 0);
    for (auto _ : state) {
        auto list = LoadSpellFile(path);
        state.PauseTiming();  // disposing of the list is measured apart
        if (!list || static_cast<std::size_t>(list->Count) != count)
            state.SkipWithError("wrong spell count");
        list.reset();
        state.ResumeTiming();
    }
    state.counters["spells/s"] = benchmark::Counter(static_cast<double>(count),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void Dispose(benchmark::State& state) {
    const std::string path =
        bench_data::MasterFile(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto list = LoadSpellFile(path);
        state.ResumeTiming();
        list.reset();
    }
}

void BareReadWithFields(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string path = bench_data::MasterFile(count, state.range(1) != 0);
    for (auto _ : state) {
        const TBareTally tally = BareReadFields(path.c_str());
        benchmark::DoNotOptimize(tally.Sum);
        if (tally.Lines != count || tally.Fields != count * 6)
            state.SkipWithError("wrong line or field count");
    }
}

void BareReadLinesOnly(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string path = bench_data::MasterFile(count, state.range(1) != 0);
    for (auto _ : state) {
        const TBareTally tally = BareReadLines(path.c_str());
        benchmark::DoNotOptimize(tally.Sum);
        if (tally.Lines != count) state.SkipWithError("wrong line count");
    }
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"spells", "shuffled"});
    for (const int shuffled : {0, 1})
        for (const int count : {2000, 20000, 200000}) bench->Args({count, shuffled});
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(Load)->Apply(Sizes);
BENCHMARK(BareReadWithFields)->Apply(Sizes);
BENCHMARK(BareReadLinesOnly)->Apply(Sizes);
// Disposing costs a call per block now: a fixed number of rounds, or the
// untimed loads between them would take minutes.
BENCHMARK(Dispose)->Apply(Sizes)->Iterations(20);

// ---- One run in a fresh process ----

std::size_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0) return std::stol(line.substr(length + 1));
    return -1;
}

// Prints: milliseconds, heap bytes held afterwards, peak and resident KiB.
// The list is not freed: the process ends, as the command line does.
int RunOnce(const std::string& mode, const std::string& path) {
    const std::size_t heapBefore = HeapBytes();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TSpellList> list;
    TBareTally tally;
    if (mode == "load")
        list = LoadSpellFile(path);
    else if (mode == "fields")
        tally = BareReadFields(path.c_str());
    else
        tally = BareReadLines(path.c_str());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(tally.Sum);
    std::printf("%.3f %zu %ld %ld %d\n", ms, HeapBytes() - heapBefore, StatusKiB("VmHWM:"),
                StatusKiB("VmRSS:"), list ? list->Count : static_cast<int>(tally.Lines));
    std::fflush(stdout);
    list.release();  // left to the end of the process
    _exit(0);
}

struct TOnce {
    double Ms = 0;
    double Heap = 0;
    double PeakKiB = 0;
    double ResidentKiB = 0;
};

TOnce SpawnOnce(const std::string& mode, const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl("/proc/self/exe", "bench_spells", "--once", mode.c_str(), path.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char text[256] = {};
    const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    TOnce once;
    if (got > 0)
        std::sscanf(text, "%lf %lf %lf %lf", &once.Ms, &once.Heap, &once.PeakKiB,
                    &once.ResidentKiB);
    return once;
}

TOnce MedianOf(std::vector<TOnce> all) {
    std::sort(all.begin(), all.end(), [](const TOnce& a, const TOnce& b) { return a.Ms < b.Ms; });
    return all[all.size() / 2];
}

// The load and the bare reads take turns, so that a machine whose speed
// drifts while they run (a shared one) slows all of them alike.
struct TTurns {
    TOnce Loaded;
    TOnce Fields;
    TOnce Lines;
};
TTurns InTurns(const std::string& path, int runs) {
    std::vector<TOnce> loaded, fields, lines;
    for (int run = 0; run < runs; ++run) {
        loaded.push_back(SpawnOnce("load", path));
        fields.push_back(SpawnOnce("fields", path));
        lines.push_back(SpawnOnce("lines", path));
    }
    return {MedianOf(loaded), MedianOf(fields), MedianOf(lines)};
}

void FreshProcessTable() {
    std::printf(
        "\nFresh process, median of the runs; the bare read splits lines and comma fields (-O2)\n");
    std::printf("%-22s %10s %10s %7s %10s %12s %14s\n", "file", "load ms", "fields ms", "ratio",
                "lines ms", "heap/spell B", "peak/resident");
    double ratios[2][2] = {};
    double loadMs[2][2] = {};
    const std::size_t counts[] = {200000, 2000000};
    for (int size = 0; size < 2; ++size)
        for (const int shuffled : {0, 1}) {
            const std::size_t count = counts[size];
            const std::string path = bench_data::MasterFile(count, shuffled != 0);
            // A large load is at the mercy of how fast the system hands
            // out fresh memory, which varies from run to run: more runs.
            const int runs = count > 1000000 ? 9 : 11;
            const auto [Loaded, Fields, Lines] = InTurns(path, runs);
            ratios[size][shuffled] = Loaded.Ms / Fields.Ms;
            loadMs[size][shuffled] = Loaded.Ms;
            const std::string name = std::to_string(count) + (shuffled ? " shuffled" : " sorted");
            std::printf("%-22s %10.1f %10.2f %6.1fx %10.2f %12.1f %8.0f/%.0f MiB\n", name.c_str(),
                        Loaded.Ms, Fields.Ms, ratios[size][shuffled], Lines.Ms,
                        Loaded.Heap / static_cast<double>(count), Loaded.PeakKiB / 1024,
                        Loaded.ResidentKiB / 1024);
        }
    std::printf("ten times the spells: %.1fx the time sorted, %.1fx shuffled\n",
                loadMs[1][0] / loadMs[0][0], loadMs[1][1] / loadMs[0][1]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) return RunOnce(argv[2], argv[3]);
    return bench_data::RunBenchmarks(argc, argv, FreshProcessTable);
}
