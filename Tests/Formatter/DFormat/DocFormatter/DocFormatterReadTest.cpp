// Reading a storage into the page map, and the Format work-up, through the real store.
#include "DocFormatterFixture.h"

#include "Formatter/DFormat/DocFormatter/DFReader.h"

namespace
{
// Checks what the storage reader puts into the formatter's page map and what Format makes of it,
// also when a page cannot be read or has lost its record. BuildPage stores a closed page and
// returns its ids, ReadStorage makes a formatter and fills its map from the storage, and the tests
// compare the records with those ids. Format and UpdatePageList run between OpenLogDoc and
// CloseLogDoc. Open-object counts are compared with m_openBefore to show that a step closed what
// it opened.
struct PageIds
{
    _ZS_OBJID page, body, header, headerPara, bodyPara, mcolumn, column, columnPara;
};
} // namespace

class DocFormatterReadTest : public DocFormatterFixture
{
protected:
    // One article with a document header group and a body group, and a multi-column whose one column holds an
    // area with one paragraph.
    PageIds BuildPage(const std::string& name)
    {
        PageIds ids{};
        ids.page = NewPage(name);
        const _ZS_OBJID area = L_LPGAddLArea(m_logical);
        const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
        ids.header = AddGroup(article, L_GT_DOC_HEADER);
        ids.body = AddGroup(article, L_GT_BODY);
        // The three text regions adjoin, 0 to 12, 12 to 100 and 100 to 140, and stay within the
        // page's 200 letters.
        ids.headerPara = AddParagraph(area, ids.header, {100, 50, 900, 150}, {0, 12});
        ids.bodyPara = AddParagraph(area, ids.body, {100, 200, 900, 600}, {12, 100});
        ids.mcolumn = L_LPGAddLMultiColumn(m_logical);
        ids.column = L_LMCOLAddLColumn(ids.mcolumn);
        const _ZS_OBJID columnArea = L_LCOLAddLArea(ids.column);
        // This paragraph lies in the column's area but is listed in the article's body group, so
        // the reader has to find its type through the group and not through its place.
        ids.columnPara = AddParagraph(columnArea, ids.body, {300, 700, 800, 900}, {100, 140});
        // Closing runs from the inside out: groups before their article, the column's area before
        // the column, the column before the multi-column, and the page last.
        for (const _ZS_OBJID group : {ids.header, ids.body})
            L_LGCloseLGroup(group);
        L_LACloseLArea(columnArea);
        L_LCOLCloseLColumn(ids.column);
        L_LMCOLCloseLMultiColumn(ids.mcolumn);
        L_LARTCloseLArticle(article);
        L_LACloseLArea(area);
        ClosePage(ids.page);
        return ids;
    }

    std::unique_ptr<CDocFormatter> ReadStorage(uint32_t options)
    {
        // The null id stands for the virtual page, which these tests do without.
        auto formatter = std::make_unique<CDocFormatter>(m_storage, L_NULL_ID, options);
        CDFReaderStorage reader(formatter.get(), m_storage);
        reader.Read();
        // The reader ends with this method, so its count is kept for the test.
        m_unread = reader.m_unreadPages;
        return formatter;
    }
    int m_unread = 0;
};

