// The colour dialog editing the application palette.

#include <gtest/gtest.h>

#include "tests/support/tv_session.h"
#include "tv/dialogs/color_selector.h"
#include "tv/dialogs/colordialog.h"

namespace {

// Follows colour edits from the item tables through the dialog to the repainted screen. One test
// pins item names and palette indices. The others queue keys, clicks and check callbacks on the
// in-memory terminal, then call RunDialog, which plays that script against a live dialog. The
// script must therefore be queued before the run. Callbacks reach the open dialog through dialog_,
// and the order of the groups built here matters because the tests step down the group list by
// key.
std::vector<TColorGroup> ProgramGroups() {
    return {ColorGroup("Desktop", DesktopColorItems()), ColorGroup("Menus", MenuColorItems()),
            ColorGroup("Dialogs", DialogColorItems(dpBlueDialog))};
}

TEST(ColorItems, IndicesFollowTheApplicationPaletteLayout) {
    EXPECT_EQ(DesktopColorItems().front().Index, 1);
    std::vector<TColorItem> menus = MenuColorItems();
    ASSERT_EQ(menus.size(), 6u);
    EXPECT_EQ(menus.front().Name, "Normal");
    EXPECT_EQ(menus.back().Name, "Shortcut selected");
    EXPECT_EQ(menus.back().Index, 7);
    // The three dialog palettes are blocks of 32 entries each, so the first entries lie 32 apart:
    // 33, 65, 97.
    const struct {
        int Palette, First;
    } dialogs[] = {{dpGrayDialog, 33}, {dpBlueDialog, 65}, {dpCyanDialog, 97}};
    for (const auto& d : dialogs) {
        std::vector<TColorItem> items = DialogColorItems(d.Palette);
        ASSERT_EQ(items.size(), 30u);
        EXPECT_EQ(items.front().Name, "Frame/background");
        EXPECT_EQ(items.front().Index, d.First);
        // The focused button's shortcut stands beside the other button colours.
        EXPECT_EQ(items[12].Name, "Button shortcut");
        // List position and palette offset agree up to here. The selected shortcut at position 13
        // takes its colour from offset 30, which pushes the later items down by one: position 18
        // has offset 17 and position 29 has offset 28. For the grey dialog, items[12] is entry 45
        // and items[13] is entry 63.
        EXPECT_EQ(items[12].Index, d.First + 12);
        EXPECT_EQ(items[13].Name, "Button selected shortcut");
        EXPECT_EQ(items[13].Index, d.First + 30);
        EXPECT_EQ(items[18].Name, "Input normal");
        EXPECT_EQ(items[18].Index, d.First + 17);
        EXPECT_EQ(items.back().Name, "Information pane");
        EXPECT_EQ(items.back().Index, d.First + 28);
    }
}

class ColorDialogTest : public ::testing::Test {
protected:
    // The dialog starts with an empty palette and gets its colours from the program's own palette
    // bytes, passed as the data record, so its DataSize must equal apSize. Ownership moves into
    // app_.RunDialog, which leaves dialog_ for use by script callbacks only.
    std::uint16_t RunDialog() {
        auto dialog = std::make_unique<TColorDialog>(TPalette(), ProgramGroups());
        dialog_ = dialog.get();
        EXPECT_EQ(dialog->DataSize(), static_cast<std::size_t>(apSize));
        std::uint16_t result = app_.RunDialog(std::move(dialog), app_.GetPalette().Data());
        return result;
    }
    TMemoryTerminal& Term() { return app_.Term(); }
    // Yields 0 when the sample text is not on screen, so no cell is read at a negative position.
    std::uint8_t SampleAttr() {
        TPoint at = Term().Find("Text Text Text");
        return at.y < 0 ? 0 : Term().AttrAt(at.x, at.y);
    }
    // A cell of the desktop background that no dialog covers.
    std::uint8_t DesktopAttr() { return Term().AttrAt(0, 3); }

