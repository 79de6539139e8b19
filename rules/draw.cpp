/*
 * Copies randomly drawn spells from one list to another. DrawUpTo repeats DrawCopy, which asks
 * HoldsEqual whether a refused copy was a duplicate, worth another draw, or a failure that ends
 * the loop.
 */
#include "rules/draw.h"

#include <new>

bool HoldsEqual(TSpellList& List, const TSpell& Spell) {
    List.SeekLevel(Spell.Level);
    // Relies on CompareSpells order within the list: the first spell not below the wanted one
    // decides.
    while (List.CurrentSpell() != nullptr && CompareSpells(List.CurrentSpell(), &Spell) < 0)
        List.Next();
    return List.CurrentSpell() != nullptr && CompareSpells(List.CurrentSpell(), &Spell) == 0;
}

TDrawOutcome DrawCopy(TSpellList& Target, TSpellList& Source, int Level) {
    const PSpell Spell = Source.RandomSpell(Level);
    if (Spell == nullptr || Spell->Level != Level) return TDrawOutcome::Failed;
    try {
        if (Target.AddCopy(Spell)) return TDrawOutcome::Added;
    } catch (const std::bad_alloc&) {
        return TDrawOutcome::Failed;
    }
    return HoldsEqual(Target, *Spell) ? TDrawOutcome::Duplicate : TDrawOutcome::Failed;
}

// With a Limit of 7 and 5 spells in Source, drawing ends at 5.
bool DrawUpTo(TSpellList& Target, TSpellList& Source, int Level, int Limit) {
    // Both counts are read afresh before every draw.
    while (Target.LevelCount[Level] < Limit &&
           Target.LevelCount[Level] < Source.LevelCount[Level]) {
        if (DrawCopy(Target, Source, Level) == TDrawOutcome::Failed) return false;
    }
    return true;
}