TEST_F(DocFormatterReadTest, ReadingFillsEachPageRecordAndLeavesNothingOpen)
{
    const PageIds first = BuildPage("one");
    const PageIds second = BuildPage("two");
    // Shows that building left nothing open, so that a difference further down belongs to the
    // reader.
    ASSERT_EQ(ZeltoOpenObjectCount(), m_openBefore);

    const auto formatter = ReadStorage(0);
    EXPECT_EQ(m_unread, 0);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    ASSERT_EQ(formatter->m_pages.size(), 2u);
    EXPECT_EQ(formatter->m_progressValue, 20);

    for (const PageIds& ids : {first, second})
    {
        const CDFPageRecord& page = formatter->m_pages.at(ids.page);
        EXPECT_TRUE(page.m_pagestate & PAGESTATE_TO_FORMAT);
        // The page less its margins: left 40, top 10, right 12000 - 30 = 11970, bottom 16000 - 20
        // = 15980.
        EXPECT_EQ(page.m_textRect, (_ZS_RECT{40, 10, 11970, 15980}));
        EXPECT_EQ(page.m_headergroup, ids.header);
        EXPECT_EQ(page.m_bodygroup, ids.body);
        EXPECT_EQ(page.m_articles.size(), 1u);

        ASSERT_EQ(page.m_paragraphs.size(), 3u);
        std::vector<std::pair<_ZS_OBJID, int>> types;
        for (const CDFParaRecord& para : page.m_paragraphs)
            types.emplace_back(para.id, para.groupType);
        // Comparing whole vectors checks the order too: the area's two paragraphs as they were
        // added, then the column's.
        EXPECT_EQ(types,
                  (std::vector<std::pair<_ZS_OBJID, int>>{
                      {ids.headerPara, L_GT_DOC_HEADER}, {ids.bodyPara, L_GT_BODY}, {ids.columnPara, L_GT_BODY}}));
        ASSERT_EQ(page.m_headerParas.size(), 1u);
        EXPECT_EQ(page.m_headerParas.begin()->id, ids.headerPara);
        EXPECT_EQ(page.m_headerParas.begin()->textRange, (L_COUNTRANGE{0, 12}));

        ASSERT_EQ(page.m_mcolumns.size(), 1u);
        ASSERT_EQ(page.m_mcolumns.front().columns.size(), 1u);
        EXPECT_EQ(page.m_mcolumns.front().columns.front().areas.size(), 1u);
    }
}

