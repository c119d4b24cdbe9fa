// The style step and the page operations of the document formatter, through the real store.
#include "DocFormatterFixture.h"

#include "Formatter/DFormat/DocFormatter/DFReader.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/ZeltoTesting.h"

namespace
{
// Runs the formatter's style step and page operations on small documents whose pages differ in
// indent and font, then checks the document's lists, the page order and the page states in the
// store. Pages are built first; ReadStorage then makes m_formatter with a virtual page and fills
// its map from what the storage holds. Run puts each operation in the frame of opening the
// document, working up the pages, saving and closing again. Some tests call the parts of that
// frame themselves, to look at the pages' m_mode before Format deals with it.
_ZS_PARAFORMAT Indented(int32_t leftIndent)
{
    _ZS_PARAFORMAT format{};
    // The mask says which fields carry a value; the style test asks for the same left-indent bit
    // through IsSet.
    format.set = L_PF_ALIGNMENT | L_PF_LEFTINDENT;
    format.alignment = 1;
    format.leftIndent = leftIndent;
    format.pagination = L_SP_CONTINUE;
    return format;
}
} // namespace

class DocFormatterStylesTest : public DocFormatterFixture
{
protected:
    struct Page
    {
        _ZS_OBJID page, para, font;
    };
    // One paragraph whose page style indents by the given amount; one font of the given name.
    Page BuildPage(const std::string& name, int32_t leftIndent, const char16_t* fontName)
    {
        Page ids{};
        ids.page = NewPage(name);
        const _ZS_OBJID style = L_LPGAddLParaStyle(m_logical);
        EXPECT_EQ(L_LPSSetParFormat(style, Indented(leftIndent)), ZE_OK);
        ids.font = L_LPGAddLFont(m_logical);
        EXPECT_EQ(L_LFSetFontName(ids.font, fontName), ZE_OK);
        const _ZS_OBJID area = L_LPGAddLArea(m_logical);
        const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
        const _ZS_OBJID body = AddGroup(article, L_GT_BODY);
        // The 40 letters matter later, when the weight of a shared style is checked.
        ids.para = AddParagraph(area, body, {100, 200, 900, 600}, {0, 40});
        EXPECT_EQ(L_LPSetLParaStyle(ids.para, style), ZE_OK);
        L_LGCloseLGroup(body);
        L_LARTCloseLArticle(article);
        L_LACloseLArea(area);
        ClosePage(ids.page);
        return ids;
    }
    void ReadStorage(uint32_t options)
    {
        // A storage takes one virtual page and answers a second request with the null id, so a
        // test calls this method once.
        _ZS_OBJID virtualPage = L_SAddNewVirtualPage(m_storage, "*virtual");
        L_PPGCloseLPhysicalPage(L_PGAddEmptyPhysicalPage(virtualPage));
        L_PGClosePage(virtualPage);
        // The store keeps what a new virtual page opens; the formatter must leave nothing more open.
        m_openBefore = ZeltoOpenObjectCount();
        m_formatter = std::make_unique<CDocFormatter>(m_storage, virtualPage, options);
        CDFReaderStorage reader(m_formatter.get(), m_storage);
        reader.Read();
    }
    // One document function's frame: the logical document open around the work, the pages closed after it.
    template <class Work>
    void Run(Work&& work)
    {
        CLogDoc& doc = *m_formatter->LogDoc();
        doc.OpenLogDoc();
        work();
        // Comes after the work because it takes up the pages that the work registered with
        // RegisterToUpdatePageData.
        m_formatter->OpenWorkingPages();
        m_formatter->Format();
        // The document is saved while its pages are still open; ClosePages has to wait for it.
        doc.Save();
        m_formatter->ClosePages();
        doc.CloseLogDoc();
    }
    // Reads the logical document's list, which holds the page order; the formatter's own m_pages
    // is looked up by id.
    std::vector<_ZS_OBJID> PageOrder() const
    {
        std::vector<_ZS_OBJID> order;
        for (const VimaPageHeaderPtr& page : m_formatter->LogDoc()->m_pages)
            order.push_back(page->m_ownID);
        return order;
    }
    std::unique_ptr<CDocFormatter> m_formatter;
};

