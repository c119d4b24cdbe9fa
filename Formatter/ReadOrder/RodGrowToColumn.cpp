// Fitting the areas of every section to the section's column grid: page areas that overlap the section snap to
// its columns' edges and its top and bottom; the areas of each column stretch to the column's edges, close up
// under one another and reach the section's bottom.
#include "Formatter/ReadOrder/RodAreaGrowth.h"
#include "Formatter/ReadOrder/RodLayoutRecords.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLogPage.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace
{

// Room kept to the next area of the column, page units.
constexpr int32_t NEXT_AREA_ROOM = 4;
// An area or column this close to the section's bottom reaches it, page units.
constexpr int32_t SECTION_BOTTOM_CLOSENESS = 18;

using ColumnGrid = std::vector<std::pair<int32_t, int32_t>>;

void ExtendTopBy(const VimaPtr& node, int32_t free, int64_t want)
{
    if (!node || free < 0 || node->m_shape.Rects().empty())
        return;
    const auto by = static_cast<int32_t>(std::min<int64_t>(free, want));
    node->m_shape.BoundingRect().top -= by;
    node->m_shape.MutableRects().front().top -= by;
}

void ExtendBottomBy(const VimaPtr& node, int32_t free, int64_t want)
{
    if (!node || free < 0 || node->m_shape.Rects().empty())
        return;
    const auto by = static_cast<int32_t>(std::min<int64_t>(free, want));
    node->m_shape.BoundingRect().bottom += by;
    node->m_shape.MutableRects().back().bottom += by;
}

void SnapRectsLeft(const VimaPtr& node, RODNeighbourMap& map, RODNeighbourMap::ItemPos item, int32_t columnLeft)
{
    auto& rects = node->m_shape.MutableRects();
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const int64_t d = int64_t{rects[i].left} - columnLeft;
        const int32_t free = GetRectFreeLeft(map, item, static_cast<int>(i));
        if (d >= 1 && free >= 0)
            rects[i].left -= static_cast<int32_t>(std::min<int64_t>(d, free));
    }
    node->m_shape.NormalizeBoundingRect();
}

void SnapRectsRight(const VimaPtr& node, RODNeighbourMap& map, RODNeighbourMap::ItemPos item, int32_t columnRight)
{
    auto& rects = node->m_shape.MutableRects();
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const int32_t free = GetRectFreeRight(map, item, static_cast<int>(i));
        if (free < 0)
            continue;
        if (int64_t{free} < int64_t{columnRight} - rects[i].right)
            rects[i].right += free;
        else
            rects[i].right = columnRight;
    }
    node->m_shape.NormalizeBoundingRect();
}

ColumnGrid GridOf(const VimaPtr& section)
{
    ColumnGrid grid;
    for (const VimaPtr& column : section->Children())
        if (column && column->GetType() == VN_LCOLUMN)
            grid.emplace_back(RodBox(column).left, RodBox(column).right);
    return grid;
}

void FillGridMap(RODNeighbourMap& map, const VimaNode& page, const std::list<VimaPtr>& formatterRuleLines)
{
    for (const VimaPtr& section : page.Children())
        if (section && section->GetType() == VN_LMULTICOLUMN)
            for (const VimaPtr& column : section->Children())
                if (column && column->GetType() == VN_LCOLUMN)
                    for (const VimaPtr& area : column->Children())
                        if (area && area->GetType() == VN_LAREA)
                            map.AddItem(area->m_shape, area, ROD_ITEM_PLAIN);
    for (const VimaPtr& child : page.Children())
        if (child &&
            (child->GetType() == VN_LFRAMED || child->GetType() == VN_LAREA || child->GetType() == VN_LRULELINE))
            map.AddItem(child->m_shape, child, ROD_ITEM_PLAIN);
    AddPlainItems(map, formatterRuleLines);
    map.Rebuild();
}

// The moved nodes enter the map again with their new shapes.
void RefreshItems(RODNeighbourMap& map, const std::list<VimaPtr>& nodes)
{
    for (const VimaPtr& node : nodes)
        if (map.FindItem(node) != map.End())
        {
            map.RemoveItem(node);
            map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN);
        }
    map.Rebuild();
}

template <class Edit>
void ForEachItem(RODNeighbourMap& map, const std::list<VimaPtr>& nodes, Edit edit)
{
    for (const VimaPtr& node : nodes)
        if (const auto item = map.FindItem(node); item != map.End())
            edit(node, item);
}

// A node that starts inside a column of the grid moves its left edge to that column's left.
void SnapLeftToGrid(const VimaPtr& node, RODNeighbourMap& map, RODNeighbourMap::ItemPos item, const ColumnGrid& grid)
{
    const int32_t x = RodBox(node).left;
    const auto slot = std::find_if(grid.begin(), grid.end(),
                                   [x](const auto& column) { return column.first < x && x < column.second; });
    if (slot != grid.end())
        SnapRectsLeft(node, map, item, slot->first);
}

