#include "spells/book_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::unique_ptr<TSpell> NewSpell(int level, const std::string& name) {
    return std::make_unique<TSpell>(static_cast<std::int16_t>(level), name, 'P', 10, 'C', "alt");
}

std::string Names(TSpellList& list) {
    std::string names;
    for (list.First(); list.Cursor != nullptr; list.Next())
        names += (names.empty() ? "" : " ") + std::to_string(list.CurrentLevel()) + ":" +
                 list.CurrentName();
    return names;
}

// A book of three spells, changed the way the book's commands change it:
// the spells go in or out, and copies of them become one step.
class Book {
public:
    Book() {
        for (const char* name : {"1:Ash", "1:Moss", "2:Reed"}) Change(std::string("+") + name);
    }

    // "+1:Name" adds, "-1:Name" removes; several, spaced, make one step.
    void Change(const std::string& edits) {
        TBookChange change;
        std::istringstream in(edits);
        for (std::string edit; in >> edit;) {
            std::unique_ptr<TSpell> spell = NewSpell(edit[1] - '0', edit.substr(3));
            if (edit[0] == '+') {
                ASSERT_TRUE(list.AddCopy(spell.get())) << edit;
                change.Added.push_back(std::move(spell));
            } else {
                const TSpellRange level = list.SpellsOfLevel(spell->Level);
                int at = 0;
                for (const TSpell& held : level) {
                    if (held.Name == spell->Name) break;
                    ++at;
                }
                ASSERT_NE(list.SpellAt(spell->Level, at), nullptr) << edit;
                change.Removed.push_back(TSpellList::CloneSpell(list.CurrentSpell()));
                list.RemoveCurrent();
            }
        }
        history.Record(std::move(change));
    }
    // "u" undoes, "r" redoes, anything else is a change.
    void Run(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            if (step == "u")
                history.Undo(list, memorised);
            else if (step == "r")
                history.Redo(list, memorised);
            else
                Change(step);
        }
    }

    TSpellList list{5, 12, 0};
    std::vector<TMemorisedEntry> memorised;
    TBookHistory history;
};

TEST(BookHistory, SequencesOfChangesUndoesAndRedoesLeaveTheBookAsEachStepSays) {
    struct Case {
        const char* Name;
        std::vector<std::string> Steps;
        const char* Spells;
        bool CanRedo;
    };
    const std::vector<Case> cases = {
        {"an add undone", {"+1:Fern", "u"}, "1:Ash 1:Moss 2:Reed", true},
        {"an add undone and redone", {"+1:Fern", "u", "r"}, "1:Ash 1:Fern 1:Moss 2:Reed", false},
        {"the first spell removed and undone", {"-1:Ash", "u"}, "1:Ash 1:Moss 2:Reed", true},
        {"the only spell of a level removed, redone", {"-2:Reed", "u", "r"}, "1:Ash 1:Moss", false},
        {"every spell in one step, undone",
         {"-1:Ash -1:Moss -2:Reed", "u"},
         "1:Ash 1:Moss 2:Reed",
         true},
        {"every spell in one step, redone", {"-1:Ash -1:Moss -2:Reed", "u", "r"}, "", false},
        {"an import over levels undone in one step",
         {"+1:Bay +3:Yew +9:Zinc", "u"},
         "1:Ash 1:Moss 2:Reed",
         true},
        {"two steps, both undone", {"+1:Fern", "-1:Ash", "u", "u"}, "1:Ash 1:Moss 2:Reed", true},
        {"two undone, one redone",
         {"+1:Fern", "-1:Ash", "u", "u", "r"},
         "1:Ash 1:Fern 1:Moss 2:Reed",
         true},
        {"a new change clears the redo",
         {"+1:Fern", "u", "+4:Oak", "r"},
         "1:Ash 1:Moss 2:Reed 4:Oak",
         false},
        {"undo past the first step does nothing more", {"u", "u", "u", "u", "u"}, "", true},
        {"redo with nothing undone does nothing",
         {"+1:Fern", "r"},
         "1:Ash 1:Fern 1:Moss 2:Reed",
         false},
    };
    for (const Case& c : cases) {
        Book book;
        book.Run(c.Steps);
        EXPECT_EQ(Names(book.list), c.Spells) << c.Name;
        EXPECT_EQ(book.history.CanRedo(), c.CanRedo) << c.Name;
        // The counts follow the spells.
        int counted = 0;
        for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
            counted += book.list.LevelCount[static_cast<std::size_t>(level)];
        EXPECT_EQ(counted, book.list.Count) << c.Name;
    }
}

