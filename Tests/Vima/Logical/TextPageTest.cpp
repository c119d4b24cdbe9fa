// The text half of a logical page through the real store: fonts and styles, paragraphs with runs, lines, field
// codes and cross references, a table with a merged cell and a picture; saved under another page header and read
// back. Also the format records, the keyed list and the paragraph's edge extension.
#include "Tests/Support/PageSketch.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Core/VimaUtf8.h"
#include "Vima/Geometry/CKeyedList.h"
#include "Vima/Logical/VimaLCell.h"
#include "Vima/Logical/VimaLCharStyle.h"
#include "Vima/Logical/VimaLCrossRef.h"
#include "Vima/Logical/VimaLFieldCode.h"
#include "Vima/Logical/VimaLFont.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Logical/VimaLParaStyle.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace
{
struct LoadedPage
{
    std::unique_ptr<VimaObjectRegistry> registry = std::make_unique<VimaObjectRegistry>();
    VimaPageHeaderPtr header;

    explicit LoadedPage(_ZS_OBJID id) { header = VimaPageHeader::OpenPage(id, registry.get(), nullptr); }
    ~LoadedPage()
    {
        header->SetRegistry(nullptr);
        registry.reset();
        header->ReleaseTree();
    }
    VimaPtr LogPage() const
    {
        VimaPtr page;
        header->GetLogPage(page);
        return page;
    }
};

struct StoredText
{
    _ZS_OBJID header{};
    _ZS_OBJID font{};
};

// A font, a character style on it and a paragraph style on that; an area whose paragraph has two runs (the first
// in the style and font, bold), a text line, a field code and a cross reference; an area with a 2 x 2 table whose
// top row is one merged cell, and whose bottom left cell has a leader and a paragraph.
StoredText BuildText()
{
    StoredText out;
    out.header = PageFromSketch(R"(
    Some text on the page.)");
    _ZS_OBJID page{};
    EXPECT_EQ(L_PGGetLogicalPage(out.header, &page), ZE_OK);
    if (IsNullId(page))
        page = L_PGAddLogicalPage(out.header);
    EXPECT_EQ(L_LPGOpenLLogicalPage(page), ZE_OK);

    out.font = L_LPGAddLFont(page);
    EXPECT_EQ(L_LFSetFontName(out.font, u"Serif Face"), ZE_OK);
    EXPECT_EQ(L_LFSetFamily(out.font, L_FF_ROMAN), ZE_OK);
    const _ZS_OBJID charStyle = L_LPGAddLCharStyle(page);
    EXPECT_EQ(L_LCSSetLFontId(charStyle, out.font), ZE_OK);
    EXPECT_EQ(L_LCSSetStyleName(charStyle, u"Emphasis"), ZE_OK);
    const _ZS_OBJID paraStyle = L_LPGAddLParaStyle(page);
    EXPECT_EQ(L_LPSSetLCharStyle(paraStyle, charStyle), ZE_OK);
    EXPECT_EQ(L_LPSSetStyleName(paraStyle, u"Body"), ZE_OK);

    const _ZS_OBJID area = L_LPGAddLArea(page);
    const _ZS_OBJID para = L_LAAddLPara(area);
    EXPECT_EQ(L_LPSetTextRegion(para, {4, 14}), ZE_OK);
    EXPECT_EQ(L_LPSetLParaStyle(para, paraStyle), ZE_OK);
    _ZS_CHARFORMAT bold{};
    bold.set = L_CF_FONTSTYLE;
    bold.fontStyle = L_FS_BOLD;
    EXPECT_EQ(L_LPSetCharFormat(para, {0, 4}, bold), ZE_OK);
    EXPECT_EQ(L_LPSetFontId(para, {0, 4}, out.font), ZE_OK);
    EXPECT_EQ(L_LPSetLCharStyle(para, {0, 4}, charStyle), ZE_OK);
    const _ZS_OBJID line = L_LPAddLTextLine(para);
    EXPECT_EQ(L_LTLSetRange(line, {4, 14}), ZE_OK);
    EXPECT_EQ(L_LTLSetBoundingRect(line, {100, 200, 900, 300}), ZE_OK);
    const _ZS_OBJID field = L_LPAddLFieldCode(para, {1, 2});
    EXPECT_EQ(L_LFCSetType(field, L_FC_PAGENUMBER), ZE_OK);
    const _ZS_OBJID link = L_LPAddLCrossRef(para);
    EXPECT_EQ(L_LCRSetRange(link, {8, 12}), ZE_OK);
    EXPECT_EQ(L_LCRSetURL(link, u"www.example.org"), ZE_OK);

    const _ZS_OBJID tableArea = L_LPGAddLArea(page);
    const _ZS_OBJID table = L_LAAddLTable(tableArea);
    const int32_t heights[] = {300, 400};
    const int32_t widths[] = {1000, 2000};
    EXPECT_EQ(L_LTSetRows(table, 2, heights), ZE_OK);
    EXPECT_EQ(L_LTSetCols(table, 2, widths), ZE_OK);
    const _ZS_OBJID merged = L_LTMergeLCells(table, 0, 0, 0, 1);
    EXPECT_EQ(L_LCCloseLCell(merged), ZE_OK);
    _ZS_OBJID cell{};
    EXPECT_EQ(L_LTGetLCell(table, 1, 0, &cell), ZE_OK);
    EXPECT_EQ(L_LCOpenLCell(cell), ZE_OK);
    EXPECT_EQ(L_LCSetRightLeader(cell, 3), ZE_OK);
    const _ZS_OBJID cellPara = L_LCAddLPara(cell);
    EXPECT_EQ(L_LPSetTextRegion(cellPara, {15, 19}), ZE_OK);
    EXPECT_EQ(L_LPCloseLPara(cellPara), ZE_OK);
    EXPECT_EQ(L_LCCloseLCell(cell), ZE_OK);
    _ZS_TABLELINES lines{};
    lines.bottom = {1, 20, 0xFF};
    EXPECT_EQ(L_LTSetBorderStyle(table, {1, 1}, {0, 0}, lines), ZE_OK);
    return out;
}

std::string Name(const VimaPtr& node)
{
    if (const VimaTypedPtr<VimaLFont> font(node); font)
        return ToUtf8(font->m_fontAttr.name);
    if (const VimaTypedPtr<VimaLCharStyle> style(node); style)
        return ToUtf8(style->m_styleName);
    if (const VimaTypedPtr<VimaLParaStyle> paraStyle(node); paraStyle)
        return ToUtf8(paraStyle->m_styleName);
    return "none";
}

// The text content of a logical page, with links shown by name, never by id.
void Describe(const VimaNode& node, std::ostringstream& out)
{
    const VimaPtr self(const_cast<VimaNode*>(&node));
    if (const VimaTypedPtr<VimaLCharStyle> style(self); style)
        out << "charstyle " << Name(style) << " font " << Name(style->m_lFont) << "\n";
    else if (const VimaTypedPtr<VimaLParaStyle> paraStyle(self); paraStyle)
        out << "parastyle " << Name(paraStyle) << " char " << Name(paraStyle->m_charStyle) << "\n";
    else if (const VimaTypedPtr<VimaLPara> para(self); para)
        out << "para " << para->m_Range.low << "-" << para->m_Range.high << " style " << Name(para->m_paraStyle)
            << "\n";
    else if (const VimaTypedPtr<VimaTextRun> run(self); run)
        out << " run " << run->m_Range.low << "-" << run->m_Range.high << " set " << run->m_charFormat.set << " font "
            << Name(run->m_font) << " style " << Name(run->m_charStyle) << "\n";
    else if (node.GetType() == VN_LTEXTLINE)
        out << " line " << node.m_Range.low << "-" << node.m_Range.high << " top " << node.m_shape.GetBoundingRect().top
            << "\n";
    else if (const VimaTypedPtr<VimaLFieldCode> field(self); field)
        out << " field " << field->m_Range.low << "-" << field->m_Range.high << " " << field->m_fieldCodeType << "\n";
    else if (const VimaTypedPtr<VimaLCrossRef> link(self); link)
        out << " link " << link->m_Range.low << "-" << link->m_Range.high << " " << ToUtf8(link->m_URL) << "\n";
    else if (const VimaTypedPtr<VimaLTable> table(self); table)
    {
        _ZS_LINEATTR bottom{};
        table->m_grid.GetBottomLine(bottom, 0, 1);
        out << "table " << table->m_grid.m_rows << "x" << table->m_grid.m_cols << " " << table->m_grid.m_rowHeights[1]
            << "," << table->m_grid.m_colWidths[1] << " bottom line " << bottom.width << " same top cell "
            << (table->m_grid.CellAt(0, 0) == table->m_grid.CellAt(0, 1)) << "\n";
    }
    else if (const VimaTypedPtr<VimaLCell> cell(self); cell)
        out << "cell " << cell->m_rowRange.low << "-" << cell->m_rowRange.high << "/" << cell->m_colRange.low << "-"
            << cell->m_colRange.high << " leader " << cell->m_leaderChar << "\n";
    for (const VimaPtr& child : node.Children())
        Describe(*child, out);
}

std::string Describe(const VimaPtr& page)
{
    std::ostringstream out;
    Describe(*page, out);
    return out.str();
}

constexpr const char* kExpectedText = R"(charstyle Emphasis font Serif Face
parastyle Body char Emphasis
para 4-14 style Body
 run 4-8 set 2 font Serif Face style Emphasis
 run 8-14 set 0 font none style none
 line 4-14 top 200
 field 5-6 1
 link 8-12 www.example.org
table 2x2 400,2000 bottom line 20 same top cell 1
cell 0-0/0-1 leader 0
cell 1-1/0-0 leader 3
para 15-19 style none
 run 15-19 set 0 font none style none
cell 1-1/1-1 leader 0
)";

