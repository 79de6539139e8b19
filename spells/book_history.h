// Undo and redo for one book: each step keeps copies of the spells a change
// added and removed and the day's entries around it, never the whole book,
// so that a large import costs its own spells and nothing more.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "spells/book_file.h"
#include "spells/spell_list.h"

// One change to a book as it is undone and redone. A change never adds and
// removes the same spell (the book's commands each only add or only remove).
struct TBookChange {
    std::vector<std::unique_ptr<TSpell>> Added;    // copies with their own texts
    std::vector<std::unique_ptr<TSpell>> Removed;  // copies with their own texts
    std::vector<TMemorisedEntry> MemorisedBefore;
    std::vector<TMemorisedEntry> MemorisedAfter;
    int Level = kMinSpellLevel;  // the level shown when the change was made

    bool ChangesNothing() const {
        return Added.empty() && Removed.empty() && MemorisedBefore == MemorisedAfter;
    }
};

class TBookHistory {
public:
    // Keeps the change as the newest step and forgets every step that could
    // have been redone; a change that changes nothing is dropped.
    void Record(TBookChange change);
    // Forgets every step: the book changed in a way no step describes.
    void Forget();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // Takes the newest step back (Undo) or does the newest undone step again
    // (Redo) on the book and the day's entries, and gives that step; nullptr
    // when there is none. Out of memory (std::bad_alloc) leaves the book,
    // the entries and the history as they were.
    const TBookChange* Undo(TSpellList& book, std::vector<TMemorisedEntry>& memorised);
    const TBookChange* Redo(TSpellList& book, std::vector<TMemorisedEntry>& memorised);

    // Names the book as it stands: an undo back to a state gives that
    // state's number again, every other change a number never given before.
    std::uint64_t Revision() const { return revision_; }

private:
    struct TStep {
        TBookChange Change;
        std::uint64_t Before = 0;
        std::uint64_t After = 0;
    };

    // Moves the newest step of From to To, applying it backwards (an undo)
    // or forwards (a redo).
    const TBookChange* Move(std::vector<TStep>& from, std::vector<TStep>& to, bool backwards,
                            TSpellList& book, std::vector<TMemorisedEntry>& memorised);

    std::vector<TStep> undo_;
    std::vector<TStep> redo_;
    std::uint64_t revision_ = 0;
    std::uint64_t lastRevision_ = 0;
};

// Adds copies of `add` and then removes the spells like those of `remove`
// (both sorted as the list sorts). All or nothing: when memory runs out the
// book is as it was and std::bad_alloc goes on.
void ApplySpellChange(TSpellList& book, const std::vector<std::unique_ptr<TSpell>>& add,
                      const std::vector<std::unique_ptr<TSpell>>& remove);

// The day's entries after a change from `from` to `to`: `to` itself when the
// entries still stand as `from`; otherwise what the day did since is kept
// and only the change's own entries come and go.
std::vector<TMemorisedEntry> MemorisedAfterChange(const std::vector<TMemorisedEntry>& current,
                                                  const std::vector<TMemorisedEntry>& from,
                                                  const std::vector<TMemorisedEntry>& to);
// Drops the entries for spells the book does not hold. Allocates nothing.
void DropEntriesNotIn(std::vector<TMemorisedEntry>& entries, const TSpellList& book);
