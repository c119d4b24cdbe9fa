// The document's pages and its article sequence, against the store's own page order and sequence.
#include "DocumentFixture.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Document/VimaLogDoc.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <algorithm>
#include <map>
#include <random>
#include <string>

namespace
{
// The name is a copy, so a list of pages stays usable after the iterator has moved on.
struct StoredPage
{
    _ZS_OBJID id;
    std::string name;
};
} // namespace

class LogDocPagesTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_doc = LoadDoc();
    }
    // A new page with `articles` articles, entered into the sequence through the mirror.
    VimaPageHeaderPtr NewPage(const std::string& name, int articles, const VimaPtr& after = nullptr)
    {
        // Without a page to follow, the new page goes to the end; otherwise it goes right behind
        // the given one.
        const VimaPageHeaderPtr page =
            after ? m_doc->InsertPage(after, ("*" + name).c_str()) : m_doc->AddPage(("*" + name).c_str());
        const _ZS_OBJID logical = L_PGAddLogicalPage(page->m_ownID);
        for (int i = 0; i < articles; ++i)
        {
            const _ZS_OBJID article = L_LPGAddLArticle(logical);
            L_LARTCloseLArticle(article);
            // Adding an article to the logical page does not enter it in the document's sequence;
            // this call does. The articles go in one by one, so each must land behind the earlier
            // ones of its page.
            m_doc->InsertLArticle(page->m_ownID, article);
            m_articles[page->m_ownID.page].push_back(article);
        }
        L_LPGCloseLLogicalPage(logical);
        return page;
    }
    std::vector<StoredPage> StoredPages()
    {
        std::vector<StoredPage> pages;
        EXPECT_EQ(L_DDInitPageIterator(m_document), ZE_OK);
        _ZS_OBJID id{};
        const char* name = nullptr;
        while (L_DDNextPage(m_document, &id, &name) == ZE_OK && !IsNullId(id))
            pages.push_back({id, name ? name : ""});
        return pages;
    }
    std::vector<_ZS_OBJID> StoredSequence()
    {
        return StoredIds(m_document, L_DDInitLArticleIterator, L_DDNextLArticleId);
    }
    // The sequence the store must hold: each page's articles, in the store's page order.
    std::vector<_ZS_OBJID> SequenceInPageOrder()
    {
        // Built from the store's page order and the test's own record of articles, without the
        // mirror, so an error in the mirror cannot hide itself. A removed page adds nothing,
        // because its record has been erased.
        std::vector<_ZS_OBJID> ids;
        for (const StoredPage& page : StoredPages())
            for (const _ZS_OBJID& article : m_articles[page.id.page])
                ids.push_back(article);
        return ids;
    }
    void ExpectMirrorEqualsStore(const VimaTypedPtr<VimaLogDoc>& doc)
    {
        // Removed pages stay in the store until the next save.
        std::vector<StoredPage> stored = StoredPages();
        // Pages queued for removal are taken out before the comparison, since the mirror has
        // already dropped them.
        std::erase_if(stored, [&](const StoredPage& s)
                      { return std::ranges::find(doc->m_removedPageIds, s.id) != doc->m_removedPageIds.end(); });
        ASSERT_EQ(doc->m_pages.size(), stored.size());
        auto page = doc->m_pages.begin();
        for (const StoredPage& s : stored)
        {
            EXPECT_EQ((*page)->m_ownID, s.id);
            EXPECT_EQ((*page)->m_name, s.name);
            // For a page without articles the lookup makes an empty entry on either side, and the
            // two empty lists compare equal.
            const auto& articles = doc->m_pageArticles[s.id.page];
            EXPECT_EQ(std::vector<_ZS_OBJID>(articles.begin(), articles.end()), m_articles[s.id.page]);
            ++page;
        }
    }

    VimaTypedPtr<VimaLogDoc> m_doc;
    std::map<uint16_t, std::vector<_ZS_OBJID>> m_articles; // by page number, in page order
};

