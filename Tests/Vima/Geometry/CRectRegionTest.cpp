/*
 * Checks region building in two ways: against a brute-force grid of cells for random rectangles,
 * and against hand-worked lists for single insertions. AddRect's two flags choose the mode: the
 * second argument asks for a stack, the third for direct insertion, and with both false the
 * rectangle joins a disjoint union. Results are read back through Rects, or through GetShape where
 * a shape is what counts. The random tests use fixed seeds, so a failing round can be run again.
 */
#include "Vima/Geometry/CRectRegion.h"
#include "Vima/Geometry/VimaShape.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
constexpr int GRID = 48;

using Bitmap = std::vector<bool>;

// Right and bottom are exclusive, so an empty rectangle paints nothing. There is no bounds check:
// each coordinate must lie within 0 to GRID.
void Paint(Bitmap& cells, const _ZS_RECT& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            cells[static_cast<size_t>(y * GRID + x)] = true;
}

std::vector<_ZS_RECT> RectsOf(const CRectRegion& region)
{
    return {region.Rects().begin(), region.Rects().end()};
}

// The result has an area and stays on the grid: with left 47 and extent 16, the right edge is
// clamped from 63 to 48, leaving width 1.
_ZS_RECT RandomRect(std::mt19937& random)
{
    std::uniform_int_distribution<int> coordinate(0, GRID - 1);
    std::uniform_int_distribution<int> extent(1, GRID / 3);
    const int left = coordinate(random);
    const int top = coordinate(random);
    return {left, top, std::min(GRID, left + extent(random)), std::min(GRID, top + extent(random))};
}

// Rectangles that merely share an edge do not count, because RectIntersect returns false for them.
bool OverlapWithArea(const _ZS_RECT& a, const _ZS_RECT& b)
{
    _ZS_RECT common;
    return RectIntersect(a, b, common);
}

TEST(CRectRegion, UnionOfRandomRectanglesIsDisjointAndCoversExactlyTheirCells)
{
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round)
    {
        SCOPED_TRACE(round);
        CRectRegion region;
        Bitmap expected(GRID * GRID, false);
        // Counts run from 1 in round 0 to 12 in round 11, then start over.
        const int count = 1 + round % 12;
        for (int i = 0; i < count; ++i)
        {
            const _ZS_RECT r = RandomRect(random);
            Paint(expected, r);
            region.AddRect(r, false, false);
        }
        const auto rects = RectsOf(region);
        Bitmap painted(GRID * GRID, false);
        for (size_t i = 0; i < rects.size(); ++i)
        {
            Paint(painted, rects[i]);
            for (size_t j = i + 1; j < rects.size(); ++j)
                ASSERT_FALSE(OverlapWithArea(rects[i], rects[j]));
        }
        // Both checks are needed: equal cells alone would let rectangles overlap, and disjointness
        // alone would let cells go missing.
        ASSERT_EQ(painted, expected);
    }
}

TEST(CRectRegion, NormalizeOfRandomRectanglesGivesAStackCoveringThem)
{
    std::mt19937 random(77);
    for (int round = 0; round < 300; ++round)
    {
        SCOPED_TRACE(round);
        CRectRegion region;
        std::vector<_ZS_RECT> added;
        for (int i = 0, count = 1 + round % 8; i < count; ++i)
        {
            added.push_back(RandomRect(random));
            // Even rounds insert directly and odd rounds by union, so Normalize also meets input
            // that no union has split first.
            region.AddRect(added.back(), false, round % 2 == 0);
        }
        region.Normalize();
        VimaShape shape;
        region.GetShape(shape);
        ASSERT_TRUE(shape.IsVerticalStack());
        ASSERT_TRUE(region.IsVerticalStack());
        Bitmap covered(GRID * GRID, false);
        for (const _ZS_RECT& r : shape.Rects())
            Paint(covered, r);
        for (const _ZS_RECT& r : added)
        {
            Bitmap alone(GRID * GRID, false);
            Paint(alone, r);
            // The check goes one way because a stack may cover more than was added, such as the
            // gap between two pieces.
            for (size_t c = 0; c < alone.size(); ++c)
                ASSERT_TRUE(!alone[c] || covered[c]);
        }
    }
}

