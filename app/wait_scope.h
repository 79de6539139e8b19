#pragma once
// Shows the waiting window for as long as the scope lasts.

#include "tv/core/window.h"

class TWaitScope {
public:
    TWaitScope();
    ~TWaitScope();
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;

private:
    TWindow* window_;  // nullptr when the desktop refused it
};
