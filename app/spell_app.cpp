// Start-up and shutdown of the application object.

#include "app/spell_app.h"

#include "app/wait_scope.h"
#include "spells/master_file.h"
#include "views/commands.h"
#include "views/spell_file_input.h"

namespace {
TSpellApp* theApp = nullptr;
}

TSpellApp* SpellApp() { return theApp; }

TSpellApp::TSpellApp(std::unique_ptr<TTerminal> terminal) : TApplication(std::move(terminal)) {
    theApp = this;
    ProgramName = "Quillory";
    InitProgram();
    TSpellFileRead read;
    {
        TWaitScope wait;
        read = ReadScreenSpellFile(FindMasterFile());
    }
    ShowReadProblem(read);
    MasterList = std::move(read.List);
    // Nothing could be read: ask for a master list before anything else.
    if (!MasterList) Message(this, evCommand, cmGetMasterList, nullptr);
}

TSpellApp::~TSpellApp() {
    // The master list goes first, while the windows still exist; the
    // framework then closes every window and each disposes its own book.
    MasterList.reset();
    theApp = nullptr;
}