TEST(CRectRegion, UnionLooksAtTheLowestBottomNotTheLastRectangle)
{
    // The last rectangle in order ends high up; the tall first one still reaches the new rectangle.
    CRectRegion region;
    region.AddRect({0, 0, 10, 100}, false, true);
    region.AddRect({20, 10, 30, 20}, false, true);
    // Top 50 is below the last rectangle's bottom at 20 but above the first one's at 100.
    region.AddRect({0, 50, 10, 60}, false, false);
    const auto rects = RectsOf(region);
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(OverlapWithArea(rects[i], rects[j]));
}

TEST(CRectRegion, UnionInsertionForgetsAStaleStackAnswer)
{
    CRectRegion region;
    region.AddRect({0, 0, 10, 10}, false, false);
    // Asking here matters: an answer kept from the single rectangle would be wrong after the next
    // insertion.
    ASSERT_TRUE(region.IsVerticalStack());
    region.AddRect({20, 2, 30, 8}, false, false);
    EXPECT_FALSE(region.IsVerticalStack());
    EXPECT_FALSE(region.IsMerged());
}

struct InsertCase
{
    const char* name;
    std::vector<_ZS_RECT> start;
    _ZS_RECT added;
    bool stack;
    std::vector<_ZS_RECT> expected;
};

TEST(CRectRegion, InsertionModes)
{
    // In the first case the edges cut at y 5 and 10: the top band has only the old width 0 to 10,
    // the middle joins both into 0 to 20, and the last has only 5 to 20.
    const std::vector<InsertCase> cases = {
        {"union splits at the bands",
         {{0, 0, 10, 10}},
         {5, 5, 20, 20},
         false,
         {{0, 0, 10, 5}, {0, 5, 20, 10}, {5, 10, 20, 20}}},
        {"union keeps apart what does not touch",
         {{0, 0, 10, 10}},
         {20, 2, 30, 8},
         false,
         {{0, 0, 10, 10}, {20, 2, 30, 8}}},
        {"stack grows a same-width rectangle", {{0, 0, 10, 10}}, {0, 20, 10, 30}, true, {{0, 0, 10, 30}}},
        {"stack closes the gap with a filler",
         {{0, 0, 10, 10}},
         {20, 20, 30, 30},
         true,
         {{0, 0, 10, 10}, {0, 10, 30, 20}, {20, 20, 30, 30}}},
        {"stack of side by side is one band", {{0, 0, 10, 10}}, {20, 0, 30, 10}, true, {{0, 0, 30, 10}}},
    };
    for (const InsertCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRectRegion region;
        for (const _ZS_RECT& r : c.start)
            region.AddRect(r, false, true);
        region.AddRect(c.added, c.stack, false);
        EXPECT_EQ(RectsOf(region), c.expected);
    }
}

TEST(CRectRegion, EmptyAndDirectInsertion)
{
    CRectRegion region;
    region.AddRect({5, 5, 5, 20}, false, false);
    region.AddRect({5, 5, 20, 5}, true, false);
    EXPECT_EQ(region.Count(), 0u);
    // The untouched box keeps its starting value here, while GetShape hands out zeros.
    EXPECT_EQ(region.BoundingRect(), ACCUMULATION_START_RECT);
    EXPECT_TRUE(region.IsVerticalStack());
    VimaShape shape;
    region.GetShape(shape);
    EXPECT_EQ(shape.GetBoundingRect(), (_ZS_RECT{0, 0, 0, 0}));
    EXPECT_EQ(shape.Count(), 0);

    // Direct insertion still sorts by top: the lower rectangle goes in first and is listed second.
    region.AddRect({0, 10, 10, 20}, false, true);
    region.AddRect({0, 0, 10, 10}, false, true);
    EXPECT_EQ(RectsOf(region), (std::vector<_ZS_RECT>{{0, 0, 10, 10}, {0, 10, 10, 20}}));
}

TEST(CRectRegion, NormalizeLeavesAStackAlone)
{
    CRectRegion region;
    region.AddRect({0, 0, 10, 10}, false, true);
    region.AddRect({2, 10, 8, 30}, false, true);
    const auto before = RectsOf(region);
    const _ZS_RECT box = region.BoundingRect();
    region.Normalize();
    EXPECT_EQ(RectsOf(region), before);
    EXPECT_EQ(region.BoundingRect(), box);
}
} // namespace
