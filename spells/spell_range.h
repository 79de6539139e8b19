// The spells of a run of list nodes, read in list order without the list's
// cursor: what a reader walks when it must leave the cursor where it is.
#pragma once

#include <cstddef>
#include <iterator>

#include "spells/linked_list.h"
#include "spells/spell.h"

class TSpellIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TSpell;
    using difference_type = std::ptrdiff_t;
    using pointer = const TSpell*;
    using reference = const TSpell&;

    TSpellIterator() = default;
    explicit TSpellIterator(const TListNode* node) : node_(node) {}

    reference operator*() const { return *static_cast<const TSpell*>(node_->Item); }
    pointer operator->() const { return static_cast<const TSpell*>(node_->Item); }
    TSpellIterator& operator++() {
        node_ = node_->Next;
        return *this;
    }
    TSpellIterator operator++(int) {
        TSpellIterator before = *this;
        node_ = node_->Next;
        return before;
    }
    bool operator==(const TSpellIterator& other) const = default;

private:
    const TListNode* node_ = nullptr;
};

// The nodes from First up to End (not included), End reached by Next.
class TSpellRange {
public:
    TSpellRange(const TListNode* first, const TListNode* end) : begin_(first), end_(end) {}

    TSpellIterator begin() const { return begin_; }
    TSpellIterator end() const { return end_; }
    bool empty() const { return begin_ == end_; }

private:
    TSpellIterator begin_;
    TSpellIterator end_;
};
