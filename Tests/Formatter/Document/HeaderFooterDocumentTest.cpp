// Document headers and footers found by the whole-storage run, through the real store: running titles and page
// numbers become one header and one footer on the virtual page, alternating titles an odd and an even one, and
// formatting again or adding a page duplicates nothing.
#include "../DFormat/DocFormatter/DocFormatterFixture.h"

#include "Formatter/DFormat/DocFormatter/DFReader.h"
#include "Formatter/DocumentFunctions.h"
#include "Formatter/Formatter.h"
#include "Tests/Support/PageSketch.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr DFOptions HEADERS_AND_FOOTERS = DF_OPTION_HDRFTR;

const std::u16string BODY = u"The committee met in the spring and again in the autumn of the year under review, and "
                            u"its members agreed on the figures that the following chapters present in detail.";

template <class Next>
std::vector<_ZS_OBJID> Children(Next next)
{
    std::vector<_ZS_OBJID> ids;
    for (;;)
    {
        _ZS_OBJID id{};
        EXPECT_EQ(next(&id), ZE_OK);
        if (IsNullId(id))
            return ids;
        ids.push_back(id);
    }
}

struct StoredHeader
{
    int32_t type = 0;
    int32_t whereVisible = 0;
    size_t pages = 0;
    _ZS_OBJID article{};
};

// The logical document's header and footer records, as the store holds them.
std::vector<StoredHeader> StoredHeaders(_ZS_OBJID document)
{
    std::vector<StoredHeader> headers;
    EXPECT_EQ(L_DDOpenDLogicalDocument(document), ZE_OK);
    EXPECT_EQ(L_DDInitDHdrFooterIterator(document, nullptr, L_FALSE), ZE_OK);
    for (const _ZS_OBJID& id : Children([&](_ZS_OBJID* out) { return L_DDNextDHdrFooterId(document, out, nullptr); }))
    {
        StoredHeader header;
        EXPECT_EQ(L_DHFGetType(id, &header.type), ZE_OK);
        EXPECT_EQ(L_DHFGetWhereVisible(id, &header.whereVisible), ZE_OK);
        EXPECT_EQ(L_DHFGetLArticleId(id, &header.article), ZE_OK);
        EXPECT_EQ(L_DHFInitLLogicalPageIterator(id, nullptr, L_FALSE), ZE_OK);
        header.pages = Children([&](_ZS_OBJID* out) { return L_DHFNextLLogicalPageId(id, out, nullptr); }).size();
        headers.push_back(header);
    }
    EXPECT_EQ(L_DDCloseDLogicalDocument(document), ZE_OK);
    return headers;
}

// "kind/where-visible xpages" for each record, headers first.
std::string Outline(const std::vector<StoredHeader>& headers)
{
    std::vector<std::string> entries;
    for (const StoredHeader& header : headers)
        entries.push_back(std::string(header.type == L_HF_HEADER ? "header" : "footer") + "/" +
                          std::to_string(header.whereVisible) + " x" + std::to_string(header.pages));
    std::sort(entries.begin(), entries.end(), std::greater<>());
    std::string text;
    for (const std::string& entry : entries)
        text += (text.empty() ? "" : ", ") + entry;
    return text;
}

// The page-number fields of a paragraph, as page letter ranges.
std::vector<L_COUNTRANGE> PageNumberFields(_ZS_OBJID para)
{
    std::vector<L_COUNTRANGE> fields;
    EXPECT_EQ(L_LPInitLFieldCodeIterator(para, nullptr, L_FALSE), ZE_OK);
    L_COUNTRANGE region{};
    for (const _ZS_OBJID& field :
         Children([&](_ZS_OBJID* out) { return L_LPNextLFieldCode(para, &region, out, nullptr); }))
    {
        uint32_t type = 0;
        EXPECT_EQ(L_LFCGetType(field, &type), ZE_OK);
        L_COUNTRANGE range{};
        EXPECT_EQ(L_LFCGetRange(field, &range), ZE_OK);
        if (type == L_FC_PAGENUMBER)
            fields.push_back(range);
    }
    return fields;
}

