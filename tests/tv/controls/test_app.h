#pragma once
// A bare application on the in-memory terminal for the controls' screen
// tests, and a fixture that runs one dialog on a scripted input.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tv/term/memory_terminal.h"
#include "tv/program/program.h"
#include "tv/base/text.h"
#include "tv/core/window.h"

// Holds the terminal until the program takes it, so the test keeps a handle.
struct TTerminalHolder {
    std::unique_ptr<TMemoryTerminal> owned = std::make_unique<TMemoryTerminal>();
    TMemoryTerminal* term = owned.get();
};

class TControlsTestApp : private TTerminalHolder, public TProgram {
public:
    TControlsTestApp() : TTerminalHolder(), TProgram(std::move(owned)) { InitProgram(); }
    TMemoryTerminal& Term() { return *term; }
};

class ControlsTest : public ::testing::Test {
protected:
    // Runs the dialog (placed at the desktop's top-left corner) on the
    // scripted input. Every script ends its dialog; one that runs out fails.
    std::uint16_t Run(std::unique_ptr<TDialog> dialog, void* data = nullptr) {
        std::uint16_t result = cmCancel;
        try {
            result = app.ExecuteDialog(std::move(dialog), data);
        } catch (const TScriptEnd&) {
            ADD_FAILURE() << "the script ran out before the dialog ended";
        }
        EXPECT_TRUE(term.ScriptDone()) << "the dialog ended before the script did";
        return result;
    }

    // Screen cell of point (x, y) of a dialog at the desktop's origin.
    static TPoint At(int x, int y) { return DeskTop->MakeGlobal(TPoint(x, y)); }

    // `count` screen cells from `at` on, as UTF-8.
    std::string Cells(TPoint at, int count) const {
        std::string text;
        for (int i = 0; i < count; ++i) text += EncodeUtf8(term.CharAt(at.x + i, at.y));
        return text;
    }

    TControlsTestApp app;
    TMemoryTerminal& term = app.Term();
};

inline std::unique_ptr<TDialog> TestDialog(int width = 60, int height = 20) {
    return std::make_unique<TDialog>(TRect(0, 0, width, height), "Test");
}
