/*
 * Tests a wizard's memorised spells against the daily limits, using spell books built in memory. A
 * test makes a book, whose caster level and specialty decide how many places a level has, and
 * starts from an empty TMemorisedDay that calls such as Memorise, ToggleCast, Forget and Rest then
 * change. The earlier tests compare the day with written-out results; the last plays random steps
 * for many wizards and has ExpectWithinRules check the day after each one. Where a random result
 * must repeat, SeedRandom has to run before MemoriseRandom, because the generator keeps its state
 * between calls.
 */
#include "rules/memorised_day.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "rules/schools.h"
#include "spells/random.h"
#include "tests/rules/spell_lists.h"

namespace {

// No entry is contained in another, so a spell given one of these belongs to exactly one school
// even though schools are matched as substrings.
constexpr std::array<const char*, 8> kSchools = {"ill", "i/e", "div", "c/s",
                                                 "nec", "abj", "e/c", "alt"};

// Every level holds Copies spells of each of the eight schools, named after
// the school ("Nec Spell 3 b"), so that every specialist finds spells of its
// own school and of others at every level.
std::unique_ptr<TSpellList> SchoolBook(int casterLevel, int intelligence, int specialty,
                                       int copies = 2) {
    // The list starts empty and is filled level by level. With the default two copies a level is
    // given 16 spells, which for a specialist means 2 of the own school and 14 of others.
    auto book = MakeList({}, casterLevel, intelligence, specialty);
    for (int level = 1; level <= 9; ++level)
        for (const char* school : kSchools)
            for (int copy = 0; copy < copies; ++copy)
                AddSpell(*book, {level,
                                 std::string(school) + " Spell " + std::to_string(level) + " " +
                                     static_cast<char>('a' + copy),
                                 school});
    return book;
}

// Names the spells of one level on one side of the own-school line: own true gives the
// specialist's school, false the rest. A Generalist has no own school, so there false gives the
// whole level and true gives nothing. The names are copied and so don't depend on the book
// afterwards.
std::vector<std::string> OwnAndOthers(const TSpellList& book, int level, bool own) {
    std::vector<std::string> names;
    for (const TSpell& spell : book.SpellsOfLevel(level))
        if (IsOwnSchool(spell, book.Specialty) == own) names.emplace_back(spell.Name.view());
    return names;
}

// The limits from the table: T spells of any school, and for a specialist at
// a castable level one more that must be of the own school.
TEST(MemorisedDay, LimitsAndTheOwnSchoolPlaceFollowTheTable) {
    // Places equals Others for a Generalist and Others + 1 for a specialist, except that a level
    // with no table entry gives 0 for both.
    struct TCase {
        int CasterLevel, Intelligence, Specialty, Level;
        int Others;  // entries of other schools the level takes
        int Places;  // entries in all
    };
    // Worked row: {13, 18, 5, 6, 2, 3} is a specialist of caster level 13, whose table gives 2
    // level 6 spells, so 2 of other schools fit and 3 in all. In {5, 15, 1, 4, 0, 0} the table
    // gives 0, and being a specialist adds nothing.
    const TCase cases[] = {
        {1, 9, 0, 1, 1, 1},   {1, 9, 0, 2, 0, 0},   {1, 12, 2, 1, 1, 2},  {1, 12, 2, 2, 0, 0},
        {5, 12, 0, 1, 4, 4},  {5, 15, 1, 1, 4, 5},  {5, 15, 1, 2, 2, 3},  {5, 15, 1, 3, 1, 2},
        {5, 15, 1, 4, 0, 0},  {13, 18, 5, 6, 2, 3}, {13, 18, 0, 7, 0, 0}, {20, 21, 8, 9, 2, 3},
        {29, 21, 3, 1, 7, 8}, {29, 9, 0, 9, 6, 6},  {29, 21, 6, 9, 6, 7},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("caster level " + std::to_string(c.CasterLevel) + ", intelligence " +
                     std::to_string(c.Intelligence) + ", specialty " + std::to_string(c.Specialty) +
                     ", level " + std::to_string(c.Level));
        auto book = SchoolBook(c.CasterLevel, c.Intelligence, c.Specialty);
        EXPECT_EQ(PlacesPerDay(c.CasterLevel, c.Specialty, c.Level), c.Places);
        // This must not be empty, since its size is the divisor of the modulo below. SchoolBook
        // ensures that by giving every level spells of all eight schools.
        const std::vector<std::string> others = OwnAndOthers(*book, c.Level, false);
        TMemorisedDay day;
        // Other schools first, the same spell more than once where needed.
        int taken = 0;
        // The loop has no bound of its own: it ends at the first refusal, so taken is the number
        // of places open to other schools.
        for (int i = 0;
             Memorise(day, *book, c.Level, others[i % others.size()]) == TMemoriseRefusal::None;
             ++i)
            ++taken;
        EXPECT_EQ(taken, c.Others);
        // Asking once more gives the reason for the refusal that ended the loop. The refused calls
        // must leave the day as it was, which the count further down confirms.
        const TMemoriseRefusal stop = Memorise(day, *book, c.Level, others[0]);
        // Which refusal is due follows from the two numbers. With 4 others and 5 places the free
        // one is reserved, giving OwnSchoolOnly; with 4 and 4 nothing is free, giving LevelFull;
        // with 0 places the level can't be cast at all.
        const TMemoriseRefusal expected = c.Places == 0         ? TMemoriseRefusal::NotCastable
                                          : c.Places > c.Others ? TMemoriseRefusal::OwnSchoolOnly
                                                                : TMemoriseRefusal::LevelFull;
        EXPECT_EQ(stop, expected);
        // A specialist still has the reserved place free here, and an own-school spell must fit
        // into it. Levels without places are left out because there is nothing to fill.
        if (IsSpecialist(c.Specialty) && c.Places > 0) {
            const std::string own = OwnAndOthers(*book, c.Level, true).front();
            EXPECT_EQ(Memorise(day, *book, c.Level, own), TMemoriseRefusal::None);
        }
        // The count now equals Places for both kinds of wizard: a Generalist was full after the
        // loop, a specialist is full after the own-school spell.
        EXPECT_EQ(CountLevel(day, c.Level).Memorised, c.Places);
        // With the reserved place gone too, a specialist now gets LevelFull where OwnSchoolOnly
        // was the answer before.
        EXPECT_EQ(CanMemorise(day, *book, c.Level, others[0]),
                  c.Places == 0 ? TMemoriseRefusal::NotCastable : TMemoriseRefusal::LevelFull);
    }
}

// Own-school spells may take every place, the extra one included.
TEST(MemorisedDay, OwnSchoolSpellsFillEveryPlace) {
    // Caster level 5 has 4 level 1 spells in the table, and the Illusionist's extra one makes the
    // 5 places filled below.
    auto book = SchoolBook(5, 12, static_cast<int>(TSpecialty::Illusionist));
    TMemorisedDay day;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Memorise(day, *book, 1, "ill Spell 1 a"), TMemoriseRefusal::None);
    // At a full level even the own school is refused, and the reason is LevelFull.
    EXPECT_EQ(Memorise(day, *book, 1, "ill Spell 1 b"), TMemoriseRefusal::LevelFull);
    // Forgetting one own-school entry frees a place any school may take.
    Forget(day, 0);
    // Four own-school entries remain and none of other schools. The limit of 4 others is therefore
    // untouched, whichever entry was forgotten.
    EXPECT_EQ(Memorise(day, *book, 1, "nec Spell 1 a"), TMemoriseRefusal::None);
}

