/*
 * Runs a TProgram on the in-memory terminal and records the commands that reach it. A script that
 * runs out throws TScriptEnd, which RunScript turns into false and RunDialog into a test failure.
 */
#include "tests/support/tv_session.h"

#include <gtest/gtest.h>

#include "text/utf8.h"

TTestProgram::TTestProgram(TPoint size, int colors) : TTestProgram(kDeferInit, size, colors) {
    InitProgram();
}

TTestProgram::TTestProgram(TDeferInit, TPoint size, int colors)
    : TProgram(std::make_unique<TMemoryTerminal>(size, colors)),
      term_(static_cast<TMemoryTerminal*>(&Terminal())) {
    // A test before may have disabled it; the command set is global.
    TView::EnableCommand(cmGreyed);
}

bool TTestProgram::RunScript() {
    try {
        Run();
        return true;
    } catch (const TScriptEnd&) {
        return false;
    }
}

void TTestProgram::Post(std::uint16_t command) {
    TEvent event;
    event.What = evCommand;
    event.Message.Command = command;
    PutEvent(event);
}

std::uint16_t TTestProgram::RunDialog(std::unique_ptr<TDialog> dialog, void* data) {
    // The title is copied first, since the dialog is moved away before the failure message needs
    // it.
    const std::string title = dialog ? dialog->Title : std::string("(none)");
    try {
        return ExecuteDialog(std::move(dialog), data);
    } catch (const TScriptEnd&) {
        ADD_FAILURE() << "the script ran out before the dialog \"" << title << "\" ended:\n"
                      << term_->Text();
        // The failure is non-fatal, so the test goes on as if the dialog had been cancelled.
        return cmCancel;
    }
}

TWindow* AddWindow(TRect bounds, std::string title) {
    return Application->InsertWindow(
        std::make_unique<TWindow>(bounds, std::move(title), wnNoNumber));
}

void TTestProgram::HandleEvent(TEvent& event) {
    // The base class goes first, so a command it clears is not recorded.
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    const std::uint16_t command = event.Message.Command;
    if (command < cmGreyed) return;
    Commands.push_back(command);
    InfoPtrs.push_back(event.Message.InfoPtr);
    ClearEvent(event);
    // OnRun comes after the command is recorded and cleared, so it already finds it in Commands.
    if (command == cmRun && OnRun) OnRun();
}

std::string Cells(const TMemoryTerminal& term, int x, int y, int width) {
    std::string text;
    for (int i = 0; i < width; ++i) text += EncodeUtf8(term.CharAt(x + i, y));
    return text;
}