TEST(TextPage, SavedUnderAnotherHeaderReadsBackWithNewIds)
{
    const StoredText stored = BuildText();
    const _ZS_OBJID copyHeader = PageFromSketch(R"(
    Some text on the page.)");
    _ZS_OBJID firstFontId{};
    {
        const LoadedPage page(stored.header);
        ASSERT_TRUE(page.LogPage());
        EXPECT_EQ(Describe(page.LogPage()), kExpectedText);
        EXPECT_EQ(page.header->SaveToPageHeader(copyHeader), 0);
        // Every font now has its new id, and the runs and styles hold those fonts.
        const VimaPtr font = page.LogPage()->FindDescendantOfType(VN_LFONT);
        ASSERT_TRUE(font);
        firstFontId = font->m_ownID;
        EXPECT_FALSE(ObjIdEqual(firstFontId, stored.font));
    }
    const LoadedPage copy(copyHeader);
    ASSERT_TRUE(copy.LogPage());
    EXPECT_EQ(Describe(copy.LogPage()), kExpectedText);
    const VimaTypedPtr<VimaLCharStyle> style(copy.LogPage()->FindDescendantOfType(VN_LCHARSTYLE));
    ASSERT_TRUE(style);
    EXPECT_TRUE(ObjIdEqual(style->m_fontId, firstFontId));
    EXPECT_EQ(copy.registry->StoreFailures(), 0);
}

