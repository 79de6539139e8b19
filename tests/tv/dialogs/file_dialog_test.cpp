// The file dialog over a temporary directory tree, driven by keys.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/tv/dialogs/dialog_fixture.h"
#include "tv/controls/history.h"
#include "tv/controls/inputline.h"
#include "tv/dialogs/file_info_pane.h"
#include "tv/dialogs/file_list.h"
#include "tv/dialogs/file_path.h"
#include "tv/dialogs/filedialog.h"

namespace {

// Drives a modal file dialog with a script: a test queues keys, mouse events and checks on the
// in-memory terminal, then starts the dialog, which plays them in order. Checks queued with Then
// run inside the dialog's loop and reach it through dialog_, which RunDialog sets just before the
// loop starts. A script therefore has to end with something that closes the dialog, or the run
// never gets a result. SetUp builds the same small tree anew for each test.
class FileDialogTest : public DialogTreeTest {
protected:
    void SetUp() override {
        DialogTreeTest::SetUp();
        tree.File("Spells.DAT");
        tree.File("notes.txt");
        tree.File("README");
        tree.File(".secret");
        tree.Dir("Sub");
        // Eleven bytes, the size that the information pane is later expected to show.
        tree.File("Sub/inner.dat", "12345678901");
    }

    // Runs a fresh dialog preset to "*.*" on what the script holds.
    std::uint16_t RunDialog(std::string& name) {
        auto dialog =
            std::make_unique<TFileDialog>("*.*", "Open a Book", "~F~ile Name", fdOKButton, 1);
        // Taken before the move, which leaves the unique_ptr empty. The queued checks need this
        // pointer while the dialog runs.
        dialog_ = dialog.get();
        name = "*.*";
        std::uint16_t result = app.RunDialog(std::move(dialog), &name);
        return result;
    }
    // Keeps the list's own order, so comparing the result checks sorting as well as filtering.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const TDirEntry& e : dialog_->FileList->Entries())
            names.push_back(TFileList::EntryText(e));
        return names;
    }

    TFileDialog* dialog_ = nullptr;
};

TEST_F(FileDialogTest, OpensOnTheCurrentDirectoryWithEverythingButHiddenNames) {
    term().Then([&] {
        // Directories come first, then files without regard to case: plain byte order would put
        // README before notes.txt.
        EXPECT_EQ(Listed(),
                  (std::vector<std::string>{"../", "Sub/", "notes.txt", "README", "Spells.DAT"}));
        EXPECT_EQ(dialog_->FileName->Data, "*.*");
        EXPECT_TRUE(term().Contains("Open a Book"));
        EXPECT_TRUE(term().Contains("README"));  // *.* lists a name without a dot
        EXPECT_TRUE(term().Contains(JoinPath(tree.Root(), "*.*")));  // the information pane
    });
    term().Key(kbEsc);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmCancel);
    EXPECT_EQ(name, "*.*");  // a cancelled dialog writes nothing back
}

TEST_F(FileDialogTest, TypedDirectoryIsEnteredAndATypedFileReturnsItsAbsolutePath) {
    term().Type("Sub\r");
    term().Then([&] {
        EXPECT_EQ(dialog_->Directory(), tree.Path("Sub"));
        EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "inner.dat"}));
        EXPECT_EQ(dialog_->FileName->Data, "*.*");
    });
    // Resolved against the directory just entered, not the one the dialog opened on, so the result
    // contains Sub.
    term().Type("inner.dat\r");
    std::string name;
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, tree.Path("Sub/inner.dat"));
}

