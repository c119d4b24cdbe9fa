/*
 * Checks the shared formatting steps: which of them a mask changes, how values of zero or less are
 * read, and how a value is rounded to a step. The steps outlive a test, so changes are made under
 * a StepsScope.
 */
#include "FormatBuilder.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST(FormattingSteps, MaskSelectsTheStepsSet)
{
    StepsScope restore(DEFAULT_INDENT_STEP);
    struct Case
    {
        uint8_t mask;
        FormattingSteps expected;
    };
    // Each case sets 1, 2, 3, 4 over the defaults 36, 36, 12, 12. The step bits lie in the low
    // half of the mask: 0xF0 changes nothing, 0xFF all four.
    const Case cases[] = {
        {0, {36, 36, 12, 12}}, {DV_INDENT_STEP | DV_LINESPACING_STEP, {1, 36, 3, 12}}, {0xF0, {36, 36, 12, 12}},
        {0xFF, {1, 2, 3, 4}},  {DV_SPACE_STEP | DV_EXTRA_STEP, {36, 2, 12, 4}},
    };
    for (const Case& c : cases)
    {
        StepsScope fresh(DEFAULT_INDENT_STEP);
        SetFormattingSteps({c.mask, 1, 2, 3, 4});
        const FormattingSteps now = CurrentFormattingSteps();
        EXPECT_EQ(now.indent, c.expected.indent) << int(c.mask);
        EXPECT_EQ(now.space, c.expected.space) << int(c.mask);
        EXPECT_EQ(now.lineSpacing, c.expected.lineSpacing) << int(c.mask);
        EXPECT_EQ(now.extra, c.expected.extra) << int(c.mask);
    }
}

TEST(FormattingSteps, ZeroIsKeptButUsedAsOne)
{
    StepsScope steps(0, -5);
    EXPECT_EQ(CurrentFormattingSteps().indent, 0);
    EXPECT_EQ(UsableStep(CurrentFormattingSteps().indent), 1);
    EXPECT_EQ(UsableStep(CurrentFormattingSteps().space), 1);
}

TEST(FormattingSteps, SnapRoundsHalvesAwayFromZero)
{
    const std::pair<int32_t, int32_t> cases[] = {{17, 0}, {18, 36}, {-18, -36}, {-17, 0}, {53, 36}, {54, 72}, {0, 0}};
    for (auto [value, snapped] : cases)
        EXPECT_EQ(SnapToStep(value, 36), snapped) << value;
    // At the ends of the range the nearest multiple the range holds.
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    // The largest value is 19 above a multiple of 36, so plain rounding would go up and past the
    // range; the multiple below is expected instead.
    EXPECT_EQ(SnapToStep(most, 36), most / 36 * 36);
    EXPECT_EQ(SnapToStep(least, 36), least / 36 * 36);
    EXPECT_EQ(SnapToStep(most, 1), most);
}
} // namespace
