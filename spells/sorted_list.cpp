#include "spells/sorted_list.h"

bool TNodeOrder::operator()(const TListNode* A, const TListNode* B) const {
    return Compare(A->Item, B->Item) < 0;
}

bool TNodeOrder::operator()(TItemKey A, const TListNode* B) const {
    return Compare(A.Item, B->Item) < 0;
}

bool TNodeOrder::operator()(const TListNode* A, TItemKey B) const {
    return Compare(A->Item, B.Item) < 0;
}

TSortedList::TSortedList(TCompareFunc compare, bool noDuplicates)
    : NoDuplicates(noDuplicates), Compare(compare), Index(TNodeOrder{compare}) {}

TSortedList::~TSortedList() {
    // The items go with their nodes; the pool then frees the nodes' storage.
    // A derived list that keeps its own nodes has emptied the list by now.
    for (TListNode* Node = Head->Next; Node != Tail; Node = Node->Next) {
        delete Node->Item;
        Node->Item = nullptr;
    }
    ForgetAllNodes();
    Nodes.ReleaseAll();
}

bool TSortedList::Insert(TObject* Item) {
    if (Item == nullptr) return false;
    // Files, exports and walks over another list come in order: one
    // comparison with the last item settles most insertions.
    const int AfterLast = Count > 0 ? Compare(Item, Tail->Prev->Item) : 1;
    if (AfterLast == 0 && NoDuplicates) return false;
    TListNode* Before = Tail;
    TIndex::iterator Hint = Index.end();
    if (AfterLast < 0) {
        const auto Place = PlaceFor(Item);
        if (!Place) return false;
        Hint = *Place;
        Before = Hint == Index.end() ? Tail : *Hint;
    }
    TListNode* Node = MakeNode(Item);
    if (Indexed) {
        try {
            Index.insert(Hint, Node);
        } catch (...) {
            Node->Item = nullptr;  // the item stays the caller's
            DisposeNode(Node);
            throw;
        }
    }
    LinkBefore(Before, Node);
    NodeLinked(Node);
    return true;
}

std::optional<TSortedList::TIndex::iterator> TSortedList::PlaceFor(const TObject* Item) {
    MakeIndex();
    const TItemKey Key{Item};
    if (!NoDuplicates) return Index.upper_bound(Key);  // after every equal item
    const auto NotBefore = Index.lower_bound(Key);
    if (NotBefore != Index.end() && Compare(Item, (*NotBefore)->Item) == 0) return std::nullopt;
    return NotBefore;  // no equal item: the first node the item sorts before
}

void TSortedList::MakeIndex() const {
    if (Indexed) return;
    try {
        // The list is in order: every node goes in at the end, in list order.
        for (TListNode* Node = Head->Next; Node != Tail; Node = Node->Next)
            Index.insert(Index.end(), Node);
    } catch (...) {
        Index.clear();
        throw;
    }
    Indexed = true;
}

void TSortedList::NodeUnlinked(TListNode* Node) {
    if (!Indexed) return;
    // Among the items equal to the node's, the node itself.
    auto [At, End] = Index.equal_range(Node);
    for (; At != End; ++At)
        if (*At == Node) {
            Index.erase(At);
            return;
        }
}

TListNode* TSortedList::MakeNode(TObject* Item) { return Nodes.Make(nullptr, nullptr, Item); }

void TSortedList::DisposeNode(TListNode* Node) { Nodes.Dispose(Node); }

void TSortedList::ForgetAllNodes() {
    Index.clear();
    Indexed = false;
    Head->Next = Tail;
    Tail->Prev = Head;
    Cursor = nullptr;
    Count = 0;
}

void TSortedList::LinkRunAtEnd(TListNode* FirstNode, TListNode* LastNode, int Added) {
    if (Added == 0) return;
    TListNode* Before = Tail->Prev;
    Before->Next = FirstNode;
    FirstNode->Prev = Before;
    LastNode->Next = Tail;
    Tail->Prev = LastNode;
    Count += Added;
    if (Indexed) {
        Index.clear();  // made again from the list when next needed
        Indexed = false;
    }
}

void TSortedList::NodeLinked(TListNode*) {}
