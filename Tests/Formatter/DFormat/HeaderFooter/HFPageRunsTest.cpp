/*
 * Checks how GetHeaderFooterType cuts a list of pages into runs by m_pageIndex, and which
 * visibility value each run gets. In these cases consecutive positions and single pages give 7,
 * odd positions 2 and even positions 4.
 */
#include "Formatter/DFormat/HeaderFooter/HFPageRuns.h"

#include "HFTestPages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// Runs as "where:positions;" with each page's position standing for its id.
std::string Describe(const std::list<DF_THeaderFooterType>& runs)
{
    std::ostringstream out;
    for (const DF_THeaderFooterType& run : runs)
    {
        out << run.whereVisible << ":";
        for (const _ZS_OBJID& id : run.pageIds)
            out << id.localId << (&id == &run.pageIds.back() ? "" : ",");
        out << ";";
    }
    return out.str();
}

TEST(HeaderFooterRuns, LongestRunFirstConsecutiveBeforeOddBeforeEven)
{
    // For 2, 4, 6, 7 the even run 2, 4, 6 has three pages and beats the consecutive pair 6, 7, so
    // 7 is left as a run of its own.
    const struct
    {
        std::vector<int32_t> positions;
        const char* runs;
    } cases[] = {
        {{1, 2, 3, 4}, "7:1,2,3,4;"},
        {{1, 3, 5}, "2:1,3,5;"},
        {{2, 4, 6, 7}, "4:2,4,6;7:7;"},
        {{1, 2, 4, 6}, "4:2,4,6;7:1;"},
        {{5}, "7:5;"},
        {{}, ""},
        // Equal lengths: the consecutive run wins, then the earlier run.
        {{1, 3, 4, 6}, "7:3,4;7:1;7:6;"},
        {{1, 3, 5, 6, 8, 10}, "2:1,3,5;4:6,8,10;"},
        {{4, 2, 4}, "4:2,4;"},
    };
    for (const auto& c : cases)
    {
        // The pointers in pages point into this container. A std::list keeps its elements in place
        // as it grows, where a vector could move them and leave the pointers dangling.
        std::list<CDFPageRecord> records;
        std::vector<const CDFPageRecord*> pages;
        for (const int32_t position : c.positions)
        {
            CDFPageRecord& page = records.emplace_back();
            page.m_pageId = TestId(static_cast<uint32_t>(position));
            page.m_pageIndex = position;
            pages.push_back(&page);
        }
        std::list<DF_THeaderFooterType> runs;
        GetHeaderFooterType(pages, runs);
        EXPECT_EQ(Describe(runs), c.runs);
    }
}

TEST(HeaderFooterRuns, TwoPagesAtOnePositionCountOnce)
{
    CDFPageRecord first;
    first.m_pageId = TestId(1);
    first.m_pageIndex = 3;
    CDFPageRecord second;
    second.m_pageId = TestId(2);
    second.m_pageIndex = 3;
    std::list<DF_THeaderFooterType> runs;
    // The record that comes first in the input stands for the position, so id 1 stays and id 2 is
    // in no run.
    GetHeaderFooterType({&first, &second}, runs);
    EXPECT_EQ(Describe(runs), "7:1;");
}
} // namespace
