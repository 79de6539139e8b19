#include "spells/spell_list.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "spells/random.h"

namespace {

const TSpell* AsSpell(const TObject* item) { return static_cast<const TSpell*>(item); }

bool IsListLevel(int level) { return level >= kMinSpellLevel && level <= kMaxSpellLevel; }

std::int16_t LevelOf(const TListNode* node) { return AsSpell(node->Item)->Level; }

// How many leading bytes A and B have in common, up to Size, in steps of 8:
// bytes that are equal fold equal, so the folding compare can start there.
std::size_t EqualWords(const char* a, const char* b, std::size_t size) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t wordA;
        std::uint64_t wordB;
        std::memcpy(&wordA, a + at, 8);
        std::memcpy(&wordB, b + at, 8);
        if (wordA != wordB) break;
    }
    return at;
}

}  // namespace

int CompareSpellNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = EqualWords(a.data(), b.data(), common); i < common; ++i) {
        const int difference = FoldAsciiUpper(static_cast<unsigned char>(a[i])) -
                               FoldAsciiUpper(static_cast<unsigned char>(b[i]));
        if (difference != 0) return difference;
    }
    // The terminating zero takes part: a prefix sorts first.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -FoldAsciiUpper(static_cast<unsigned char>(b[common]))
                               : FoldAsciiUpper(static_cast<unsigned char>(a[common]));
}

int CompareSpells(const TObject* a, const TObject* b) {
    const TSpell* first = AsSpell(a);
    const TSpell* second = AsSpell(b);
    if (first->Level != second->Level) return first->Level < second->Level ? -1 : 1;
    return CompareSpellNames(first->Name, second->Name);
}

TSpellList::TSpellList(std::int16_t casterLevel, std::int16_t intelligence, std::int16_t specialty)
    : TSortedList(CompareSpells, true),
      CasterLevel(casterLevel),
      Intelligence(intelligence),
      Specialty(specialty) {}

TSpellList::~TSpellList() {
    // The spells the list made need nothing but their storage, which goes
    // with the text store, a call per block, as the nodes go with the pool.
    // Only spells it adopted from the heap are destroyed one by one; a
    // shared list's spells belong to another list.
    for (const TObject* spell : adopted_) delete static_cast<const TSpell*>(spell);
    adopted_.clear();
    ForgetAllNodes();
}

void TSpellList::MarkShared() { Shared = true; }

bool TSpellList::Link(PSpell spell) {
    if (spell == nullptr || !IsListLevel(spell->Level)) return false;
    if (!Insert(spell)) return false;
    ++LevelCount[spell->Level];
    return true;
}

bool TSpellList::InsertSpell(std::unique_ptr<TSpell>&& spell) {
    if (Shared || !Link(spell.get())) return false;
    spell.release();  // the list's now
    return true;
}

bool TSpellList::ReferSpell(PSpell spell) { return Shared && Link(spell); }

bool TSpellList::AddCopy(const TSpell* spell) {
    if (spell == nullptr || Shared || !IsListLevel(spell->Level)) return false;
    // Insert finds the place by the original and turns a repeat away before
    // it asks for a node; only then does MakeNode make the copy, so that a
    // refused copy leaves no texts in the store.
    struct TCopying {
        const TSpell*& Original;
        ~TCopying() { Original = nullptr; }
    } copying{copyOf_ = spell};
    return Link(const_cast<PSpell>(spell));
}

TListNode* TSpellList::MakeNode(TObject* item) {
    if (copyOf_ != nullptr && item == copyOf_) {
        // The copy stands in the store before the node is asked for: should
        // the node fail, the copy's bytes only wait for the store to go.
        TSpell* copy = TSpell::CopyTo(texts_.AddRecord(copyOf_->RecordBytes()), *copyOf_);
        return TSortedList::MakeNode(copy);
    }
    if (Shared) return TSortedList::MakeNode(item);
    // Any other spell of an owning list is one from the heap that it adopts,
    // known as such before it is linked, so that nothing can fail after.
    adopted_.insert(item);
    try {
        return TSortedList::MakeNode(item);
    } catch (...) {
        adopted_.erase(item);
        throw;
    }
}

