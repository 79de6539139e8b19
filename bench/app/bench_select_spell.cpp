// The Select Spell dialog over a level of 5,000 spells, on the in-memory
// terminal: one full draw of the dialog and one PgDn in its list, each with
// the flush to the terminal, at the start, the middle and the end of the
// level. A list that found its items by walking from the start of the level
// would make the middle and the end cost far more than the start.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "spells/spell_list.h"
#include "tv/controls/scrollbar.h"
#include "tv/program/program.h"
#include "tv/term/memory_terminal.h"
#include "views/records.h"
#include "views/select_spell_dialog.h"
#include "views/spell_list_box.h"

namespace {

constexpr int LevelSpells = 5000;

// A distinct invented name per index, in the list's order when padded.
std::string NameFor(int Index) {
    static const char* const Words[] = {"Amber", "Bramble", "Cinder", "Dusk",
                                        "Ember", "Fennel",  "Gilded", "Hollow"};
    std::string Digits = std::to_string(Index);
    return std::string(Words[Index % 8]) + " Lantern " + std::string(5 - Digits.size(), '0') +
           Digits;
}

std::unique_ptr<TSpellList> MasterList() {
    auto List = std::make_unique<TSpellList>();
    for (int I = 0; I < LevelSpells; ++I)
        List->InsertSpell(std::make_unique<TSpell>(
            1, NameFor(I), 'G', static_cast<std::int16_t>(1 + I % 300), 'C', "alt"));
    // A few spells of the next levels, so that level 1 is not the whole list.
    for (int Level = 2; Level <= 9; ++Level)
        for (int I = 0; I < 100; ++I)
            List->InsertSpell(std::make_unique<TSpell>(static_cast<std::int16_t>(Level), NameFor(I),
                                                       'P', 1, ' ', "div"));
    return List;
}

struct TBenchProgram : TProgram {
    using TProgram::TProgram;
};

// The program on an 80x25 in-memory terminal with the dialog open on the
// master list's level 1, its list focused.
class TSelectSpellScene {
public:
    TSelectSpellScene() : List(MasterList()) {
        Program =
            std::make_unique<TBenchProgram>(std::make_unique<TMemoryTerminal>(TPoint(80, 25)));
        Program->InitProgram();
        auto Owned = std::make_unique<TSelectSpellDialog>();
        Owned->Options |= ofCentered;
        Dialog = DeskTop->Insert(std::move(Owned));
        TSpellQuery Query{0, List.get(), 1, 0};
        Dialog->SetData(&Query);
        Dialog->ListBox->Select();
        Program->FlushScreen();
    }

    TSpellListBox& Box() { return *Dialog->ListBox; }

    // Puts the focus back on `Focused` without drawing anything, where
    // FocusItem would redraw through the scroll bar.
    void Rewind(int Focused, int TopItem) {
        Box().Focused = Focused;
        Box().TopItem = TopItem;
        Box().VScrollBar->Value = Focused;
    }

    void PageDown() {
        TEvent Key;
        Key.What = evKeyDown;
        Key.KeyDown.KeyCode = kbPgDn;
        Dialog->HandleEvent(Key);
    }

    // Declared first: the program and its dialog go before the list they show.
    std::unique_ptr<TSpellList> List;
    std::unique_ptr<TBenchProgram> Program;
    TSelectSpellDialog* Dialog = nullptr;
};

TSelectSpellScene& Scene() {
    static TSelectSpellScene TheScene;
    return TheScene;
}

// Where in the level: 0 the start, 1 the middle, 2 the last page before the end.
int FocusFor(int Where) {
    const int Page = Scene().Box().PageSize();
    switch (Where) {
        case 0:
            return 0;
        case 1:
            return LevelSpells / 2;
        default:
            return LevelSpells - Page - 1;
    }
}

const char* PlaceName(int Where) {
    static const char* const Names[] = {"start", "middle", "end"};
    return Names[Where];
}

void BM_DrawDialog(benchmark::State& State) {
    TSelectSpellScene& S = Scene();
    const int Focus = FocusFor(static_cast<int>(State.range(0)));
    S.Box().FocusItemNum(Focus);
    for (auto _ : State) {
        S.Dialog->DrawView();
        S.Program->FlushScreen();
    }
    if (S.Box().Focused != Focus) State.SkipWithError("the focus moved");
    State.SetLabel(std::string(PlaceName(static_cast<int>(State.range(0)))) + ", item " +
                   std::to_string(Focus));
}
BENCHMARK(BM_DrawDialog)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_PageDown(benchmark::State& State) {
    TSelectSpellScene& S = Scene();
    const int Focus = FocusFor(static_cast<int>(State.range(0)));
    const int Page = S.Box().PageSize();
    S.Box().FocusItemNum(Focus);
    S.Program->FlushScreen();
    const int Top = S.Box().TopItem;
    for (auto _ : State) {
        S.Rewind(Focus, Top);
        S.PageDown();
        S.Program->FlushScreen();
    }
    if (S.Box().Focused != Focus + Page) State.SkipWithError("PgDn did not move one page");
    State.SetLabel(std::string(PlaceName(static_cast<int>(State.range(0)))) + ", item " +
                   std::to_string(Focus));
}
BENCHMARK(BM_PageDown)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