    TTestProgram app_;
    TColorDialog* dialog_ = nullptr;
};

TEST_F(ColorDialogTest, AcceptedColourRecoloursTheProgram) {
    std::string entries = app_.GetPalette().Entries();
    const std::uint8_t before = app_.GetPalette()[apDesktop];
    // Predicts the keys below: Right moves one colour on in the foreground grid, and Down moves
    // one row of four in the eight background colours. Both wrap, and bit 7 is kept. With before =
    // 0x71, fore is 2, back is (7 + 4) % 8 = 3 and wanted is 0x32.
    const std::uint8_t fore = static_cast<std::uint8_t>(((before & 0x0F) + 1) % 16);
    const std::uint8_t back = static_cast<std::uint8_t>((((before >> 4) & 0x07) + 4) % 8);
    const std::uint8_t wanted = static_cast<std::uint8_t>((before & 0x80) | (back << 4) | fore);
    Term().Then([&] {
        EXPECT_EQ(DesktopAttr(), before);
        EXPECT_EQ(SampleAttr(), before);  // "Desktop" / "Color" is shown first
    });
    Term().Key(kbAltF);
    Term().Key(kbRight);
    Term().Key(kbAltB);
    Term().Key(kbDown);
    Term().Then([&] { EXPECT_EQ(SampleAttr(), wanted); });  // the sample follows at once
    Term().Key(kbEnter);
    EXPECT_EQ(RunDialog(), cmOK);
    EXPECT_EQ(app_.GetPalette()[apDesktop], wanted);
    // Entries() is a string counted from 0, while the palette's own index counts from 1.
    entries[apDesktop - 1] = static_cast<char>(wanted);
    EXPECT_EQ(app_.GetPalette().Entries(), entries);  // nothing else moved

    app_.ReDraw();
    app_.FlushScreen();
    EXPECT_EQ(DesktopAttr(), wanted);
}

TEST_F(ColorDialogTest, MouseEditsAnItemOfAnotherGroupAndCancelChangesNothing) {
    const std::string before = app_.GetPalette().Entries();
    // Where colour 10 of the foreground grid lands once the dialog is centred.
    TView* probe = DeskTop->Insert(std::make_unique<TColorDialog>(TPalette(), ProgramGroups()));
    // Swatches are three cells wide, four to a row. Colour 10 is in row 2, column 2, so x = 3 * 2
    // + 1 hits the middle of its cells.
    const TPoint swatch =
        static_cast<TColorDialog*>(probe)->ForeSel->MakeGlobal(TPoint(3 * 2 + 1, 2));
    DeskTop->Remove(probe);

    Term().Key(kbDown);
    Term().Key(kbDown);  // "Dialogs": its first item, "Frame/background"
    Term().Then([&] {
        EXPECT_TRUE(Term().Contains("Frame/background"));
        EXPECT_EQ(SampleAttr(), static_cast<std::uint8_t>(before[apBlueDialog]));  // entry 65
    });
    Term().Click(swatch);
    Term().Then([&] {
        EXPECT_EQ(dialog_->ForeSel->Color, 10);
        EXPECT_EQ(SampleAttr() & 0x0F, 10);
        // The edit lands in the dialog's own palette at once. Pal counts from 1, so the block's
        // first entry is apBlueDialog + 1, whereas the string above uses apBlueDialog itself.
        EXPECT_EQ(dialog_->Pal[apBlueDialog + 1] & 0x0F, 10);
    });
    Term().Key(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
    EXPECT_EQ(app_.GetPalette().Entries(), before);
}

TEST_F(ColorDialogTest, EverySwatchShowsItsOwnColourNeverTheTerminalsPlainColours) {
    Term().Then([&] {
        for (TColorSelector* selector : {dialog_->ForeSel, dialog_->BackSel}) {
            for (int color = 0; color < selector->ColorCount(); ++color) {
                // The left cell of each swatch: colour 13 is at x = 13 % 4 * 3 = 3, y = 13 / 4 =
                // 3.
                const TPoint at = selector->MakeGlobal(TPoint(color % 4 * 3, color / 4));
                const std::uint8_t attr = Term().AttrAt(at.x, at.y);
                // Background swatches also carry their colour in the foreground nibble. Colour 7
                // would pass this check as 0x07, which is why the next one is needed too.
                EXPECT_EQ(attr & 0x0F, color) << "swatch " << color;
                // Light grey on black is left to the terminal's theme colours.
                EXPECT_NE(attr, 0x07) << "swatch " << color;
            }
        }
    });
    Term().Key(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
}

}  // namespace
