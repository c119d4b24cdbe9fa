// Growing the page's table areas by a small margin and letting text areas reach down by a line's cell height;
// each section is guarded along its top by an invisible rule line while this runs.
#include "Formatter/ReadOrder/RodAreaGrowth.h"
#include "Formatter/ReadOrder/RodMainPage.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Formatter/ReadOrder/RodTextLine.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLogPage.h"

#include <algorithm>
#include <cmath>

namespace
{

// Largest margin a table area gains on each side, page units.
constexpr int32_t TABLE_MARGIN = 16;
// A text area reaches down by this many of its last line's cell heights.
constexpr double CELL_HEIGHT_REACH = 1.2;
// Downward reach accepted before the limits apply, page units.
constexpr int32_t MIN_REACH = 1;
constexpr int32_t MAX_REACH = 1500;

// A line that draws nothing, one unit above the section, as wide as it.
VimaPtr SectionGuardLine(const VimaPtr& section)
{
    const _ZS_RECT box = section->m_shape.GetBoundingRect();
    const int32_t y = box.top - 1;
    VimaTypedPtr<VimaLRuleLine> line(VimaFactory::Create(VN_LRULELINE));
    line->m_lineAttr = _ZS_LINEATTR{};
    line->m_startPosition = {box.left, y};
    line->m_endPosition = {box.right, y};
    line->m_statusBits = ROD_LINE_TABLE;
    line->m_shape.Clear();
    line->m_shape.AddRect({box.left, y, box.right, y});
    line->m_shape.NormalizeBoundingRect();
    return line;
}

void GuardSections(VimaNode& page, std::list<VimaPtr>& localRuleLines)
{
    std::list<VimaPtr> lines;
    for (const VimaPtr& child : page.Children())
        if (child && child->GetType() == VN_LMULTICOLUMN)
        {
            UpdateMultiColumnShape(child, false);
            lines.push_back(SectionGuardLine(child));
        }
    for (const VimaPtr& line : lines)
    {
        page.AddChild(line);
        localRuleLines.push_back(line);
    }
}

struct TableLists
{
    std::list<VimaPtr> tableAreas;
    std::list<VimaPtr> bottomList;
};

void AddPlainItem(RODNeighbourMap& map, const VimaPtr& node)
{
    if (node)
        map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN);
}

// Table areas grow; text areas and single-column sections reach down.
void ListGrowingObject(const VimaPtr& child, TableLists& lists)
{
    if (const VimaTypedPtr<VimaLArea> area(child); area)
    {
        if (area->m_Type == L_AREA_TABLE)
            lists.tableAreas.push_back(child);
        else if (area->m_Type == L_AREA_TEXT)
            lists.bottomList.push_back(child);
    }
    else if (child->GetType() == VN_LMULTICOLUMN && child->Children().size() == 1)
        lists.bottomList.push_back(child);
}

// The page's rule lines, areas and framed objects stand in the map for themselves, a section by the contents of
// its columns.
void AddPageObject(RODNeighbourMap& map, const VimaPtr& child)
{
    const tagVN type = child->GetType();
    if (type == VN_LRULELINE || type == VN_LAREA || type == VN_LFRAMED)
        AddPlainItem(map, child);
    else if (type == VN_LMULTICOLUMN)
        for (const VimaPtr& column : child->Children())
            if (column && column->GetType() == VN_LCOLUMN)
                for (const VimaPtr& content : column->Children())
                    AddPlainItem(map, content);
}

TableLists FillTableMap(VimaNode& page, const std::list<VimaPtr>& formatterRuleLines, RODNeighbourMap& map)
{
    TableLists lists;
    for (const VimaPtr& child : page.Children())
    {
        if (!child)
            continue;
        ListGrowingObject(child, lists);
        AddPageObject(map, child);
    }
    for (const VimaPtr& line : formatterRuleLines)
        AddPlainItem(map, line);
    map.Rebuild();
    return lists;
}

