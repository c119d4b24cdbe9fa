/*
 * Exercises shape editing and the free rectangle and id helpers with small lists whose results can
 * be worked out by hand. A shape keeps an ordered list of rectangles and a bounding box beside it,
 * so the tests compare the list including its order, and the box where an operation must keep it
 * in step. Most shapes are built by adding rectangles in the given order and are read back through
 * Rects.
 */
#include "Vima/Geometry/VimaShape.h"
#include "Vima/Geometry/ObjectIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The order given is the order kept, which lets tests pass in unsorted or even inverted
// rectangles.
VimaShape ShapeOf(std::vector<_ZS_RECT> rects)
{
    VimaShape shape;
    for (const _ZS_RECT& r : rects)
        shape.AddRect(r);
    return shape;
}

std::vector<_ZS_RECT> RectsOf(const VimaShape& shape)
{
    return {shape.Rects().begin(), shape.Rects().end()};
}

TEST(VimaShape, FreshAndNormalizedShapes)
{
    VimaShape fresh;
    EXPECT_EQ(fresh.GetBoundingRect(), UNSET_RECT);
    EXPECT_TRUE(fresh.IsVerticalStack());
    fresh.NormalizeBoundingRect();
    EXPECT_EQ(fresh.GetBoundingRect(), ACCUMULATION_START_RECT);

    VimaShape boxOnly;
    // Only the box is written, so the list is still empty; normalizing then makes one rectangle
    // out of the box.
    boxOnly.BoundingRect() = {10, 20, 110, 220};
    boxOnly.NormalizeBoundingRect();
    EXPECT_EQ(RectsOf(boxOnly), (std::vector<_ZS_RECT>{{10, 20, 110, 220}}));

    VimaShape added;
    added.AddRect({5, 5, 15, 15});
    EXPECT_EQ(added.GetBoundingRect(), (_ZS_RECT{5, 5, 15, 15}));
}

// A false result means the cut would split the shape in two. With keepConnected the shape is then
// left whole; without it the cut is made all the same.
struct SubRectCase
{
    const char* name;
    _ZS_RECT cut;
    bool keepConnected;
    bool result;
    std::vector<_ZS_RECT> expected;
};

TEST(VimaShape, SubRect)
{
    const std::vector<SubRectCase> cases = {
        {"band across", {0, 40, 100, 60}, false, false, {{0, 0, 100, 40}, {0, 60, 100, 100}}},
        {"band across, kept connected", {0, 40, 100, 60}, true, false, {{0, 0, 100, 100}}},
        {"column through, kept connected", {40, 0, 60, 100}, true, false, {{0, 0, 100, 100}}},
        {"column through", {40, 0, 60, 100}, false, false, {{0, 0, 40, 100}, {60, 0, 100, 100}}},
        {"top half", {0, 0, 100, 50}, false, true, {{0, 50, 100, 100}}},
        {"everything", {-10, -10, 200, 200}, false, true, {}},
        {"nothing", {200, 200, 300, 300}, false, true, {{0, 0, 100, 100}}},
    };
    for (const SubRectCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        VimaShape shape = ShapeOf({{0, 0, 100, 100}});
        EXPECT_EQ(shape.SubRect(c.cut, c.keepConnected), c.result);
        EXPECT_EQ(RectsOf(shape), c.expected);
    }
    VimaShape whole = ShapeOf({{0, 0, 100, 100}});
    // Cutting everything away leaves a box of zeros, not the unset box of a fresh shape.
    whole.SubRect({-10, -10, 200, 200}, false);
    EXPECT_EQ(whole.GetBoundingRect(), (_ZS_RECT{0, 0, 0, 0}));

    VimaShape unsorted = ShapeOf({{0, 50, 10, 60}, {0, 0, 10, 10}});
    // A cut that misses must not sort the list as a side effect.
    unsorted.SubRect({100, 100, 200, 200}, false);
    EXPECT_EQ(RectsOf(unsorted), (std::vector<_ZS_RECT>{{0, 50, 10, 60}, {0, 0, 10, 10}}));
}

TEST(VimaShape, KeepBelowAndAbove)
{
    VimaShape shape = ShapeOf({{0, 0, 100, 100}});
    shape.KeepBelow(0);
    EXPECT_EQ(shape.Count(), 1);
    // At 100 nothing of the height remains, so the rectangle is dropped and not kept with zero
    // height.
    shape.KeepBelow(100);
    EXPECT_EQ(shape.Count(), 0);
    VimaShape upper = ShapeOf({{0, 0, 100, 100}});
    upper.KeepAbove(30);
    EXPECT_EQ(RectsOf(upper), (std::vector<_ZS_RECT>{{0, 0, 100, 30}}));
}

TEST(VimaShape, MergeRects)
{
    VimaShape down = ShapeOf({{0, 0, 10, 10}, {0, 10, 10, 20}});
    down.MergeRects();
    EXPECT_EQ(RectsOf(down), (std::vector<_ZS_RECT>{{0, 0, 10, 20}}));
    VimaShape across = ShapeOf({{0, 0, 10, 10}, {10, 0, 20, 10}});
    across.MergeRects();
    EXPECT_EQ(RectsOf(across), (std::vector<_ZS_RECT>{{0, 0, 20, 10}}));
    // The gap from 10 to 50 prevents merging, and the order stays as given.
    VimaShape apart = ShapeOf({{0, 50, 10, 60}, {0, 0, 10, 10}});
    apart.MergeRects();
    EXPECT_EQ(RectsOf(apart), (std::vector<_ZS_RECT>{{0, 50, 10, 60}, {0, 0, 10, 10}}));
}

