// Start-up: the master list from SPELLS.DAT, or the master-list dialog first.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "spells/master_file.h"
#include "tests/support/app_session.h"
#include "tests/support/screen_check.h"

namespace {

namespace fs = std::filesystem;

// These tests follow the master list from the search for its file to the loaded list. Some call
// the search functions directly on folders they fill themselves; others script a session and check
// in Then callbacks whether the list loaded or the dialog opened. Files and arguments have to be
// in place before Run, because the program reads them as it starts. The number of spells loaded
// shows which file was used, and an empty MasterList shows that none was.
const std::vector<TSpellLine> kSpells = {
    {1, "Ember Step"}, {1, "Glimmer Veil"}, {2, "Quiet Lantern"}, {3, "Hollow Gate"}};

TEST(StartUp, ReadsSpellsDatWithoutAnyDialog) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("Select Master List File"));
        EXPECT_FALSE(s.Term().Contains("Please Wait"));
        ASSERT_TRUE(s.App().MasterList);
        EXPECT_EQ(s.App().MasterList->Count, 4);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(StartUp, FindsTheMasterListWhateverItsCase) {
    TAppSession s;
    s.WriteSpellFile("spells.dat", kSpells);
    // The session is not run here; it just supplies a folder. With the lower-case file alone, that
    // one is found. Once SPELLS.DAT stands beside it, the upper-case name wins.
    EXPECT_EQ(FindMasterFile(s.Dir()), s.Dir() + "/spells.dat");
    s.WriteMasterList({{1, "Ember Step"}});
    EXPECT_EQ(FindMasterFile(s.Dir()), s.Dir() + "/SPELLS.DAT");
}

TEST(StartUp, TheMasterListIsSearchedHereThenInTheDataFolders) {
    TAppSession s;
    const std::string user = s.Path("user"), installed = s.Path("installed");
    fs::create_directories(user);
    fs::create_directories(installed);
    // The folders are filled from last to first, so each new file has to take over from the one
    // found before it. The spellings differ as well, which shows that case is ignored in every
    // folder.
    const std::vector<std::string> dirs{s.Dir(), user, installed};
    EXPECT_EQ(FindMasterFile(dirs), "SPELLS.DAT");  // nowhere: the name here, which fails to open
    s.WriteSpellFile("installed/SPELLS.DAT", kSpells);
    EXPECT_EQ(FindMasterFile(dirs), installed + "/SPELLS.DAT");
    s.WriteSpellFile("user/spells.dat", kSpells);
    EXPECT_EQ(FindMasterFile(dirs), user + "/spells.dat");
    s.WriteSpellFile("Spells.Dat", kSpells);
    EXPECT_EQ(FindMasterFile(dirs), s.Dir() + "/Spells.Dat");
}

TEST(StartUp, TheUsersDataFolderFollowsXdgDataHome) {
    TAppSession s;  // sets XDG_DATA_HOME to its DataHome()
    const std::vector<std::string> dirs = MasterSearchDirectories();
    ASSERT_EQ(dirs.size(), 3u);
    EXPECT_EQ(dirs[0], ".");
    EXPECT_EQ(dirs[1], s.DataHome() + "/quillory");
    // Just the ending is compared, as the part before it depends on where the program is
    // installed.
    EXPECT_TRUE(dirs[2].ends_with("/share/quillory")) << dirs[2];

    // Unset, empty or relative: ~/.local/share.
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    // HOME now points to the session's folder, which makes the fallback path predictable. The old
    // value was copied into a string beforehand, because setenv may invalidate the pointer that
    // getenv returned.
    setenv("HOME", s.Dir().c_str(), 1);
    // A null pointer stands for the unset variable. The cast is needed because the elements of a
    // braced list must share one type, and a bare nullptr has a type of its own.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        if (value == nullptr)
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", value, 1);
        EXPECT_EQ(MasterSearchDirectories()[1], s.Dir() + "/.local/share/quillory")
            << (value ? value : "unset");
    }
    // The environment belongs to the whole process, so HOME is put back for the tests that run
    // after this one.
    setenv("HOME", home.c_str(), 1);
}