// Group types under an article, nested groups included, counted.
void CountGroupTypes(_ZS_OBJID group, std::map<int32_t, int>& counts)
{
    int32_t type = 0;
    EXPECT_EQ(L_LGGetType(group, &type), ZE_OK);
    ++counts[type];
    EXPECT_EQ(L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE), ZE_OK);
    L_OBJTYPE kind{};
    for (const _ZS_OBJID& child :
         Children([&](_ZS_OBJID* out) { return L_LGNextLGrouplikeId(group, out, &kind, nullptr); }))
        if (L_GetObjType(child) == L_OT_LGROUP)
            CountGroupTypes(child, counts);
}

// Each top group of the logical page's articles, in their order.
template <typename Visit>
void ForEachArticleGroup(_ZS_OBJID logical, Visit visit)
{
    EXPECT_EQ(L_LPGInitArticleIterator(logical, nullptr, L_FALSE), ZE_OK);
    for (const _ZS_OBJID& article : Children([&](_ZS_OBJID* out) { return L_LPGNextArticleId(logical, out, nullptr); }))
    {
        EXPECT_EQ(L_LARTInitLGrouplikeIterator(article, nullptr, L_FALSE), ZE_OK);
        L_OBJTYPE kind{};
        for (const _ZS_OBJID& child :
             Children([&](_ZS_OBJID* out) { return L_LARTNextLGrouplikeId(article, out, &kind, nullptr); }))
            if (L_GetObjType(child) == L_OT_LGROUP)
                visit(child);
    }
}

std::map<int32_t, int> GroupTypes(_ZS_OBJID logical)
{
    std::map<int32_t, int> counts;
    ForEachArticleGroup(logical, [&](_ZS_OBJID group) { CountGroupTypes(group, counts); });
    return counts;
}

int StopAtOnce(int /*percent*/)
{
    return 1;
}

std::u16string TextOf(_ZS_OBJID para)
{
    const char16_t* text = nullptr;
    EXPECT_EQ(L_LPGetText(para, &text), ZE_OK);
    return text == nullptr ? u"" : text;
}

// The paragraphs that the page's articles list, nested groups included, in their order.
void ListedParagraphs(_ZS_OBJID group, std::vector<_ZS_OBJID>& paragraphs)
{
    EXPECT_EQ(L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE), ZE_OK);
    L_OBJTYPE kind{};
    for (const _ZS_OBJID& member :
         Children([&](_ZS_OBJID* out) { return L_LGNextLGrouplikeId(group, out, &kind, nullptr); }))
        if (L_GetObjType(member) == L_OT_LGROUP)
            ListedParagraphs(member, paragraphs);
        else if (L_GetObjType(member) == L_OT_LPARA)
            paragraphs.push_back(member);
}

std::vector<_ZS_OBJID> ListedParagraphsOf(_ZS_OBJID page)
{
    _ZS_OBJID logical{};
    EXPECT_EQ(L_PGGetLogicalPage(page, &logical), ZE_OK);
    std::vector<_ZS_OBJID> paragraphs;
    ForEachArticleGroup(logical, [&](_ZS_OBJID group) { ListedParagraphs(group, paragraphs); });
    return paragraphs;
}

// The alignment the document shows for the paragraph: that of its document paragraph attribute where it has a
// document style, else its own with its page style's.
int32_t ShownAlignment(_ZS_OBJID para)
{
    _ZS_OBJID attribute{};
    _ZS_OBJID style{};
    EXPECT_EQ(L_LPGetDParaAttrId(para, &attribute), ZE_OK);
    if (!IsNullId(attribute))
    {
        EXPECT_EQ(L_DPGetDParaStyleId(attribute, &style), ZE_OK);
    }
    _ZS_PARAFORMAT format{};
    const _ZE_ERROR read =
        IsNullId(style) ? L_LPGetParFormat(para, &format, L_TRUE) : L_DPGetParFormat(attribute, &format, L_TRUE);
    EXPECT_EQ(read, ZE_OK);
    return format.alignment;
}
} // namespace

