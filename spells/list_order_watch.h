// Whether the spells of a file come in list order, each after the one
// before and none equal: then no line repeats an earlier one. A file kept
// in order, as master lists are, is so found clean without keeping more
// than its last spell.
#pragma once

#include <string>
#include <string_view>

#include "spells/spell_key.h"

class TListOrderWatch {
public:
    // Notes the next spell (level 1..9, a name without a zero byte); false
    // from the first that does not follow the one before, and from then on.
    bool Follows(int level, std::string_view name) {
        if (!inOrder_) return false;
        const TSpellKey key = TSpellKey::Of(level, name);
        if (any_) {
            // Equal keys that end their names are equal names.
            inOrder_ = last_ < key ||
                       (last_ == key && !key.NameEnds() && CompareBeyondKey(lastName_, name) < 0);
            if (!inOrder_) return false;
        } else {
            firstKey_ = key;
            firstName_.assign(name);
            any_ = true;
        }
        last_ = key;
        lastName_.assign(name);
        return true;
    }

    bool InOrder() const { return inOrder_; }
    bool Any() const { return any_; }

    // Whether every spell of Later, the watch of the next part of the same
    // file, follows every spell here: both in order, and Later's first
    // after this one's last.
    bool FollowedBy(const TListOrderWatch& later) const {
        if (!inOrder_ || !later.inOrder_) return false;
        if (!any_ || !later.any_) return true;
        return last_ < later.firstKey_ || (last_ == later.firstKey_ && !last_.NameEnds() &&
                                           CompareBeyondKey(lastName_, later.firstName_) < 0);
    }

private:
    bool inOrder_ = true;
    bool any_ = false;
    TSpellKey last_{};
    std::string lastName_;
    TSpellKey firstKey_{};
    std::string firstName_;
};
