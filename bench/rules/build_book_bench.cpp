// BuildBook for the strongest wizard (caster level 29, intelligence 21) of
// every specialty, from a master list of 200,000 invented spells read from
// a file as the program reads its master list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_spells_data.h"
#include "rules/generation.h"
#include "rules/wizard_kind.h"
#include "spells/random.h"
#include "spells/spell_file.h"

namespace {

constexpr int kMasterSize = 200000;

TSpellList& Master() {
    static const std::unique_ptr<TSpellList> kList =
        LoadSpellFile(bench_data::MasterFile(kMasterSize, true));
    return *kList;
}

void BuildStrongestBook(benchmark::State& state) {
    const auto specialty = static_cast<std::int16_t>(state.range(0));
    const auto spellChoice = static_cast<std::int16_t>(state.range(1));
    TSpellList& list = Master();
    if (list.Count != kMasterSize) {
        state.SkipWithError("wrong master list");
        return;
    }
    SeedRandom(1);
    for (auto _ : state) {
        auto book = BuildBook(29, 21, specialty, spellChoice, &list);
        benchmark::DoNotOptimize(book.get());
    }
    state.SetLabel(SpecialtyName(static_cast<TSpecialty>(specialty)) +
                   (spellChoice == 0 ? ", all" : ", common"));
}

BENCHMARK(BuildStrongestBook)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})
    ->ArgNames({"specialty", "common"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_data::RunBenchmarks(argc, argv); }
