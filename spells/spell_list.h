#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "spells/parallel.h"
#include "spells/sorted_list.h"
#include "spells/spell.h"
#include "spells/spell_range.h"
#include "spells/text_store.h"
#include "text/case_fold.h"

// Level first (signed), then the names as zero-terminated byte strings with
// a-z folded to upper case (FoldAsciiUpper), other bytes unsigned: a prefix
// sorts first and "_" after the letters.
int CompareSpells(const TObject* a, const TObject* b);
// The name part of CompareSpells, for texts without zero bytes (spell texts
// never hold one): the folded byte difference, or the shorter name first.
int CompareSpellNames(std::string_view a, std::string_view b);

inline constexpr int kMinSpellLevel = 1;
inline constexpr int kMaxSpellLevel = 9;

// What a higher layer works out from all the spells of a list and keeps
// beside it for as long as the list stays as it is.
class TListDerived {
public:
    virtual ~TListDerived() = default;
};

// Every collection of spells: sorted by CompareSpells, no duplicates, with
// per-level counts and the caster fields of the wizard it belongs to. A list
// owns its spells unless it is Shared. The spells it makes itself (copies,
// and the spells of a file) stand in its text store, so that a spell costs
// no allocation of its own; spells it adopts from the heap go with delete.
class TSpellList : public TSortedList {
public:
    TSpellList(std::int16_t casterLevel = 0, std::int16_t intelligence = 0,
               std::int16_t specialty = 0);
    ~TSpellList() override;

    // Once, right after construction and before any spell goes in.
    void MarkShared();

    // An owning list adopts Spell: moved from only when it went in. Refused
    // (and left with the caller): nil, a duplicate, a level outside 1..9,
    // and every spell offered to a Shared list.
    bool InsertSpell(std::unique_ptr<TSpell>&& spell);
    // A Shared list refers to Spell, which another list owns and which must
    // outlive this one. Refused: nil, a duplicate, a level outside 1..9, and
    // every spell offered to a list that is not Shared.
    bool ReferSpell(PSpell spell);
    // Links a copy of Spell in; a refused copy is destroyed. A Shared list
    // refuses everything.
    bool AddCopy(const TSpell* spell);
    // A copy on the heap with its own texts; nil for nil.
    static std::unique_ptr<TSpell> CloneSpell(const TSpell* spell);
    // Deletes the cursor's spell (only unlinks it on a Shared list) and
    // counts it off; the cursor moves as DeleteCurrent moves it.
    void RemoveCurrent();

    // Cursor to the first spell of at least Level, nil when there is none.
    void SeekLevel(int level);
    // The Index-th (0-based) spell of Level, the cursor on it; nil with the
    // cursor nil when there is none.
    PSpell SpellAt(int level, int index);
    // A spell of Level chosen at random, the cursor on it; nil with the cursor
    // nil when the level holds no spell.
    PSpell RandomSpell(int level);
    // Calls Visit(spell) for every spell in list order with the cursor on it,
    // as a First and Next walk does, and leaves the cursor nil as that walk
    // ends. Visit must not change this list. The walk reads ahead through the
    // per-level spell lists, so that a large list goes at memory speed however
    // its spells lie in memory.
    template <typename TVisit>
    void ForEachSpell(TVisit&& visit);

    // For readers that leave the cursor where it is (drawing, reports).
    // They change nothing a caller sees, but the first lookup after a change
    // remakes the level's node list: one thread at a time, as for all else.
    // The index-th (0-based) spell of level, as SpellAt finds it and as
    // cheaply, without a walk; nil for a level outside 1..9 and an index
    // outside 0..LevelCount[level]-1.
    const TSpell* SpellAtIndex(int level, int index) const;
    // The spells of level in list order; empty for a level outside 1..9.
    TSpellRange SpellsOfLevel(int level) const;
    // Every spell in list order, as a First and Next walk visits them.
    TSpellRange AllSpells() const;

