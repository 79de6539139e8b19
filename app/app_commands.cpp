// The commands the application answers itself, and its two services.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/master_list_note.h"
#include "app/spell_app.h"
#include "app/wait_scope.h"
#include "rules/generation.h"
#include "tv/dialogs/chdirdialog.h"
#include "tv/dialogs/colordialog.h"
#include "tv/dialogs/filedialog.h"
#include "tv/widgets/msgbox.h"
#include "views/book_file_window.h"
#include "views/book_params_dialog.h"
#include "views/commands.h"
#include "views/day_window.h"
#include "views/file_name_request.h"
#include "views/keys_help.h"
#include "views/print_flow.h"
#include "views/records.h"
#include "views/result_text.h"
#include "views/scroll_window.h"
#include "views/select_spell_dialog.h"
#include "views/spell_book_window.h"
#include "views/spell_file_input.h"
#include "views/spell_list_box.h"
#include "views/window_list_dialog.h"

namespace {

constexpr const char* kFileNameLabel = "~F~ile Name";
constexpr std::uint16_t kFileHistory = 1;
constexpr std::uint16_t kDirectoryHistory = 2;

// The file dialog every file request shows.
std::unique_ptr<TFileDialog> NewFileDialog(const std::string& title) {
    return std::make_unique<TFileDialog>("*.*", title, kFileNameLabel, fdOKButton, kFileHistory);
}

// Runs Dialog opened with `typed` in its input line; the answer is empty
// when the user cancelled.
std::string RunFileDialog(std::unique_ptr<TFileDialog> dialog, const std::string& typed = "*.*") {
    std::string name = typed;
    if (Application->ExecuteDialog(std::move(dialog), &name) == cmCancel) return {};
    return name;
}

}  // namespace

bool TSpellApp::Valid(std::uint16_t command) {
    if (command != cmQuit || DeskTop == nullptr) return TApplication::Valid(command);
    // A kept desktop loses nothing: the books come back at the next start.
    if (!places_.KeepsDesktop()) return AgreeToQuit(*DeskTop) && TApplication::Valid(command);
    if (!TApplication::Valid(command)) return false;
    if (const TResult saved = SaveDesktopNow(); !saved)
        MessageBox(FailureText("Could not keep the desktop in", saved.Path, saved),
                   mfError | mfOKButton);
    return true;
}

void TSpellApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.What == evCommand) {
        switch (event.Message.Command) {
            case cmNew:
                if (!MasterList) Message(this, evCommand, cmGetMasterList, nullptr);
                if (!MasterList) {
                    MessageBox("No Master List Available", mfError);
                } else {
                    NewSpellBook();
                }
                break;
            case cmChangeDir:
                ChangeDir();
                break;
            case cmImportSpells:
                MessageBox("No spell book available to import into", mfInformation | mfOKButton);
                break;
            case cmExportSpells:
                MessageBox("No spell book available to export", mfInformation | mfOKButton);
                break;
            case cmSaveBook:
            case cmSaveBookAs:
                MessageBox("No spell book available to save", mfInformation | mfOKButton);
                break;
            case cmOpenBook:
                if (const std::optional<std::string> name =
                        RequestFileName("Open Book . . .", kBookWildcard))
                    OpenBook(*name);
                break;
            case cmGetFileName: {
                // Answered whatever the user does: clear first, then set the answer.
                const TFileNameRequest request =
                    *static_cast<const TFileNameRequest*>(event.Message.InfoPtr);
                ClearEvent(event);
                event.Message.InfoPtr = GetFileName(request);
                return;
            }
            case cmToggleVideo:
                ToggleVideo();
                break;
            case cmChangeColors:
                ChangeColors();
                break;
            case cmGetMasterList:
                GetMasterList();
                break;
            case cmAbout:
                AboutBox();
                break;
            case cmHelp:
                KeysHelp();
                break;
            case cmCascadeWindows:
                CascadeWindows();
                break;
            case cmWindowList:
                ListWindows();
                break;
            case cmCloseAll:
                CloseAllWindows();
                break;
            default:
                return;
        }
        ClearEvent(event);
    } else if (event.What == evBroadcast && event.Message.Command == cmSelectSpell) {
        auto* query = static_cast<TSpellQuery*>(event.Message.InfoPtr);
        query->List = MasterList.get();
        // The asking window is the front one: its book's spells are marked.
        const auto* window = dynamic_cast<const TSpellBookWindow*>(DeskTop->Current);
        event.Message.InfoPtr =
            SelectSpell(query, window != nullptr ? window->Book.get() : nullptr);
        // ClearEvent would overwrite the answer in InfoPtr.
        event.What = evNothing;
    }
}

void TSpellApp::NewSpellBook() {
    TBookParams params{1, 12, 0, 0};
    if (ExecuteDialog(std::make_unique<TBookParamsDialog>(), &params) == cmCancel) return;

    // The half-built book goes with the stack; the master list is only read.
    std::unique_ptr<TSpellBookWindow> window;
    RunOrReportOutOfMemory("make the spell book", [&] {
        TWaitScope wait;
        std::unique_ptr<TSpellList> book =
            BuildBook(params.CasterLevel, params.Intelligence, params.Specialty, params.SpellChoice,
                      MasterList.get());
        if (!book) return;
        auto made = std::make_unique<TSpellBookWindow>(std::move(book),
                                                       [this] { return MasterList.get(); });
        made->SetHeader(params.CasterLevel, params.Intelligence, params.Specialty);
        window = std::move(made);
    });
    if (!window) return;
    DeskTop->PlaceNewWindow(*window);
    InsertWindow(std::move(window));
}

