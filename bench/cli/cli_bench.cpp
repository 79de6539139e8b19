// The subcommands run whole, loading included: quillory book --count 1000
// for caster level 12 from the bundled master list and for the strongest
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

int RunWords(std::vector<std::string> Words, std::string& Errors) {
    std::vector<char*> Argv;
    for (std::string& Word : Words) Argv.push_back(Word.data());
    std::ostringstream Out;
    std::ostringstream Err;
    const int Status = RunCommandLine(static_cast<int>(Argv.size()), Argv.data(), Out, Err);
    Errors = Err.str();
    return Status;
}

// quillory book with Words and an --output file, the reports' size counted.
void RunBooks(benchmark::State& State, std::vector<std::string> Words) {
    const std::string Output = OutputFile();
    Words.insert(Words.end(), {"--output", Output});
    for (auto _ : State) {
        std::string Errors;
        if (RunWords(Words, Errors) != 0) {
            State.SkipWithError(Errors.c_str());
            break;
        }
    }
    State.counters["report_bytes"] = static_cast<double>(std::filesystem::file_size(Output));
    std::filesystem::remove(Output);
}

void ThousandBooks(benchmark::State& State) {
    RunBooks(State,
             {"quillory", "book", "--level", "12", "--intelligence", std::to_string(State.range(0)),
              "--master", QUILLORY_DATA_DIR "/SPELLS.DAT", "--count", "1000", "--seed", "1"});
}

void ThousandConjurerBooksFrom200000(benchmark::State& State) {
    RunBooks(State, {"quillory", "book", "--level", "29", "--intelligence", "21", "--specialty",
                     "conjurer", "--master", BenchData::MasterFile(200000, true), "--count", "1000",
                     "--seed", "1"});
}

// quillory check finds nothing in an exported list: the whole time is
// reading, splitting and the test for repeats.
void Check200000Shuffled(benchmark::State& State) {
    const std::string Master = BenchData::MasterFile(200000, true);
    for (auto _ : State) {
        std::string Errors;
        if (RunWords({"quillory", "check", Master}, Errors) != 0) {
            State.SkipWithError(Errors.c_str());
            break;
        }
    }
}

void Load200000Shuffled(benchmark::State& State) {
    const std::string Master = BenchData::MasterFile(200000, true);
    for (auto _ : State) {
        auto List = LoadSpellFile(Master);
        benchmark::DoNotOptimize(List.get());
        State.PauseTiming();
        List.reset();
        State.ResumeTiming();
    }
}

BENCHMARK(ThousandBooks)->Arg(12)->Arg(21)->ArgName("intelligence")->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandConjurerBooksFrom200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Check200000Shuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(Load200000Shuffled)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchData::RunBenchmarks(argc, argv); }
