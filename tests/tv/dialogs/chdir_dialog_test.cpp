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
        tree.Dir("Alpha/Beta");
        tree.Dir("Gamma");
        tree.Dir(".cache");
        tree.File("plain.txt");
    }

    // Plays the script queued beforehand, so tests call this after their Then and Key lines. The
    // program takes ownership of the dialog; dialog_ is a borrowed pointer for the callbacks to
    // use while the dialog runs, not after this returns.
    std::uint16_t RunDialog() {
        auto dialog = std::make_unique<TChDirDialog>(cdNormal, 2);
        dialog_ = dialog.get();
        std::uint16_t result = app.RunDialog(std::move(dialog), nullptr);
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
    term().Then([&] {
        std::vector<std::string> expected = PathChain(tree.Root());
        // Only direct subdirectories are listed: Alpha/Beta appears once the tree has moved to
        // Alpha, and plain.txt is left out as a file.
        expected.push_back(tree.Path("Alpha"));
        expected.push_back(tree.Path("Gamma"));
        EXPECT_EQ(TreePaths(), expected);  // ancestors, then subdirectories; no hidden ones
        EXPECT_TRUE(term().Contains("\u251C\u2500Alpha"));
        EXPECT_TRUE(term().Contains("\u2514\u2500Gamma"));
        EXPECT_EQ(dialog_->DirInput->Data, tree.Root());
    });
    term().Type("Alpha");
    term().Key(kbAltC);  // ~C~hdir
    term().Then([&] {
        EXPECT_EQ(dialog_->DirTree->Directory(), tree.Path("Alpha"));
        EXPECT_EQ(TreePaths().back(), tree.Path("Alpha/Beta"));
    });
    term().Key(kbAltT);  // into the tree: the line follows its focus
    // Alpha/Beta is the entry just below Alpha, so one step down reaches it.
    term().Key(kbDown);
    term().Then([&] { EXPECT_EQ(dialog_->DirInput->Data, tree.Path("Alpha/Beta")); });
    term().Key(kbEnter);  // Enter in the tree moves it, the dialog stays
    term().Then([&] { EXPECT_EQ(dialog_->DirTree->Directory(), tree.Path("Alpha/Beta")); });
    term().Key(kbAltR);  // ~R~evert
    term().Then([&] {
        EXPECT_EQ(dialog_->DirTree->Directory(), tree.Root());
        EXPECT_EQ(CurrentDirectory(), tree.Root());  // nothing changed before O~K~
    });
    term().Key(kbAltN);
    // The carriage return acts as Enter in the input line and accepts the dialog. Only then does
    // the process change directory.
    term().Type("Gamma\r");
    EXPECT_EQ(RunDialog(), cmOK);
    EXPECT_EQ(CurrentDirectory(), tree.Path("Gamma"));
    // List 2 is the history number given to the dialog's constructor, and index 0 holds the
    // accepted path.
    EXPECT_EQ(HistoryStr(2, 0), tree.Path("Gamma"));
}

TEST_F(ChDirDialogTest, MissingDirectoryShowsAnErrorAndNothingChanges) {
    // The two names cover different failures: the first does not exist, the second exists but is a
    // file.
    for (const char* typed : {"nowhere", "plain.txt"}) {
        term().Type(std::string(typed) + "\r");
        // The callback runs later, inside RunDialog, when the loop is over, so typed is captured
        // by value.
        term().Then([&, typed] { EXPECT_TRUE(term().Contains("Invalid directory")) << typed; });
        // This Enter closes the error box and leaves the dialog open for the next name.
        term().Key(kbEnter);
        term().Then([&] { EXPECT_TRUE(term().Contains("Change Directory")); });
    }
    term().Key(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
    EXPECT_EQ(CurrentDirectory(), tree.Root());
}

}  // namespace
