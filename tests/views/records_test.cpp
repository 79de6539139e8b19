// Every dialog record goes into its dialog and comes back byte for byte, and
// the controls show what the record holds.

#include "views/records.h"

#include <cstring>
#include <string>
#include <vector>

#include "tv/program/program.h"
#include "views/book_params_dialog.h"
#include "views/int_input_line.h"
#include "views/print_options_dialog.h"
#include "views/scroll_params_dialog.h"
#include "views/select_spell_dialog.h"
#include "views/spell_list_box.h"
#include "views_fixture.h"

namespace {

using ::testing::HasSubstr;

// Sends a filled record through each dialog and checks that accepting it unchanged gives back the
// same bytes. The fixture queues a screen check and an Enter on the scripted terminal before it
// runs the dialog, so both play while ExecuteDialog waits. Each test supplies the dialog, the
// record and what the controls should show. The last test needs no fixture: it drives a number
// line directly through SetData and GetData with values that do not fit.
class RecordsTest : public ViewsTest {
protected:
    // Runs the dialog on `record` and accepts it; `shown` checks the screen
    // first. The record must come back unchanged.
    template <class Record>
    void RoundTrip(std::unique_ptr<TDialog> dialog, const Record& record,
                   const std::function<void(TDialog*)>& shown) {
        // Taken before std::move empties `dialog`; the queued check uses it while the dialog is
        // up.
        TDialog* running = dialog.get();
        Record copy = record;
        term_->Then([&] { shown(running); });
        term_->Key(kbEnter);
        // Starts as a value the check below rejects, so only a returned cmOK passes.
        std::uint16_t result = cmCancel;
        try {
            result = app_->ExecuteDialog(std::move(dialog), &copy);
        } catch (const TScriptEnd&) {
            // The script ran out with the dialog still open. FAIL returns from this helper, so the
            // comparison below is skipped.
            FAIL() << "the dialog did not end:\n" << term_->Text();
        }
        EXPECT_EQ(result, cmOK);
        // Compares the whole record, so a field that no control displays must survive as well.
        EXPECT_EQ(std::memcmp(&copy, &record, sizeof record), 0);
    }

    // The lines come in subview order, which the tests rely on when they index them.
    std::vector<TIntInputLine*> IntLines(TDialog* dialog) {
        std::vector<TIntInputLine*> lines;
        for (int i = 0; i < dialog->SubviewCount(); ++i)
            if (auto* line = dynamic_cast<TIntInputLine*>(dialog->SubviewAt(i)))
                lines.push_back(line);
        return lines;
    }
};

TEST_F(RecordsTest, BookParams) {
    const TBookParams params{17, 15, 5, 1};
    RoundTrip(std::make_unique<TBookParamsDialog>(), params, [&](TDialog* dialog) {
        const std::vector<TIntInputLine*> lines = IntLines(dialog);
        // Guards the indexing below; a failed ASSERT leaves only this lambda.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Trim(ScreenRows(lines[0])[0]), "17");
        EXPECT_EQ(Trim(ScreenRows(lines[1])[0]), "15");
        EXPECT_THAT(ScreenText(dialog), HasSubstr("(\u2022) Necromancer"));
        EXPECT_THAT(ScreenText(dialog), HasSubstr("(\u2022) Common Spells"));
    });
}

TEST_F(RecordsTest, ScrollCounts) {
    // A book with spells at every level, so that no line is hidden.
    TSpellList book(29, 18, 0);
    for (int level = 1; level <= 9; ++level)
        book.AddCopy(
            TSpell::Make(level, "Spell " + std::to_string(level), 'P', 1, ' ', "alt").get());
    // The counts all differ, so two lines filled in the wrong order would show.
    const TScrollCounts counts{{1, 2, 3, 4, 5, 6, 7, 8, 99}};
    RoundTrip(std::make_unique<TScrollParamsDialog>(book), counts, [&](TDialog* dialog) {
        const std::vector<TIntInputLine*> lines = IntLines(dialog);
        ASSERT_EQ(lines.size(), 9u);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(Trim(ScreenRows(lines[static_cast<std::size_t>(k)])[0]),
                      std::to_string(counts.Counts[k]));
    });
}

TEST_F(RecordsTest, PrintOptions) {
    const TPrintOptions options{3, 2, 1, 4, 0};
    RoundTrip(std::make_unique<TPrintOptionsDialog>(), options, [&](TDialog* dialog) {
        const std::string text = ScreenText(dialog);
        EXPECT_THAT(text, HasSubstr("(\u2022) LPT 3"));
        EXPECT_THAT(text, HasSubstr("(\u2022) 3 columns"));
        EXPECT_THAT(text, HasSubstr("(\u2022) No Book & Page"));
        EXPECT_THAT(text, HasSubstr("(\u2022) Card deck"));
    });
    // A book's Print Options carries the memorised choice in the last field.
    const TPrintOptions book{1, 0, 0, 2, 1};
    RoundTrip(std::make_unique<TPrintOptionsDialog>(true), book, [&](TDialog* dialog) {
        EXPECT_THAT(ScreenText(dialog), HasSubstr("[X] Memorised spells"));
    });
}

TEST_F(RecordsTest, SpellQuery) {
    // Zeroed first, because the byte comparison also covers whatever is not set below.
    TSpellQuery query{};
    // The index counts from zero and Level from one, so 2 and 3 name the same level.
    query.LevelIndex = 2;
    query.List = app_->MasterList.get();
    query.Level = 3;
    query.Focused = 1;
    auto dialog = std::make_unique<TSelectSpellDialog>();
    // Read before the dialog is moved away; the check below needs the list itself.
    TSpellListBox* list = dialog->ListBox;
    RoundTrip(std::move(dialog), query, [&](TDialog* running) {
        EXPECT_THAT(ScreenText(running), HasSubstr("(\u2022) 3"));
        EXPECT_THAT(ScreenText(list), HasSubstr("Iron Tide"));
        EXPECT_THAT(ScreenText(list), HasSubstr("Juniper Gate"));
        EXPECT_EQ(list->Focused, 1);
    });
}

TEST(IntInputLineTest, TextIsTheNumberAndNeverLongerThanTheLine) {
    struct Case {
        std::int16_t Value;
        const char* Text;
    };
    // Two characters can show -9 to 99, so 100 and 32767 end at 99 and -123 at -9.
    const Case cases[] = {{0, "0"},      {7, "7"},   {99, "99"},  {100, "99"},
                          {32767, "99"}, {-5, "-5"}, {-123, "-9"}};
    for (const Case& c : cases) {
        TIntInputLine line(TRect(0, 0, 5, 1), 2);
        line.SetData(&c.Value);
        EXPECT_EQ(line.Data, c.Text) << c.Value;
        // No case expects 1234, so a GetData that wrote nothing would be noticed.
        std::int16_t back = 1234;
        line.GetData(&back);
        EXPECT_EQ(std::to_string(back), c.Text);
    }
    TIntInputLine line(TRect(0, 0, 5, 1), 2);
    EXPECT_EQ(line.DataSize(), 2u);
    // An emptied line must write 0 rather than leave the 1234 in place.
    line.Data = "";
    std::int16_t empty = 1234;
    line.GetData(&empty);
    EXPECT_EQ(empty, 0);
}

}  // namespace