// Checks how a name finds its spell: upper and lower case don't matter, but the whole name and the
// level must match.
TEST(MemorisedDay, EntriesAreSpellsOfTheBookMatchedAsTheListMatches) {
    // The same name stands at levels 1 and 2, so a lookup that ignored the level would show up
    // below.
    auto book = MakeList(
        {{1, "Glass Moth", "ill"}, {2, "Glass Moth", "ill"}, {1, "Tin Choir", "alt"}}, 5, 12, 0);
    TMemorisedDay day;
    EXPECT_EQ(Memorise(day, *book, 1, "GLASS moth"), TMemoriseRefusal::None);
    EXPECT_EQ(Memorise(day, *book, 1, "Glass Mot"), TMemoriseRefusal::NotInBook);
    // Caster level 5 does cast one level 3 spell, so the refusal comes from the book having no
    // such spell at that level and not from the limits.
    EXPECT_EQ(Memorise(day, *book, 3, "Tin Choir"), TMemoriseRefusal::NotInBook);
    // The level 2 entry is made before two more of level 1, which must then be inserted ahead of
    // it.
    EXPECT_EQ(Memorise(day, *book, 2, "Glass Moth"), TMemoriseRefusal::None);
    EXPECT_EQ(Memorise(day, *book, 1, "tin choir"), TMemoriseRefusal::None);
    EXPECT_EQ(Memorise(day, *book, 1, "Glass Moth"), TMemoriseRefusal::None);
    // By level, then in the order memorised; names as the book spells them.
    const TMemorisedDay expected = {{1, "Glass Moth", false},
                                    {1, "Tin Choir", false},
                                    {1, "Glass Moth", false},
                                    {2, "Glass Moth", false}};
    EXPECT_EQ(day, expected);
    // EntryOfLevel turns a position within a level, counted from 0, into an index into the whole
    // day. Three level 1 entries come first, so position 2 of level 1 is index 2 and position 0 of
    // level 2 is index 3.
    EXPECT_EQ(EntryOfLevel(day, 1, 2), 2U);
    EXPECT_EQ(EntryOfLevel(day, 2, 0), 3U);
    // A position the level doesn't have gives the size of the day, one past its last index.
    EXPECT_EQ(EntryOfLevel(day, 2, 1), day.size());

    // Deleting a spell from the book takes every entry of it, at its level only.
    DropSpell(day, 1, "glass MOTH");
    // Both level 1 entries of the spell are gone despite the different capitals, while the level 2
    // entry of the same name stays.
    const TMemorisedDay dropped = {{1, "Tin Choir", false}, {2, "Glass Moth", false}};
    EXPECT_EQ(day, dropped);
}

