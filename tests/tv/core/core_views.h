#pragma once
// Views and events for the core's screen tests, which run on the bare
// program of tests/support/tv_session.h.

#include <memory>
#include <string>
#include <vector>

#include "tests/support/tv_session.h"

// A selectable view that logs what reaches it.
struct Recorder : TView {
    std::string Name;
    std::vector<std::string>* Log;
    bool Clears = false;

    Recorder(TRect r, std::string name, std::vector<std::string>* log)
        : TView(r), Name(std::move(name)), Log(log) {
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
