/*
 * Keeps objects with their shapes and answers how much room is free on each side of an object and
 * which objects share its rows or columns. Rebuild flattens the shapes into one table of
 * rectangles and takes snapshots; answers are worked out from these on first demand and then kept.
 * After shapes change in place, RecomputeFreeDistances and BuildNeighbourLists each renew their
 * own half. An item added without a rebuild has no distances or neighbours yet, and a plain
 * removal takes them from all items. FindOverlappingItems reads the live shapes instead.
 */
#include "Formatter/ReadOrder/RodNeighbourMap.h"

#include "Formatter/ReadOrder/RodRectIndex.h"

#include <algorithm>
#include <functional>

namespace
{

// Growth keeps this many units between objects, so every free distance is this much short of the real gap.
constexpr int32_t FREE_DISTANCE_MARGIN = 4;
// The free distances of a rectangle that overlaps another object, before the margin is taken off.
constexpr int32_t OVERLAPPED = -1;

constexpr size_t RESERVED_ITEMS = 16;

// Gaps are taken in 64 bits and brought back into the int range, so that no page size can overflow them.
int32_t Gap(int64_t from, int64_t to)
{
    return static_cast<int32_t>(std::clamp<int64_t>(to - from, INT32_MIN, INT32_MAX));
}

// The free distances of one rectangle, before the margin is taken off.
struct FreeSpace
{
    int32_t m_above;
    int32_t m_below;
    int32_t m_right;
    int32_t m_left;

    static FreeSpace Overlapped() { return {OVERLAPPED, OVERLAPPED, OVERLAPPED, OVERLAPPED}; }
};

// The room of b up to the map's bounds.
FreeSpace FreeSpaceWithin(const _ZS_RECT& bounds, const _ZS_RECT& b)
{
    // The order must follow the fields of FreeSpace: above, below, right, left. Bounds 0, 0, 1000,
    // 800 and a box 100, 50, 400, 300 give 50, 500, 600, 100.
    return {Gap(bounds.top, b.top), Gap(b.bottom, bounds.bottom), Gap(b.right, bounds.right), Gap(bounds.left, b.left)};
}

bool AreConsecutivePieces(const std::vector<RODRectEntry>& rects, size_t i, size_t j)
{
    // Nodes are compared, not items, so the last rectangle of one item and the first of the next
    // also count as consecutive when both items carry the same node.
    return rects[j].m_node == rects[i].m_node && (j + 1 == i || j == i + 1);
}

size_t Slot(RODNeighbourMap::Relation relation)
{
    return static_cast<size_t>(relation);
}

} // namespace

bool RodShareColumns(const _ZS_RECT& a, const _ZS_RECT& b)
{
    // Both edges count: a box that ends at x = 100 and one that starts there share a column.
    return std::max(a.left, b.left) <= std::min(a.right, b.right);
}

bool RodShareRows(const _ZS_RECT& a, const _ZS_RECT& b)
{
    // The bottom edge lies outside the box: after a box that ends at 100, one that starts at 100
    // shares no row with it, while one that starts at 99 does.
    return std::max(a.top, b.top) <= std::min(int64_t{a.bottom} - 1, int64_t{b.bottom} - 1);
}

size_t RODNeighbourMap::BoxHash::operator()(const _ZS_RECT& r) const
{
    // The casts give negative coordinates a defined value, and the unsigned arithmetic wraps. The
    // hash may use no field that BoxEqual ignores, or equal boxes could hash differently.
    uint64_t h = static_cast<uint32_t>(r.left);
    h = h * 0x9E3779B97F4A7C15ULL + static_cast<uint32_t>(r.top);
    h = h * 0x9E3779B97F4A7C15ULL + static_cast<uint32_t>(r.right);
    h = h * 0x9E3779B97F4A7C15ULL + static_cast<uint32_t>(r.bottom);
    return std::hash<uint64_t>{}(h);
}

