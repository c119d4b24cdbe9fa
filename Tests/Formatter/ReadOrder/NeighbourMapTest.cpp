#include "Formatter/ReadOrder/RodNeighbourMap.h"
#include "PlainNodes.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

constexpr int32_t PAGE_WIDTH = 12000;
constexpr int32_t PAGE_HEIGHT = 16000;

struct PageMap
{
    RODNeighbourMap map{0, PAGE_WIDTH, 0, PAGE_HEIGHT};

    VimaPtr Add(const VimaShape& shape)
    {
        VimaPtr node(new PlainNode<VN_LAREA>());
        node->m_shape = shape;
        EXPECT_TRUE(map.AddItem(shape, node, ROD_ITEM_PLAIN));
        return node;
    }
    VimaPtr Add(int32_t l, int32_t t, int32_t r, int32_t b) { return Add(ShapeOf({{l, t, r, b}})); }
    int FirstEntry(const VimaPtr& node)
    {
        for (int i = 0; i < map.RectCount(); ++i)
            if (map.RectEntry(i).m_node == node)
                return i;
        return -1;
    }
    bool Lists(const VimaPtr& of, RODNeighbourMap::Relation relation, const VimaPtr& other)
    {
        for (auto pos : map.Neighbours(map.FindItem(of), relation))
            if ((*pos)->m_node == other)
                return true;
        return false;
    }
};

using Relation = RODNeighbourMap::Relation;

TEST(NeighbourMap, EmptyMapAnswersNothing)
{
    RODNeighbourMap map(0, 0, 0, 0);
    map.Rebuild();
    EXPECT_EQ(map.ItemCount(), 0);
    EXPECT_EQ(map.RectCount(), 0);
    const VimaPtr node = PlainBox(0, 0, 10, 10);
    EXPECT_EQ(map.FindItem(node), map.End());
    EXPECT_EQ(map.GetFreeAbove(map.End()), -1);
    EXPECT_EQ(map.GetMinFreeLeft(map.End()), -1);
    EXPECT_FALSE(map.RemoveItemAndRebuild(node));
    EXPECT_TRUE(map.RemoveItem(node));
}

TEST(NeighbourMap, RefusesBoxesOutsideTheBoundsAndRepeatedBoxes)
{
    RODNeighbourMap unbounded(0, 0, 0, 0);
    EXPECT_FALSE(unbounded.m_bounded);
    EXPECT_EQ(unbounded.m_bounds.right, ROD_UNBOUNDED_EXTENT);
    const VimaPtr node = PlainBox(0, 0, 10, 10);
    EXPECT_FALSE(unbounded.AddItem(ShapeOf({{0, -1, 10, 10}}), node, ROD_ITEM_PLAIN))
        << "the unbounded map starts at 0";

    PageMap page;
    page.Add(100, 100, 200, 200);
    const VimaPtr other = PlainBox(0, 0, 1, 1);
    EXPECT_FALSE(page.map.AddItem(ShapeOf({{100, 100, 200, 200}}), other, ROD_ITEM_PLAIN));
    EXPECT_FALSE(page.map.AddItem(ShapeOf({{100, 100, PAGE_WIDTH + 1, 200}}), other, ROD_ITEM_PLAIN));
    EXPECT_TRUE(page.map.AddItem(ShapeOf({{100, 100, 200, 201}}), other, ROD_ITEM_ADJUSTED));
    EXPECT_EQ(page.map.GetItems().back()->m_kind, ROD_ITEM_ADJUSTED);
    // Removing an item frees its box for another.
    page.map.RemoveItemAndRebuild(other);
    EXPECT_TRUE(page.map.AddItem(ShapeOf({{100, 100, 200, 201}}), other, 7));
    EXPECT_EQ(page.map.GetItems().back()->m_kind, ROD_ITEM_PLAIN);

    // The boxes compared are the items' own, also after a shape changed in place.
    PageMap moved;
    const VimaPtr grown = moved.Add(1000, 1000, 2000, 2000);
    moved.map.Rebuild();
    moved.map.GetItems().front()->m_shape.ExtendRight(300);
    moved.map.RecomputeFreeDistances();
    const VimaPtr third = PlainBox(0, 0, 1, 1);
    EXPECT_TRUE(moved.map.AddItem(ShapeOf({{1000, 1000, 2000, 2000}}), third, ROD_ITEM_PLAIN))
        << "no item has the old box any more";
    moved.map.RemoveItemAndRebuild(third);
    EXPECT_FALSE(moved.map.AddItem(ShapeOf({{1000, 1000, 2300, 2000}}), third, ROD_ITEM_PLAIN));
    moved.map.RemoveItemAndRebuild(grown);
    EXPECT_TRUE(moved.map.AddItem(ShapeOf({{1000, 1000, 2300, 2000}}), third, ROD_ITEM_PLAIN))
        << "a removed item leaves its box free";
}

