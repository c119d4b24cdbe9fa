// Headers and footers, pages and names of the cache, through the store.
#include "LogDocFixture.h"

#include "Vima/Core/DFError.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/ZeltoTesting.h"

#include <algorithm>

// Drives a CLogDoc through headers and footers, page moves, style naming, attribute weights,
// failed saves and its own destruction, then checks its members, the store or a second cache
// loaded from the same store. LoadedCache opens, loads and closes the document, so the tests that
// use it change a cache whose document is closed. The fixture's log gathers warnings and errors as
// they happen; where a test expects it empty, a stray warning fails the test too.
class LogDocHdrFooterTest : public LogDocFixture
{
};

TEST_F(LogDocHdrFooterTest, OddAndEvenHeadersKeepTheirPagesWhenPageIdsAreOutOfDocumentOrder)
{
    const auto doc = LoadedCache();
    // Ids ascend in creation order; the document order is c, a, d, b.
    const _ZS_OBJID a = doc->InsertPageAndOpen("*a", L_NULL_ID);
    // The second argument is the page to insert after and null means the front, so the list grows
    // from a to a b, then c a b, then c a d b.
    const _ZS_OBJID b = doc->InsertPageAndOpen("*b", a);
    const _ZS_OBJID c = doc->InsertPageAndOpen("*c", L_NULL_ID);
    const _ZS_OBJID d = doc->InsertPageAndOpen("*d", a);
    // The store shows a header on logical pages.
    for (const _ZS_OBJID& page : {a, b, c, d})
    {
        // Page c gets its logical page below, where both articles are made on it. Each added
        // logical page comes back open and has to be closed.
        if (page != c)
            L_LPGCloseLLogicalPage(L_PGAddLogicalPage(page));
        L_PGClosePage(page);
    }
    std::vector<_ZS_OBJID> order;
    for (const VimaPageHeaderPtr& page : doc->m_pages)
        order.push_back(page->m_ownID);
    ASSERT_EQ(order, (std::vector<_ZS_OBJID>{c, a, d, b}));

    const _ZS_OBJID logical = L_PGAddLogicalPage(c);
    const _ZS_OBJID oddArticle = L_LPGAddLArticle(logical);
    const _ZS_OBJID evenArticle = L_LPGAddLArticle(logical);
    L_LARTCloseLArticle(oddArticle);
    L_LARTCloseLArticle(evenArticle);
    L_LPGCloseLLogicalPage(logical);
    // In the order c, a, d, b the odd places are c and d, the even ones a and b. Counted by id, a
    // and c would be odd, and a would wrongly get the odd header.
    doc->AddHeader(oddArticle, {c, d}, L_WHERE_ODDPAGE, VimaShape());
    doc->AddHeader(evenArticle, {a, b}, L_WHERE_EVENPAGE, VimaShape());
    doc->Save();
    ASSERT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
    // The narrow sets are back after the write.
    EXPECT_EQ(doc->FindHeaderFooter(oddArticle)->m_pageIds, (VimaIdSet{c, d}));
    EXPECT_EQ(doc->FindHeaderFooter(evenArticle)->m_pageIds, (VimaIdSet{a, b}));

    const auto again = LoadedCache();
    for (const auto& [page, article] : std::vector<std::pair<_ZS_OBJID, _ZS_OBJID>>{
             {c, oddArticle}, {a, evenArticle}, {d, oddArticle}, {b, evenArticle}})
        EXPECT_EQ(again->GetPageHeader(page), article);
    EXPECT_EQ(again->FindHeaderFooter(oddArticle)->m_pageIds, (VimaIdSet{c, d}));
    EXPECT_EQ(again->FindHeaderFooter(evenArticle)->m_pageIds, (VimaIdSet{a, b}));
}

