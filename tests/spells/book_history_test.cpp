/*
 * Drives TBookHistory through changes, undos and redos on a real spell list and checks the spells,
 * the memorised entries and the revision number after them. TTestBook holds the three parts that
 * must move together: the list, the day's memorised entries and the history. An edit is first made
 * in the list, then copies of the spells it touched are recorded as one step; Undo and Redo later
 * apply that step to the list and entries passed in. MemorisedAfterChange, which merges entries,
 * is also tested on its own.
 */
#include "spells/book_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Everything but level and name is fixed, so tests that use it can tell spells apart by those two
// alone.
std::unique_ptr<TSpell> NewSpell(int level, const std::string& name) {
    return TSpell::Make(static_cast<std::int16_t>(level), name, 'P', 10, 'C', "alt");
}

// Gives the book as one string in list order, such as "1:Ash 2:Reed", or an empty string for an
// empty book. It moves the list's cursor to the end.
std::string Names(TSpellList& list) {
    std::string names;
    for (list.First(); list.Cursor != nullptr; list.Next())
        names += (names.empty() ? "" : " ") + std::to_string(list.CurrentLevel()) + ":" +
                 list.CurrentName();
    return names;
}

// A book of three spells, changed the way the book's commands change it:
// the spells go in or out, and copies of them become one step.
class TTestBook {
public:
    // The starting spells go in through Change, so they are three recorded steps, and a test can
    // undo its way back to an empty book.
    TTestBook() {
        for (const char* name : {"1:Ash", "1:Moss", "2:Reed"}) Change(std::string("+") + name);
    }

    // "+1:Name" adds, "-1:Name" removes; several, spaced, make one step.
    void Change(const std::string& edits) {
        // A failed ASSERT leaves this function, not the test, and the step is then not recorded.
        // Such assertions also require a function that returns void.
        TBookChange change;
        std::istringstream in(edits);
        for (std::string edit; in >> edit;) {
            // The level is a single digit and the name starts after the colon: "+1:Fern" gives
            // level 1 and "Fern". Edits are split at blanks, so a name cannot contain one.
            std::unique_ptr<TSpell> spell = NewSpell(edit[1] - '0', edit.substr(3));
            if (edit[0] == '+') {
                // The list makes its own copy, which leaves this spell free to move into the
                // change.
                ASSERT_TRUE(List.AddCopy(spell.get())) << edit;
                change.Added.push_back(std::move(spell));
            } else {
                // Counts the position within the level: with Ash and Moss at level 1, "-1:Moss"
                // stops at 1. If the name is absent the count runs past the last spell, and the
                // assertion below is there to catch it.
                const TSpellRange level = List.SpellsOfLevel(spell->Level);
                int at = 0;
                for (const TSpell& held : level) {
                    if (held.Name == spell->Name) break;
                    ++at;
                }
                // SpellAt also makes the spell it finds the current one, which the next two lines
                // depend on. The copy has to be taken before RemoveCurrent, which frees the list's
                // spell.
                ASSERT_NE(List.SpellAt(spell->Level, at), nullptr) << edit;
                change.Removed.push_back(TSpellList::CloneSpell(List.CurrentSpell()));
                List.RemoveCurrent();
            }
        }
        History.Record(std::move(change));
    }
    // "u" undoes, "r" redoes, anything else is a change.
    void Run(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            if (step == "u")
                History.Undo(List, Memorised);
            else if (step == "r")
                History.Redo(List, Memorised);
            else
                Change(step);
        }
    }

    TSpellList List{5, 12, 0};
    // Change does not note these entries in the steps it records; a test that wants them restored
    // must fill MemorisedBefore and MemorisedAfter itself.
    std::vector<TMemorisedEntry> Memorised;
    TBookHistory History;
};

TEST(BookHistory, SequencesOfChangesUndoesAndRedoesLeaveTheBookAsEachStepSays) {
    struct Case {
        const char* Name;
        std::vector<std::string> Steps;
        const char* Spells;
        bool CanRedo;
    };
    // The three steps of the constructor count too. Five undos on a fresh book therefore take out
    // Reed, Moss and Ash, and the last two find nothing to do. CanRedo is true whenever an undone
    // step is still waiting, as after two undos and one redo.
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
        TTestBook book;
        book.Run(c.Steps);
        EXPECT_EQ(Names(book.List), c.Spells) << c.Name;
        EXPECT_EQ(book.History.CanRedo(), c.CanRedo) << c.Name;
        // The counts follow the spells.
        int counted = 0;
        // LevelCount is kept apart from Count, so an undo that put a spell back without updating
        // both would show here.
        for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
            counted += book.List.LevelCount[static_cast<std::size_t>(level)];
        EXPECT_EQ(counted, book.List.Count) << c.Name;
    }
}

