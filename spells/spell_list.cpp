#include "spells/spell_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "spells/random.h"

namespace {

const TSpell* AsSpell(const TObject* Item)
{
    return static_cast<const TSpell*>(Item);
}

bool IsListLevel(int Level)
{
    return Level >= MinSpellLevel && Level <= MaxSpellLevel;
}

unsigned char FoldCase(unsigned char Byte)
{
    return Byte >= 'a' && Byte <= 'z' ? static_cast<unsigned char>(Byte - ('a' - 'A')) : Byte;
}

std::int16_t LevelOf(const TListNode* Node)
{
    return AsSpell(Node->Item)->Level;
}

// How many leading bytes A and B have in common, up to Size, in steps of 8:
// bytes that are equal fold equal, so the folding compare can start there.
std::size_t EqualWords(const char* A, const char* B, std::size_t Size)
{
    std::size_t At = 0;
    for (; At + 8 <= Size; At += 8) {
        std::uint64_t WordA;
        std::uint64_t WordB;
        std::memcpy(&WordA, A + At, 8);
        std::memcpy(&WordB, B + At, 8);
        if (WordA != WordB)
            break;
    }
    return At;
}

}  // namespace

int CompareSpellNames(std::string_view A, std::string_view B)
{
    const std::size_t Common = std::min(A.size(), B.size());
    for (std::size_t I = EqualWords(A.data(), B.data(), Common); I < Common; ++I) {
        const int Difference = FoldCase(static_cast<unsigned char>(A[I])) - FoldCase(static_cast<unsigned char>(B[I]));
        if (Difference != 0)
            return Difference;
    }
    // The terminating zero takes part: a prefix sorts first.
    if (A.size() == B.size())
        return 0;
    return A.size() < B.size() ? -FoldCase(static_cast<unsigned char>(B[Common]))
                               : FoldCase(static_cast<unsigned char>(A[Common]));
}

int CompareSpells(const TObject* A, const TObject* B)
{
    const TSpell* First = AsSpell(A);
    const TSpell* Second = AsSpell(B);
    if (First->Level != Second->Level)
        return First->Level < Second->Level ? -1 : 1;
    return CompareSpellNames(First->Name, Second->Name);
}

TSpellList::TSpellList(std::int16_t CasterLevel, std::int16_t Intelligence, std::int16_t Specialty)
    : TSortedList(CompareSpells, true), CasterLevel(CasterLevel), Intelligence(Intelligence), Specialty(Specialty)
{
}

TSpellList::~TSpellList()
{
    // The spells of a shared list belong to another list: its nodes go all
    // at once, and no spell is touched.
    if (Shared)
        DropAllNodes();
}

void TSpellList::MarkShared()
{
    Shared = true;
}

bool TSpellList::InsertSpell(PSpell Spell)
{
    if (Spell == nullptr || !IsListLevel(Spell->Level))
        return false;
    if (!Insert(Spell))
        return false;
    ++LevelCount[Spell->Level];
    return true;
}

bool TSpellList::AddCopy(const TSpell* Spell)
{
    if (Spell == nullptr || Shared)
        return false;
    std::unique_ptr<TSpell> Copy = CloneSpell(Spell);
    if (!InsertSpell(Copy.get()))
        return false;
    Copy.release();
    return true;
}

std::unique_ptr<TSpell> TSpellList::CloneSpell(const TSpell* Spell)
{
    if (Spell == nullptr)
        return nullptr;
    return std::make_unique<TSpell>(*Spell);
}

void TSpellList::RemoveCurrent()
{
    if (Cursor == nullptr)
        return;
    const int Level = CurrentLevel();
    if (IsListLevel(Level))
        --LevelCount[Level];
    MarkLevelChanged(Level);
    if (Shared)
        Cursor->Item = nullptr;
    DeleteCurrent();
}

void TSpellList::SeekLevel(int Level)
{
    // The first spell of at least Level, wherever the cursor stood.
    Cursor = FirstNodeOfAtLeast(Level);
}