TEST_F(LogDocHdrFooterTest, HeaderAndFooterOfOneArticleAndTheirRemoval)
{
    const auto doc = LoadedCache();
    const _ZS_OBJID article{1, 1, 77};
    const _ZS_OBJID p1{0, 1, 1}, p2{0, 2, 1};
    const auto header = doc->AddHeader(article, {p1, p2}, 0, VimaShape());
    EXPECT_EQ(header->m_wherevisible, L_WHERE_EVERYWHERE);
    EXPECT_EQ(doc->AddHeader(article, {}, L_WHERE_ODDPAGE, VimaShape()), header);
    EXPECT_EQ(header->m_wherevisible, L_WHERE_EVERYWHERE) << "no pages, no change";
    // Refilled from its pages, the header takes their outline; no pages or no outline leave the one it has.
    const VimaShape first(_ZS_RECT{100, 200, 5000, 600});
    const VimaShape moved(_ZS_RECT{100, 300, 5000, 700});
    doc->AddHeader(article, {p1}, 0, first);
    EXPECT_EQ(header->m_shape, first);
    doc->AddHeader(article, {}, 0, moved);
    EXPECT_EQ(header->m_shape, first) << "no pages, no change";
    doc->AddHeader(article, {p2}, 0, VimaShape());
    EXPECT_EQ(header->m_shape, first) << "no outline, no change";
    doc->AddHeader(article, {p2}, 0, moved);
    EXPECT_EQ(header->m_shape, moved);
    EXPECT_EQ(header->m_pageIds, (VimaIdSet{p1, p2}));
    // One article can be header and footer at once, with an object for each. The lookup by article
    // gives the header while there is one and the footer after that.
    const auto footer = doc->AddFooter(article, {p1}, 0, VimaShape());
    EXPECT_NE(footer, header);
    EXPECT_EQ(doc->FindHeaderFooter(article), header);
    EXPECT_EQ(doc->GetPageFooter(p1), article);
    EXPECT_TRUE(IsNullId(doc->GetPageHeader(_ZS_OBJID{0, 9, 9})));

    // Removal goes page by page: without p1 the header lives on for p2, and losing p2, its last
    // page, drops the object. The footer entry of p1 is not touched.
    doc->RemoveHeader(article, p1);
    EXPECT_TRUE(IsNullId(doc->GetPageHeader(p1)));
    EXPECT_EQ(doc->GetPageFooter(p1), article);
    doc->RemoveHeader(article, p2);
    EXPECT_FALSE(doc->m_hdrFooters.contains(header));
    EXPECT_EQ(doc->FindHeaderFooter(article), footer);
}

TEST_F(LogDocHdrFooterTest, SaveRenamesOnlyGeneratedNamesAboveTheCount)
{
    const auto doc = LoadedCache();
    std::vector<VimaDParaStylePtr> styles;
    for (int32_t indent : {10, 20, 30, 40})
    {
        ParagraphStyle value;
        value.paraFormat.set = L_PF_LEFTINDENT;
        value.paraFormat.leftIndent = indent;
        styles.push_back(doc->AddParaStyle(value));
    }
    // A name is held by the style and by the set of names in use, so both change together; an old
    // name left in the set would still count as taken.
    const auto rename = [&](size_t i, const std::u16string& name)
    {
        doc->m_paraStyleNames.erase(styles[i]->m_styleName);
        styles[i]->m_styleName = name;
        doc->m_paraStyleNames.insert(name);
    };
    rename(0, u"Emphasis");
    rename(1, u"Style 12");
    rename(2, u"Style 9");
    // This has to follow the rename of styles[1], which frees Style 2; the other way round, that
    // rename would erase the name entered here.
    rename(3, u"Style 2");
    styles[2]->m_state = 0;
    // With four styles, 12 lies above the count and becomes the lowest free number, 1, freed by
    // the first rename. Style 2 lies within the count and stays, and Emphasis is not a generated
    // name. Style 9 is above the count but has state 0.
    doc->Save();
    EXPECT_EQ(styles[0]->m_styleName, u"Emphasis");
    EXPECT_EQ(styles[1]->m_styleName, u"Style 1");
    EXPECT_EQ(styles[2]->m_styleName, u"Style 9") << "a host style keeps its name";
    EXPECT_EQ(styles[3]->m_styleName, u"Style 2");
    EXPECT_TRUE(doc->m_paraStyleNames.contains(u"Style 1"));
    EXPECT_FALSE(doc->m_paraStyleNames.contains(u"Style 12"));
}

TEST_F(LogDocHdrFooterTest, AttributesMoveTheirWeightWithThem)
{
    const auto doc = LoadedCache();
    ParagraphStyle v1, v2;
    v1.paraFormat.set = v2.paraFormat.set = L_PF_SPACEBEFORE;
    v1.paraFormat.spaceBefore = 100;
    v2.paraFormat.spaceBefore = 200;
    const auto s1 = doc->AddParaStyle(v1);
    const auto s2 = doc->AddParaStyle(v2);
    doc->Save();
    const auto a1 = doc->AddParaAttr({VimaParaFormat(), s1}, 120);
    const auto a2 = doc->AddParaAttr({VimaParaFormat(), s1}, 30);
    EXPECT_NE(a1, a2);
    EXPECT_FALSE(IsNullId(a1->m_ownID));
    // A style's weight is the sum over its attributes, here 120 + 30. Refiling a2 carries its 30
    // to s2, and removing a1 takes the other 120 away.
    EXPECT_EQ(s1->m_weight, 150);
    doc->RefileParaAttr(a2, s2);
    EXPECT_EQ(s1->m_weight, 120);
    EXPECT_EQ(s2->m_weight, 30);
    EXPECT_EQ(doc->m_paraAttrByStyle.count(s2), 1u);
    doc->RemoveParaAttr(a1);
    EXPECT_EQ(s1->m_weight, 0);
    EXPECT_EQ(doc->m_paraAttrByStyle.count(s1), 0u);
    EXPECT_EQ(doc->m_paraAttrByStyle.count(s2), 1u);
    doc->RemoveParaAttr(VimaPtr());
    doc->Save();
    EXPECT_EQ(StoredParaAttrs(), std::vector<_ZS_OBJID>{a2->m_ownID});
    EXPECT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
}