class HeaderFooterDocumentTest : public DocFormatterFixture
{
protected:
    struct RunningPage
    {
        _ZS_OBJID page{}, logical{}, title{}, body{}, footer{}, secondFooter{};
    };

    // A page with a title at the top, a body paragraph and a footer line near the bottom, each in its own area
    // and area group, all in the body group of one article; the letters are the three texts in that order. A
    // second footer line, when given, stands under the first; the footer's top is given in page units.
    RunningPage AddRunningPage(const std::u16string& title, const std::u16string& footer, _ZS_OBJID after = {},
                               const std::u16string& secondFooter = {}, int32_t footerTop = 15000)
    {
        RunningPage made;
        const std::string name = "*page" + std::to_string(++m_pageCount);
        made.page =
            IsNullId(after) ? L_DDAddPage(m_document, name.c_str()) : L_DDInsertPage(m_document, after, name.c_str());
        const _ZS_OBJID physical = L_PGAddEmptyPhysicalPage(made.page);
        const std::u16string text = title + BODY + footer + secondFooter;
        std::vector<_ZS_LETTER> letters(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            letters[i].code = text[i];
        // The body runs over three lines.
        for (const size_t lineEnd : {title.size() + 60, title.size() + 120})
            letters[lineEnd].makeUp = L_MAKEUP_LINE_END;
        EXPECT_EQ(L_PPGSetLetters(physical, letters.data(), static_cast<int32_t>(letters.size())), ZE_OK);
        L_PPGCloseLPhysicalPage(physical);
        made.logical = m_logical = L_PGAddLogicalPage(made.page);
        EXPECT_EQ(L_LPGSetPageSize(m_logical, {12000, 16000}), ZE_OK);
        EXPECT_EQ(L_LPGSetMargin(m_logical, {500, 500, 500, 500}), ZE_OK);
        const _ZS_OBJID article = L_LPGAddLArticle(m_logical);
        const _ZS_OBJID group = AddGroup(article, L_GT_BODY);
        const auto inArea = [&](_ZS_RECT rect, int32_t low, int32_t high)
        {
            const _ZS_OBJID area = L_LPGAddLArea(m_logical);
            _ZS_SHAPE shape{};
            shape.boundingBox = rect;
            shape.numberOfRects = 1;
            shape.rects = &rect;
            EXPECT_EQ(L_LASetShape(area, shape), ZE_OK);
            const _ZS_OBJID areaGroup = L_LGAddLGroup(group);
            EXPECT_EQ(L_LGSetType(areaGroup, L_GT_AREA), ZE_OK);
            const _ZS_OBJID para = AddParagraph(area, areaGroup, rect, {low, high});
            L_LGCloseLGroup(areaGroup);
            L_LACloseLArea(area);
            return para;
        };
        const auto titleEnd = static_cast<int32_t>(title.size());
        const auto bodyEnd = titleEnd + static_cast<int32_t>(BODY.size());
        made.title = inArea({3000, 600, 9000, 900}, 0, titleEnd);
        made.body = inArea({1000, 2000, 11000, 12000}, titleEnd, bodyEnd);
        const auto footerEnd = bodyEnd + static_cast<int32_t>(footer.size());
        made.footer = inArea({5000, footerTop, 7000, footerTop + 300}, bodyEnd, footerEnd);
        if (!secondFooter.empty())
            made.secondFooter =
                inArea({5000, footerTop + 350, 7000, footerTop + 650}, footerEnd, static_cast<int32_t>(text.size()));
        L_LGCloseLGroup(group);
        L_LARTCloseLArticle(article);
        ClosePage(made.page);
        return made;
    }

    static std::u16string PageLabel(int n) { return u"Page " + std::u16string(1, static_cast<char16_t>(u'0' + n)); }

    _ZS_OBJID VirtualPage()
    {
        _ZS_OBJID page{};
        const char* stream = nullptr;
        EXPECT_EQ(L_SGetVirtualPage(m_storage, &page, &stream), ZE_OK);
        return page;
    }
    _ZS_OBJID VirtualLetters()
    {
        _ZS_OBJID physical{};
        EXPECT_EQ(L_PGGetPhysicalPage(VirtualPage(), &physical), ZE_OK);
        return physical;
    }
    int32_t VirtualLetterCount()
    {
        int32_t count = 0;
        EXPECT_EQ(L_PPGGetNumberOfLetters(VirtualLetters(), &count), ZE_OK);
        return count;
    }

    int m_pageCount = 0;
};

namespace
{
// A document formatter of the storage with every page read into its page map, as a run begins.
struct ReadStorage
{
    ReadStorage(_ZS_OBJID storage, _ZS_OBJID virtualPage)
        : formatter(storage, virtualPage, HEADERS_AND_FOOTERS), reader(&formatter, storage)
    {
        reader.m_logDocId = formatter.LogDoc()->m_ownID;
        reader.Read();
        formatter.UpdatePageList();
    }
    ~ReadStorage()
    {
        formatter.ClosePages();
        reader.Close();
    }
    ReadStorage(const ReadStorage&) = delete;
    ReadStorage& operator=(const ReadStorage&) = delete;