    // A spell as BuildInBlock's Make gives it.
    struct TBuiltSpell {
        PSpell Spell;
        std::int16_t Level;
    };
    // Building a whole list at once, for an empty owning list only (else
    // nothing happens but that Block is freed). The spells come in strictly
    // increasing CompareSpells order with levels 1..9, which the caller
    // guarantees; their nodes then stand in one block in list order: Block,
    // from std::malloc or std::realloc, of at least BuildBlockBytes(Spells)
    // bytes, which the list takes over and shrinks to that once the nodes
    // are built. Until then the block is the caller's, for whatever it needs
    // to gather the spells (node At begins BuildNodeAt(At) bytes into it).
    // From the first spell to the last, Take(At) gives what spell At is made
    // of, node At is built in its place and Make(What) gives the spell, which
    // stands in Texts(), and its level, so that the build reads no spell;
    // neither may throw. So when Take is called, the bytes of the nodes
    // before At are the list's already and those from At on still the
    // caller's.
    template <typename TTake, typename TMake>
    void BuildInBlock(void* block, std::size_t spells, TTake&& take, TMake&& make);
    // The same in parts built on up to Threads threads at once, in Block of
    // BuildBlockBytes(Spells) bytes: spells Starts[N] to Starts[N + 1] - 1
    // are part N's, and Take(N, Index) gives what the Index-th spell of part
    // N is made of, from memory other than Block.
    template <typename TTake, typename TMake>
    void BuildInBlockInParts(void* block, const std::vector<std::size_t>& starts, TTake&& take,
                             TMake&& make, unsigned threads);
    static std::size_t BuildBlockBytes(std::size_t spells);
    static std::size_t BuildNodeAt(std::size_t at);
    static constexpr std::size_t BuildNodeBytes();
    // The same for a Shared list, referring to the given spells.
    void ReferInOrder(std::span<const PSpell> spells);
    // Where the spells this list makes stand, texts and all.
    TTextStore& Texts() { return texts_; }

    // What was kept under Key (an address of the caller's own, naming the
    // kind), or nil. Every spell that goes in or out drops all that was
    // kept, and so does the list when it goes.
    TListDerived* Derived(const void* key) const;
    // Keeps Derived under Key in place of what was there, and gives it.
    TListDerived& KeepDerived(const void* key, std::unique_ptr<TListDerived> derived) const;

    // The spell under the cursor; the defaults when the cursor is nil.
    PSpell CurrentSpell() const  // nil; inline, as walks read it at every step
    {
        return Cursor == nullptr ? nullptr : static_cast<PSpell>(Cursor->Item);
    }
    std::string CurrentName() const;    // " "
    std::int16_t CurrentLevel() const;  // 0
    char CurrentBookCode() const;       // ' '
    std::int16_t CurrentPage() const;   // 0
    char CurrentCommon() const;         // ' '
    std::string CurrentSchool() const;  // " "

    std::int16_t CasterLevel;
    std::int16_t Intelligence;
    std::int16_t Specialty;
    std::array<int, kMaxSpellLevel + 1> LevelCount{};  // indexed 1..9; [0] unused
    bool Shared = false;

protected:
    TListNode* MakeNode(TObject* item) override;
    void UnmakeNode(TListNode* node) override;
    void DisposeItem(TObject* item) override;
    void NodeLinked(TListNode* node) override;
    void NodeUnlinked(TListNode* node) override;

private:
    bool Link(PSpell spell);
    void MarkLevelChanged(int level);
    // Leaves the one-block layout: any change to the list does.
    void LeaveBlock();
    // Links and counts the nodes of a run made by ReferInOrder and puts
    // them in the list.
    void LinkBuilt(TListNode* first, std::size_t spells);
    // Puts a run of nodes in the list that are linked among themselves and
    // counted in LevelCount and LevelFirst already.
    void FinishBuilt(TListNode* first, std::size_t spells);
    // Shrinks Block, whose first Spells nodes BuildInBlock has built, to
    // them and gives it to the node pool: where the nodes now begin.
    TListNode* AdoptBuilt(void* block, std::size_t spells);
    TListNode* BlockNode(std::size_t at) const { return block_ + at; }
    // A node of a level and its spell, so that reaching the spell by index
    // reads no node.
    struct TLevelEntry {
        TListNode* Node = nullptr;
        PSpell Spell = nullptr;
    };
    // Brings the level's node list up to date: a cache, so const.
    const std::vector<TLevelEntry>& NodesOfLevel(int level) const;
    // The index-th entry of level; nils when there is none.
    TLevelEntry EntryAt(int level, int index) const;
    // Whether every node stands in a per-level node list: none has a level
    // outside 1..9. Brings every per-level list up to date.
    bool AllNodesInLevels();
    // The first node whose level is at least Level, or nil.
    TListNode* FirstNodeOfAtLeast(int level) const;

