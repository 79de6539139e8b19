// The change-directory dialog moving its tree and the process's directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/tv/dialogs/dialog_fixture.h"
#include "tv/controls/history.h"
#include "tv/controls/inputline.h"
#include "tv/dialogs/chdirdialog.h"
#include "tv/dialogs/dir_tree.h"
#include "tv/dialogs/file_path.h"

namespace {

class ChDirDialogTest : public DialogTreeTest {
protected:
    void SetUp() override {
        DialogTreeTest::SetUp();
        tree_.Dir("Alpha/Beta");
        tree_.Dir("Gamma");
        // The hidden directory and the plain file are there to be left out of the tree; the file
        // also serves as a name that exists but is no directory.
        tree_.Dir(".cache");
        tree_.File("plain.txt");
    }

    // Call this after queueing the script, which plays inside it. The queued steps read dialog_
    // when they run, so it is set before the dialog is handed over, and it must not be used once
    // this returns.
    std::uint16_t RunDialog() {
        // The 2 is the history list that the first test reads back with HistoryStr.
        auto dialog = std::make_unique<TChDirDialog>(cdNormal, 2);
        dialog_ = dialog.get();
        std::uint16_t result = app_.RunDialog(std::move(dialog), nullptr);
        return result;
    }
    std::vector<std::string> TreePaths() const {
        std::vector<std::string> paths;
        for (const auto& e : dialog_->DirTree->Entries()) paths.push_back(e.Path);
        return paths;
    }

    TChDirDialog* dialog_ = nullptr;
};

TEST_F(ChDirDialogTest, TreeMovesByChdirByEnterAndBackByRevertThenOkChangesDirectory) {
    Term().Then([&] {
        // The tree lists the chain of directories down to the current one first, so the expected
        // paths start with the root's own chain.
        std::vector<std::string> expected = PathChain(tree_.Root());
        expected.push_back(tree_.Path("Alpha"));
        expected.push_back(tree_.Path("Gamma"));
        EXPECT_EQ(TreePaths(), expected);  // ancestors, then subdirectories; no hidden ones
        EXPECT_TRUE(Term().Contains("\u251C\u2500Alpha"));
        // Gamma is the last subdirectory and gets the corner; Alpha has a sibling below it and
        // gets the tee.
        EXPECT_TRUE(Term().Contains("\u2514\u2500Gamma"));
        EXPECT_EQ(dialog_->DirInput->Data, tree_.Root());
    });
    Term().Type("Alpha");
    Term().Key(kbAltC);  // ~C~hdir
    Term().Then([&] {
        EXPECT_EQ(dialog_->DirTree->Directory(), tree_.Path("Alpha"));
        EXPECT_EQ(TreePaths().back(), tree_.Path("Alpha/Beta"));
    });
    Term().Key(kbAltT);  // into the tree: the line follows its focus
    // Focus moves from Alpha, the directory shown, to Beta, the entry right below it.
    Term().Key(kbDown);
    Term().Then([&] { EXPECT_EQ(dialog_->DirInput->Data, tree_.Path("Alpha/Beta")); });
    Term().Key(kbEnter);  // Enter in the tree moves it, the dialog stays
    Term().Then([&] { EXPECT_EQ(dialog_->DirTree->Directory(), tree_.Path("Alpha/Beta")); });
    Term().Key(kbAltR);  // ~R~evert
    Term().Then([&] {
        // Revert goes back to the process's directory, which moving about in the tree has left
        // alone.
        EXPECT_EQ(dialog_->DirTree->Directory(), tree_.Root());
        EXPECT_EQ(CurrentDirectory(), tree_.Root());  // nothing changed before O~K~
    });
    Term().Key(kbAltN);
    // The carriage return acts as Enter in the input line, which accepts the dialog, unlike Enter
    // in the tree.
    Term().Type("Gamma\r");
    EXPECT_EQ(RunDialog(), cmOK);
    EXPECT_EQ(CurrentDirectory(), tree_.Path("Gamma"));
    // The history keeps the full path, not the short name that was typed.
    EXPECT_EQ(HistoryStr(2, 0), tree_.Path("Gamma"));
}

TEST_F(ChDirDialogTest, MissingDirectoryShowsAnErrorAndNothingChanges) {
    // One name does not exist and the other is a file; both must be refused in the same way.
    for (const char* typed : {"nowhere", "plain.txt"}) {
        Term().Type(std::string(typed) + "\r");
        Term().Then([&, typed] { EXPECT_TRUE(Term().Contains("Invalid directory")) << typed; });
        // Closes the error box. The dialog stays open underneath, ready for the next name, and is
        // ended by the Esc after the loop.
        Term().Key(kbEnter);
        Term().Then([&] { EXPECT_TRUE(Term().Contains("Change Directory")); });
    }
    Term().Key(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
    EXPECT_EQ(CurrentDirectory(), tree_.Root());
}

}  // namespace
