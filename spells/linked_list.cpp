/*
 * Keeps item nodes between two permanent sentinels, so linking and unlinking need no special case
 * at either end. Removal unlinks first, then passes the node to the virtual hooks NodeUnlinked and
 * DisposeNode, in that order.
 */
#include "spells/linked_list.h"

TListNode::TListNode(TListNode* prev, TListNode* next, TObject* item)
    : Prev(prev), Next(next), Item(item) {}

TListNode::~TListNode() { delete Item; }

TLinkedList::TLinkedList()
    : Head(new TListNode(nullptr, nullptr, nullptr)),
      Tail(new TListNode(Head, nullptr, nullptr)),
      Cursor(nullptr),
      Count(0) {
    Head->Next = Tail;
}

TLinkedList::~TLinkedList() {
    // A derived list that makes its nodes itself has disposed of them by now.
    TListNode* Node = Head;
    while (Node != nullptr) {
        // Read before the delete, which ends the node's life.
        TListNode* Following = Node->Next;
        delete Node;
        Node = Following;
    }
}

void TLinkedList::DeleteCurrent() {
    TListNode* Node = Cursor;
    if (Node == nullptr || Node == Head || Node == Tail) return;
    Node->Prev->Next = Node->Next;
    Node->Next->Prev = Node->Prev;
    if (Node->Prev != Head)
        Cursor = Node->Prev;
    else if (Node->Next != Tail)
        Cursor = Node->Next;
    else
        Cursor = nullptr;
    // The node must still exist here: a list with an index compares its item to find the entry.
    NodeUnlinked(Node);
    DisposeNode(Node);
    --Count;
}

void TLinkedList::LinkBefore(TListNode* Before, TListNode* Node) {
    Node->Prev = Before->Prev;
    Node->Next = Before;
    Before->Prev->Next = Node;
    // Overwritten last, because the line above still reaches the predecessor through it.
    Before->Prev = Node;
    ++Count;
}

void TLinkedList::NodeUnlinked(TListNode*) {}

void TLinkedList::DisposeNode(TListNode* Node) { delete Node; }