TEST(NeighbourMap, FreeDistancesAreFourShortOfTheGaps)
{
    PageMap page;
    const VimaPtr left = page.Add(1000, 1000, 2000, 2000);
    const VimaPtr right = page.Add(2100, 1000, 3000, 2000);
    const VimaPtr below = page.Add(1000, 2000, 2000, 2500); // touches `left` from below
    page.map.Rebuild();
    const auto l = page.map.FindItem(left);
    const auto r = page.map.FindItem(right);
    const auto b = page.map.FindItem(below);
    EXPECT_EQ(page.map.GetMinFreeRight(l), 96);
    EXPECT_EQ(page.map.GetMinFreeLeft(r), 96);
    EXPECT_EQ(page.map.GetMinFreeLeft(l), 1000 - 4);
    EXPECT_EQ(page.map.GetFreeAbove(l), 1000 - 4);
    EXPECT_EQ(page.map.GetFreeBelow(l), -4);
    EXPECT_EQ(page.map.GetFreeAbove(b), -4);
    EXPECT_EQ(page.map.GetFreeBelow(r), PAGE_HEIGHT - 2000 - 4);
    EXPECT_TRUE(page.Lists(below, Relation::Above, left));
    EXPECT_FALSE(page.Lists(below, Relation::Overlapping, left)) << "touching vertically is no overlap";
    EXPECT_TRUE(page.Lists(left, Relation::RightOf, right));
    EXPECT_TRUE(page.Lists(right, Relation::LeftOf, left));
    EXPECT_TRUE(page.Lists(left, Relation::Below, below));
}

TEST(NeighbourMap, OverlappingObjectsReadMinusFiveEverywhere)
{
    PageMap page;
    const VimaPtr a = page.Add(1000, 1000, 2000, 2000);
    const VimaPtr b = page.Add(1500, 1500, 2500, 2500);
    page.map.Rebuild();
    for (const VimaPtr& node : {a, b})
    {
        const RODRectEntry& entry = page.map.RectEntry(page.FirstEntry(node));
        EXPECT_EQ(entry.m_freeAbove, -5);
        EXPECT_EQ(entry.m_freeBelow, -5);
        EXPECT_EQ(entry.m_freeLeft, -5);
        EXPECT_EQ(entry.m_freeRight, -5);
    }
    for (const Relation relation : {Relation::Overlapping, Relation::SameRow, Relation::SameColumn})
    {
        EXPECT_TRUE(page.Lists(a, relation, b));
        EXPECT_TRUE(page.Lists(b, relation, a));
    }
}

TEST(NeighbourMap, StackedRectanglesOfOneObjectMeasureTheirOtherSides)
{
    PageMap page;
    const VimaPtr stack = page.Add(ShapeOf({{1000, 1000, 2000, 2001}, {1000, 2000, 2000, 3000}}));
    page.map.Rebuild();
    const int first = page.FirstEntry(stack);
    const RODRectEntry& upper = page.map.RectEntry(first);
    const RODRectEntry& lower = page.map.RectEntry(first + 1);
    EXPECT_EQ(upper.m_freeBelow, -5);
    EXPECT_EQ(upper.m_freeAbove, 996);
    EXPECT_EQ(upper.m_freeLeft, 996);
    EXPECT_EQ(lower.m_freeAbove, -5);
    EXPECT_EQ(lower.m_freeBelow, PAGE_HEIGHT - 3000 - 4);
}

