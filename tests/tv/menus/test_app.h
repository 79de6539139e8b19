#pragma once
// A small application for the screen tests: a menu tree, two status-line
// definitions, and a log of the commands that reach it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tv/term/memory_terminal.h"
#include "tv/program/program.h"

// Commands of the test application (above 255, always enabled, except
// cmGreyed, which can be disabled).
constexpr std::uint16_t cmOpen = 300;
constexpr std::uint16_t cmSave = 301;
constexpr std::uint16_t cmCopy = 302;
constexpr std::uint16_t cmPaste = 303;
constexpr std::uint16_t cmAboutBox = 304;
constexpr std::uint16_t cmZoomIt = 305;
constexpr std::uint16_t cmHidden = 306;
constexpr std::uint16_t cmRun = 307;       // runs TTestApp::OnRun
constexpr std::uint16_t cmGreyed = 200;

constexpr std::uint16_t hcEditor = 0xA000;

// Application palette entries of the menus and the status line.
constexpr int apMenuNormal = apMenu, apMenuDisabled = apMenu + 1, apMenuShortcut = apMenu + 2,
              apMenuSelected = apMenu + 3;

class TTestApp : public TProgram {
public:
    explicit TTestApp(std::unique_ptr<TMemoryTerminal> terminal);

    TMemoryTerminal& Term() { return *term_; }
    void InitMenuBar() override;
    void InitStatusLine() override;
    void HandleEvent(TEvent& event) override;

    // Runs until cmQuit or the end of the script; true when cmQuit ended it.
    bool RunScript();
    // Queues a command, handled before the first scripted input.
    void Post(std::uint16_t command);
    // The attribute the application palette gives entry `index`.
    std::uint8_t PaletteAttr(int index) { return GetPalette()[static_cast<std::size_t>(index)]; }

    std::vector<std::uint16_t> Commands;      // commands of the program that arrived, in order
    std::vector<void*> InfoPtrs;               // their InfoPtr
    std::function<void()> OnRun;               // what cmRun does

private:
    TMemoryTerminal* term_;
};

// `width` cells of row y from column x, as UTF-8.
std::string Cells(TMemoryTerminal& term, int x, int y, int width);

// A fresh application on an 80x25 in-memory terminal.
std::unique_ptr<TTestApp> MakeTestApp();