// Follows one day through its changes. The three entries are all of level 1, so they keep the
// order of the calls: Glass Moth, Tin Choir, Glass Moth.
TEST(MemorisedDay, CastRestForgetAndClear) {
    auto book = MakeList({{1, "Glass Moth", "ill"}, {1, "Tin Choir", "alt"}}, 5, 12, 0);
    TMemorisedDay day;
    Memorise(day, *book, 1, "Glass Moth");
    Memorise(day, *book, 1, "Tin Choir");
    Memorise(day, *book, 1, "Glass Moth");
    // Entries are addressed by index, so the two casts of the same spell at 0 and 2 are marked
    // separately.
    ToggleCast(day, 0);
    ToggleCast(day, 2);
    EXPECT_EQ(CountLevel(day, 1).Memorised, 3);
    EXPECT_EQ(CountLevel(day, 1).Cast, 2);
    ToggleCast(day, 2);  // uncast
    EXPECT_EQ(CountLevel(day, 1).Cast, 1);
    // A cast spell still holds its place until it is forgotten.
    EXPECT_EQ(CanMemorise(day, *book, 1, "Tin Choir"), TMemoriseRefusal::None);
    ToggleCast(day, 7);  // past the end: nothing
    Forget(day, 7);
    // Rest clears the cast marks and keeps the entries. The count of 3 below also shows that
    // CanMemorise added nothing and that index 7 removed nothing.
    Rest(day);
    EXPECT_EQ(CountLevel(day, 1).Memorised, 3);
    EXPECT_EQ(CountLevel(day, 1).Cast, 0);
    Forget(day, 1);
    // Removing index 1 closes the gap, leaving the two Glass Moth entries. The comparison covers
    // the cast marks as well.
    EXPECT_EQ(day, (TMemorisedDay{{1, "Glass Moth", false}, {1, "Glass Moth", false}}));
    ClearDay(day);
    EXPECT_TRUE(day.empty());
}

