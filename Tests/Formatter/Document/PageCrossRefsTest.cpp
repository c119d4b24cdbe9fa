// The cross references of one stored page renewed through the real store: which paragraph each address goes to,
// paragraphs reached through tables, and a page that survives the failure of any one store call.
#include "../DFormat/DocFormatter/DocFormatterFixture.h"

#include "Formatter/DocumentFunctions.h"
#include "Zelto/ZeltoTesting.h"

namespace
{
// Two addresses: the first reaches from the first paragraph into the second, the second lies in a table cell.
constexpr std::u16string_view PAGE_TEXT = u"visit www.first.com and mail me@second.org now";
constexpr L_COUNTRANGE FIRST_REGION{0, 12};
constexpr L_COUNTRANGE SECOND_REGION{12, 29};
constexpr L_COUNTRANGE CELL_REGION{29, 46};
// Overlaps the first paragraph's region, which the walk meets before it.
constexpr L_COUNTRANGE OVERLAPPING_REGION{10, 14};

std::vector<std::u16string> CrossRefUrls(_ZS_OBJID para)
{
    std::vector<std::u16string> urls;
    EXPECT_EQ(L_LPOpenLPara(para), ZE_OK);
    EXPECT_EQ(L_LPInitLCrossRefIterator(para, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        L_COUNTRANGE range{};
        _ZS_OBJID crossRef{};
        EXPECT_EQ(L_LPNextLCrossRefId(para, &range, &crossRef, nullptr), ZE_OK);
        if (IsNullId(crossRef))
            break;
        const char16_t* url = nullptr;
        EXPECT_EQ(L_LCROpenLCrossRef(crossRef), ZE_OK);
        EXPECT_EQ(L_LCRGetURL(crossRef, &url), ZE_OK);
        urls.emplace_back(url ? url : u"");
        L_LCRCloseLCrossRef(crossRef);
    }
    L_LPCloseLPara(para);
    return urls;
}

bool HoldsOnly(const std::vector<std::u16string>& urls, std::u16string_view address)
{
    return urls.size() == 1 && urls.front().find(address) != std::u16string::npos;
}
} // namespace

class PageCrossRefsTest : public DocFormatterFixture
{
protected:
    // One article and one group listing, in order: the overlapping paragraph, the first and second paragraphs
    // and a one-cell table. The overlapping and the cell paragraph hold a stale cross reference each.
    void SetUp() override
    {
        DocFormatterFixture::SetUp();
        m_page = NewPage("links");
        SetLetters(m_page);
        const _ZS_OBJID area = L_LPGAddLArea(m_logical);
        const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
        const _ZS_OBJID group = AddGroup(article, L_GT_BODY);
        m_overlapping = AddParagraph(area, group, {100, 100, 900, 150}, OVERLAPPING_REGION);
        m_first = AddParagraph(area, group, {100, 200, 900, 300}, FIRST_REGION);
        m_second = AddParagraph(area, group, {100, 300, 900, 400}, SECOND_REGION);
        m_cellPara = AddTableParagraph(area, group);
        AddStaleCrossRef(m_overlapping);
        AddStaleCrossRef(m_cellPara);
        L_LGCloseLGroup(group);
        L_LARTCloseLArticle(article);
        L_LACloseLArea(area);
        ClosePage(m_page);
    }

