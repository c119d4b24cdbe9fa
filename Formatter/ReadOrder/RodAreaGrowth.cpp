/*
 * Enlarges the shapes of page areas by the glyph reach kept in their m_expand2 fields, within the
 * free space a neighbour map reports. The side growers share one path: take the reach, cap it by
 * free space, the side maximum and nearby columns or flow neighbours, let a target raise it, then
 * move the edges and store the amount applied. Left must run before right and up before down,
 * because a shortfall is added to the opposite field. Down comes last: it sets the mark that stops
 * further growth through the map. Tables grow separately, from free distances passed in.
 */
#include "Formatter/ReadOrder/RodAreaGrowth.h"

#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLTable.h"

#include <algorithm>

namespace
{

// Largest growth of one side by the glyph reach alone, page units.
constexpr int32_t MAX_SIDE_GROWTH = 255;
// Room kept to the neighbouring column, page units.
constexpr int32_t COLUMN_GAP_KEPT = 4;

// A gap between two coordinates brought into an int; far-apart boxes on huge pages cannot overflow.
int32_t Gap(int32_t from, int32_t to)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{to} - from, INT32_MIN, INT32_MAX));
}

// The area when it may still grow and has an item in the map.
VimaTypedPtr<VimaLArea> GrowableArea(const VimaPtr& node, RODNeighbourMap& map, RODNeighbourMap::ItemPos& item)
{
    VimaTypedPtr<VimaLArea> area(node);
    if (!area || IsAreaGrown(node))
        return nullptr;
    // The caller's item is set only from here on, so it may be used only when an area is returned.
    item = map.FindItem(node);
    if (item == map.End())
        return nullptr;
    return area;
}

// The section of the column holding the area, when the area stands in a column of a multi-column.
VimaPtr SectionOfColumn(const VimaPtr& area, VimaPtr& column)
{
    column = area->m_Parent;
    if (!column || column->GetType() != VN_LCOLUMN)
        return nullptr;
    VimaPtr section = column->m_Parent;
    if (!section || section->GetType() != VN_LMULTICOLUMN)
        return nullptr;
    return section;
}

// The gap to the nearest column on the left of the area's column, or none (0) when there is none or it touches.
int32_t ColumnGapLeft(const VimaPtr& section, const VimaPtr& column)
{
    const int32_t columnLeft = RodBox(column).left;
    const auto& children = section->Children();
    // The search runs from the last child backwards and takes the first that begins further left,
    // so it finds the nearest column only while the children are in left-to-right order.
    // Overlapping columns give a negative gap, which becomes 0.
    const auto nearest =
        std::find_if(children.rbegin(), children.rend(),
                     [columnLeft](const VimaPtr& other) { return other && RodBox(other).left < columnLeft; });
    return nearest == children.rend() ? 0 : std::max(Gap(RodBox(*nearest).right, columnLeft), 0);
}

// Takes the first child whose left edge lies more than 1 unit right of this column's: with the
// column at 100, a child at 101 is passed over and one at 102 counts. The sum is 64-bit so that
// adding 1 cannot overflow. A result of 0 means no gap to respect.
int32_t ColumnGapRight(const VimaPtr& section, const VimaPtr& column)
{
    const _ZS_RECT box = RodBox(column);
    for (const VimaPtr& child : section->Children())
        if (child && int64_t{RodBox(child).left} > int64_t{box.left} + 1)
            return std::max(Gap(box.right, RodBox(child).left), 0);
    return 0;
}

// A gap of 0 sets no limit. A gap of 10 allows 6; a gap of 3 gives -1, which the callers treat as
// no growth unless a target raises it.
int32_t LimitByColumnGap(int32_t want, int32_t gap)
{
    return gap >= 1 ? std::min(want, gap - COLUMN_GAP_KEPT) : want;
}

// A growth target beyond the glyph reach takes the side as far as the free space allows.
int32_t ApplyTarget(int32_t want, int32_t free, int32_t target)
{
    // A target of 0 means none. With want 6 and target 15 the side grows 15 if 20 are free, but 12
    // if only 12 are. As this runs after the side maximum and the column limit, a target can
    // exceed both.
    return target != 0 && target > want ? std::min(free, target) : want;
}

