// A storage of pages built through the real store for the tests of document headers and footers, with the
// formatter that builds them, the virtual page, and readers of what the store then holds.
#pragma once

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

namespace hfcreate
{
using Ids = std::vector<_ZS_OBJID>;

// Goes by the object type, so it can be asked about an id whose object has since been deleted, and
// it raises no test failure of its own.
inline bool Exists(_ZS_OBJID id)
{
    return L_GetObjType(id) != L_OT_NONE;
}

// Runs one of the store's init/next iterator pairs and collects the ids. The position is not kept
// here: next gets only the owner, so each walk must begin with its own init. The loop ends on an
// error from next as well as on a null id, so only a failing init is reported and an error midway
// shows as a shorter list.
template <class Init, class Next>
inline Ids Walk(_ZS_OBJID owner, Init init, Next next)
{
    Ids ids;
    EXPECT_EQ(init(owner, nullptr, L_FALSE), ZE_OK);
    for (_ZS_OBJID id{}; next(owner, &id, nullptr, nullptr) == ZE_OK && !IsNullId(id);)
        ids.push_back(id);
    return ids;
}
inline Ids Paralikes(_ZS_OBJID area)
{
    return Walk(area, L_LAInitLParlikeIterator, L_LANextLParlikeId);
}
inline Ids Members(_ZS_OBJID group)
{
    return Walk(group, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
}
inline Ids ArticleChildren(_ZS_OBJID article)
{
    return Walk(article, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
}
inline Ids PageChildren(_ZS_OBJID logical)
{
    return Walk(logical, L_LPGInitArealikeIterator, L_LPGNextArealikeId);
}
// Has its own loop because L_PPGNextPZoneId takes one argument fewer than the next functions Walk
// calls.
inline Ids Zones(_ZS_OBJID physical)
{
    Ids ids;
    EXPECT_EQ(L_PPGInitPZoneIterator(physical, nullptr, L_FALSE), ZE_OK);
    for (_ZS_OBJID id{}; L_PPGNextPZoneId(physical, &id, nullptr) == ZE_OK && !IsNullId(id);)
        ids.push_back(id);
    return ids;
}
inline _ZS_OBJID ParentOf(_ZS_OBJID id)
{
    _ZS_OBJID parent{};
    EXPECT_EQ(L_LOGetParentId(id, &parent), ZE_OK);
    return parent;
}
inline int32_t GroupType(_ZS_OBJID group)
{
    // Starts at -1 so that a failed read does not return an indeterminate number.
    int32_t type = -1;
    EXPECT_EQ(L_LGGetType(group, &type), ZE_OK);
    return type;
}
inline _ZS_RECT AreaRect(_ZS_OBJID area)
{
    _ZS_SHAPE shape{};
    EXPECT_EQ(L_LAGetShape(area, &shape), ZE_OK);
    return shape.boundingBox;
}
inline _ZS_RECT ParaRect(_ZS_OBJID para)
{
    _ZS_SHAPE shape{};
    EXPECT_EQ(L_LPGetShape(para, &shape), ZE_OK);
    return shape.boundingBox;
}
inline L_COUNTRANGE ZoneRange(_ZS_OBJID zone)
{
    L_COUNTRANGE range{};
    EXPECT_EQ(L_PZGetRange(zone, &range), ZE_OK);
    return range;
}
inline std::u16string TextOf(_ZS_OBJID para)
{
    const char16_t* text = nullptr;
    EXPECT_EQ(L_LPGetText(para, &text), ZE_OK);
    // A null text pointer is read as an empty string; otherwise the letters are copied, so the
    // result does not hang on the store's buffer.
    return text == nullptr ? u"" : text;
}
// The field codes of a paragraph as their ranges relative to its first letter.
inline std::vector<L_COUNTRANGE> FieldCodes(_ZS_OBJID para)
{
    std::vector<L_COUNTRANGE> ranges;
    EXPECT_EQ(L_LPInitLFieldCodeIterator(para, nullptr, L_FALSE), ZE_OK);
    L_COUNTRANGE range{};
    // The ranges are half-open: the digit of "Page 7" is letter 5 of its paragraph, so a field
    // over it reads {5, 6}.
    for (_ZS_OBJID id{}; L_LPNextLFieldCode(para, &range, &id, nullptr) == ZE_OK && !IsNullId(id);)
        ranges.push_back(range);
    return ranges;
}
inline _ZS_SHAPE ShapeOf(const _ZS_RECT& rect)
{
    // The returned shape points at this rectangle, which therefore has to outlive the call. It is
    // one static for all callers, so a shape is good only until the next ShapeOf; pass it straight
    // to a setter and never hold two at once.
    static _ZS_RECT stored;
    stored = rect;
    return {rect, 1, &stored};
}
} // namespace hfcreate

using namespace hfcreate;

// One page of the document: its ids and its record in the formatter's page map.
struct TestPage
{
    _ZS_OBJID header{}, physical{}, logical{}, article{}, body{};
    // Points into the formatter's m_pages. Tests build a second page while still using the first
    // one's pointer, so that container must not move its elements, and the pointer ends with the
    // formatter.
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
        // The virtual page's physical and logical pages are not closed here; the tests hand both
        // to CreateDocHeaderFooter.
        m_vPhysical = L_PGAddEmptyPhysicalPage(m_virtualPage);
        m_vLogical = L_PGAddLogicalPage(m_virtualPage);
        m_formatter = std::make_unique<CDocFormatter>(m_storage, m_virtualPage, DF_OPTION_HDRFTR);
        // Taken last, so whatever SetUp leaves open is part of the baseline. The helpers close
        // what they add, so a test can compare the count after the call with this value to find an
        // object left open.
        m_openBefore = ZeltoOpenObjectCount();
    }
    void TearDown() override
    {
        // An error is let through if its text is in m_expected, however often it occurs and even
        // if it never does. A test that needs the exact list has to compare m_log itself.
        std::vector<std::string> errors;
        for (const LoggedError& error : m_log.m_errors)
            if (std::find(m_expected.begin(), m_expected.end(), error.text) == m_expected.end())
                errors.push_back(error.text);
        // The message is evaluated only when the check fails, that is when errors has a front
        // element.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The formatter was built on this storage, so it goes before the storage is closed.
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
        // Indexing creates the record. It repeats the ids and the size already given to the store,
        // and both must agree, since a footer's position on the virtual page is worked out from
        // the page height.
        CDFPageRecord& record = m_formatter->m_pages[page.header];
        record.m_pageId = page.header;
        record.m_physicalPage = page.physical;
        record.m_logicalPage = page.logical;
        record.m_pagesize = {12000, 16000};
        record.m_bodygroup = page.body;
        // Without this mode a page takes no part in the call; together with the state below it
        // makes a new page eligible as the model. Tests change either one afterwards.
        record.m_mode = DF_OPTION_HDRFTR;
        record.m_pagestate = PAGESTATE_TO_FORMAT;
        page.record = &record;
        return page;
    }
    // The default adds the group inside another group; pass L_LARTAddLGroup when the parent is an
    // article.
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
            // The link from area to zone is held twice, by the zone in the store and by this map,
            // so both are set together.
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
        // Only a paragraph added straight to an area is listed in the group here. With another add
        // function the record below still names the group.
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
        // Each char is widened to one UTF-16 unit, so the text has to be plain ASCII for letters
        // and lines to match one to one.
        LetterLines lines{NewPage(std::u16string(text.begin(), text.end()))};
        lines.area = Area(lines.page, {1000, TOP, 9000, TOP + count * PITCH}, {0, count});
        lines.areaGroup = Group(lines.page.body, L_GT_AREA);
        for (int32_t i = 0; i < count; ++i)
        {
            // For "ab" the area spans 1000 to 3000, the lines stand at 1000-1900 and 2000-2900,
            // and their letters are {0, 1} and {1, 2}.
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
        // Find's result is dereferenced, so the paragraph must have come from Para on this page.
        // The change is made to a copy: the entry in m_paragraphs stays L_GT_BODY.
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
        // One bracket per area: "[Tb][N]" is an area with T and b followed by one with N. An
        // object without a name shows as "?", so strays are not missed.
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
            // A nested group is written as its type number with its own members in brackets, so
            // "17[T]" is a member group of type 17 holding T. The group passed in is not written
            // itself. Recursion is fine because Members has finished its walk before the loop
            // starts.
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
