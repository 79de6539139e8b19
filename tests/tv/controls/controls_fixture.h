#pragma once
// A fixture for the controls' screen tests: one dialog at a time on the
// bare test program, run on a scripted input.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/tv_session.h"
#include "tv/base/text.h"
#include "tv/core/window.h"

class ControlsTest : public ::testing::Test {
protected:
    // Runs the dialog (placed at the desktop's top-left corner) on the
    // scripted input. Every script ends its dialog and nothing after it.
    std::uint16_t Run(std::unique_ptr<TDialog> dialog, void* data = nullptr) {
        std::uint16_t result = app_.RunDialog(std::move(dialog), data);
        EXPECT_TRUE(term_.ScriptDone()) << "the dialog ended before the script did";
        return result;
    }

    // Screen cell of point (x, y) of a dialog at the desktop's origin.
    static TPoint At(int x, int y) { return DeskTop->MakeGlobal(TPoint(x, y)); }

    // `count` screen cells from `at` on, as UTF-8.
    std::string Cells(TPoint at, int count) const { return ::Cells(term_, at.x, at.y, count); }

    TTestProgram app_;
    TMemoryTerminal& term_ = app_.Term();
};

inline std::unique_ptr<TDialog> TestDialog(int width = 60, int height = 20) {
    return std::make_unique<TDialog>(TRect(0, 0, width, height), "Test");
}
