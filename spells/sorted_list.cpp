#include "spells/sorted_list.h"

bool TNodeOrder::operator()(const TListNode* a, const TListNode* b) const {
    return Compare(a->Item, b->Item) < 0;
}

bool TNodeOrder::operator()(TItemKey a, const TListNode* b) const {
    return Compare(a.Item, b->Item) < 0;
}

bool TNodeOrder::operator()(const TListNode* a, TItemKey b) const {
    return Compare(a->Item, b.Item) < 0;
}

TSortedList::TSortedList(TCompareFunc compare, bool noDuplicates)
    : NoDuplicates(noDuplicates), Compare(compare), index_(TNodeOrder{compare}) {}

TSortedList::~TSortedList() {
    // The nodes need nothing but their storage, which the pool frees.
    ForgetAllNodes();
    nodes_.ReleaseAll();
}

void TSortedList::DisposeAllItems() {
    for (TListNode* node = Head->Next; node != Tail; node = node->Next) {
        if (node->Item != nullptr) DisposeItem(node->Item);
        node->Item = nullptr;
    }
    ForgetAllNodes();
}

bool TSortedList::Insert(TObject* item) {
    if (item == nullptr) return false;
    // Files, exports and walks over another list come in order: one
    // comparison with the last item settles most insertions.
    const int afterLast = Count > 0 ? Compare(item, Tail->Prev->Item) : 1;
    if (afterLast == 0 && NoDuplicates) return false;
    TListNode* before = Tail;
    TIndex::iterator hint = index_.end();
    if (afterLast < 0) {
        const auto place = PlaceFor(item);
        if (!place) return false;
        hint = *place;
        before = hint == index_.end() ? Tail : *hint;
    }
    TListNode* node = MakeNode(item);
    if (indexed_) {
        try {
            index_.insert(hint, node);
        } catch (...) {
            UnmakeNode(node);
            throw;
        }
    }
    LinkBefore(before, node);
    NodeLinked(node);
    return true;
}

std::optional<TSortedList::TIndex::iterator> TSortedList::PlaceFor(const TObject* item) {
    MakeIndex();
    const TItemKey key{item};
    if (!NoDuplicates) return index_.upper_bound(key);  // after every equal item
    const auto notBefore = index_.lower_bound(key);
    if (notBefore != index_.end() && Compare(item, (*notBefore)->Item) == 0) return std::nullopt;
    return notBefore;  // no equal item: the first node the item sorts before
}

void TSortedList::MakeIndex() const {
    if (indexed_) return;
    try {
        // The list is in order: every node goes in at the end, in list order.
        for (TListNode* node = Head->Next; node != Tail; node = node->Next)
            index_.insert(index_.end(), node);
    } catch (...) {
        index_.clear();
        throw;
    }
    indexed_ = true;
}

void TSortedList::NodeUnlinked(TListNode* node) {
    if (!indexed_) return;
    // Among the items equal to the node's, the node itself.
    auto [At, End] = index_.equal_range(node);
    for (; At != End; ++At)
        if (*At == node) {
            index_.erase(At);
            return;
        }
}

TListNode* TSortedList::MakeNode(TObject* item) { return nodes_.Make(nullptr, nullptr, item); }

void TSortedList::UnmakeNode(TListNode* node) {
    node->Item = nullptr;
    DisposeNode(node);
}

void TSortedList::DisposeNode(TListNode* node) {
    if (node->Item != nullptr) DisposeItem(node->Item);
    nodes_.Dispose(node);
}

void TSortedList::ForgetAllNodes() {
    index_.clear();
    indexed_ = false;
    Head->Next = Tail;
    Tail->Prev = Head;
    Cursor = nullptr;
    Count = 0;
}

void TSortedList::LinkRunAtEnd(TListNode* firstNode, TListNode* lastNode, int added) {
    if (added == 0) return;
    TListNode* before = Tail->Prev;
    before->Next = firstNode;
    firstNode->Prev = before;
    lastNode->Next = Tail;
    Tail->Prev = lastNode;
    Count += added;
    if (indexed_) {
        index_.clear();  // made again from the list when next needed
        indexed_ = false;
    }
}

void TSortedList::NodeLinked(TListNode*) {}
