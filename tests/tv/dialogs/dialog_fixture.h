#pragma once
// The dialog tests' fixture: a program on the in-memory terminal, working in
// a fresh temporary tree, the input lines' histories cleared.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/tv_session.h"
#include "tests/tv/dialogs/temp_tree.h"
#include "tv/controls/history.h"
#include "tv/dialogs/file_path.h"

class DialogTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearHistory();
        saved_ = CurrentDirectory();
        ASSERT_EQ(chdir(tree.Root().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(saved_.c_str()), 0); }

    TMemoryTerminal& term() { return app.Term(); }

    TempTree tree;
    TTestProgram app;

private:
    std::string saved_;
};
