#include "app/master_list_note.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "spells/master_file.h"
#include "tv/base/text_layout.h"
#include "tv/core/window.h"
#include "tv/widgets/statictext.h"

namespace {

// Three rows under the file dialog's 20: 23, what an 80x25 screen's desktop
// holds.
constexpr int kNoteRows = 3;

}  // namespace

std::string NoMasterListNote() {
    std::string note = "A master list is the spell file books are drawn from.";
    note += kLineBreak;
    note += "None could be read. The sample is data/SPELLS.DAT of the";
    note += kLineBreak;
    note += "source; installed, " + MasterSearchDirectories().back() + "/" + kMasterFileName;
    return note;
}

void AddNoMasterListNote(TDialog& dialog) {
    const int top = dialog.Size.y - 1;  // where the bottom of the frame was
    // Only the frame follows the new height; the file list would grow over
    // the information pane.
    std::vector<std::pair<TView*, std::uint8_t>> growModes;
    dialog.ForEach([&](TView* view) {
        if (view == dialog.Frame) return;
        growModes.emplace_back(view, view->GrowMode);
        view->GrowMode = 0;
    });
    dialog.GrowTo(dialog.Size.x, dialog.Size.y + kNoteRows);
    for (const auto& [view, growMode] : growModes) view->GrowMode = growMode;
    dialog.Insert(std::make_unique<TStaticText>(TRect(2, top, dialog.Size.x - 2, top + kNoteRows),
                                                NoMasterListNote()));
}
