/*
 * Lets the user pick a directory by typing a path or walking a tree, and makes it the process's
 * working directory. The input line and the tree are kept in step: moving in the tree rewrites the
 * line, and the Chdir and Revert buttons move the tree and then the line. The working directory
 * itself changes only when Valid is asked about cmOK, so browsing and reverting leave it alone.
 */
#include "tv/dialogs/chdirdialog.h"

#include <unistd.h>

#include <memory>

#include "tv/controls/history.h"
#include "tv/controls/inputline.h"
#include "tv/controls/scrollbar.h"
#include "tv/dialogs/dir_tree.h"
#include "tv/dialogs/file_path.h"
#include "tv/widgets/button.h"
#include "tv/widgets/label.h"
#include "tv/widgets/msgbox.h"

namespace {

constexpr int kDirMaxLen = 1 << 16;  // paths of any practical length

}  // namespace

TChDirDialog::TChDirDialog(std::uint16_t /*options*/, std::uint16_t historyId)
    : TDialog(TRect(0, 0, 60, 18), "Change Directory") {
    Options |= ofCentered;
    start_ = CurrentDirectory();

    // The line is created first because the label and the history both take a pointer to it.
    DirInput = Insert(std::make_unique<TInputLine>(TRect(3, 3, 54, 4), kDirMaxLen));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 19, 3), "Directory ~n~ame", DirInput));
    Insert(std::make_unique<THistory>(TRect(54, 3, 57, 4), DirInput, historyId));

    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(44, 6, 45, 16)));
    DirTree = Insert(std::make_unique<TDirTree>(TRect(3, 6, 44, 16), bar));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 19, 6), "Directory ~t~ree", DirTree));

    Insert(std::make_unique<TButton>(TRect(47, 6, 57, 8), "O~K~", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(47, 9, 57, 11), "~C~hdir", cmChDirButton, bfNormal));
    Insert(std::make_unique<TButton>(TRect(47, 12, 57, 14), "~R~evert", cmRevert, bfNormal));

    DirTree->ShowDirectory(start_);
    DirInput->SetText(start_);
    DirInput->Select();
}

// Blank text means the tree's directory, or start_ if the tree has none. Otherwise outer spaces
// go: with two spaces, src and one space, a is 2 and the last character is at 4, leaving 3
// characters to resolve against that same directory.
std::string TChDirDialog::TypedDirectory() const {
    std::string text = DirInput->Data;
    std::size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return DirTree->Directory().empty() ? start_ : DirTree->Directory();
    text = text.substr(a, text.find_last_not_of(' ') - a + 1);
    return AbsolutePath(DirTree->Directory().empty() ? start_ : DirTree->Directory(), text);
}

// On failure the typed text stays in the line, so the user can correct it.
void TChDirDialog::MoveTree(const std::string& dir) {
    if (!DirTree->ShowDirectory(dir)) {
        MessageBox("Invalid directory", mfError | mfOKButton);
        return;
    }
    DirInput->SetText(DirTree->Directory());
}

void TChDirDialog::HandleEvent(TEvent& event) {
    if (event.What == evBroadcast && event.Message.Command == cmDirFocused &&
        event.Message.InfoPtr == DirTree) {
        // The line follows the tree only while the user is in the tree.
        if (Current == DirTree) DirInput->SetText(DirTree->FocusedPath());
        ClearEvent(event);
        return;
    }
    if (event.What == evCommand && event.Message.Command == cmChDirButton) {
        MoveTree(TypedDirectory());
        ClearEvent(event);
        return;
    }
    if (event.What == evCommand && event.Message.Command == cmRevert) {
        MoveTree(start_);
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
}

bool TChDirDialog::Valid(std::uint16_t command) {
    if (command != cmOK) return TDialog::Valid(command);
    std::string dir = TypedDirectory();
    // chdir is tried only on a directory and can still fail, for instance without search
    // permission; either failure refuses the command.
    if (!IsDirectory(dir) || chdir(dir.c_str()) != 0) {
        MessageBox("Invalid directory", mfError | mfOKButton);
        DirInput->Select();
        return false;
    }
    DirInput->SetText(dir);  // the history keeps the full path
    return TDialog::Valid(command);
}

// No record is exchanged: the result is the working directory itself.
std::size_t TChDirDialog::DataSize() { return 0; }
void TChDirDialog::GetData(void*) {}
void TChDirDialog::SetData(const void*) {}
