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

constexpr int kLevelSpells = 5000;

// A distinct invented name per index, in the list's order when padded.
std::string NameFor(int index) {
    static const char* const kWords[] = {"Amber", "Bramble", "Cinder", "Dusk",
                                         "Ember", "Fennel",  "Gilded", "Hollow"};
    std::string digits = std::to_string(index);
    return std::string(kWords[index % 8]) + " Lantern " + std::string(5 - digits.size(), '0') +
           digits;
}

std::unique_ptr<TSpellList> MasterList() {
    auto list = std::make_unique<TSpellList>();
    for (int i = 0; i < kLevelSpells; ++i)
        list->InsertSpell(
            TSpell::Make(1, NameFor(i), 'G', static_cast<std::int16_t>(1 + i % 300), 'C', "alt"));
    // A few spells of the next levels, so that level 1 is not the whole list.
    for (int level = 2; level <= 9; ++level)
        for (int i = 0; i < 100; ++i)
            list->InsertSpell(
                TSpell::Make(static_cast<std::int16_t>(level), NameFor(i), 'P', 1, ' ', "div"));
    return list;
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
        auto owned = std::make_unique<TSelectSpellDialog>();
        owned->Options |= ofCentered;
        Dialog = DeskTop->Insert(std::move(owned));
        TSpellQuery query{0, List.get(), 1, 0};
        Dialog->SetData(&query);
        Dialog->ListBox->Select();
        Program->FlushScreen();
    }

    TSpellListBox& Box() { return *Dialog->ListBox; }

    // Puts the focus back on `Focused` without drawing anything, where
    // FocusItem would redraw through the scroll bar.
    void Rewind(int focused, int topItem) {
        Box().Focused = focused;
        Box().TopItem = topItem;
        Box().VScrollBar->Value = focused;
    }

    void PageDown() {
        TEvent key;
        key.What = evKeyDown;
        key.KeyDown.KeyCode = kbPgDn;
        Dialog->HandleEvent(key);
    }

    // Declared first: the program and its dialog go before the list they show.
    std::unique_ptr<TSpellList> List;
    std::unique_ptr<TBenchProgram> Program;
    TSelectSpellDialog* Dialog = nullptr;
};

TSelectSpellScene& Scene() {
    static TSelectSpellScene theScene;
    return theScene;
}

// Where in the level: 0 the start, 1 the middle, 2 the last page before the end.
int FocusFor(int where) {
    const int page = Scene().Box().PageSize();
    switch (where) {
        case 0:
            return 0;
        case 1:
            return kLevelSpells / 2;
        default:
            return kLevelSpells - page - 1;
    }
}

const char* PlaceName(int where) {
    static const char* const kNames[] = {"start", "middle", "end"};
    return kNames[where];
}

void BM_DrawDialog(benchmark::State& state) {
    TSelectSpellScene& s = Scene();
    const int focus = FocusFor(static_cast<int>(state.range(0)));
    s.Box().FocusItemNum(focus);
    for (auto _ : state) {
        s.Dialog->DrawView();
        s.Program->FlushScreen();
    }
    if (s.Box().Focused != focus) state.SkipWithError("the focus moved");
    state.SetLabel(std::string(PlaceName(static_cast<int>(state.range(0)))) + ", item " +
                   std::to_string(focus));
}
BENCHMARK(BM_DrawDialog)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_PageDown(benchmark::State& state) {
    TSelectSpellScene& s = Scene();
    const int focus = FocusFor(static_cast<int>(state.range(0)));
    const int page = s.Box().PageSize();
    s.Box().FocusItemNum(focus);
    s.Program->FlushScreen();
    const int top = s.Box().TopItem;
    for (auto _ : state) {
        s.Rewind(focus, top);
        s.PageDown();
        s.Program->FlushScreen();
    }
    if (s.Box().Focused != focus + page) state.SkipWithError("PgDn did not move one page");
    state.SetLabel(std::string(PlaceName(static_cast<int>(state.range(0)))) + ", item " +
                   std::to_string(focus));
}
BENCHMARK(BM_PageDown)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