// Matches the owning item as well as the index, since rectangle indexes repeat from item to item.
// The end position is refused first because it must not be dereferenced.
int FindRectEntry(RODNeighbourMap& map, RODNeighbourMap::ItemPos item, int rectIndex)
{
    if (item == map.End())
        return -1;
    const RODMapItem* owner = item->get();
    for (int i = 0; i < map.RectCount(); ++i)
    {
        const RODRectEntry& entry = map.RectEntry(i);
        if (entry.m_item == owner && entry.m_rectIndex == rectIndex)
            return i;
    }
    return -1;
}

// A line without style counts as 0 even if a width is still stored in it.
int32_t LineWidth(const _ZS_LINEATTR& line)
{
    return line.lineStyle == L_LS_NOLINE ? 0 : line.width;
}

// The amount one side of a table area grows: the free space when the need exceeds it, else the need.
int32_t TableSideGrowth(int32_t reach, int32_t border, int32_t free, bool reachIsNegative)
{
    // Top and left reaches are negative when they point outward, so the border is added to their
    // absolute value: reach -10 with border 3 needs 13, and the last line yields the same 13. With
    // only 8 free, the side grows 8. The need is summed in 64 bits so that the comparison cannot
    // overflow.
    const int64_t need = reachIsNegative ? int64_t{std::abs(int64_t{reach})} + border : int64_t{reach} + border;
    if (need > free)
        return free;
    return reachIsNegative ? static_cast<int32_t>(std::abs(int64_t{reach} - border)) : reach + border;
}

// Guards the direct accesses in GrowTableArea: a first rectangle, a first row and column, and
// valid indexes for the last ones. The size vectors may be longer than the counts, which is why
// the last entries are addressed by count and not by back().
bool TableIsComplete(const VimaLTable& table)
{
    const auto& grid = table.m_grid;
    return !table.m_shape.Rects().empty() && grid.m_rows > 0 && grid.m_cols > 0 &&
           grid.m_rowHeights.size() >= static_cast<size_t>(grid.m_rows) &&
           grid.m_colWidths.size() >= static_cast<size_t>(grid.m_cols);
}

// Distances by which the sides move outward; a positive value enlarges the rectangle on any side.
struct SideAmounts
{
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

// The shape must have a rectangle. Only the first one moves, so the bounding rectangle is
// recomputed and not shifted along.
void GrowFirstRect(VimaShape& shape, const SideAmounts& by)
{
    _ZS_RECT& first = shape.MutableRects().front();
    first.top -= by.top;
    first.left -= by.left;
    first.bottom += by.bottom;
    first.right += by.right;
    shape.NormalizeBoundingRect();
}

} // namespace

// The mark is a bit inside m_expand2down, so that field is not a plain distance once GrowAreaDown
// has finished. Null and nodes that are not areas count as not grown.
bool IsAreaGrown(const VimaPtr& node)
{
    const VimaTypedPtr<VimaLArea> area(node);
    return area && (area->m_expand2down & ROD_AREA_GROWN) != 0;
}

int32_t GetRectFreeLeft(RODNeighbourMap& map, RODNeighbourMap::ItemPos item, int rectIndex)
{
    const int entry = FindRectEntry(map, item, rectIndex);
    return entry < 0 ? ROD_NO_FREE_DISTANCE : map.RectEntry(entry).m_freeLeft;
}

int32_t GetRectFreeRight(RODNeighbourMap& map, RODNeighbourMap::ItemPos item, int rectIndex)
{
    const int entry = FindRectEntry(map, item, rectIndex);
    return entry < 0 ? ROD_NO_FREE_DISTANCE : map.RectEntry(entry).m_freeRight;
}

// Leaves the map without a rebuild, so several lists can be added before a single one.
void AddPlainItems(RODNeighbourMap& map, const std::list<VimaPtr>& nodes)
{
    for (const VimaPtr& node : nodes)
        if (node)
            map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN);
}

void FillMap(RODNeighbourMap& map, const std::list<VimaPtr>& nodes)
{
    AddPlainItems(map, nodes);
    map.Rebuild();
}