TEST(StartUp, AMasterListInTheUsersDataFolderLoadsWithoutAnyDialog) {
    TAppSession s;
    // The folder has to exist before the spell file is written into it. DataHome() is the
    // data-home folder inside the session's own, which is why the next line can name it by a
    // relative path.
    fs::create_directories(s.DataHome() + "/quillory");
    s.WriteSpellFile("data-home/quillory/SPELLS.DAT", kSpells);
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("Select Master List File"));
        ASSERT_TRUE(s.App().MasterList);
        EXPECT_EQ(s.App().MasterList->Count, 4);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(StartUp, WithoutSpellsDatAsksForAMasterListFirst) {
    TAppSession s;
    s.WriteSpellFile("other.dat", kSpells);
    s.Term().Then([&] {
        EXPECT_TRUE(s.Term().Contains("Select Master List File"));
        EXPECT_TRUE(s.Term().Contains("*.*"));
    });
    // The carriage return acts as Enter, so the typed name is accepted at once.
    s.Term().Type("other.dat\r");
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("Select Master List File"));
        ASSERT_TRUE(s.App().MasterList);
        EXPECT_EQ(s.App().MasterList->Count, 4);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

// The newcomer who has none learns what is asked for and where the sample
// is, under the dialog's own controls, all on an 80x25 screen.
TEST(StartUp, WithoutAMasterListTheDialogSaysWhatOneIsAndWhereTheSampleLives) {
    TAppSession s;
    s.Term().Then([&] {
        // A row of the dialog that holds Text after one space.
        const auto row = [](const std::string& text) {
            // Pads a row to the dialog's width of 60 columns: a text of 20 characters gets 37
            // spaces, and the two borders and the leading space bring the row to 60. size() counts
            // bytes, so the text must be plain ASCII, and it may not exceed 57 characters, or the
            // unsigned subtraction would wrap round.
            return "║ " + text + std::string(57 - text.size(), ' ') + "║\n";
        };
        // The rectangle is 60 columns by 23 rows, one row for each line of the picture. Two of
        // those rows hold paths that differ from run to run, so they are built by row() and
        // spliced between the fixed parts.
        ExpectScreen(s.Term(), TRect(10, 1, 70, 24),
                     R"(
╔═[■]════════════ Select Master List File ═════════════════╗
║                                                          ║
║  File Name                                               ║
║   *.*                                              ▐↓▌   ║
║                                                          ║
║  Files                                                   ║
║   ../                                    ▲      OK    ▄  ║
║                                          ▓    ▀▀▀▀▀▀▀▀▀  ║
║                                          ▓               ║
║                                          ▓    Cancel  ▄  ║
║                                          ▓    ▀▀▀▀▀▀▀▀▀  ║
║                                          ▓               ║
║                                          ▓               ║
║                                          ▓               ║
║                                          ▓               ║
║                                          ▼               ║
║                                                          ║
)" + row(s.Dir() + "/*.*") +
                         R"(║ ..                                           Directory   ║
║ A master list is the spell file books are drawn from.    ║
║ None could be read. The sample is data/SPELLS.DAT of the ║
)" + row("source; installed, " + MasterSearchDirectories().back() + "/SPELLS.DAT") +
                         R"(╚══════════════════════════════════════════════════════════╝
)");
    });
    // The dialog is still open at this point and has to be cancelled before the program can be
    // told to quit.
    s.Term().Key(kbEsc);
    s.Quit();
    EXPECT_TRUE(s.Run());
}

// A master list named on the command line: read without a search, and
// where it cannot be read the dialog asks as it always did.
TEST(StartUp, AMasterListNamedOnTheCommandLineIsReadInsteadOfSpellsDat) {
    TAppSession s;
    s.WriteMasterList({{1, "Ember Step"}});
    std::filesystem::create_directory(s.Path("lists"));
    s.WriteSpellFile("lists/wizards.dat", kSpells);
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("Select Master List File"));
        ASSERT_TRUE(s.App().MasterList);
        // SPELLS.DAT holds one spell and the named file four, so a count of 4 proves that the
        // named file was read.
        EXPECT_EQ(s.App().MasterList->Count, 4);
    });
    s.Quit();
    // The argument is set after the script is recorded but before Run, which is when the program
    // starts and uses it.
    s.Start("lists/wizards.dat");
    EXPECT_TRUE(s.Run());

    TAppSession missing;
    // A readable SPELLS.DAT is present on purpose: the program must ask for a list instead of
    // quietly falling back to it when the named file is missing.
    missing.WriteMasterList(kSpells);
    missing.Term().Then([&] {
        EXPECT_TRUE(missing.Term().Contains("Select Master List File"));
        EXPECT_FALSE(missing.Term().Contains("A master list is"));
    });
    missing.Term().Key(kbEsc);
    missing.Term().Then([&] { EXPECT_FALSE(missing.App().MasterList); });
    missing.Quit();
    missing.Start("missing.dat");
    EXPECT_TRUE(missing.Run());
}

TEST(StartUp, ASpellsDatThatIsNoRegularFileIsRefusedWithAReason) {
    // A pipe with a writer that never writes once hung start-up for ever.
    for (const char* kind : {"a named pipe", "a device", "a directory"}) {
        SCOPED_TRACE(kind);
        TAppSession s;
        const std::string name = s.Path("SPELLS.DAT");
        int writer = -1;
        if (std::string(kind) == "a named pipe") {
            ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
            // On Linux, opening a pipe for reading and writing succeeds without a partner, while a
            // non-blocking open for writing alone would fail with no reader. The descriptor then
            // counts as a writer, so a reader gets neither data nor an end of file.
            writer = open(name.c_str(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(writer, 0);
        } else if (std::string(kind) == "a device") {
            // A link needs no special rights, unlike making a device node. /dev/zero yields bytes
            // without end, so reading it to the end would not finish.
            std::filesystem::create_symlink("/dev/zero", name);
        } else {
            std::filesystem::create_directory(name);
        }
        s.Term().Then([&] {
            EXPECT_TRUE(s.Term().Contains("Cannot read")) << s.Term().Text();
            // The kind strings serve twice: they choose the set-up above and are the very words
            // the message must contain.
            EXPECT_TRUE(s.Term().Contains(std::string("It is ") + kind)) << s.Term().Text();
        });
        s.Term().Key(kbEnter);
        // Then the way of a master list that cannot be opened: its dialog.
        s.Term().Then(
            [&] { EXPECT_TRUE(s.Term().Contains("Select Master List File")) << s.Term().Text(); });
        s.Term().Key(kbEsc);
        s.Term().Then([&] { EXPECT_FALSE(s.App().MasterList); });
        s.Term().Key(kbAltX);
        EXPECT_TRUE(s.Run());
        // The writing end stays open until the session is over, since closing it sooner would give
        // a reader an end of file and spoil the case.
        if (writer >= 0) close(writer);
    }
}

TEST(StartUp, CancellingTheMasterListDialogLeavesTheProgramRunning) {
    TAppSession s;
    s.Term().Key(kbEsc);
    s.Term().Then([&] {
        EXPECT_FALSE(s.App().MasterList);
        EXPECT_TRUE(s.Term().Line(0).find("File") != std::string::npos);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

}  // namespace

// Select Spell, the largest dialog, needs 69x24 with the menu bar and the
// status line; on less the program says so and waits, the first dialog
// included, until the terminal grows.
TEST(StartUp, OnATerminalTooSmallForItsDialogsItSaysSoAndWaits) {
    // One column and one row short of the 69x24 minimum.
    TAppSession s(TPoint(68, 23));
    s.WriteSpellFile("other.dat", kSpells);
    s.Term().Then([&] {
        // Row 11 is the middle of 23 rows counted from 0. The message is 54 characters wide, so 7
        // spaces on each side fill the 68 columns.
        EXPECT_EQ(s.Term().Line(11),
                  "       Quillory needs at least 69×24 (this terminal is 68×23)       ");
        EXPECT_FALSE(s.Term().Contains("Select Master List File"));
    });
    s.Term().Type("other.dat\r");  // typed unseen: dropped
    // The new size is exactly the minimum, so the limit itself has to be accepted. The dialog then
    // opens afresh, with no trace of the name typed before.
    s.Term().Resize(TPoint(69, 24));
    s.Term().Then([&] {
        EXPECT_TRUE(s.Term().Contains("Select Master List File"));
        EXPECT_TRUE(s.Term().Contains("*.*"));  // the name field as it opened
        EXPECT_FALSE(SpellApp()->MasterList);   // start-up is not over yet
    });
    s.Term().Type("other.dat\r");
    s.Term().Then([&] {
        ASSERT_TRUE(SpellApp()->MasterList);
        EXPECT_EQ(SpellApp()->MasterList->Count, 4);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}
