// Growing the page's areas by the reach of their glyphs, one side at a time, then its table areas, then the areas
// inside its frames.
#include "Formatter/ReadOrder/RodAreaGrowth.h"
#include "Formatter/ReadOrder/RodLineDrops.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/ZeltoPhysical.h"

#include <algorithm>

namespace
{

// Room kept between a grown area and its frame's inner edge, page units.
constexpr int32_t FRAME_ROOM = 4;

// The range is half-open: low 10 and high 25 hold 15 letters, and equal ends hold none.
int32_t Letters(const _ZS_RANGE& range)
{
    return range.high - range.low;
}

// Up and left are kept as minima, down and right as maxima, so the area ends with the farthest
// reach on each side. An area at -3 up that meets a run at -5 up goes to -5. The area's own
// starting values take part too, as nothing is reset here.
void MergeRunExpansion(VimaLArea& area, const VimaTextRun& run)
{
    area.m_expand2up = std::min(area.m_expand2up, run.m_expand2up);
    area.m_expand2down = std::max(area.m_expand2down, run.m_expand2down);
    area.m_expand2left = std::min(area.m_expand2left, run.m_expand2left);
    area.m_expand2right = std::max(area.m_expand2right, run.m_expand2right);
}

// Merges the runs of one line and returns its letter count.
int32_t AddLine(VimaLArea& area, const VimaPtr& line)
{
    for (const VimaPtr& child : line->Children())
        if (const VimaTypedPtr<VimaTextRun> run(child); run)
            MergeRunExpansion(area, *run);
    // The count comes from the line's own range, not from its runs, so a line without run children
    // still counts as covered.
    return Letters(line->m_Range);
}

// Letters that no counted line covers take the page's default font.
void AddDefaultRunIfUncovered(VimaLArea& area, int32_t covered, const VimaTextRun* defaultRun)
{
    // With 120 letters in the area and lines of 50 and 60, covered is 110 and the default run is
    // merged as well. Without a default run the area keeps what its lines gave it.
    if (covered != Letters(area.m_Range) && defaultRun)
        MergeRunExpansion(area, *defaultRun);
}

// A line with dropped letters is passed over, so its letters stay out of the covered count and can
// bring in the default run through the final comparison.
void AddLineRunExpansions(VimaLArea& area, const VimaTextRun* defaultRun)
{
    int32_t covered = 0;
    for (const VimaPtr& child : area.Children())
        if (child && child->GetType() == VN_LTEXTLINE && RodDroppedLettersOf(child) == 0)
            covered += AddLine(area, child);
    AddDefaultRunIfUncovered(area, covered, defaultRun);
}

// The lines of a table area sit two levels deeper, in the cells of its tables. All cells add to
// one count, which is compared with the letters of the whole area.
void AddTableRunExpansions(VimaLArea& area, const VimaTextRun* defaultRun)
{
    int32_t covered = 0;
    for (const VimaPtr& table : area.Children())
        if (table && table->GetType() == VN_LTABLE)
            for (const VimaPtr& cell : table->Children())
                if (cell && cell->GetType() == VN_LCELL)
                    for (const VimaPtr& line : cell->Children())
                        if (line && line->GetType() == VN_LTEXTLINE)
                            covered += AddLine(area, line);
    AddDefaultRunIfUncovered(area, covered, defaultRun);
}

// Updates the reach values and moves no edge, so it can finish for the whole page before the first
// growth pass.
void CollectAreaExpansions(const std::list<VimaPtr>& items, const std::list<VimaPtr>& framedAreas,
                           const VimaTextRun* defaultRun)
{
    for (const VimaPtr& node : items)
        if (const VimaTypedPtr<VimaLArea> area(node); area)
        {
            if (area->m_srcZoneType == L_ZT_TABLE)
                AddTableRunExpansions(*area, defaultRun);
            else
                AddLineRunExpansions(*area, defaultRun);
        }
    for (const VimaPtr& frame : framedAreas)
        if (frame && frame->GetType() == VN_LFRAMED)
            for (const VimaPtr& child : frame->Children())
                if (const VimaTypedPtr<VimaLArea> area(child); area)
                    AddLineRunExpansions(*area, defaultRun);
}

// mapItems holds what may stand in the way, while textAreas and tableAreas hold what is to grow. A
// table area must be in mapItems as well, because GrowTables looks it up in the map.
struct GrowthLists
{
    std::list<VimaPtr> mapItems;
    std::list<VimaPtr> textAreas;
    std::list<VimaPtr> tableAreas;
    std::list<VimaPtr> ruleLines;
};

GrowthLists SortItems(const std::list<VimaPtr>& items, const std::list<VimaPtr>& formatterRuleLines,
                      const std::list<VimaPtr>& framedAreas)
{
    GrowthLists lists;
    for (const VimaPtr& node : items)
    {
        if (const VimaTypedPtr<VimaLArea> area(node); area)
        {
            lists.mapItems.push_back(node);
            // An area already placed in a frame stays in the map as an obstacle but is not grown
            // with the page's own areas; IncreaseFramedAreas grows the children of frames.
            if (area->m_frameState == AREA_PLACED_IN_FRAME)
                continue;
            if (area->m_srcZoneType == L_ZT_TEXT)
                lists.textAreas.push_back(node);
            else if (area->m_srcZoneType == L_ZT_TABLE)
                lists.tableAreas.push_back(node);
        }
        else if (node && node->GetType() == VN_LRULELINE)
            lists.ruleLines.push_back(node);
    }
    lists.mapItems.insert(lists.mapItems.end(), framedAreas.begin(), framedAreas.end());
    lists.mapItems.insert(lists.mapItems.end(), lists.ruleLines.begin(), lists.ruleLines.end());
    lists.mapItems.insert(lists.mapItems.end(), formatterRuleLines.begin(), formatterRuleLines.end());
    return lists;
}

using SideGrowth = void (*)(const VimaPtr&, RODNeighbourMap&, int32_t);

// One side of every area, against a map of the page as it stands before the pass.
void GrowPass(const _ZS_SIZE& page, const std::list<VimaPtr>& mapItems, const std::list<VimaPtr>& areas,
              SideGrowth grow)
{
    // Building the map anew for each side lets a pass see the edges moved by the passes before it.
    // Page areas have no frame border to aim for, so the distance passed is 0.
    RODNeighbourMap map(0, page.width, 0, page.height);
    FillMap(map, mapItems);
    for (const VimaPtr& area : areas)
        grow(area, map, 0);
}

// Each table area against a map that sees every edge moved so far.
void GrowTables(int32_t left, int32_t right, int32_t top, int32_t bottom, const std::list<VimaPtr>& mapItems,
                const std::list<VimaPtr>& tableAreas)
{
    for (const VimaPtr& area : tableAreas)
    {
        RODNeighbourMap map(left, right, top, bottom);
        FillMap(map, mapItems);
        const auto item = map.FindItem(area);
        if (item == map.End())
            continue;
        // The four distances are read before the table changes, so a move on one side does not
        // alter the room found for another.
        GrowTableArea(area, map.GetMinFreeLeft(item), map.GetMinFreeRight(item), map.GetFreeAbove(item),
                      map.GetFreeBelow(item));
    }
}

// Half the line's width is taken as the part that reaches into the frame: 20 gives 10, 5 gives 2,
// and a border without a line gives 0 whatever width it carries.
int32_t HalfWidth(const _ZS_LINEATTR& line)
{
    return line.lineStyle == L_LS_NOLINE ? 0 : line.width / 2;
}

// half borrows the border type for its four sides, but just the width members are filled, and they
// hold half widths.
struct FrameGrowth
{
    std::list<VimaPtr> items;
    std::list<VimaPtr> textAreas;
    std::list<VimaPtr> tableAreas;
    _ZS_RECT box{};
    _ZS_BORDER half{};
};

FrameGrowth FrameLists(const VimaLFramed& frame, const std::list<VimaPtr>& itemRuleLines)
{
    FrameGrowth g;
    for (const VimaPtr& child : frame.Children())
    {
        g.items.push_back(child);
        if (const VimaTypedPtr<VimaLArea> area(child); area)
        {
            if (area->m_srcZoneType == L_ZT_TEXT)
                g.textAreas.push_back(child);
            else if (area->m_srcZoneType == L_ZT_TABLE)
                g.tableAreas.push_back(child);
        }
    }
    g.items.insert(g.items.end(), itemRuleLines.begin(), itemRuleLines.end());
    g.box = frame.m_shape.GetBoundingRect();
    g.half.top.width = HalfWidth(frame.m_border.top);
    g.half.bottom.width = HalfWidth(frame.m_border.bottom);
    g.half.left.width = HalfWidth(frame.m_border.left);
    g.half.right.width = HalfWidth(frame.m_border.right);
    return g;
}

// The distance that brings one side of the area to FRAME_ROOM units inside the frame's border line.
using FrameTarget = int32_t (*)(const _ZS_RECT& area, const FrameGrowth& g);

// The distance is worked out from the area's current box. With the frame's left at 1000, a left
// border 20 wide and the area's left at 1100, it is 1100 - 1000 - 10 - 4 = 86. An area already
// closer to the border gives a negative distance (left 1012 gives -2), which is passed on as it
// is.
void GrowFramePass(const FrameGrowth& g, SideGrowth grow, FrameTarget target)
{
    RODNeighbourMap map(g.box.left, g.box.right, g.box.top, g.box.bottom);
    FillMap(map, g.items);
    for (const VimaPtr& area : g.textAreas)
        grow(area, map, target(area->m_shape.GetBoundingRect(), g));
}

void IncreaseFramedAreas(const std::list<VimaPtr>& framedAreas, const std::list<VimaPtr>& itemRuleLines)
{
    for (const VimaPtr& node : framedAreas)
    {
        const VimaTypedPtr<VimaLFramed> frame(node);
        if (!frame)
            continue;
        // Lists, box and half widths are taken once per frame. The lists refer to the nodes
        // themselves, so the map built for each pass still picks up edges moved earlier.
        const FrameGrowth g = FrameLists(*frame, itemRuleLines);
        GrowFramePass(g, GrowAreaRectsLeft,
                      [](const _ZS_RECT& a, const FrameGrowth& f)
                      { return a.left - f.box.left - f.half.left.width - FRAME_ROOM; });
        GrowFramePass(g, GrowAreaRectsRight,
                      [](const _ZS_RECT& a, const FrameGrowth& f)
                      { return f.box.right - a.right - f.half.right.width - FRAME_ROOM; });
        GrowFramePass(g, GrowAreaUp,
                      [](const _ZS_RECT& a, const FrameGrowth& f)
                      { return a.top - f.box.top - f.half.top.width - FRAME_ROOM; });
        GrowFramePass(g, GrowAreaDown,
                      [](const _ZS_RECT& a, const FrameGrowth& f)
                      { return f.box.bottom - a.bottom - f.half.bottom.width - FRAME_ROOM; });
        // Tables come after the four text passes and so get the room that the text areas have left
        // inside the frame.
        GrowTables(g.box.left, g.box.right, g.box.top, g.box.bottom, g.items, g.tableAreas);
    }
}

} // namespace