TEST(BookHistory, ASpellBroughtBackKeepsEveryFieldAfterItsOriginalWentAway) {
    TTestBook book;
    {
        // Added straight to the list, so the history has no step for it and the removal is the
        // newest one. The values differ from those NewSpell gives, so a spell rebuilt from its
        // level and name alone would fail. The original is freed at the end of the block.
        auto spell = TSpell::Make(3, "Duskflame", 'H', 217, '*', "Evocation");
        ASSERT_TRUE(book.List.AddCopy(spell.get()));
    }
    book.Change("-3:Duskflame");  // the book's own copy is freed here
    book.History.Undo(book.List, book.Memorised);
    const TSpell* back = book.List.SpellAt(3, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name, "Duskflame");
    EXPECT_EQ(back->BookCode, 'H');
    EXPECT_EQ(back->Page, 217);
    EXPECT_EQ(back->Common, '*');
    EXPECT_EQ(back->School, "Evocation");
}

TEST(BookHistory, TheRevisionComesBackWithTheStateAndNeverRepeatsForAnotherState) {
    TTestBook book;
    const std::uint64_t kept = book.History.Revision();
    book.Change("+1:Fern");
    const std::uint64_t withFern = book.History.Revision();
    EXPECT_NE(withFern, kept);
    book.History.Undo(book.List, book.Memorised);
    EXPECT_EQ(book.History.Revision(), kept);
    book.History.Redo(book.List, book.Memorised);
    EXPECT_EQ(book.History.Revision(), withFern);
    book.History.Undo(book.List, book.Memorised);
    // Counting the steps in effect would not be enough: the book had three, four with Fern, three
    // after the undo and four again with Gorse, so Fern and Gorse would share a number.
    book.Change("+1:Gorse");  // another state than either
    EXPECT_NE(book.History.Revision(), kept);
    EXPECT_NE(book.History.Revision(), withFern);
    // Forget has to clear the undo side; the redo side was already emptied by adding Gorse.
    book.History.Forget();
    EXPECT_FALSE(book.History.CanUndo());
    EXPECT_FALSE(book.History.CanRedo());
}

TEST(BookHistory, AChangeThatChangesNothingIsNoStep) {
    TBookHistory history;
    // An empty change must not use up a revision number either: a new history starts at 0 and
    // stays there.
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
        // Current is what the day holds now, From the entries on the side of the step being left,
        // To those on the side being entered. An undo goes from MemorisedAfter to MemorisedBefore,
        // a redo the other way.
        std::vector<TMemorisedEntry> Current, From, To, Expected;
    };
    // The result is To followed by whatever Current has beyond From. With {reed, ash} now, From
    // {reed} and To {moss, reed}, ash is the extra and goes last, even after a higher level.
    // Entries are matched without regard to the cast mark, so a cast Moss still counts as the Moss
    // in From and goes.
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
    TTestBook book;
    book.Change("+1:Fern");
    // The recorded step holds no memorised entries, so these go because their spell is no longer
    // in the book. Names match whatever their case, and a cast entry is dropped like a ready one.
    book.Memorised = {{1, "Ash", false}, {1, "Fern", false}, {1, "fern", true}};
    book.History.Undo(book.List, book.Memorised);
    EXPECT_EQ(book.Memorised, (std::vector<TMemorisedEntry>{{1, "Ash", false}}));
}

TEST(BookHistory, AStepRestoresTheEntriesItRemovedWithItsSpell) {
    TTestBook book;
    book.Memorised = {{1, "Ash", false}, {2, "Reed", true}};
    TBookChange change;
    // Built by hand because Change leaves the entries out. The order matters: the entries are
    // noted before the removal, and again once Reed's entry is gone.
    change.MemorisedBefore = book.Memorised;
    ASSERT_NE(book.List.SpellAt(2, 0), nullptr);
    change.Removed.push_back(TSpellList::CloneSpell(book.List.CurrentSpell()));
    book.List.RemoveCurrent();
    book.Memorised = {{1, "Ash", false}};
    change.MemorisedAfter = book.Memorised;
    book.History.Record(std::move(change));
    book.History.Undo(book.List, book.Memorised);
    // Reed returns with its cast mark still set, so undoing a removal does not make a spent spell
    // ready again.
    EXPECT_EQ(book.Memorised, (std::vector<TMemorisedEntry>{{1, "Ash", false}, {2, "Reed", true}}));
    book.History.Redo(book.List, book.Memorised);
    EXPECT_EQ(book.Memorised, (std::vector<TMemorisedEntry>{{1, "Ash", false}}));
}

}  // namespace
