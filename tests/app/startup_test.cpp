// Start-up: the master list from SPELLS.DAT, or the master-list dialog first.

#include <gtest/gtest.h>

#include "spells/master_file.h"
#include "tests/support/app_session.h"

namespace {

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
    s.Term().Key(kbAltX);
    EXPECT_TRUE(s.Run());
}

TEST(StartUp, FindsTheMasterListWhateverItsCase) {
    TAppSession s;
    s.WriteSpellFile("spells.dat", kSpells);
    EXPECT_EQ(FindMasterFile(s.Dir()), s.Dir() + "/spells.dat");
    s.WriteMasterList({{1, "Ember Step"}});
    EXPECT_EQ(FindMasterFile(s.Dir()), s.Dir() + "/SPELLS.DAT");
}

TEST(StartUp, WithoutSpellsDatAsksForAMasterListFirst) {
    TAppSession s;
    s.WriteSpellFile("other.dat", kSpells);
    s.Term().Then([&] {
        EXPECT_TRUE(s.Term().Contains("Select Master List File"));
        EXPECT_TRUE(s.Term().Contains("*.*"));
    });
    s.Term().Type("other.dat\r");
    s.Term().Then([&] {
        EXPECT_FALSE(s.Term().Contains("Select Master List File"));
        ASSERT_TRUE(s.App().MasterList);
        EXPECT_EQ(s.App().MasterList->Count, 4);
    });
    s.Term().Key(kbAltX);
    EXPECT_TRUE(s.Run());
}

TEST(StartUp, CancellingTheMasterListDialogLeavesTheProgramRunning) {
    TAppSession s;
    s.Term().Key(kbEsc);
    s.Term().Then([&] {
        EXPECT_FALSE(s.App().MasterList);
        EXPECT_TRUE(s.Term().Line(0).find("File") != std::string::npos);
    });
    s.Term().Key(kbAltX);
    EXPECT_TRUE(s.Run());
}

}  // namespace
