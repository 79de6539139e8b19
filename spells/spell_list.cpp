#include "spells/spell_list.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "spells/random.h"

namespace {

const TSpell* AsSpell(const TObject* Item) { return static_cast<const TSpell*>(Item); }

bool IsListLevel(int Level) { return Level >= MinSpellLevel && Level <= MaxSpellLevel; }

std::int16_t LevelOf(const TListNode* Node) { return AsSpell(Node->Item)->Level; }

// How many leading bytes A and B have in common, up to Size, in steps of 8:
// bytes that are equal fold equal, so the folding compare can start there.
std::size_t EqualWords(const char* A, const char* B, std::size_t Size) {
    std::size_t At = 0;
    for (; At + 8 <= Size; At += 8) {
        std::uint64_t WordA;
        std::uint64_t WordB;
        std::memcpy(&WordA, A + At, 8);
        std::memcpy(&WordB, B + At, 8);
        if (WordA != WordB) break;
    }
    return At;
}

}  // namespace

int CompareSpellNames(std::string_view A, std::string_view B) {
    const std::size_t Common = std::min(A.size(), B.size());
    for (std::size_t I = EqualWords(A.data(), B.data(), Common); I < Common; ++I) {
        const int Difference = FoldAsciiUpper(static_cast<unsigned char>(A[I])) -
                               FoldAsciiUpper(static_cast<unsigned char>(B[I]));
        if (Difference != 0) return Difference;
    }
    // The terminating zero takes part: a prefix sorts first.
    if (A.size() == B.size()) return 0;
    return A.size() < B.size() ? -FoldAsciiUpper(static_cast<unsigned char>(B[Common]))
                               : FoldAsciiUpper(static_cast<unsigned char>(A[Common]));
}

int CompareSpells(const TObject* A, const TObject* B) {
    const TSpell* First = AsSpell(A);
    const TSpell* Second = AsSpell(B);
    if (First->Level != Second->Level) return First->Level < Second->Level ? -1 : 1;
    return CompareSpellNames(First->Name, Second->Name);
}

TSpellList::TSpellList(std::int16_t casterLevel, std::int16_t intelligence, std::int16_t specialty)
    : TSortedList(CompareSpells, true),
      CasterLevel(casterLevel),
      Intelligence(intelligence),
      Specialty(specialty) {}

TSpellList::~TSpellList() {
    // The spells the list made need nothing but their storage, which goes
    // with the pool and the text store, a call per block. Only spells it
    // adopted from the heap are destroyed one by one; a shared list's
    // spells belong to another list.
    if (Adopted_ > 0 && !Shared) {
        for (TListNode* Node = Head->Next; Node != Tail; Node = Node->Next)
            if (!static_cast<TSpellNode*>(Node)->HoldsOwn()) delete Node->Item;
    }
    ForgetAllNodes();
    Nodes_.ReleaseAll();
    References_.ReleaseAll();
}

void TSpellList::MarkShared() { Shared = true; }

bool TSpellList::Link(PSpell Spell) {
    if (Spell == nullptr || !IsListLevel(Spell->Level)) return false;
    if (!Insert(Spell)) return false;
    ++LevelCount[Spell->Level];
    return true;
}

bool TSpellList::InsertSpell(std::unique_ptr<TSpell>&& Spell) {
    if (Shared || !Link(Spell.get())) return false;
    Spell.release();  // the list's now
    return true;
}

bool TSpellList::ReferSpell(PSpell Spell) { return Shared && Link(Spell); }

bool TSpellList::AddCopy(const TSpell* Spell) {
    if (Spell == nullptr || Shared || !IsListLevel(Spell->Level)) return false;
    // Insert finds the place by the original and turns a repeat away before
    // it asks for a node; only then does MakeNode make the copy, so that a
    // refused copy leaves no texts in the store.
    struct TCopying {
        const TSpell*& Original;
        ~TCopying() { Original = nullptr; }
    } Copying{CopyOf_ = Spell};
    return Link(const_cast<PSpell>(Spell));
}

TListNode* TSpellList::MakeNode(TObject* Item) {
    if (Shared) return References_.Make(nullptr, nullptr, Item);
    if (CopyOf_ == nullptr || Item != CopyOf_) return Nodes_.Make(Item);
    const TSpellText Name = Texts_.Add(CopyOf_->Name);
    const TSpellText School = Texts_.Add(CopyOf_->School);
    TSpellNode* Node = Nodes_.Make(nullptr);
    Node->Item =
        new (Node->Storage) TSpell(TSpell::TBorrowed{}, CopyOf_->Level, Name, CopyOf_->BookCode,
                                   CopyOf_->Page, CopyOf_->Common, School);
    return Node;
}