TEST_F(DocFormatterReadTest, ColumnInformationSpansTheColumnsParagraphs)
{
    const PageIds ids = BuildPage("one");
    const auto formatter = ReadStorage(0);
    CDFPageRecord& page = formatter->m_pages.at(ids.page);
    // Reading leaves the content rectangles to this call, so the test makes it by hand instead of
    // running Format.
    formatter->BuildColumnInfo(page);
    // With one paragraph in the one column, the column and the multi-column both shrink to that
    // paragraph's box.
    EXPECT_EQ(page.m_mcolumns.front().columns.front().contentRect, (_ZS_RECT{300, 700, 800, 900}));
    EXPECT_EQ(page.m_mcolumns.front().contentRect, (_ZS_RECT{300, 700, 800, 900}));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocFormatterReadTest, FormatWritesTheStateWithoutTheFormattersOwnBits)
{
    const PageIds ids = BuildPage("one");
    // Set before the reading, so that the record starts with a bit Format has to carry through.
    ASSERT_EQ(L_PGSetPageState(ids.page, PAGESTATE_CROSSREFS_DONE), ZE_OK);
    auto formatter = ReadStorage(0);
    formatter->LogDoc()->OpenLogDoc();
    formatter->Format();
    formatter->LogDoc()->CloseLogDoc();

    const CDFPageRecord& page = formatter->m_pages.at(ids.page);
    // PAGESTATE_TO_FORMAT, which reading had set, is gone, and PAGESTATE_WORKED_UP has taken its
    // place in the record.
    EXPECT_EQ(page.m_pagestate, PAGESTATE_CROSSREFS_DONE | PAGESTATE_WORKED_UP);
    EXPECT_EQ(page.m_mode, 0u);
    EXPECT_TRUE(page.m_paragraphs.empty());
    uint32_t stored = 0;
    ASSERT_EQ(L_PGGetPageState(ids.page, &stored), ZE_OK);
    // The worked-up bit stays in the record; the store gets the state without it.
    EXPECT_EQ(stored, PAGESTATE_CROSSREFS_DONE);

    // A page neither read nor forced is left alone.
    ASSERT_EQ(L_PGSetPageState(ids.page, 0), ZE_OK);
    formatter->LogDoc()->OpenLogDoc();
    formatter->Format();
    formatter->LogDoc()->CloseLogDoc();
    ASSERT_EQ(L_PGGetPageState(ids.page, &stored), ZE_OK);
    // The record still holds PAGESTATE_CROSSREFS_DONE, so a second work-up would have written that
    // bit back. Zero shows that the page was passed over.
    EXPECT_EQ(stored, 0u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocFormatterReadTest, APageOfTheDocumentWithoutARecordIsReportedAndTheOthersAreWorkedUp)
{
    const PageIds lost = BuildPage("lost");
    const PageIds kept = BuildPage("kept");
    auto formatter = ReadStorage(0);
    // The document's own page list keeps the page, so Format meets an id for which the map has no
    // record.
    formatter->m_pages.erase(lost.page);
    m_expected = {"Working up logical page", "Internal Error - Formatting error"};

    formatter->LogDoc()->OpenLogDoc();
    formatter->Format();
    formatter->LogDoc()->CloseLogDoc();
    EXPECT_EQ(ErrorsWith("CDocFormatter::Format : Internal Error - Working up logical page"), 1u);
    EXPECT_EQ(ErrorsWith("Internal Error - Formatting error"), 1u);
    // Of the bits under the mask just the worked-up one is left, so the kept page went through to
    // the end despite the lost one before it.
    EXPECT_EQ(formatter->m_pages.at(kept.page).m_pagestate & INTERNAL_PAGESTATE, PAGESTATE_WORKED_UP);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocFormatterReadTest, AnUnreadablePageCostsOnlyItself)
{
    // A page without a logical page cannot be taken in: the document adopts a bare page made under its name.
    // Both the making and the adoption leave it open.
    ASSERT_FALSE(IsNullId(L_NewZeltoPage("*broken", L_ZP_CREATE)));
    // The same name as above makes the document adopt that bare page instead of making another.
    const _ZS_OBJID broken = L_DDAddPage(m_document, "*broken");
    L_PGClosePage(broken);
    L_PGClosePage(broken);
    const PageIds good = BuildPage("good");
    m_expected = {"calling : L_LPGGetPageSize", "Unable to read a page", "Logical page left out",
                  "Internal Error - Reading error"};

    const auto formatter = ReadStorage(0);
    EXPECT_EQ(m_unread, 1);
    EXPECT_EQ(formatter->m_pages.count(broken), 0u);
    EXPECT_EQ(formatter->m_pages.count(good.page), 1u);
    EXPECT_EQ(ErrorsWith("Logical page left out"), 1u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);

    // The page list walk tries the unreadable page again, which still costs only itself, and numbers the pages
    // in document order.
    const size_t readingErrors = ErrorsWith("Unable to read a page");
    formatter->LogDoc()->OpenLogDoc();
    formatter->UpdatePageList();
    formatter->LogDoc()->CloseLogDoc();
    // The first reading has already logged this text, so the walk is measured by its increase: one
    // more try, one more entry.
    EXPECT_EQ(ErrorsWith("Unable to read a page"), readingErrors + 1);
    EXPECT_EQ(formatter->m_pages.count(broken), 0u);
    EXPECT_TRUE(formatter->m_unreadPages.contains(broken));
    // The unreadable page is first in the document and still takes number 1, which makes the good
    // page 2.
    EXPECT_EQ(formatter->m_pages.at(good.page).m_pageIndex, 2);
    formatter->ClosePages();
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocFormatterReadTest, EachFormatterKeepsItsOwnLastParagraphRectangle)
{
    const PageIds ids = BuildPage("one");
    const auto first = ReadStorage(0);
    // The column's paragraph is read last, so its box is the one that remains.
    EXPECT_EQ(first->m_lastParaRect, (_ZS_RECT{300, 700, 800, 900}));
    const auto second = std::make_unique<CDocFormatter>(m_storage, L_NULL_ID, 0);
    // Made while the first formatter still holds its rectangle and given nothing to read: a value
    // shared between formatters would show up here.
    EXPECT_EQ(second->m_lastParaRect, (_ZS_RECT{}));
    static_cast<void>(ids);
}