TEST_F(FileDialogTest, ListEntersDirectoriesAndPicksAFile) {
    // Where the list's second row lands once the dialog is centred.
    TView* probe = DeskTop->Insert(
        std::make_unique<TFileDialog>("*.*", "Probe", "~F~ile Name", fdOKButton, 1));
    // Rows count from 0, so row 1 is the entry below "../". The point is a copy in screen
    // coordinates and outlives the probe, whose layout matches that of the dialog run later.
    const TPoint secondRow = static_cast<TFileDialog*>(probe)->FileList->MakeGlobal(TPoint(2, 1));
    DeskTop->Remove(probe);

    term().Key(kbAltL);  // to the list; its focused entry goes into the line
    term().Key(kbDown);
    term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, "Sub/"); });
    term().Key(kbEnter);
    term().Then([&] {
        EXPECT_EQ(dialog_->Directory(), tree.Path("Sub"));
        // Entering a directory puts the focus back on the first entry, so one more Down reaches
        // inner.dat.
        EXPECT_EQ(dialog_->FileName->Data, "../");
    });
    term().Key(kbDown);
    term().Then([&] {
        EXPECT_EQ(dialog_->FileName->Data, "inner.dat");
        struct stat st {};
        // A failed ASSERT leaves just this lambda; the keys queued after it still play and close
        // the dialog.
        ASSERT_EQ(stat(tree.Path("Sub/inner.dat").c_str(), &st), 0);
        EXPECT_TRUE(
            term().Contains("11  " + TFileInfoPane::FormatTime(st.st_mtime)));  // size and date
    });
    term().Key(kbEnter);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, tree.Path("Sub/inner.dat"));

    // The same point serves twice because "../" is the first row in both directories: the second
    // row is "Sub/" in the root and "inner.dat" once inside Sub.
    term().DoubleClick(secondRow);  // "Sub/" entered with the mouse
    term().Then([&] { EXPECT_EQ(dialog_->Directory(), tree.Path("Sub")); });
    term().DoubleClick(secondRow);  // "inner.dat" chosen
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, tree.Path("Sub/inner.dat"));
}

TEST_F(FileDialogTest, TypingInTheListFindsANameAndLeavesThePlainLetterOfOkAlone) {
    term().Key(kbAltL);
    // Capitals find the lower-case notes.txt, so the search ignores case, though the prefix keeps
    // the letters as typed.
    term().Type("NO");
    term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, "notes.txt"); });
    term().Type("k");  // O~K~'s letter: no name begins "nok", and the dialog stays
    term().Then([&] {
        EXPECT_EQ(dialog_->FileList->FindPrefix(), "NOk");
        EXPECT_EQ(dialog_->FileName->Data, "notes.txt");
    });
    // Lets the search prefix expire. Without the pause the next letter would extend "NOk" to
    // "NOks" instead of starting a new search.
    term().Wait(TListViewer::kFindPauseMs);
    term().Type("s");  // afresh: directories come first
    term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, "Sub/"); });
    // Joins the "s" before it: "sp" no longer fits "Sub/", so the focus moves on to Spells.DAT.
    term().Type("p");
    term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, "Spells.DAT"); });
    term().Key(kbEnter);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, tree.Path("Spells.DAT"));
}

TEST_F(FileDialogTest, OpenButtonAcceptsWithItsOwnCommand) {
    // Built here because the RunDialog helper is tied to the OK button and its result. dialog_
    // stays null in this test, so its script has no checks that use it.
    auto dialog = std::make_unique<TFileDialog>("*.*", "Import", "~F~ile Name", fdOpenButton, 1);
    term().Type("notes.txt");
    term().Key(kbAltO);
    std::string name = "*.*";
    EXPECT_EQ(app.RunDialog(std::move(dialog), &name), cmFileOpen);
    EXPECT_EQ(name, tree.Path("notes.txt"));
}

