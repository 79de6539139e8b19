/*
 * Draws random spells of one level into a target list, once or until a count is reached.
 * Overloaded helpers hide whether the source is a list or vectors by level, so the templates hold
 * the logic once and the public functions only forward to them. A refused copy is looked up in the
 * target to tell a repeat from a failure, and only a failure ends the repeated drawing early.
 */
#include "rules/draw.h"

#include <new>

#include "spells/random.h"

namespace {

int CountOf(const TSpellList& source, int level) { return source.LevelCount[level]; }

int CountOf(const TLevelSpells& source, int level) {
    return static_cast<int>(source[static_cast<std::size_t>(level)].size());
}

PSpell RandomOf(TSpellList& source, int level) { return source.RandomSpell(level); }

// One draw of the random source, as RandomSpell draws from a list.
PSpell RandomOf(const TLevelSpells& source, int level) {
    if (level < kMinSpellLevel || level > kMaxSpellLevel) return nullptr;
    const std::vector<PSpell>& spells = source[static_cast<std::size_t>(level)];
    if (spells.empty()) return nullptr;
    return spells[RandomBelow(static_cast<std::uint32_t>(spells.size()))];
}

template <typename TSource>
TDrawOutcome DrawCopyFrom(TSpellList& target, TSource& source, int level) {
    const PSpell spell = RandomOf(source, level);
    // A spell of another level counts as a failure: its copy would not bring this level's count
    // nearer to the limit.
    if (spell == nullptr || spell->Level != level) return TDrawOutcome::Failed;
    try {
        if (target.AddCopy(spell)) return TDrawOutcome::Added;
    } catch (const std::bad_alloc&) {
        return TDrawOutcome::Failed;
    }
    return HoldsEqual(target, *spell) ? TDrawOutcome::Duplicate : TDrawOutcome::Failed;
}

template <typename TSource>
bool DrawUpToFrom(TSpellList& target, TSource& source, int level, int limit) {
    // Both counts are read afresh before every draw.
    while (target.LevelCount[level] < limit && target.LevelCount[level] < CountOf(source, level)) {
        // A duplicate leaves the target's count as it was, so the loop just draws again.
        if (DrawCopyFrom(target, source, level) == TDrawOutcome::Failed) return false;
    }
    return true;
}

}  // namespace

// Relies on the spells of a level standing in CompareSpells order: the walk stops at the first one
// not below the spell sought, and only that one can be equal. A null current spell means the end
// was reached.
bool HoldsEqual(TSpellList& list, const TSpell& spell) {
    list.SeekLevel(spell.Level);
    while (list.CurrentSpell() != nullptr && CompareSpells(list.CurrentSpell(), &spell) < 0)
        list.Next();
    return list.CurrentSpell() != nullptr && CompareSpells(list.CurrentSpell(), &spell) == 0;
}

TDrawOutcome DrawCopy(TSpellList& target, TSpellList& source, int level) {
    return DrawCopyFrom(target, source, level);
}

TDrawOutcome DrawCopy(TSpellList& target, const TLevelSpells& source, int level) {
    return DrawCopyFrom(target, source, level);
}

bool DrawUpTo(TSpellList& target, TSpellList& source, int level, int limit) {
    return DrawUpToFrom(target, source, level, limit);
}

bool DrawUpTo(TSpellList& target, const TLevelSpells& source, int level, int limit) {
    return DrawUpToFrom(target, source, level, limit);
}
