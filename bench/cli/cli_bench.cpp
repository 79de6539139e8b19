// quillory book --count 1000 for caster level 12 from the bundled master list,
// the reports written to a file: the whole subcommand, loading included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

std::string OutputFile()
{
    return (std::filesystem::temp_directory_path() / "quillory-bench-cli-books.txt").string();
}

void ThousandBooks(benchmark::State& State)
{
    const std::string Intelligence = std::to_string(State.range(0));
    const std::string Output = OutputFile();
    std::vector<std::string> Words = {"quillory", "book", "--level", "12", "--intelligence", Intelligence,
                                      "--master", QUILLORY_DATA_DIR "/SPELLS.DAT", "--count", "1000",
                                      "--seed", "1", "--output", Output};
    std::vector<char*> Argv;
    for (std::string& Word : Words)
        Argv.push_back(Word.data());
    for (auto _ : State) {
        std::ostringstream Out;
        std::ostringstream Err;
        if (RunCommandLine(static_cast<int>(Argv.size()), Argv.data(), Out, Err) != 0) {
            State.SkipWithError(Err.str().c_str());
            break;
        }
    }
    State.counters["report_bytes"] = static_cast<double>(std::filesystem::file_size(Output));
    std::filesystem::remove(Output);
}

BENCHMARK(ThousandBooks)->Arg(12)->Arg(21)->ArgName("intelligence")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