TEST(ParaFormat, CopiesOwnTheirTabsAndDropThemWithoutTheTabBit)
{
    const _ZS_TABSTOP stops[] = {{100, L_ALIGN_LEFT, L_LEADER_NOT}, {200, L_ALIGN_RIGHT, L_LEADER_DOTTED}};
    VimaParaFormat copy;
    {
        VimaParaFormat source;
        source.SetTabs(stops);
        copy = source;
        VimaParaFormat self = source;
        self = self;
        EXPECT_EQ(self.Tabs().size(), 2u);
    }
    ASSERT_EQ(copy.Tabs().size(), 2u);
    EXPECT_EQ(copy.Tabs()[1], stops[1]);

    _ZS_PARAFORMAT stored{};
    stored.tabs = const_cast<_ZS_TABSTOP*>(stops);
    stored.numberOfTab = 2;
    const VimaParaFormat withoutBit(stored);
    EXPECT_EQ(withoutBit.numberOfTab, 0);
    EXPECT_EQ(withoutBit.tabs, nullptr);
}

TEST(ParaFormat, DumpsOnlyTheGroupsItSets)
{
    VimaParaFormat format;
    format.Init();
    format.set = L_PF_ALIGNMENT | L_PF_DROPCAP;
    format.alignment = 7;
    format.dropCapType = 3;
    char buffer[1024] = {};
    FILE* file = fmemopen(buffer, sizeof buffer, "w");
    format.Dump(file);
    std::fclose(file);
    EXPECT_STREQ(buffer, "      Set: 0x0201\n"
                         "      Alignment           = WHO NOWS?\n"
                         "      DropCap type       : WHO NOWS?\n"
                         "      DropCap sizeInLine : 0\n"
                         "      DropCap distance   : 0\n"
                         "      DropCap charNumber : 0\n");
}

