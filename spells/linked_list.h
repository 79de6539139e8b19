#pragma once

#include "spells/object.h"

// A node of a TLinkedList: three links and no more, which a list of
// millions of spells feels. The list owns the node's Item and disposes of
// it with the node (see TLinkedList::DisposeNode).
class TListNode {
public:
    TListNode(TListNode* prev, TListNode* next, TObject* item);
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

    // Inline: every walk over a list steps through these.
    void First() { Cursor = Count > 0 ? Head->Next : nullptr; }  // nil when empty
    void Next()                                                  // nil past the last
    {
        if (Cursor != nullptr) Cursor = Cursor->Next == Tail ? nullptr : Cursor->Next;
    }
    void Prev()  // nil before the first
    {
        if (Cursor != nullptr) Cursor = Cursor->Prev == Head ? nullptr : Cursor->Prev;
    }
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
    void LinkBefore(TListNode* before, TListNode* node);
    // Called for a node that has just been unlinked, before it is destroyed.
    virtual void NodeUnlinked(TListNode* node);
    // Destroys an unlinked node, and with it its item unless Item was
    // cleared (DisposeItem). A list that makes its nodes elsewhere than with
    // new says here how they go.
    virtual void DisposeNode(TListNode* node);
    // Destroys an item of this list: the list knows what kind its items are,
    // and where they were made. A list that still holds items when it goes
    // disposes of them in its own destructor.
    virtual void DisposeItem(TObject* item) = 0;
};