TEST_F(LogDocPagesTest, SwapMoveAndRemoveKeepTheArticlesInPageOrderThroughSaveAndReload)
{
    // The fixed seed makes the generator give the same numbers on each run, so a failing step can
    // be reproduced.
    std::mt19937 random(20240611);
    int made = 0;
    // The article counts run 0, 1, 2, 0, 1, 2.
    for (int i = 0; i < 6; ++i)
        NewPage("p" + std::to_string(made++), i % 3); // some pages without articles
    for (int step = 0; step < 60; ++step)
    {
        std::vector<VimaPageHeaderPtr> pages(m_doc->m_pages.begin(), m_doc->m_pages.end());
        const auto pick = [&] { return pages[random() % pages.size()]; };
        switch (random() % 5)
        {
        case 0:
            // Both picks can be the same page, so swapping a page with itself, or below moving it
            // behind itself, must leave the order intact.
            m_doc->ChangePageOrder(pick(), pick());
            break;
        case 1:
            m_doc->MovePageAfter(pick(), pick());
            break;
        case 2:
            // A null target moves the page to the front.
            m_doc->MovePageAfter(pick(), nullptr);
            break;
        case 3:
            // At least two pages remain, so pick never divides by zero.
            if (pages.size() > 2)
            {
                const VimaPageHeaderPtr gone = pick();
                m_articles.erase(gone->m_ownID.page);
                m_doc->RemovePage(gone);
            }
            break;
        default:
            NewPage("p" + std::to_string(made++), 1 + random() % 2, random() % 2 ? pick() : nullptr);
            break;
        }
        // No save has run yet: moves and removals have to reach the stored sequence at once.
        ASSERT_EQ(StoredSequence(), SequenceInPageOrder()) << "after step " << step;
        ExpectMirrorEqualsStore(m_doc);
    }
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_TRUE(m_doc->m_removedPageIds.empty());
    const auto reloaded = LoadDoc();
    ExpectMirrorEqualsStore(reloaded);
    EXPECT_EQ(StoredSequence(), SequenceInPageOrder());
    // The document has no fonts, styles or headers here, so its pages are its only children.
    EXPECT_EQ(reloaded->Children().size(), reloaded->m_pages.size());
    EXPECT_TRUE(m_log.m_errors.empty());
}

TEST_F(LogDocPagesTest, RemovedPageLeavesTheStoreAtSaveEvenAfterAReload)
{
    const VimaPageHeaderPtr first = NewPage("a", 1);
    NewPage("b", 1);
    m_doc->RemovePage(first);
    EXPECT_EQ(StoredSequence(), m_articles[m_doc->m_pages.front()->m_ownID.page]); // out of the sequence at once
    EXPECT_EQ(StoredPages().size(), 2u);                                           // the page itself waits
    EXPECT_EQ(m_doc->m_pages.size(), 1u);
    EXPECT_EQ(m_doc->Children().size(), 1u);

    // The removed page is still in the store, so this load meets it again. Without the queue it
    // would come back into the mirror and outlive the save.
    m_doc->Load(nullptr); // keeps the queued removal
    EXPECT_EQ(m_doc->m_removedPageIds.size(), 1u);
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_EQ(StoredPages().size(), 1u);
    EXPECT_EQ(ZeltoOpenCount(m_document), 0);
}