bool RODNeighbourMap::BoxEqual::operator()(const _ZS_RECT& a, const _ZS_RECT& b) const
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RODNeighbourMap::RODNeighbourMap(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // A right or bottom edge of zero stands for no bounds; the given left and top are then ignored
    // as well. AddItem still refuses boxes with negative coordinates.
    if (right == 0 || bottom == 0)
    {
        m_bounds = _ZS_RECT{0, 0, ROD_UNBOUNDED_EXTENT, ROD_UNBOUNDED_EXTENT};
        m_bounded = false;
    }
    else
    {
        m_bounds = _ZS_RECT{left, top, right, bottom};
        m_bounded = true;
    }
    m_items.reserve(RESERVED_ITEMS);
}

// Defined here, where RodRectIndex is a complete type, because the unique_ptr to it has to be able
// to delete it.
RODNeighbourMap::~RODNeighbourMap() = default;

// Refuses an item that sticks out of the bounds, or whose bounding box equals that of an item
// already held, even one of another node. The new item has no place in the table yet, so until
// Rebuild its free distances are ROD_NO_FREE_DISTANCE and its neighbour lists are empty.
bool RODNeighbourMap::AddItem(const VimaShape& shape, const VimaPtr& node, int kind)
{
    const _ZS_RECT box = shape.GetBoundingRect();
    if (box.top < m_bounds.top || box.left < m_bounds.left || box.right > m_bounds.right ||
        box.bottom > m_bounds.bottom)
        return false;
    if (m_boxCount.contains(box))
        return false;
    auto item = std::make_unique<RODMapItem>();
    item->m_shape = shape;
    item->m_node = node;
    item->m_kind = kind == ROD_ITEM_ADJUSTED ? ROD_ITEM_ADJUSTED : ROD_ITEM_PLAIN;
    m_items.push_back(std::move(item));
    ++m_boxCount[box];
    // A node that already has an item keeps its earlier position, so lookups by node find the
    // first of its items.
    m_firstItemOfNode.try_emplace(node.Get(), m_items.size() - 1);
    // The vector may have moved: lists already worked out hold positions that are no longer valid.
    for (ItemLists& lists : m_lists)
        lists = ItemLists{};
    return true;
}

bool RODNeighbourMap::AddItemAndRebuild(const VimaShape& shape, const VimaPtr& node, int kind)
{
    if (!AddItem(shape, node, kind))
        return false;
    Rebuild();
    return true;
}

// Takes out just the first item of the node. An unknown node counts as success here, while
// RemoveItemAndRebuild returns false for it.
bool RODNeighbourMap::RemoveItem(const VimaPtr& node)
{
    const auto found = m_firstItemOfNode.find(node.Get());
    if (found == m_firstItemOfNode.end())
        return true;
    // The table goes before the item does, since its entries hold raw pointers to the item and its
    // rectangles.
    DropTable();
    m_items.erase(m_items.begin() + static_cast<ptrdiff_t>(found->second));
    // The erase shifted the later positions, and a second item of the same node may now be its
    // first.
    ReindexNodes();
    RecountBoxes();
    return true;
}

bool RODNeighbourMap::RemoveItemAndRebuild(const VimaPtr& node)
{
    if (FindItem(node) == End())
        return false;
    RemoveItem(node);
    Rebuild();
    return true;
}

void RODNeighbourMap::DropTable()
{
    DropRectIndex();
    m_rects.clear();
    m_rectSnapshot.clear();
    m_freeDone.clear();
    m_firstEntry.clear();
    m_boxSnapshot.clear();
    m_lists.clear();
    m_itemCount = 0;
}

void RODNeighbourMap::ReindexNodes()
{
    m_firstItemOfNode.clear();
    for (size_t i = 0; i < m_items.size(); ++i)
        m_firstItemOfNode.try_emplace(m_items[i]->m_node.Get(), i);
}

// Counted again from the items' shapes as they are now, so that a shape changed in place neither keeps its old box
// nor lets a second item take its new one.
void RODNeighbourMap::RecountBoxes()
{
    m_boxCount.clear();
    m_boxCount.reserve(m_items.size());
    for (const auto& item : m_items)
        ++m_boxCount[item->m_shape.GetBoundingRect()];
}