TEST(NeighbourMap, SideDistancesTakeTheNarrowestRectangle)
{
    PageMap page;
    const VimaPtr three = page.Add(ShapeOf({{1000, 0, 2000, 100}, {1000, 100, 2000, 200}, {1000, 200, 2000, 300}}));
    page.Add(500, 150, 900, 180); // beside the middle rectangle only
    page.map.Rebuild();
    const auto item = page.map.FindItem(three);
    EXPECT_EQ(page.map.GetMinFreeLeft(item), 96);
    EXPECT_EQ(page.map.GetFreeAbove(item), -4);
    EXPECT_EQ(page.map.GetFreeBelow(item), PAGE_HEIGHT - 300 - 4);
    // A gap of 3 reads -1, like an item without entries.
    const VimaPtr near = page.Add(2003, 0, 2500, 50);
    page.map.Rebuild();
    EXPECT_EQ(page.map.GetMinFreeRight(page.map.FindItem(three)), -1);
    EXPECT_EQ(page.map.GetMinFreeLeft(page.map.FindItem(near)), -1);
}

TEST(NeighbourMap, AnswersDescribeTheLastSnapshot)
{
    PageMap page;
    const VimaPtr a = page.Add(1000, 1000, 2000, 2000);
    const VimaPtr b = page.Add(2500, 1000, 3000, 2000);
    page.map.Rebuild();
    RODMapItem& itemA = *page.map.GetItems().front();
    itemA.m_shape.ExtendRight(300);
    EXPECT_EQ(page.map.GetMinFreeLeft(page.map.FindItem(b)), 496) << "no new snapshot yet";
    page.map.RecomputeFreeDistances();
    EXPECT_EQ(page.map.GetMinFreeLeft(page.map.FindItem(b)), 196);
    // After a removal nothing reads the removed item until the next rebuild.
    page.map.RemoveItem(a);
    EXPECT_EQ(page.map.RectCount(), 0);
    EXPECT_TRUE(page.map.Neighbours(page.map.FindItem(b), Relation::LeftOf).empty());
    page.map.Rebuild();
    EXPECT_EQ(page.map.GetMinFreeLeft(page.map.FindItem(b)), 2496);
}

TEST(NeighbourMap, FindOverlappingItemsByBoxOrByRectangle)
{
    PageMap page;
    const VimaPtr ell = page.Add(ShapeOf({{0, 0, 1000, 500}, {0, 500, 300, 1500}}));
    const VimaPtr inCorner = page.Add(600, 800, 900, 1200);
    RODNeighbourMap::ItemList out;
    page.map.FindOverlappingItems(ShapeOf({{500, 700, 1000, 1300}}), out, ROD_ITEM_ANY, false);
    ASSERT_EQ(out.size(), 2u);
    page.map.FindOverlappingItems(ShapeOf({{500, 700, 1000, 1300}}), out, ROD_ITEM_ANY, true);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ((*out[0])->m_node, inCorner);
    page.map.FindOverlappingItems(ShapeOf({{500, 700, 1000, 1300}}), out, ROD_ITEM_ADJUSTED, false);
    EXPECT_TRUE(out.empty());
}

