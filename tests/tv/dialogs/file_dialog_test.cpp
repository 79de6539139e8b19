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

// Drives the file dialog with scripted input over a real temporary tree that is also the working
// directory. A test first queues keys, clicks and check callbacks, then calls RunDialog, which
// plays them until the dialog closes and gives back its command and the resulting name. Callbacks
// look into the live dialog through dialog_. Typed text ending in "\r" counts as Enter, which may
// enter a directory, change the filter, raise an error box or accept a file, so one script can
// hold several such steps before the dialog ends.
class FileDialogTest : public DialogTreeTest {
protected:
    // The base SetUp clears the input histories, and this override would otherwise hide it. The 11
    // bytes of inner.dat are the size that the information pane is checked for later.
    void SetUp() override {
        DialogTreeTest::SetUp();
        tree_.File("Spells.DAT");
        tree_.File("notes.txt");
        tree_.File("README");
        tree_.File(".secret");
        tree_.Dir("Sub");
        tree_.File("Sub/inner.dat", "12345678901");
    }

    // Runs a fresh dialog preset to `typed` on what the script holds.
    std::uint16_t RunDialog(std::string& name, const std::string& typed = "*.*") {
        // `name` works both ways: it is preset to `typed`, and on acceptance it receives the
        // absolute path. Because it is reset here, a string reused from an earlier run does not
        // carry its old path into the next dialog.
        auto dialog =
            std::make_unique<TFileDialog>("*.*", "Open a Book", "~F~ile Name", fdOKButton, 1);
        dialog_ = dialog.get();
        name = typed;
        std::uint16_t result = app_.RunDialog(std::move(dialog), &name);
        return result;
    }
    // Call it only from script callbacks, while the dialog is open. The text of directories ends
    // in a slash.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const TDirEntry& e : dialog_->FileList->Entries())
            names.push_back(TFileList::EntryText(e));
        return names;
    }

    TFileDialog* dialog_ = nullptr;
};

TEST_F(FileDialogTest, OpensOnTheCurrentDirectoryWithEverythingButHiddenNames) {
    Term().Then([&] {
        EXPECT_EQ(Listed(),
                  (std::vector<std::string>{"../", "Sub/", "notes.txt", "README", "Spells.DAT"}));
        EXPECT_EQ(dialog_->FileName->Data, "*.*");
        EXPECT_TRUE(Term().Contains("Open a Book"));
        EXPECT_TRUE(Term().Contains("README"));  // *.* lists a name without a dot
        EXPECT_TRUE(Term().Contains(JoinPath(tree_.Root(), "*.*")));  // the information pane
    });
    Term().Key(kbEsc);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmCancel);
    EXPECT_EQ(name, "*.*");  // a cancelled dialog writes nothing back
}

TEST_F(FileDialogTest, TypedDirectoryIsEnteredAndATypedFileReturnsItsAbsolutePath) {
    // The preset "*.*" is replaced by the typing, not extended. Entering a directory puts the
    // wildcard back into the line, so the next name typed replaces it in the same way.
    Term().Type("Sub\r");
    Term().Then([&] {
        EXPECT_EQ(dialog_->Directory(), tree_.Path("Sub"));
        EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "inner.dat"}));
        EXPECT_EQ(dialog_->FileName->Data, "*.*");
    });
    Term().Type("inner.dat\r");
    std::string name;
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, tree_.Path("Sub/inner.dat"));
}

TEST_F(FileDialogTest, ListEntersDirectoriesAndPicksAFile) {
    // Where the list's second row lands once the dialog is centred.
    TView* probe = DeskTop->Insert(
        std::make_unique<TFileDialog>("*.*", "Probe", "~F~ile Name", fdOKButton, 1));
    // Row 0 is "../", so row 1 is the first real entry: "Sub/" in the root and "inner.dat" inside
    // Sub. One point therefore serves both double clicks below. The probe must be in the desktop
    // while its position is taken, and is removed before the scripted dialog runs.
    const TPoint secondRow = static_cast<TFileDialog*>(probe)->FileList->MakeGlobal(TPoint(2, 1));
    DeskTop->Remove(probe);

    Term().Key(kbAltL);  // to the list; its focused entry goes into the line
    Term().Key(kbDown);
    Term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, "Sub/"); });
    Term().Key(kbEnter);
    Term().Then([&] {
        EXPECT_EQ(dialog_->Directory(), tree_.Path("Sub"));
        // The list keeps the focus after entering a directory, so its first entry goes into the
        // line in place of the wildcard.
        EXPECT_EQ(dialog_->FileName->Data, "../");
    });
    Term().Key(kbDown);
    Term().Then([&] {
        EXPECT_EQ(dialog_->FileName->Data, "inner.dat");
        // The expected time is read from the file itself, since the test did not set it.
        struct stat st {};
        ASSERT_EQ(stat(tree_.Path("Sub/inner.dat").c_str(), &st), 0);
        EXPECT_TRUE(
            Term().Contains("11  " + TFileInfoPane::FormatTime(st.st_mtime)));  // size and date
    });
    Term().Key(kbEnter);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, tree_.Path("Sub/inner.dat"));

    // A second script for a second dialog. It starts in the root again, because RunDialog presets
    // "*.*" and not the path chosen before.
    Term().DoubleClick(secondRow);  // "Sub/" entered with the mouse
    Term().Then([&] { EXPECT_EQ(dialog_->Directory(), tree_.Path("Sub")); });
    Term().DoubleClick(secondRow);  // "inner.dat" chosen
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, tree_.Path("Sub/inner.dat"));
}