    CDocFormatter formatter;
    CDFReaderStorage reader;
};

// The ids of the page's candidate header and footer lines, in id order.
std::vector<_ZS_OBJID> CandidateLines(const CDFPageRecord& page)
{
    std::vector<_ZS_OBJID> ids;
    for (const CDFParaList* lines : {&page.m_headerParas, &page.m_footerParas})
        for (const CDFParaRecord& line : *lines)
            ids.push_back(line.id);
    std::sort(ids.begin(), ids.end(), ObjIdOrder());
    return ids;
}
} // namespace

TEST_F(HeaderFooterDocumentTest, ARunningTitleAndPageNumbersBecomeOneHeaderAndOneFooter)
{
    std::vector<RunningPage> pages;
    for (int n = 1; n <= 5; ++n)
        pages.push_back(AddRunningPage(u"Annual Report", PageLabel(n)));
    ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);

    EXPECT_EQ(Outline(StoredHeaders(m_document)), "header/7 x5, footer/7 x5");
    for (const RunningPage& page : pages)
    {
        const std::vector<L_COUNTRANGE> fields = PageNumberFields(page.footer);
        ASSERT_EQ(fields.size(), 1u);
        L_COUNTRANGE footer{};
        EXPECT_EQ(L_LPGetTextRegion(page.footer, &footer), ZE_OK);
        EXPECT_EQ(fields[0], (L_COUNTRANGE{footer.high - 1, footer.high})) << "over the digit";
        EXPECT_EQ(TextOf(page.body), BODY);
        const std::map<int32_t, int> groups = GroupTypes(page.logical);
        EXPECT_EQ(groups.count(L_GT_DOC_HEADER), 1u);
        EXPECT_EQ(groups.count(L_GT_DOC_FOOTER), 1u);
    }
    // The virtual page holds one title and one footer line.
    EXPECT_EQ(VirtualLetterCount(), static_cast<int32_t>(std::u16string(u"Annual Report").size() + 6));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HeaderFooterDocumentTest, AlternatingTitlesGiveAnOddAndAnEvenHeader)
{
    for (int n = 1; n <= 6; ++n)
        AddRunningPage(n % 2 == 1 ? u"Annual Report" : u"Financial Notes", PageLabel(n));
    ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);

    // Read back from the store, where the odd and even page lists carry their partner pages too.
    std::vector<int32_t> headerVisibility;
    for (const StoredHeader& header : StoredHeaders(m_document))
        if (header.type == L_HF_HEADER)
            headerVisibility.push_back(header.whereVisible);
    std::sort(headerVisibility.begin(), headerVisibility.end());
    EXPECT_EQ(headerVisibility, (std::vector<int32_t>{L_WHERE_ODDPAGE, L_WHERE_EVENPAGE}));
}

