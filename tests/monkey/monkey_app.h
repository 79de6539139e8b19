// The program as the monkey runs it: everything is the real application
// except the shell command, which must not start a real shell under a
// random stream of keys. It leaves and re-enters the screen as the real one
// does and counts how often it was asked for.
#pragma once

#include <memory>

#include "app/spell_app.h"

class TMonkeyApp : public TSpellApp {
public:
    explicit TMonkeyApp(std::unique_ptr<TTerminal> terminal) : TSpellApp(std::move(terminal)) {}

    void DosShell() override {
        ++ShellRequests;
        Terminal().Suspend();
        Terminal().Resume();
        ReDraw();
        FlushScreen();
    }

    int ShellRequests = 0;
};
