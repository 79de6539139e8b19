#include "spells/sorted_list.h"

#include <memory>

namespace {

// An item node that remembers its place in the index, so that removing it
// from the index costs no search.
struct TSortedNode final : TListNode {
    explicit TSortedNode(TObject* Item) : TListNode(nullptr, nullptr, Item) {}
    TSortedList::TIndex::iterator Place;
};

}  // namespace

bool TNodeOrder::operator()(const TListNode* A, const TListNode* B) const
{
    return Compare(A->Item, B->Item) < 0;
}

bool TNodeOrder::operator()(TItemKey A, const TListNode* B) const
{
    return Compare(A.Item, B->Item) < 0;
}

bool TNodeOrder::operator()(const TListNode* A, TItemKey B) const
{
    return Compare(A->Item, B.Item) < 0;
}

TSortedList::TSortedList(TCompareFunc Compare, bool NoDuplicates)
    : NoDuplicates(NoDuplicates), Compare(Compare), Index(TNodeOrder{Compare})
{
}

TSortedList::~TSortedList() = default;

bool TSortedList::Insert(TObject* Item)
{
    if (Item == nullptr)
        return false;
    const auto After = PlaceFor(Item);
    if (!After)
        return false;
    TListNode* Before = *After == Index.end() ? Tail : **After;
    auto Node = std::make_unique<TSortedNode>(Item);
    try {
        Node->Place = Index.insert(*After, Node.get());
    } catch (...) {
        Node->Item = nullptr;  // the item stays the caller's
        throw;
    }
    TSortedNode* Linked = Node.release();
    LinkBefore(Before, Linked);
    NodeLinked(Linked);
    return true;
}

std::optional<TSortedList::TIndex::iterator> TSortedList::PlaceFor(const TObject* Item)
{
    // Files and exports come in order: one comparison with the last item
    // settles most insertions.
    if (Count > 0) {
        const int Last = Compare(Item, Tail->Prev->Item);
        if (Last > 0 || (Last == 0 && !NoDuplicates))
            return Index.end();
        if (Last == 0)
            return std::nullopt;
    }
    const TItemKey Key{Item};
    if (!NoDuplicates)
        return Index.upper_bound(Key);  // after every equal item
    const auto NotBefore = Index.lower_bound(Key);
    if (NotBefore != Index.end() && Compare(Item, (*NotBefore)->Item) == 0)
        return std::nullopt;
    return NotBefore;  // no equal item: the first node the item sorts before
}

TListNode* TSortedList::FirstNodeNotBefore(const TObject* Key) const
{
    const auto Found = Index.lower_bound(TItemKey{Key});
    return Found == Index.end() ? nullptr : *Found;
}

void TSortedList::NodeUnlinked(TListNode* Node)
{
    Index.erase(static_cast<TSortedNode*>(Node)->Place);
}

void TSortedList::NodeLinked(TListNode*) {}
