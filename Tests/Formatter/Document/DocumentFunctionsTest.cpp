// The exported document functions through the real store: the whole-storage run, the section, stops and bad
// arguments.
#include "../DFormat/DocFormatter/DocFormatterFixture.h"

#include "Formatter/Document/DocumentSection.h"
#include "Formatter/DocumentFunctions.h"

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

namespace
{
int AskToStop(int /*percent*/)
{
    return 1;
}

std::vector<int> g_reports;
int Record(int percent)
{
    g_reports.push_back(percent);
    return 0;
}

std::vector<_ZS_OBJID> DocumentFonts(_ZS_OBJID document)
{
    std::vector<_ZS_OBJID> fonts;
    EXPECT_EQ(L_DDOpenDLogicalDocument(document), ZE_OK);
    EXPECT_EQ(L_DDInitDFontIterator(document, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        _ZS_OBJID font{};
        EXPECT_EQ(L_DDNextDFontId(document, &font, nullptr), ZE_OK);
        if (IsNullId(font))
            break;
        fonts.push_back(font);
    }
    EXPECT_EQ(L_DDCloseDLogicalDocument(document), ZE_OK);
    return fonts;
}

std::vector<std::u16string> FontNames(const std::vector<_ZS_OBJID>& fonts)
{
    std::vector<std::u16string> names;
    for (const _ZS_OBJID& font : fonts)
    {
        const char16_t* name = nullptr;
        EXPECT_EQ(L_DFGetFontName(font, &name), ZE_OK);
        names.emplace_back(name ? name : u"");
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

class DocumentFunctionsTest : public DocFormatterFixture
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(EndIncrementalSection(), DF_SUCCESS);
        DocFormatterFixture::TearDown();
    }
    // A page with one article, one body group and one paragraph over the letters, and one page font.
    _ZS_OBJID BuildPage(const std::string& name, const std::u16string& fontName)
    {
        const _ZS_OBJID page = NewPage(name);
        const _ZS_OBJID area = L_LPGAddLArea(m_logical);
        const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
        const _ZS_OBJID body = AddGroup(article, L_GT_BODY);
        m_para = AddParagraph(area, body, {100, 200, 900, 600}, {0, PAGE_LETTERS});
        const _ZS_OBJID font = L_LPGAddLFont(m_logical);
        EXPECT_EQ(L_LFSetFontName(font, fontName.c_str()), ZE_OK);
        L_LFCloseLFont(font);
        L_LGCloseLGroup(body);
        L_LARTCloseLArticle(article);
        L_LACloseLArea(area);
        ClosePage(page);
        return page;
    }
    _ZS_OBJID VirtualPage()
    {
        _ZS_OBJID page{};
        const char* stream = nullptr;
        EXPECT_EQ(L_SGetVirtualPage(m_storage, &page, &stream), ZE_OK);
        return page;
    }
    // A page whose one paragraph has a page paragraph style that sets the left indent.
    _ZS_OBJID StyledPage(const std::string& name, int32_t leftIndent)
    {
        const _ZS_OBJID page = BuildPage(name, u"Serif");
        EXPECT_EQ(L_PGOpenPage(page), ZE_OK);
        EXPECT_EQ(L_PGGetLogicalPage(page, &m_logical), ZE_OK);
        const _ZS_OBJID style = L_LPGAddLParaStyle(m_logical);
        _ZS_PARAFORMAT format{};
        format.set = L_PF_LEFTINDENT;
        format.leftIndent = leftIndent;
        EXPECT_EQ(L_LPSSetParFormat(style, format), ZE_OK);
        EXPECT_EQ(L_LPSetLParaStyle(m_para, style), ZE_OK);
        L_PGClosePage(page);
        return page;
    }
    static _ZS_OBJID AttributeOf(_ZS_OBJID para)
    {
        _ZS_OBJID attr{};
        EXPECT_EQ(L_LPGetDParaAttrId(para, &attr), ZE_OK);
        return attr;
    }
    // A page made loose under the name and left without a logical page, so that no reading can take it in; the
    // making leaves it open once, which the caller gives back after the document adopts it.
    static _ZS_OBJID LoosePageWithoutLogicalPage(const std::string& name)
    {
        const _ZS_OBJID page = L_NewZeltoPage(name.c_str(), L_ZP_CREATE);
        EXPECT_FALSE(IsNullId(page));
        return page;
    }
    // The same page adopted by the document, open no more.
    _ZS_OBJID AdoptedUnreadablePage(const std::string& name)
    {
        const _ZS_OBJID loose = LoosePageWithoutLogicalPage(name);
        const _ZS_OBJID page = L_DDAddPage(m_document, name.c_str());
        EXPECT_EQ(page, loose);
        L_PGClosePage(page);
        L_PGClosePage(page);
        return page;
    }
    // A page that reads, an adopted one that cannot be read, and a section started over both, which reports the
    // second.
    struct SectionWithAnUnreadPage
    {
        _ZS_OBJID one;
        _ZS_OBJID unread;
        CDocFormatter& formatter;
    };
    SectionWithAnUnreadPage StartWithAnUnreadPage()
    {
        const _ZS_OBJID one = BuildPage("one", u"Serif");
        const _ZS_OBJID unread = AdoptedUnreadablePage("*unread");
        m_expected = {"calling : L_LPGGetPageSize", "Unable to read a page", "Internal Error - Reading error",
                      "Logical page left out"};
        EXPECT_EQ(StartIncrementalSection(m_storage, 0), DF_INTERNAL_FAILED);
        return {one, unread, *CurrentSection().formatter};
    }
    // What the caller does to such a page: it gets the halves that a page needs.
    void Mend(_ZS_OBJID page)
    {
        ASSERT_EQ(L_PGOpenPage(page), ZE_OK);
        _ZS_OBJID physical{};
        ASSERT_EQ(L_PGGetPhysicalPage(page, &physical), ZE_OK);
        if (IsNullId(physical))
        {
            physical = L_PGAddEmptyPhysicalPage(page);
            ASSERT_FALSE(IsNullId(physical));
            L_PPGCloseLPhysicalPage(physical);
        }
        m_logical = L_PGAddLogicalPage(page);
        ASSERT_FALSE(IsNullId(m_logical));
        ASSERT_EQ(L_LPGSetPageSize(m_logical, {12000, 16000}), ZE_OK);
        ClosePage(page);
    }
    std::vector<_ZS_OBJID> PageOrder()
    {
        std::vector<_ZS_OBJID> pages;
        EXPECT_EQ(L_DDOpenDLogicalDocument(m_document), ZE_OK);
        EXPECT_EQ(L_DDInitPageIterator(m_document), ZE_OK);
        for (;;)
        {
            _ZS_OBJID page{};
            EXPECT_EQ(L_DDNextPage(m_document, &page, nullptr), ZE_OK);
            if (IsNullId(page))
                break;
            pages.push_back(page);
        }
        EXPECT_EQ(L_DDCloseDLogicalDocument(m_document), ZE_OK);
        return pages;
    }
    _ZS_OBJID m_para{};
};

// A section formatted without styles, then a call that forces pages with styles without reading them again: the
// pages are styled all the same, their paragraphs attributed, and each call of the table does so on its own pages.
TEST_F(DocumentFunctionsTest, PagesForcedWithStylesAfterAPlainWorkUpGetTheirAttributes)
{
    struct Case
    {
        const char* what;
        std::function<DFORMAT_ERROR(_ZS_OBJID, _ZS_OBJID)> call;
        bool forcesBoth; // a move forces only the page that moves
    };
    const std::vector<Case> cases{
        {"swap", [&](_ZS_OBJID a, _ZS_OBJID b) { return ChangePageOrder(m_storage, a, b, DF_OPTION_STYLES, nullptr); },
         true},
        {"batch swap",
         [&](_ZS_OBJID a, _ZS_OBJID b)
         {
             const DF_TCommand swap{.code = DF_CMD_SWAP_PAGES, .page = a, .otherPage = b, .mode = DF_OPTION_STYLES};
             return MultipleCommand(m_storage, &swap, 1, nullptr);
         },
         true},
        {"batch move",
         [&](_ZS_OBJID a, _ZS_OBJID b)
         {
             const DF_TCommand move{.code = DF_CMD_MOVE_PAGE, .page = a, .otherPage = b, .mode = DF_OPTION_STYLES};
             return MultipleCommand(m_storage, &move, 1, nullptr);
         },
         false},
    };
    int indent = 100;
    for (const Case& test : cases)
    {
        const _ZS_OBJID first = StyledPage(std::string(test.what) + " 1", indent++);
        const _ZS_OBJID firstPara = m_para;
        const _ZS_OBJID second = StyledPage(std::string(test.what) + " 2", indent++);
        const _ZS_OBJID secondPara = m_para;
        ASSERT_EQ(StartIncrementalSection(m_storage, 0), DF_SUCCESS) << test.what;
        ASSERT_TRUE(IsNullId(AttributeOf(firstPara))) << test.what;

        EXPECT_EQ(test.call(first, second), DF_SUCCESS) << test.what;
        for (const auto& [page, para, forced] :
             {std::tuple{first, firstPara, true}, std::tuple{second, secondPara, test.forcesBoth}})
        {
            EXPECT_EQ(L_GetObjType(AttributeOf(para)), forced ? L_OT_DPARAATTR : L_OT_NONE) << test.what;
            uint32_t state = 0;
            ASSERT_EQ(L_PGGetPageState(page, &state), ZE_OK);
            EXPECT_EQ(state & PAGESTATE_STYLES_DONE, forced ? PAGESTATE_STYLES_DONE : 0) << test.what;
        }
        EXPECT_EQ(EndIncrementalSection(), DF_SUCCESS) << test.what;
    }
}

// A page that cannot be read, added in a section, is reported by the call that adds it and kept out of the page
// map; every later call does its own work, tells that the page is still unread, and can remove it.
TEST_F(DocumentFunctionsTest, AnUnreadableAddedPageIsReportedAndTheSectionGoesOn)
{
    const _ZS_OBJID one = BuildPage("one", u"Serif");
    const _ZS_OBJID two = BuildPage("two", u"Sans");
    ASSERT_EQ(StartIncrementalSection(m_storage, 0), DF_SUCCESS);
    CDocFormatter& formatter = *CurrentSection().formatter;
    m_expected = {"calling : L_LPGGetPageSize", "Unable to read a page", "Internal Error - Reading error"};

    const _ZS_OBJID loose = LoosePageWithoutLogicalPage("*unreadable");
    _ZS_OBJID added{};
    EXPECT_EQ(AddPageToStorage(m_storage, "*unreadable", two, &added, 0, nullptr, nullptr, 0), DF_INTERNAL_FAILED);
    EXPECT_EQ(added, loose) << "the page is in the storage";
    L_PGClosePage(loose);
    EXPECT_FALSE(formatter.m_pages.contains(added));
    EXPECT_TRUE(formatter.m_unreadPages.contains(added));
    EXPECT_EQ(PageOrder(), (std::vector<_ZS_OBJID>{one, two, added}));

    // The swap is made and the pages are worked up, and the call says that the page still cannot be read.
    EXPECT_EQ(ChangePageOrder(m_storage, one, two, 0, nullptr), DF_INTERNAL_FAILED);
    EXPECT_EQ(PageOrder(), (std::vector<_ZS_OBJID>{two, one, added}));
    EXPECT_EQ(formatter.m_pages.at(one).m_pageIndex, 2);
    EXPECT_EQ(formatter.m_pages.at(one).m_pagestate & INTERNAL_PAGESTATE, PAGESTATE_WORKED_UP);
    EXPECT_EQ(UpdatePage(m_storage, one, 0, nullptr, nullptr, 0), DF_INTERNAL_FAILED);
    EXPECT_EQ(MovePage(m_storage, two, one, 0, nullptr), DF_INTERNAL_FAILED);
    EXPECT_EQ(PageOrder(), (std::vector<_ZS_OBJID>{one, two, added}));

    // Removing it takes it out, and the section has nothing left to report.
    EXPECT_EQ(RemovePageFromStorage(m_storage, added, 0, nullptr, nullptr, 0), DF_SUCCESS);
    EXPECT_EQ(PageOrder(), (std::vector<_ZS_OBJID>{one, two}));
    EXPECT_TRUE(formatter.m_unreadPages.empty());
    EXPECT_EQ(UpdatePage(m_storage, one, 0, nullptr, nullptr, 0), DF_SUCCESS);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

// A page added while it cannot be read, then mended and read by UpdatePage, takes its article's place in the
// document's article sequence, as a page readable when added does.
TEST_F(DocumentFunctionsTest, AnAddedPageReadOnceMendedEntersTheArticleSequence)
{
    const _ZS_OBJID one = BuildPage("one", u"Serif");
    ASSERT_EQ(StartIncrementalSection(m_storage, 0), DF_SUCCESS);
    m_expected = {"calling : L_LPGGetPageSize", "Unable to read a page", "Internal Error - Reading error"};
    const _ZS_OBJID loose = LoosePageWithoutLogicalPage("*unreadable");
    _ZS_OBJID added{};
    EXPECT_EQ(AddPageToStorage(m_storage, "*unreadable", one, &added, 0, nullptr, nullptr, 0), DF_INTERNAL_FAILED);
    L_PGClosePage(loose);

    Mend(added);
    ASSERT_EQ(L_PGOpenPage(added), ZE_OK);
    ASSERT_EQ(L_PGGetLogicalPage(added, &m_logical), ZE_OK);
    const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
    L_LGCloseLGroup(AddGroup(article, L_GT_BODY));
    L_LARTCloseLArticle(article);
    ClosePage(added);
    EXPECT_EQ(UpdatePage(m_storage, added, 0, nullptr, nullptr, 0), DF_SUCCESS);

    // The pages of the sequence's articles, in order.
    std::vector<uint16_t> pages;
    EXPECT_EQ(L_DDOpenDLogicalDocument(m_document), ZE_OK);
    EXPECT_EQ(L_DDInitLArticleIterator(m_document, nullptr, L_FALSE), ZE_OK);
    for (_ZS_OBJID id{}; L_DDNextLArticleId(m_document, &id, nullptr) == ZE_OK && !IsNullId(id);)
        pages.push_back(id.page);
    EXPECT_EQ(L_DDCloseDLogicalDocument(m_document), ZE_OK);
    EXPECT_EQ(pages, (std::vector<uint16_t>{added.page}));
}

// A page whose reading failed is tried again by every call, and read once the caller has mended it; until then a
// call that names it says so.
TEST_F(DocumentFunctionsTest, APageWhoseReadingFailedIsReadAgainOnceMended)
{
    const auto [one, unread, formatter] = StartWithAnUnreadPage();
    ASSERT_TRUE(formatter.m_unreadPages.contains(unread));

    EXPECT_EQ(UpdatePage(m_storage, unread, 0, nullptr, nullptr, 0), DF_INTERNAL_FAILED);
    const std::array<DF_TUpdatePageStruct, 1> listed{DF_TUpdatePageStruct{unread, 0}};
    EXPECT_EQ(UpdatePage(m_storage, one, 0, nullptr, listed.data(), 1), DF_INTERNAL_FAILED);
    EXPECT_FALSE(formatter.m_pages.contains(unread));

    Mend(unread);
    EXPECT_EQ(UpdatePage(m_storage, unread, DF_OPTION_STYLES, nullptr, nullptr, 0), DF_SUCCESS);
    ASSERT_TRUE(formatter.m_pages.contains(unread));
    EXPECT_TRUE(formatter.m_unreadPages.empty());
    const CDFPageRecord& page = formatter.m_pages.at(unread);
    EXPECT_EQ(page.m_pageIndex, 2);
    EXPECT_EQ(page.m_pagestate & INTERNAL_PAGESTATE, PAGESTATE_WORKED_UP);
    EXPECT_EQ(page.m_pagestate & PAGESTATE_STYLES_DONE, PAGESTATE_STYLES_DONE) << "forced with the call's options";
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

// A batch that swaps such a page with another reports it while it cannot be read and reads it once mended.
TEST_F(DocumentFunctionsTest, ABatchNamingAnUnreadPageReadsItOnceMended)
{
    const auto [one, unread, formatter] = StartWithAnUnreadPage();

    const std::array<DF_TCommand, 1> swap{
        DF_TCommand{.code = DF_CMD_SWAP_PAGES, .page = one, .otherPage = unread, .mode = 0}};
    EXPECT_EQ(MultipleCommand(m_storage, swap.data(), 1, nullptr), DF_INTERNAL_FAILED);
    EXPECT_FALSE(formatter.m_pages.contains(unread));
    Mend(unread);
    EXPECT_EQ(MultipleCommand(m_storage, swap.data(), 1, nullptr), DF_SUCCESS);
    ASSERT_TRUE(formatter.m_pages.contains(unread));
    EXPECT_EQ(formatter.m_pages.at(unread).m_pagestate & INTERNAL_PAGESTATE, PAGESTATE_WORKED_UP);
    EXPECT_TRUE(formatter.m_unreadPages.empty());
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocumentFunctionsTest, DocFormatterGathersThePagesFontsAndLeavesNothingOpen)
{
    BuildPage("one", u"Serif");
    BuildPage("two", u"Serif");
    ASSERT_TRUE(IsNullId(VirtualPage()));
    g_reports.clear();

    EXPECT_EQ(DocFormatter(m_storage, 0, Record), DF_SUCCESS);
    EXPECT_EQ(DocumentFonts(m_document).size(), 1u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    // The caller's own reports frame the formatter's, which start from nothing: 10 per page read, 10 after saving.
    EXPECT_EQ(g_reports, (std::vector<int>{0, 10, 20, 30, 100}));

    // The virtual page was made, with both its parts; a second run finds it and adds no font.
    const _ZS_OBJID virtualPage = VirtualPage();
    ASSERT_FALSE(IsNullId(virtualPage));
    ASSERT_EQ(L_PGOpenPage(virtualPage), ZE_OK);
    _ZS_OBJID physical{};
    _ZS_OBJID logical{};
    EXPECT_EQ(L_PGGetPhysicalPage(virtualPage, &physical), ZE_OK);
    EXPECT_EQ(L_PGGetLogicalPage(virtualPage, &logical), ZE_OK);
    EXPECT_FALSE(IsNullId(physical));
    EXPECT_FALSE(IsNullId(logical));
    ASSERT_EQ(L_PGClosePage(virtualPage), ZE_OK);
    EXPECT_EQ(DocFormatter(m_storage, 0, nullptr), DF_SUCCESS);
    EXPECT_EQ(VirtualPage(), virtualPage);
    EXPECT_EQ(DocumentFonts(m_document).size(), 1u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    // A one-shot run opens no section.
    EXPECT_FALSE(CurrentSection().formatter);
}

TEST_F(DocumentFunctionsTest, DocFormatterCreatesTheLogicalDocumentOfABareStorage)
{
    const _ZS_OBJID bare = L_NewZeltoStorage("bare storage");
    EXPECT_EQ(DocFormatter(bare, DF_OPTION_HDRFTR, nullptr), DF_SUCCESS);
    _ZS_OBJID document{};
    EXPECT_EQ(L_SGetLogicalDocument(bare, &document), ZE_OK);
    EXPECT_FALSE(IsNullId(document));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    L_CloseZeltoStorage(bare);
}

TEST_F(DocumentFunctionsTest, AStopIsReportedOnceAndTheNextCallFinishes)
{
    const _ZS_OBJID one = BuildPage("one", u"Serif");
    const _ZS_OBJID two = BuildPage("two", u"Sans");
    m_expected = {"DocFormatter Zelto Error !!!"};

    EXPECT_EQ(UpdatePage(m_storage, one, 0, AskToStop, nullptr, 0), DF_STORE_FAILED);
    CDocFormatter* formatter = CurrentSection().formatter.get();
    ASSERT_NE(formatter, nullptr);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    // The stop is not inherited by the next call, which keeps the section's formatter.
    EXPECT_EQ(MovePage(m_storage, one, two, 0, nullptr), DF_SUCCESS);
    EXPECT_EQ(ChangePageOrder(m_storage, one, two, 0, nullptr), DF_SUCCESS);
    EXPECT_EQ(CurrentSection().formatter.get(), formatter);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);

    // Only the batch reports a stop as its own result; the next batch runs.
    EXPECT_EQ(MultipleCommand(m_storage, nullptr, 0, AskToStop), DF_STOPPED);
    EXPECT_EQ(MultipleCommand(m_storage, nullptr, 0, nullptr), DF_SUCCESS);
    EXPECT_EQ(ErrorsWith("DocFormatter Zelto Error !!!"), 2u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocumentFunctionsTest, APageWhoseFontsWereReplacedLendsTheDocumentOnlyItsCurrentFonts)
{
    const _ZS_OBJID one = BuildPage("one", u"Serif");
    BuildPage("two", u"Sans");
    ASSERT_EQ(StartIncrementalSection(m_storage, 0), DF_SUCCESS);
    ASSERT_EQ(UpdatePage(m_storage, one, 0, nullptr, nullptr, 0), DF_SUCCESS);
    EXPECT_EQ(FontNames(DocumentFonts(m_document)), (std::vector<std::u16string>{u"Sans", u"Serif"}));

    // Another client deletes the page's font and gives it a new one.
    ASSERT_EQ(L_PGOpenPage(one), ZE_OK);
    ASSERT_EQ(L_PGGetLogicalPage(one, &m_logical), ZE_OK);
    ASSERT_EQ(L_LPGInitLFontIterator(m_logical, nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID old{};
    ASSERT_EQ(L_LPGNextLFontId(m_logical, &old, nullptr), ZE_OK);
    ASSERT_EQ(L_LFDeleteLFont(old), ZE_OK);
    const _ZS_OBJID font = L_LPGAddLFont(m_logical);
    ASSERT_EQ(L_LFSetFontName(font, u"Mono"), ZE_OK);
    L_LFCloseLFont(font);
    L_PGClosePage(one);

    // Read twice: the second reading finds the same fonts and lends nothing twice.
    for (int run = 0; run < 2; ++run)
    {
        ASSERT_EQ(UpdatePage(m_storage, one, 0, nullptr, nullptr, 0), DF_SUCCESS) << "run " << run;
        EXPECT_EQ(FontNames(DocumentFonts(m_document)), (std::vector<std::u16string>{u"Mono", u"Sans"}))
            << "run " << run;
        ASSERT_TRUE(CurrentSection().formatter);
        EXPECT_EQ(CurrentSection().formatter->m_pages.at(one).m_fonts, (std::vector<_ZS_OBJID>{font}));
        EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    }
    EXPECT_TRUE(m_log.m_errors.empty());
}

TEST_F(DocumentFunctionsTest, APageWhoseDataABatchRemovesIsReadAndStyledAgainInTheSameBatch)
{
    StyledPage("one", 100);
    const _ZS_OBJID onePara = m_para;
    StyledPage("two", 101);
    ASSERT_EQ(DocFormatter(m_storage, DF_OPTION_STYLES, nullptr), DF_SUCCESS);
    // The store keeps what the new virtual page opens.
    const int32_t openBefore = ZeltoOpenObjectCount();
    ASSERT_EQ(StartIncrementalSection(m_storage, DF_OPTION_STYLES), DF_SUCCESS);
    CDocFormatter& formatter = *CurrentSection().formatter;
    ASSERT_EQ(formatter.m_pages.size(), 2u);
    const _ZS_OBJID first = formatter.m_pages.begin()->first;
    const _ZS_OBJID before = AttributeOf(onePara);
    ASSERT_EQ(L_GetObjType(before), L_OT_DPARAATTR);

    const std::array<DF_TCommand, 1> batch{
        DF_TCommand{.code = DF_CMD_REMOVE_PAGE_DATA, .page = first, .mode = DF_OPTION_STYLES}};
    EXPECT_EQ(MultipleCommand(m_storage, batch.data(), 1, nullptr), DF_SUCCESS);

    // The page was read afresh and styled again: a record of its own, a live attribute and the styled state.
    ASSERT_TRUE(formatter.m_pages.contains(first));
    const _ZS_OBJID after = AttributeOf(onePara);
    EXPECT_EQ(L_GetObjType(after), L_OT_DPARAATTR);
    EXPECT_EQ(formatter.LogDoc()->m_paraAttrs.size(), 2u);
    uint32_t state = 0;
    ASSERT_EQ(L_PGGetPageState(first, &state), ZE_OK);
    EXPECT_EQ(state & PAGESTATE_STYLES_DONE, PAGESTATE_STYLES_DONE);
    EXPECT_EQ(EndIncrementalSection(), DF_SUCCESS);
    EXPECT_EQ(ZeltoOpenObjectCount(), openBefore);
}

TEST_F(DocumentFunctionsTest, BadArgumentsChangeNothingAndGiveAnInternalFailure)
{
    const _ZS_OBJID one = BuildPage("one", u"Serif");
    m_expected = {"Bad argument !", "DocFormatter Internal Error !!!"};
    _ZS_OBJID newPage{1, 1, 1};
    const _ZS_OBJID after{};
    DF_TCommand insert{};
    insert.code = DF_CMD_INSERT_PAGE;
    insert.streamName = "*new";
    insert.afterPage = &after; // no room for the new id
    const std::array<DF_TCommand, 2> batch{DF_TCommand{.code = DF_CMD_MOVE_PAGE, .page = one}, insert};

    const std::vector<std::pair<const char*, DFORMAT_ERROR>> results{
        {"no stream", AddPageToStorage(m_storage, nullptr, L_NULL_ID, &newPage, 0, nullptr, nullptr, 0)},
        {"no new page", AddPageToStorage(m_storage, "*new", L_NULL_ID, nullptr, 0, nullptr, nullptr, 0)},
        {"no page list", UpdatePage(m_storage, one, 0, nullptr, nullptr, 2)},
        {"negative count", RemovePageFromStorage(m_storage, one, 0, nullptr, nullptr, -1)},
        {"no commands", MultipleCommand(m_storage, nullptr, 3, nullptr)},
        {"insert without room", MultipleCommand(m_storage, batch.data(), 2, nullptr)},
    };
    for (const auto& [what, result] : results)
        EXPECT_EQ(result, DF_INTERNAL_FAILED) << what;
    EXPECT_TRUE(IsNullId(newPage));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocumentFunctionsTest, TheSectionIsKeptForItsStorageAndTheHeaderStepNeedsOne)
{
    m_expected = {"DocFormatter Zelto Error !!!"};
    EXPECT_EQ(ModifyHeaderFooter(m_storage, nullptr), DF_STORE_FAILED);
    EXPECT_FALSE(CurrentSection().formatter);

    BuildPage("one", u"Serif");
    EXPECT_EQ(StartIncrementalSection(m_storage, 0), DF_SUCCESS);
    CDocFormatter* formatter = CurrentSection().formatter.get();
    ASSERT_NE(formatter, nullptr);
    EXPECT_EQ(formatter->m_pages.size(), 1u);
    EXPECT_EQ(StartIncrementalSection(m_storage, 0), DF_SUCCESS);
    EXPECT_EQ(CurrentSection().formatter.get(), formatter);
    EXPECT_EQ(ModifyHeaderFooter(m_storage, nullptr), DF_SUCCESS);

    // Another storage replaces the section.
    const _ZS_OBJID other = L_NewZeltoStorage("other storage");
    EXPECT_EQ(MultipleCommand(other, nullptr, 0, nullptr), DF_SUCCESS);
    ASSERT_TRUE(CurrentSection().formatter);
    EXPECT_EQ(CurrentSection().formatter->m_storageId, other);
    EXPECT_EQ(EndIncrementalSection(), DF_SUCCESS);
    EXPECT_FALSE(CurrentSection().formatter);
    EXPECT_FALSE(CurrentSection().reader);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    L_CloseZeltoStorage(other);
}

TEST_F(DocumentFunctionsTest, SettingTheFormattingStepsTakesOnlyTheMaskedOnes)
{
    const FormattingSteps before = CurrentFormattingSteps();
    EXPECT_EQ(SetDefaultFormattingValues({0x5 | 0x10, 72, 1, 24, 1}), DF_SUCCESS);
    const FormattingSteps after = CurrentFormattingSteps();
    EXPECT_EQ(after.indent, 72);
    EXPECT_EQ(after.space, before.space);
    EXPECT_EQ(after.lineSpacing, 24);
    EXPECT_EQ(after.extra, before.extra);
    SetDefaultFormattingValues({0xF, before.indent, before.space, before.lineSpacing, before.extra});
}

// A call that re-reads pages counts 65 for each listed page on top of its own share, and reports 10 of that once
// it has its formatter; each listed page is logged.
TEST_F(DocumentFunctionsTest, EachPageFunctionSizesItsProgressByItsListedPages)
{
    const _ZS_OBJID one = BuildPage("one", u"Serif");
    const _ZS_OBJID two = BuildPage("two", u"Sans");
    const std::array<DF_TUpdatePageStruct, 2> listed{DF_TUpdatePageStruct{one, 0}, DF_TUpdatePageStruct{two, 0}};
    const auto updateLines = [&]
    { return std::count(m_log.m_texts.begin(), m_log.m_texts.end(), std::string("UpdatePage : Update Page.")); };

    struct Case
    {
        const char* what;
        std::function<DFORMAT_ERROR()> call;
        int firstReport;
        long updateLines;
    };
    const std::vector<Case> cases{
        {"update alone", [&] { return UpdatePage(m_storage, one, 0, Record, nullptr, 0); }, 10 * 100 / 20, 0},
        {"update with two listed", [&] { return UpdatePage(m_storage, one, 0, Record, listed.data(), 2); },
         10 * 100 / 150, 2},
        {"empty batch", [&] { return MultipleCommand(m_storage, nullptr, 0, Record); }, 10 * 100 / 20, 0},
    };
    for (const Case& test : cases)
    {
        g_reports.clear();
        const auto linesBefore = updateLines();
        EXPECT_EQ(test.call(), DF_SUCCESS) << test.what;
        ASSERT_GE(g_reports.size(), 3u) << test.what;
        EXPECT_EQ(g_reports.front(), 0) << test.what;
        EXPECT_EQ(g_reports[1], test.firstReport) << test.what;
        EXPECT_EQ(g_reports.back(), 100) << test.what;
        EXPECT_EQ(updateLines() - linesBefore, test.updateLines) << test.what;
    }
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(DocumentFunctionsTest, UnloadingFreesASectionLeftOpenAndOtherReasonsDoNothing)
{
    BuildPage("one", u"Serif");
    ASSERT_EQ(StartIncrementalSection(m_storage, 0), DF_SUCCESS);
    ASSERT_GT(ZeltoOpenObjectCount(), m_openBefore);
    for (const unsigned long reason : {DF_PROCESS_ATTACH, DF_THREAD_ATTACH, DF_THREAD_DETACH})
    {
        EXPECT_EQ(DllMain(nullptr, reason, nullptr), 1);
        EXPECT_TRUE(CurrentSection().formatter);
    }
    // The formatter goes with its pages and its logical document, then the reader.
    EXPECT_EQ(DllMain(nullptr, DF_PROCESS_DETACH, nullptr), 1);
    EXPECT_FALSE(CurrentSection().formatter);
    EXPECT_FALSE(CurrentSection().reader);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    // With no section left it has nothing more to free.
    EXPECT_EQ(DllMain(nullptr, DF_PROCESS_DETACH, nullptr), 1);
}
