/*
 * Checks how the mirror of a document header or footer is written to the store and read back. The
 * tests build a mirror with MakeHdrFooter, save it under the fixture's document, and compare it
 * with what the store's own iterator gives or with a second mirror loaded through the same id.
 * Links need care: a mirror names page headers, while the store lists logical pages, so expected
 * ids go through LogicalPageOf. SetUp runs the base SetUp first, because the pages and the article
 * are made in its document.
 */
#include "DocumentFixture.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Document/VimaDHdrFooter.h"

#include <cstdio>
#include <string>

namespace
{
std::string DumpText(VimaNode& node)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    node.DumpNode(file);
    // open_memstream brings buffer and size up to date on a flush or close, so the stream is
    // closed before they are read. The buffer then belongs to the caller, hence the free after the
    // copy.
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}
} // namespace

class HdrFooterTest : public DocumentFixture
{
protected:
    // The mirror gets no id, so its first Save has to add the object. The kind is passed on
    // unchecked, which lets a test hand in a value that is neither header nor footer.
    VimaDHdrFooterPtr MakeHdrFooter(int32_t kind)
    {
        VimaDHdrFooterPtr hf(VimaFactory::Create(VN_DHDRFOOTER));
        hf->SetRegistry(&m_registry);
        hf->m_hdrfooter = kind;
        hf->m_wherevisible = L_WHERE_ODDPAGE;
        hf->m_article = m_article;
        hf->m_shape.SetRect(10, 20, 300, 60);
        return hf;
    }
    // A fresh mirror that is given just the registry and the id, so the values compared with the
    // saved mirror come in through Load.
    VimaDHdrFooterPtr Reload(_ZS_OBJID id)
    {
        VimaDHdrFooterPtr hf(VimaFactory::Create(VN_DHDRFOOTER));
        hf->SetRegistry(&m_registry);
        hf->m_ownID = id;
        hf->Load(nullptr);
        return hf;
    }
    std::vector<_ZS_OBJID> LinkedLogicalPages(_ZS_OBJID hf)
    {
        return StoredIds(hf, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId);
    }
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_page1 = AddPageWithLogicalPage("p1");
        m_page2 = AddPageWithLogicalPage("p2");
        m_article = L_LPGAddLArticle(LogicalPageOf(m_page1));
        L_LARTCloseLArticle(m_article);
        // Counted again, because the base SetUp took its count before the pages and the article
        // existed.
        m_openBefore = ZeltoOpenObjectCount();
    }

    _ZS_OBJID m_page1{}, m_page2{}, m_article{};
};

TEST_F(HdrFooterTest, KindChoosesTheAddAndEveryPageIsLinkedThenReadBackAsPageHeaders)
{
    for (const int32_t kind : {L_HF_HEADER, L_HF_FOOTER})
    {
        const VimaDHdrFooterPtr hf = MakeHdrFooter(kind);
        hf->m_pageIds = {m_page1, m_page2};
        hf->Save(m_document, VN_DHDRFOOTER);
        ASSERT_FALSE(IsNullId(hf->m_ownID));
        EXPECT_EQ(m_registry.Find(hf->m_ownID), hf);
        EXPECT_EQ(LinkedLogicalPages(hf->m_ownID),
                  (std::vector<_ZS_OBJID>{LogicalPageOf(m_page1), LogicalPageOf(m_page2)}));

        // The store lists logical pages, so Load has to find the page header of each one to fill
        // m_pageIds.
        const VimaDHdrFooterPtr back = Reload(hf->m_ownID);
        EXPECT_EQ(back->m_hdrfooter, kind);
        EXPECT_EQ(back->m_wherevisible, L_WHERE_ODDPAGE);
        EXPECT_EQ(back->m_article, m_article);
        EXPECT_EQ(back->m_shape, hf->m_shape);
        EXPECT_EQ(back->m_pageIds, (VimaIdSet{m_page1, m_page2}));
        // Equal sets after a load mean that a save straight afterwards finds no link to add or
        // remove.
        EXPECT_EQ(back->m_storedPageIds, back->m_pageIds);
    }
    EXPECT_TRUE(m_log.m_errors.empty());
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HdrFooterTest, SavingChangesOnlyWhatChangedAndASecondSaveSendsNothing)
{
    const VimaDHdrFooterPtr hf = MakeHdrFooter(L_HF_HEADER);
    hf->m_pageIds = {m_page1, m_page2};
    hf->Save(m_document, VN_DHDRFOOTER);

    // The stored set is still {page1, page2} and the current one becomes {page2}, so the
    // difference is one unlink, for page1.
    hf->m_pageIds.erase(m_page1);
    hf->Save(m_document, VN_DHDRFOOTER);
    EXPECT_EQ(LinkedLogicalPages(hf->m_ownID), std::vector<_ZS_OBJID>{LogicalPageOf(m_page2)});
    EXPECT_EQ(hf->m_storedPageIds, VimaIdSet{m_page2});

    // Linked again behind the mirror's back: an unchanged mirror sends no unlink for it.
    ASSERT_EQ(L_DHFAddLLogicalPage(hf->m_ownID, LogicalPageOf(m_page1)), ZE_OK);
    // Both sets hold page2 alone, so no difference is found and the foreign link to page1
    // survives. Writing the whole list anew would leave one link instead of two.
    hf->Save(m_document, VN_DHDRFOOTER);
    EXPECT_EQ(LinkedLogicalPages(hf->m_ownID).size(), 2u);
    EXPECT_TRUE(m_log.m_errors.empty());
}

