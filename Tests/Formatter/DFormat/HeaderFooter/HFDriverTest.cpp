// The consolidation run end to end over drawn page records: the groups of pages that share a header or footer,
// their page numbers, and the candidate texts after a run, a stop and a failure.
#include "Formatter/DFormat/DocFormatter/CProgressed.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"

#include "HFTestPages.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// "h: 1 2 3 | f: 1 2" — each group's side and its pages' numbers, in result order.
std::string Outline(const std::list<HeaderFooterGroup>& groups)
{
    std::string text;
    for (const HeaderFooterGroup& group : groups)
    {
        text += text.empty() ? "" : " | ";
        text += group.isHeader ? "h:" : "f:";
        for (const HeaderFooterPage& page : group.pages)
            text += " " + std::to_string(page.pageId.localId);
    }
    return text;
}

// Pages 1..n with a running title at the top and "Page N" at the bottom; title ids are 10n+1, footers 10n+2.
TestDocument RunningPages(uint32_t count, const std::u16string& title = u"Annual Report")
{
    TestDocument doc;
    for (uint32_t n = 1; n <= count; ++n)
    {
        CDFPageRecord& page = doc.Page(n);
        AddLines(page.m_headerParas, {{10 * n + 1, title, 100, 150}});
        const std::u16string number = u"Page " + std::u16string(1, static_cast<char16_t>(u'0' + n));
        AddLines(page.m_footerParas, {{10 * n + 2, number, 15000, 15050}});
    }
    return doc;
}

std::vector<std::u16string> Texts(const TestDocument& doc)
{
    std::vector<std::u16string> texts;
    for (const auto& [id, page] : doc.pages)
        for (const CDFParaList* lines : {&page.m_headerParas, &page.m_footerParas})
            for (const CDFParaRecord& line : *lines)
                texts.push_back(line.text);
    return texts;
}

int g_stopAtReport = 0;
int StopAtReport(int)
{
    return --g_stopAtReport == 0 ? 1 : 0;
}
} // namespace

TEST(HeaderFooterDriver, RepeatedLinesGroupThePagesAndTheNumbersCountThem)
{
    TestDocument doc = RunningPages(5);
    const std::vector<std::u16string> before = Texts(doc);
    std::list<HeaderFooterGroup> groups;
    EXPECT_EQ(ConsolidateHeadersFooters(doc.order, &doc.pages, groups, nullptr, 30), 0);

    EXPECT_EQ(Outline(groups), "f: 2 1 3 4 5 | h: 2 1 3 4 5");
    const HeaderFooterGroup& footer = groups.front();
    for (const HeaderFooterPage& page : footer.pages)
    {
        ASSERT_EQ(page.pageNumbers.size(), 1u);
        EXPECT_EQ(page.pageNumbers.begin()->value, static_cast<int32_t>(page.pageId.localId));
        EXPECT_EQ(page.paragraphs.size(), 1u);
        EXPECT_EQ(page.paragraphs.begin()->localId, 10 * page.pageId.localId + 2);
    }
    EXPECT_EQ(Texts(doc), before);
}

TEST(HeaderFooterDriver, ATitleThatChangesStartsAGroupOfItsOwn)
{
    TestDocument doc = RunningPages(6);
    for (uint32_t n = 4; n <= 6; ++n)
        doc.pages[TestId(n)].m_headerParas.begin()->text = u"Financial Notes";
    std::list<HeaderFooterGroup> groups;
    ConsolidateHeadersFooters(doc.order, &doc.pages, groups, nullptr, 0);
    EXPECT_EQ(Outline(groups), "f: 2 1 3 4 5 6 | h: 5 4 6 | h: 2 1 3");
}

TEST(HeaderFooterDriver, APageAloneKeepsOnlyItsMarkedLines)
{
    TestDocument doc;
    AddLines(doc.Page(1).m_headerParas, {{11, u"Own Header", 100, 150, L_GT_DOC_HEADER}, {12, u"stray", 160, 200}});
    std::list<HeaderFooterGroup> groups;
    ConsolidateHeadersFooters(doc.order, &doc.pages, groups, nullptr, 0);
    ASSERT_EQ(Outline(groups), "h: 1");
    EXPECT_EQ(groups.front().pages.front().paragraphs.size(), 1u);

    std::list<HeaderFooterGroup> none;
    EXPECT_EQ(ConsolidateHeadersFooters(std::vector<_ZS_OBJID>{}, &doc.pages, none, nullptr, 30), 0);
    EXPECT_TRUE(none.empty());
}