void TSpellList::DisposeNode(TListNode* Node) {
    if (Shared) {
        Node->Item = nullptr;  // the owning list's spell survives
        References_.Dispose(Node);
        return;
    }
    auto* Own = static_cast<TSpellNode*>(Node);
    if (Own->HoldsOwn()) {
        Own->Room()->~TSpell();
        Own->Item = nullptr;
    } else if (Own->Item != nullptr) {
        --Adopted_;
    }
    Nodes_.Dispose(Own);  // an adopted spell goes with its node
}

std::size_t TSpellList::BuildBlockBytes(std::size_t Spells) {
    return TNodePool<TSpellNode>::RunBlockBytes(Spells);
}

std::size_t TSpellList::BuildNodeAt(std::size_t At) {
    return TNodePool<TSpellNode>::RunBlockHeader() + At * sizeof(TSpellNode);
}

void TSpellList::LinkBuilt(unsigned char* First, std::size_t Stride, std::size_t Spells) {
    const auto Node = [&](std::size_t At) {
        return reinterpret_cast<TListNode*>(First + At * Stride);
    };
    for (std::size_t At = 0; At < Spells; ++At) {
        Node(At)->Prev = At == 0 ? nullptr : Node(At - 1);
        Node(At)->Next = At + 1 == Spells ? nullptr : Node(At + 1);
        const auto Own = static_cast<std::size_t>(static_cast<PSpell>(Node(At)->Item)->Level);
        ++LevelCount[Own];
        if (LevelFirst[Own] == nullptr) LevelFirst[Own] = Node(At);
    }
    FinishBuilt(First, Stride, Spells);
}

void TSpellList::FinishBuilt(unsigned char* First, std::size_t Stride, std::size_t Spells) {
    Block_ = First;
    BlockStride_ = Stride;
    // Every spell has a level of 1..9, and each level's spells follow the
    // ones before.
    int Before = 0;
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel + 1; ++Level) {
        BlockLevelStart_[static_cast<std::size_t>(Level)] = Before;
        if (Level <= MaxSpellLevel) Before += LevelCount[static_cast<std::size_t>(Level)];
    }
    LinkRunAtEnd(BlockNode(0), BlockNode(Spells - 1), static_cast<int>(Spells));
    LevelNodesStale.fill(true);
}

void TSpellList::ReferInOrder(std::span<const PSpell> Spells) {
    if (Count != 0 || !Shared || Spells.empty()) return;
    // Levels are checked, names trusted (and checked where assertions are on).
    for (std::size_t At = 0; At < Spells.size(); ++At) {
        const bool InOrder = Spells[At] != nullptr && IsListLevel(Spells[At]->Level) &&
                             (At == 0 || Spells[At - 1]->Level <= Spells[At]->Level);
        if (!InOrder) {
            for (const PSpell Spell : Spells) ReferSpell(Spell);
            return;
        }
        assert(At == 0 || CompareSpells(Spells[At - 1], Spells[At]) < 0);
    }
    TListNode* First = References_.TakeRun(Spells.size());
    for (std::size_t At = 0; At < Spells.size(); ++At)
        new (First + At) TListNode(nullptr, nullptr, Spells[At]);
    LinkBuilt(reinterpret_cast<unsigned char*>(First), sizeof(TListNode), Spells.size());
}

void TSpellList::LeaveBlock() {
    if (Block_ == nullptr) return;
    Block_ = nullptr;
    LevelNodesStale.fill(true);
}

std::unique_ptr<TSpell> TSpellList::CloneSpell(const TSpell* Spell) {
    if (Spell == nullptr) return nullptr;
    return std::make_unique<TSpell>(*Spell);
}

void TSpellList::RemoveCurrent() {
    if (Cursor == nullptr) return;
    const int Level = CurrentLevel();
    if (IsListLevel(Level)) --LevelCount[Level];
    MarkLevelChanged(Level);
    // A shared list lets go of the spell when the node goes (DisposeNode).
    DeleteCurrent();
}

void TSpellList::SeekLevel(int Level) {
    // The first spell of at least Level, wherever the cursor stood.
    Cursor = FirstNodeOfAtLeast(Level);
}

TListNode* TSpellList::FirstNodeOfAtLeast(int Level) const {
    // Spells of a level outside 1..9 get in only through Insert itself; they
    // stand before level 1 or after level 9, and only they are walked over.
    if (Level <= MinSpellLevel) {
        TListNode* Node = Head->Next;
        while (Node != Tail && LevelOf(Node) < Level) Node = Node->Next;
        return Node == Tail ? nullptr : Node;
    }
    for (int Each = Level; Each <= MaxSpellLevel; ++Each)
        if (LevelFirst[static_cast<std::size_t>(Each)] != nullptr)
            return LevelFirst[static_cast<std::size_t>(Each)];
    TListNode* Found = nullptr;
    for (TListNode* Node = Tail->Prev; Node != Head && LevelOf(Node) >= Level; Node = Node->Prev)
        Found = Node;
    return Found;
}

