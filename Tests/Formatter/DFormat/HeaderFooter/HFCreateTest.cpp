// Building document headers and footers through the real store: areas split around the lines, the lines filed
// under the pages' header, footer and body groups, page-number fields, and the model page's lines copied onto
// the virtual page.
#include "Tests/Support/LogCapture.h"

#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using Ids = std::vector<_ZS_OBJID>;

bool Exists(_ZS_OBJID id)
{
    return L_GetObjType(id) != L_OT_NONE;
}

template <class Init, class Next>
Ids Walk(_ZS_OBJID owner, Init init, Next next)
{
    Ids ids;
    EXPECT_EQ(init(owner, nullptr, L_FALSE), ZE_OK);
    for (_ZS_OBJID id{}; next(owner, &id, nullptr, nullptr) == ZE_OK && !IsNullId(id);)
        ids.push_back(id);
    return ids;
}
Ids Paralikes(_ZS_OBJID area)
{
    return Walk(area, L_LAInitLParlikeIterator, L_LANextLParlikeId);
}
Ids Members(_ZS_OBJID group)
{
    return Walk(group, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
}
Ids ArticleChildren(_ZS_OBJID article)
{
    return Walk(article, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
}
Ids PageChildren(_ZS_OBJID logical)
{
    return Walk(logical, L_LPGInitArealikeIterator, L_LPGNextArealikeId);
}
Ids Zones(_ZS_OBJID physical)
{
    Ids ids;
    EXPECT_EQ(L_PPGInitPZoneIterator(physical, nullptr, L_FALSE), ZE_OK);
    for (_ZS_OBJID id{}; L_PPGNextPZoneId(physical, &id, nullptr) == ZE_OK && !IsNullId(id);)
        ids.push_back(id);
    return ids;
}
_ZS_OBJID ParentOf(_ZS_OBJID id)
{
    _ZS_OBJID parent{};
    EXPECT_EQ(L_LOGetParentId(id, &parent), ZE_OK);
    return parent;
}
int32_t GroupType(_ZS_OBJID group)
{
    int32_t type = -1;
    EXPECT_EQ(L_LGGetType(group, &type), ZE_OK);
    return type;
}
_ZS_RECT AreaRect(_ZS_OBJID area)
{
    _ZS_SHAPE shape{};
    EXPECT_EQ(L_LAGetShape(area, &shape), ZE_OK);
    return shape.boundingBox;
}
_ZS_RECT ParaRect(_ZS_OBJID para)
{
    _ZS_SHAPE shape{};
    EXPECT_EQ(L_LPGetShape(para, &shape), ZE_OK);
    return shape.boundingBox;
}
L_COUNTRANGE ZoneRange(_ZS_OBJID zone)
{
    L_COUNTRANGE range{};
    EXPECT_EQ(L_PZGetRange(zone, &range), ZE_OK);
    return range;
}
std::u16string TextOf(_ZS_OBJID para)
{
    const char16_t* text = nullptr;
    EXPECT_EQ(L_LPGetText(para, &text), ZE_OK);
    return text == nullptr ? u"" : text;
}
// The field codes of a paragraph as their ranges relative to its first letter.
std::vector<L_COUNTRANGE> FieldCodes(_ZS_OBJID para)
{
    std::vector<L_COUNTRANGE> ranges;
    EXPECT_EQ(L_LPInitLFieldCodeIterator(para, nullptr, L_FALSE), ZE_OK);
    L_COUNTRANGE range{};
    for (_ZS_OBJID id{}; L_LPNextLFieldCode(para, &range, &id, nullptr) == ZE_OK && !IsNullId(id);)
        ranges.push_back(range);
    return ranges;
}
_ZS_SHAPE ShapeOf(const _ZS_RECT& rect)
{
    static _ZS_RECT stored;
    stored = rect;
    return {rect, 1, &stored};
}
} // namespace

// One page of the document: its ids and its record in the formatter's page map.
struct TestPage
{
    _ZS_OBJID header{}, physical{}, logical{}, article{}, body{};
    CDFPageRecord* record = nullptr;
};

class HFCreateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_storage = L_NewZeltoStorage("header creation test");
        ASSERT_FALSE(IsNullId(m_storage));
        m_document = L_SAddNewLogicalDocument(m_storage);
        ASSERT_FALSE(IsNullId(m_document));
        L_DDCloseDLogicalDocument(m_document);
        m_virtualPage = L_SAddNewVirtualPage(m_storage, "*virtual");
        ASSERT_FALSE(IsNullId(m_virtualPage));
        m_vPhysical = L_PGAddEmptyPhysicalPage(m_virtualPage);
        m_vLogical = L_PGAddLogicalPage(m_virtualPage);
        m_formatter = std::make_unique<CDocFormatter>(m_storage, m_virtualPage, DF_OPTION_HDRFTR);
        m_openBefore = ZeltoOpenObjectCount();
    }
    void TearDown() override
    {
        std::vector<std::string> errors;
        for (const LoggedError& error : m_log.m_errors)
            if (std::find(m_expected.begin(), m_expected.end(), error.text) == m_expected.end())
                errors.push_back(error.text);
        EXPECT_TRUE(errors.empty()) << errors.front();
        m_formatter.reset();
        L_CloseZeltoStorage(m_storage);
    }

    // A page 12000 by 16000 twips whose letters spell the text, with one article holding a body group.
    TestPage NewPage(const std::u16string& letters)
    {
        TestPage page;
        page.header = L_DDAddPage(m_document, ("*page" + std::to_string(++m_pageCount)).c_str());
        page.physical = L_PGAddEmptyPhysicalPage(page.header);
        std::vector<_ZS_LETTER> array(letters.size());
        for (size_t i = 0; i < letters.size(); ++i)
            array[i].code = letters[i];
        EXPECT_EQ(L_PPGSetLetters(page.physical, array.data(), static_cast<int32_t>(array.size())), ZE_OK);
        page.logical = L_PGAddLogicalPage(page.header);
        EXPECT_EQ(L_LPGSetPageSize(page.logical, {12000, 16000}), ZE_OK);
        page.article = L_LPGAddLArticle(page.logical);
        page.body = Group(page.article, L_GT_BODY, L_LARTAddLGroup);
        L_LARTCloseLArticle(page.article);
        L_PPGCloseLPhysicalPage(page.physical);
        L_LPGCloseLLogicalPage(page.logical);
        L_PGClosePage(page.header);
        CDFPageRecord& record = m_formatter->m_pages[page.header];
        record.m_pageId = page.header;
        record.m_physicalPage = page.physical;
        record.m_logicalPage = page.logical;
        record.m_pagesize = {12000, 16000};
        record.m_bodygroup = page.body;
        record.m_mode = DF_OPTION_HDRFTR;
        record.m_pagestate = PAGESTATE_TO_FORMAT;
        page.record = &record;
        return page;
    }
    static _ZS_OBJID Group(_ZS_OBJID parent, int type, _ZS_OBJID (*add)(_ZS_OBJID) = L_LGAddLGroup)
    {
        const _ZS_OBJID group = add(parent);
        EXPECT_EQ(L_LGSetType(group, type), ZE_OK);
        EXPECT_EQ(L_LGSetLevel(group, 2), ZE_OK);
        L_LGCloseLGroup(group);
        return group;
    }
    // An area on the logical page with the shape; with a zone over the letters unless told otherwise.
    _ZS_OBJID Area(TestPage& page, _ZS_RECT rect, L_COUNTRANGE letters, bool zone = true)
    {
        const _ZS_OBJID area = L_LPGAddLArea(page.logical);
        EXPECT_EQ(L_LASetShape(area, ShapeOf(rect)), ZE_OK);
        EXPECT_EQ(L_LASetBackgroundColor(area, 0x00CCDDEE), ZE_OK);
        L_LACloseLArea(area);
        if (zone)
        {
            const _ZS_OBJID z = L_PPGAddPZone(page.physical);
            EXPECT_EQ(L_PZSetShape(z, ShapeOf(rect)), ZE_OK);
            EXPECT_EQ(L_PZSetRange(z, letters), ZE_OK);
            EXPECT_EQ(L_PZSetLAreaId(z, area), ZE_OK);
            L_PZClosePZone(z);
            page.record->m_areaZones[area] = z;
        }
        return area;
    }
    // A paragraph at the end of the area (or of a table cell), listed in the group, with its record.
    _ZS_OBJID Para(TestPage& page, _ZS_OBJID container, _ZS_OBJID group, _ZS_RECT rect, L_COUNTRANGE letters,
                   _ZS_OBJID (*add)(_ZS_OBJID) = L_LAAddLPara)
    {
        const _ZS_OBJID para = add(container);
        EXPECT_EQ(L_LPSetShape(para, ShapeOf(rect)), ZE_OK);
        EXPECT_EQ(L_LPSetTextRegion(para, letters), ZE_OK);
        L_LPCloseLPara(para);
        if (add == L_LAAddLPara)
        {
            EXPECT_EQ(L_LGAddLParaId(group, para), ZE_OK);
        }
        CDFParaRecord record;
        record.id = para;
        record.rect = rect;
        record.textRange = letters;
        record.groupId = group;
        record.groupType = L_GT_BODY;
        page.record->m_paragraphs.Add(record);
        return para;
    }
    // A page whose one area holds a line a letter of the text, one below the other, each a paragraph of the
    // area's group named by its letter.
    struct LetterLines
    {
        TestPage page;
        _ZS_OBJID area{};
        _ZS_OBJID areaGroup{};
        std::map<_ZS_OBJID, std::string, ObjIdOrder> names;
        Ids paras;
    };
    LetterLines NewLetterLines(std::string_view text)
    {
        constexpr int32_t TOP = 1000;
        constexpr int32_t PITCH = 1000; // from one line's top to the next, twips
        constexpr int32_t HEIGHT = 900;
        const auto count = static_cast<int32_t>(text.size());
        LetterLines lines{NewPage(std::u16string(text.begin(), text.end()))};
        lines.area = Area(lines.page, {1000, TOP, 9000, TOP + count * PITCH}, {0, count});
        lines.areaGroup = Group(lines.page.body, L_GT_AREA);
        for (int32_t i = 0; i < count; ++i)
        {
            const int32_t top = TOP + i * PITCH;
            lines.paras.push_back(
                Para(lines.page, lines.area, lines.areaGroup, {1000, top, 9000, top + HEIGHT}, {i, i + 1}));
            lines.names[lines.paras.back()] = std::string(1, text[static_cast<size_t>(i)]);
        }
        return lines;
    }
    // The paragraph's record as a candidate line of the side, of the group type.
    static void Candidate(TestPage& page, _ZS_OBJID para, bool header, int groupType)
    {
        CDFParaRecord record = *page.record->m_paragraphs.Find(para);
        record.groupType = groupType;
        (header ? page.record->m_headerParas : page.record->m_footerParas).Add(record);
    }
    _ZS_OBJID Picture(_ZS_OBJID area, _ZS_OBJID group, _ZS_RECT rect)
    {
        const _ZS_OBJID picture = L_LAAddLPic(area);
        EXPECT_EQ(L_LPISetShape(picture, ShapeOf(rect)), ZE_OK);
        L_LPICloseLPicture(picture);
        EXPECT_EQ(L_LGAddLPictureId(group, picture), ZE_OK);
        return picture;
    }

    // The ids of the areas of the page that hold each object, in the page's order, as the objects' names.
    std::string AreasOutline(_ZS_OBJID logical, const std::map<_ZS_OBJID, std::string, ObjIdOrder>& names)
    {
        std::string text;
        for (const _ZS_OBJID area : PageChildren(logical))
        {
            text += "[";
            for (const _ZS_OBJID obj : Paralikes(area))
                text += names.count(obj) ? names.at(obj) : "?";
            text += "]";
        }
        return text;
    }
    std::string GroupsOutline(_ZS_OBJID group, const std::map<_ZS_OBJID, std::string, ObjIdOrder>& names)
    {
        std::string text;
        for (const _ZS_OBJID member : Members(group))
        {
            if (L_GetObjType(member) != L_OT_LGROUP)
                text += names.count(member) ? names.at(member) : "?";
            else
                text += std::to_string(GroupType(member)) + "[" + GroupsOutline(member, names) + "]";
        }
        return text;
    }

    LogCapture m_log;
    _ZS_OBJID m_storage{}, m_document{}, m_virtualPage{}, m_vPhysical{}, m_vLogical{};
    std::unique_ptr<CDocFormatter> m_formatter;
    int m_pageCount = 0;
    int32_t m_openBefore = 0;
    std::vector<std::string> m_expected; // errors a test provokes
};

