#include "spells/spell_list.h"

#include <algorithm>
#include <cstdint>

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

}  // namespace

int CompareSpellNames(std::string_view A, std::string_view B)
{
    const std::size_t Common = std::min(A.size(), B.size());
    for (std::size_t I = 0; I < Common; ++I) {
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
    // The spells of a shared list belong to another list.
    if (Shared)
        for (TListNode* Node = Head->Next; Node != Tail; Node = Node->Next)
            Node->Item = nullptr;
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
    const auto ProbeLevel = static_cast<std::int16_t>(std::clamp(Level, INT16_MIN, INT16_MAX));
    const TSpell Probe(ProbeLevel, std::string(), ' ', 0, ' ', std::string());
    Cursor = FirstNodeNotBefore(&Probe);
}

PSpell TSpellList::SpellAt(int Level, int Index)
{
    const int Step = Index < 0 ? 0 : Index;
    if (!IsListLevel(Level) || Step >= LevelCount[Level]) {
        Cursor = nullptr;
        return nullptr;
    }
    const std::vector<TListNode*>& Nodes = NodesOfLevel(Level);
    if (static_cast<std::size_t>(Step) >= Nodes.size()) {
        Cursor = nullptr;
        return nullptr;
    }
    Cursor = Nodes[static_cast<std::size_t>(Step)];
    return CurrentSpell();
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

PSpell TSpellList::CurrentSpell() const
{
    return Cursor == nullptr ? nullptr : static_cast<PSpell>(Cursor->Item);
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
    MarkLevelChanged(AsSpell(Node->Item)->Level);
}

void TSpellList::NodeUnlinked(TListNode* Node)
{
    TSortedList::NodeUnlinked(Node);
    // A shared list lets go of the spell before unlinking; RemoveCurrent has
    // then marked its level already.
    if (Node->Item != nullptr)
        MarkLevelChanged(AsSpell(Node->Item)->Level);
}

void TSpellList::MarkLevelChanged(int Level)
{
    if (IsListLevel(Level))
        LevelNodesStale[Level] = true;
}

const std::vector<TListNode*>& TSpellList::NodesOfLevel(int Level)
{
    std::vector<TListNode*>& Nodes = LevelNodes[Level];
    if (!LevelNodesStale[Level])
        return Nodes;
    Nodes.clear();
    const TSpell Probe(static_cast<std::int16_t>(Level), std::string(), ' ', 0, ' ', std::string());
    Nodes.reserve(static_cast<std::size_t>(LevelCount[Level]));
    for (TListNode* Node = FirstNodeNotBefore(&Probe); Node != nullptr && Node != Tail; Node = Node->Next) {
        if (AsSpell(Node->Item)->Level != Level)
            break;
        Nodes.push_back(Node);
    }
    LevelNodesStale[Level] = false;
    return Nodes;
}
