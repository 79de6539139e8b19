#pragma once

#include <optional>
#include <set>

#include "spells/linked_list.h"

// Negative when A sorts before B, 0 when equal, positive when after.
using TCompareFunc = int (*)(const TObject* A, const TObject* B);

// A probe for looking up the ordered index by an item that is not in a node.
struct TItemKey {
    const TObject* Item;
};

// Orders nodes by their items, the way the list orders them.
struct TNodeOrder {
    TCompareFunc Compare;
    using is_transparent = void;
    bool operator()(const TListNode* A, const TListNode* B) const;
    bool operator()(TItemKey A, const TListNode* B) const;
    bool operator()(const TListNode* A, TItemKey B) const;
};

// A linked list kept in Compare order. Equal items, where allowed, stand in
// the order of insertion. An ordered index beside the list finds the place of
// a new item without walking the list.
class TSortedList : public TLinkedList {
public:
    using TIndex = std::multiset<TListNode*, TNodeOrder>;

    TSortedList(TCompareFunc Compare, bool NoDuplicates);
    ~TSortedList() override;

    // Links Item in after every item that compares equal to it. False for nil
    // and for an item refused as a duplicate; a refused item stays the
    // caller's. The cursor does not move.
    bool Insert(TObject* Item);

    bool NoDuplicates;
    TCompareFunc Compare;  // fixed at construction

protected:
    // The first node whose item does not sort before Key, or nil.
    TListNode* FirstNodeNotBefore(const TObject* Key) const;
    void NodeUnlinked(TListNode* Node) override;
    // Called for a node that Insert has just linked in.
    virtual void NodeLinked(TListNode* Node);

private:
    // Where Item goes in the index (it is linked before that node), or
    // nothing when it is refused as a duplicate.
    std::optional<TIndex::iterator> PlaceFor(const TObject* Item);

    TIndex Index;
};
