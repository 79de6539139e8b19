// BuildBook for the strongest wizard (caster level 29, intelligence 21) of
// every specialty, from a master list of 200,000 invented spells.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "rules/generation.h"
#include "rules/tables.h"
#include "spells/random.h"

namespace {

constexpr int MasterSize = 200000;

std::unique_ptr<TSpellList> MakeMaster()
{
    const char* Schools[] = {"ill", "nec", "i/e", "abj", "e/c", "c/s", "div", "alt", "ill/alt", "div/nec", ""};
    constexpr int SchoolCount = sizeof Schools / sizeof Schools[0];
    auto Master = std::make_unique<TSpellList>();
    for (int I = 0; I < MasterSize; ++I) {
        const auto Level = static_cast<std::int16_t>(1 + I % 9);
        auto Spell = std::make_unique<TSpell>(Level, "Invented Spell " + std::to_string(I), 'P',
                                              static_cast<std::int16_t>(I % 400), I % 3 == 0 ? 'C' : ' ',
                                              Schools[I % SchoolCount]);
        if (Master->InsertSpell(Spell.get()))
            Spell.release();
    }
    return Master;
}

TSpellList& Master()
{
    static const std::unique_ptr<TSpellList> List = MakeMaster();
    return *List;
}

void BuildStrongestBook(benchmark::State& State)
{
    const auto Specialty = static_cast<std::int16_t>(State.range(0));
    const auto SpellChoice = static_cast<std::int16_t>(State.range(1));
    TSpellList& List = Master();
    SeedRandom(1);
    for (auto _ : State) {
        auto Book = BuildBook(29, 21, Specialty, SpellChoice, &List);
        benchmark::DoNotOptimize(Book.get());
    }
    State.SetLabel(SpecialtyNames[static_cast<std::size_t>(Specialty)] + (SpellChoice == 0 ? ", all" : ", common"));
}

BENCHMARK(BuildStrongestBook)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})
    ->ArgNames({"specialty", "common"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