TEST_F(HFCreateTest, ATitleSharingItsAreaWithTextAndAPictureGetsAreaAndZoneOfItsOwn)
{
    TestPage page = NewPage(u"TITLEBody text");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 5000}, {0, 14});
    const _ZS_OBJID areaGroup = Group(page.body, L_GT_AREA);
    const _ZS_OBJID title = Para(page, area, areaGroup, {1000, 1000, 9000, 1500}, {0, 5});
    const _ZS_OBJID text = Para(page, area, areaGroup, {1000, 2000, 9000, 3000}, {5, 14});
    const _ZS_OBJID picture = Picture(area, areaGroup, {1000, 3500, 9000, 5000});
    const _ZS_OBJID zone = page.record->m_areaZones[area];
    TObjPairStore list;
    list.Add({title, areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, list, changed, page.logical, L_NULL_ID);

    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{title, "T"}, {text, "b"}, {picture, "P"}};
    EXPECT_EQ(AreasOutline(page.logical, names), "[T][bP]");
    EXPECT_EQ(GroupsOutline(page.body, names), "17[T]17[bP]");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->first, areaGroup);
    EXPECT_EQ(list.begin()->second, page.body);

    const _ZS_OBJID rest = PageChildren(page.logical).back();
    EXPECT_EQ(AreaRect(area), (_ZS_RECT{1000, 1000, 9000, 1500}));
    EXPECT_EQ(AreaRect(rest), (_ZS_RECT{1000, 1500, 9000, 5000}));
    uint32_t color = 0;
    EXPECT_EQ(L_LAGetBackgroundColor(rest, &color), ZE_OK);
    EXPECT_EQ(color, 0x00CCDDEEu);
    const Ids zones = Zones(page.physical);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones.front(), zone);
    EXPECT_EQ(ZoneRange(zone), (L_COUNTRANGE{0, 5}));
    EXPECT_EQ(ZoneRange(zones.back()), (L_COUNTRANGE{5, 14}));
    _ZS_OBJID zoneArea{};
    EXPECT_EQ(L_PZGetLAreaId(zones.back(), &zoneArea), ZE_OK);
    EXPECT_EQ(zoneArea, rest);
    EXPECT_EQ(page.record->m_areaZones[rest], zones.back());
    EXPECT_EQ(page.record->m_paragraphs.Find(text)->groupId, Members(page.body).back());
    EXPECT_EQ(changed, (DFIdSet{area, rest}));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, LinesApartInTheirAreaAreSplitOneByOneAndKeepTheirOrder)
{
    auto [page, area, areaGroup, names, paras] = NewLetterLines("ApBqC");
    TObjPairStore list;
    list.Add({paras[1], areaGroup});
    list.Add({paras[3], areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, list, changed, L_NULL_ID, L_NULL_ID);

    EXPECT_EQ(AreasOutline(page.logical, names), "[A][p][B][q][C]");
    EXPECT_EQ(GroupsOutline(page.body, names), "17[A]17[p]17[B]17[q]17[C]");
    // The two lines' area groups come back, and no other.
    std::string handled;
    for (const ObjIdPair& pair : list)
        handled += GroupsOutline(pair.first, names);
    EXPECT_EQ(handled, "pq");
    EXPECT_EQ(Zones(page.physical).size(), 5u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, ALineInATableCellSplitsAroundItsTableAndAnAreaWithoutZoneGetsNone)
{
    TestPage page = NewPage(u"xcy");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 4000}, {0, 3}, false);
    const _ZS_OBJID areaGroup = Group(page.body, L_GT_AREA);
    const _ZS_OBJID before = Para(page, area, areaGroup, {1000, 1000, 9000, 1500}, {0, 1});
    const _ZS_OBJID table = L_LAAddLTable(area);
    const int32_t size[] = {500};
    ASSERT_EQ(L_LTSetRows(table, 1, size), ZE_OK);
    ASSERT_EQ(L_LTSetCols(table, 1, size), ZE_OK);
    ASSERT_EQ(L_LTSetShape(table, ShapeOf({1000, 2000, 9000, 2500})), ZE_OK);
    _ZS_OBJID cell{};
    ASSERT_EQ(L_LTGetLCell(table, 0, 0, &cell), ZE_OK);
    L_LTCloseLTable(table);
    ASSERT_EQ(L_LGAddLTableId(areaGroup, table), ZE_OK);
    const _ZS_OBJID inCell = Para(page, cell, areaGroup, {1000, 2000, 9000, 2500}, {1, 2}, L_LCAddLPara);
    const _ZS_OBJID after = Para(page, area, areaGroup, {1000, 3000, 9000, 4000}, {2, 3});
    TObjPairStore list;
    list.Add({inCell, areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, list, changed, L_NULL_ID, L_NULL_ID);

    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{before, "x"}, {table, "T"}, {after, "y"}};
    EXPECT_EQ(AreasOutline(page.logical, names), "[x][T][y]");
    EXPECT_EQ(GroupsOutline(page.body, names), "17[x]17[T]17[y]");
    EXPECT_EQ(PageChildren(page.logical)[1], area);
    EXPECT_EQ(AreaRect(area), (_ZS_RECT{1000, 2000, 9000, 2500}));
    EXPECT_TRUE(Zones(page.physical).empty());
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

// The page formatter gives every area its own area group; the title and the page number of each page are
// candidate lines of the side, the text below them is body.
class HFCreateGroupTest : public HFCreateTest
{
protected:
    struct Built
    {
        TestPage page;
        _ZS_OBJID title{}, text{}, number{};
    };
    // The title (possible line) and the text share one area; "Page N" stands in an area of its own.
    Built BuildPage(int n)
    {
        const std::u16string number = u"Page " + std::u16string(1, char16_t(u'0' + n));
        Built built{NewPage(u"REPORT" + std::u16string(u"Body") + number)};
        TestPage& page = built.page;
        const _ZS_OBJID area = Area(page, {1000, 500, 9000, 3000}, {0, 10});
        const _ZS_OBJID group = Group(page.body, L_GT_AREA);
        built.title = Para(page, area, group, {1000, 500, 9000, 900}, {0, 6});
        built.text = Para(page, area, group, {1000, 1000, 9000, 3000}, {6, 10});
        const _ZS_OBJID footerArea = Area(page, {5000, 15000, 7000, 15400}, {10, 16});
        const _ZS_OBJID footerGroup = Group(page.body, L_GT_AREA);
        built.number = Para(page, footerArea, footerGroup, {5000, 15000, 7000, 15400}, {10, 16});
        Candidate(page, built.title, true, L_GT_NONE);
        Candidate(page, built.number, false, L_GT_NONE);
        return built;
    }
    static HeaderFooterPage Entry(const Built& built, bool header)
    {
        HeaderFooterPage entry;
        entry.pageId = built.page.header;
        entry.paragraphs.Add(header ? built.title : built.number);
        if (!header)
            entry.pageNumbers.insert(PageNumber{0, 15, 16, false});
        return entry;
    }
    // The one paragraph of the one area group of the one group of the article, and that group's type.
    static std::pair<_ZS_OBJID, int32_t> ArticleLine(_ZS_OBJID article)
    {
        const Ids groups = ArticleChildren(article);
        EXPECT_EQ(groups.size(), 1u);
        if (groups.size() != 1)
            return {};
        const Ids areaGroups = Members(groups[0]);
        EXPECT_EQ(areaGroups.size(), 1u);
        const Ids paras = areaGroups.empty() ? Ids{} : Members(areaGroups[0]);
        EXPECT_EQ(paras.size(), 1u);
        return {paras.empty() ? L_NULL_ID : paras[0], GroupType(groups[0])};
    }
};

TEST_F(HFCreateGroupTest, TheModelPageIsCopiedAndEveryPageFilesItsTitleUnderItsDocumentHeader)
{
    Built first = BuildPage(1);
    Built second = BuildPage(2);
    second.page.record->m_pagestate = 0;
    HeaderFooterGroup group;
    group.isHeader = true;
    group.pages = {Entry(first, true), Entry(second, true)};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    ASSERT_FALSE(IsNullId(article));
    const auto [copy, type] = ArticleLine(article);
    EXPECT_EQ(type, L_GT_DOC_HEADER);
    EXPECT_EQ(TextOf(copy), u"REPORT");
    EXPECT_EQ(ParaRect(copy), (_ZS_RECT{1000, 500, 9000, 900}));
    EXPECT_EQ(AreaRect(ParentOf(copy)), (_ZS_RECT{1000, 500, 9000, 900}));
    ASSERT_EQ(outline.Count(), 1);
    EXPECT_EQ(outline.GetBoundingRect(), (_ZS_RECT{1000, 500, 9000, 900}));
    for (const Built* built : {&first, &second})
    {
        const CDFPageRecord& record = *built->page.record;
        const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{
            {built->title, "T"}, {built->text, "b"}, {built->number, "N"}};
        EXPECT_EQ(AreasOutline(built->page.logical, names), "[T][b][N]");
        ASSERT_FALSE(IsNullId(record.m_headergroup));
        EXPECT_EQ(ArticleChildren(built->page.article), (Ids{record.m_headergroup, built->page.body}));
        EXPECT_EQ(GroupsOutline(record.m_headergroup, names), "17[T]");
        EXPECT_EQ(GroupsOutline(built->page.body, names), "17[b]17[N]");
        EXPECT_EQ(record.m_headerParas.begin()->groupType, L_GT_DOC_HEADER);
    }
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateGroupTest, AFooterGetsItsPageNumberFieldOnceAndIsCopiedFromThePageBottom)
{
    Built only = BuildPage(7);
    HeaderFooterGroup group;
    group.isHeader = false;
    group.pages = {Entry(only, false)};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);
    const _ZS_OBJID firstArticle = article;
    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    // The second run empties the article it was given and fills it again.
    EXPECT_EQ(article, firstArticle);
    EXPECT_EQ(FieldCodes(only.number).size(), 1u);
    EXPECT_EQ(FieldCodes(only.number).front(), (L_COUNTRANGE{5, 6}));
    const auto [copy, type] = ArticleLine(article);
    EXPECT_EQ(type, L_GT_DOC_FOOTER);
    EXPECT_EQ(TextOf(copy), u"Page 7");
    EXPECT_EQ(FieldCodes(copy), (std::vector<L_COUNTRANGE>{{5, 6}}));
    EXPECT_EQ(ParaRect(copy), (_ZS_RECT{5000, -1000, 7000, -600}));
    EXPECT_EQ(outline.GetBoundingRect(), (_ZS_RECT{5000, -1000, 7000, -600}));
    EXPECT_EQ(PageChildren(m_vLogical).size(), 1u);
    const CDFPageRecord& record = *only.page.record;
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{only.title, "T"}, {only.text, "b"}, {only.number, "N"}};
    EXPECT_EQ(GroupsOutline(record.m_footergroup, names), "17[N]");
    EXPECT_EQ(ArticleChildren(only.page.article), (Ids{only.page.body, record.m_footergroup}));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateGroupTest, AHeaderGroupThatTheBodyLinesEmptiedIsMadeAgain)
{
    Built built = BuildPage(1);
    TestPage& page = built.page;
    // The page's old document header holds only a line that is no longer decided.
    L_LARTOpenLArticle(page.article);
    const _ZS_OBJID oldHeader = L_LARTInsertLGroup(page.article, L_NULL_ID);
    L_LGSetType(oldHeader, L_GT_DOC_HEADER);
    L_LGCloseLGroup(oldHeader);
    L_LARTCloseLArticle(page.article);
    const _ZS_OBJID oldGroup = Group(oldHeader, L_GT_AREA);
    const _ZS_OBJID oldArea = Area(page, {1000, 100, 9000, 400}, {0, 0});
    const _ZS_OBJID chapter = Para(page, oldArea, oldGroup, {1000, 100, 9000, 400}, {0, 0});
    Candidate(page, chapter, true, L_GT_DOC_HEADER);
    page.record->m_headergroup = oldHeader;
    HeaderFooterGroup group;
    group.pages = {Entry(built, true)};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    EXPECT_FALSE(Exists(oldHeader));
    const CDFPageRecord& record = *page.record;
    ASSERT_TRUE(Exists(record.m_headergroup));
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{
        {built.title, "T"}, {built.text, "b"}, {built.number, "N"}, {chapter, "C"}};
    EXPECT_EQ(GroupsOutline(record.m_headergroup, names), "17[T]");
    EXPECT_EQ(GroupsOutline(page.body, names), "17[C]17[b]17[N]");
    EXPECT_FALSE(IsNullId(article));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, AnAreaCopyIsAnEmptyTextAreaWithTheSourceColour)
{
    TestPage page = NewPage(u"x");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 5000}, {0, 1});
    ASSERT_EQ(L_LASetType(area, L_AREA_TABLE), ZE_OK);

    const _ZS_OBJID copy = m_formatter->CopyAreaToThisPage(area, m_vLogical);

    EXPECT_EQ(ParentOf(copy), m_vLogical);
    int32_t type = -1;
    uint32_t color = 0;
    EXPECT_EQ(L_LAGetType(copy, &type), ZE_OK);
    EXPECT_EQ(L_LAGetBackgroundColor(copy, &color), ZE_OK);
    EXPECT_EQ(type, L_AREA_TEXT);
    EXPECT_EQ(color, 0x00CCDDEEu);
    EXPECT_TRUE(Paralikes(copy).empty());
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

