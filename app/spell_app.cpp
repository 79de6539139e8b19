// Start-up and shutdown of the application object.

#include "app/spell_app.h"

#include "app/wait_scope.h"
#include "spells/master_file.h"
#include "views/commands.h"
#include "views/spell_file_input.h"

namespace {
TSpellApp* gTheApp = nullptr;

// The largest dialog, Select Spell, is 69 columns by 22 rows
// (views/select_spell_dialog.cpp); the menu bar and the status line take a
// row each. Below that a dialog's buttons or its list could not all be seen.
const TPoint kMinimumScreen(69, 24);
}  // namespace

TSpellApp* SpellApp() { return gTheApp; }

TSpellApp::TSpellApp(std::unique_ptr<TTerminal> terminal,
                     const std::optional<std::string>& masterFile, TKeptPlaces places)
    : TApplication(std::move(terminal)), places_(std::move(places)) {
    gTheApp = this;
    ProgramName = "Quillory";
    SetMinimumSize(kMinimumScreen);
    // Nothing to undo until a spell window is selected and has changed.
    DisableCommand(cmUndo);
    DisableCommand(cmRedo);
    InitProgram();
    LoadSettings();
    LoadMasterList(masterFile ? *masterFile : FindMasterFile());
    // Nothing could be read: ask for a master list before anything else,
    // and where the search found none, say what one is.
    if (!MasterList) GetMasterList(!masterFile.has_value());
    if (places_.KeepsDesktop()) RestoreDesktopAtStart();
}

void TSpellApp::LoadMasterList(const std::string& name) {
    TSpellFileRead read;
    {
        TWaitScope wait;
        read = ReadScreenSpellFile(name);
    }
    ShowReadProblem(read);
    // A file too large for memory leaves the old list in use. Otherwise the
    // old list goes whatever the new file holds; an unreadable file leaves
    // no master list, and the next New Spell Book asks again.
    if (read.OutOfMemory) return;
    MasterList = std::move(read.List);
}

TSpellApp::~TSpellApp() {
    // The master list goes first, while the windows still exist; the
    // framework then closes every window and each disposes its own book.
    MasterList.reset();
    gTheApp = nullptr;
}