// A node that ends inside a column of the grid, the rightmost such, moves its right edge to that column's right.
void SnapRightToGrid(const VimaPtr& node, RODNeighbourMap& map, RODNeighbourMap::ItemPos item, const ColumnGrid& grid)
{
    const int32_t x = RodBox(node).right;
    const auto slot = std::find_if(grid.rbegin(), grid.rend(),
                                   [x](const auto& column) { return column.first < x && x < column.second; });
    if (slot != grid.rend())
        SnapRectsRight(node, map, item, slot->second);
}

void ReachSectionTop(const VimaPtr& node, RODNeighbourMap& map, RODNeighbourMap::ItemPos item, int32_t sectionTop)
{
    const int32_t top = RodBox(node).top;
    const int64_t want = top > sectionTop ? int64_t{top} - sectionTop : 0;
    ExtendTopBy(node, map.GetFreeAbove(item), want);
}

void ReachSectionBottom(const VimaPtr& node, RODNeighbourMap& map, RODNeighbourMap::ItemPos item, int32_t sectionBottom)
{
    const int32_t bottom = RodBox(node).bottom;
    const int64_t want = bottom < sectionBottom ? int64_t{sectionBottom} - bottom : 0;
    ExtendBottomBy(node, std::max(map.GetFreeBelow(item), 0), want);
}

// The page areas that overlap the section snap to its grid side by side, then reach its top and its bottom; the
// map learns each edge's moves before the next edge.
void AlignAreasToColumnGrid(const VimaLogPage& page, const VimaPtr& section,
                            const std::list<VimaPtr>& formatterRuleLines)
{
    const ColumnGrid grid = GridOf(section);
    const _ZS_RECT sectionBox = RodBox(section);
    const std::list<VimaPtr> overlapping = section->m_auxNodes;
    RODNeighbourMap map(0, page.m_PageSize.width, 0, page.m_PageSize.height);
    FillGridMap(map, page, formatterRuleLines);
    using ItemPos = RODNeighbourMap::ItemPos;
    ForEachItem(map, overlapping, [&](const VimaPtr& node, ItemPos item) { SnapLeftToGrid(node, map, item, grid); });
    RefreshItems(map, overlapping);
    ForEachItem(map, overlapping, [&](const VimaPtr& node, ItemPos item) { SnapRightToGrid(node, map, item, grid); });
    RefreshItems(map, overlapping);
    ForEachItem(map, overlapping,
                [&](const VimaPtr& node, ItemPos item) { ReachSectionTop(node, map, item, sectionBox.top); });
    RefreshItems(map, overlapping);
    ForEachItem(map, overlapping,
                [&](const VimaPtr& node, ItemPos item) { ReachSectionBottom(node, map, item, sectionBox.bottom); });
}

double CoveredArea(const VimaShape& shape, const _ZS_RECT& box)
{
    double total = 0.0;
    for (const _ZS_RECT& r : shape.Rects())
    {
        _ZS_RECT cut{};
        if (RectIntersect(r, box, cut))
            total += static_cast<double>(RectArea64(cut));
    }
    return total;
}

struct StretchContext
{
    _ZS_SIZE pageSize{};
    VimaPtr section;
    const std::list<VimaPtr>* pageFramesAndAreas = nullptr;
    const std::list<VimaPtr>* formatterRuleLines = nullptr;
};

// The page as the area sees it: the columns it overlaps by their contents, the other columns whole.
void FillStretchMap(RODNeighbourMap& map, const StretchContext& c, const VimaPtr& area)
{
    for (const VimaPtr& column : c.section->Children())
    {
        if (!column)
            continue;
        if (CoveredArea(area->m_shape, RodBox(column)) > 0.0)
            AddPlainItems(map, column->CopyOfChildren());
        else
            map.AddItem(column->m_shape, column, ROD_ITEM_PLAIN);
    }
    AddPlainItems(map, c.section->m_auxNodes);
    AddPlainItems(map, *c.pageFramesAndAreas);
    AddPlainItems(map, *c.formatterRuleLines);
    map.Rebuild();
}

bool HasBackground(const VimaLArea& area)
{
    return area.m_backgroundColor != L_COLOR_DEFAULT_BACKGROUND;
}

// A coloured area keeps its bottom above an uncoloured one, so the colour does not run into it.
bool KeepsBottomForColour(const VimaLArea& area, const VimaPtr& next)
{
    const VimaTypedPtr<VimaLArea> nextArea(next);
    return HasBackground(area) && nextArea && !HasBackground(*nextArea);
}

// The area's sides go to the column's edges as far as the free space beside each of its rectangles allows.
void SnapToColumnEdges(const StretchContext& c, const VimaPtr& column, const VimaPtr& node)
{
    RODNeighbourMap map(0, c.pageSize.width, 0, c.pageSize.height);
    FillStretchMap(map, c, node);
    const auto item = map.FindItem(node);
    node->m_rodFlags |= ROD_FLAG_STRETCHED;
    if (item != map.End())
    {
        SnapRectsLeft(node, map, item, RodBox(column).left);
        SnapRectsRight(node, map, item, RodBox(column).right);
    }
}