// The distances worked out for one item must equal a full comparison with every other rectangle.
TEST(NeighbourMap, RandomPagesAgreeWithAFullComparison)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round)
    {
        PageMap page;
        std::vector<_ZS_RECT> boxes;
        for (int i = 0; i < 40; ++i)
        {
            std::uniform_int_distribution<int32_t> x(0, PAGE_WIDTH - 10), y(0, PAGE_HEIGHT - 10);
            const int32_t l = x(random), t = y(random);
            const _ZS_RECT box{l, t, std::min(PAGE_WIDTH, l + 1 + x(random) / 8),
                               std::min(PAGE_HEIGHT, t + 1 + y(random) / 8)};
            VimaPtr node = PlainBox(box.left, box.top, box.right, box.bottom);
            if (page.map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN))
                boxes.push_back(box);
        }
        page.map.Rebuild();
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            const _ZS_RECT& b = boxes[i];
            int32_t above = b.top, below = PAGE_HEIGHT - b.bottom, left = b.left, right = PAGE_WIDTH - b.right;
            bool overlapped = false;
            for (size_t j = 0; j < boxes.size(); ++j)
            {
                const _ZS_RECT& a = boxes[j];
                if (j == i)
                    continue;
                const bool cols = RodShareColumns(a, b), rows = RodShareRows(a, b);
                overlapped = overlapped || (cols && rows);
                if (rows && a.right <= b.left)
                    left = std::min(left, b.left - a.right);
                else if (rows && a.left >= b.right)
                    right = std::min(right, a.left - b.right);
                else if (!rows && cols && a.bottom <= b.top)
                    above = std::min(above, b.top - a.bottom);
                else if (!rows && cols && a.top >= b.bottom)
                    below = std::min(below, a.top - b.bottom);
            }
            const RODRectEntry& entry = page.map.RectEntry(static_cast<int>(i));
            if (overlapped)
                EXPECT_EQ(entry.m_freeLeft, -5);
            else
            {
                EXPECT_EQ(entry.m_freeAbove, above - 4);
                EXPECT_EQ(entry.m_freeBelow, below - 4);
                EXPECT_EQ(entry.m_freeLeft, left - 4);
                EXPECT_EQ(entry.m_freeRight, right - 4);
            }
        }
    }
}

// The free distances of every rectangle, worked out as the plain rule reads: each other rectangle of the table in
// turn narrows the side it lies on, and one of another object that overlaps leaves no room on any side.
struct Room
{
    int32_t above, below, right, left;
    bool operator==(const Room&) const = default;
};

std::vector<Room> EveryPairCompared(RODNeighbourMap& map)
{
    std::vector<_ZS_RECT> rects;
    std::vector<VimaPtr> nodes;
    for (int i = 0; i < map.RectCount(); ++i)
    {
        rects.push_back(*map.RectEntry(i).m_rect);
        nodes.push_back(map.RectEntry(i).m_node);
    }
    std::vector<Room> rooms;
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const _ZS_RECT& b = rects[i];
        Room room{b.top - map.m_bounds.top, map.m_bounds.bottom - b.bottom, map.m_bounds.right - b.right,
                  b.left - map.m_bounds.left};
        for (size_t j = 0; j < rects.size(); ++j)
        {
            if (j == i)
                continue;
            const _ZS_RECT& a = rects[j];
            const bool columns = RodShareColumns(a, b), rows = RodShareRows(a, b);
            if (columns && rows)
            {
                if (nodes[j] != nodes[i] || (j + 1 != i && j != i + 1))
                {
                    room = {-1, -1, -1, -1};
                    break;
                }
                (j < i ? room.above : room.below) = -1;
            }
            if (rows && a.right <= b.left)
                room.left = std::min(room.left, b.left - a.right);
            else if (rows && a.left >= b.right)
                room.right = std::min(room.right, a.left - b.right);
            else if (!rows && columns && a.bottom <= b.top)
                room.above = std::min(room.above, b.top - a.bottom);
            else if (!rows && columns && a.top >= b.bottom)
                room.below = std::min(room.below, a.top - b.bottom);
        }
        rooms.push_back({room.above - 4, room.below - 4, room.right - 4, room.left - 4});
    }
    return rooms;
}

