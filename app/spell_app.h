#pragma once
// The application object: owns the master list, builds the menu bar and the
// status line, answers the application-level commands and offers the spell
// windows two services through Message(Application, ...):
//   cmGetFileName (evCommand): InfoPtr -> TFileNameRequest (the title and
//     the text typed at first); the answer is a std::string* holding the
//     chosen absolute path (valid until the next request), or nullptr when
//     cancelled.
//   cmSelectSpell (evBroadcast): InfoPtr -> TSpellQuery; the answer is the
//     spell of the master list itself (not a copy) that the dialog's list
//     showed focused, or nullptr. The spells of the front spell window's
//     book are marked in the list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop_keeper.h"
#include "app/settings_file.h"
#include "spells/spell_list.h"
#include "tv/program/program.h"

class TFileDialog;
struct TFileNameRequest;
struct TSpellQuery;

class TSpellApp : public TApplication {
public:
    // Start-up: desktop, status line, menu bar, the master list read from
    // MasterFile (by default SPELLS.DAT where the search finds it) behind
    // the waiting window, and the master-list dialog at once when nothing
    // could be read.
    // Places says where the desktop and the settings are kept; by default
    // nothing is kept, nothing read.
    explicit TSpellApp(std::unique_ptr<TTerminal> terminal,
                       const std::optional<std::string>& masterFile = std::nullopt,
                       TKeptPlaces places = {});
    // Disposes the master list first, then the windows.
    ~TSpellApp() override;

    std::unique_ptr<TSpellList> MasterList;  // nullptr while none is loaded

    void HandleEvent(TEvent& event) override;
    // cmQuit keeps the desktop when it is kept (a folder that cannot be
    // written is reported, and the program quits all the same); when it is
    // not, asks once for all the windows with unkept spells.
    bool Valid(std::uint16_t command) override;
    // Keeps the desktop and the settings without a word.
    void KeepBeforeEnding() override;
    void InitMenuBar() override;
    void InitStatusLine() override;

    void NewSpellBook();
    // Opens the book file in a window, or selects the window that has it.
    void OpenBook(const std::string& fileName);
    // Book (may be nullptr): the book the spell is for, whose spells the
    // list marks.
    PSpell SelectSpell(TSpellQuery* query, const TSpellList* book = nullptr);
    void AboutBox();
    // The keys and mouse actions of the desktop or of the selected window.
    void KeysHelp();

private:
    // NoneFound: start-up found no master list, and the dialog says what
    // one is and where the sample lives.
    void GetMasterList(bool noneFound = false);
    // Reads the master list `name` behind the waiting window and tells the
    // user what went wrong.
    void LoadMasterList(const std::string& name);
    void* GetFileName(const TFileNameRequest& request);
    void ToggleVideo();
    void ChangeColors();
    void CascadeWindows();
    // Window > List...: picks one of the open windows by its title.
    void ListWindows();
    // Window > Close All: each window asks as Close asks; one kept stays.
    void CloseAllWindows();
    void ChangeDir();

    // The settings and the desktop of the last run (app_kept.cpp).
    void LoadSettings();
    void SaveSettings();
    void RememberFolder(const std::string& dialogTitle, const std::string& chosenFile);
    void OpenInRememberedFolder(TFileDialog& dialog, const std::string& dialogTitle);
    void RestoreDesktopAtStart();
    TResult SaveDesktopNow();

    // The windows of the desktop, the front one first.
    std::vector<TWindow*> DesktopWindows() const;

    std::string lastFileName_;  // the answer of the last file-name request
    TKeptPlaces places_;
    TSettings settings_;
    bool settingsWritable_ = true;  // a failed write is told once
};

// The one application object while it runs (the framework's Application).
TSpellApp* SpellApp();