TEST(BookHistory, ASpellBroughtBackKeepsEveryFieldAfterItsOriginalWentAway) {
    Book book;
    {
        auto spell = std::make_unique<TSpell>(3, "Duskflame", 'H', 217, '*', "Evocation");
        ASSERT_TRUE(book.list.AddCopy(spell.get()));
    }
    book.Change("-3:Duskflame");  // the book's own copy is freed here
    book.history.Undo(book.list, book.memorised);
    const TSpell* back = book.list.SpellAt(3, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name, "Duskflame");
    EXPECT_EQ(back->BookCode, 'H');
    EXPECT_EQ(back->Page, 217);
    EXPECT_EQ(back->Common, '*');
    EXPECT_EQ(back->School, "Evocation");
}

TEST(BookHistory, TheRevisionComesBackWithTheStateAndNeverRepeatsForAnotherState) {
    Book book;
    const std::uint64_t kept = book.history.Revision();
    book.Change("+1:Fern");
    const std::uint64_t withFern = book.history.Revision();
    EXPECT_NE(withFern, kept);
    book.history.Undo(book.list, book.memorised);
    EXPECT_EQ(book.history.Revision(), kept);
    book.history.Redo(book.list, book.memorised);
    EXPECT_EQ(book.history.Revision(), withFern);
    book.history.Undo(book.list, book.memorised);
    book.Change("+1:Gorse");  // another state than either
    EXPECT_NE(book.history.Revision(), kept);
    EXPECT_NE(book.history.Revision(), withFern);
    book.history.Forget();
    EXPECT_FALSE(book.history.CanUndo());
    EXPECT_FALSE(book.history.CanRedo());
}

TEST(BookHistory, AChangeThatChangesNothingIsNoStep) {
    TBookHistory history;
    history.Record(TBookChange{});
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Revision(), 0u);
}

TEST(BookHistory, TheDaysEntriesComeBackAndWhatTheDayDidSinceStays) {
    const TMemorisedEntry ash{1, "Ash", false};
    const TMemorisedEntry moss{1, "Moss", false};
    const TMemorisedEntry mossCast{1, "Moss", true};
    const TMemorisedEntry reed{2, "Reed", false};
    struct Case {
        const char* Name;
        std::vector<TMemorisedEntry> Current, From, To, Expected;
    };
    const std::vector<Case> cases = {
        {"untouched since: the other side itself", {ash, reed}, {ash, reed}, {reed}, {reed}},
        {"an entry memorised since stays", {reed, ash}, {reed}, {moss, reed}, {moss, reed, ash}},
        {"the change's entry goes back in its level",
         {ash, reed},
         {ash, reed},
         {ash, moss, reed},
         {ash, moss, reed}},
        {"an entry cast since still goes", {mossCast, reed}, {moss, reed}, {reed}, {reed}},
        {"a spell memorised twice comes back twice",
         {ash},
         {ash},
         {ash, moss, moss},
         {ash, moss, moss}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemorisedAfterChange(c.Current, c.From, c.To), c.Expected) << c.Name;
}

TEST(BookHistory, UndoingAnAddDropsTheDaysEntriesForTheSpellItTookAway) {
    Book book;
    book.Change("+1:Fern");
    book.memorised = {{1, "Ash", false}, {1, "Fern", false}, {1, "fern", true}};
    book.history.Undo(book.list, book.memorised);
    EXPECT_EQ(book.memorised, (std::vector<TMemorisedEntry>{{1, "Ash", false}}));
}

TEST(BookHistory, AStepRestoresTheEntriesItRemovedWithItsSpell) {
    Book book;
    book.memorised = {{1, "Ash", false}, {2, "Reed", true}};
    TBookChange change;
    change.MemorisedBefore = book.memorised;
    ASSERT_NE(book.list.SpellAt(2, 0), nullptr);
    change.Removed.push_back(TSpellList::CloneSpell(book.list.CurrentSpell()));
    book.list.RemoveCurrent();
    book.memorised = {{1, "Ash", false}};
    change.MemorisedAfter = book.memorised;
    book.history.Record(std::move(change));
    book.history.Undo(book.list, book.memorised);
    EXPECT_EQ(book.memorised, (std::vector<TMemorisedEntry>{{1, "Ash", false}, {2, "Reed", true}}));
    book.history.Redo(book.list, book.memorised);
    EXPECT_EQ(book.memorised, (std::vector<TMemorisedEntry>{{1, "Ash", false}}));
}

}  // namespace