TEST_F(FileDialogTest, TypingInTheListFindsANameAndLeavesThePlainLetterOfOkAlone) {
    Term().Key(kbAltL);
    // Capitals find the lower-case name, so the search ignores case.
    Term().Type("NO");
    Term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, "notes.txt"); });
    Term().Type("k");  // O~K~'s letter: no name begins "nok", and the dialog stays
    Term().Then([&] {
        // The letter that matches nothing still joins the prefix, while the focus stays on the
        // last match.
        EXPECT_EQ(dialog_->FileList->FindPrefix(), "NOk");
        EXPECT_EQ(dialog_->FileName->Data, "notes.txt");
    });
    // The pause ends the old prefix. Without it "s" would make "NOks" and find nothing.
    Term().Wait(TListViewer::kFindPauseMs);
    Term().Type("s");  // afresh: directories come first
    Term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, "Sub/"); });
    // Joins the "s" typed just before: the prefix "sp" rules out "Sub/" and moves on to
    // "Spells.DAT".
    Term().Type("p");
    Term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, "Spells.DAT"); });
    Term().Key(kbEnter);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, tree_.Path("Spells.DAT"));
}

// Builds its own dialog because RunDialog uses the OK button. dialog_ stays null here, so
// callbacks in this script could not use it.
TEST_F(FileDialogTest, OpenButtonAcceptsWithItsOwnCommand) {
    auto dialog = std::make_unique<TFileDialog>("*.*", "Import", "~F~ile Name", fdOpenButton, 1);
    Term().Type("notes.txt");
    Term().Key(kbAltO);
    std::string name = "*.*";
    EXPECT_EQ(app_.RunDialog(std::move(dialog), &name), cmFileOpen);
    EXPECT_EQ(name, tree_.Path("notes.txt"));
}

TEST_F(FileDialogTest, WildcardFiltersWithoutRegardToCaseAndStaysTheDialogs) {
    // Accepting a wildcard changes the list and leaves the dialog open. Directories are listed
    // whether they match or not.
    Term().Type("*.dat\r");
    Term().Then([&] {
        EXPECT_EQ(dialog_->WildCard(), "*.dat");
        EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "Sub/", "Spells.DAT"}));
        EXPECT_FALSE(Term().Contains("notes.txt"));
    });
    Term().Type("Sub\r");  // the filter stays when entering a directory
    Term().Then([&] { EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "inner.dat"})); });
    // Directory and wildcard in one entry: ".." leads from Sub back to the root, and "*.*"
    // replaces the "*.dat" filter.
    Term().Type("../*.*\r");
    Term().Then([&] {
        EXPECT_EQ(dialog_->Directory(), tree_.Root());
        EXPECT_TRUE(Term().Contains("README"));
    });
    Term().Type(".*\r");  // hidden names only for a wildcard that starts with '.'
    Term().Then([&] { EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "Sub/", ".secret"})); });
    Term().Key(kbEsc);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmCancel);
}

// Only the directory has to exist: newbook.txt and fresh.dat are not in the tree, README is. Each
// case queues its script and runs a dialog of its own.
TEST_F(FileDialogTest, NewNamesInExistingDirectoriesAreAcceptedAndNormalised) {
    const struct {
        const char* Typed;
        std::string Expected;
    } cases[] = {
        {"newbook.txt", tree_.Path("newbook.txt")},
        {"Sub/../Sub//fresh.dat", tree_.Path("Sub/fresh.dat")},
        {"./README", tree_.Path("README")},
    };
    for (const auto& c : cases) {
        Term().Type(std::string(c.Typed) + "\r");
        std::string name;
        EXPECT_EQ(RunDialog(name), cmOK) << c.Typed;
        EXPECT_EQ(name, c.Expected) << c.Typed;
    }
}