// The bottom goes down to the column's bottom (to the section's when that is close), within the free space below
// and keeping room to the next area. The last area takes the column down to the section's bottom and follows it,
// unless the column ends well above the section while the area could reach near the section's bottom.
void StretchBottom(const StretchContext& c, const VimaPtr& column, const VimaPtr& node, const VimaPtr& next,
                   bool isLast, int64_t free)
{
    const _ZS_RECT sectionBox = RodBox(c.section);
    const int32_t bottom = RodBox(node).bottom;
    int64_t want = int64_t{RodBox(column).bottom} - bottom;
    if (int64_t{sectionBox.bottom} - bottom < SECTION_BOTTOM_CLOSENESS)
        want = int64_t{sectionBox.bottom} - bottom;
    if (next)
        if (const int64_t gap = int64_t{RodBox(next).top} - bottom; gap > 0)
            free = std::min(free, gap - NEXT_AREA_ROOM);
    if (isLast)
    {
        const bool columnEndsWellAbove =
            int64_t{sectionBox.bottom} - RodBox(column).bottom > SECTION_BOTTOM_CLOSENESS &&
            bottom + free >= int64_t{sectionBox.bottom} - SECTION_BOTTOM_CLOSENESS;
        if (!columnEndsWellAbove && !column->m_shape.Rects().empty())
        {
            column->m_shape.BoundingRect().bottom = sectionBox.bottom;
            column->m_shape.MutableRects().front().bottom = sectionBox.bottom;
            want = int64_t{sectionBox.bottom} - bottom;
        }
    }
    ExtendBottomBy(node, static_cast<int32_t>(std::clamp<int64_t>(free, INT32_MIN, INT32_MAX)), want);
}

// Stretches one area of the column: its sides to the column's edges, its top up to the area before it (or the
// section's top), its bottom down; returns the area's new bottom.
int32_t StretchArea(const StretchContext& c, const VimaPtr& column, const VimaPtr& node, const VimaPtr& next,
                    bool isLast, int32_t prevBottom)
{
    VimaLArea& area = *VimaTypedPtr<VimaLArea>(node);
    SnapToColumnEdges(c, column, node);
    RODNeighbourMap map(0, c.pageSize.width, 0, c.pageSize.height);
    FillStretchMap(map, c, node);
    const auto item = map.FindItem(node);
    area.m_rodFlags |= ROD_FLAG_STRETCHED;
    const bool found = item != map.End();
    const int32_t reachTop = prevBottom == 0 ? RodBox(c.section).top : prevBottom;
    ExtendTopBy(node, found ? map.GetFreeAbove(item) : ROD_NO_FREE_DISTANCE, int64_t{RodBox(node).top} - reachTop);
    if (!KeepsBottomForColour(area, next))
        StretchBottom(c, column, node, next, isLast, found ? map.GetFreeBelow(item) : ROD_NO_FREE_DISTANCE);
    area.m_shape.MergeRects();
    return RodBox(node).bottom;
}

void StretchColumnAreas(const StretchContext& c)
{
    for (const VimaPtr& column : c.section->Children())
    {
        if (!column || column->GetType() != VN_LCOLUMN)
            continue;
        int32_t prevBottom = 0;
        const std::list<VimaPtr> children = column->CopyOfChildren();
        for (auto it = children.begin(); it != children.end(); ++it)
        {
            const VimaTypedPtr<VimaLArea> area(*it);
            if (!area || (area->m_rodFlags & ROD_FLAG_STRETCHED) != 0)
                continue;
            const auto after = std::next(it);
            const VimaPtr next = after == children.end() ? VimaPtr() : *after;
            prevBottom = StretchArea(c, column, area, next, after == children.end(), prevBottom);
        }
    }
    UpdateMultiColumnShape(c.section, true);
}

} // namespace

void IncreaseToColumn(const VimaPtr& logPage, std::list<VimaPtr>& formatterRuleLines)
{
    const VimaTypedPtr<VimaLogPage> page(logPage);
    if (!page)
        return;
    std::list<VimaPtr> sections;
    std::list<VimaPtr> pageFramesAndAreas;
    for (const VimaPtr& child : page->Children())
    {
        if (!child)
            continue;
        if (child->GetType() == VN_LMULTICOLUMN)
        {
            sections.push_back(child);
            child->m_auxNodes.clear();
        }
        else if (child->GetType() == VN_LFRAMED || child->GetType() == VN_LAREA)
            pageFramesAndAreas.push_back(child);
    }
    for (const VimaPtr& section : sections)
        for (const VimaPtr& child : page->Children())
            if (child && child->GetType() == VN_LAREA && section->m_shape.GetIntersectionArea(RodBox(child)) != 0.0 &&
                RodOverlapVertically(RodBox(child), RodBox(section)))
                section->m_auxNodes.push_back(child);
    const StretchContext context{page->m_PageSize, nullptr, &pageFramesAndAreas, &formatterRuleLines};
    for (const VimaPtr& section : sections)
    {
        AlignAreasToColumnGrid(*page, section, formatterRuleLines);
        StretchContext c = context;
        c.section = section;
        StretchColumnAreas(c);
    }
}