    TTextStore texts_;
    // The spells on the heap that this list owns (InsertSpell, Insert); all
    // others of an owning list stand in its text store.
    std::unordered_set<const TObject*> adopted_;
    const TSpell* copyOf_ = nullptr;  // what MakeNode copies while AddCopy runs
    // While the list is as BuildInOrder made it: its nodes in one block in
    // list order, and where each level begins in it.
    TListNode* block_ = nullptr;
    std::array<int, kMaxSpellLevel + 2> blockLevelStart_{};
    // The first node of each level 1..9, nil for a level without spells;
    // kept up to date on every link and unlink.
    std::array<TListNode*, kMaxSpellLevel + 1> levelFirst_{};
    // Nodes of each level in list order, rebuilt lazily after a change,
    // by readers too.
    mutable std::array<std::vector<TLevelEntry>, kMaxSpellLevel + 1> levelNodes_;
    mutable std::array<bool, kMaxSpellLevel + 1> levelNodesStale_{};
    mutable std::vector<std::pair<const void*, std::unique_ptr<TListDerived>>> derived_;
};

using PSpellList = TSpellList*;

template <typename TVisit>
void TSpellList::ForEachSpell(TVisit&& visit) {
    if (block_ != nullptr) {
        // In list order in memory already.
        for (int at = 0; at < Count; ++at) {
            Cursor = BlockNode(static_cast<std::size_t>(at));
            visit(static_cast<PSpell>(Cursor->Item));
        }
        Cursor = nullptr;
        return;
    }
    if (!AllNodesInLevels()) {
        for (First(); Cursor != nullptr; Next()) visit(CurrentSpell());
        return;
    }
    // Far enough ahead to hide a load from memory, near enough to stay cached.
    constexpr std::size_t spellsAhead = 16;
    constexpr std::size_t namesAhead = 6;
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
        const std::vector<TLevelEntry>& entries = NodesOfLevel(level);
        const std::size_t size = entries.size();
        for (std::size_t at = 0; at < size; ++at) {
            if (at + spellsAhead < size) __builtin_prefetch(entries[at + spellsAhead].Spell);
            if (at + namesAhead < size)
                __builtin_prefetch(entries[at + namesAhead].Spell->Name.data());
            Cursor = entries[at].Node;
            visit(entries[at].Spell);
        }
    }
    Cursor = nullptr;
}

template <typename TTake, typename TMake>
void TSpellList::BuildInBlock(void* block, std::size_t spells, TTake&& take, TMake&& make) {
    if (Count != 0 || Shared || spells == 0) {
        std::free(block);
        return;
    }
    auto* const first =
        reinterpret_cast<TListNode*>(static_cast<unsigned char*>(block) + BuildNodeAt(0));
    // Linked and counted as they are built: a large list's block is walked
    // once, far out of the cache as it is.
    for (std::size_t at = 0; at < spells; ++at) {
        const TBuiltSpell built = make(take(at));
        TListNode* node =
            new (first + at) TListNode(at == 0 ? nullptr : first + (at - 1),
                                       at + 1 == spells ? nullptr : first + (at + 1), built.Spell);
        const auto own = static_cast<std::size_t>(built.Level);
        if (LevelCount[own]++ == 0) levelFirst_[own] = node;
    }
    FinishBuilt(AdoptBuilt(block, spells), spells);
}

template <typename TTake, typename TMake>
void TSpellList::BuildInBlockInParts(void* block, const std::vector<std::size_t>& starts,
                                     TTake&& take, TMake&& make, unsigned threads) {
    const std::size_t spells = starts.empty() ? 0 : starts.back();
    if (Count != 0 || Shared || spells == 0) {
        std::free(block);
        return;
    }
    TListNode* first = Nodes().AdoptRun(block, spells);
    // Each part counts its own levels; they are added up in part order.
    struct TPartLevels {
        std::array<int, kMaxSpellLevel + 1> Count{};
        std::array<TListNode*, kMaxSpellLevel + 1> First{};
    };
    std::vector<TPartLevels> levels(starts.size() - 1);
    RunInParallel(levels.size(), threads, [&](std::size_t part) {
        TPartLevels& own = levels[part];
        for (std::size_t at = starts[part]; at < starts[part + 1]; ++at) {
            const TBuiltSpell built = make(take(part, at - starts[part]));
            TListNode* node = new (first + at)
                TListNode(at == 0 ? nullptr : first + (at - 1),
                          at + 1 == spells ? nullptr : first + (at + 1), built.Spell);
            const auto level = static_cast<std::size_t>(built.Level);
            ++own.Count[level];
            if (own.First[level] == nullptr) own.First[level] = node;
        }
    });
    for (const TPartLevels& part : levels)
        for (std::size_t level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
            LevelCount[level] += part.Count[level];
            if (levelFirst_[level] == nullptr) levelFirst_[level] = part.First[level];
        }
    FinishBuilt(first, spells);
}

constexpr std::size_t TSpellList::BuildNodeBytes() { return sizeof(TListNode); }
