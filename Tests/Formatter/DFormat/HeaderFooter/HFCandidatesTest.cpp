#include "Formatter/DFormat/HeaderFooter/HFCandidates.h"

#include "HFTestPages.h"

#include <gtest/gtest.h>

namespace
{
// The body of a page: long paragraphs of many lines between 1000 and 2800.
void AddBody(CDFPageRecord& page)
{
    AddLines(page.m_paragraphs, {{901, LongText(200), 1000, 1600, 0, 10}, {902, LongText(200), 1700, 2800, 0, 12}});
}

struct CandidateCase
{
    const char* name;
    std::initializer_list<TestLine> paragraphs;
    std::initializer_list<TestLine> markedHeader;
    std::vector<uint32_t> header;
    std::vector<uint32_t> footer;
};

TEST(HeaderFooterCandidates, ShortLinesClearOfTheBodyAreProposed)
{
    const CandidateCase cases[] = {
        {"title above, number below", {{1, u"Annual Report", 100, 150}, {2, u"Page 3", 3000, 3050}}, {}, {1}, {2}},
        {"a line reaching into the body is no candidate",
         {{1, u"Annual Report", 100, 960}, {2, u"Page 3", 2780, 2830}},
         {},
         {},
         {}},
        // The third tiny line ends the side's walk: the title after it is not reached.
        {"third tiny line",
         {{1, u"1", 0, 20}, {2, u"2", 100, 120}, {3, u"3", 200, 220}, {4, u"Running title", 300, 320}},
         {},
         {1, 2},
         {}},
        // A candidate whose reach crowds the next short paragraph is dropped again, and the walk back stops at
        // the first one that stands clear.
        {"crowding candidate dropped",
         {{1, u"First", 0, 20}, {2, u"Second", 60, 90}, {3, u"Third", 120, 700}},
         {},
         {1},
         {}},
        {"marked line is never dropped",
         {{1, u"First", 0, 20}, {2, u"Second", 60, 90}, {3, u"Third", 120, 700}},
         {{1, u"First", 0, 20, L_GT_DOC_HEADER}, {2, u"Second", 60, 90, 5}},
         {1, 2},
         {}},
        {"ungrouped text above the body bounds the header",
         {{1, u"Annual Report", 100, 250}, {3, u"loose", 200, 240, -1}, {2, u"Page 3", 3000, 3050}},
         {},
         {},
         {2}},
        {"six lines already there",
         {{7, u"Annual Report", 600, 620}},
         {{1, u"a1", 0, 10, 5},
          {2, u"a2", 20, 30, 5},
          {3, u"a3", 40, 50, 5},
          {4, u"a4", 60, 70, 5},
          {5, u"a5", 80, 90, 5},
          {6, u"a6", 100, 110, 5}},
         {1, 2, 3, 4, 5, 6},
         {}},
    };
    for (const CandidateCase& c : cases)
    {
        CDFPageRecord page;
        AddLines(page.m_paragraphs, c.paragraphs);
        AddBody(page);
        AddLines(page.m_headerParas, c.markedHeader);
        FindHeaderFooterCandidates(page);
        EXPECT_EQ(Ids(page.m_headerParas), c.header) << c.name;
        EXPECT_EQ(Ids(page.m_footerParas), c.footer) << c.name;
    }
}

TEST(HeaderFooterCandidates, PagesWithoutGroupedTextGetNone)
{
    CDFPageRecord empty;
    FindHeaderFooterCandidates(empty);
    EXPECT_TRUE(empty.m_headerParas.empty());

    CDFPageRecord ungrouped;
    AddLines(ungrouped.m_paragraphs, {{1, u"Annual Report", 100, 150, -1}, {2, u"7", 3000, 3050}});
    FindHeaderFooterCandidates(ungrouped);
    EXPECT_TRUE(ungrouped.m_headerParas.empty());
    EXPECT_TRUE(ungrouped.m_footerParas.empty());
}
} // namespace

namespace
{
// A line of the footer band that stands in part of the width only: its id number and its left and right.
struct Placed
{
    uint32_t id;
    int32_t left;
    int32_t right;
};

struct FooterCase
{
    const char* name;
    std::initializer_list<TestLine> paragraphs;
    std::initializer_list<Placed> placed;
    std::vector<uint32_t> footer;
};
} // namespace

// A footer often stands one blank line under the body (the body's own paragraph gap): the lines of its lowest
// band need only stand wholly below the body, and the trim keeps them however near a short paragraph ends.
TEST(HeaderFooterCandidates, AFooterOneBlankLineUnderTheBodyIsProposed)
{
    const FooterCase cases[] = {
        {"one line gap under the body", {{2, u"12 Harbour Road, Kestrelton", 2900, 2990}}, {}, {2}},
        {"a short last paragraph ends below the line's allowance",
         {{3, u"A closing line.", 2810, 2870}, {2, u"12 Harbour Road, Kestrelton", 2960, 3050}},
         {},
         {2}},
        {"two halves beside each other",
         {{2, u"J. Int. Sci. Technol., 2017, 5(1), xx-xx", 2900, 2990}, {3, u"1", 2905, 2985}},
         {{2, 100, 1400}, {3, 1900, 2000}},
         {2, 3}},
        // The line above the lowest band keeps its allowance: it would reach the body.
        {"a second band above it",
         {{4, u"(P) 704.896.1811", 2900, 2990}, {5, u"(F) 704.896.1812", 3000, 3090}},
         {},
         {5}},
    };
    for (const FooterCase& c : cases)
    {
        CDFPageRecord page;
        AddLines(page.m_paragraphs, c.paragraphs);
        AddBody(page);
        for (const Placed& placed : c.placed)
        {
            CDFParaRecord& para = *page.m_paragraphs.Find(TestId(placed.id));
            para.rect.left = placed.left;
            para.rect.right = placed.right;
        }
        FindHeaderFooterCandidates(page);
        EXPECT_EQ(Ids(page.m_footerParas), c.footer) << c.name;
    }
}
