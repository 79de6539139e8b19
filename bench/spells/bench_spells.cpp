// Loading master lists of 2,000 to 20,000,000 spells, sorted and shuffled,
// beside a bare read of the same file that splits lines and comma fields
// (the floor under any loader; also the lines-only figure), quillory
// check's review and, where it is installed, a columnar engine. The
// in-process runs come first; then each runs alone in a fresh process,
// several times, for times, heap per spell and peak memory.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bare_read.h"
#include "bench/support/bench_spells_data.h"
#include "cli/file_review.h"
#include "spells/parallel.h"
#include "spells/spell_file.h"
#include "spells/spell_file_source.h"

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

// Prints: milliseconds, heap bytes held afterwards, peak and resident KiB,
// and the count of spells, lines or findings. Modes: load (on every core),
// load1 (on one), check (quillory check's review, nothing found in these
// files), fields and lines (the bare reads). The list is not freed: the
// process ends, as the command line does.
int RunOnce(const std::string& mode, const std::string& path) {
    if (mode == "load1") setenv("QUILLORY_THREADS", "1", 1);
    const std::size_t heapBefore = HeapBytes();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TSpellList> list;
    TBareTally tally;
    long count = 0;
    if (mode == "load" || mode == "load1") {
        list = LoadSpellFile(path);
        count = list ? list->Count : 0;
    } else if (mode == "check") {
        const TSpellFileSource file(path, TSourceKinds::RegularAndPipes);
        count = ReviewSpellFile(file, TCasterRules{}, [](long, std::string_view) {
                    return true;
                }).Findings;
    } else {
        tally = mode == "fields" ? BareReadFields(path.c_str()) : BareReadLines(path.c_str());
        count = static_cast<long>(tally.Lines);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(tally.Sum);
    std::printf("%.3f %zu %ld %ld %ld\n", ms, HeapBytes() - heapBefore, StatusKiB("VmHWM:"),
                StatusKiB("VmRSS:"), count);
    std::fflush(stdout);
    list.release();  // left to the end of the process
    _exit(0);
}

struct TOnce {
    double Ms = 0;
    double Heap = 0;
    double PeakKiB = 0;
    double ResidentKiB = 0;
    bool Ran = false;
};

// The first line of Argv's standard output, run in a fresh process.
std::string OutputOf(const std::vector<std::string>& argv) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> words;
        for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
        words.push_back(nullptr);
        execv(words[0], words.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

TOnce SpawnOnce(const std::string& mode, const std::string& path) {
    const std::string text = OutputOf({"/proc/self/exe", "--once", mode, path});
    TOnce once;
    once.Ran = std::sscanf(text.c_str(), "%lf %lf %lf %lf", &once.Ms, &once.Heap, &once.PeakKiB,
                           &once.ResidentKiB) == 4;
    return once;
}

// The columnar engine through node, when `make bench` installed it: the
// folder of its npm install is QUILLORY_ENGINE_DIR.
std::string EngineDir() {
    const char* dir = std::getenv("QUILLORY_ENGINE_DIR");
    if (dir == nullptr || !std::filesystem::exists(std::string(dir) + "/node_modules/@duckdb"))
        return {};
    return dir;
}

TOnce SpawnEngine(const std::string& path) {
    const std::string text =
        OutputOf({"/usr/bin/env", "node", QUILLORY_ENGINE_SCRIPT, EngineDir(), path});
    TOnce once;
    once.Ran = std::sscanf(text.c_str(), "%lf", &once.Ms) == 1;
    return once;
}

TOnce MedianOf(std::vector<TOnce> all) {
    std::sort(all.begin(), all.end(), [](const TOnce& a, const TOnce& b) { return a.Ms < b.Ms; });
    return all[all.size() / 2];
}

// Each way of reading takes its turn in every run, so that a machine whose
// speed drifts while they run (a shared one) slows all of them alike.
struct TTurns {
    TOnce Loaded;
    TOnce OneThread;
    TOnce Fields;
    TOnce Lines;
    TOnce Checked;
    TOnce Engine;
};
TTurns InTurns(const std::string& path, int runs, bool engine) {
    std::vector<TOnce> loaded, oneThread, fields, lines, checked, engines;
    for (int run = 0; run < runs; ++run) {
        loaded.push_back(SpawnOnce("load", path));
        oneThread.push_back(SpawnOnce("load1", path));
        fields.push_back(SpawnOnce("fields", path));
        lines.push_back(SpawnOnce("lines", path));
        checked.push_back(SpawnOnce("check", path));
        if (engine) engines.push_back(SpawnEngine(path));
    }
    return {MedianOf(loaded), MedianOf(oneThread), MedianOf(fields),
            MedianOf(lines),  MedianOf(checked),   engine ? MedianOf(engines) : TOnce{}};
}

void FreshProcessTable() {
    const bool engine = !EngineDir().empty();
    const unsigned threads = WorkerThreads();
    std::printf(
        "\n%s\nFresh process, median of the runs, all taking turns; %u threads; the bare "
        "read splits lines and comma fields (-O2)\n",
        bench_data::MachineLine().c_str(), threads);
    if (!engine)
        std::printf(
            "(no engine row: @duckdb/node-api is not installed; `make bench` installs it "
            "with npm into build/bench/npm)\n");
    std::printf("%-20s %9s %9s %9s %7s %9s %7s %9s %7s %11s %9s %8s %7s\n", "file", "load ms",
                "1 thr ms", "fields ms", "1/bare", "lines ms", "B/spell", "check ms", "/1 thr",
                "peak MiB", "chk MiB", "engine", "/engine");
    double loadMs[3][2] = {};
    const std::size_t counts[] = {200000, 2000000, 20000000};
    for (int size = 0; size < 3; ++size)
        for (const int shuffled : {0, 1}) {
            const std::size_t count = counts[size];
            const std::string path = bench_data::MasterFile(count, shuffled != 0);
            // A large load is at the mercy of how fast the system hands
            // out fresh memory, which varies from run to run: more runs.
            const int runs = count > 10000000 ? 5 : count > 1000000 ? 9 : 11;
            const TTurns turns = InTurns(path, runs, engine && count >= 2000000);
            loadMs[size][shuffled] = turns.OneThread.Ms;
            const std::string name = std::to_string(count) + (shuffled ? " shuffled" : " sorted");
            char engineText[2][16] = {"-", "-"};
            if (turns.Engine.Ran) {
                std::snprintf(engineText[0], sizeof engineText[0], "%.1f", turns.Engine.Ms);
                std::snprintf(engineText[1], sizeof engineText[1], "%.2fx",
                              turns.Loaded.Ms / turns.Engine.Ms);
            }
            std::printf(
                "%-20s %9.1f %9.1f %9.1f %6.1fx %9.1f %7.1f %9.1f %6.2fx %5.0f/%-5.0f %9.0f "
                "%8s %7s\n",
                name.c_str(), turns.Loaded.Ms, turns.OneThread.Ms, turns.Fields.Ms,
                turns.OneThread.Ms / turns.Fields.Ms, turns.Lines.Ms,
                turns.OneThread.Heap / static_cast<double>(count), turns.Checked.Ms,
                turns.Checked.Ms / turns.OneThread.Ms, turns.Loaded.PeakKiB / 1024,
                turns.OneThread.PeakKiB / 1024, turns.Checked.PeakKiB / 1024, engineText[0],
                engineText[1]);
            bench_data::RemoveFile(count, shuffled != 0);
        }
    std::printf("ten times the spells, on one thread: %.1fx the time sorted, %.1fx shuffled\n",
                loadMs[1][0] / loadMs[0][0], loadMs[1][1] / loadMs[0][1]);
    std::printf(
        "load: on every core; 1 thr: on one (QUILLORY_THREADS=1), its heap per spell "
        "after the load; check: quillory check's review, beside the load on one thread; "
        "peak MiB: every core / one thread; engine: @duckdb/node-api reading the file as "
        "CSV and sorting it on all its threads, the query alone\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) return RunOnce(argv[2], argv[3]);
    return bench_data::RunBenchmarks(argc, argv, FreshProcessTable);
}
