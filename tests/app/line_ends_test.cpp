// The master list the screen program reads at start-up: Linux line ends, and
// a file whose lines give no spell at all.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/app_session.h"
#include "tests/support/linux_spell_list.h"
#include "tests/support/screen_check.h"

namespace {

TEST(LineEnds, ALinuxMasterListOf3000SpellsLoadsEverySpell) {
    TAppSession s;
    s.WriteFile("SPELLS.DAT", LinuxSpellList(3000));
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("No spells found")) << s.Term().Text();
        EXPECT_FALSE(s.Term().Contains("Select Master List File"));
        ASSERT_TRUE(s.App().MasterList);
        EXPECT_EQ(s.App().MasterList->Count, 3000);
        EXPECT_EQ(s.App().MasterList->LevelCount[1], 334);
        EXPECT_EQ(s.App().MasterList->LevelCount[9], 333);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(LineEnds, AMasterListWithoutASpellSaysSoThenAsksForAnother) {
    TAppSession s;
    s.WriteFile("SPELLS.DAT", "level,name,book,page,common,school\nnone,of,these\n\n");
    s.WriteFile("linux.dat", LinuxSpellList(3000));
    s.Term().Then([&] {
        EXPECT_NE(Flowed(s.Term().Text()).find("SPELLS.DAT: 3 lines, none a spell"),
                  std::string::npos)
            << s.Term().Text();
    });
    s.Term().Key(kbEnter);
    // No list was kept: start-up asks for one.
    s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("Select Master List File")); });
    s.Term().Type("linux.dat\r");
    s.Term().Then([&] {
        ASSERT_TRUE(s.App().MasterList);
        EXPECT_EQ(s.App().MasterList->Count, 3000);
    });
    s.Quit();
    EXPECT_TRUE(s.Run());
}

}  // namespace
