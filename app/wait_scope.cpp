#include "app/wait_scope.h"

#include <memory>

#include "app/wait_window.h"
#include "tv/program/program.h"

TWaitScope::TWaitScope() : window_(Application->InsertWindow(std::make_unique<TWaitWindow>())) {
    // The work that follows runs without returning to the event loop, so
    // the box must reach the terminal now.
    Application->FlushScreen();
}

TWaitScope::~TWaitScope() {
    if (window_ != nullptr) DeskTop->Remove(window_);
}