TEST(VimaShape, Intersect)
{
    const VimaShape touching = ShapeOf({{10, 0, 20, 10}});
    VimaShape shape = ShapeOf({{0, 0, 10, 10}});
    // The two share only the edge x = 10, which has no area.
    EXPECT_FALSE(shape.Intersect(touching, true));
    VimaShape l = ShapeOf({{0, 0, 10, 10}, {0, 20, 10, 30}});
    EXPECT_TRUE(l.Intersect(ShapeOf({{5, 0, 50, 50}}), false));
    // The two pieces become one connected stack: the gap between them is closed.
    EXPECT_TRUE(l.IsVerticalStack());
    EXPECT_EQ(l.GetBoundingRect(), (_ZS_RECT{5, 0, 10, 30}));
}

TEST(VimaShape, AreasUseSixtyFourBitsAndSaturate)
{
    EXPECT_EQ(ShapeOf({{0, 0, 10, 20}}).GetArea(), 200);
    EXPECT_EQ(ShapeOf({{0, 0, 10, 10}, {0, 10, 20, 20}}).GetArea(), 300);
    // The width is 0 - 10 = -10; it counts as no area instead of taking 100 off the sum.
    EXPECT_EQ(ShapeOf({{10, 10, 0, 20}}).GetArea(), 0);
    EXPECT_EQ(VimaShape().GetArea(), 0);
    // 100000 * 100000 is 1e10, beyond 32 bits, so GetArea stops at INT32_MAX while
    // GetIntersectionArea gives the full value.
    EXPECT_EQ(ShapeOf({{0, 0, 100000, 100000}}).GetArea(), INT32_MAX);
    EXPECT_DOUBLE_EQ(ShapeOf({{0, 0, 100000, 100000}}).GetIntersectionArea({0, 0, 100000, 100000}), 1e10);
}

TEST(VimaShape, StackAndEdgeOperations)
{
    VimaShape side = ShapeOf({{0, 0, 10, 10}, {20, 0, 30, 10}});
    side.MakeVerticalStack();
    EXPECT_EQ(RectsOf(side), (std::vector<_ZS_RECT>{{0, 0, 30, 10}}));

    VimaShape ragged = ShapeOf({{0, 0, 100, 10}, {3, 10, 98, 20}, {50, 20, 60, 30}});
    const int32_t noLimit[] = {1000, 1000, 1000};
    // Edges 3 and 98 lie within 5 of 0 and 100 and snap to them; 50 and 60 are too far off and
    // stay.
    ragged.AlignRectEdges(5, 5, noLimit, noLimit);
    EXPECT_EQ(RectsOf(ragged), (std::vector<_ZS_RECT>{{0, 0, 100, 10}, {0, 10, 100, 20}, {50, 20, 60, 30}}));
    // The limits hold one entry per rectangle, and -1 forbids the move that the tolerance would
    // allow.
    const int32_t forbid[] = {-1, -1, -1};
    VimaShape fixed = ShapeOf({{0, 0, 100, 10}, {3, 10, 98, 20}});
    fixed.AlignRectEdges(5, 5, forbid, forbid);
    EXPECT_EQ(fixed.Rects()[1], (_ZS_RECT{3, 10, 98, 20}));

    VimaShape grow = ShapeOf({{0, 0, 10, 10}, {0, 10, 10, 20}});
    // Top and bottom move only the first and last rectangle, while the right edge moves on both.
    grow.ExtendTop(5);
    grow.ExtendBottom(5);
    grow.ExtendRight(2);
    EXPECT_EQ(RectsOf(grow), (std::vector<_ZS_RECT>{{0, -5, 12, 10}, {0, 10, 12, 25}}));
    EXPECT_EQ(grow.GetBoundingRect(), (_ZS_RECT{0, -5, 12, 25}));

    VimaShape joined;
    joined.AppendShape(ShapeOf({{5, 5, 6, 6}, {0, 6, 10, 9}}));
    // The unset box of the fresh shape must not enter the union.
    EXPECT_EQ(joined.GetBoundingRect(), (_ZS_RECT{0, 5, 10, 9}));
}

TEST(Rects, HelpersAndIdOrder)
{
    _ZS_RECT out{1, 1, 1, 1};
    EXPECT_FALSE(RectIntersect({0, 0, 10, 10}, {10, 0, 20, 10}, out));
    // A failed intersection clears the output instead of leaving the old ones.
    EXPECT_EQ(out, (_ZS_RECT{0, 0, 0, 0}));
    EXPECT_TRUE(RectsOverlapHorizontally({0, 0, 10, 10}, {10, 0, 20, 10}));
    EXPECT_FALSE(RectsOverlapHorizontallyStrict({0, 0, 10, 10}, {10, 0, 20, 10}));
    _ZS_RECT start{0, 0, 0, 0};
    // An all-zero first rectangle counts as empty and is replaced, but an all-zero second one is
    // joined in as the point 0,0, as the next union shows.
    RectUnion(start, {10, 20, 30, 40});
    EXPECT_EQ(start, (_ZS_RECT{10, 20, 30, 40}));
    RectUnion(start, {0, 0, 0, 0});
    EXPECT_EQ(start, (_ZS_RECT{0, 0, 30, 40}));
    EXPECT_TRUE(ObjIdLess({1, 0, 0}, {0xFFFF, 0, 0}));
    EXPECT_TRUE(ObjIdLess({1, 1, 1}, {1, 1, 2}));
    // Ranges that meet at 5 still count as one before the other; reaching 6 makes them overlap.
    EXPECT_EQ(IsRangeBefore({0, 5}, {5, 9}), 1);
    EXPECT_EQ(IsRangeBefore({0, 6}, {5, 9}), 0);
}
} // namespace
