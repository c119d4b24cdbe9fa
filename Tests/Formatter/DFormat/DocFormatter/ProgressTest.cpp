/*
 * Checks how CProgressed turns a value into a percentage for its callback, and how a non-zero
 * return from that callback becomes a thrown DF_STOP_REQUESTED. Both tests plug in Recording,
 * which shares its last percentage and its stopping point through the two globals.
 */
#include "Formatter/DFormat/DocFormatter/CProgressed.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

#include <gtest/gtest.h>

namespace
{
int g_lastPercent = 0;
int g_stopAt = -1;
int Recording(int percent)
{
    g_lastPercent = percent;
    return percent == g_stopAt ? 1 : 0;
}
} // namespace

TEST(ProgressTest, ReportsThePercentageOfTheTotalUnclamped)
{
    struct Case
    {
        // The quotient is cut, not rounded: 10 of 85 is 11.76 and reports 11, 1 of 200 reports 0.
        int total, value, percent;
    } cases[] = {{100, 250, 250}, {85, 10, 11}, {100, -5, -5}, {200, 1, 0}};
    for (const Case& c : cases)
    {
        CProgressed progress;
        progress.m_progressFunc = Recording;
        progress.m_progressTotal = c.total;
        g_stopAt = -1;
        progress.SetProgressValue(c.value);
        EXPECT_EQ(g_lastPercent, c.percent) << c.total << " " << c.value;
    }
}

TEST(ProgressTest, AStopIsThrownAgainUntilCleared)
{
    CProgressed progress;
    progress.m_progressFunc = Recording;
    g_stopAt = 10;
    progress.SetProgressValue(0);
    EXPECT_THROW(progress.IncProgressValue(10), _ZE_ERROR);
    g_lastPercent = 0;
    try
    {
        // Recording returns 0 for 20, so this second throw comes from the stop remembered at 10.
        progress.IncProgressValue(10);
        FAIL() << "the stop was not repeated";
    }
    catch (const _ZE_ERROR& error)
    {
        EXPECT_EQ(error, DF_STOP_REQUESTED);
    }
    EXPECT_EQ(g_lastPercent, 20); // the callback still hears the report
    progress.m_canceled = false;
    EXPECT_NO_THROW(progress.IncProgressValue(10));
}
