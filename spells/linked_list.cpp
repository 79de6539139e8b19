/*
 * Links and unlinks nodes between two sentinels, so that neither an empty list nor an end needs a
 * case of its own when the pointers are changed; derived lists follow along through the virtual
 * hooks.
 */
#include "spells/linked_list.h"

TListNode::TListNode(TListNode* prev, TListNode* next, TObject* item)
    : Prev(prev), Next(next), Item(item) {}

TLinkedList::TLinkedList()
    : Head(new TListNode(nullptr, nullptr, nullptr)),
      Tail(new TListNode(Head, nullptr, nullptr)),
      Cursor(nullptr),
      Count(0) {
    Head->Next = Tail;
}

TLinkedList::~TLinkedList() {
    // Only the sentinels are left: a derived list that makes its nodes
    // itself has disposed of them, and of the items, by now.
    TListNode* node = Head;
    while (node != nullptr) {
        TListNode* following = node->Next;
        delete node;
        node = following;
    }
}

void TLinkedList::DeleteCurrent() {
    TListNode* node = Cursor;
    if (node == nullptr || node == Head || node == Tail) return;
    node->Prev->Next = node->Next;
    node->Next->Prev = node->Prev;
    if (node->Prev != Head)
        Cursor = node->Prev;
    else if (node->Next != Tail)
        Cursor = node->Next;
    else
        Cursor = nullptr;
    // The hook still finds the node's own links and item intact, and Count not yet lowered.
    NodeUnlinked(node);
    DisposeNode(node);
    --Count;
}

// Before may be Tail, to append, but not Head, whose Prev is null.
void TLinkedList::LinkBefore(TListNode* before, TListNode* node) {
    node->Prev = before->Prev;
    node->Next = before;
    before->Prev->Next = node;
    before->Prev = node;
    ++Count;
}

void TLinkedList::NodeUnlinked(TListNode*) {}

void TLinkedList::DisposeNode(TListNode* node) {
    if (node->Item != nullptr) DisposeItem(node->Item);
    delete node;
}
