#pragma once

#include <optional>
#include <set>

#include "spells/linked_list.h"
#include "spells/node_pool.h"

// Negative when A sorts before B, 0 when equal, positive when after.
using TCompareFunc = int (*)(const TObject* a, const TObject* b);

// A probe for looking up the ordered index by an item that is not in a node.
struct TItemKey {
    const TObject* Item;
};

// Orders nodes by their items, the way the list orders them.
struct TNodeOrder {
    TCompareFunc Compare;
    using is_transparent = void;
    bool operator()(const TListNode* a, const TListNode* b) const;
    bool operator()(TItemKey a, const TListNode* b) const;
    bool operator()(const TListNode* a, TItemKey b) const;
};

// A linked list kept in Compare order. Equal items, where allowed, stand in
// the order of insertion. An item that sorts after the last one is linked at
// the end after one comparison; for any other an ordered index beside the
// list finds the place without walking the list. The index is made from the
// list in one pass the first time it is needed and kept from then on, so a
// list that only ever grows at its end never has one.
class TSortedList : public TLinkedList {
public:
    using TIndex = std::multiset<TListNode*, TNodeOrder>;

    TSortedList(TCompareFunc compare, bool noDuplicates);
    // Frees the nodes' storage; the items are gone by now (DisposeAllItems).
    ~TSortedList() override;

    // Links Item in after every item that compares equal to it. False for nil
    // and for an item refused as a duplicate; a refused item stays the
    // caller's, and so does an item when memory runs out (std::bad_alloc).
    // The cursor does not move.
    bool Insert(TObject* item);

    bool NoDuplicates;
    TCompareFunc Compare;  // fixed at construction

protected:
    // Called with the node's item still in it, so the index finds it.
    void NodeUnlinked(TListNode* node) override;
    // Disposes of every item (DisposeItem) and forgets every node: for the
    // destructor of a list that owns its items.
    void DisposeAllItems();
    // The storage of the nodes that MakeNode makes, for a derived list that
    // makes runs of them at once.
    TNodePool<TListNode>& Nodes() { return nodes_; }
    void DisposeNode(TListNode* node) override;
    // A new unlinked node holding Item; throws std::bad_alloc with nothing
    // changed. A list that keeps other nodes makes them here and says in
    // DisposeNode how they go.
    virtual TListNode* MakeNode(TObject* item);
    // Gives back a node MakeNode made that was never linked; its item stays
    // the caller's.
    virtual void UnmakeNode(TListNode* node);
    // Called for a node that Insert has just linked in.
    virtual void NodeLinked(TListNode* node);
    // Forgets every item node at once, leaving the list empty and the items
    // and the nodes' storage untouched: the caller frees the storage. No
    // NodeUnlinked call is made and the cursor ends nil.
    void ForgetAllNodes();
    // Links a run of nodes, already in order and linked among themselves,
    // at the end of the list; Count grows by Added. No NodeLinked call.
    void LinkRunAtEnd(TListNode* firstNode, TListNode* lastNode, int added);

private:
    // Where Item goes in the index (it is linked before that node), or
    // nothing when it is refused as a duplicate. Makes the index first.
    std::optional<TIndex::iterator> PlaceFor(const TObject* item);
    // Makes the index from the list unless it is there already; on
    // std::bad_alloc the list stays without one.
    void MakeIndex() const;

    TNodePool<TListNode> nodes_;
    mutable TIndex index_;
    mutable bool indexed_ = false;
};
