#include "spells/book_history.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

std::vector<const TSpell*> PointersTo(const std::vector<std::unique_ptr<TSpell>>& spells) {
    std::vector<const TSpell*> pointers;
    pointers.reserve(spells.size());
    for (const auto& spell : spells) pointers.push_back(spell.get());
    return pointers;
}

// Takes out of the book every spell that compares equal to one of `sorted`,
// in one walk from the first level concerned, so that undoing a large import
// costs one pass over the book. Allocates nothing.
void RemoveLike(TSpellList& book, const std::vector<const TSpell*>& sorted) {
    if (sorted.empty()) return;
    book.SeekLevel(sorted.front()->Level);
    std::size_t at = 0;
    while (book.CurrentSpell() != nullptr && at < sorted.size()) {
        const int order = CompareSpells(book.CurrentSpell(), sorted[at]);
        if (order < 0) {
            book.Next();
            continue;
        }
        if (order > 0) {
            ++at;  // not in the book
            continue;
        }
        // RemoveCurrent steps back to the spell before, or on to the next
        // one when the first spell went.
        const bool wasFirst = book.Cursor == book.Head->Next;
        book.RemoveCurrent();
        ++at;
        if (!wasFirst) book.Next();
    }
}

bool SameSpell(const TMemorisedEntry& a, const TMemorisedEntry& b) {
    return a.Level == b.Level && CompareSpellNames(a.Name, b.Name) == 0;
}

// The entries of `of` that `without` does not hold, each counted as often
// as it stands there.
std::vector<TMemorisedEntry> EntriesBeyond(const std::vector<TMemorisedEntry>& of,
                                           std::vector<TMemorisedEntry> without) {
    std::vector<TMemorisedEntry> beyond;
    for (const TMemorisedEntry& entry : of) {
        const auto match = std::find(without.begin(), without.end(), entry);
        if (match == without.end())
            beyond.push_back(entry);
        else
            without.erase(match);
    }
    return beyond;
}

bool BookHolds(const TSpellList& book, const TMemorisedEntry& entry) {
    const TSpellRange level = book.SpellsOfLevel(entry.Level);
    return std::any_of(level.begin(), level.end(), [&](const TSpell& spell) {
        return CompareSpellNames(spell.Name, entry.Name) == 0;
    });
}

bool BySpellOrder(const std::unique_ptr<TSpell>& a, const std::unique_ptr<TSpell>& b) {
    return CompareSpells(a.get(), b.get()) < 0;
}

}  // namespace

void ApplySpellChange(TSpellList& book, const std::vector<std::unique_ptr<TSpell>>& add,
                      const std::vector<std::unique_ptr<TSpell>>& remove) {
    // Everything that may allocate comes before the book changes.
    const std::vector<const TSpell*> removing = PointersTo(remove);
    std::vector<const TSpell*> added;
    added.reserve(add.size());
    try {
        for (const auto& spell : add)
            if (book.AddCopy(spell.get())) added.push_back(spell.get());
    } catch (const std::bad_alloc&) {
        RemoveLike(book, added);
        throw;
    }
    RemoveLike(book, removing);
}

std::vector<TMemorisedEntry> MemorisedAfterChange(const std::vector<TMemorisedEntry>& current,
                                                  const std::vector<TMemorisedEntry>& from,
                                                  const std::vector<TMemorisedEntry>& to) {
    if (current == from) return to;
    // The day went on since: only the change's own entries come and go.
    std::vector<TMemorisedEntry> entries = current;
    for (const TMemorisedEntry& gone : EntriesBeyond(from, to)) {
        auto match = std::find(entries.begin(), entries.end(), gone);
        if (match == entries.end())  // cast or rested since
            match = std::find_if(entries.begin(), entries.end(),
                                 [&](const TMemorisedEntry& e) { return SameSpell(e, gone); });
        if (match != entries.end()) entries.erase(match);
    }
    for (const TMemorisedEntry& come : EntriesBeyond(to, from)) {
        // After the last entry of its level or below: the entries stay by level.
        const auto place =
            std::find_if(entries.begin(), entries.end(),
                         [&](const TMemorisedEntry& e) { return e.Level > come.Level; });
        entries.insert(place, come);
    }
    return entries;
}

void DropEntriesNotIn(std::vector<TMemorisedEntry>& entries, const TSpellList& book) {
    std::erase_if(entries, [&](const TMemorisedEntry& e) { return !BookHolds(book, e); });
}

void TBookHistory::Record(TBookChange change) {
    if (change.ChangesNothing()) return;
    std::sort(change.Added.begin(), change.Added.end(), BySpellOrder);
    std::sort(change.Removed.begin(), change.Removed.end(), BySpellOrder);
    undo_.push_back(TStep{std::move(change), revision_, lastRevision_ + 1});
    revision_ = ++lastRevision_;
    redo_.clear();
}

void TBookHistory::Forget() {
    undo_.clear();
    redo_.clear();
    revision_ = ++lastRevision_;
}

const TBookChange* TBookHistory::Undo(TSpellList& book, std::vector<TMemorisedEntry>& memorised) {
    return Move(undo_, redo_, true, book, memorised);
}

const TBookChange* TBookHistory::Redo(TSpellList& book, std::vector<TMemorisedEntry>& memorised) {
    return Move(redo_, undo_, false, book, memorised);
}

const TBookChange* TBookHistory::Move(std::vector<TStep>& from, std::vector<TStep>& to,
                                      bool backwards, TSpellList& book,
                                      std::vector<TMemorisedEntry>& memorised) {
    if (from.empty()) return nullptr;
    TStep& step = from.back();
    const TBookChange& change = step.Change;
    // Everything that allocates comes before the book changes, and the book's
    // own change is all or nothing.
    to.reserve(to.size() + 1);
    std::vector<TMemorisedEntry> entries =
        backwards ? MemorisedAfterChange(memorised, change.MemorisedAfter, change.MemorisedBefore)
                  : MemorisedAfterChange(memorised, change.MemorisedBefore, change.MemorisedAfter);
    if (backwards)
        ApplySpellChange(book, change.Removed, change.Added);
    else
        ApplySpellChange(book, change.Added, change.Removed);
    DropEntriesNotIn(entries, book);
    memorised = std::move(entries);
    revision_ = backwards ? step.Before : step.After;
    to.push_back(std::move(step));
    from.pop_back();
    return &to.back().Change;
}