TSpellList::TLevelEntry TSpellList::EntryAt(int level, int index) const {
    if (!IsListLevel(level) || index < 0 || index >= LevelCount[level]) return {};
    const auto at = static_cast<std::size_t>(index);
    if (Block_ != nullptr) {
        TListNode* const node = BlockNode(
            static_cast<std::size_t>(BlockLevelStart_[static_cast<std::size_t>(level)]) + at);
        return {node, static_cast<PSpell>(node->Item)};
    }
    const std::vector<TLevelEntry>& entries = NodesOfLevel(level);
    return at < entries.size() ? entries[at] : TLevelEntry{};
}

PSpell TSpellList::SpellAt(int Level, int index) {
    const TLevelEntry entry = EntryAt(Level, index < 0 ? 0 : index);
    Cursor = entry.Node;
    return entry.Spell;
}

const TSpell* TSpellList::SpellAtIndex(int level, int index) const {
    return EntryAt(level, index).Spell;
}

TSpellRange TSpellList::SpellsOfLevel(int level) const {
    if (!IsListLevel(level)) return TSpellRange(Tail, Tail);
    TListNode* const first = LevelFirst[static_cast<std::size_t>(level)];
    if (first == nullptr) return TSpellRange(Tail, Tail);
    // The level ends where the next one begins, or at the end of the list.
    TListNode* const end = FirstNodeOfAtLeast(level + 1);
    return TSpellRange(first, end == nullptr ? Tail : end);
}

TSpellRange TSpellList::AllSpells() const { return TSpellRange(Head->Next, Tail); }

PSpell TSpellList::RandomSpell(int Level) {
    if (!IsListLevel(Level) || LevelCount[Level] <= 0) {
        Cursor = nullptr;
        return nullptr;
    }
    const auto Draw = static_cast<int>(RandomBelow(static_cast<std::uint32_t>(LevelCount[Level])));
    return SpellAt(Level, Draw);
}

std::string TSpellList::CurrentName() const {
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? std::string(" ") : std::string(Spell->Name.view());
}

std::int16_t TSpellList::CurrentLevel() const {
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? 0 : Spell->Level;
}

char TSpellList::CurrentBookCode() const {
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? ' ' : Spell->BookCode;
}

std::int16_t TSpellList::CurrentPage() const {
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? 0 : Spell->Page;
}

char TSpellList::CurrentCommon() const {
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? ' ' : Spell->Common;
}

std::string TSpellList::CurrentSchool() const {
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? std::string(" ") : std::string(Spell->School.view());
}

void TSpellList::NodeLinked(TListNode* Node) {
    TSortedList::NodeLinked(Node);
    LeaveBlock();
    if (!Shared && !static_cast<TSpellNode*>(Node)->HoldsOwn()) ++Adopted_;
    const int Level = LevelOf(Node);
    if (!IsListLevel(Level)) return;
    // Linked just before the level's first node, it is the first now.
    TListNode*& First = LevelFirst[static_cast<std::size_t>(Level)];
    if (First == nullptr || Node->Next == First) First = Node;
    LevelNodesStale[static_cast<std::size_t>(Level)] = true;
}

void TSpellList::NodeUnlinked(TListNode* Node) {
    TSortedList::NodeUnlinked(Node);
    LeaveBlock();
    // The unlinked node still points at its old successor.
    const int Level = LevelOf(Node);
    if (!IsListLevel(Level)) return;
    TListNode*& First = LevelFirst[static_cast<std::size_t>(Level)];
    if (First == Node)
        First = Node->Next != Tail && LevelOf(Node->Next) == Level ? Node->Next : nullptr;
    MarkLevelChanged(Level);
}

void TSpellList::MarkLevelChanged(int Level) {
    if (IsListLevel(Level)) LevelNodesStale[static_cast<std::size_t>(Level)] = true;
}

const std::vector<TSpellList::TLevelEntry>& TSpellList::NodesOfLevel(int Level) const {
    std::vector<TLevelEntry>& Entries = LevelNodes[static_cast<std::size_t>(Level)];
    if (!LevelNodesStale[static_cast<std::size_t>(Level)]) return Entries;
    Entries.clear();
    Entries.reserve(static_cast<std::size_t>(LevelCount[static_cast<std::size_t>(Level)]));
    // The level ends where the next one begins: found without reading the
    // spells, which may lie anywhere in memory.
    TListNode* const Begin = LevelFirst[static_cast<std::size_t>(Level)];
    TListNode* const End = Begin == nullptr ? nullptr : FirstNodeOfAtLeast(Level + 1);
    for (TListNode* Node = Begin; Node != nullptr && Node != End && Node != Tail; Node = Node->Next)
        Entries.push_back({Node, static_cast<PSpell>(Node->Item)});
    LevelNodesStale[static_cast<std::size_t>(Level)] = false;
    return Entries;
}

bool TSpellList::AllNodesInLevels() {
    std::size_t InLevels = 0;
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level)
        InLevels += NodesOfLevel(Level).size();
    return InLevels == static_cast<std::size_t>(Count);
}
