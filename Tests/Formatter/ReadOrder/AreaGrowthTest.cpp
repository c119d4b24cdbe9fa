// Growing areas into the room around them: one side at a time by the reach of their text, table areas with their
// tables and margins, and objects whose shapes or grids lack what the growth works on.
#include "Formatter/ReadOrder/RodAreaGrowth.h"
#include "Formatter/ReadOrder/RodMainPage.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Formatter/ReadOrder/RodTextLine.h"
#include "SketchedPage.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

struct TablePage
{
    TablePage()
    {
        area = page->CreateChild(VN_LAREA, L_NULL_ID);
        area->m_shape.SetRect(1000, 1000, 3000, 2000);
        area->m_expand2up = -20;
        area->m_expand2left = -30;
        area->m_expand2down = 40;
        area->m_expand2right = 50;
        table = area->CreateChild(VN_LTABLE, L_NULL_ID);
        table->m_shape.SetRect(1000, 1000, 3000, 2000);
        auto& grid = table->m_grid;
        grid.m_rows = 2;
        grid.m_cols = 2;
        grid.m_rowHeights = {500, 500};
        grid.m_colWidths = {1000, 1000};
        grid.SetHorizontalLine({L_LS_SOLID, 5}, 0, 0);
        grid.SetRightLine({L_LS_SOLID, 7}, 1, 1);
        grid.SetBottomLine({L_LS_NOLINE, 9}, 1, 1);
    }
    ~TablePage() { page->ReleaseTree(); }

    VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
    VimaTypedPtr<VimaLArea> area;
    VimaTypedPtr<VimaLTable> table;
};

_ZS_RECT FirstRect(const VimaPtr& node)
{
    return node->m_shape.Rects().empty() ? _ZS_RECT{} : node->m_shape.Rects().front();
}

void ExpectRect(const _ZS_RECT& r, _ZS_RECT expected, const char* what)
{
    EXPECT_EQ(r.left, expected.left) << what;
    EXPECT_EQ(r.top, expected.top) << what;
    EXPECT_EQ(r.right, expected.right) << what;
    EXPECT_EQ(r.bottom, expected.bottom) << what;
}

TEST(AreaGrowth, TableAreaGrowsWithItsOuterRowsAndColumnsByReachAndBorders)
{
    TablePage t;
    // Top: 20 of reach and 5 of border want more than the 10 free; left: 30 of reach and no border; bottom: 40 of
    // reach, its line drawn as none; right: 50 of reach and 7 of border.
    GrowTableArea(t.area, 100, 100, 10, 100);
    ExpectRect(FirstRect(t.area), {970, 990, 3057, 2040}, "area");
    ExpectRect(t.area->m_shape.GetBoundingRect(), {970, 990, 3057, 2040}, "area box");
    ExpectRect(FirstRect(t.table), {970, 990, 3057, 2040}, "table");
    EXPECT_EQ(t.table->m_grid.m_colWidths, (std::vector<int32_t>{1030, 1057}));
    EXPECT_EQ(t.table->m_grid.m_rowHeights, (std::vector<int32_t>{510, 540}));
}

TEST(AreaGrowth, ObjectsWithoutTheRectangleRowOrColumnGrownAreLeftAlone)
{
    const std::vector<std::pair<const char*, std::function<void(TablePage&)>>> cases{
        {"area without rectangles", [](TablePage& t) { t.area->m_shape.MutableRects().clear(); }},
        {"table without rectangles", [](TablePage& t) { t.table->m_shape.MutableRects().clear(); }},
        {"no rows", [](TablePage& t) { t.table->m_grid.m_rows = 0; }},
        {"no columns", [](TablePage& t) { t.table->m_grid.m_cols = 0; }},
        {"no row heights", [](TablePage& t) { t.table->m_grid.m_rowHeights.clear(); }},
        {"fewer widths than columns", [](TablePage& t) { t.table->m_grid.m_colWidths.pop_back(); }},
    };
    for (const auto& [name, spoil] : cases)
    {
        TablePage t;
        spoil(t);
        const VimaShape area = t.area->m_shape;
        const VimaShape table = t.table->m_shape;
        const auto widths = t.table->m_grid.m_colWidths;
        const auto heights = t.table->m_grid.m_rowHeights;
        GrowTableArea(t.area, 100, 100, 100, 100);
        EXPECT_EQ(t.area->m_shape, area) << name;
        EXPECT_EQ(t.table->m_shape, table) << name;
        EXPECT_EQ(t.table->m_grid.m_colWidths, widths) << name;
        EXPECT_EQ(t.table->m_grid.m_rowHeights, heights) << name;
    }
    // An area that lost its rectangles after the map was taken still has entries there, but no edge to move.
    TablePage t;
    RODNeighbourMap map(0, 12000, 0, 16000);
    FillMap(map, {t.area});
    t.area->m_shape.MutableRects().clear();
    GrowAreaUp(t.area, map, 0);
    GrowAreaDown(t.area, map, 0);
    EXPECT_TRUE(t.area->m_shape.Rects().empty());
    ExpectRect(t.area->m_shape.GetBoundingRect(), {1000, 1000, 3000, 2000}, "area box");
}