// A page alone has no neighbour to confirm its footer: the lines the reading order marked at its foot are its
// footer, while a block marked under its text, with the page's paper below it, stays in the body.
TEST(HeaderFooterDriver, APageAloneKeepsItsMarkedFooterOnlyAtItsFoot)
{
    struct Case
    {
        const char* name;
        std::initializer_list<TestLine> footer;
        const char* groups;
    };
    const Case cases[] = {
        {"a signature under a letter",
         {{21, u"Daniel Ferrant\rSenior Partner", 8439, 8884, L_GT_PAGE_FOOTER, 2}},
         "h: 1"},
        {"a telephone line under the text", {{21, u"Telephone 01632 960 417", 9000, 9150, L_GT_PAGE_FOOTER}}, "h: 1"},
        {"a telephone line at the foot",
         {{21, u"Telephone 01632 960 417", 15000, 15150, L_GT_PAGE_FOOTER}},
         "f: 1 | h: 1"},
        {"a page number", {{21, u"Page 1", 15100, 15250, L_GT_PAGE_FOOTER}}, "f: 1 | h: 1"},
        {"a copyright line", {{21, u"\u00A9 Hexam Associates", 14400, 14560, L_GT_PAGE_FOOTER}}, "f: 1 | h: 1"},
        {"a document footer put under the text in the editor",
         {{21, u"Daniel Ferrant", 8439, 8660, L_GT_DOC_FOOTER}},
         "f: 1 | h: 1"},
        {"a name over an address at the foot",
         {{21, u"Hexam Associates", 14300, 14450, L_GT_PAGE_FOOTER},
          {22, u"14 Quarry Lane, Millbrook", 14500, 14650, L_GT_PAGE_FOOTER}},
         "f: 1 | h: 1"},
    };
    for (const Case& c : cases)
    {
        TestDocument doc;
        CDFPageRecord& page = doc.Page(1);
        page.m_pagesize = {12240, 15840};
        AddLines(page.m_headerParas, {{11, u"Hexam Associates", 1000, 1150, L_GT_PAGE_HEADER}});
        AddLines(page.m_footerParas, c.footer);
        std::list<HeaderFooterGroup> groups;
        ConsolidateHeadersFooters(doc.order, &doc.pages, groups, nullptr, 0);
        // The header at the page's head stands whatever the footer side decides; a footer keeps all its lines.
        ASSERT_EQ(Outline(groups), c.groups) << c.name;
        if (!groups.front().isHeader)
        {
            EXPECT_EQ(groups.front().pages.front().paragraphs.size(), c.footer.size()) << c.name;
        }
    }
}

TEST(HeaderFooterDriver, PagesThatDoNotTakePartAreComparedOnlyAsNeighbours)
{
    TestDocument doc = RunningPages(3);
    doc.Page(2, false);
    doc.Page(3, false);
    std::list<HeaderFooterGroup> groups;
    ConsolidateHeadersFooters(doc.order, &doc.pages, groups, nullptr, 0);
    // Page 1 reaches both; pages 2 and 3 are never compared with each other, yet the pairs join them.
    EXPECT_EQ(Outline(groups), "f: 2 1 3 | h: 2 1 3");
}

TEST(HeaderFooterDriver, AStopLeavesTheTextsAsTheyWereAndIsThrownOn)
{
    TestDocument doc = RunningPages(4);
    const std::vector<std::u16string> before = Texts(doc);
    CProgressed progress;
    progress.m_progressFunc = StopAtReport;
    progress.m_progressTotal = 120;
    for (const int stopAt : {1, 3, 6})
    {
        g_stopAtReport = stopAt;
        progress.m_canceled = false;
        progress.m_progressValue = 0;
        std::list<HeaderFooterGroup> groups;
        try
        {
            ConsolidateHeadersFooters(doc.order, &doc.pages, groups, &progress, 30);
            ADD_FAILURE() << "no stop";
        }
        catch (const _ZE_ERROR& error)
        {
            EXPECT_EQ(error, DF_STOP_REQUESTED);
        }
        EXPECT_EQ(Texts(doc), before) << "stopped at report " << stopAt;
        EXPECT_EQ(progress.m_progressValue, 15 * stopAt);
    }
}