TEST_F(LogDocPagesTest, InsertPageAfterAPageTheDocumentDoesNotHoldIsRefusedBeforeTheStore)
{
    NewPage("a", 0);
    const VimaPtr stranger = VimaFactory::Create(VN_PAGEHEADER);
    stranger->m_ownID = AddPageWithLogicalPage("elsewhere"); // stored, but not in this mirror's list
    const size_t storedBefore = StoredPages().size();
    const size_t childrenBefore = m_doc->Children().size();
    // The stranger is a stored page, so the refusal has to come from the mirror's own list. The
    // unchanged counts show that no page and no child was made first.
    EXPECT_THROW(m_doc->InsertPage(stranger, "*x"), _ZE_ERROR);
    EXPECT_EQ(StoredPages().size(), storedBefore);
    EXPECT_EQ(m_doc->Children().size(), childrenBefore);
    EXPECT_EQ(m_log.m_errors.size(), 1u);

    // A page with the null id puts the new page first.
    const VimaPtr none = VimaFactory::Create(VN_PAGEHEADER);
    // The id decides: this page is not in the list either, but its null id asks for the front
    // instead of being refused.
    const VimaPageHeaderPtr front = m_doc->InsertPage(none, "*front");
    EXPECT_EQ(m_doc->m_pages.front(), front);
    EXPECT_EQ(StoredPages().front().id, front->m_ownID);
    EXPECT_EQ(front->m_name, "*front");
}

TEST_F(LogDocPagesTest, AnArticleOfAPageWithoutArticlesFollowsTheNearestEarlierPageThatHasOne)
{
    const VimaPageHeaderPtr a = NewPage("a", 2);
    NewPage("b", 0);
    const VimaPageHeaderPtr c = NewPage("c", 0);
    const _ZS_OBJID logical = LogicalPageOf(c->m_ownID);
    const _ZS_OBJID article = L_LPGAddLArticle(logical);
    // Page b has no articles, so the search backwards from c passes over it and stops at a. The
    // sequence becomes the two articles of a, then this one.
    m_doc->InsertLArticle(c->m_ownID, article);
    m_articles[c->m_ownID.page].push_back(article);
    EXPECT_EQ(StoredSequence().back(), article);
    // The first page, or one with no earlier articles, starts the sequence.
    const VimaPageHeaderPtr zero = NewPage("zero", 0, m_doc->InsertPage(VimaFactory::Create(VN_PAGEHEADER), "*z"));
    (void)zero;
    // The order z, zero, a, b, c becomes c, z, zero, a, b. No page stands before c now, so its
    // article must move ahead of those of a.
    m_doc->MovePageAfter(c, nullptr);
    EXPECT_EQ(StoredSequence().front(), article);
    EXPECT_EQ(StoredSequence(), SequenceInPageOrder());
    (void)a;
}

TEST_F(LogDocPagesTest, ASecondLoadDuplicatesNothing)
{
    NewPage("a", 1);
    NewPage("b", 2);
    m_doc->Load(nullptr);
    // Counted after one reload, so that the second is compared with a mirror in the same state.
    const size_t children = m_doc->Children().size();
    m_doc->Load(nullptr);
    EXPECT_EQ(m_doc->Children().size(), children);
    EXPECT_EQ(m_doc->m_pages.size(), 2u);
    ExpectMirrorEqualsStore(m_doc);
}

TEST_F(LogDocPagesTest, DumpShowsArticlesWithoutMirrorsByTheirIds)
{
    const VimaPageHeaderPtr a = NewPage("a", 1);
    char* buffer = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    m_doc->Dump(file, 0, 0);
    std::fclose(file);
    const std::string text(buffer, size);
    std::free(buffer);
    const _ZS_OBJID article = m_articles[a->m_ownID.page][0];
    // NewPage makes its articles in the store alone, so no mirror exists and the address is
    // printed as zero. The "1, 1" puts the article one level down, second after the page header at
    // "1, 0".
    const std::string block = "************************ Begin Vima Object ************************\n1, 1: VimaLArticle "
                              "[0x00000000]\n  Obj Id: (" +
                              std::to_string(article.section) + ", " + std::to_string(article.page) + ", " +
                              std::to_string(article.localId) +
                              ")\n************************ End Vima Object ************************\n\n";
    EXPECT_TRUE(text.ends_with(block)) << text;
    EXPECT_NE(text.find("0, 0: LogDoc ["), std::string::npos);
    EXPECT_NE(text.find("1, 0: PageHeader ["), std::string::npos);
}