// Needs a page header whose logical and physical pages are both set; otherwise it returns before
// changing anything. The reach values are collected first, then text areas grow left, right, up
// and down, then tables, and the contents of frames come last.
void Increasing(const VimaPtr& pageHeader, std::list<VimaPtr>& items, std::list<VimaPtr>& formatterRuleLines,
                std::list<VimaPtr>& framedAreas)
{
    const VimaTypedPtr<VimaPageHeader> header(pageHeader);
    if (!header)
        return;
    VimaPtr physPage;
    VimaPtr logPage;
    header->GetPhysPage(physPage);
    header->GetLogPage(logPage);
    const VimaTypedPtr<VimaLogPage> page(logPage);
    const VimaTypedPtr<VimaPhysPage> phys(physPage);
    if (!page || !phys)
        return;
    const VimaTypedPtr<VimaTextRun> defaultRun(phys->m_default_LFontAttr);
    CollectAreaExpansions(items, framedAreas, defaultRun.Get());

    // Sorted once for all passes, since growth changes the shapes of the nodes and not the list
    // they belong to.
    const GrowthLists lists = SortItems(items, formatterRuleLines, framedAreas);
    const _ZS_SIZE size = page->m_PageSize;
    GrowPass(size, lists.mapItems, lists.textAreas, GrowAreaLeft);
    GrowPass(size, lists.mapItems, lists.textAreas, GrowAreaRight);
    GrowPass(size, lists.mapItems, lists.textAreas, GrowAreaUp);
    // Sections follow their grown areas before the downward pass measures against them.
    for (const VimaPtr& child : page->Children())
        if (child && child->GetType() == VN_LMULTICOLUMN)
            UpdateMultiColumnShape(child, false);
    GrowPass(size, lists.mapItems, lists.textAreas, GrowAreaDown);
    GrowTables(0, size.width, 0, size.height, lists.mapItems, lists.tableAreas);
    IncreaseFramedAreas(framedAreas, lists.ruleLines);
}