void RODNeighbourMap::Rebuild()
{
    DropTable();
    m_itemCount = static_cast<int>(m_items.size());
    size_t rectCount = 0;
    for (const auto& item : m_items)
        rectCount += static_cast<size_t>(item->m_shape.Count());
    m_rects.reserve(rectCount);
    m_firstEntry.reserve(m_items.size());
    for (const auto& item : m_items)
    {
        const auto rects = item->m_shape.Rects();
        // The rectangles of one item lie side by side in m_rects, which EntryCountOf relies on. An
        // item without rectangles gets -1 and so has no free distance.
        m_firstEntry.push_back(rects.empty() ? -1 : static_cast<int>(m_rects.size()));
        for (size_t r = 0; r < rects.size(); ++r)
        {
            RODRectEntry entry;
            entry.m_item = item.get();
            entry.m_rectIndex = static_cast<int>(r);
            entry.m_rect = &rects[r];
            entry.m_node = item->m_node;
            m_rects.push_back(std::move(entry));
            m_extent.top = std::min(m_extent.top, rects[r].top);
            m_extent.bottom = std::max(m_extent.bottom, rects[r].bottom);
            m_extent.left = std::min(m_extent.left, rects[r].left);
            m_extent.right = std::max(m_extent.right, rects[r].right);
        }
    }
    RecountBoxes();
    SnapshotRects();
    SnapshotBoxes();
}

// Existing entries are refreshed but none are added: rectangles that a shape has gained come in
// with the next Rebuild.
void RODNeighbourMap::RecomputeFreeDistances()
{
    RecountBoxes();
    SnapshotRects();
}

void RODNeighbourMap::BuildNeighbourLists()
{
    RecountBoxes();
    SnapshotBoxes();
}

void RODNeighbourMap::SnapshotRects()
{
    DropRectIndex();
    m_rectSnapshot.resize(m_rects.size());
    m_freeDone.assign(m_rects.size(), 0);
    for (size_t i = 0; i < m_rects.size(); ++i)
    {
        RODRectEntry& entry = m_rects[i];
        const auto rects = entry.m_item->m_shape.Rects();
        // A shape that lost rectangles keeps its last snapshot for the ones that are gone.
        if (static_cast<size_t>(entry.m_rectIndex) < rects.size())
            entry.m_rect = &rects[static_cast<size_t>(entry.m_rectIndex)];
        m_rectSnapshot[i] = *entry.m_rect;
    }
}

void RODNeighbourMap::SnapshotBoxes()
{
    m_boxSnapshot.clear();
    m_lists.clear();
    // Items were added since the last Rebuild, so the table does not cover them; Neighbours then
    // returns empty lists for all items until Rebuild runs.
    if (m_itemCount != static_cast<int>(m_items.size()))
        return;
    m_boxSnapshot.reserve(m_items.size());
    for (const auto& item : m_items)
        m_boxSnapshot.push_back(item->m_shape.GetBoundingRect());
    m_lists.resize(m_items.size());
}

RODNeighbourMap::ItemPos RODNeighbourMap::FindItem(const VimaPtr& node) const
{
    const auto found = m_firstItemOfNode.find(node.Get());
    if (found == m_firstItemOfNode.end())
        return End();
    return m_items.begin() + static_cast<ptrdiff_t>(found->second);
}

int RODNeighbourMap::FirstEntryOf(ItemPos item) const
{
    if (item == End())
        return -1;
    const auto index = static_cast<size_t>(item - m_items.begin());
    return index < m_firstEntry.size() ? m_firstEntry[index] : -1;
}

// The index must be that of a real entry: callers have to deal with the -1 of FirstEntryOf before
// they come here.
int RODNeighbourMap::EntryCountOf(int first) const
{
    int count = 0;
    const RODMapItem* owner = m_rects[static_cast<size_t>(first)].m_item;
    for (auto i = static_cast<size_t>(first); i < m_rects.size() && m_rects[i].m_item == owner; ++i)
        ++count;
    return count;
}

const RODRectEntry& RODNeighbourMap::RectEntry(int index)
{
    const auto i = static_cast<size_t>(index);
    // Distances are worked out on first reading and kept until SnapshotRects clears the marks.
    if (!m_freeDone[i])
    {
        ComputeFreeDistances(index);
        m_freeDone[i] = 1;
    }
    return m_rects[i];
}

RodRectIndex& RODNeighbourMap::RectIndex()
{
    if (!m_rectIndex)
        m_rectIndex = std::make_unique<RodRectIndex>(m_rectSnapshot);
    return *m_rectIndex;
}