struct Record
{
    _ZS_OBJID id{};
    int32_t value = 0;
};

TEST(KeyedList, KeepsOrderAndIndexesTheFirstOfAKey)
{
    CKeyedList<_ZS_OBJID, Record> list;
    const _ZS_OBJID a{1, 1, 1}, b{1, 1, 2};
    list.Add({a, 1});
    list.Add({a, 2});
    list.Add({b, 3});
    EXPECT_EQ(list.Find(a)->value, 1);
    EXPECT_EQ(list.FindOrAdd({b, 9})->value, 3);
    EXPECT_EQ(list.size(), 3u);

    // A key changed in place is found again only after UpdateKey; a key that another record holds stays theirs.
    auto first = list.Find(a);
    first->id = _ZS_OBJID{2, 0, 0};
    EXPECT_EQ(list.Erase(first), list.end());
    list.UpdateKey(first);
    EXPECT_EQ(list.Find(_ZS_OBJID{2, 0, 0}), first);
    auto third = list.Find(b);
    third->id = _ZS_OBJID{2, 0, 0};
    list.UpdateKey(third);
    EXPECT_EQ(list.Find(_ZS_OBJID{2, 0, 0}), first);
    EXPECT_EQ(list.Find(b), list.end());

    list.Erase(first);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.Find(a), list.end());
}

TEST(KeyedList, PairKeysOrderByBothIds)
{
    struct Pair
    {
        _ZS_OBJID first{}, second{};
    };
    CKeyedList<ObjIdPair, Pair> list;
    const _ZS_OBJID a{0, 0, 1}, b{0, 0, 2};
    EXPECT_TRUE(list.Add({a, b}).second);
    EXPECT_TRUE(list.Add({b, a}).second);
    EXPECT_FALSE(list.Add({a, b}).second);
    EXPECT_NE(list.Find({b, a}), list.end());
}

TEST(Paragraph, ExtendingAStyledValueLeavesTheStyleAlone)
{
    const VimaTypedPtr<VimaLParaStyle> style(new VimaLParaStyle(nullptr));
    style->m_paraFormat.set = L_PF_FIRSTLINEINDENT | L_PF_SPACEBEFORE;
    style->m_paraFormat.firstLineIndent = 50;
    style->m_paraFormat.spaceBefore = 7;
    const VimaTypedPtr<VimaLPara> para(new VimaLPara(nullptr));
    para->m_paraStyle = style;
    para->m_Format.set = L_PF_LEFTINDENT;
    para->m_Format.leftIndent = 100;
    para->m_shape.SetRect(1000, 1000, 2000, 2000);

    para->ExtendLeft(10);
    para->ExtendTop(5);
    para->ExtendRight(10);
    EXPECT_EQ(para->m_Format.leftIndent, 110);
    EXPECT_EQ(para->m_Format.firstLineIndent, 60);
    EXPECT_EQ(para->m_Format.spaceBefore, 12);
    EXPECT_EQ(para->m_Format.set & L_PF_RIGHTINDENT, 0u);
    EXPECT_EQ(style->m_paraFormat.firstLineIndent, 50);
    EXPECT_EQ(style->m_paraFormat.spaceBefore, 7);
    const _ZS_RECT box = para->m_shape.GetBoundingRect();
    EXPECT_EQ(box.left, 990);
    EXPECT_EQ(box.top, 995);
    EXPECT_EQ(box.right, 2010);
    para->m_paraStyle.Reset();
}
} // namespace