TEST_F(LogDocHdrFooterTest, PageOperationsAndTheOpenGuard)
{
    const auto doc = NewCache();
    doc->OpenLogDoc();
    doc->OpenLogDoc();
    doc->Load();
    const _ZS_OBJID a = doc->InsertPageAndOpen("*a", L_NULL_ID);
    const _ZS_OBJID b = doc->InsertPageAndOpen("*b", _ZS_OBJID{0, 99, 1});
    L_PGClosePage(a);
    L_PGClosePage(b);
    doc->MovePage(b, _ZS_OBJID{0, 99, 1});
    EXPECT_EQ(doc->m_pages.front()->m_ownID, b) << "an unknown page 2 moves page 1 to the front";
    // An unknown page is met in three ways: MovePage takes it as the front, RemovePage logs a
    // warning and goes on, and ChangePageOrder throws.
    doc->RemovePage(_ZS_OBJID{0, 99, 1});
    ASSERT_EQ(m_log.m_errors.size(), 1u);
    EXPECT_EQ(m_log.m_errors[0].text, "WARNING: Can't found pageID in the pagelist");
    EXPECT_THROW(doc->ChangePageOrder(a, _ZS_OBJID{0, 99, 1}), CDFError);
    doc->RemovePage(a);
    EXPECT_EQ(doc->m_pages.size(), 1u);
    doc->CloseLogDoc();
    doc->CloseLogDoc();
    EXPECT_EQ(doc->GetOpenState(), CLogDoc::OpenState::Closed);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(LogDocHdrFooterTest, ACacheDestroyedOpenClosesTheDocumentOnceAndAFailingCloseIsAWarning)
{
    // Destroys the cache and returns how many store calls that took. The call numbered failAt is
    // made to fail, 0 fails none, and no error may leave the destructor.
    const auto destroyCounting = [](CLogDocPtr& doc, uint64_t failAt)
    {
        ZeltoFailCall(failAt);
        EXPECT_NO_THROW(doc.Reset());
        return ZeltoStopCounting();
    };
    // Made directly and not by NewCache, which would keep a second reference in m_docs; this way
    // Reset drops the last one and runs the destructor.
    CLogDocPtr closed = CLogDoc::Create(m_storage, m_document, &m_registry);
    EXPECT_EQ(destroyCounting(closed, 0), 0u) << "a closed cache makes no store call";

    CLogDocPtr open = CLogDoc::Create(m_storage, m_document, &m_registry);
    open->OpenLogDoc();
    EXPECT_EQ(destroyCounting(open, 0), 1u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    EXPECT_TRUE(m_log.m_errors.empty());

    CLogDocPtr failing = CLogDoc::Create(m_storage, m_document, &m_registry);
    failing->OpenLogDoc();
    // The close is the one call counted above, so failing call 1 fails the close.
    destroyCounting(failing, 1);
    EXPECT_TRUE(ZeltoChosenCallFailed());
    const auto warnings = std::count_if(m_log.m_errors.begin(), m_log.m_errors.end(),
                                        [](const auto& e) { return e.text == "WARNING: Destructor Error !!!!!"; });
    EXPECT_EQ(warnings, 1);
    // The failed close left the document open in the store.
    EXPECT_EQ(L_DDCloseDLogicalDocument(m_document), ZE_OK);
    m_log.m_errors.clear();
}

TEST_F(LogDocHdrFooterTest, ASaveThatFailsStillPutsTheNarrowPageSetsBack)
{
    const auto doc = LoadedCache();
    const _ZS_OBJID a = doc->InsertPageAndOpen("*a", L_NULL_ID);
    const _ZS_OBJID b = doc->InsertPageAndOpen("*b", a);
    for (const _ZS_OBJID& page : {a, b})
    {
        L_LPGCloseLLogicalPage(L_PGAddLogicalPage(page));
        L_PGClosePage(page);
    }
    const _ZS_OBJID logical = LogicalPageOf(a);
    const _ZS_OBJID article = L_LPGAddLArticle(logical);
    L_LARTCloseLArticle(article);
    doc->AddHeader(article, {a}, L_WHERE_ODDPAGE, VimaShape());
    // A font whose store object another client deleted: writing it fails and the save throws.
    const _ZS_OBJID gone = L_DDAddDFont(m_document);
    L_DFCloseDFont(gone);
    ASSERT_EQ(L_DFDeleteDFont(gone), ZE_OK);
    // The cached font is built around the deleted id and entered in both sets, so the save takes
    // it for a font the store already has.
    VimaDFontPtr font(doc->CreateChild(VN_DFONT, gone));
    font->m_fontAttr.name = u"Gone";
    doc->m_fonts.insert(font);
    doc->m_storedFonts.insert(font);

    EXPECT_THROW(doc->Save(), _ZE_ERROR);
    // The set must be {a} again although an exception ended the save: a widened set left behind
    // would pass for the header's real pages in later calls.
    EXPECT_EQ(doc->FindHeaderFooter(article)->m_pageIds, (VimaIdSet{a}));
}