void GrowAreaLeft(const VimaPtr& node, RODNeighbourMap& map, int32_t target)
{
    RODNeighbourMap::ItemPos item;
    const VimaTypedPtr<VimaLArea> area = GrowableArea(node, map, item);
    if (!area)
        return;
    // The reach to the left is stored negative; from here on a positive amount means outward.
    int32_t want = -area->m_expand2left;
    const int32_t free = map.GetMinFreeLeft(item);
    if (free < 0)
        return;
    // What the left side cannot take, the right side makes up for.
    if (free < want)
    {
        // With a reach of 30 and 10 free, the left side takes 10 and 20 go to the right field,
        // which GrowAreaRight reads later. What the side maximum cuts off afterwards is not handed
        // over.
        area->m_expand2right += want - free;
        want = free;
    }
    want = std::min(want, MAX_SIDE_GROWTH);
    VimaPtr column;
    const VimaPtr section = SectionOfColumn(node, column);
    if (section)
        want = LimitByColumnGap(want, ColumnGapLeft(section, column));
    want = ApplyTarget(want, free, target);
    if (want <= 0)
        return;
    // The bounding rectangle and all rectangles shift by the same amount, so they stay consistent
    // without a recomputation.
    area->m_shape.BoundingRect().left -= want;
    for (_ZS_RECT& r : area->m_shape.MutableRects())
        r.left -= want;
    // The field changes meaning here, from a negative reach to the positive amount applied. The
    // early returns above leave the reach in place.
    area->m_expand2left = want;
    if (section)
        UpdateMultiColumnShape(section, false);
}

void GrowAreaRight(const VimaPtr& node, RODNeighbourMap& map, int32_t target)
{
    RODNeighbourMap::ItemPos item;
    const VimaTypedPtr<VimaLArea> area = GrowableArea(node, map, item);
    if (!area)
        return;
    const int32_t free = map.GetMinFreeRight(item);
    if (free < 0)
        return;
    // The right field may already include what the left side could not take.
    int32_t want = std::min({area->m_expand2right, free, MAX_SIDE_GROWTH});
    VimaPtr column;
    if (const VimaPtr section = SectionOfColumn(node, column))
        want = LimitByColumnGap(want, ColumnGapRight(section, column));
    want = ApplyTarget(want, free, target);
    if (want < 1)
        return;
    area->m_shape.BoundingRect().right += want;
    for (_ZS_RECT& r : area->m_shape.MutableRects())
        r.right += want;
    area->m_expand2right = want;
}

void GrowAreaUp(const VimaPtr& node, RODNeighbourMap& map, int32_t target)
{
    RODNeighbourMap::ItemPos item;
    const VimaTypedPtr<VimaLArea> area = GrowableArea(node, map, item);
    if (!area || area->m_shape.Rects().empty())
        return;
    int32_t want = -area->m_expand2up;
    const int32_t free = map.GetFreeAbove(item);
    if (free < 0)
        return;
    // What the top cannot take, the bottom makes up for.
    if (free < want)
    {
        area->m_expand2down += want - free;
        want = free;
    }
    want = std::min(want, MAX_SIDE_GROWTH);
    want = ApplyTarget(want, free, target);
    // The node before in the flow limits last; the edge can then move inward.
    if (area->m_prevArea)
        want = std::min(want, Gap(RodBox(area->m_prevArea).bottom, RodBox(node).top));
    // No return for zero or less here: if the previous area ends at 120 and this one starts at
    // 100, want is -20 and the top moves down to 120. Only the first rectangle carries the top
    // edge.
    area->m_shape.BoundingRect().top -= want;
    area->m_shape.MutableRects().front().top -= want;
    area->m_expand2up = want;
}

void GrowAreaDown(const VimaPtr& node, RODNeighbourMap& map, int32_t target)
{
    RODNeighbourMap::ItemPos item;
    const VimaTypedPtr<VimaLArea> area = GrowableArea(node, map, item);
    if (!area || area->m_shape.Rects().empty())
        return;
    const int32_t free = map.GetFreeBelow(item);
    if (free < 0)
        return;
    // The reach may include what GrowAreaUp passed on, so it is read only after that call.
    int32_t want = std::min({area->m_expand2down, free, MAX_SIDE_GROWTH});
    want = ApplyTarget(want, free, target);
    if (area->m_nextArea)
        want = std::min(want, Gap(RodBox(node).bottom, RodBox(area->m_nextArea).top));
    area->m_shape.BoundingRect().bottom += want;
    area->m_shape.MutableRects().back().bottom += want;
    // By OR, so that a negative amount keeps the mark.
    area->m_expand2down = want | ROD_AREA_GROWN;
}