struct TextPage
{
    TextPage()
    {
        area = page->CreateChild(VN_LAREA, L_NULL_ID);
        area->m_shape.SetRect(1000, 1000, 3000, 2000);
        // 14 units to the left of the area: 10 of room after the map's 4.
        page->CreateChild(VN_LAREA, L_NULL_ID)->m_shape.SetRect(0, 1000, 986, 2000);
        FillMap(map, {page->Children().begin(), page->Children().end()});
    }
    ~TextPage() { page->ReleaseTree(); }

    VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
    VimaTypedPtr<VimaLArea> area;
    RODNeighbourMap map{0, 12000, 0, 16000};
};

TEST(AreaGrowth, ReachTheLeftCannotTakeIsMadeUpOnTheRight)
{
    TextPage t;
    t.area->m_expand2left = -30;
    t.area->m_expand2right = 5;
    GrowAreaLeft(t.area, t.map, 0);
    GrowAreaRight(t.area, t.map, 0);
    ExpectRect(t.area->m_shape.GetBoundingRect(), {990, 1000, 3025, 2000}, "area");
    EXPECT_EQ(t.area->m_expand2left, 10);
    EXPECT_EQ(t.area->m_expand2right, 25);
}

TEST(AreaGrowth, SidesGrowBy255AtMostUnlessATargetAsksForMore)
{
    struct Case
    {
        const char* what;
        void (*grow)(const VimaPtr&, RODNeighbourMap&, int32_t);
        int32_t target;
        int32_t right;
    };
    for (const Case c : {Case{"capped", GrowAreaRight, 0, 3255}, Case{"target", GrowAreaRight, 400, 3400},
                         Case{"per rectangle, capped", GrowAreaRectsRight, 0, 3255}})
    {
        TextPage t;
        t.area->m_expand2right = 300;
        c.grow(t.area, t.map, c.target);
        EXPECT_EQ(t.area->m_shape.GetBoundingRect().right, c.right) << c.what;
    }
    // The per-rectangle left side has no cap.
    TextPage t;
    t.page->Children().back()->m_shape.SetRect(0, 5000, 10, 6000);
    RODNeighbourMap wide(0, 12000, 0, 16000);
    FillMap(wide, {t.page->Children().begin(), t.page->Children().end()});
    t.area->m_expand2left = -300;
    GrowAreaRectsLeft(t.area, wide, 0);
    EXPECT_EQ(t.area->m_shape.GetBoundingRect().left, 700);
}

// The area before in the flow limits the top last, so an overlap moves the edge inward; the downward growth marks
// the area grown even when it needs no room, and a grown area is never touched again.
TEST(AreaGrowth, FlowNeighboursLimitLastAndTheDownwardGrowthEndsTheGrowth)
{
    TextPage t;
    const VimaPtr previous = t.page->CreateChild(VN_LAREA, L_NULL_ID);
    previous->m_shape.SetRect(5000, 500, 6000, 1003);
    t.area->m_prevArea = previous;
    t.area->m_expand2up = -50;
    GrowAreaUp(t.area, t.map, 0);
    EXPECT_EQ(t.area->m_shape.GetBoundingRect().top, 1003);
    EXPECT_EQ(t.area->m_shape.Rects().front().top, 1003);
    EXPECT_EQ(t.area->m_expand2up, -3);
    GrowAreaDown(t.area, t.map, 0);
    EXPECT_TRUE(IsAreaGrown(t.area));
    t.area->m_expand2left = -5;
    GrowAreaLeft(t.area, t.map, 0);
    EXPECT_EQ(t.area->m_shape.GetBoundingRect().left, 1000);
    t.area->m_prevArea.Reset();
}

// A text line with nothing but its cell height.
class CellLine : public VimaNode, public IRodTextLine
{
public:
    explicit CellLine(int32_t cellHeight) : VimaNode(nullptr), m_cellHeight(cellHeight) {}
    tagVN GetType() const override { return VN_LTEXTLINE; }
    std::span<const _ZS_LETTER> RodLetters() const override { return {}; }
    int32_t RodCellHeight() const override { return m_cellHeight; }

private:
    int32_t m_cellHeight;
};