// A path handed back opens on its directory with its name typed and
// selected: Enter takes it again, typing puts another name in its place.
TEST_F(FileDialogTest, AFilesPathOpensOnItsDirectoryWithItsNameTyped) {
    // The first name exists in Sub and the second does not. Both must open the same way, since the
    // directory alone decides.
    const std::vector<std::string> names = {"inner.dat", "new name.dat"};
    for (const std::string& name : names) {
        Term().Then([&] {
            EXPECT_EQ(dialog_->Directory(), tree_.Path("Sub"));
            EXPECT_EQ(Listed(), (std::vector<std::string>{"../", "inner.dat"}));
            EXPECT_EQ(dialog_->FileName->Data, name);
            EXPECT_EQ(dialog_->FileName->SelStart, 0);
            // SelEnd is one past the last character, so "inner.dat" is selected from 0 to 9.
            EXPECT_EQ(dialog_->FileName->SelEnd, static_cast<int>(name.size()));
        });
        Term().Key(kbEnter);
        std::string chosen;
        EXPECT_EQ(RunDialog(chosen, tree_.Path("Sub/" + name)), cmOK);
        EXPECT_EQ(chosen, tree_.Path("Sub/" + name));
    }
    // Only the name is selected and replaced. The directory Sub comes from the dialog, so the
    // result is still inside it.
    Term().Type("other.dat\r");
    std::string chosen;
    EXPECT_EQ(RunDialog(chosen, tree_.Path("Sub/inner.dat")), cmOK);
    EXPECT_EQ(chosen, tree_.Path("Sub/other.dat"));
}

// A path that names no file in a readable directory is typed as it stands.
TEST_F(FileDialogTest, APathOfNoFileIsTypedAsItStands) {
    // In turn a directory, a file in a directory that does not exist, and a name without a
    // directory part. With each, the dialog stays in the working directory, which is the tree's
    // root.
    const std::vector<std::string> paths = {tree_.Path("Sub"), tree_.Path("nowhere/x.dat"),
                                            "plain.dat"};
    for (const std::string& typed : paths) {
        Term().Then([&] {
            EXPECT_EQ(dialog_->Directory(), tree_.Root()) << typed;
            EXPECT_EQ(dialog_->FileName->Data, typed);
        });
        Term().Key(kbEsc);
        std::string chosen;
        EXPECT_EQ(RunDialog(chosen, typed), cmCancel);
    }
}

TEST_F(FileDialogTest, MissingDirectoryShowsAnErrorAndTheDialogStays) {
    // A file, a bare directory and a wildcard under a missing directory, then a path that runs
    // through a file as if it were a directory.
    for (const char* typed : {"nowhere/x.txt", "nowhere/", "nowhere/*.dat", "README/x"}) {
        Term().Type(std::string(typed) + "\r");
        // `typed` is captured by value because the callbacks run in the single RunDialog after the
        // loop, when the loop variable is gone. The loops that run a dialog in each pass can
        // capture by reference.
        Term().Then([&, typed] {
            EXPECT_TRUE(Term().Contains("Invalid drive or directory")) << typed;
            EXPECT_EQ(dialog_->Directory(), tree_.Root()) << typed;
        });
        Term().Key(kbEnter);  // closes the box
        Term().Then([&, typed] {
            EXPECT_FALSE(Term().Contains("Invalid drive or directory")) << typed;
            EXPECT_TRUE(Term().Contains("Open a Book")) << typed;
        });
    }
    Term().Key(kbEsc);
    std::string name;
    EXPECT_EQ(RunDialog(name), cmCancel);
}

TEST_F(FileDialogTest, HistoryOffersTheEarlierChoice) {
    // The accepted path goes into the history, which outlives the dialog. That is how the second
    // run can offer it, and why SetUp clears the histories between tests.
    Term().Type("notes.txt\r");
    std::string first;
    ASSERT_EQ(RunDialog(first), cmOK);

    Term().Key(kbDown);  // opens the history list of the input line
    Term().Then([&] { EXPECT_TRUE(Term().Contains(first)); });
    Term().Key(kbEnter);  // takes the entry into the line
    Term().Then([&] { EXPECT_EQ(dialog_->FileName->Data, first); });
    Term().Key(kbEnter);
    std::string second;
    EXPECT_EQ(RunDialog(second), cmOK);
    EXPECT_EQ(second, first);
}

TEST_F(FileDialogTest, LongPathsAreNeverCut) {
    std::string deep;
    // Twelve names of 30 letters with 11 slashes make 371 characters before the root and file name
    // are added. The length comes from depth, so each single name stays short enough for the file
    // system.
    for (int i = 0; i < 12; ++i)
        deep += (i ? "/" : "") + std::string(30, static_cast<char>('a' + i));
    tree_.Dir(deep);
    // The file is never created. Its directory exists, and that is enough for the name to be
    // accepted.
    std::string typed = tree_.Path(deep) + "/chosen.dat";
    ASSERT_GT(typed.size(), 300u);
    Term().Type(typed + "\r");
    std::string name;
    EXPECT_EQ(RunDialog(name), cmOK);
    EXPECT_EQ(name, typed);
}

}  // namespace
