#include "tv/dialogs/filedialog.h"

#include <memory>

#include "tv/controls/history.h"
#include "tv/controls/inputline.h"
#include "tv/controls/scrollbar.h"
#include "tv/dialogs/file_info_pane.h"
#include "tv/dialogs/file_list.h"
#include "tv/dialogs/file_path.h"
#include "tv/dialogs/wildcard.h"
#include "tv/widgets/button.h"
#include "tv/widgets/label.h"
#include "tv/widgets/msgbox.h"

namespace {

// The input line takes paths of any practical length.
constexpr int kNameMaxLen = 1 << 16;

// Cuts spaces only, not tabs: "  a b " has a = 2 and b = 4, so 3 characters remain. Spaces alone
// give an empty string.
std::string Trimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

}  // namespace

TFileDialog::TFileDialog(std::string wildcard, std::string title, std::string inputLabel,
                         std::uint16_t options, std::uint16_t historyId)
    : TDialog(TRect(0, 0, 60, 20), std::move(title)) {
    Options |= ofCentered;
    wildcard_ = wildcard.empty() ? "*.*" : wildcard;

    FileName = Insert(std::make_unique<TInputLine>(TRect(3, 3, 53, 4), kNameMaxLen));
    FileName->SetText(wildcard_);
    Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + static_cast<int>(inputLabel.size()), 3),
                                    inputLabel, FileName));
    Insert(std::make_unique<THistory>(TRect(53, 3, 56, 4), FileName, historyId));

    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(43, 6, 44, 16)));
    FileList = Insert(std::make_unique<TFileList>(TRect(3, 6, 43, 16), bar));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 10, 6), "Fi~l~es", FileList));

    int y = 6;
    if (options & fdOpenButton) {
        Insert(std::make_unique<TButton>(TRect(46, y, 57, y + 2), "~O~pen", cmFileOpen, bfDefault));
        y += 3;
    }
    // With neither option O~K~ still appears, so there is a button that accepts a name; beside
    // Open it gives up the default role. With both options the buttons start at rows 6, 9 and 12.
    if ((options & fdOKButton) || !(options & fdOpenButton)) {
        std::uint8_t flags = (options & fdOpenButton) ? bfNormal : bfDefault;
        Insert(std::make_unique<TButton>(TRect(46, y, 57, y + 2), "O~K~", cmOK, flags));
        y += 3;
    }
    Insert(std::make_unique<TButton>(TRect(46, y, 57, y + 2), "Cancel", cmCancel, bfNormal));

    InfoPane = Insert(std::make_unique<TFileInfoPane>(TRect(1, 17, 59, 19)));

    directory_ = CurrentDirectory();
    // ReadDirectory fills FileList and InfoPane, so both must exist by now. If it fails the list
    // stays empty, but the pane still names the directory.
    if (!ReadDirectory(directory_, wildcard_))
        InfoPane->SetDirectory(JoinPath(directory_, wildcard_));
    FileName->Select();
}

bool TFileDialog::ReadDirectory(const std::string& dir, const std::string& wildcard) {
    std::vector<TDirEntry> entries;
    // Reading into a local vector leaves the old listing untouched on failure. Callers may pass
    // wildcard_ itself, as assigning it to itself changes nothing.
    if (!ReadFileList(dir, wildcard, entries)) return false;
    directory_ = dir;
    wildcard_ = wildcard;
    FileList->SetEntries(std::move(entries));
    InfoPane->SetDirectory(JoinPath(directory_, wildcard_));
    ShowFocusedEntry();
    return true;
}

void TFileDialog::ShowFocusedEntry() {
    const TDirEntry* entry = FileList->FocusedEntry();
    InfoPane->SetEntry(entry);
    // The line follows the list only while the user is in the list, so a
    // name being typed is never overwritten.
    if (entry && Current == FileList) FileName->SetText(TFileList::EntryText(*entry));
}

void TFileDialog::ResetLine() {
    // In the list the line already shows the focused entry; after typing it
    // shows the filter, ready for the next name.
    if (Current != FileList) FileName->SetText(wildcard_);
}

void TFileDialog::HandleEvent(TEvent& event) {
    if (event.What == evBroadcast && event.Message.Command == cmFileFocused &&
        event.Message.InfoPtr == FileList) {
        ShowFocusedEntry();
        ClearEvent(event);
        return;
    }
    if (event.What == evCommand && event.Message.Command == cmFileOpen) {
        // TDialog ends the modal loop on cmOK only; the Open button ends it too.
        if (GetState(sfModal)) EndModal(cmFileOpen);
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
}

TFileDialog::Outcome TFileDialog::TakeInput(const std::string& typed) {
    std::string text = Trimmed(typed);
    if (text.empty()) return Outcome::Stay;

    if (IsWildcard(NamePart(text))) {
        std::string dirPart = DirectoryPart(text);
        std::string dir = dirPart.empty() ? directory_ : AbsolutePath(directory_, dirPart);
        if (!ReadDirectory(dir, NamePart(text))) return Outcome::BadDirectory;
        ResetLine();
        return Outcome::Stay;
    }

    std::string path = AbsolutePath(directory_, text);
    // AbsolutePath drops the trailing slash, so the typed text is tested for it. "new/" thus means
    // a directory even when none exists, and gives the error box rather than a file name.
    if (text.back() == '/' || IsDirectory(path)) {
        if (!ReadDirectory(path, wildcard_)) return Outcome::BadDirectory;
        ResetLine();
        return Outcome::Stay;
    }
    // Only the directory has to exist; the file itself may be new.
    if (!IsDirectory(DirectoryPart(path))) return Outcome::BadDirectory;
    chosen_ = path;
    return Outcome::Accepted;
}

// More than a check: it may list another directory, rewrite the input line or open an error box.
// False keeps the dialog open, also after a successful change of directory.
bool TFileDialog::Valid(std::uint16_t command) {
    if (command != cmOK && command != cmFileOpen) return TDialog::Valid(command);
    switch (TakeInput(FileName->Data)) {
        case Outcome::Accepted:
            // The history keeps the full path: the next run may start elsewhere.
            FileName->SetText(chosen_);
            return TDialog::Valid(command);
        case Outcome::BadDirectory:
            MessageBox("Invalid drive or directory", mfError | mfOKButton);
            FileName->Select();
            return false;
        case Outcome::Stay:
            break;
    }
    return false;
}

std::size_t TFileDialog::DataSize() { return sizeof(std::string); }

// The record must be a live std::string, since it is assigned to. With no file accepted yet, the
// typed text is taken against the directory shown.
void TFileDialog::GetData(void* rec) {
    *static_cast<std::string*>(rec) =
        chosen_.empty() ? AbsolutePath(directory_, Trimmed(FileName->Data)) : chosen_;
}

void TFileDialog::SetData(const void* rec) {
    std::string text = *static_cast<const std::string*>(rec);
    FileName->SetText(text);
    const std::string dirPart = DirectoryPart(text);
    const std::string dir = dirPart.empty() ? directory_ : AbsolutePath(directory_, dirPart);
    if (IsWildcard(NamePart(text))) {
        if (ReadDirectory(dir, NamePart(text))) FileName->SetText(wildcard_);
    } else if (!dirPart.empty() && !IsDirectory(AbsolutePath(directory_, text))) {
        // A file name given back (the user is to choose again): its directory
        // shown and its name typed, as the user left them.
        if (ReadDirectory(dir, wildcard_)) FileName->SetText(NamePart(text));
    }
}
