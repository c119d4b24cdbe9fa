// The integer statistics the layout decisions rest on: empty ranges, truncation, ties and the empty-box bound.
#include "Formatter/PageFormatter/IntStatistics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
using Values = std::vector<int32_t>;
constexpr int32_t EMPTY_BOX = 0x7fffffff;
} // namespace

TEST(IntStatistics, EmptyAndSingleRangesGiveTheirFixedAnswers)
{
    const Values none;
    EXPECT_EQ(MinValue(none), STAT_NO_VALUE);
    EXPECT_EQ(MaxValue(none), 0);
    EXPECT_EQ(MeanValue(none), 0);
    EXPECT_EQ(StdDeviation(none), STAT_NO_VALUE);
    EXPECT_EQ(MostFrequentValue({7}, 12), 0);
    EXPECT_EQ(MeanValue({7}), 7);
    EXPECT_EQ(StdDeviation({5}), 0);
    EXPECT_EQ(MaxValue({-3, -7}), 0) << "never below 0";
    EXPECT_EQ(MinValue({4, 9}, 5, 9), STAT_NO_VALUE) << "a range past the end is clipped";
    EXPECT_THROW(MaxValue({4, 9}, 0, 3), std::out_of_range) << "the maximum's range is not clipped";
}

TEST(IntStatistics, MeansAndDeviationsTruncateTowardZero)
{
    EXPECT_EQ(MeanValue({1, 2}), 1);
    EXPECT_EQ(MeanValue({-2, -3}), -2);
    EXPECT_EQ(StdDeviation({2, 4, 4, 4, 5, 5, 7, 9}), 2);
    EXPECT_EQ(MeanValue({10, 20, 30, 40}, 1, 3), 25);
    // Boxes that still hold the empty-box bound must not overflow the sums of squares.
    EXPECT_EQ(StdDeviation({EMPTY_BOX, EMPTY_BOX, EMPTY_BOX}), 0);
    EXPECT_GT(StdDeviation({0, EMPTY_BOX}), 1'000'000'000);
}

TEST(IntStatistics, MostFrequentValueQuantisesAndTheSmallestBucketWinsATie)
{
    EXPECT_EQ(MostFrequentValue({100, 110, 130, 135}, 12), 96);
    EXPECT_EQ(MostFrequentValue({250, 251, 240, 241}, 12), 240);
    EXPECT_EQ(MostFrequentValue({-5, 5, 30}, 12), 0) << "-5 and 5 fall into bucket 0";
    EXPECT_EQ(MostFrequentValue({1200, 1200, 1000, 1000}, 1), 1000);
    EXPECT_EQ(MostFrequentValue({3, 4}, 0), 0);
    EXPECT_EQ(CountAbove({1, 5, 5, 9}, 5), 1);
    EXPECT_EQ(CountBelow({1, 5, 5, 9}, 5), 1);
}

TEST(IntStatistics, SpanComparisons)
{
    struct Case
    {
        int32_t a0, a1, b0, b1, percent;
    };
    const Case cases[] = {
        {0, 10, 5, 20, 133}, // union 20 of the longer span 15
        {10, 0, 0, 10, 100}, // the first span is put in order
        {0, 10, 10, 20, 0},  // touching is not overlapping
        {0, 10, 20, 5, 0},   // a reversed second span never overlaps
        {0, 100, 20, 30, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnionSpanPercent(c.a0, c.a1, c.b0, c.b1), c.percent) << c.a0 << " " << c.a1 << " " << c.b0;
    EXPECT_EQ(PercentDifference(100, 116), 16);
    EXPECT_EQ(PercentDifference(0, 5), 0);
    EXPECT_EQ(PercentDifference(-10, 10), -200) << "a negative minimum gives a negative result";
}
