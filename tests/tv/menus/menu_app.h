#pragma once
// The bare test program with a menu tree and two status-line definitions,
// for the menu and status-line tests. The commands and their log are the
// session's (tests/support/tv_session.h).

#include <memory>

#include "tests/support/tv_session.h"

constexpr std::uint16_t hcEditor = 0xA000;

// Application palette entries of the menus and the status line.
constexpr int apMenuNormal = apMenu, apMenuDisabled = apMenu + 1, apMenuShortcut = apMenu + 2,
              apMenuSelected = apMenu + 3;

class TTestApp : public TTestProgram {
public:
    TTestApp();

    void InitMenuBar() override;
    void InitStatusLine() override;
};

// A fresh application on an 80x25 in-memory terminal.
std::unique_ptr<TTestApp> MakeTestApp();
