// The subcommands run whole, loading included: quillory book --count 1000
// for caster level 12 from the bundled master list, as the text report and
// as one HTML page (which must stay under 2 s), and for the strongest
// Conjurer from 200,000 spells, the reports written to a file; quillory
// check on 200,000 shuffled spells beside loading the same file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_spells_data.h"
#include "cli/command_line.h"
#include "spells/spell_file.h"

namespace {

std::string OutputFile() {
    return (std::filesystem::temp_directory_path() / "quillory-bench-cli-books.txt").string();
}

int RunWords(std::vector<std::string> words, std::string& errors) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    errors = err.str();
    return status;
}

// quillory book with Words and an --output file, the reports' size counted.
void RunBooks(benchmark::State& state, std::vector<std::string> words) {
    const std::string output = OutputFile();
    words.insert(words.end(), {"--output", output});
    for (auto _ : state) {
        std::string errors;
        if (RunWords(words, errors) != 0) {
            state.SkipWithError(errors.c_str());
            break;
        }
    }
    state.counters["report_bytes"] = static_cast<double>(std::filesystem::file_size(output));
    std::filesystem::remove(output);
}

void ThousandBooks(benchmark::State& state) {
    RunBooks(state,
             {"quillory", "book", "--level", "12", "--intelligence", std::to_string(state.range(0)),
              "--master", QUILLORY_DATA_DIR "/SPELLS.DAT", "--count", "1000", "--seed", "1"});
}

// The same thousand books as one HTML page, sheets and cards.
void ThousandBooksToHtml(benchmark::State& state) {
    RunBooks(state, {"quillory", "book", "--level", "12", "--intelligence", "12", "--master",
                     QUILLORY_DATA_DIR "/SPELLS.DAT", "--count", "1000", "--seed", "1", "--format",
                     "html"});
}

void ThousandConjurerBooksFrom200000(benchmark::State& state) {
    RunBooks(state, {"quillory", "book", "--level", "29", "--intelligence", "21", "--specialty",
                     "conjurer", "--master", bench_data::MasterFile(200000, true), "--count",
                     "1000", "--seed", "1"});
}

// quillory check finds nothing in an exported list: the whole time is
// reading, splitting and the test for repeats.
void Check200000Shuffled(benchmark::State& state) {
    const std::string master = bench_data::MasterFile(200000, true);
    for (auto _ : state) {
        std::string errors;
        if (RunWords({"quillory", "check", master}, errors) != 0) {
            state.SkipWithError(errors.c_str());
            break;
        }
    }
}

void Load200000Shuffled(benchmark::State& state) {
    const std::string master = bench_data::MasterFile(200000, true);
    for (auto _ : state) {
        auto list = LoadSpellFile(master);
        benchmark::DoNotOptimize(list.get());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(ThousandBooks)->Arg(12)->Arg(21)->ArgName("intelligence")->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandBooksToHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandConjurerBooksFrom200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Check200000Shuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(Load200000Shuffled)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_data::RunBenchmarks(argc, argv); }