TEST_F(HeaderFooterDocumentTest, FormattingAgainAndAddingAPageDuplicateNothing)
{
    std::vector<RunningPage> pages;
    for (int n = 1; n <= 4; ++n)
        pages.push_back(AddRunningPage(u"Annual Report", PageLabel(n)));
    ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);
    const int32_t letters = VirtualLetterCount();
    ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);
    EXPECT_EQ(VirtualLetterCount(), letters);

    pages.push_back(AddRunningPage(u"Annual Report", PageLabel(5), pages.back().page));
    ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);

    EXPECT_EQ(Outline(StoredHeaders(m_document)), "header/7 x5, footer/7 x5");
    EXPECT_EQ(VirtualLetterCount(), letters);
    for (const RunningPage& page : pages)
    {
        EXPECT_EQ(PageNumberFields(page.footer).size(), 1u);
        const std::map<int32_t, int> groups = GroupTypes(page.logical);
        EXPECT_EQ(groups.at(L_GT_DOC_HEADER), 1);
        EXPECT_EQ(groups.at(L_GT_DOC_FOOTER), 1);
        EXPECT_EQ(TextOf(page.title), u"Annual Report");
        EXPECT_EQ(TextOf(page.body), BODY);
    }
}

TEST_F(HeaderFooterDocumentTest, AStopGivesTheWorkedUpPagesTheirLinesBack)
{
    for (int n = 1; n <= 3; ++n)
        AddRunningPage(u"Annual Report", PageLabel(n));
    // A run without the step makes the virtual page; the pages' lines are then all possible ones.
    ASSERT_EQ(DocFormatter(m_storage, 0, nullptr), DF_SUCCESS);
    ReadStorage read(m_storage, VirtualPage());
    CDocFormatter& formatter = read.formatter;
    formatter.ForceToFormatAllPage(HEADERS_AND_FOOTERS);
    formatter.OpenWorkingPages();
    std::map<_ZS_OBJID, std::vector<_ZS_OBJID>, ObjIdOrder> before;
    for (auto& [id, page] : formatter.m_pages)
    {
        formatter.FindPossibleHeaderFooters(page);
        page.m_pagestate |= PAGESTATE_WORKED_UP;
        before[id] = CandidateLines(page);
    }
    ASSERT_EQ(before.size(), 3u);
    formatter.m_progressFunc = StopAtOnce;

    EXPECT_THROW(formatter.FormatHeaderFooter(), _ZE_ERROR);
    for (auto& [id, page] : formatter.m_pages)
        EXPECT_EQ(CandidateLines(page), before[id]);
}

// A page worked on alone whose lines are those of the header its neighbours keep rejoins that header: the header
// is rebuilt in its article for all its pages, not split off into a header of its own.
TEST_F(HeaderFooterDocumentTest, APageWorkedOnAloneRejoinsTheHeaderItsNeighboursKeep)
{
    std::vector<RunningPage> pages;
    for (int n = 1; n <= 4; ++n)
        pages.push_back(AddRunningPage(u"Annual Report", PageLabel(n)));
    ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);
    const int32_t letters = VirtualLetterCount();

    ReadStorage read(m_storage, VirtualPage());
    CDocFormatter& formatter = read.formatter;
    const _ZS_OBJID header = formatter.LogDoc()->GetPageHeader(pages[0].page);
    ASSERT_FALSE(IsNullId(header));
    formatter.ForceToFormatPage(pages[0].page, DF_OPTION_HDRFTR);
    formatter.OpenWorkingPages();
    formatter.FindPossibleHeaderFooters(formatter.m_pages.at(pages[0].page));

    formatter.FormatHeaderFooter();
    for (const RunningPage& page : pages)
        EXPECT_TRUE(ObjIdEqual(formatter.LogDoc()->GetPageHeader(page.page), header));
    const VimaDHdrFooterPtr record = formatter.LogDoc()->FindHeaderFooter(header);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->m_pageIds.size(), pages.size());
    EXPECT_EQ(VirtualLetterCount(), letters);
}

