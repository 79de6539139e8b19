#include "spells/list_order_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TLine {
    int Level;
    std::string Name;
};

TListOrderWatch Watched(const std::vector<TLine>& lines) {
    TListOrderWatch watch;
    for (const TLine& line : lines) watch.Follows(line.Level, line.Name);
    return watch;
}

// Names that tie in the key's 15 bytes, differ in case only, or are
// prefixes of one another: in order only when each sorts after the last.
TEST(ListOrderWatch, OneRunIsInOrderOnlyWhenEachSpellFollowsTheLast) {
    const struct {
        std::vector<TLine> Lines;
        bool InOrder;
    } cases[] = {
        {{{1, "Amber"}, {1, "Amber Lantern"}, {2, "Aardvark"}}, true},
        {{{1, "Amber"}, {1, "AMBER"}}, false},
        {{{1, "Amber Lantern"}, {1, "Amber"}}, false},
        {{{2, "Zephyr"}, {1, "Zephyr"}}, false},
        {{{1, "Fifteen letters and more"}, {1, "Fifteen letters and more!"}}, true},
        {{{1, "Fifteen letters and more"}, {1, "FIFTEEN LETTERS AND MORE"}}, false},
        {{{1, "Fifteen letters b"}, {1, "Fifteen letters a"}}, false},
        {{{1, "Ward_"}, {1, "Warda"}}, false},  // '_' sorts after the letters
    };
    for (const auto& c : cases) {
        const TListOrderWatch watch = Watched(c.Lines);
        EXPECT_EQ(watch.InOrder(), c.InOrder) << c.Lines.back().Name;
    }
}

// Two parts read apart join in order only when the second's first spell
// follows the first's last, equal names included.
TEST(ListOrderWatch, PartsJoinInOrderOnlyAcrossTheirEdge) {
    const struct {
        std::vector<TLine> Before;
        std::vector<TLine> After;
        bool Joined;
    } cases[] = {
        {{{1, "Amber"}, {1, "Birch"}}, {{1, "Cedar"}, {2, "Amber"}}, true},
        {{{1, "Amber"}, {1, "Birch"}}, {{1, "birch"}, {2, "Amber"}}, false},
        {{{1, "Fifteen letters and more"}}, {{1, "Fifteen letters and mord"}}, false},
        {{{1, "Fifteen letters and more"}}, {{1, "Fifteen letters and moree"}}, true},
        {{{3, "Cedar"}}, {{2, "Cedar"}}, false},
        {{}, {{1, "Cedar"}}, true},
        {{{1, "Cedar"}}, {}, true},
        {{{1, "Birch"}, {1, "Amber"}}, {{1, "Cedar"}}, false},
    };
    for (const auto& c : cases) {
        const TListOrderWatch before = Watched(c.Before);
        const TListOrderWatch after = Watched(c.After);
        EXPECT_EQ(before.FollowedBy(after), c.Joined)
            << (c.After.empty() ? std::string("(none)") : c.After.front().Name);
    }
}

}  // namespace
