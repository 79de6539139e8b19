// F1 and Help > Keys and Mouse: the keys of where the user is.

#include "views/keys_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_session.h"
#include "tv/core/window.h"
#include "tv/program/program.h"

namespace {

const std::vector<TSpellLine> kSpells = {
    {1, "Ember Step"}, {1, "Glimmer Veil"}, {2, "Quiet Lantern"}};

// Takes null, so that a failed dynamic_cast ends in a failed assertion instead of a crash.
bool IsModal(TView* view) { return view != nullptr && view->GetState(sfModal); }

std::string StatusRow(TAppSession& s) { return s.Term().Line(24); }

// The keys and checks are queued in order and played by Run at the end. Code outside a Then
// callback therefore runs before anything is on the screen.
TEST(KeysHelp, F1AndTheHelpItemShowTheKeysOfWhereTheUserIs) {
    TAppSession s;
    s.WriteMasterList(kSpells);
    TMemoryTerminal& t = s.Term();
    // Opens the help with `open`, checks it, and closes it with Esc.
    auto expectHelp = [&](auto open, const std::string& title, const std::string& line) {
        open();
        // The title and line are copied because the check runs after expectHelp has returned and
        // its parameters are gone.
        t.Then([&, title, line] {
            auto* help = dynamic_cast<TDialog*>(DeskTop->Current);
            ASSERT_TRUE(IsModal(help)) << t.Text();
            EXPECT_EQ(help->Title, title);
            EXPECT_TRUE(t.Contains(line)) << t.Text();
            EXPECT_TRUE(t.Contains("Esc closes this window."));
        });
        t.Key(kbEsc);
        // The full title is looked for, so "Keys: Select Spell" counts as gone even while the
        // dialog titled "Select Spell" is still open.
        t.Then([&, title] { EXPECT_FALSE(t.Contains(title)) << t.Text(); });
    };
    auto f1 = [&] { t.Key(kbF1); };
    auto menuItem = [&] {
        t.Key(kbAltH);
        t.Type("k");
    };

    // Filled while the script runs and compared near its end, so it has to be declared out here,
    // where it outlives the callbacks.
    std::string desktopStatus;
    t.Then([&] { desktopStatus = StatusRow(s); });
    expectHelp(f1, "Keys and Mouse", "F4               New Spell Book");
    expectHelp(menuItem, "Keys and Mouse",
               "Alt+F/E/O/W/H    the File, Edit, Options, Window or Help menu");

    t.Key(kbF4);
    t.Key(kbEnter);
    std::string windowStatus;
    t.Then([&] { windowStatus = StatusRow(s); });
    expectHelp(f1, "Keys: Spell Book",
               "D  A  R          Delete Spell, Add Spell, Add Random Spell");
    expectHelp(menuItem, "Keys: Spell Book",
               "P  S  V          Print Book, Make Scroll, Validate Book");
    expectHelp(f1, "Keys: Spell Book",
               "Alt+Backspace    undo the last change here; Ctrl+Y redoes it");

    // The scroll window comes to the front, which changes what the next F1 shows.
    t.Key(kbAltS);  // Make Scroll: one spell of level 1
    t.Type("1\r");
    expectHelp(f1, "Keys: Scroll", "P  V             Print Scroll, Validate Scroll");

    // Inside the modal Select Spell dialog; Esc closes the help only.
    t.Key(kbIns);
    expectHelp(f1, "Keys: Select Spell", "Backspace        takes the last letter back");
    expectHelp(f1, "Keys: Select Spell",
               "/, Ctrl+F, n, N  in the list: find a part of a name; next, back");
    // Each Esc sent by expectHelp must have closed the help alone, leaving the dialog current and
    // still modal. The Esc after this check closes the dialog itself.
    t.Then([&] {
        auto* dialog = dynamic_cast<TDialog*>(DeskTop->Current);
        ASSERT_TRUE(IsModal(dialog));
        EXPECT_EQ(dialog->Title, "Select Spell");
    });
    t.Key(kbEsc);

    // The status line shows what it showed: F1 is a hidden key.
    t.Then([&] {
        EXPECT_EQ(desktopStatus.find("F1"), std::string::npos) << desktopStatus;
        EXPECT_NE(desktopStatus.find("F4 New  F3 Close  alt-X Exit"), std::string::npos)
            << desktopStatus;
        EXPECT_EQ(windowStatus.find("F1"), std::string::npos) << windowStatus;
        EXPECT_NE(windowStatus.find("F3 Close  Del Delete Spell  Ins Add Spell  F4 New"),
                  std::string::npos);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(KeysHelp, TheWindowFitsTheDesktopAndEveryTopicNamesF1) {
    // The topics are listed by hand, so a new one is not covered until it is added here.
    for (TKeysTopic topic : {TKeysTopic::Desktop, TKeysTopic::BookWindow, TKeysTopic::ScrollWindow,
                             TKeysTopic::SelectSpell}) {
        // Searching backwards from position 0 can match only at the start, so this holds just when
        // the text begins with F1.
        EXPECT_EQ(KeysHelpText(topic).rfind("F1", 0), 0u);
        const auto help = CreateKeysHelp(topic, TPoint(80, 23));
        EXPECT_LE(help->Size.x, 80);
        EXPECT_LE(help->Size.y, 23);
        // On a desktop far too small for the text, only the width is checked.
        const auto small = CreateKeysHelp(topic, TPoint(20, 3));
        EXPECT_LE(small->Size.x, 20);
    }
}

}  // namespace
