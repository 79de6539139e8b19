#include "spells/sorted_list.h"

#include <memory>

namespace {

// An item node that remembers its place in the index, so that removing it
// from the index costs no search.
struct TSortedNode final : TListNode {
    explicit TSortedNode(TObject* Item) : TListNode(nullptr, nullptr, Item) {}
    std::multiset<TListNode*, TNodeOrder>::iterator Place;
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
    const TItemKey Key{Item};
    if (NoDuplicates) {
        const auto Equal = Index.lower_bound(Key);
        if (Equal != Index.end() && Compare(Item, (*Equal)->Item) == 0)
            return false;
    }
    // After every equal item: the first node the new item sorts before.
    const auto After = Index.upper_bound(Key);
    TListNode* Before = After == Index.end() ? Tail : *After;
    auto Node = std::make_unique<TSortedNode>(Item);
    try {
        Node->Place = Index.insert(After, Node.get());
    } catch (...) {
        Node->Item = nullptr;  // the item stays the caller's
        throw;
    }
    TSortedNode* Linked = Node.release();
    LinkBefore(Before, Linked);
    NodeLinked(Linked);
    return true;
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
