#pragma once
// The dialog tests' fixture: a program on the in-memory terminal, working in
// a fresh temporary tree, the input lines' histories cleared.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/tv_session.h"
#include "tests/tv/dialogs/temp_tree.h"
#include "tv/controls/history.h"
#include "tv/dialogs/file_path.h"

class DialogTreeTest : public ::testing::Test {
protected:
    void SetUp() override { ClearHistory(); }

    TMemoryTerminal& Term() { return app_.Term(); }

    TempTree tree_;
    TTestProgram app_;

private:
    // Last, so the tree is the working directory from after the program is
    // made until before it goes, and the old one is back before the tree is
    // removed.
    TWorkingDir cwd_{tree_.Root()};
};
