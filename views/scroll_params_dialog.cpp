#include "views/scroll_params_dialog.h"

#include <memory>
#include <string>

#include "tv/widgets/label.h"
#include "tv/widgets/statictext.h"
#include "views/dialog_style.h"
#include "views/int_input_line.h"

namespace {

// Three levels to a row: rows 3, 5 and 7; in each row the label/line pairs
// stand at these columns.
struct TColumnPlace {
    int LabelLeft, LabelRight, LineLeft, LineRight;
};
constexpr TColumnPlace kColumnPlaces[3] = {{1, 10, 10, 14}, {17, 26, 26, 30}, {34, 43, 43, 47}};

int RowOf(int level) { return 3 + 2 * ((level - 1) / 3); }

}  // namespace

TScrollParamsDialog::TScrollParamsDialog(const TSpellList& book)
    : TDialog(TRect(0, 0, 49, 12), "Scroll Parameters") {
    ApplyParameterDialogStyle(*this);
    Insert(std::make_unique<TStaticText>(TRect(2, 1, 36, 2), "How many spells from each level"));
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        InsertLevel(level, book.LevelCount[static_cast<std::size_t>(level)] != 0);
    InsertAcceptCancel(*this, TRect(9, 9, 19, 11), TRect(24, 9, 34, 11));
    SelectNext(false);
}

void TScrollParamsDialog::InsertLevel(int level, bool shown) {
    const TColumnPlace& place = kColumnPlaces[(level - 1) % 3];
    const int row = RowOf(level);
    TView* line =
        Insert(MakeRangeLine(TRect(place.LineLeft, row, place.LineRight, row + 1), 0, 99));
    TView* label =
        Insert(std::make_unique<TLabel>(TRect(place.LabelLeft, row, place.LabelRight, row + 1),
                                        "Level " + std::to_string(level), line));
    // A hidden line keeps its place in the record and gives its count back
    // unchanged.
    if (!shown) {
        line->Hide();
        label->Hide();
    }
}
