/*
 * Runs a name search in one spell level: ask for text, walk the level for a match, report a miss.
 * The three functions share no state, so the caller keeps the last text and the current index and
 * passes them in. An empty result means cancelled or empty input from the prompt, and no match
 * from the search.
 */
#include "views/spell_search.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "text/case_fold.h"
#include "tv/base/text_layout.h"
#include "tv/controls/inputline.h"
#include "tv/program/program.h"
#include "tv/widgets/label.h"
#include "tv/widgets/msgbox.h"
#include "views/dialog_style.h"

namespace {

constexpr int kSearchLength = 40;

}  // namespace

std::optional<int> FindSpellByPart(const TSpellList& list, int level, const std::string& part,
                                   int from, bool forward) {
    // The level is checked before it is used as an index into LevelCount.
    if (level < kMinSpellLevel || level > kMaxSpellLevel || part.empty()) return std::nullopt;
    const int count = list.LevelCount[static_cast<std::size_t>(level)];
    // A zero count would break both the clamp range and the modulo below.
    if (count <= 0) return std::nullopt;
    const int start = std::clamp(from, 0, count - 1);
    for (int step = 1; step <= count; ++step) {
        // Adding count before the second % keeps backward steps from going negative: with count 5,
        // start 1 and step 3, -2 becomes 3. At step == count the index is start again, so it is
        // tried last.
        const int at = ((forward ? start + step : start - step) % count + count) % count;
        const TSpell* spell = list.SpellAtIndex(level, at);
        if (spell != nullptr && ContainsFolded(spell->Name.view(), part)) return at;
    }
    return std::nullopt;
}

std::optional<std::string> AskSpellSearch(const std::string& last) {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 52, 8), "Find Spell");
    ApplyParameterDialogStyle(*dialog);
    auto* line = dialog->Insert(std::make_unique<TInputLine>(TRect(3, 3, 49, 4), kSearchLength));
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 40, 3), "~N~ame holds (any case)", line));
    InsertAcceptCancel(*dialog, TRect(12, 5, 24, 7), TRect(28, 5, 40, 7));
    dialog->SelectNext(false);
    // The extra zeroed byte ends the string even when strncpy fills all kSearchLength characters.
    char record[kSearchLength + 1] = {};
    std::strncpy(record, last.c_str(), kSearchLength);
    if (Application->ExecuteDialog(std::move(dialog), record) == cmCancel) return std::nullopt;
    std::string text(record);
    if (text.empty()) return std::nullopt;
    return text;
}

void NoticeSpellNotFound(const std::string& part, int level) {
    // The text typed goes in by concatenation: none of it is formatting.
    MessageBox("No spell of level " + std::to_string(level) + " has" + std::string(1, kLineBreak) +
                   part + kLineBreak + "in its name.",
               mfInformation | mfOKButton);
}