TEST_F(FileDialogTest, WildcardFiltersWithoutRegardToCaseAndStaysTheDialogs) {
    // A wildcard becomes the new filter and leaves the dialog open. Directories are listed
    // whatever the filter, so "Sub/" remains beside Spells.DAT.
    term().Type("*.dat\r");
    term().Then([&] {
        EXPECT_EQ(dialog_->WildCard(), "*.dat");
        EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "Sub/", "Spells.DAT"}));
        EXPECT_FALSE(term().Contains("notes.txt"));
    });
    term().Type("Sub\r");  // the filter stays when entering a directory
    term().Then([&] { EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "inner.dat"})); });
    // Directory and filter change in one step: ".." leads back to the root and "*.*" replaces
    // "*.dat", which brings README back.
    term().Type("../*.*\r");
    term().Then([&] {
        EXPECT_EQ(dialog_->Directory(), tree.Root());
        EXPECT_TRUE(term().Contains("README"));
    });
    term().Type(".*\r");  // hidden names only for a wildcard that starts with '.'
    term().Then([&] { EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "Sub/", ".secret"})); });
    term().Key(kbEsc);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmCancel);
}

TEST_F(FileDialogTest, NewNamesInExistingDirectoriesAreAcceptedAndNormalised) {
    const struct {
        const char* typed;
        std::string expected;
    } cases[] = {
        {"newbook.txt", tree.Path("newbook.txt")},
        {"Sub/../Sub//fresh.dat", tree.Path("Sub/fresh.dat")},
        {"./README", tree.Path("README")},
    };
    // Each pass runs a new dialog, closed by its own carriage return. In the second case ".."
    // cancels the first Sub and the doubled slash counts as one, giving Sub/fresh.dat; neither
    // that file nor newbook.txt exists beforehand.
    for (const auto& c : cases) {
        term().Type(std::string(c.typed) + "\r");
        std::string name;
        EXPECT_EQ(RunDialog(name), cmOK) << c.typed;
        EXPECT_EQ(name, c.expected) << c.typed;
    }
}

TEST_F(FileDialogTest, MissingDirectoryShowsAnErrorAndTheDialogStays) {
    // The last case fails for another reason: README exists but is a file, so it cannot serve as a
    // directory.
    for (const char* typed : {"nowhere/x.txt", "nowhere/", "nowhere/*.dat", "README/x"}) {
        term().Type(std::string(typed) + "\r");
        // typed is captured by value because the check runs later, inside RunDialog, when the loop
        // variable is gone.
        term().Then([&, typed] {
            EXPECT_TRUE(term().Contains("Invalid drive or directory")) << typed;
            EXPECT_EQ(dialog_->Directory(), tree.Root()) << typed;
        });
        term().Key(kbEnter);  // closes the box
        term().Then([&, typed] {
            EXPECT_FALSE(term().Contains("Invalid drive or directory")) << typed;
            EXPECT_TRUE(term().Contains("Open a Book")) << typed;
        });
    }
    // All four cases play in a single dialog, which stays open until this key.
    term().Key(kbEsc);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmCancel);
}

TEST_F(FileDialogTest, HistoryOffersTheEarlierChoice) {
    term().Type("notes.txt\r");
    std::string first;
    // The rest of the test searches for this path, so it stops here if the first run fails.
    ASSERT_EQ(RunDialog(first), cmOK);

    term().Key(kbDown);  // opens the history list of the input line
    // The history holds the absolute path that was returned, not the "notes.txt" that was typed.
    term().Then([&] { EXPECT_TRUE(term().Contains(first)); });
    term().Key(kbEnter);  // takes the entry into the line
    term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, first); });
    // The first Enter just closed the history list; this one accepts the line.
    term().Key(kbEnter);
    std::string second;
    EXPECT_EQ(RunDialog(second), cmOK);
    EXPECT_EQ(second, first);
}

TEST_F(FileDialogTest, LongPathsAreNeverCut) {
    std::string deep;
    // Twelve names of 30 letters, "aaa..." to "lll...", with 11 slashes between them make 371
    // characters, while each single name stays short enough for the file system.
    for (int i = 0; i < 12; ++i)
        deep += (i ? "/" : "") + std::string(30, static_cast<char>('a' + i));
    tree.Dir(deep);
    std::string typed = tree.Path(deep) + "/chosen.dat";
    // Guards the test's own input: a short path would pass without proving anything about length.
    ASSERT_GT(typed.size(), 300u);
    term().Type(typed + "\r");
    std::string name;
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, typed);
}

}  // namespace