void TSpellList::UnmakeNode(TListNode* node) {
    adopted_.erase(node->Item);  // the spell stays the caller's
    TSortedList::UnmakeNode(node);
}

void TSpellList::DisposeItem(TObject* item) {
    // A shared list's spells survive it, and the spells in the store go
    // with the store.
    if (Shared || adopted_.erase(item) == 0) return;
    delete static_cast<TSpell*>(item);
}

std::size_t TSpellList::BuildBlockBytes(std::size_t spells) {
    return TNodePool<TListNode>::RunBlockBytes(spells);
}

std::size_t TSpellList::BuildNodeAt(std::size_t at) {
    return TNodePool<TListNode>::RunBlockHeader() + at * sizeof(TListNode);
}

TListNode* TSpellList::AdoptBuilt(void* block, std::size_t spells) {
    auto* const built =
        reinterpret_cast<TListNode*>(static_cast<unsigned char*>(block) + BuildNodeAt(0));
    std::array<std::size_t, kMaxSpellLevel + 1> firstAt{};
    for (std::size_t level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        if (levelFirst_[level] != nullptr)
            firstAt[level] = static_cast<std::size_t>(levelFirst_[level] - built);
    // The room the caller gathered the spells in goes. A block shrinks where
    // it lies, as a rule; should it move, the nodes are linked again.
    const auto wasAt = reinterpret_cast<std::uintptr_t>(block);
    if (void* smaller = std::realloc(block, BuildBlockBytes(spells))) block = smaller;
    TListNode* const first = Nodes().AdoptRun(block, spells);
    if (reinterpret_cast<std::uintptr_t>(block) == wasAt) return first;
    for (std::size_t at = 0; at < spells; ++at) {
        first[at].Prev = at == 0 ? nullptr : first + (at - 1);
        first[at].Next = at + 1 == spells ? nullptr : first + (at + 1);
    }
    for (std::size_t level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        if (levelFirst_[level] != nullptr) levelFirst_[level] = first + firstAt[level];
    return first;
}

void TSpellList::LinkBuilt(TListNode* first, std::size_t spells) {
    for (std::size_t at = 0; at < spells; ++at) {
        TListNode* const node = first + at;
        node->Prev = at == 0 ? nullptr : node - 1;
        node->Next = at + 1 == spells ? nullptr : node + 1;
        const auto own = static_cast<std::size_t>(static_cast<PSpell>(node->Item)->Level);
        ++LevelCount[own];
        if (levelFirst_[own] == nullptr) levelFirst_[own] = node;
    }
    FinishBuilt(first, spells);
}

void TSpellList::FinishBuilt(TListNode* first, std::size_t spells) {
    derived_.clear();
    block_ = first;
    // Every spell has a level of 1..9, and each level's spells follow the
    // ones before.
    int before = 0;
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel + 1; ++level) {
        blockLevelStart_[static_cast<std::size_t>(level)] = before;
        if (level <= kMaxSpellLevel) before += LevelCount[static_cast<std::size_t>(level)];
    }
    LinkRunAtEnd(BlockNode(0), BlockNode(spells - 1), static_cast<int>(spells));
    levelNodesStale_.fill(true);
}

void TSpellList::ReferInOrder(std::span<const PSpell> spells) {
    if (Count != 0 || !Shared || spells.empty()) return;
    // Levels are checked, names trusted (and checked where assertions are on).
    for (std::size_t at = 0; at < spells.size(); ++at) {
        const bool inOrder = spells[at] != nullptr && IsListLevel(spells[at]->Level) &&
                             (at == 0 || spells[at - 1]->Level <= spells[at]->Level);
        if (!inOrder) {
            for (const PSpell spell : spells) ReferSpell(spell);
            return;
        }
        assert(at == 0 || CompareSpells(spells[at - 1], spells[at]) < 0);
    }
    TListNode* first = Nodes().TakeRun(spells.size());
    for (std::size_t at = 0; at < spells.size(); ++at)
        new (first + at) TListNode(nullptr, nullptr, spells[at]);
    LinkBuilt(first, spells.size());
}

TListDerived* TSpellList::Derived(const void* key) const {
    for (const auto& [kind, kept] : derived_)
        if (kind == key) return kept.get();
    return nullptr;
}

TListDerived& TSpellList::KeepDerived(const void* key,
                                      std::unique_ptr<TListDerived> derived) const {
    for (auto& [kind, kept] : derived_)
        if (kind == key) return *(kept = std::move(derived));
    return *derived_.emplace_back(key, std::move(derived)).second;
}

void TSpellList::LeaveBlock() {
    if (block_ == nullptr) return;
    block_ = nullptr;
    levelNodesStale_.fill(true);
}

std::unique_ptr<TSpell> TSpellList::CloneSpell(const TSpell* spell) {
    if (spell == nullptr) return nullptr;
    return TSpell::Copy(*spell);
}

void TSpellList::RemoveCurrent() {
    if (Cursor == nullptr) return;
    const int level = CurrentLevel();
    if (IsListLevel(level)) --LevelCount[level];
    MarkLevelChanged(level);
    // A shared list lets go of the spell when the node goes (DisposeNode).
    DeleteCurrent();
}

void TSpellList::SeekLevel(int level) {
    // The first spell of at least Level, wherever the cursor stood.
    Cursor = FirstNodeOfAtLeast(level);
}

TListNode* TSpellList::FirstNodeOfAtLeast(int level) const {
    // Spells of a level outside 1..9 get in only through Insert itself; they
    // stand before level 1 or after level 9, and only they are walked over.
    if (level <= kMinSpellLevel) {
        TListNode* node = Head->Next;
        while (node != Tail && LevelOf(node) < level) node = node->Next;
        return node == Tail ? nullptr : node;
    }
    for (int each = level; each <= kMaxSpellLevel; ++each)
        if (levelFirst_[static_cast<std::size_t>(each)] != nullptr)
            return levelFirst_[static_cast<std::size_t>(each)];
    TListNode* found = nullptr;
    for (TListNode* node = Tail->Prev; node != Head && LevelOf(node) >= level; node = node->Prev)
        found = node;
    return found;
}

TSpellList::TLevelEntry TSpellList::EntryAt(int level, int index) const {
    if (!IsListLevel(level) || index < 0 || index >= LevelCount[level]) return {};
    const auto at = static_cast<std::size_t>(index);
    if (block_ != nullptr) {
        TListNode* const node = BlockNode(
            static_cast<std::size_t>(blockLevelStart_[static_cast<std::size_t>(level)]) + at);
        return {node, static_cast<PSpell>(node->Item)};
    }
    const std::vector<TLevelEntry>& entries = NodesOfLevel(level);
    return at < entries.size() ? entries[at] : TLevelEntry{};
}

PSpell TSpellList::SpellAt(int level, int index) {
    const TLevelEntry entry = EntryAt(level, index < 0 ? 0 : index);
    Cursor = entry.Node;
    return entry.Spell;
}

const TSpell* TSpellList::SpellAtIndex(int level, int index) const {
    return EntryAt(level, index).Spell;
}

TSpellRange TSpellList::SpellsOfLevel(int level) const {
    if (!IsListLevel(level)) return TSpellRange(Tail, Tail);
    TListNode* const first = levelFirst_[static_cast<std::size_t>(level)];
    if (first == nullptr) return TSpellRange(Tail, Tail);
    // The level ends where the next one begins, or at the end of the list.
    TListNode* const end = FirstNodeOfAtLeast(level + 1);
    return TSpellRange(first, end == nullptr ? Tail : end);
}

TSpellRange TSpellList::AllSpells() const { return TSpellRange(Head->Next, Tail); }

PSpell TSpellList::RandomSpell(int level) {
    if (!IsListLevel(level) || LevelCount[level] <= 0) {
        Cursor = nullptr;
        return nullptr;
    }
    const auto draw = static_cast<int>(RandomBelow(static_cast<std::uint32_t>(LevelCount[level])));
    return SpellAt(level, draw);
}

std::string TSpellList::CurrentName() const {
    const PSpell spell = CurrentSpell();
    return spell == nullptr ? std::string(" ") : std::string(spell->Name.view());
}

std::int16_t TSpellList::CurrentLevel() const {
    const PSpell spell = CurrentSpell();
    return spell == nullptr ? 0 : spell->Level;
}

char TSpellList::CurrentBookCode() const {
    const PSpell spell = CurrentSpell();
    return spell == nullptr ? ' ' : spell->BookCode;
}

std::int16_t TSpellList::CurrentPage() const {
    const PSpell spell = CurrentSpell();
    return spell == nullptr ? 0 : spell->Page;
}

char TSpellList::CurrentCommon() const {
    const PSpell spell = CurrentSpell();
    return spell == nullptr ? ' ' : spell->Common;
}

std::string TSpellList::CurrentSchool() const {
    const PSpell spell = CurrentSpell();
    return spell == nullptr ? std::string(" ") : std::string(spell->School.view());
}

void TSpellList::NodeLinked(TListNode* node) {
    TSortedList::NodeLinked(node);
    derived_.clear();
    LeaveBlock();
    const int level = LevelOf(node);
    if (!IsListLevel(level)) return;
    // Linked just before the level's first node, it is the first now.
    TListNode*& first = levelFirst_[static_cast<std::size_t>(level)];
    if (first == nullptr || node->Next == first) first = node;
    levelNodesStale_[static_cast<std::size_t>(level)] = true;
}

void TSpellList::NodeUnlinked(TListNode* node) {
    TSortedList::NodeUnlinked(node);
    derived_.clear();
    LeaveBlock();
    // The unlinked node still points at its old successor.
    const int level = LevelOf(node);
    if (!IsListLevel(level)) return;
    TListNode*& first = levelFirst_[static_cast<std::size_t>(level)];
    if (first == node)
        first = node->Next != Tail && LevelOf(node->Next) == level ? node->Next : nullptr;
    MarkLevelChanged(level);
}

void TSpellList::MarkLevelChanged(int level) {
    if (IsListLevel(level)) levelNodesStale_[static_cast<std::size_t>(level)] = true;
}

const std::vector<TSpellList::TLevelEntry>& TSpellList::NodesOfLevel(int level) const {
    std::vector<TLevelEntry>& entries = levelNodes_[static_cast<std::size_t>(level)];
    if (!levelNodesStale_[static_cast<std::size_t>(level)]) return entries;
    entries.clear();
    entries.reserve(static_cast<std::size_t>(LevelCount[static_cast<std::size_t>(level)]));
    // The level ends where the next one begins: found without reading the
    // spells, which may lie anywhere in memory.
    TListNode* const begin = levelFirst_[static_cast<std::size_t>(level)];
    TListNode* const end = begin == nullptr ? nullptr : FirstNodeOfAtLeast(level + 1);
    for (TListNode* node = begin; node != nullptr && node != end && node != Tail; node = node->Next)
        entries.push_back({node, static_cast<PSpell>(node->Item)});
    levelNodesStale_[static_cast<std::size_t>(level)] = false;
    return entries;
}

bool TSpellList::AllNodesInLevels() {
    std::size_t inLevels = 0;
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level)
        inLevels += NodesOfLevel(level).size();
    return inLevels == static_cast<std::size_t>(Count);
}
