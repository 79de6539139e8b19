/*
 * Shows a directory as a flat list that looks like a tree: its chain of ancestors, then its
 * subdirectories. ShowDirectory rebuilds entries_, and the list viewer draws and focuses by index
 * into it. Moving the focus only informs the owner, while selecting an entry posts a command, and
 * it is left to the owner to call ShowDirectory again.
 */
#include "tv/dialogs/dir_tree.h"

#include "tv/base/text_cut.h"
#include "tv/core/group.h"
#include "tv/dialogs/dir_listing.h"
#include "tv/dialogs/file_path.h"

namespace {

// Level 0 is "/"; level k is indented 2 * (k - 1) cells with its branch.
std::string EntryText(int level, const std::string& name, bool last) {
    // Level 0 must return early, as the indent below would be negative. Level 2 gets two spaces
    // before its branch.
    if (level == 0) return "/";
    return std::string(static_cast<std::size_t>(2 * (level - 1)), ' ') +
           (last ? "\u2514\u2500" : "\u251C\u2500") + name;
}

}  // namespace

TDirTree::TDirTree(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {}

bool TDirTree::ShowDirectory(const std::string& dir) {
    std::vector<std::string> subdirs;
    // Reads into a local list before touching any member, so a failure leaves the old tree whole.
    if (!ReadSubdirectories(dir, subdirs)) return false;
    directory_ = NormalizePath(dir);
    entries_.clear();
    std::vector<std::string> chain = PathChain(directory_);
    // Each ancestor is drawn as a last child because its siblings are not shown. For "/usr/lib"
    // the chain has three entries, so subdirectories get level 3 and the focus goes to index 2.
    for (std::size_t i = 0; i < chain.size(); ++i)
        entries_.push_back({chain[i], EntryText(static_cast<int>(i), NamePart(chain[i]), true)});
    int level = static_cast<int>(chain.size());
    for (std::size_t i = 0; i < subdirs.size(); ++i)
        entries_.push_back({JoinPath(directory_, subdirs[i]),
                            EntryText(level, subdirs[i], i + 1 == subdirs.size())});
    TopItem = 0;
    SetRange(static_cast<int>(entries_.size()));
    FocusItemNum(static_cast<int>(chain.size()) - 1);
    DrawView();
    return true;
}

std::string TDirTree::FocusedPath() const {
    if (Focused < 0 || Focused >= static_cast<int>(entries_.size())) return "";
    return entries_[static_cast<std::size_t>(Focused)].Path;
}

std::string TDirTree::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return "";
    return CutWholeChars(entries_[static_cast<std::size_t>(item)].Text, maxLen);
}

void TDirTree::FocusItem(int item) {
    TListViewer::FocusItem(item);
    Message(Owner, evBroadcast, cmDirFocused, this);
}

void TDirTree::SelectItem(int item) {
    // Focusing first tells the owner the path before the posted command reaches it.
    FocusItem(item);
    TEvent event;
    event.What = evCommand;
    event.Message.Command = cmChDirButton;
    event.Message.InfoPtr = this;
    PutEvent(event);
}

void TDirTree::HandleEvent(TEvent& event) {
    // Enter on an entry moves the tree there rather than accepting the dialog.
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter && GetState(sfFocused) &&
        Range > 0) {
        SelectItem(Focused);
        // Clearing the event keeps Enter from also pressing the default button.
        ClearEvent(event);
        return;
    }
    TListViewer::HandleEvent(event);
}