// A line with everything a copy must carry: letters, format, attribute, field code, two cross references, a text
// line, a word with an alternative, and runs in the fonts A, B, A and one without a font.
class HFCopyParaTest : public HFCreateTest
{
protected:
    void SetUp() override
    {
        HFCreateTest::SetUp();
        // The virtual page holds 40 letters before the copy.
        std::vector<_ZS_LETTER> letters(40);
        ASSERT_EQ(L_PPGSetLetters(m_vPhysical, letters.data(), 40), ZE_OK);
        m_page = NewPage(std::u16string(10, u'-') + u"Annual Report of the Society" + u"..");
        m_area = Area(m_page, {1000, 15000, 5000, 15500}, {10, 40});
        m_para = Para(m_page, m_area, Group(m_page.body, L_GT_AREA), {1000, 15000, 5000, 15500}, {10, 40});
        ASSERT_EQ(L_LPOpenLPara(m_para), ZE_OK);
        _ZS_PARAFORMAT format{};
        format.set = L_PF_ALIGNMENT | L_PF_SPACEBEFORE | L_PF_SPACEAFTER | L_PF_PAGINATION;
        format.alignment = L_ALIGN_CENTERED;
        format.spaceBefore = 12;
        format.spaceAfter = 6;
        format.pagination = L_SP_NEWPAGE;
        format.keepWithNext = 1;
        ASSERT_EQ(L_LPSetParFormat(m_para, format), ZE_OK);
        const _ZS_OBJID field = L_LPAddLFieldCode(m_para, {0, 2});
        L_LFCSetType(field, L_FC_PAGENUMBER);
        L_LFCCloseLFieldCode(field);
        const _ZS_OBJID address = L_LPAddLCrossRef(m_para);
        L_LCRSetRange(address, {20, 30});
        L_LCRSetURL(address, u"www.example.org");
        L_LCRCloseLCrossRef(address);
        const _ZS_OBJID link = L_LPAddLCrossRef(m_para);
        L_LCRSetRange(link, {30, 34});
        L_LCRSetObjectId(link, m_area);
        L_LCRCloseLCrossRef(link);
        const _ZS_OBJID line = L_LPAddLTextLine(m_para);
        L_LTLSetRange(line, {20, 40});
        L_LTLSetBoundingRect(line, {1000, 15100, 5000, 15400});
        L_LTLCloseLTextLine(line);
        const _ZS_OBJID word = L_PPGAddPWordInfo(m_page.physical);
        L_PWISetRange(word, {20, 30});
        L_PWIAddAlternativeWord(word, u"Repart");
        L_PWISetFlags(word, 5);
        L_PWISetShape(word, ShapeOf({1000, 15100, 2000, 15400}));
        L_PWIClosePWordInfo(word);
        m_fontA = Font(u"Serif");
        m_fontB = Font(u"Sans");
        L_LPSetFontId(m_para, {0, 10}, m_fontA);
        L_LPSetFontId(m_para, {10, 20}, m_fontB);
        L_LPSetFontId(m_para, {20, 28}, m_fontA);
        L_LPCloseLPara(m_para);
    }
    _ZS_OBJID Font(const char16_t* name)
    {
        const _ZS_OBJID font = L_LPGAddLFont(m_page.logical);
        _ZS_FONTATTR attributes{};
        attributes.name = name;
        EXPECT_EQ(L_LFSetAttr(font, attributes), ZE_OK);
        L_LFCloseLFont(font);
        return font;
    }
    void GiveAttribute(_ZS_OBJID attribute) { ASSERT_EQ(L_LPSetDParaAttrId(m_para, attribute), ZE_OK); }
    // The fonts of the copy's runs, by the order in which they first appear: "AB A-" for A, B, A and none.
    static std::string RunFonts(_ZS_OBJID para)
    {
        std::string text;
        std::vector<_ZS_OBJID> seen;
        L_LPSetEndOfTextRun(para, 0, L_FALSE);
        L_LPInitTextRunIterator(para);
        L_COUNTRANGE range{};
        int32_t isRun = 0;
        for (L_LPNextTextRun(para, &range, &isRun); isRun != 0; L_LPNextTextRun(para, &range, &isRun))
        {
            _ZS_OBJID font{};
            L_LPGetTextRunLFontId(para, &font, L_FALSE);
            if (IsNullId(font))
            {
                text += '-';
                continue;
            }
            const auto at = std::find(seen.begin(), seen.end(), font);
            text += char('A' + (at - seen.begin()));
            if (at == seen.end())
                seen.push_back(font);
        }
        return text;
    }