// A number is a page number only where it changes from page to page in one place of the line: the digits of a
// telephone number that recurs on every page stay text.
TEST_F(HeaderFooterDocumentTest, ATelephoneNumberOnEveryPageStaysTextInItsFooter)
{
    const std::u16string footer = u"(P) 704.896.1811 (F) 704.896.1812";
    std::vector<RunningPage> pages;
    for (int n = 1; n <= 5; ++n)
        pages.push_back(AddRunningPage(u"Annual Report", footer));
    ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);

    EXPECT_EQ(Outline(StoredHeaders(m_document)), "header/7 x5, footer/7 x5");
    for (const RunningPage& page : pages)
    {
        EXPECT_TRUE(PageNumberFields(page.footer).empty());
        EXPECT_EQ(TextOf(page.footer), footer);
    }
}

// Of "Page 3 of 5" only the 3 changes from page to page: it alone becomes a field.
TEST_F(HeaderFooterDocumentTest, OfPageThreeOfFiveOnlyTheChangingNumberBecomesAField)
{
    std::vector<RunningPage> pages;
    for (int n = 1; n <= 5; ++n)
        pages.push_back(AddRunningPage(u"Annual Report", PageLabel(n) + u" of 5"));
    ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);

    EXPECT_EQ(Outline(StoredHeaders(m_document)), "header/7 x5, footer/7 x5");
    for (const RunningPage& page : pages)
    {
        L_COUNTRANGE footer{};
        EXPECT_EQ(L_LPGetTextRegion(page.footer, &footer), ZE_OK);
        EXPECT_EQ(PageNumberFields(page.footer), (std::vector<L_COUNTRANGE>{{footer.high - 6, footer.high - 5}}));
    }
}

// A page number is the run that steps with the pages at one line and one place of it: the trailing number of a
// journal's footer, not the "5(1)"; a book's numbers from 65 on; nothing in a telephone footer of two
// lines whose last numbers differ by one from line to line.
TEST_F(HeaderFooterDocumentTest, APageNumberFieldStandsOnTheRunThatStepsWithThePages)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::u16string, std::u16string>> footers; // a page's two footer lines
        std::optional<std::pair<int32_t, int32_t>> field; // the field's letters from the end of the first line
    };
    const auto journal = [](char16_t n) { return u"J. Int. Sci. Technol., 2017, 5(1), xx-xx " + std::u16string(1, n); };
    const Case cases[] = {
        {"journal", {{journal(u'1'), u""}, {journal(u'2'), u""}}, std::pair{1, 0}},
        {"book", {{u"65", u""}, {u"66", u""}, {u"67", u""}, {u"68", u""}}, std::pair{2, 0}},
        {"two-line telephone footer",
         std::vector(5, std::pair<std::u16string, std::u16string>{u"(P) 704.896.1811", u"(F) 704.896.1812"}),
         std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<RunningPage> pages;
        for (const auto& [first, second] : c.footers)
            pages.push_back(AddRunningPage(u"Annual Report", first, {}, second));
        ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);
        for (const RunningPage& page : pages)
        {
            L_COUNTRANGE footer{};
            EXPECT_EQ(L_LPGetTextRegion(page.footer, &footer), ZE_OK);
            const std::vector<L_COUNTRANGE> expected =
                c.field ? std::vector<L_COUNTRANGE>{{footer.high - c.field->first, footer.high - c.field->second}}
                        : std::vector<L_COUNTRANGE>{};
            EXPECT_EQ(PageNumberFields(page.footer), expected);
            if (!IsNullId(page.secondFooter))
            {
                EXPECT_TRUE(PageNumberFields(page.secondFooter).empty());
            }
        }
        // The next case in a storage of its own.
        L_CloseZeltoStorage(m_storage);
        SetUp();
    }
}