void RODNeighbourMap::DropRectIndex()
{
    // The count is saved before the index goes, so that RectanglesExamined keeps its total across
    // rebuilds.
    if (m_rectIndex)
        m_examinedBefore += m_rectIndex->Examined();
    m_rectIndex.reset();
}

uint64_t RODNeighbourMap::RectanglesExamined() const
{
    return m_examinedBefore + (m_rectIndex ? m_rectIndex->Examined() : 0);
}

// The nearest rectangle on each side narrows b's room on that side; another object's rectangle that overlaps b
// leaves it no room at all. Two consecutive rectangles of one object may overlap: the later one then has no room
// above, the earlier none below, and their other sides are measured as for any neighbour.
void RODNeighbourMap::ComputeFreeDistances(int index)
{
    const auto i = static_cast<size_t>(index);
    const _ZS_RECT& b = m_rectSnapshot[i];
    RodRectIndex& rects = RectIndex();
    const auto consecutivePiece = [&](size_t j) { return AreConsecutivePieces(m_rects, i, j); };
    FreeSpace free = FreeSpaceWithin(m_bounds, b);
    const RodRectIndex::Around around = rects.Measure(i, consecutivePiece);
    if (around.m_overlapped)
        free = FreeSpace::Overlapped();
    else
    {
        // With b.left at 100, bounds from 0 and the nearest right edge at 80, the room shrinks
        // from 100 to 20, which leaves 16 after the margin.
        if (around.m_rightOnTheLeft)
            free.m_left = std::min(free.m_left, Gap(*around.m_rightOnTheLeft, b.left));
        if (around.m_leftOnTheRight)
            free.m_right = std::min(free.m_right, Gap(b.right, *around.m_leftOnTheRight));
        if (around.m_bottomAbove)
            free.m_above = std::min(free.m_above, Gap(*around.m_bottomAbove, b.top));
        if (around.m_topBelow)
            free.m_below = std::min(free.m_below, Gap(b.bottom, *around.m_topBelow));
        // For i = 0 the value i - 1 wraps to the largest size_t, which the size test rejects
        // before anything is read.
        for (const size_t j : {i - 1, i + 1})
            if (j < m_rects.size() && consecutivePiece(j) && RodShareColumns(m_rectSnapshot[j], b) &&
                RodShareRows(m_rectSnapshot[j], b))
                (j < i ? free.m_above : free.m_below) = OVERLAPPED;
    }
    RODRectEntry& entry = m_rects[i];
    // The margin comes off last, so results can be negative: a touching neighbour gives -4, an
    // overlap -5.
    entry.m_freeAbove = free.m_above - FREE_DISTANCE_MARGIN;
    entry.m_freeBelow = free.m_below - FREE_DISTANCE_MARGIN;
    entry.m_freeRight = free.m_right - FREE_DISTANCE_MARGIN;
    entry.m_freeLeft = free.m_left - FREE_DISTANCE_MARGIN;
}

// Asks only the first rectangle, as GetFreeBelow asks only the last, so both count on shapes that
// list their rectangles from top to bottom.
int32_t RODNeighbourMap::GetFreeAbove(ItemPos item)
{
    const int first = FirstEntryOf(item);
    return first < 0 ? ROD_NO_FREE_DISTANCE : RectEntry(first).m_freeAbove;
}

int32_t RODNeighbourMap::GetFreeBelow(ItemPos item)
{
    const int first = FirstEntryOf(item);
    return first < 0 ? ROD_NO_FREE_DISTANCE : RectEntry(first + EntryCountOf(first) - 1).m_freeBelow;
}

int32_t RODNeighbourMap::GetMinFreeLeft(ItemPos item)
{
    const int first = FirstEntryOf(item);
    if (first < 0)
        return ROD_NO_FREE_DISTANCE;
    int32_t least = INT32_MAX;
    // The tightest rectangle decides for the whole item: with 30, 12 and 50 free on the left the
    // answer is 12.
    for (int i = first, end = first + EntryCountOf(first); i < end; ++i)
        least = std::min(least, RectEntry(i).m_freeLeft);
    return least;
}