void GrowAreaRectsLeft(const VimaPtr& node, RODNeighbourMap& map, int32_t target)
{
    RODNeighbourMap::ItemPos item;
    const VimaTypedPtr<VimaLArea> area = GrowableArea(node, map, item);
    if (!area)
        return;
    auto& rects = area->m_shape.MutableRects();
    for (size_t i = 0; i < rects.size(); ++i)
    {
        // The index must still match the one the map recorded, so the shape's rectangles may not
        // be reordered between filling the map and this call. A rectangle without room is skipped
        // while the others still grow.
        const int32_t free = GetRectFreeLeft(map, item, static_cast<int>(i));
        if (free < 0)
            continue;
        const int32_t want = ApplyTarget(std::min(-area->m_expand2left, free), free, target);
        if (want >= 1)
            rects[i].left -= want;
    }
    // The rectangles may have moved by different amounts, so the bounds are computed anew. The
    // reach field stays as it was, giving each rectangle the same starting value.
    area->m_shape.NormalizeBoundingRect();
}

void GrowAreaRectsRight(const VimaPtr& node, RODNeighbourMap& map, int32_t target)
{
    RODNeighbourMap::ItemPos item;
    const VimaTypedPtr<VimaLArea> area = GrowableArea(node, map, item);
    if (!area)
        return;
    auto& rects = area->m_shape.MutableRects();
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const int32_t free = GetRectFreeRight(map, item, static_cast<int>(i));
        if (free < 0)
            continue;
        // The side maximum holds for the reach alone: a reach of 300 with 400 free gives 255,
        // while a target of 320 gives 320.
        const int32_t want = ApplyTarget(std::min({area->m_expand2right, free, MAX_SIDE_GROWTH}), free, target);
        if (want >= 1)
            rects[i].right += want;
    }
    area->m_shape.NormalizeBoundingRect();
}

// Neither checks nor sets the grown mark and leaves the reach fields unchanged, so a second call
// would enlarge the table again.
void GrowTableArea(const VimaPtr& node, int32_t freeLeft, int32_t freeRight, int32_t freeAbove, int32_t freeBelow)
{
    const VimaTypedPtr<VimaLArea> area(node);
    if (!area || area->m_shape.Rects().empty())
        return;
    const VimaTypedPtr<VimaLTable> table(area->FindChildByType(VN_LTABLE));
    if (!table || !TableIsComplete(*table))
        return;
    auto& grid = table->m_grid;
    const int32_t lastRow = grid.m_rows - 1;
    const int32_t lastCol = grid.m_cols - 1;
    _ZS_LINEATTR top{};
    _ZS_LINEATTR left{};
    _ZS_LINEATTR right{};
    _ZS_LINEATTR bottom{};
    grid.AllocLines();
    // The first cell supplies the top and left borders and the last cell the right and bottom
    // ones; each stands for its whole side.
    grid.GetTopLine(top, 0, 0);
    grid.GetLeftLine(left, 0, 0);
    grid.GetRightLine(right, lastCol, lastRow);
    grid.GetBottomLine(bottom, lastCol, lastRow);

    SideAmounts by;
    by.top = TableSideGrowth(area->m_expand2up, LineWidth(top), freeAbove, true);
    by.left = TableSideGrowth(area->m_expand2left, LineWidth(left), freeLeft, true);
    by.bottom = TableSideGrowth(area->m_expand2down, LineWidth(bottom), freeBelow, false);
    by.right = TableSideGrowth(area->m_expand2right, LineWidth(right), freeRight, false);

    GrowFirstRect(area->m_shape, by);
    GrowFirstRect(table->m_shape, by);
    // The outer columns and rows absorb the growth so that the grid keeps pace with the shape: 13
    // on the left and 5 on the right widen both by 18. In a table of one column, both amounts go
    // to that column.
    grid.m_colWidths.front() += by.left;
    grid.m_colWidths[static_cast<size_t>(lastCol)] += by.right;
    grid.m_rowHeights.front() += by.top;
    grid.m_rowHeights[static_cast<size_t>(lastRow)] += by.bottom;
}
