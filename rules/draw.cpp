#include "rules/draw.h"

#include <new>

bool HoldsEqual(TSpellList& list, const TSpell& spell) {
    list.SeekLevel(spell.Level);
    while (list.CurrentSpell() != nullptr && CompareSpells(list.CurrentSpell(), &spell) < 0)
        list.Next();
    return list.CurrentSpell() != nullptr && CompareSpells(list.CurrentSpell(), &spell) == 0;
}

TDrawOutcome DrawCopy(TSpellList& target, TSpellList& source, int level) {
    const PSpell spell = source.RandomSpell(level);
    if (spell == nullptr || spell->Level != level) return TDrawOutcome::Failed;
    try {
        if (target.AddCopy(spell)) return TDrawOutcome::Added;
    } catch (const std::bad_alloc&) {
        return TDrawOutcome::Failed;
    }
    return HoldsEqual(target, *spell) ? TDrawOutcome::Duplicate : TDrawOutcome::Failed;
}

bool DrawUpTo(TSpellList& target, TSpellList& source, int level, int limit) {
    // Both counts are read afresh before every draw.
    while (target.LevelCount[level] < limit &&
           target.LevelCount[level] < source.LevelCount[level]) {
        if (DrawCopy(target, source, level) == TDrawOutcome::Failed) return false;
    }
    return true;
}