    TestPage m_page;
    _ZS_OBJID m_area{}, m_para{}, m_fontA{}, m_fontB{};
};

TEST_F(HFCopyParaTest, AFooterLineIsCopiedWholeOntoNewLettersAndMovedUpAPage)
{
    ParagraphAttrValue value;
    value.paraFormat.set = L_PF_ALIGNMENT;
    value.paraFormat.alignment = L_ALIGN_CENTERED;
    const VimaDParaAttrPtr attribute = m_formatter->LogDoc()->AddParaAttr(value, 30);
    GiveAttribute(attribute->m_ownID);
    const _ZS_OBJID area = m_formatter->CopyAreaToThisPage(m_area, m_vLogical);

    const _ZS_OBJID copy = m_formatter->CopyParaToThisPage(m_para, area, m_vPhysical, m_vLogical, 0, -16000);

    EXPECT_EQ(Paralikes(area), Ids{copy});
    L_COUNTRANGE region{};
    EXPECT_EQ(L_LPGetTextRegion(copy, &region), ZE_OK);
    EXPECT_EQ(region, (L_COUNTRANGE{40, 70}));
    EXPECT_EQ(TextOf(copy), u"Annual Report of the Society..");
    EXPECT_EQ(ParaRect(copy), (_ZS_RECT{1000, -1000, 5000, -500}));
    EXPECT_EQ(ParaRect(m_para), (_ZS_RECT{1000, 15000, 5000, 15500}));

    _ZS_PARAFORMAT format{};
    EXPECT_EQ(L_LPGetParFormat(copy, &format, L_FALSE), ZE_OK);
    EXPECT_EQ(format.set, L_PF_ALIGNMENT | L_PF_SPACEBEFORE | L_PF_SPACEAFTER | L_PF_PAGINATION);
    EXPECT_EQ(format.alignment, L_ALIGN_CENTERED);
    EXPECT_EQ(format.spaceBefore, 0);
    EXPECT_EQ(format.spaceAfter, 0);
    EXPECT_EQ(format.pagination, L_SP_CONTINUE);
    EXPECT_EQ(format.keepWithNext, 0);

    _ZS_OBJID copiedAttribute{};
    EXPECT_EQ(L_LPGetDParaAttrId(copy, &copiedAttribute), ZE_OK);
    EXPECT_FALSE(IsNullId(copiedAttribute));
    EXPECT_NE(copiedAttribute, attribute->m_ownID);
    const VimaDParaAttrPtr made(m_formatter->m_registry->Find(copiedAttribute));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->m_paraFormat.alignment, L_ALIGN_CENTERED);
    EXPECT_EQ(made->m_weight, 30);

    EXPECT_EQ(FieldCodes(copy), (std::vector<L_COUNTRANGE>{{0, 2}}));
    // Cross references and words keep their place in the text; their own ranges count in the new letters.
    std::vector<std::pair<L_COUNTRANGE, std::u16string>> references;
    L_LPInitLCrossRefIterator(copy, nullptr, L_FALSE);
    L_COUNTRANGE range{};
    for (_ZS_OBJID ref{}; L_LPNextLCrossRefId(copy, &range, &ref, nullptr) == ZE_OK && !IsNullId(ref);)
    {
        L_COUNTRANGE own{};
        L_LCRGetRange(ref, &own);
        const char16_t* url = nullptr;
        L_LCRGetURL(ref, &url);
        _ZS_OBJID object{};
        L_LCRGetObjectId(ref, &object);
        references.emplace_back(own, object == m_area ? u"area" : (url ? url : u""));
    }
    EXPECT_EQ(references, (std::vector<std::pair<L_COUNTRANGE, std::u16string>>{{{50, 60}, u"www.example.org"},
                                                                                {{60, 64}, u"area"}}));
    const Ids lines =
        Walk(copy, L_LPInitLTextLineIterator,
             [](_ZS_OBJID p, _ZS_OBJID* id, L_OBJTYPE*, L_ITERRESERVED r) { return L_LPNextLTextLine(p, id, r); });
    ASSERT_EQ(lines.size(), 1u);
    _ZS_RECT lineRect{};
    EXPECT_EQ(L_LTLGetRange(lines[0], &range), ZE_OK);
    EXPECT_EQ(L_LTLGetBoundingRect(lines[0], &lineRect), ZE_OK);
    EXPECT_EQ(range, (L_COUNTRANGE{50, 70}));
    EXPECT_EQ(lineRect, (_ZS_RECT{1000, 15100, 5000, 15400}));
    EXPECT_EQ(L_LPInitPWordInfoIterator(copy), ZE_OK);
    _ZS_OBJID word{};
    EXPECT_EQ(L_LPNextPWordInfoId(copy, &word, &range), ZE_OK);
    ASSERT_FALSE(IsNullId(word));
    L_COUNTRANGE wordRange{};
    uint32_t flags = 0;
    const char16_t* alternative = nullptr;
    EXPECT_EQ(L_PWIGetRange(word, &wordRange), ZE_OK);
    EXPECT_EQ(L_PWIGetFlags(word, &flags), ZE_OK);
    EXPECT_EQ(L_PWIInitAlternativeWordIterator(word), ZE_OK);
    EXPECT_EQ(L_PWINextAlternativeWord(word, &alternative), ZE_OK);
    EXPECT_EQ(wordRange, (L_COUNTRANGE{50, 60}));
    EXPECT_EQ(flags, 5u);
    EXPECT_EQ(std::u16string(alternative ? alternative : u""), u"Repart");

    // Two new fonts on the virtual page, each in the document's font bookkeeping.
    EXPECT_EQ(RunFonts(copy), "ABA-");
    const Ids fonts =
        Walk(m_vLogical, L_LPGInitLFontIterator,
             [](_ZS_OBJID p, _ZS_OBJID* id, L_OBJTYPE*, L_ITERRESERVED r) { return L_LPGNextLFontId(p, id, r); });
    ASSERT_EQ(fonts.size(), 2u);
    for (const _ZS_OBJID font : fonts)
        EXPECT_EQ(m_formatter->LogDoc()->m_dFontByLId.count(font), 1u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCopyParaTest, AnAttributeTheCacheDoesNotHoldGivesTheCopyNone)
{
    const _ZS_OBJID unknown = L_DDAddDParaAttr(m_document);
    ASSERT_FALSE(IsNullId(unknown));
    L_DPCloseDParaAttr(unknown);
    GiveAttribute(unknown);
    const _ZS_OBJID area = m_formatter->CopyAreaToThisPage(m_area, m_vLogical);

    const _ZS_OBJID copy = m_formatter->CopyParaToThisPage(m_para, area, m_vPhysical, m_vLogical, 0, 0);

    _ZS_OBJID copiedAttribute{};
    EXPECT_EQ(L_LPGetDParaAttrId(copy, &copiedAttribute), ZE_OK);
    EXPECT_TRUE(IsNullId(copiedAttribute));
    EXPECT_EQ(ParaRect(copy), ParaRect(m_para));
    EXPECT_EQ(RunFonts(copy), "ABA-");
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, ABatchIsFormedOnTheGroupThatAnEarlierSplitGaveItsLine)
{
    TestPage page = NewPage(u"ab");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 3000}, {0, 2});
    const _ZS_OBJID areaGroup = Group(page.body, L_GT_AREA);
    const _ZS_OBJID body = Para(page, area, areaGroup, {1000, 1000, 9000, 1900}, {0, 1});
    const _ZS_OBJID title = Para(page, area, areaGroup, {1000, 2000, 9000, 3000}, {1, 2});
    // Both lists are made before either split, as the header step makes them.
    TObjPairStore toBody, toHeader;
    toBody.Add({body, areaGroup});
    toHeader.Add({title, areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, toBody, changed, L_NULL_ID, L_NULL_ID);
    m_formatter->SplitArea(page.record, toHeader, changed, page.logical, L_NULL_ID);

    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{body, "b"}, {title, "T"}};
    EXPECT_EQ(AreasOutline(page.logical, names), "[T][b]");
    ASSERT_EQ(toBody.size(), 1u);
    ASSERT_EQ(toHeader.size(), 1u);
    EXPECT_EQ(GroupsOutline(toBody.begin()->first, names), "b");
    EXPECT_EQ(GroupsOutline(toHeader.begin()->first, names), "T");
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateGroupTest, APageThatTakesNoPartIsLeftAloneAndAWorkedUpPageOnlyGetsItsLinesKinds)
{
    Built idle = BuildPage(1);
    idle.page.record->m_mode = 0;
    Built worked = BuildPage(2);
    worked.page.record->m_pagestate = PAGESTATE_TO_FORMAT | PAGESTATE_WORKED_UP;
    HeaderFooterGroup group;
    group.pages = {Entry(idle, true), Entry(worked, true)};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    for (const Built* built : {&idle, &worked})
    {
        const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{
            {built->title, "T"}, {built->text, "b"}, {built->number, "N"}};
        EXPECT_EQ(AreasOutline(built->page.logical, names), "[Tb][N]");
        EXPECT_TRUE(IsNullId(built->page.record->m_headergroup));
    }
    EXPECT_EQ(idle.page.record->m_headerParas.begin()->groupType, L_GT_NONE);
    EXPECT_EQ(worked.page.record->m_headerParas.begin()->groupType, L_GT_DOC_HEADER);
    // The worked-up page is still the model.
    EXPECT_EQ(TextOf(ArticleLine(article).first), u"REPORT");
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, APageWithoutBodyHeaderOrFooterGroupMakesThemInTheArticleOfItsLines)
{
    TestPage page = NewPage(u"Tb");
    ASSERT_EQ(L_LGDeleteLGroup(page.body), ZE_OK);
    page.record->m_bodygroup = L_NULL_ID;
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 3000}, {0, 2});
    const _ZS_OBJID areaGroup = Group(page.article, L_GT_AREA, L_LARTAddLGroup);
    const _ZS_OBJID title = Para(page, area, areaGroup, {1000, 1000, 9000, 1900}, {0, 1});
    const _ZS_OBJID text = Para(page, area, areaGroup, {1000, 2000, 9000, 3000}, {1, 2});
    Candidate(page, title, true, L_GT_NONE);
    HeaderFooterGroup group;
    HeaderFooterPage entry;
    entry.pageId = page.header;
    entry.paragraphs.Add(title);
    group.pages = {entry};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    const CDFPageRecord& record = *page.record;
    ASSERT_TRUE(Exists(record.m_headergroup));
    ASSERT_TRUE(Exists(record.m_bodygroup));
    const Ids children = ArticleChildren(page.article);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], record.m_headergroup);
    EXPECT_EQ(children[1], record.m_bodygroup);
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{title, "T"}, {text, "b"}};
    EXPECT_EQ(GroupsOutline(record.m_headergroup, names), "17[T]");
    EXPECT_EQ(GroupsOutline(children[2], names), "b");
    EXPECT_FALSE(IsNullId(article));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, ALineOutsideAnyAreaGroupEndsTheCallWithAWarningAndLeavesNothingOpen)
{
    TestPage page = NewPage(u"Tb");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 3000}, {0, 2});
    const _ZS_OBJID title = Para(page, area, page.body, {1000, 1000, 9000, 1900}, {0, 1});
    Para(page, area, page.body, {1000, 2000, 9000, 3000}, {1, 2});
    Candidate(page, title, true, L_GT_NONE);
    HeaderFooterGroup group;
    HeaderFooterPage entry;
    entry.pageId = page.header;
    entry.paragraphs.Add(title);
    group.pages = {entry};
    VimaShape outline;
    _ZS_OBJID article{};
    m_expected = {"L_LGGetType(areaGroup, &type)",
                  "WARNING: Zelto Error - Unable to put a HeaderFooter to Zelto error"};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    std::vector<std::string> errors;
    for (const LoggedError& error : m_log.m_errors)
        errors.push_back(error.text);
    EXPECT_EQ(errors, m_expected);
    EXPECT_TRUE(IsNullId(article));
    EXPECT_TRUE(PageChildren(m_vLogical).empty());
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, AnAreaInAColumnSplitsOffWhatStandsBeforeTheLineThereAndSendsTheLineToThePage)
{
    TestPage page = NewPage(u"bT");
    const _ZS_OBJID multiColumn = L_LPGAddLMultiColumn(page.logical);
    const _ZS_OBJID column = L_LMCOLAddLColumn(multiColumn);
    const _ZS_OBJID area = L_LCOLAddLArea(column);
    ASSERT_EQ(L_LASetShape(area, ShapeOf({1000, 1000, 5000, 3000})), ZE_OK);
    L_LACloseLArea(area);
    L_LCOLCloseLColumn(column);
    L_LMCOLCloseLMultiColumn(multiColumn);
    const _ZS_OBJID zone = L_PPGAddPZone(page.physical);
    L_PZSetRange(zone, {0, 2});
    L_PZClosePZone(zone);
    page.record->m_areaZones[area] = zone;
    const _ZS_OBJID areaGroup = Group(page.body, L_GT_AREA);
    const _ZS_OBJID text = Para(page, area, areaGroup, {1000, 1000, 5000, 1900}, {0, 1});
    const _ZS_OBJID title = Para(page, area, areaGroup, {1000, 2000, 5000, 3000}, {1, 2});
    TObjPairStore list;
    list.Add({title, areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, list, changed, page.logical, L_NULL_ID);

    EXPECT_EQ(PageChildren(page.logical), (Ids{area, multiColumn}));
    const Ids inColumn = Walk(column, L_LCOLInitLAreaIterator, L_LCOLNextLAreaId);
    ASSERT_EQ(inColumn.size(), 1u);
    EXPECT_EQ(Paralikes(inColumn[0]), Ids{text});
    EXPECT_EQ(AreaRect(inColumn[0]), (_ZS_RECT{1000, 1000, 5000, 2000}));
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{text, "b"}, {title, "T"}};
    EXPECT_EQ(GroupsOutline(page.body, names), "17[b]17[T]");
    const Ids zones = Zones(page.physical);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones.back(), zone);
    EXPECT_EQ(ZoneRange(zones.front()), (L_COUNTRANGE{0, 1}));
    EXPECT_EQ(ZoneRange(zone), (L_COUNTRANGE{1, 2}));
    EXPECT_EQ(changed, DFIdSet{multiColumn});
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateGroupTest, TheModelIsThePageToFormatElseTheLastPageUnlessAnArticleIsTakenOver)
{
    Built a = BuildPage(1);
    Built b = BuildPage(2);
    Built c = BuildPage(3);
    a.page.record->m_pagestate = 0;
    c.page.record->m_pagestate = 0;
    HeaderFooterGroup group;
    group.isHeader = false;
    group.pages = {Entry(a, false), Entry(b, false), Entry(c, false)};
    VimaShape outline;
    _ZS_OBJID fromMiddle{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, fromMiddle);
    b.page.record->m_pagestate = 0;
    _ZS_OBJID fromLast{};
    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, fromLast);
    const Ids areas = PageChildren(m_vLogical);
    _ZS_OBJID takenOver = fromLast;
    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, takenOver);

    EXPECT_EQ(TextOf(ArticleLine(fromMiddle).first), u"Page 2");
    EXPECT_EQ(TextOf(ArticleLine(fromLast).first), u"Page 3");
    // No page is to be formatted and the article is given: the virtual page stays as it was.
    EXPECT_EQ(takenOver, fromLast);
    EXPECT_EQ(PageChildren(m_vLogical), areas);
    EXPECT_EQ(TextOf(ArticleLine(takenOver).first), u"Page 3");
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, BodyLinesOfAPageWithOnlyAFooterGroupGetABodyGroupFirstInTheFooterArticle)
{
    TestPage page = NewPage(u"cN");
    ASSERT_EQ(L_LGDeleteLGroup(page.body), ZE_OK);
    page.record->m_bodygroup = L_NULL_ID;
    const _ZS_OBJID other = Group(page.article, L_GT_NONE, L_LARTAddLGroup);
    const _ZS_OBJID footer = Group(page.article, L_GT_DOC_FOOTER, L_LARTAddLGroup);
    page.record->m_footergroup = footer;
    // The old footer holds a line that is no longer decided, and the page number, which is.
    const _ZS_OBJID chapterArea = Area(page, {1000, 14000, 9000, 14500}, {0, 1});
    const _ZS_OBJID chapter = Para(page, chapterArea, Group(footer, L_GT_AREA), {1000, 14000, 9000, 14500}, {0, 1});
    const _ZS_OBJID numberArea = Area(page, {1000, 15000, 9000, 15500}, {1, 2});
    const _ZS_OBJID number = Para(page, numberArea, Group(footer, L_GT_AREA), {1000, 15000, 9000, 15500}, {1, 2});
    Candidate(page, chapter, false, L_GT_DOC_FOOTER);
    Candidate(page, number, false, L_GT_DOC_FOOTER);
    HeaderFooterGroup group;
    group.isHeader = false;
    HeaderFooterPage entry;
    entry.pageId = page.header;
    entry.paragraphs.Add(number);
    group.pages = {entry};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    const _ZS_OBJID body = page.record->m_bodygroup;
    EXPECT_EQ(ArticleChildren(page.article), (Ids{body, other, footer}));
    EXPECT_EQ(GroupType(body), L_GT_BODY);
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{chapter, "c"}, {number, "N"}};
    EXPECT_EQ(GroupsOutline(body, names), "17[c]");
    EXPECT_EQ(GroupsOutline(footer, names), "17[N]");
    EXPECT_EQ(page.record->m_footerParas.Find(chapter)->groupType, L_GT_DOC_FOOTER);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, AStretchLosesItsSpacingAtItsListedEndsAndAnAreaHeldWholeOnlyMoves)
{
    auto [page, area, areaGroup, names, paras] = NewLetterLines("xpqy");
    for (const _ZS_OBJID para : paras)
    {
        ASSERT_EQ(L_LPOpenLPara(para), ZE_OK);
        ASSERT_EQ(L_LPSetSpaceBefore(para, 5), ZE_OK);
        ASSERT_EQ(L_LPSetSpaceAfter(para, 5), ZE_OK);
        L_LPCloseLPara(para);
    }
    const _ZS_OBJID p = paras[1], q = paras[2];
    // Listed in the other order than they stand: q is the first of the batch, p its last.
    TObjPairStore list;
    list.Add({q, areaGroup});
    list.Add({p, areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, list, changed, L_NULL_ID, L_NULL_ID);

    EXPECT_EQ(AreasOutline(page.logical, names), "[x][pq][y]");
    const auto spacing = [](_ZS_OBJID para)
    {
        _ZS_PARAFORMAT format{};
        EXPECT_EQ(L_LPGetParFormat(para, &format, L_FALSE), ZE_OK);
        return std::pair{format.spaceBefore, format.spaceAfter};
    };
    EXPECT_EQ(spacing(q), (std::pair{0, 5}));
    EXPECT_EQ(spacing(p), (std::pair{5, 0}));
    EXPECT_EQ(AreaRect(area), (_ZS_RECT{1000, 2000, 9000, 3900}));
    EXPECT_EQ(ZoneRange(page.record->m_areaZones[area]), (L_COUNTRANGE{1, 3}));

    // The area now holds the batch alone: nothing is split again, and the area only moves to the front.
    list.Clear();
    list.Add({p, areaGroup});
    list.Add({q, areaGroup});
    DFIdSet unchanged;
    m_formatter->SplitArea(page.record, list, unchanged, page.logical, L_NULL_ID);

    EXPECT_EQ(AreasOutline(page.logical, names), "[pq][x][y]");
    EXPECT_TRUE(unchanged.empty());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->first, areaGroup);
    EXPECT_EQ(Zones(page.physical).size(), 3u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, ALineWithTwoNumbersGetsOneFieldAndEachCopiedAreaAddsItsRectToTheOutline)
{
    TestPage page = NewPage(u"A 12 34B");
    const _ZS_OBJID leftArea = Area(page, {1000, 500, 5000, 900}, {0, 7});
    const _ZS_OBJID left = Para(page, leftArea, Group(page.body, L_GT_AREA), {1000, 500, 5000, 900}, {0, 7});
    const _ZS_OBJID rightArea = Area(page, {6000, 500, 9000, 800}, {7, 8});
    const _ZS_OBJID right = Para(page, rightArea, Group(page.body, L_GT_AREA), {6000, 500, 9000, 800}, {7, 8});
    Candidate(page, left, true, L_GT_NONE);
    Candidate(page, right, true, L_GT_NONE);
    HeaderFooterGroup group;
    HeaderFooterPage entry;
    entry.pageId = page.header;
    entry.paragraphs.Add(left);
    entry.paragraphs.Add(right);
    entry.pageNumbers.insert(PageNumber{34, 5, 7, true});
    entry.pageNumbers.insert(PageNumber{12, 2, 4, true});
    group.pages = {entry};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    // The lower number of the line gets the field.
    EXPECT_EQ(FieldCodes(left), (std::vector<L_COUNTRANGE>{{2, 4}}));
    EXPECT_TRUE(FieldCodes(right).empty());
    const Ids copies = PageChildren(m_vLogical);
    ASSERT_EQ(copies.size(), 2u);
    ASSERT_EQ(outline.Count(), 2);
    EXPECT_EQ(outline.Rects()[0], AreaRect(copies[0]));
    EXPECT_EQ(outline.Rects()[1], AreaRect(copies[1]));
    EXPECT_EQ(AreaRect(copies[1]), (_ZS_RECT{6000, 500, 9000, 800}));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}