TEST_F(HdrFooterTest, APageWhoseLogicalPageCannotBeFoundIsNotLinked)
{
    const VimaDHdrFooterPtr hf = MakeHdrFooter(L_HF_FOOTER);
    const _ZS_OBJID gone{m_page2.section, m_page2.page, 999}; // no such page header
    hf->m_pageIds = {m_page1, gone};
    hf->Save(m_document, VN_DHDRFOOTER);
    // A failed lookup is logged and the page skipped, without an exception: page1 before it is
    // linked all the same.
    EXPECT_EQ(LinkedLogicalPages(hf->m_ownID), std::vector<_ZS_OBJID>{LogicalPageOf(m_page1)});
    ASSERT_EQ(m_log.m_errors.size(), 1u);
    EXPECT_NE(m_log.m_errors[0].text.find("L_PGGetLogicalPage"), std::string::npos);
    EXPECT_EQ(m_log.m_errors[0].module, "VIMA");
    EXPECT_EQ(m_log.m_errors[0].sourceFile, "Vima/Document/VimaDHdrFooter.cpp");
}

TEST_F(HdrFooterTest, AFailedWriteIsThrownAndLeavesNothingOpen)
{
    const VimaDHdrFooterPtr hf = MakeHdrFooter(L_HF_HEADER);
    hf->m_article = L_NULL_ID; // the store takes no header without its article
    EXPECT_THROW(hf->Save(m_document, VN_DHDRFOOTER), _ZE_ERROR);
    // The object is added before its article is refused, so the mirror already has an id here. The
    // exception must still pass through a close of that object.
    ASSERT_FALSE(IsNullId(hf->m_ownID));
    EXPECT_EQ(ZeltoOpenCount(hf->m_ownID), 0);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    ASSERT_EQ(m_log.m_errors.size(), 1u);
    EXPECT_NE(m_log.m_errors[0].text.find("L_DHFSetLArticleId"), std::string::npos);
}

TEST_F(HdrFooterTest, AnUnknownKindWithoutIdAddsNothing)
{
    const VimaDHdrFooterPtr hf = MakeHdrFooter(5);
    // Filled beforehand to show that Save empties it: with no object in the store, the set would
    // claim a link that does not exist.
    hf->m_storedPageIds = {m_page1};
    hf->Save(m_document, VN_DHDRFOOTER);
    EXPECT_TRUE(IsNullId(hf->m_ownID));
    EXPECT_TRUE(hf->m_storedPageIds.empty());
    EXPECT_TRUE(m_log.m_errors.empty());
}

TEST_F(HdrFooterTest, LoadedShapeIsTheMirrorsOwn)
{
    const VimaDHdrFooterPtr hf = MakeHdrFooter(L_HF_HEADER);
    hf->Save(m_document, VN_DHDRFOOTER);
    const VimaDHdrFooterPtr back = Reload(hf->m_ownID);
    // The stored shape is changed after the reload. If the mirror kept a pointer into the store's
    // rectangles instead of its own copy, the change would show in it.
    ASSERT_EQ(L_DHFOpenHdrFooter(hf->m_ownID), ZE_OK);
    _ZS_RECT other{1, 2, 3, 4};
    ASSERT_EQ(L_DHFSetShape(hf->m_ownID, _ZS_SHAPE{other, 1, &other}), ZE_OK);
    L_DHFCloseHdrFooter(hf->m_ownID);
    EXPECT_EQ(back->m_shape, hf->m_shape);
}

TEST_F(HdrFooterTest, DumpNamesTheVisibilityAndListsThePagesInIdOrder)
{
    struct Case
    {
        int32_t where;
        const char* lines;
    };
    for (const Case& c : {Case{L_WHERE_EVERYWHERE, "  WhereVisible   :   L_WHERE_EVERYWHERE\n  Logical Pages   : \n"},
                          Case{L_WHERE_FIRSTPAGE, "  WhereVisible   :   L_WHERE_FIRSTPAGE\n  Logical Pages   : \n"},
                          Case{3, "  WhereVisible   :   Logical Pages   : \n"}})
    {
        const VimaDHdrFooterPtr hf = MakeHdrFooter(L_HF_HEADER);
        hf->m_wherevisible = c.where;
        hf->m_pageIds = {m_page2, m_page1};
        const std::string text = DumpText(*hf);
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix check.
        EXPECT_EQ(text.rfind(" VimaDHdrFooter\n", 0), 0u);
        EXPECT_NE(text.find(c.lines), std::string::npos) << text;
        const auto idLine = [](_ZS_OBJID id)
        { return "  Obj Id: (" + std::to_string(id.section) + ", " + std::to_string(id.page) + ", 1)\n"; };
        // The ids went in as page2, page1 and must come out as page1, page2.
        EXPECT_TRUE(text.ends_with(idLine(m_page1) + idLine(m_page2))) << text;
    }
}
