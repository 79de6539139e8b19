#pragma once
// A bare program on the in-memory terminal for the core's screen tests.

#include <memory>

#include "tv/memory_terminal.h"
#include "tv/program.h"

struct TestApp : TProgram {
    TMemoryTerminal* Term;

    static std::unique_ptr<TMemoryTerminal> MakeTerminal(TPoint size, int colors, TMemoryTerminal*& out) {
        auto t = std::make_unique<TMemoryTerminal>(size, colors);
        out = t.get();
        return t;
    }
    explicit TestApp(TPoint size = TPoint(80, 25), int colors = 16)
        : TProgram(MakeTerminal(size, colors, Term)) {
        InitProgram();
    }
    // Runs until the script ends (or cmQuit).
    void RunScript() {
        try {
            Run();
        } catch (const TScriptEnd&) {
        }
    }
};

inline TWindow* AddWindow(TRect r, std::string title) {
    return Application->InsertWindow(std::make_unique<TWindow>(r, std::move(title), wnNoNumber));
}