int32_t RODNeighbourMap::GetMinFreeRight(ItemPos item)
{
    const int first = FirstEntryOf(item);
    if (first < 0)
        return ROD_NO_FREE_DISTANCE;
    int32_t least = INT32_MAX;
    for (int i = first, end = first + EntryCountOf(first); i < end; ++i)
        least = std::min(least, RectEntry(i).m_freeRight);
    return least;
}

bool RODNeighbourMap::IsSnapshotItem(ItemPos item) const
{
    if (item == End())
        return false;
    const auto index = static_cast<size_t>(item - m_items.begin());
    return index < m_lists.size();
}

// The returned reference points into m_lists, and its positions into m_items. Adding or removing
// items or rebuilding makes them stale, so a caller that changes the map while walking a list
// needs a fresh one.
const RODNeighbourMap::ItemList& RODNeighbourMap::Neighbours(ItemPos item, Relation relation)
{
    static const ItemList none;
    if (!IsSnapshotItem(item))
        return none;
    const auto index = static_cast<size_t>(item - m_items.begin());
    if (!m_lists[index].m_done)
        ComputeNeighbourLists(static_cast<int>(index));
    return m_lists[index].m_lists[Slot(relation)];
}

void RODNeighbourMap::ComputeNeighbourLists(int itemIndex)
{
    const auto a = static_cast<size_t>(itemIndex);
    ItemLists& lists = m_lists[a];
    const _ZS_RECT& boxA = m_boxSnapshot[a];
    for (size_t b = 0; b < m_boxSnapshot.size(); ++b)
    {
        if (b == a)
            continue;
        const _ZS_RECT& boxB = m_boxSnapshot[b];
        const auto pos = m_items.begin() + static_cast<ptrdiff_t>(b);
        const bool columns = RodShareColumns(boxA, boxB);
        const bool rows = RodShareRows(boxA, boxB);
        if (columns)
        {
            lists.m_lists[Slot(Relation::SameColumn)].push_back(pos);
            // Edges are compared, so an item can be in both lists or in neither. For a box from
            // 100 to 200, one from 50 to 300 is both above and below, and one from 120 to 180 is
            // neither. The lists follow the order of the items, not their distance.
            if (boxA.top > boxB.top)
                lists.m_lists[Slot(Relation::Above)].push_back(pos);
            if (boxA.bottom < boxB.bottom)
                lists.m_lists[Slot(Relation::Below)].push_back(pos);
        }
        if (rows)
        {
            lists.m_lists[Slot(Relation::SameRow)].push_back(pos);
            if (boxA.left > boxB.left)
                lists.m_lists[Slot(Relation::LeftOf)].push_back(pos);
            if (boxA.right < boxB.right)
                lists.m_lists[Slot(Relation::RightOf)].push_back(pos);
        }
        if (columns && rows)
            lists.m_lists[Slot(Relation::Overlapping)].push_back(pos);
    }
    lists.m_done = true;
}

// Walks all items, so it also finds those added since the last Rebuild, and an item held here is
// found by its own shape. Without exact, bounding boxes decide, so an L-shaped item is hit even in
// its empty corner; with exact, at least one pair of rectangles must overlap. Boxes that touch
// only at their sides count as overlapping, those that touch top to bottom do not.
void RODNeighbourMap::FindOverlappingItems(const VimaShape& shape, ItemList& out, int kind, bool exact) const
{
    out.clear();
    const _ZS_RECT box = shape.GetBoundingRect();
    const auto overlap = [](const _ZS_RECT& a, const _ZS_RECT& b)
    { return RodShareColumns(a, b) && RodShareRows(a, b); };
    for (auto pos = m_items.begin(); pos != m_items.end(); ++pos)
    {
        const RODMapItem& item = **pos;
        if (kind != ROD_ITEM_ANY && item.m_kind != kind)
            continue;
        bool hit = false;
        if (!exact)
            hit = overlap(box, item.m_shape.GetBoundingRect());
        else
            for (const _ZS_RECT& mine : shape.Rects())
            {
                for (const _ZS_RECT& theirs : item.m_shape.Rects())
                    if ((hit = overlap(mine, theirs)))
                        break;
                if (hit)
                    break;
            }
        if (hit)
            out.push_back(pos);
    }
}
