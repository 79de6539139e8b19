#pragma once
// A bare program on the in-memory terminal: no menu bar or status line of
// its own, the terminal at hand for the script and the screen, and a log of
// the tests' own commands (200 and up) that reach the program unhandled.
//
//   TTestProgram app;
//   app.Term().Key(kbTab);
//   app.Term().Key(kbEnter);
//   EXPECT_EQ(app.RunDialog(std::move(dialog), &data), cmOK);
//   EXPECT_TRUE(app.Term().ScriptDone());
//
// A program of its own (one with menus, say) derives from it, passes
// TTestProgram::kDeferInit and calls InitProgram() in its constructor so that
// its Init* overrides are the ones called.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tv/core/window.h"
#include "tv/program/program.h"
#include "tv/term/memory_terminal.h"

// Commands of the tests (the program logs those from cmGreyed on; cmGreyed is
// enabled when a program starts, and the tests may disable it).
constexpr std::uint16_t cmGreyed = 200;
constexpr std::uint16_t cmOpen = 300;
constexpr std::uint16_t cmSave = 301;
constexpr std::uint16_t cmCopy = 302;
constexpr std::uint16_t cmPaste = 303;
constexpr std::uint16_t cmAboutBox = 304;
constexpr std::uint16_t cmZoomIt = 305;
constexpr std::uint16_t cmHidden = 306;
constexpr std::uint16_t cmRun = 307;  // runs TTestProgram::OnRun

class TTestProgram : public TProgram {
public:
    struct TDeferInit {};
    static constexpr TDeferInit kDeferInit{};

    // An initialised program on a terminal of that size and colour count.
    explicit TTestProgram(TPoint size = TPoint(80, 25), int colors = 16);
    // Not initialised yet: the derived program calls InitProgram().
    TTestProgram(TDeferInit, TPoint size = TPoint(80, 25), int colors = 16);

    TMemoryTerminal& Term() { return *term_; }

    // Runs the event loop until cmQuit or the end of the script; true when
    // cmQuit ended it.
    bool RunScript();
    // Queues a command, handled before the next scripted input.
    void Post(std::uint16_t command);
    // Runs the dialog modally on the scripted input, as ExecuteDialog does.
    // Every script ends its dialog: one that runs out first is a test
    // failure naming the dialog (and gives cmCancel).
    std::uint16_t RunDialog(std::unique_ptr<TDialog> dialog, void* data = nullptr);
    // The attribute the application palette gives entry `index`.
    std::uint8_t PaletteAttr(int index) { return GetPalette()[static_cast<std::size_t>(index)]; }

    void HandleEvent(TEvent& event) override;

    std::vector<std::uint16_t> Commands;  // the tests' commands that arrived, in order
    std::vector<void*> InfoPtrs;          // their InfoPtr
    std::function<void()> OnRun;          // what cmRun does

private:
    TMemoryTerminal* term_;
};

// Inserts a window without a number into the running program's desktop.
TWindow* AddWindow(TRect bounds, std::string title);

// `width` screen cells of row y from column x, as UTF-8.
std::string Cells(const TMemoryTerminal& term, int x, int y, int width);