void TSpellApp::OpenBook(const std::string& fileName) {
    OpenBookFile(fileName, [this] { return MasterList.get(); });
}

PSpell TSpellApp::SelectSpell(TSpellQuery* query, const TSpellList* book) {
    if (query->List == nullptr) return nullptr;
    auto dialog = std::make_unique<TSelectSpellDialog>();
    dialog->ListBox->Book = book;
    dialog->Options |= ofCentered;
    if (ExecuteDialog(std::move(dialog), query) == cmCancel) return nullptr;
    // The answer is the spell the list shows focused, at the list's own
    // level: a press on a level button released off the buttons moves the
    // list but not the buttons' mark, so LevelIndex may name another level.
    return query->List->SpellAt(query->Level, query->Focused);
}

void TSpellApp::KeysHelp() {
    // The keys of the selected window; a scroll window is a book window too.
    TKeysTopic topic = TKeysTopic::Desktop;
    if (dynamic_cast<TScrollWindow*>(DeskTop->Current) != nullptr)
        topic = TKeysTopic::ScrollWindow;
    else if (dynamic_cast<TSpellBookWindow*>(DeskTop->Current) != nullptr)
        topic = TKeysTopic::BookWindow;
    else if (dynamic_cast<TDayWindow*>(DeskTop->Current) != nullptr)
        topic = TKeysTopic::DayWindow;
    ShowKeysHelp(topic);
}

void TSpellApp::AboutBox() {
    // Character 3 centres a line, character 13 ends it.
    MessageBox(
        "\x03"
        "Quillory v1.0\r"
        "\x03"
        "Created June 1993\r"
        "\x03"
        "Spell books for every wizard\r"
        "\x03"
        "by the keepers of the quill",
        mfInformation | mfOKButton);
}

void* TSpellApp::GetFileName(const TFileNameRequest& request) {
    std::unique_ptr<TFileDialog> dialog = NewFileDialog(request.Title);
    OpenInRememberedFolder(*dialog, request.Title);
    std::string name = RunFileDialog(std::move(dialog), request.Typed);
    if (name.empty()) return nullptr;
    RememberFolder(request.Title, name);
    lastFileName_ = std::move(name);
    return &lastFileName_;
}

void TSpellApp::GetMasterList(bool noneFound) {
    std::unique_ptr<TFileDialog> dialog = NewFileDialog("Select Master List File");
    if (noneFound) AddNoMasterListNote(*dialog);
    OpenInRememberedFolder(*dialog, "Select Master List File");
    const std::string name = RunFileDialog(std::move(dialog));
    if (name.empty()) return;
    RememberFolder("Select Master List File", name);
    LoadMasterList(name);
}

void TSpellApp::ChangeDir() {
    ExecuteDialog(std::make_unique<TChDirDialog>(cdNormal, kDirectoryHistory), nullptr);
}

void TSpellApp::ToggleVideo() {
    SetScreenMode(ScreenMode ^ smFont8x8);
    settings_.SetNumber("video", ScreenMode);
    SaveSettings();
    Message(this, evCommand, cmCascadeWindows, this);
}

void TSpellApp::ChangeColors() {
    std::vector<TColorGroup> groups{ColorGroup("Desktop", DesktopColorItems()),
                                    ColorGroup("Menus", MenuColorItems()),
                                    ColorGroup("Dialogs", DialogColorItems(dpBlueDialog))};
    auto dialog = std::make_unique<TColorDialog>(TPalette(), std::move(groups));
    if (ExecuteDialog(std::move(dialog), GetPalette().Data()) != cmCancel) {
        DoneMemory();
        ReDraw();
        settings_.Set("colors", HexOfBytes(GetPalette().Entries()));
        SaveSettings();
    }
    Message(this, evCommand, cmCascadeWindows, this);
}

void TSpellApp::CascadeWindows() {
    if (DeskTop->Current == nullptr) return;
    // Back to front: start at the view in front of the current one (the
    // rearmost when the current window is in front) and go forward round
    // the ring; the background keeps its place.
    TView* start = DeskTop->Current->Prev();
    TView* view = start;
    int k = 1;
    do {
        if (view != DeskTop->Background) {
            view->MoveTo(k, k);
            k += 2;
        }
        view = view->Prev();
    } while (view != start);
    DeskTop->ReDraw();
}

std::vector<TWindow*> TSpellApp::DesktopWindows() const {
    // The desktop holds its views rearmost first.
    std::vector<TWindow*> windows;
    for (int i = DeskTop->SubviewCount() - 1; i >= 0; --i) {
        auto* window = dynamic_cast<TWindow*>(DeskTop->SubviewAt(i));
        if (window != nullptr && (window->Options & ofSelectable) != 0) windows.push_back(window);
    }
    return windows;
}

void TSpellApp::CloseAllWindows() {
    for (TWindow* window : DesktopWindows()) {
        // In front, so that its question is asked over the window it names.
        window->Select();
        window->Close();
    }
}

void TSpellApp::ListWindows() {
    // The list shows the front first.
    const std::vector<TWindow*> windows = DesktopWindows();
    if (windows.empty()) return;
    std::vector<std::string> titles;
    titles.reserve(windows.size());
    for (TWindow* window : windows) titles.push_back(window->Title);
    int chosen = 0;
    if (ExecuteDialog(std::make_unique<TWindowListDialog>(std::move(titles)), &chosen) == cmCancel)
        return;
    if (chosen >= 0 && chosen < static_cast<int>(windows.size()))
        windows[static_cast<std::size_t>(chosen)]->Select();
}