void MoveEdgesOut(VimaShape& shape, int32_t left, int32_t right, int32_t up, int32_t down)
{
    if (shape.Rects().empty())
        return;
    _ZS_RECT& box = shape.BoundingRect();
    _ZS_RECT& first = shape.MutableRects().front();
    if (left > 0)
        box.left -= left, first.left -= left;
    if (right > 0)
        box.right += right, first.right += right;
    if (up > 0)
        box.top -= up, first.top -= up;
    if (down > 0)
        box.bottom += down, first.bottom += down;
}

void GrowTableMargins(const std::list<VimaPtr>& tableAreas, RODNeighbourMap& map)
{
    for (const VimaPtr& area : tableAreas)
    {
        const auto item = map.FindItem(area);
        if (item == map.End())
            continue;
        MoveEdgesOut(area->m_shape, std::min(map.GetMinFreeLeft(item), TABLE_MARGIN),
                     std::min(map.GetMinFreeRight(item), TABLE_MARGIN), std::min(map.GetFreeAbove(item), TABLE_MARGIN),
                     std::min(map.GetFreeBelow(item), TABLE_MARGIN));
    }
}

// The area that reaches down for a bottom-list entry: a text area itself, or the last area of a single-column
// section's column.
VimaPtr ReachingArea(const VimaPtr& node, VimaPtr& column)
{
    if (node->GetType() == VN_LAREA)
        return node;
    column = node->Children().front();
    if (!column || column->GetType() != VN_LCOLUMN || column->Children().empty())
        return nullptr;
    const VimaPtr last = column->Children().back();
    return last && last->GetType() == VN_LAREA ? last : nullptr;
}

const IRodTextLine* LastTextLine(const VimaPtr& area)
{
    const auto& children = area->Children();
    const auto last = std::find_if(children.rbegin(), children.rend(),
                                   [](const VimaPtr& child) { return RodTextLineOf(child) != nullptr; });
    return last == children.rend() ? nullptr : RodTextLineOf(*last);
}

void MoveBottomDown(VimaShape& shape, int32_t d)
{
    if (shape.Rects().empty())
        return;
    shape.BoundingRect().bottom += d;
    shape.MutableRects().front().bottom += d;
}

void ReachDown(const VimaPtr& node, RODNeighbourMap& map)
{
    VimaPtr column;
    const VimaTypedPtr<VimaLArea> area(ReachingArea(node, column));
    if (!area)
        return;
    const auto item = map.FindItem(area);
    if (item == map.End())
        return;
    const IRodTextLine* line = LastTextLine(area);
    if (!line)
        return;
    auto d = static_cast<int64_t>(std::trunc(line->RodCellHeight() * CELL_HEIGHT_REACH));
    if (d < MIN_REACH || d > MAX_REACH)
        return;
    const int32_t bottom = area->m_shape.GetBoundingRect().bottom;
    if (area->m_nextArea)
        d = std::min(d, int64_t{area->m_nextArea->m_shape.GetBoundingRect().top} - bottom);
    d = std::min<int64_t>(d, map.GetFreeBelow(item));
    if (d <= 0)
        return;
    const auto by = static_cast<int32_t>(d);
    MoveBottomDown(area->m_shape, by);
    if (node->GetType() == VN_LMULTICOLUMN)
    {
        MoveBottomDown(column->m_shape, by);
        MoveBottomDown(node->m_shape, by);
    }
}

} // namespace

void IncreaseTables(const VimaPtr& logPage, std::list<VimaPtr>& formatterRuleLines, std::list<VimaPtr>& localRuleLines)
{
    const VimaTypedPtr<VimaLogPage> page(logPage);
    if (!page)
        return;
    GuardSections(*page, localRuleLines);
    RODNeighbourMap map(0, page->m_PageSize.width, 0, page->m_PageSize.height);
    const TableLists lists = FillTableMap(*page, formatterRuleLines, map);
    GrowTableMargins(lists.tableAreas, map);
    for (const VimaPtr& node : lists.bottomList)
        ReachDown(node, map);
}
