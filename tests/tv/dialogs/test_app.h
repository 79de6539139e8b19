#pragma once
// A bare application on the in-memory terminal for the dialog tests.

#include <memory>

#include "tv/term/memory_terminal.h"
#include "tv/program/program.h"
#include "tv/core/window.h"

// Holds the terminal until the program takes it, so the test keeps a handle.
struct TTerminalHolder {
    std::unique_ptr<TMemoryTerminal> owned = std::make_unique<TMemoryTerminal>();
    TMemoryTerminal* term = owned.get();
};

class TDialogTestApp : private TTerminalHolder, public TProgram {
public:
    TDialogTestApp() : TTerminalHolder(), TProgram(std::move(owned)) { InitProgram(); }

    TMemoryTerminal& Term() { return *term; }

    // Runs the dialog on the scripted input. Every script ends its dialog;
    // one that runs out instead reports it through scriptRanOut.
    std::uint16_t Run(std::unique_ptr<TDialog> dialog, void* data) {
        try {
            return ExecuteDialog(std::move(dialog), data);
        } catch (const TScriptEnd&) {
            scriptRanOut = true;
            return cmCancel;
        }
    }
    bool scriptRanOut = false;
};
