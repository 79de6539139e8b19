#pragma once

#include "spells/object.h"

// A node of a TLinkedList. The node owns its Item: destroying the node
// destroys the item unless Item was cleared first.
class TListNode : public TObject {
public:
    TListNode(TListNode* Prev, TListNode* Next, TObject* Item);
    ~TListNode() override;
    TListNode(const TListNode&) = delete;
    TListNode& operator=(const TListNode&) = delete;

    TListNode* Prev;
    TListNode* Next;
    TObject* Item;
};

// Doubly linked list between two sentinels, with a cursor as its only
// iteration state. Read the fields, do not write them: derived lists keep
// indexes over the nodes.
class TLinkedList {
public:
    TLinkedList();
    virtual ~TLinkedList();
    TLinkedList(const TLinkedList&) = delete;
    TLinkedList& operator=(const TLinkedList&) = delete;

    void First();  // cursor to the first item, nil when empty
    void Next();   // cursor to the following item, nil past the last
    void Prev();   // cursor to the preceding item, nil before the first
    // Deletes the cursor's node (and its item unless Item was cleared). The
    // cursor moves to the predecessor, or to the successor when the first
    // item went, or to nil when the list is now empty.
    void DeleteCurrent();

    TListNode* Head;    // sentinel: Prev nil, Item nil
    TListNode* Tail;    // sentinel: Next nil, Item nil
    TListNode* Cursor;  // nil or an item node, never a sentinel
    int Count;

protected:
    // Links Node (made by the caller, holding its item) just before Before;
    // the cursor stays.
    void LinkBefore(TListNode* Before, TListNode* Node);
    // Called for a node that has just been unlinked, before it is destroyed.
    virtual void NodeUnlinked(TListNode* Node);
};
