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

_ZS_RECT Box(const VimaPtr& node)
{
    return node->m_shape.GetBoundingRect();
}

bool OverlapsVertically(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return int64_t{std::max(a.top, b.top)} < std::min(int64_t{a.bottom} - 1, int64_t{b.bottom} - 1);
}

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

void AddItems(RODNeighbourMap& map, const std::list<VimaPtr>& nodes)
{
    for (const VimaPtr& node : nodes)
        if (node)
            map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN);
}

ColumnGrid GridOf(const VimaPtr& section)
{
    ColumnGrid grid;
    for (const VimaPtr& column : section->Children())
        if (column && column->GetType() == VN_LCOLUMN)
            grid.emplace_back(Box(column).left, Box(column).right);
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
    AddItems(map, formatterRuleLines);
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

void AlignAreasToColumnGrid(const VimaLogPage& page, const VimaPtr& section,
                            const std::list<VimaPtr>& formatterRuleLines)
{
    const ColumnGrid grid = GridOf(section);
    const _ZS_RECT sectionBox = Box(section);
    const std::list<VimaPtr> overlapping = section->m_auxNodes;
    RODNeighbourMap map(0, page.m_PageSize.width, 0, page.m_PageSize.height);
    FillGridMap(map, page, formatterRuleLines);

    ForEachItem(map, overlapping,
                [&](const VimaPtr& node, RODNeighbourMap::ItemPos item)
                {
                    const int32_t x = Box(node).left;
                    for (const auto& [left, right] : grid)
                        if (left < x && x < right)
                            return SnapRectsLeft(node, map, item, left);
                });
    RefreshItems(map, overlapping);
    ForEachItem(map, overlapping,
                [&](const VimaPtr& node, RODNeighbourMap::ItemPos item)
                {
                    const int32_t x = Box(node).right;
                    for (auto it = grid.rbegin(); it != grid.rend(); ++it)
                        if (it->first < x && x < it->second)
                            return SnapRectsRight(node, map, item, it->second);
                });
    RefreshItems(map, overlapping);
    ForEachItem(map, overlapping,
                [&](const VimaPtr& node, RODNeighbourMap::ItemPos item)
                {
                    const int32_t top = Box(node).top;
                    const int64_t want = top > sectionBox.top ? int64_t{top} - sectionBox.top : 0;
                    ExtendTopBy(node, map.GetFreeAbove(item), want);
                });
    RefreshItems(map, overlapping);
    ForEachItem(map, overlapping,
                [&](const VimaPtr& node, RODNeighbourMap::ItemPos item)
                {
                    const int32_t bottom = Box(node).bottom;
                    const int64_t want = bottom < sectionBox.bottom ? int64_t{sectionBox.bottom} - bottom : 0;
                    ExtendBottomBy(node, std::max(map.GetFreeBelow(item), 0), want);
                });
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
        if (CoveredArea(area->m_shape, Box(column)) > 0.0)
            AddItems(map, column->CopyOfChildren());
        else
            map.AddItem(column->m_shape, column, ROD_ITEM_PLAIN);
    }
    AddItems(map, c.section->m_auxNodes);
    AddItems(map, *c.pageFramesAndAreas);
    AddItems(map, *c.formatterRuleLines);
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

// Stretches one area of column K; returns the area's new bottom.
int32_t StretchArea(const StretchContext& c, const VimaPtr& column, const VimaPtr& node, const VimaPtr& next,
                    bool isLast, int32_t prevBottom)
{
    VimaLArea& area = *VimaTypedPtr<VimaLArea>(node);
    const _ZS_RECT sectionBox = Box(c.section);
    {
        RODNeighbourMap map(0, c.pageSize.width, 0, c.pageSize.height);
        FillStretchMap(map, c, node);
        const auto item = map.FindItem(node);
        area.m_rodFlags |= ROD_FLAG_STRETCHED;
        if (item != map.End())
        {
            SnapRectsLeft(node, map, item, Box(column).left);
            SnapRectsRight(node, map, item, Box(column).right);
        }
    }
    RODNeighbourMap map(0, c.pageSize.width, 0, c.pageSize.height);
    FillStretchMap(map, c, node);
    const auto item = map.FindItem(node);
    area.m_rodFlags |= ROD_FLAG_STRETCHED;
    const bool found = item != map.End();

    const int32_t top = Box(node).top;
    ExtendTopBy(node, found ? map.GetFreeAbove(item) : -1,
                int64_t{top} - (prevBottom == 0 ? sectionBox.top : prevBottom));

    const int32_t bottom = Box(node).bottom;
    int64_t want = int64_t{Box(column).bottom} - bottom;
    if (int64_t{sectionBox.bottom} - bottom < SECTION_BOTTOM_CLOSENESS)
        want = int64_t{sectionBox.bottom} - bottom;
    if (!KeepsBottomForColour(area, next))
    {
        int64_t free = found ? map.GetFreeBelow(item) : -1;
        if (next)
            if (const int64_t gap = int64_t{Box(next).top} - bottom; gap > 0)
                free = std::min(free, gap - NEXT_AREA_ROOM);
        if (isLast)
        {
            const bool columnEndsWellAbove =
                int64_t{sectionBox.bottom} - Box(column).bottom > SECTION_BOTTOM_CLOSENESS &&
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
    area.m_shape.MergeRects();
    return Box(node).bottom;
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
            if (child && child->GetType() == VN_LAREA && section->m_shape.GetIntersectionArea(Box(child)) != 0.0 &&
                OverlapsVertically(Box(child), Box(section)))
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