TEST(MemorisedDay, RefusalsNameTheReason) {
    auto book = SchoolBook(5, 12, static_cast<int>(TSpecialty::Illusionist), 1);
    TMemorisedDay day;
    // The refusal is handed straight to RefusalText, so no day has to be brought into that state
    // first. The caster level and the specialty's name in the texts come from the book.
    const struct {
        TMemoriseRefusal Refusal;
        int Level;
        const char* Text;
    } cases[] = {
        {TMemoriseRefusal::NotInBook, 1, "Moth Glass is not in this spellbook."},
        {TMemoriseRefusal::NotCastable, 4, "A wizard of level 5 casts no level 4 spells."},
        {TMemoriseRefusal::LevelFull, 2, "Every place for level 2 spells is taken today."},
        {TMemoriseRefusal::OwnSchoolOnly, 3,
         "The last place for level 3 spells is for the Illusionist's own school; Moth Glass is "
         "not of it."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusalText(c.Refusal, *book, c.Level, "Moth Glass"), c.Text);
    // No refusal gives an empty text.
    EXPECT_EQ(RefusalText(TMemoriseRefusal::None, *book, 1, "Moth Glass"), "");
}

TEST(MemorisedDay, RandomFillsEveryFreePlaceReproducibly) {
    const int illusionist = static_cast<int>(TSpecialty::Illusionist);
    auto book = SchoolBook(13, 12, illusionist);
    TMemorisedDay first;
    SeedRandom(77);
    Memorise(first, *book, 2, "nec Spell 2 a");
    // The result is the number of entries added. Caster level 13 has 5, 5, 5, 4, 4 and 2 spells in
    // the table, each with one extra place for the Illusionist, which makes 31; the one memorised
    // by hand leaves 30.
    EXPECT_EQ(MemoriseRandom(first, *book), 6 + 6 + 6 + 5 + 5 + 3 - 1);
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(CountLevel(first, level).Memorised, PlacesPerDay(13, illusionist, level));
    // Level 1 fills its 6 places at indices 0 to 5, so index 6 is the first entry of level 2. The
    // spell chosen by hand is still there, ahead of the random ones.
    EXPECT_EQ(first[6], (TMemorisedEntry{2, "nec Spell 2 a", false}));
    // Already full: nothing more.
    EXPECT_EQ(MemoriseRandom(first, *book), 0);

    TMemorisedDay second;
    // The same seed followed by the same calls has to give the same day, entry for entry.
    SeedRandom(77);
    Memorise(second, *book, 2, "nec Spell 2 a");
    MemoriseRandom(second, *book);
    EXPECT_EQ(first, second);

    // Without a spell of the own school the extra place stays free.
    auto noIllusions = MakeList({{1, "Tin Choir", "alt"}}, 5, 12, illusionist);
    TMemorisedDay day;
    // Only level 1 has a spell here. It isn't of the own school, so it fills the 4 general places,
    // repeating itself, and not the fifth.
    EXPECT_EQ(MemoriseRandom(day, *noIllusions), 4);
    EXPECT_EQ(day, TMemorisedDay(4, {1, "Tin Choir", false}));
}

// What every day must hold, checked without the functions under test: each
// entry a spell of the book, no level past its places, and no more entries
// of other schools than the table gives.
void ExpectWithinRules(const TMemorisedDay& day, const TSpellList& book, const std::string& step) {
    // Ten elements let the spell level serve as the index; element 0 stays unused.
    std::array<int, 10> entries{};
    std::array<int, 10> others{};
    int lastLevel = 0;
    for (const TMemorisedEntry& entry : day) {
        ASSERT_TRUE(entry.Level >= 1 && entry.Level <= 9) << step;
        ASSERT_GE(entry.Level, lastLevel) << step << ": entries out of level order";
        lastLevel = entry.Level;
        const TSpell* found = nullptr;
        // The comparison is exact, capitals included, because an entry must carry the name as the
        // book spells it.
        for (const TSpell& spell : book.SpellsOfLevel(entry.Level))
            if (spell.Name.view() == entry.Name) found = &spell;
        ASSERT_NE(found, nullptr) << step << ": " << entry.Name << " is not in the book";
        ++entries[static_cast<std::size_t>(entry.Level)];
        if (!IsOwnSchool(*found, book.Specialty)) ++others[static_cast<std::size_t>(entry.Level)];
    }
    for (int level = 1; level <= 9; ++level) {
        const int table = SpellsPerDay[book.CasterLevel][level];
        // The extra place exists only where the table gives something: 2 becomes 3 for a
        // specialist, but 0 stays 0.
        const int places = table > 0 && book.Specialty != 0 ? table + 1 : table;
        const auto at = static_cast<std::size_t>(level);
        ASSERT_LE(entries[at], places) << step << ", level " << level;
        ASSERT_LE(others[at], table) << step << ", level " << level;
    }
}

// Random days for every wizard: whatever the user does, the day keeps the rules.
TEST(MemorisedDay, RandomSequencesKeepTheRules) {
    constexpr int kSteps = 14;
    // The fixed seed makes the draws repeat from run to run, so a failing sequence can be played
    // again.
    std::mt19937 draw(20270103);
    // Gives a number from 0 to bound - 1. The bound must be at least 1, since 0 - 1 wraps round to
    // the largest size_t; callers check for an empty day or level first.
    const auto below = [&](std::size_t bound) {
        return static_cast<std::size_t>(
            std::uniform_int_distribution<std::size_t>(0, bound - 1)(draw));
    };
    for (int specialty = 0; specialty < kSpecialtyCount; ++specialty) {
        for (int casterLevel = 1; casterLevel <= 29; ++casterLevel) {
            for (int intelligence = 9; intelligence <= 21; ++intelligence) {
                auto book = SchoolBook(casterLevel, intelligence, specialty, 1);
                // MemoriseRandom draws from its own generator, which is seeded from draw so that
                // it differs between wizards and still repeats.
                SeedRandom(static_cast<std::uint32_t>(draw()));
                TMemorisedDay day;
                // Each action is appended to this text, so a failure message shows the whole path
                // that led to it.
                std::string step = "wizard " + std::to_string(casterLevel) + "/" +
                                   std::to_string(intelligence) + "/" + std::to_string(specialty);
                for (int i = 0; i < kSteps; ++i) {
                    const int level = static_cast<int>(below(9)) + 1;
                    const TMemorisedDay before = day;
                    switch (below(8)) {
                        case 0:
                        case 1:
                        case 2: {
                            // The range goes one index beyond the level's last spell. When no
                            // spell is found the name becomes "Nothing", which the book doesn't
                            // hold, so refusals get exercised too, even at an emptied level.
                            const int index = static_cast<int>(below(book->LevelCount[level] + 1U));
                            const TSpell* spell = book->SpellAtIndex(level, index);
                            const std::string name =
                                spell ? std::string(spell->Name.view()) : "Nothing";
                            const TMemoriseRefusal refusal = Memorise(day, *book, level, name);
                            // A successful call adds exactly one entry and a refused one adds
                            // none.
                            ASSERT_EQ(day.size(),
                                      before.size() + (refusal == TMemoriseRefusal::None ? 1 : 0));
                            step += ", memorise " + name;
                            break;
                        }
                        case 3:
                            if (!day.empty()) Forget(day, below(day.size()));
                            step += ", forget";
                            break;
                        case 4:
                            if (!day.empty()) ToggleCast(day, below(day.size()));
                            step += ", cast";
                            break;
                        case 5:
                            Rest(day);
                            ASSERT_EQ(day.size(), before.size());
                            for (const TMemorisedEntry& entry : day) ASSERT_FALSE(entry.Cast);
                            step += ", rest";
                            break;
                        case 6: {
                            // Earlier deletions may have emptied the level. The break leaves the
                            // switch only, so the rules are still checked for this step.
                            if (book->LevelCount[level] == 0) break;
                            // The name is copied into a string because the spell it belongs to is
                            // about to be removed from the book.
                            const std::string name(
                                book->SpellAt(level,
                                              static_cast<int>(below(book->LevelCount[level])))
                                    ->Name.view());
                            // RemoveCurrent takes no argument and so relies on the SpellAt call
                            // just above having selected the drawn spell.
                            book->RemoveCurrent();
                            // Without this the day could keep entries of a spell the book no
                            // longer has, which ExpectWithinRules rejects.
                            DropSpell(day, level, name);
                            step += ", delete " + name;
                            break;
                        }
                        case 7:
                            MemoriseRandom(day, *book);
                            step += ", random";
                            break;
                    }
                    ExpectWithinRules(day, *book, step);
                    // Stops at the first broken rule instead of carrying a bad day through the
                    // remaining steps and wizards.
                    if (testing::Test::HasFatalFailure()) return;
                }
            }
        }
    }
}

}  // namespace