std::vector<Room> Answered(RODNeighbourMap& map)
{
    std::vector<Room> rooms;
    for (int i = 0; i < map.RectCount(); ++i)
    {
        const RODRectEntry& entry = map.RectEntry(i);
        rooms.push_back({entry.m_freeAbove, entry.m_freeBelow, entry.m_freeRight, entry.m_freeLeft});
    }
    return rooms;
}

// Shapes of one to three rectangles from a few coordinates only, so that equal and touching edges, empty
// rectangles, overlapping pieces of one shape and shapes moved in place are all common.
TEST(NeighbourMap, ShapesOfSeveralRectanglesAgreeWithEveryPairCompared)
{
    std::mt19937 random(2026);
    for (const int32_t spread : {6, 20, 300})
        for (const int count : {2, 30, 200})
        {
            RODNeighbourMap map(0, 10 * spread, 0, 10 * spread);
            std::uniform_int_distribution<int32_t> coordinate(0, 10 * spread);
            std::uniform_int_distribution<int32_t> extent(0, 3 * spread);
            std::uniform_int_distribution<int> pieces(1, 3);
            std::vector<VimaPtr> nodes;
            for (int n = 0; n < count; ++n)
            {
                VimaShape shape;
                int32_t top = coordinate(random) / 2;
                for (int p = pieces(random); p > 0; --p)
                {
                    const int32_t left = coordinate(random) / 2;
                    const int32_t bottom = std::min(10 * spread, top + extent(random));
                    shape.AddRect({left, top, std::min(10 * spread, left + extent(random)), bottom});
                    top = std::max(top, bottom - extent(random) / 4); // the next piece may overlap this one
                }
                VimaPtr node(new PlainNode<VN_LAREA>());
                if (map.AddItem(shape, node, ROD_ITEM_PLAIN))
                    nodes.push_back(node);
            }
            map.Rebuild();
            EXPECT_EQ(Answered(map), EveryPairCompared(map)) << spread << " " << count;
            // Shapes moved in place, some past the bounds and some turned inside out, are measured again from a
            // new snapshot of the rectangles.
            for (const auto& item : map.GetItems())
                for (_ZS_RECT& r : item->m_shape.MutableRects())
                {
                    const int32_t shift = coordinate(random) / 4 - spread;
                    r.left += shift;
                    r.right += shift;
                    if (coordinate(random) % 9 == 0)
                        std::swap(r.left, r.right);
                    if (coordinate(random) % 9 == 0)
                        std::swap(r.top, r.bottom);
                }
            map.RecomputeFreeDistances();
            EXPECT_EQ(Answered(map), EveryPairCompared(map)) << spread << " " << count << " moved";
        }
}

// A page of many small frames side by side: each rectangle's room is found by looking at a few of the others,
// not at all of them.
TEST(NeighbourMap, ManyFlatFramesAreMeasuredWithoutComparingEveryPair)
{
    constexpr int32_t PER_ROW = 150;
    constexpr int32_t ROWS = 130;
    constexpr int32_t PITCH = 80;
    constexpr uint64_t EXAMINED_A_RECTANGLE = 200;
    RODNeighbourMap map(0, PER_ROW * PITCH, 0, ROWS * PITCH);
    for (int32_t r = 0; r < ROWS; ++r)
        for (int32_t c = 0; c < PER_ROW; ++c)
        {
            const VimaPtr node = PlainBox(c * PITCH + 10, r * PITCH + 10, c * PITCH + 60 + c % 7, r * PITCH + 70);
            ASSERT_TRUE(map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN));
        }
    map.Rebuild();
    const std::vector<Room> rooms = Answered(map);
    EXPECT_LE(map.RectanglesExamined(), EXAMINED_A_RECTANGLE * rooms.size());
    EXPECT_EQ(rooms[0], (Room{6, 16, 16 + PITCH - 60 - 4 - 6, 6}));
    EXPECT_EQ(rooms[size_t(PER_ROW + 1)], (Room{16, 16, PITCH - 61 + 10 - 4, PITCH - 60 + 10 - 4}));
}

} // namespace