// A footer line that stands one blank line under the body on every page is a footer of all of them; the same line
// on one page only, its neighbours' footers reading otherwise, stays in that page's body.
TEST_F(HeaderFooterDocumentTest, AFooterLineOneBlankLineUnderTheBodyIsTheFooterOfThePagesThatRepeatIt)
{
    const std::u16string address = u"12 Harbour Road, Kestrelton";
    std::vector<RunningPage> pages;
    for (int n = 1; n <= 4; ++n)
        pages.push_back(AddRunningPage(u"Annual Report", address, {}, {}, 12200));
    pages.push_back(AddRunningPage(u"Annual Report", u"Printed by the Harbour Press", {}, {}, 12200));
    ASSERT_EQ(DocFormatter(m_storage, HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);

    EXPECT_EQ(Outline(StoredHeaders(m_document)), "header/7 x5, footer/7 x4");
    for (const RunningPage& page : pages)
    {
        const std::map<int32_t, int> groups = GroupTypes(page.logical);
        EXPECT_EQ(groups.count(L_GT_DOC_FOOTER), &page == &pages.back() ? 0U : 1U);
        EXPECT_EQ(TextOf(page.body), BODY);
    }
}

// A heading at the foot of a page, which no neighbour repeats, stays in the body of a longer document and is set as a
// line of that body: at the left where it stands at the column's left, though the reading order had set it apart in
// an area as wide as itself; a heading centred under the column stays centred.
TEST_F(HeaderFooterDocumentTest, AHeadingAtAPagesFootStaysInTheBodyAlignedAsItsLines)
{
    const std::string body = "\n"
                             "    The family came to the advice centre after the second letter from\n"
                             "    their landlord, and we went through the tenancy with them line by\n"
                             "    line before we wrote back on their behalf, and the landlord then\n"
                             "    answered within the week that he would leave the rent where it was.\n";
    const std::string gap(28, '\n');
    struct Case
    {
        const char* heading;
        int32_t alignment;
    };
    for (const Case& c : {Case{"    Annemarie and Keith", L_ALIGN_LEFT},
                          Case{"                            Annemarie and Keith", L_ALIGN_CENTERED}})
    {
        SCOPED_TRACE(c.heading);
        std::vector<_ZS_OBJID> pages;
        for (const std::string& drawing : {body + gap + c.heading + "\n", body})
        {
            const _ZS_OBJID source = PageFromSketch(drawing);
            const _ZS_OBJID page = L_DDAddPage(m_document, ("*sketch" + std::to_string(++m_pageCount)).c_str());
            ASSERT_EQ(DoPageFormat(source, page, nullptr), PFORMAT_OK);
            L_CloseZeltoPage(source);
            L_PGClosePage(page);
            pages.push_back(page);
        }
        ASSERT_EQ(DocFormatter(m_storage, DF_OPTION_STYLES | HEADERS_AND_FOOTERS, nullptr), DF_SUCCESS);

        EXPECT_EQ(Outline(StoredHeaders(m_document)), "");
        const std::vector<_ZS_OBJID> paragraphs = ListedParagraphsOf(pages[0]);
        ASSERT_FALSE(paragraphs.empty());
        EXPECT_EQ(TextOf(paragraphs.back()).substr(0, 19), u"Annemarie and Keith");
        EXPECT_EQ(ShownAlignment(paragraphs.back()), c.alignment);
        // The next case in a storage of its own.
        L_CloseZeltoStorage(m_storage);
        SetUp();
    }
}
