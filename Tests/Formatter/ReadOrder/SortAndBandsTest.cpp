/*
 * Checks the helpers beneath the reading-order steps on nodes built in memory: sorting by a
 * coordinate, reading a coordinate without overflow, cutting a band into lower bands and fitting a
 * section to its contents. Each test builds its own nodes and shares nothing with the others.
 * Several helpers change the list or nodes they are given, so the tests check the input afterwards
 * as well as the result.
 */
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "PlainNodes.h"

#include <gtest/gtest.h>

namespace
{

std::vector<int32_t> Coords(const std::list<VimaPtr>& nodes, int selector)
{
    std::vector<int32_t> out;
    for (const VimaPtr& node : nodes)
        out.push_back(GetNodeCoord(node, selector));
    return out;
}

TEST(SortNodeList, StableAscendingByEverySelector)
{
    const VimaPtr a = PlainBox(0, 30, 100, 50), b = PlainBox(5, 10, 50, 90), c = PlainBox(9, 20, 60, 70),
                  d = PlainBox(1, 10, 70, 40);
    // The same list is sorted again and again, so each sort starts from the order the last one
    // left. Here b and d tie at top 10, and b stays first because it was listed first.
    std::list<VimaPtr> nodes{a, b, c, d};
    SortNodeListByCoord(nodes, NODE_COORD_TOP);
    EXPECT_EQ(nodes, (std::list<VimaPtr>{b, d, c, a})) << "equal tops keep their order";
    SortNodeListByCoord(nodes, NODE_COORD_LEFT);
    EXPECT_EQ(nodes, (std::list<VimaPtr>{a, d, b, c}));
    SortNodeListByCoord(nodes, NODE_COORD_HEIGHT);
    EXPECT_EQ(Coords(nodes, NODE_COORD_HEIGHT), (std::vector<int32_t>{20, 30, 50, 80}));
    // These selectors must leave the list exactly as it was, whatever order it is in.
    for (const int constant : {7, 9, -1})
    {
        const std::list<VimaPtr> before = nodes;
        SortNodeListByCoord(nodes, constant);
        EXPECT_EQ(nodes, before);
    }
    a->m_nodeWord1 = 3, b->m_nodeWord1 = 1, c->m_nodeWord1 = 2, d->m_nodeWord1 = 1;
    SortNodeListByCoord(nodes, NODE_COORD_ORDER_KEY);
    EXPECT_EQ(Coords(nodes, NODE_COORD_ORDER_KEY), (std::vector<int32_t>{1, 1, 2, 3}));
    std::list<VimaPtr> empty;
    SortNodeListByCoord(empty, NODE_COORD_TOP);
    EXPECT_TRUE(empty.empty());
}

TEST(SortNodeList, AreaOfAnInvertedBoxIsZeroAndLargePagesDoNotOverflow)
{
    // The width is -50 and the height 10; a plain product would give -500, which would sort before
    // every real area.
    const VimaPtr inverted = PlainBox(100, 0, 50, 10);
    EXPECT_EQ(GetNodeCoord(inverted, NODE_COORD_AREA), 0);
    // The product is 4 * 10^18, which fits in 64 bits but not in the 32-bit result, so it is
    // capped instead of wrapping.
    const VimaPtr huge = PlainBox(0, 0, 2000000000, 2000000000);
    EXPECT_EQ(GetNodeCoord(huge, NODE_COORD_AREA), INT32_MAX);
    // Even the difference of two valid edges can pass 32 bits: 4000000000 is capped at 2147483647.
    const VimaPtr wide = PlainBox(-2000000000, 0, 2000000000, 1);
    EXPECT_EQ(GetNodeCoord(wide, NODE_COORD_WIDTH), INT32_MAX);
}

// Not a node: SortByCoord also orders pointers to plain records by their m_rect.
struct Record
{
    _ZS_RECT m_rect;
    int m_id;
};

TEST(SortByCoord, EqualKeysKeepTheirOrder)
{
    // r1 and r2 tie at top 10. The check compares pointers, so swapping them would fail even
    // though their boxes are equal.
    Record r0{{0, 30, 10, 40}, 0}, r1{{0, 10, 10, 40}, 1}, r2{{0, 10, 10, 40}, 2};
    std::vector<Record*> records{&r0, &r1, &r2};
    SortByCoord(records, NODE_COORD_TOP);
    EXPECT_EQ(records, (std::vector<Record*>{&r1, &r2, &r0}));
}

// The cuts are the expected boundaries from top to bottom; n cuts mean n + 1 bands.
struct BandCase
{
    const char* name;
    std::vector<_ZS_RECT> boxes; // tops and bottoms matter
    std::vector<int32_t> cuts;
};

TEST(SplitIntoBands, CutsWhereAnObjectStartsBelowEverythingAbove)
{
    // A cut falls at an object's top when that top is at or below the lowest bottom so far. In the
    // first case 150 meets 150 and cuts; in the third the bottom at 900 still covers the top at
    // 300. The last case lists its boxes out of order, and its cuts are the tops 200 and 500, not
    // the bottoms 100 and 300.
    const std::vector<BandCase> cases{
        {"touching counts as a cut", {{0, 0, 10, 100}, {0, 50, 10, 150}, {0, 150, 10, 300}}, {150}},
        {"every object overlaps the one before", {{0, 0, 10, 100}, {0, 90, 10, 200}, {0, 190, 10, 300}}, {}},
        {"a tall object bridges later gaps", {{0, 0, 10, 900}, {0, 100, 10, 200}, {0, 300, 10, 400}}, {}},
        {"no objects", {}, {}},
        {"two cuts", {{0, 500, 10, 600}, {0, 0, 10, 100}, {0, 200, 10, 300}}, {200, 500}},
    };
    for (const BandCase& c : cases)
    {
        RODBand band;
        band.m_rect = {0, 0, 1000, 1000};
        for (const _ZS_RECT& r : c.boxes)
            band.m_nodes.push_back(PlainBox(r.left, r.top, r.right, r.bottom));
        RODBandList out;
        const int count = SplitIntoBands(band, out, GraphicAreas::Ignored);
        // Without objects there is still one band, covering the whole input rectangle.
        ASSERT_EQ(count, static_cast<int>(c.cuts.size()) + 1) << c.name;
        // The bands must tile the input from 0 to 1000 without gaps: cuts at 200 and 500 give 0 to
        // 200, 200 to 500 and 500 to 1000.
        int32_t top = 0;
        size_t nodes = 0;
        for (size_t i = 0; i < out.size(); ++i)
        {
            const int32_t bottom = i < c.cuts.size() ? c.cuts[i] : 1000;
            EXPECT_EQ(out[i]->m_rect.top, top) << c.name;
            EXPECT_EQ(out[i]->m_rect.bottom, bottom) << c.name;
            EXPECT_EQ(out[i]->m_rect.right, 1000) << c.name;
            for (const VimaPtr& node : out[i]->m_nodes)
                EXPECT_GE(node->m_shape.GetBoundingRect().top, top) << c.name;
            nodes += out[i]->m_nodes.size();
            top = bottom;
        }
        // A box that was dropped, or put into two bands, would change this sum.
        EXPECT_EQ(nodes, c.boxes.size()) << c.name;
    }
}

TEST(SplitIntoBands, RuleLinesAndIgnoredGraphicsDoNotDecideCuts)
{
    RODBand band;
    band.m_rect = {0, 0, 1000, 1000};
    const VimaPtr upper = PlainBox(0, 0, 10, 100);
    // If the line counted, its bottom at 400 would cover the top of the lower box at 200 and there
    // would be one band.
    const VimaPtr line = PlainBox<VN_LRULELINE>(0, 50, 10, 400);
    const VimaPtr lower = PlainBox(0, 200, 10, 300);
    band.m_nodes = {lower, line, upper};
    RODBandList out;
    // The result is the size of the output list after the call, not the number of bands added.
    ASSERT_EQ(SplitIntoBands(band, out, GraphicAreas::Kept), 2);
    EXPECT_EQ(out[0]->m_nodes, (std::list<VimaPtr>{upper, line})) << "the line lands where its top falls";
    EXPECT_EQ(out[1]->m_nodes, (std::list<VimaPtr>{lower}));
    // The input band keeps its nodes but is left sorted by top.
    EXPECT_EQ(band.m_nodes, (std::list<VimaPtr>{upper, line, lower}));
    // The output is appended to.
    ASSERT_EQ(SplitIntoBands(band, out, GraphicAreas::Kept), 4);
}

TEST(UpdateMultiColumnShape, ColumnsFollowTheirContents)
{
    for (const bool keepBottoms : {false, true})
    {
        VimaPtr section(new PlainNode<VN_LMULTICOLUMN>());
        VimaPtr left(new PlainNode<VN_LCOLUMN>()), right(new PlainNode<VN_LCOLUMN>()),
            empty(new PlainNode<VN_LCOLUMN>());
        for (const VimaPtr& column : {left, right, empty})
        {
            // All columns start with a box that fits none of the contents, so an edge that matches
            // them must have been recomputed.
            column->m_shape.SetRect(0, 0, 10, 5000);
            section->AddChild(column);
        }
        left->AddChild(PlainBox(100, 50, 300, 200));
        left->AddChild(PlainBox(150, 200, 280, 400));
        right->AddChild(PlainBox(320, 80, 500, 600));
        UpdateMultiColumnShape(section, keepBottoms);
        const int32_t keptBottom = keepBottoms ? 5000 : -1;
        EXPECT_TRUE(RectEqual(left->m_shape.GetBoundingRect(), {100, 50, 300, keepBottoms ? keptBottom : 400}));
        EXPECT_TRUE(RectEqual(right->m_shape.GetBoundingRect(), {320, 80, 500, keepBottoms ? keptBottom : 600}));
        EXPECT_EQ(right->m_shape.Rects()[0].bottom, right->m_shape.GetBoundingRect().bottom);
        EXPECT_TRUE(RectEqual(empty->m_shape.GetBoundingRect(), {0, 0, 10, 5000})) << "an empty column keeps its shape";
        // The section's bottom is 600 even when its columns keep 5000, and its left is 100
        // although the empty column starts at 0: the section follows the contents, not the column
        // boxes.
        EXPECT_TRUE(RectEqual(section->m_shape.GetBoundingRect(), {100, 50, 500, 600}));
        section->ReleaseTree();
    }
    VimaPtr bare(new PlainNode<VN_LMULTICOLUMN>());
    UpdateMultiColumnShape(bare, false);
    EXPECT_TRUE(RectEqual(bare->m_shape.GetBoundingRect(), {0, 0, 0, 0}));
}

} // namespace