    static void SetLetters(_ZS_OBJID page, std::u16string_view text = PAGE_TEXT)
    {
        _ZS_OBJID physical{};
        ASSERT_EQ(L_PGGetPhysicalPage(page, &physical), ZE_OK);
        ASSERT_EQ(L_PPGOpenLPhysicalPage(physical), ZE_OK);
        std::vector<_ZS_LETTER> letters(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            letters[i].code = text[i];
        ASSERT_EQ(L_PPGSetLetters(physical, letters.data(), static_cast<int32_t>(letters.size())), ZE_OK);
        L_PPGCloseLPhysicalPage(physical);
    }

    _ZS_OBJID AddTableParagraph(_ZS_OBJID area, _ZS_OBJID group)
    {
        const _ZS_OBJID table = L_LAAddLTable(area);
        EXPECT_FALSE(IsNullId(table));
        const int32_t height = 300;
        const int32_t width = 800;
        EXPECT_EQ(L_LTSetRows(table, 1, &height), ZE_OK);
        EXPECT_EQ(L_LTSetCols(table, 1, &width), ZE_OK);
        _ZS_OBJID cell{};
        EXPECT_EQ(L_LTGetLCell(table, 0, 0, &cell), ZE_OK);
        EXPECT_EQ(L_LCOpenLCell(cell), ZE_OK);
        const _ZS_OBJID para = L_LCAddLPara(cell);
        EXPECT_FALSE(IsNullId(para));
        EXPECT_EQ(L_LPSetTextRegion(para, CELL_REGION), ZE_OK);
        L_LPCloseLPara(para);
        L_LCCloseLCell(cell);
        EXPECT_EQ(L_LGAddLTableId(group, table), ZE_OK);
        L_LTCloseLTable(table);
        return para;
    }

    static void AddStaleCrossRef(_ZS_OBJID para)
    {
        ASSERT_EQ(L_LPOpenLPara(para), ZE_OK);
        const _ZS_OBJID crossRef = L_LPAddLCrossRef(para);
        ASSERT_FALSE(IsNullId(crossRef));
        EXPECT_EQ(L_LCRSetURL(crossRef, u"http://stale.example"), ZE_OK);
        L_LCRCloseLCrossRef(crossRef);
        L_LPCloseLPara(para);
    }

    // The page as a clean renewal leaves it.
    void ExpectRenewed()
    {
        EXPECT_TRUE(HoldsOnly(CrossRefUrls(m_first), u"www.first.com"));
        EXPECT_TRUE(CrossRefUrls(m_second).empty());
        EXPECT_TRUE(CrossRefUrls(m_overlapping).empty());
        EXPECT_TRUE(HoldsOnly(CrossRefUrls(m_cellPara), u"me@second.org"));
    }

    _ZS_OBJID m_page{};
    _ZS_OBJID m_overlapping{};
    _ZS_OBJID m_first{};
    _ZS_OBJID m_second{};
    _ZS_OBJID m_cellPara{};
};

TEST_F(PageCrossRefsTest, EachAddressGoesToTheFirstParagraphItOverlapsAndStaleOnesGo)
{
    const int32_t openBefore = ZeltoOpenObjectCount();
    EXPECT_EQ(FormatCrossrefOnOnePage(m_page), DF_SUCCESS);
    EXPECT_EQ(ZeltoOpenObjectCount(), openBefore);
    // The address reaching into the second paragraph is the first one's alone; the paragraph left out of the
    // regions for its overlap loses its stale reference and gains none; the cell's paragraph is reached.
    ExpectRenewed();
}

TEST_F(PageCrossRefsTest, AnAddressOnAPageWithoutArticlesIsWarnedAboutAndLeftOut)
{
    m_expected = {"can't find the correct paragraph"};
    const _ZS_OBJID page = NewPage("bare");
    SetLetters(page);
    ClosePage(page);
    EXPECT_EQ(FormatCrossrefOnOnePage(page), DF_SUCCESS);
    EXPECT_EQ(ErrorsWith("can't find the correct paragraph"), 2u);
}

// Whichever single store call fails, the call ends with a result or a warning, leaves nothing open, and the next
// clean renewal gives the page its right references.
TEST_F(PageCrossRefsTest, EveryFailedStoreCallIsReportedAndLeavesThePageWhole)
{
    m_expected = {"FormatCrossrefOnOnePage", "AddNewCrossRef", "WARNING", "ERROR"};
    const int32_t openBefore = ZeltoOpenObjectCount();
    size_t ignoredInWalk = 0;
    for (uint64_t failAt = 1;; ++failAt)
    {
        const size_t errorsBefore = m_log.m_errors.size();
        const size_t ignoredBefore = ErrorsWith("Zelto Error !!! - Ignored");
        ZeltoFailCall(failAt);
        const DFORMAT_ERROR result = FormatCrossrefOnOnePage(m_page);
        ZeltoStopCounting();
        const bool failed = ZeltoChosenCallFailed();
        if (!failed)
        {
            EXPECT_EQ(result, DF_SUCCESS);
            break;
        }
        SCOPED_TRACE("store call " + std::to_string(failAt));
        EXPECT_TRUE(result == DF_SUCCESS || result == DF_STORE_FAILED || result == DF_INTERNAL_FAILED) << result;
        EXPECT_GT(m_log.m_errors.size(), errorsBefore) << "the failure was not posted";
        const bool ignored = ErrorsWith("Zelto Error !!! - Ignored") > ignoredBefore;
        // A failure the walk passes over costs only its object; any other ends the call with a result.
        EXPECT_EQ(result == DF_SUCCESS, ignored);
        ignoredInWalk += ignored;
        EXPECT_EQ(ZeltoOpenObjectCount(), openBefore);

        EXPECT_EQ(FormatCrossrefOnOnePage(m_page), DF_SUCCESS);
        ExpectRenewed();
    }
    EXPECT_GT(ignoredInWalk, 0u);
}

TEST_F(PageCrossRefsTest, CrossReferencesOfAStoredPageAreRenewedNotAdded)
{
    const int32_t openBefore = ZeltoOpenObjectCount();
    const _ZS_OBJID page = NewPage("renewed");
    const std::u16string text = u"see www.example.com today";
    SetLetters(page, text);
    const _ZS_OBJID area = L_LPGAddLArea(m_logical);
    const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
    const _ZS_OBJID body = AddGroup(article, L_GT_BODY);
    // An empty paragraph before the one with the text must not take the address or break the lookup.
    const _ZS_OBJID empty = AddParagraph(area, body, {100, 100, 900, 150}, {4, 4});
    const _ZS_OBJID para = AddParagraph(area, body, {100, 200, 900, 600}, {0, static_cast<int32_t>(text.size())});
    L_LGCloseLGroup(body);
    L_LARTCloseLArticle(article);
    L_LACloseLArea(area);
    ClosePage(page);

    for (int run = 0; run < 2; ++run)
    {
        EXPECT_EQ(FormatCrossrefOnOnePage(page), DF_SUCCESS);
        ASSERT_EQ(CrossRefUrls(para).size(), 1u) << "run " << run;
        EXPECT_TRUE(CrossRefUrls(empty).empty());
        EXPECT_EQ(ZeltoOpenObjectCount(), openBefore);
    }
    EXPECT_NE(CrossRefUrls(para).front().find(u"www.example.com"), std::u16string::npos);
}