// Table areas gain up to 16 units a side, text areas reach down by 1.2 of their last line's cell height unless
// that is above 1500, and every section is guarded along its top by a line that draws nothing.
TEST(AreaGrowth, TableMarginsCellHeightReachAndSectionGuards)
{
    for (const auto& [cellHeight, bottom] : {std::pair{100, 2120}, std::pair{2000, 2000}, std::pair{0, 2000}})
    {
        VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
        VimaTypedPtr<VimaLogPage>(page)->m_PageSize = {12000, 16000};
        const VimaPtr text = page->CreateChild(VN_LAREA, L_NULL_ID);
        text->m_shape.SetRect(1000, 1000, 3000, 2000);
        text->AddChild(VimaPtr(new CellLine(cellHeight)));
        const VimaTypedPtr<VimaLArea> table(page->CreateChild(VN_LAREA, L_NULL_ID));
        table->m_Type = L_AREA_TABLE;
        table->m_shape.SetRect(5000, 1000, 7000, 2000);
        // 10 units of room above the table area.
        page->CreateChild(VN_LAREA, L_NULL_ID)->m_shape.SetRect(5000, 0, 7000, 986);
        for (const _ZS_RECT box : {_ZS_RECT{1000, 5000, 3000, 6000}, _ZS_RECT{5000, 8000, 7000, 9000}})
        {
            const VimaPtr section = page->CreateChild(VN_LMULTICOLUMN, L_NULL_ID);
            const VimaPtr column = section->CreateChild(VN_LCOLUMN, L_NULL_ID);
            column->CreateChild(VN_LAREA, L_NULL_ID)->m_shape.SetRect(box.left, box.top, box.right, box.bottom);
        }
        std::list<VimaPtr> formatterLines, localLines;
        IncreaseTables(page, formatterLines, localLines);
        EXPECT_EQ(text->m_shape.GetBoundingRect().bottom, bottom) << cellHeight;
        EXPECT_EQ(text->m_shape.Rects().front().bottom, bottom) << cellHeight;
        ExpectRect(table->m_shape.GetBoundingRect(), {4984, 990, 7016, 2016}, "table area");
        ExpectRect(FirstRect(table), {4984, 990, 7016, 2016}, "table area");
        ASSERT_EQ(localLines.size(), 2u);
        const std::vector<int32_t> guardTops{4999, 7999};
        size_t i = 0;
        for (const VimaPtr& node : localLines)
        {
            const VimaTypedPtr<VimaLRuleLine> line(node);
            EXPECT_EQ(line->m_statusBits, ROD_LINE_TABLE);
            EXPECT_EQ(line->m_lineAttr.lineStyle, L_LS_NOLINE);
            EXPECT_EQ(line->m_startPosition.y, guardTops[i]);
            EXPECT_EQ(line->m_Parent, page);
            ++i;
        }
        EXPECT_EQ(page->Children().back(), localLines.back());
        page->ReleaseTree();
    }
}

// Letters of an area that no counted line covers take the page's default font, and with it its glyph reach; the
// page passes grow text areas only.
TEST(AreaGrowth, PageAreasGrowByTheReachOfTheDefaultFontForUncoveredLetters)
{
    struct Case
    {
        const char* what;
        bool allLettersCovered;
        int32_t zoneType;
        _ZS_RECT growth; // how far each edge moves out
    };
    for (const Case c : {Case{"uncovered letters", false, L_ZT_TEXT, {30, 20, 40, 50}},
                         Case{"every letter covered", true, L_ZT_TEXT, {0, 0, 0, 0}},
                         Case{"another zone type", false, 3, {0, 0, 0, 0}}})
    {
        SketchedPage page(R"(
A block of text that its
font reaches out of.)");
        const VimaTypedPtr<VimaTextRun> run(VimaFactory::Create(VN_TEXTRUN));
        run->m_expand2left = -30;
        run->m_expand2up = -20;
        run->m_expand2right = 40;
        run->m_expand2down = 50;
        page.m_header->m_physicalPage->m_default_LFontAttr = run;
        const VimaTypedPtr<VimaLArea> area = page.Area(0);
        // The sketch's lines carry no letter ranges: they cover the area's letters only when it has none.
        area->m_Range = {0, c.allLettersCovered ? 0 : 5};
        area->m_srcZoneType = c.zoneType;
        const _ZS_RECT before = area->m_shape.GetBoundingRect();
        std::list<VimaPtr> items{area}, lines, frames;
        Increasing(page.m_header, items, lines, frames);
        ExpectRect(area->m_shape.GetBoundingRect(),
                   {before.left - c.growth.left, before.top - c.growth.top, before.right + c.growth.right,
                    before.bottom + c.growth.bottom},
                   c.what);
        EXPECT_EQ(area->m_expand2left, c.allLettersCovered ? 0 : c.zoneType == L_ZT_TEXT ? 30 : -30) << c.what;
        EXPECT_EQ(IsAreaGrown(area), c.zoneType == L_ZT_TEXT) << c.what;
    }
}

} // namespace
