// Range and filter validators as plain objects: what may be typed and what
// may be accepted.

#include "tv/controls/validator.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(RangeValidator, AcceptsWholeNumbersInsideTheRangeOnly) {
    struct Case {
        long Min, Max;
        std::string Text;
        bool Valid;
    };
    // Each text is judged as a finished entry, so an empty string or a lone sign fails. A leading
    // plus and leading zeros are fine ("07" counts as 7 in 1..29), but a trailing blank or sign is
    // not. The LONG_MIN row checks the most negative long, whose magnitude has no positive
    // counterpart in that type.
    const Case cases[] = {
        {1, 29, "1", true},
        {1, 29, "29", true},
        {1, 29, "+7", true},
        {1, 29, "07", true},
        {1, 29, "0", false},
        {1, 29, "30", false},
        {1, 29, "", false},
        {1, 29, "+", false},
        {1, 29, "5+", false},
        {1, 29, "-1", false},
        {1, 29, "1 ", false},
        {1, 29, "99999999999999999999999", false},  // does not fit: refused, not wrapped
        {-5, 5, "-5", true},
        {-5, 5, "-6", false},
        {-5, 5, "--1", false},
        {LONG_MIN, 0, std::to_string(LONG_MIN), true},
    };
    for (const Case& c : cases) {
        TRangeValidator v(c.Min, c.Max);
        EXPECT_EQ(v.IsValid(c.Text), c.Valid) << c.Text << " in " << c.Min << ".." << c.Max;
    }
}

TEST(RangeValidator, OnlyTheRangesCharactersCanBeTyped) {
    struct Case {
        long Min;
        std::string Typed;
        bool Allowed;
    };
    // Characters are judged here, not the value. The lower bound decides about the minus sign:
    // "-1" is refused when Min is 1 and allowed when Min is -5.
    const Case cases[] = {
        {1, "12", true},  {1, "+1", true},   {1, "-1", false},
        {1, "1a", false}, {1, "1.5", false}, {-5, "-1", true},
    };
    for (const Case& c : cases) {
        TRangeValidator v(c.Min, 99);
        std::string text = c.Typed;
        EXPECT_EQ(v.IsValidInput(text, false), c.Allowed) << c.Typed;
    }
}

TEST(FilterValidator, ValidateCallsErrorOnlyOnFailure) {
    class TCountingFilter : public TFilterValidator {
    public:
        TCountingFilter() : TFilterValidator("abc") {}
        void Error() override { ++Errors; }
        int Errors = 0;
    };
    // The override counts calls, so the 0 after "abcba" shows that the later 1 comes from "abd",
    // whose 'd' is outside the set.
    TCountingFilter v;
    EXPECT_TRUE(v.Validate("abcba"));
    EXPECT_EQ(v.Errors, 0);
    EXPECT_FALSE(v.Validate("abd"));
    EXPECT_EQ(v.Errors, 1);
}

}  // namespace