TListNode* TSpellList::FirstNodeOfAtLeast(int Level) const
{
    // Spells of a level outside 1..9 get in only through Insert itself; they
    // stand before level 1 or after level 9, and only they are walked over.
    if (Level <= MinSpellLevel) {
        TListNode* Node = Head->Next;
        while (Node != Tail && LevelOf(Node) < Level)
            Node = Node->Next;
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

PSpell TSpellList::SpellAt(int Level, int Index)
{
    const int Step = Index < 0 ? 0 : Index;
    if (!IsListLevel(Level) || Step >= LevelCount[Level]) {
        Cursor = nullptr;
        return nullptr;
    }
    const std::vector<TLevelEntry>& Entries = NodesOfLevel(Level);
    if (static_cast<std::size_t>(Step) >= Entries.size()) {
        Cursor = nullptr;
        return nullptr;
    }
    const TLevelEntry& Entry = Entries[static_cast<std::size_t>(Step)];
    Cursor = Entry.Node;
    return Entry.Spell;
}

PSpell TSpellList::RandomSpell(int Level)
{
    if (!IsListLevel(Level) || LevelCount[Level] <= 0) {
        Cursor = nullptr;
        return nullptr;
    }
    const auto Draw = static_cast<int>(RandomBelow(static_cast<std::uint32_t>(LevelCount[Level])));
    return SpellAt(Level, Draw);
}

std::string TSpellList::CurrentName() const
{
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? std::string(" ") : Spell->Name;
}

std::int16_t TSpellList::CurrentLevel() const
{
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? 0 : Spell->Level;
}

char TSpellList::CurrentBookCode() const
{
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? ' ' : Spell->BookCode;
}

std::int16_t TSpellList::CurrentPage() const
{
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? 0 : Spell->Page;
}

char TSpellList::CurrentCommon() const
{
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? ' ' : Spell->Common;
}

std::string TSpellList::CurrentSchool() const
{
    const PSpell Spell = CurrentSpell();
    return Spell == nullptr ? std::string(" ") : Spell->School;
}

void TSpellList::NodeLinked(TListNode* Node)
{
    TSortedList::NodeLinked(Node);
    const int Level = LevelOf(Node);
    if (!IsListLevel(Level))
        return;
    // Linked just before the level's first node, it is the first now.
    TListNode*& First = LevelFirst[static_cast<std::size_t>(Level)];
    if (First == nullptr || Node->Next == First)
        First = Node;
    LevelNodesStale[static_cast<std::size_t>(Level)] = true;
}

void TSpellList::NodeUnlinked(TListNode* Node)
{
    TSortedList::NodeUnlinked(Node);
    // A shared list lets go of the spell before unlinking, so the node is
    // looked for among the first nodes rather than by its spell's level;
    // RemoveCurrent has then marked its level already. The unlinked node
    // still points at its old successor.
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level) {
        TListNode*& First = LevelFirst[static_cast<std::size_t>(Level)];
        if (First == Node)
            First = Node->Next != Tail && LevelOf(Node->Next) == Level ? Node->Next : nullptr;
    }
    if (Node->Item != nullptr)
        MarkLevelChanged(LevelOf(Node));
}

void TSpellList::MarkLevelChanged(int Level)
{
    if (IsListLevel(Level))
        LevelNodesStale[Level] = true;
}

const std::vector<TSpellList::TLevelEntry>& TSpellList::NodesOfLevel(int Level)
{
    std::vector<TLevelEntry>& Entries = LevelNodes[Level];
    if (!LevelNodesStale[Level])
        return Entries;
    Entries.clear();
    Entries.reserve(static_cast<std::size_t>(LevelCount[Level]));
    // The level ends where the next one begins: found without reading the
    // spells, which may lie anywhere in memory.
    TListNode* const Begin = LevelFirst[static_cast<std::size_t>(Level)];
    TListNode* const End = Begin == nullptr ? nullptr : FirstNodeOfAtLeast(Level + 1);
    for (TListNode* Node = Begin; Node != nullptr && Node != End && Node != Tail; Node = Node->Next)
        Entries.push_back({Node, static_cast<PSpell>(Node->Item)});
    LevelNodesStale[Level] = false;
    return Entries;
}

bool TSpellList::AllNodesInLevels()
{
    std::size_t InLevels = 0;
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level)
        InLevels += NodesOfLevel(Level).size();
    return InLevels == static_cast<std::size_t>(Count);
}
