// The in-memory terminal: spell names and file names carrying escape
// sequences, C1 controls, DEL, NUL and broken UTF-8 reach the screen as
// visible glyphs, and no cell ever holds a control code point.

#include <gtest/gtest.h>

#include <fstream>

#include "hostile_names.h"
#include "tests/support/app_session.h"
#include "tests/support/screen_check.h"
#include "tv/base/keys.h"
#include "tv/dialogs/filedialog.h"
#include "tv/program/program.h"
#include "views/spell_book_window.h"

namespace {

std::string SpellName(std::size_t i, const THostileName& name) {
    return "S" + std::to_string(i) + " " + name.Payload + " end";
}
std::string SpellShown(std::size_t i, const THostileName& name) {
    return "S" + std::to_string(i) + " " + name.Shown + " end";
}
std::string FileName(std::size_t i, const THostileName& name) {
    return "F" + std::to_string(i) + " " + name.Payload;
}
std::string FileShown(std::size_t i, const THostileName& name) {
    return "F" + std::to_string(i) + " " + name.Shown;
}

// Every cell shows a character a terminal draws as itself; 0 only as the
// right half of a wide one.
void ExpectOnlySafeCells(const TMemoryTerminal& t, const char* where) {
    for (const std::string& cell : UnsafeCells(t)) ADD_FAILURE() << where << ": " << cell;
}

void ExpectShown(const TMemoryTerminal& t, const std::string& text, const char* label) {
    EXPECT_TRUE(t.Contains(text)) << label << ": \"" << text << "\" not on screen\n" << t.Text();
}

}  // namespace

TEST(ScreenSafety, HostileSpellNamesShowAsGlyphsInTheBookAndInSelectSpell) {
    TAppSession s(TPoint(100, 30));
    std::vector<TSpellLine> spells;
    for (std::size_t i = 0; i < HostileNames().size(); ++i)
        spells.push_back({1, SpellName(i, HostileNames()[i])});
    spells.push_back({1, "Nul\x01 cut"});  // the file carries a NUL in the next line
    s.WriteMasterList(spells);
    s.WriteFile("SPELLS.DAT", s.ReadFile("SPELLS.DAT") + "1,\"Zero \0hidden\",\"P\",1\r\n" +
                                  std::string("2,\"Tab\tand\x1b\",\"P\",1\r\n"));
    TMemoryTerminal& t = s.Term();
    t.Then([&] {
        // A book holding every spell of the master list.
        auto book = std::make_unique<TSpellList>(5, 12, 0);
        TSpellList& master = *s.App().MasterList;
        for (master.First(); master.CurrentSpell() != nullptr; master.Next())
            book->AddCopy(master.CurrentSpell());
        auto window = std::make_unique<TSpellBookWindow>(std::move(book),
                                                         [&s] { return s.App().MasterList.get(); });
        window->SetHeader(5, 12, 0);
        s.App().InsertWindow(std::move(window));
    });
    t.Wait(10);  // drawn and flushed before the next check
    t.Then([&] {
        ExpectOnlySafeCells(t, "book window");
        for (std::size_t i = 0; i < HostileNames().size(); ++i)
            ExpectShown(t, SpellShown(i, HostileNames()[i]), HostileNames()[i].Label);
        ExpectShown(t, "Nul\u263a cut", "control byte 1");
        ExpectShown(t, "Zero ", "NUL");
        EXPECT_FALSE(t.Contains("hidden")) << "the text after a NUL is no part of the name";
    });
    t.Key(kbIns);  // Select Spell lists the master list
    t.Then([&] {
        ExpectOnlySafeCells(t, "Select Spell");
        ExpectShown(t, SpellShown(0, HostileNames()[0]), "Select Spell");
    });
    t.Key(kbEsc);
    s.Quit();
    EXPECT_TRUE(s.Run());
}

TEST(ScreenSafety, HostileFileNamesShowAsGlyphsInTheFileDialog) {
    TAppSession s(TPoint(100, 40));
    s.WriteMasterList({{1, "Amber Spark"}});
    for (std::size_t i = 0; i < HostileNames().size(); ++i)
        s.WriteFile(FileName(i, HostileNames()[i]), "");
    TMemoryTerminal& t = s.Term();
    t.Key(kbAltO);
    t.Type("m");  // Get Master List
    t.Then([&] {
        ASSERT_NE(dynamic_cast<TFileDialog*>(DeskTop->Current), nullptr) << t.Text();
        ExpectOnlySafeCells(t, "file dialog");
        for (std::size_t i = 0; i < HostileNames().size(); ++i)
            ExpectShown(t, FileShown(i, HostileNames()[i]), HostileNames()[i].Label);
    });
    // The information pane names the focused file too.
    t.Key(kbTab);
    t.Key(kbDown);
    t.Then([&] { ExpectOnlySafeCells(t, "file dialog, a file focused"); });
    t.Key(kbEsc);
    s.Quit();
    EXPECT_TRUE(s.Run());
}
