#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"
#include "Formatter/DFormat/HeaderFooter/HFMatchTexts.h"
#include "Formatter/DFormat/HeaderFooter/HFPageRuns.h"

#include "HFTestPages.h"

#include <gtest/gtest.h>

namespace
{
TEST(HeaderFooterMatchTexts, SmallDifferencesWithinHalfTheLength)
{
    const struct
    {
        std::u16string a;
        std::u16string b;
        bool match;
    } cases[] = {
        {u"", u"", true},
        {u"", u"a", false},
        {u"abcd", u"abc", true},
        {u"abc", u"abcd", true},
        {u"abc", u"abcde", false},
        {u"abcdefghij", u"abcdXfghij", true},
        {u"abcdefghij", u"abcdXfghYj", false},
        {u"Header", u"header", true},
        {u"Chapter 1", u"Chapter 2", true},
        {u"Annual Report", u"Financial Notes", false},
        // Skipping in the first text is cheaper: a two-letter tail costs 4 one way and 5 the other.
        {u"abcdefgh", u"abcdef", true},
        {u"abcdef", u"abcdefgh", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchTexts(c.a, c.b), c.match)
            << std::string(c.a.begin(), c.a.end()) << " / " << std::string(c.b.begin(), c.b.end());
    EXPECT_EQ(Squeeze(u"a\r\nb\tc d"), u"abc d");
}

// Pages whose header side holds the given lines, all possible lines unless a group type is given.
struct Pages
{
    explicit Pages(std::initializer_list<std::initializer_list<TestLine>> headers)
    {
        uint32_t n = 1;
        for (const auto& lines : headers)
            AddLines(doc.Page(n++).m_headerParas, lines);
        hf = std::make_unique<CHeaderFooterConsolidation>(doc.order, &doc.pages);
    }
    CPageCandidates* operator[](size_t i) { return &hf->m_pages[i]; }

    TestDocument doc;
    std::unique_ptr<CHeaderFooterConsolidation> hf;
};

TEST(HeaderFooterCheckPages, OneMisreadLetterStillMatchesDifferentTitlesDoNot)
{
    Pages pages({{{11, u"Annual Report 2003", 100, 150}},
                 {{21, u"Annual Rep0rt 2003", 100, 150}},
                 {{31, u"Financial Notes", 100, 150}}});
    EXPECT_TRUE(pages.hf->CheckPages(pages[0], pages[1], true));
    ASSERT_NE(pages[0]->m_headerLines, nullptr);
    EXPECT_EQ(Ids(*pages[1]->m_headerLines), (std::vector<uint32_t>{21}));
    // A possible line that matched now counts as a document header line.
    EXPECT_EQ(pages[0]->m_headerLines->begin()->groupType, L_GT_DOC_HEADER);

    EXPECT_FALSE(pages.hf->CheckPages(pages[1], pages[2], true));
    EXPECT_EQ(pages[2]->m_headerLines, nullptr);
    // Asked again in either order, the pair answers from its record.
    EXPECT_TRUE(pages.hf->CheckPages(pages[1], pages[0], true));
    EXPECT_FALSE(*pages.hf->m_headerPairs.Lookup(pages[2], pages[1]));
    EXPECT_EQ(pages.hf->m_headerPairs.size(), 2u);
    EXPECT_FALSE(pages.hf->CheckPages(pages[0], pages[1], false)) << "no footer lines";
}

TEST(HeaderFooterCheckPages, FurtherLinesAreChosenAndOrdered)
{
    // The second page carries a stray line below the two; the third has the two lines in the other order.
    Pages pages({{{11, u"Annual Report", 100, 150}, {12, u"Second Quarter", 160, 200}},
                 {{21, u"Annual Report", 100, 150},
                  {22, u"Second Quarter", 160, 200},
                  {23, u"Printed by the Example Press Company", 300, 320}},
                 {{31, u"Second Quarter", 100, 150}, {32, u"Annual Report", 160, 200}}});
    EXPECT_TRUE(pages.hf->CheckPages(pages[0], pages[1], true));
    EXPECT_EQ(Ids(*pages[0]->m_headerLines), (std::vector<uint32_t>{11, 12}));
    EXPECT_EQ(Ids(*pages[1]->m_headerLines), (std::vector<uint32_t>{21, 22}));

    // The first page's lines are decided now and keep their order; the third page's are tried in every order.
    EXPECT_TRUE(pages.hf->CheckPages(pages[2], pages[0], true));
    EXPECT_EQ(Ids(*pages[2]->m_headerLines), (std::vector<uint32_t>{31, 32}));
}

// Five candidate lines a side, all of them possible lines: a choice takes at most three further lines, and the
// lines that the neighbour does not repeat (a page's own note, a date that differs) are left out.
TEST(HeaderFooterCheckPages, FiveLinesASideGiveTheLinesBothPagesRepeat)
{
    Pages pages({{{11, u"Annual Report", 100, 150},
                  {12, u"Second Quarter", 160, 200},
                  {13, u"Example Holdings", 210, 250},
                  {14, u"See the note on page two about the figures", 400, 440},
                  {15, u"Draft", 500, 540}},
                 {{21, u"Annual Report", 100, 150},
                  {22, u"Second Quarter", 160, 200},
                  {23, u"Example Holdings", 210, 250},
                  {24, u"Printed by the Example Press Company Limited", 400, 440},
                  {25, u"Final", 500, 540}}});
    EXPECT_TRUE(pages.hf->CheckPages(pages[0], pages[1], true));
    ASSERT_NE(pages[0]->m_headerLines, nullptr);
    EXPECT_EQ(Ids(*pages[0]->m_headerLines), (std::vector<uint32_t>{11, 12, 13}));
    EXPECT_EQ(Ids(*pages[1]->m_headerLines), (std::vector<uint32_t>{21, 22, 23}));
}

// Each possible line has its own bit of the choice number, taken or not: on the first page three further lines
// are taken before line 14, which still uses its bit, so line 23 of the other page reads the next one. The first
// matching choice then takes line 23 and leaves line 13 out.
TEST(HeaderFooterCheckPages, APossibleLinePastTheThreeTakenStillUsesItsBit)
{
    constexpr int MARKED = L_GT_DOC_HEADER;
    Pages pages({{{10, u"Annual Report", 100, 140},
                  {11, u"ab", 160, 200, MARKED},
                  {12, u"Annual", 220, 260},
                  {13, u"ab", 280, 320},
                  {14, u"Report", 340, 380}},
                 {{20, u"Annual Report", 100, 140},
                  {21, u"Annual", 160, 200, MARKED},
                  {22, u"Annual Report", 220, 260, MARKED},
                  {23, u"xy", 280, 320}}});
    EXPECT_TRUE(pages.hf->CheckPages(pages[0], pages[1], true));
    ASSERT_NE(pages[0]->m_headerLines, nullptr);
    EXPECT_EQ(Ids(*pages[0]->m_headerLines), (std::vector<uint32_t>{10, 11, 12}));
    EXPECT_EQ(Ids(*pages[1]->m_headerLines), (std::vector<uint32_t>{22, 21, 23}));
}

TEST(HeaderFooterCheckPages, ALineInsideTheChosenBlockMustBeChosenToo)
{
    TestDocument doc;
    AddLines(doc.Page(1).m_headerParas, {{11, u"Title", 100, 200}, {12, u"x", 120, 180}});
    const CDFParaList& lines = doc.pages[TestId(1)].m_headerParas;
    CDFParaList& editable = doc.pages[TestId(1)].m_headerParas;
    const LinePos title = editable.begin();
    const LinePos inside = std::next(editable.begin());
    EXPECT_FALSE(CHeaderFooterConsolidation::IsContiguous(title, {}, lines));
    EXPECT_TRUE(CHeaderFooterConsolidation::IsContiguous(title, {inside}, lines));
    EXPECT_TRUE(CHeaderFooterConsolidation::IsContiguous(inside, {}, lines));
}

TEST(HeaderFooterCheckPages, NumberOnlyFootersMatchOnceTheirDigitsAreHidden)
{
    TestDocument doc;
    AddLines(doc.Page(1).m_footerParas, {{11, u"7", 3000, 3050}});
    AddLines(doc.Page(2).m_footerParas, {{21, u"8", 3000, 3050}});
    CHeaderFooterConsolidation hf(doc.order, &doc.pages);
    for (CPageCandidates& page : hf.m_pages)
        hf.CollectPageNumbers(page);
    hf.CheckPageNumber(hf.m_pages[0], hf.m_pages[1]);
    for (CPageCandidates& page : hf.m_pages)
        hf.HidePageNumbers(page);
    EXPECT_TRUE(hf.CheckPages(&hf.m_pages[0], &hf.m_pages[1], false));
    for (CPageCandidates& page : hf.m_pages)
        hf.RestorePageNumbers(page);
    EXPECT_EQ(doc.pages[TestId(2)].m_footerParas.begin()->text, u"8");
    ASSERT_NE(hf.m_pages[1].m_matchedNumbers, nullptr);
    EXPECT_EQ(hf.m_pages[1].m_matchedNumbers->size(), 1u);
}

TEST(HeaderFooterCheckPages, AlternatingTitlesPairAcrossAPageAndRunOddAndEven)
{
    Pages pages({{{11, u"Chapter One", 100, 150}},
                 {{21, u"Modern Poetry", 100, 150}},
                 {{31, u"Chapter One", 100, 150}},
                 {{41, u"Modern Poetry", 100, 150}}});
    EXPECT_FALSE(pages.hf->CheckPages(pages[0], pages[1], true));
    EXPECT_TRUE(pages.hf->CheckPages(pages[0], pages[2], true));
    EXPECT_TRUE(pages.hf->CheckPages(pages[1], pages[3], true));

    std::list<DF_THeaderFooterType> odd;
    GetHeaderFooterType({pages[0]->m_pageRecord, pages[2]->m_pageRecord}, odd);
    std::list<DF_THeaderFooterType> even;
    GetHeaderFooterType({pages[1]->m_pageRecord, pages[3]->m_pageRecord}, even);
    ASSERT_EQ(odd.size(), 1u);
    ASSERT_EQ(even.size(), 1u);
    EXPECT_EQ(odd.front().whereVisible, uint32_t{L_WHERE_ODDPAGE});
    EXPECT_EQ(even.front().whereVisible, uint32_t{L_WHERE_EVENPAGE});
    EXPECT_EQ(even.front().pageIds, (std::list<_ZS_OBJID>{TestId(2), TestId(4)}));
}

// In a document of several pages an unmatched marked line stands on its own only when it holds a digit, a page
// number its neighbours could not confirm; a heading at the page's foot stays in the body. A document of one page
// keeps all its marked lines (HeaderFooterDriver.APageAloneKeepsOnlyItsMarkedLines).
TEST(HeaderFooterCompute, UnmatchedMarkedLinesWithADigitStandOnTheirOwn)
{
    Pages pages({{{11, u"Annual Report", 100, 150}},
                 {{21, u"Contents 3", 50, 90, 18}, {22, u"loose", 100, 150}, {23, u"Index", 160, 200, 5}},
                 {{31, u"Annual Report", 100, 150}, {32, u"\t", 160, 200, L_GT_DOC_HEADER}}});
    AddLines(pages.doc.pages[TestId(2)].m_footerParas, {{24, u"7", 3000, 3050}});
    AddLines(pages.doc.pages[TestId(3)].m_footerParas, {{34, u"Annemarie and Keith", 3000, 3050, 6}});
    EXPECT_TRUE(pages.hf->CheckPages(pages[0], pages[2], true));
    for (size_t i = 0; i < 3; ++i)
        pages.hf->Compute(pages[i]);

    // Possible lines only, and no match: nothing decided.
    EXPECT_EQ(Ids(*pages[0]->m_headerLines), (std::vector<uint32_t>{11}));
    EXPECT_EQ(pages[1]->m_footerLines, nullptr);
    // The marked line with a digit, with its own group type, paired with the page itself.
    EXPECT_EQ(Ids(*pages[1]->m_headerLines), (std::vector<uint32_t>{21}));
    EXPECT_EQ(pages[1]->m_headerLines->begin()->groupType, 18);
    EXPECT_TRUE(*pages.hf->m_headerPairs.Lookup(pages[1], pages[1]));
    // A marked heading at the foot without a digit: no footer.
    EXPECT_EQ(pages[2]->m_footerLines, nullptr);
    EXPECT_TRUE(pages.hf->m_footerPairs.empty());
    // A matched page keeps exactly what matched: a trailing line that adds no text is not recorded.
    EXPECT_EQ(Ids(*pages[2]->m_headerLines), (std::vector<uint32_t>{31}));
    EXPECT_EQ(pages.hf->m_headerPairs.size(), 2u);
}

TEST(HeaderFooterConsolidationRecords, RecordsCopyDeeplyAndPairsOrderByPlace)
{
    TestDocument doc;
    doc.Page(2);
    doc.Page(1, false);
    doc.order.push_back(TestId(2));
    doc.order.push_back(TestId(9)); // not in the page map
    CHeaderFooterConsolidation hf(doc.order, &doc.pages);
    ASSERT_EQ(hf.m_pages.size(), 3u);
    EXPECT_EQ(hf.FindPage(TestId(2)), &hf.m_pages[0]);
    EXPECT_EQ(hf.m_pages[2].m_index, 2);
    EXPECT_TRUE(hf.m_pages[0].TakesPart());
    EXPECT_FALSE(hf.m_pages[1].TakesPart());

    hf.m_footerPairs.Add(&hf.m_pages[1], &hf.m_pages[0], true);
    hf.m_footerPairs.Add(&hf.m_pages[0], &hf.m_pages[1], false);
    ASSERT_EQ(hf.m_footerPairs.size(), 1u);
    EXPECT_EQ(hf.m_footerPairs.begin()->first.first, &hf.m_pages[0]);
    EXPECT_TRUE(hf.m_footerPairs.begin()->second);

    CPageCandidates& page = hf.m_pages[0];
    const CPageCandidates blank(page);
    EXPECT_EQ(blank.m_headerLines, nullptr);
    page.m_headerLines = std::make_unique<CDFParaList>();
    AddLines(*page.m_headerLines, {{11, u"Title", 100, 150}, {12, u"Sub", 160, 200}});
    CPageCandidates copy = page;
    page.m_headerLines->Clear();
    EXPECT_EQ(Ids(*copy.m_headerLines), (std::vector<uint32_t>{11, 12}));
    EXPECT_NE(copy.m_headerLines->Find(TestId(12)), copy.m_headerLines->end());
}
} // namespace
