/*
 * Runs a program on a terminal held in memory, so a test can queue input, let RunScript play it
 * and then inspect the cells. Ownership of the terminal goes to TProgram, and Term only borrows
 * it. Recorder views append their names to a log that belongs to the test and must outlive their
 * last event, while small builders make the events sent to views and groups.
 */
#pragma once
// A bare program on the in-memory terminal for the core's screen tests.

#include <memory>
#include <string>
#include <vector>

#include "tv/term/memory_terminal.h"
#include "tv/program/program.h"

struct TestApp : TProgram {
    // MakeTerminal fills this in while the base class is being constructed. A default value here
    // would be applied afterwards and wipe the pointer.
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

// A selectable view that logs what reaches it.
struct Recorder : TView {
    std::string Name;
    std::vector<std::string>* Log;
    bool Clears = false;

    Recorder(TRect r, std::string name, std::vector<std::string>* log) : TView(r), Name(std::move(name)), Log(log) {
        Options |= ofSelectable;
        EventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        if (event.What == evNothing) return;
        Log->push_back(Name);
        if (Clears) ClearEvent(event);
    }
};

inline TEvent KeyDown(std::uint16_t key) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyDown.KeyCode = key;
    return e;
}

inline TEvent Command(std::uint16_t what, std::uint16_t command, void* info = nullptr) {
    TEvent e;
    e.What = what;
    e.Message.Command = command;
    e.Message.InfoPtr = info;
    return e;
}
