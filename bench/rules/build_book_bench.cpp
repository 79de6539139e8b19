// BuildBook for the strongest wizard (caster level 29, intelligence 21) of
// every specialty, from a master list of 200,000 invented spells read from
// a file as the program reads its master list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_spells_data.h"
#include "rules/generation.h"
#include "rules/specialty.h"
#include "spells/random.h"
#include "spells/spell_file.h"

namespace {

constexpr int MasterSize = 200000;

TSpellList& Master() {
    static const std::unique_ptr<TSpellList> List =
        LoadSpellFile(BenchData::MasterFile(MasterSize, true));
    return *List;
}

void BuildStrongestBook(benchmark::State& State) {
    const auto Specialty = static_cast<std::int16_t>(State.range(0));
    const auto SpellChoice = static_cast<std::int16_t>(State.range(1));
    TSpellList& List = Master();
    if (List.Count != MasterSize) {
        State.SkipWithError("wrong master list");
        return;
    }
    SeedRandom(1);
    for (auto _ : State) {
        auto Book = BuildBook(29, 21, Specialty, SpellChoice, &List);
        benchmark::DoNotOptimize(Book.get());
    }
    State.SetLabel(SpecialtyName(static_cast<TSpecialty>(Specialty)) +
                   (SpellChoice == 0 ? ", all" : ", common"));
}

BENCHMARK(BuildStrongestBook)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})
    ->ArgNames({"specialty", "common"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchData::RunBenchmarks(argc, argv); }