TEST_F(DocFormatterStylesTest, NearEqualPageStylesShareOneDocumentStyle)
{
    const std::vector<Page> pages{BuildPage("one", 100, u"Serif"), BuildPage("two", 101, u"Serif"),
                                  BuildPage("three", 102, u"Serif")};
    ReadStorage(DF_OPTION_STYLES);
    // Reading alone asks for no style step; this marks the pages for it.
    m_formatter->ForceToFormatAllPage(DF_OPTION_STYLES);
    Run([] {});

    CLogDoc& doc = *m_formatter->LogDoc();
    ASSERT_EQ(doc.m_paraStyles.size(), 1u);
    const VimaDParaStylePtr style = *doc.m_paraStyles.begin();
    // Three pages each lend a paragraph of 40 letters to the style: 3 * 40 = 120.
    EXPECT_EQ(style->m_weight, 120);
    // The indents 100, 101 and 102 share one style, yet each paragraph has attributes of its own,
    // which keep the exact indent.
    EXPECT_EQ(doc.m_paraAttrs.size(), 3u);
    EXPECT_EQ(doc.m_fonts.size(), 1u);
    for (size_t i = 0; i < pages.size(); ++i)
    {
        uint32_t state = 0;
        ASSERT_EQ(L_PGGetPageState(pages[i].page, &state), ZE_OK);
        EXPECT_EQ(state, PAGESTATE_STYLES_DONE);
        // The style and the paragraph's attributes together give the paragraph's own indent.
        ASSERT_EQ(L_PGOpenPage(pages[i].page), ZE_OK);
        _ZS_OBJID attrId{};
        ASSERT_EQ(L_LPGetDParaAttrId(pages[i].para, &attrId), ZE_OK);
        L_PGClosePage(pages[i].page);
        const VimaDParaAttrPtr attr(m_formatter->m_registry->Find(attrId));
        ASSERT_TRUE(attr);
        EXPECT_EQ(attr->m_paraStyle, style);
        // A field set in the attributes overrides the style; one that is not set falls back to it.
        // Either way the third page must come out at 102.
        const int32_t indent =
            attr->m_paraFormat.IsSet(L_PF_LEFTINDENT) ? attr->m_paraFormat.leftIndent : style->m_paraFormat.leftIndent;
        EXPECT_EQ(indent, 100 + static_cast<int32_t>(i));
    }

    // A second run finds every page done and adds nothing.
    m_formatter->ForceToFormatAllPage(DF_OPTION_STYLES);
    Run([] {});
    // Marking all pages again is not enough to repeat the step: pages whose state says the styles
    // are done lend nothing more, so the counts stay.
    EXPECT_EQ(doc.m_paraStyles.size(), 1u);
    EXPECT_EQ(doc.m_paraAttrs.size(), 3u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

namespace
{
// The progress callback is a plain function without a context argument, so its count lives outside
// the test and is reset there.
int g_reports = 0;
int StopAtOnce(int /*percent*/)
{
    ++g_reports;
    // Anything but zero asks the formatter to stop.
    return 1;
}
} // namespace

TEST_F(DocFormatterStylesTest, AStopInTheStyleStepWritesNoPageStateAndTheNextRunFinishes)
{
    const std::vector<Page> pages{BuildPage("one", 100, u"Serif"), BuildPage("two", 101, u"Serif")};
    ReadStorage(DF_OPTION_STYLES);
    m_formatter->ForceToFormatAllPage(DF_OPTION_STYLES);
    // The style step reports once a page: the first report asks to stop.
    g_reports = 0;
    m_formatter->m_progressFunc = StopAtOnce;
    Run([] {});
    // Two pages would give two reports; one shows that the step ended at the first request.
    EXPECT_EQ(g_reports, 1);
    for (const Page& page : pages)
    {
        uint32_t state = 0;
        ASSERT_EQ(L_PGGetPageState(page.page, &state), ZE_OK);
        // No page gets the done bit from a broken-off step, not even the one already reported on.
        EXPECT_EQ(state, 0u);
        // The mark is what lets the next run find the page without another ForceToFormatAllPage.
        EXPECT_NE(m_formatter->m_pages.at(page.page).m_mode, 0u) << "the page keeps its mark";
    }

    m_formatter->m_progressFunc = DontDoAnything;
    // The stop outlasts the run that took it, so it is cleared by hand before the next one.
    m_formatter->m_canceled = false;
    Run([] {});
    // Whatever the stopped run had begun is not doubled: the indents 100 and 101 still end in one
    // style.
    EXPECT_EQ(m_formatter->LogDoc()->m_paraStyles.size(), 1u);
    for (const Page& page : pages)
    {
        uint32_t state = 0;
        ASSERT_EQ(L_PGGetPageState(page.page, &state), ZE_OK);
        EXPECT_EQ(state, PAGESTATE_STYLES_DONE);
    }
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocFormatterStylesTest, APageTakenInAgainStaysInTheDocumentAndLendsOnlyOnce)
{
    const Page one = BuildPage("one", 100, u"Serif");
    const Page two = BuildPage("two", 101, u"Sans");
    ReadStorage(DF_OPTION_STYLES);
    m_formatter->ForceToFormatAllPage(DF_OPTION_STYLES);
    Run([] {});
    CLogDoc& doc = *m_formatter->LogDoc();
    ASSERT_EQ(doc.m_fonts.size(), 2u);
    ASSERT_EQ(doc.m_paraAttrs.size(), 2u);

    Run(
        [&]
        {
            // The page is in the document already, so this reads it afresh instead of adding a
            // second entry.
            m_formatter->AddPage(one.page);
            m_formatter->ForceToFormatPage(one.page, DF_OPTION_STYLES);
        });
    // Page one keeps its first place; a page removed and appended would come after page two.
    EXPECT_EQ(PageOrder(), (std::vector<_ZS_OBJID>{one.page, two.page}));
    // The record's font list is filled anew and not added to, so the font appears once.
    EXPECT_EQ(m_formatter->m_pages.at(one.page).m_fonts, (std::vector<_ZS_OBJID>{one.font}));
    EXPECT_EQ(doc.m_fonts.size(), 2u);
    EXPECT_EQ(doc.m_paraAttrs.size(), 2u);
    uint32_t state = 0;
    ASSERT_EQ(L_PGGetPageState(one.page, &state), ZE_OK);
    EXPECT_EQ(state, PAGESTATE_STYLES_DONE);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocFormatterStylesTest, ReadingPagesAgainForcesThePagesThatShareTheirDocumentHeader)
{
    const Page one = BuildPage("one", 100, u"Serif");
    const Page two = BuildPage("two", 101, u"Serif");
    const Page three = BuildPage("three", 102, u"Serif");
    const Page alone = BuildPage("alone", 103, u"Serif");
    ReadStorage(0);
    Run([] {});
    CLogDoc& doc = *m_formatter->LogDoc();
    doc.OpenLogDoc();
    const _ZS_OBJID article = *m_formatter->m_pages.at(one.page).m_articles.begin();
    // One header shared by three pages makes them relatives; the fourth page stays outside as the
    // control.
    doc.AddHeader(article, {one.page, two.page, three.page}, 0, VimaShape());

    // The header step's bit passes to the relatives of both pages read again, once for the shared header.
    m_formatter->m_options = DF_OPTION_HDRFTR | DF_OPTION_STYLES;
    m_formatter->RegisterToUpdatePageData(one.page);
    m_formatter->RegisterToUpdatePageData(two.page);
    m_formatter->OpenWorkingPages();
    for (const Page& page : {one, two, three})
        EXPECT_EQ(m_formatter->m_pages.at(page.page).m_mode, DF_OPTION_HDRFTR);
    EXPECT_EQ(m_formatter->m_pages.at(alone.page).m_mode, 0u);

    // Without the bit nothing passes on.
    m_formatter->m_options = DF_OPTION_STYLES;
    // The marks of the first half are cleared by hand, since a left-over bit would look like one
    // passed on now.
    for (const Page& page : {one, two, three})
        m_formatter->m_pages.at(page.page).m_mode = 0;
    m_formatter->RegisterToUpdatePageData(one.page);
    m_formatter->OpenWorkingPages();
    for (const Page& page : {one, two, three})
        EXPECT_EQ(m_formatter->m_pages.at(page.page).m_mode, 0u);
    m_formatter->ClosePages();
    doc.CloseLogDoc();
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

// Pages one to five; a header of page one's article on one, two and three, a footer of page three's article on
// three and four, and a header filed under page five's own id on page one.
TEST_F(DocFormatterStylesTest, RelativesAreTheSameWhetherLookedUpForABatchOrWalkedForOnePage)
{
    std::vector<Page> pages;
    for (const char* name : {"one", "two", "three", "four", "five"})
        pages.push_back(BuildPage(name, 100, u"Serif"));
    ReadStorage(0);
    Run([] {});
    CLogDoc& doc = *m_formatter->LogDoc();
    doc.OpenLogDoc();
    // Takes an index from 0, so articleOf(2) is the first article of page three.
    const auto articleOf = [&](int page) { return *m_formatter->m_pages.at(pages[page].page).m_articles.begin(); };
    doc.AddHeader(articleOf(0), {pages[0].page, pages[1].page, pages[2].page}, 0, VimaShape());
    doc.AddFooter(articleOf(2), {pages[2].page, pages[3].page}, 0, VimaShape());
    // The first argument is a page id where the two calls above give an article; the margin cases
    // below depend on this link.
    doc.AddHeader(pages[4].page, {pages[0].page}, 0, VimaShape());

    const uint32_t H = DF_OPTION_HDRFTR;
    const uint32_t M = DF_OPTION_MARGINS;
    struct Case
    {
        // Indexes into pages, from 0; {2} is page three.
        std::vector<int> forced;
        uint32_t options;
        std::vector<uint32_t> modes; // of pages one to five
    };
    // With the header bit, page three reaches one and two by the header and four by the footer.
    // Page one reaches two and three but not four, so relatives of relatives do not count. With
    // the margin bit alone, page three marks just itself, while page five still reaches page one
    // through the header filed under its own id. When both bits are asked for, the shared header
    // and footer pass both on. The style bit is passed to no page.
    const std::vector<Case> cases{
        {{0}, H | DF_OPTION_STYLES, {H, H, H, 0, 0}},
        {{2}, H, {H, H, H, H, 0}},
        {{2}, M, {0, 0, M, 0, 0}},
        {{4}, M, {M, 0, 0, 0, M}},
        {{4}, H, {H, 0, 0, 0, H}},
        {{3}, DF_OPTION_STYLES, {0, 0, 0, 0, 0}},
        {{0, 3}, H | M, {H | M, H | M, H | M, H | M, 0}},
    };
    // Reads the marks and clears them in one go, so the walk and the batch of each case both start
    // from zero.
    const auto modes = [&]
    {
        std::vector<uint32_t> now;
        for (Page& page : pages)
            now.push_back(std::exchange(m_formatter->m_pages.at(page.page).m_mode, 0u));
        return now;
    };
    for (const Case& c : cases)
    {
        // The batch takes its options from the formatter, while the walk gets them as an argument;
        // both must be the same for the comparison to hold.
        m_formatter->m_options = c.options;
        for (const int page : c.forced)
            m_formatter->FindRelativePages(pages[page].page, TObjIdStore(), c.options);
        EXPECT_EQ(modes(), c.modes) << "walked, first page " << c.forced.front() + 1;
        for (const int page : c.forced)
            m_formatter->RegisterToUpdatePageData(pages[page].page);
        m_formatter->OpenWorkingPages();
        EXPECT_EQ(modes(), c.modes) << "batch, first page " << c.forced.front() + 1;
        // Closes what the batch opened before the next case registers its pages.
        m_formatter->ClosePages();
    }

    // A page already handled forces nothing.
    TObjIdStore handled;
    handled.Add(pages[0].page);
    m_formatter->FindRelativePages(pages[0].page, handled, H);
    // The first case marks pages one, two and three from the same start; here the handled page
    // stops the walk before it marks even itself.
    EXPECT_EQ(modes(), (std::vector<uint32_t>(5, 0u)));
    doc.CloseLogDoc();
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocFormatterStylesTest, PageOperationsKeepTheOrderAndTheSharedFont)
{
    const Page one = BuildPage("one", 100, u"Serif");
    const Page two = BuildPage("two", 300, u"Serif");
    const Page three = BuildPage("three", 500, u"Sans");
    ReadStorage(0);
    Run([] {});
    CLogDoc& doc = *m_formatter->LogDoc();
    // Pages one and two share Serif and page three brings Sans, which makes two fonts for three
    // pages.
    EXPECT_EQ(doc.m_fonts.size(), 2u);

    Run([&] { m_formatter->ChangePageOrder(one.page, three.page); });
    // The two named pages change places and the one between them stays.
    EXPECT_EQ(PageOrder(), (std::vector<_ZS_OBJID>{three.page, two.page, one.page}));
    Run([&] { m_formatter->MovePage(three.page, one.page); });
    // The first page is taken out and put behind the second: three, two, one becomes two, one,
    // three.
    EXPECT_EQ(PageOrder(), (std::vector<_ZS_OBJID>{two.page, one.page, three.page}));
    // Page numbers in the records start at 1 and follow the new order.
    EXPECT_EQ(m_formatter->m_pages.at(three.page).m_pageIndex, 3);

    // The shared font stays with its last page.
    Run([&] { m_formatter->RemovePage(two.page); });
    // Page one still uses Serif after page two has gone, and page three still holds Sans.
    EXPECT_EQ(doc.m_fonts.size(), 2u);
    Run([&] { m_formatter->RemovePage(three.page); });
    // Page three was the last to use Sans, so the font leaves with it.
    EXPECT_EQ(doc.m_fonts.size(), 1u);
    EXPECT_EQ(PageOrder(), (std::vector<_ZS_OBJID>{one.page}));
    EXPECT_EQ(m_formatter->m_pages.size(), 1u);

    // Removed pages take their own opens with them; the operations leave nothing open.
    EXPECT_LE(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocFormatterStylesTest, APageWithoutADocumentHeaderLeavesWithItsHeaderGroupAsItWas)
{
    const _ZS_OBJID page = NewPage("one");
    const _ZS_OBJID logical = m_logical;
    const _ZS_OBJID area = L_LPGAddLArea(m_logical);
    const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
    const _ZS_OBJID header = AddGroup(article, L_GT_DOC_HEADER);
    AddParagraph(area, header, {100, 50, 900, 150}, {0, 12});
    L_LGCloseLGroup(header);
    L_LARTCloseLArticle(article);
    L_LACloseLArea(area);
    ClosePage(page);
    ReadStorage(0);
    // Makes sure the reader saw the header group; otherwise the removal would have nothing to
    // spare.
    ASSERT_EQ(m_formatter->m_pages.at(page).m_headerParas.size(), 1u);

    // The removed page's groups are what it takes along until the document is saved.
    int32_t type = 0;
    // The group is looked at inside the work, since Run saves the document straight after it. The
    // type is declared outside so that it can be checked once the frame has closed.
    Run(
        [&]
        {
            m_formatter->RemovePage(page);
            ASSERT_EQ(L_PGOpenPage(page), ZE_OK);
            ASSERT_EQ(L_LPGOpenLLogicalPage(logical), ZE_OK);
            EXPECT_EQ(L_LGGetType(header, &type), ZE_OK);
            L_LPGCloseLLogicalPage(logical);
            L_PGClosePage(page);
        });
    EXPECT_TRUE(m_formatter->m_pages.empty());
    EXPECT_EQ(type, L_GT_DOC_HEADER);
}

TEST_F(DocFormatterStylesTest, AnUpdateThatFailsAtTheMarginsKeepsWhatItReadAndEmptiesTheRest)
{
    const Page ids = BuildPage("one", 100, u"Serif");
    m_expected = {"calling : ", "Unable to Open Page", " - Ignored "};
    ReadStorage(0);
    // The formatter is made anew in each round, and the storage gives out no second virtual page,
    // so the id is kept for all of them.
    const _ZS_OBJID virtualPage = m_formatter->m_virtualPageId;
    // Each run fails one more store call of the update, until the margins' is the one that fails.
    for (uint64_t failAt = 1;; ++failAt)
    {
        // A store call that fails to close leaves its object open; only this run's opens are counted.
        m_formatter.reset();
        const int32_t openBefore = ZeltoOpenObjectCount();
        m_formatter = std::make_unique<CDocFormatter>(m_storage, virtualPage, 0);
        CDFReaderStorage(m_formatter.get(), m_storage).Read();
        CDFPageRecord& page = m_formatter->m_pages.at(ids.page);
        // Set by hand to see whether the bit survives an update that fails.
        page.m_pagestate |= PAGESTATE_WORKED_UP;
        // The page has grown since it was read, and its state has changed.
        ASSERT_EQ(L_PGOpenPage(ids.page), ZE_OK);
        ASSERT_EQ(L_LPGOpenLLogicalPage(page.m_logicalPage), ZE_OK);
        // Each round uses another width, 13001 in the first, so a size left from an earlier round
        // cannot pass for a fresh one.
        const _ZS_SIZE grown{13000 + static_cast<int32_t>(failAt), 17000};
        ASSERT_EQ(L_LPGSetPageSize(page.m_logicalPage, grown), ZE_OK);
        L_LPGCloseLLogicalPage(page.m_logicalPage);
        L_PGClosePage(ids.page);
        ASSERT_EQ(L_PGSetPageState(ids.page, 3), ZE_OK);

        // The log gathers entries over all rounds, so the margins' failure shows as an increase in
        // this round.
        const size_t before = ErrorsWith("L_LPGGetMargin");
        m_formatter->RegisterToUpdatePageData(ids.page);
        // Set right before the update and stopped right after it, so that the calls counted are
        // the update's own and not those of the preparation or of ClosePages.
        ZeltoFailCall(failAt);
        m_formatter->UpdatePagesData();
        ZeltoStopCounting();
        m_formatter->ClosePages();
        // Ends the loop when failAt passes the update's last store call: then no call fails, and
        // the test stops here instead of going round for ever.
        ASSERT_TRUE(ZeltoChosenCallFailed()) << "the update never reached the margins";
        // Some other call was the one that failed; the next round tries the call after it.
        if (ErrorsWith("L_LPGGetMargin") == before)
            continue;

        EXPECT_EQ(ErrorsWith("CDocFormatter::UpdatePageData calling : L_LPGGetMargin"), 1u);
        // The stored state 3 has replaced the old one, the update has asked for formatting, and
        // the worked-up bit set above is still there.
        EXPECT_EQ(page.m_pagestate, 3u | PAGESTATE_TO_FORMAT | PAGESTATE_WORKED_UP);
        // The size is read before the margins, so the new one has already arrived.
        EXPECT_EQ(page.m_pagesize, grown);
        // From here on the record must be empty and not hold the earlier reading, which would no
        // longer fit the new size.
        EXPECT_TRUE(page.m_paragraphs.empty());
        EXPECT_TRUE(page.m_mcolumns.empty());
        EXPECT_TRUE(page.m_areaZones.empty());
        EXPECT_TRUE(IsNullId(page.m_bodygroup));
        // The failed page leaves the queue too and is not tried again by the next update.
        EXPECT_TRUE(m_formatter->m_pagesToUpdate.empty());
        // Measured against this round's count, since earlier rounds may have left objects open.
        EXPECT_EQ(ZeltoOpenObjectCount(), openBefore);
        break;
    }
}
