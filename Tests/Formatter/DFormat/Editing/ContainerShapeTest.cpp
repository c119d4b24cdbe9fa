// Cutting frames, multi-columns and columns back to the vertical extent of their children.
#include "EditingFixture.h"

namespace
{
using ShapeTest = EditingTest;

_ZS_RECT Bounds(_ZE_ERROR (*get)(_ZS_OBJID, _ZS_SHAPE*), _ZS_OBJID id)
{
    _ZS_SHAPE shape{};
    EXPECT_EQ(get(id, &shape), ZE_OK);
    return shape.boundingBox;
}

void SetRectShape(_ZE_ERROR (*set)(_ZS_OBJID, _ZS_SHAPE), _ZS_OBJID id, _ZS_RECT rect)
{
    EXPECT_EQ(set(id, _ZS_SHAPE{rect, 1, &rect}), ZE_OK);
}

TEST_F(ShapeTest, FrameMultiColumnAndColumnsAreEachCutToTheirChildrensHeight)
{
    // A frame holding a multi-column of two columns; the left column holds an area and a rule line, the right
    // one an area that reaches below its column.
    const _ZS_OBJID frame = Closed(L_LPGAddLFramed(m_page), L_LFRCloseLFramed);
    const _ZS_OBJID multiColumn = Closed(L_LFRAddLMultiColumn(frame), L_LMCOLCloseLMultiColumn);
    const _ZS_OBJID left = Closed(L_LMCOLAddLColumn(multiColumn), L_LCOLCloseLColumn);
    const _ZS_OBJID right = Closed(L_LMCOLAddLColumn(multiColumn), L_LCOLCloseLColumn);
    SetRectShape(L_LFRSetShape, frame, {0, 0, 1000, 1000});
    SetRectShape(L_LMCOLSetShape, multiColumn, {0, 50, 1000, 950});
    SetRectShape(L_LCOLSetShape, left, {0, 50, 500, 950});
    SetRectShape(L_LCOLSetShape, right, {500, 50, 1000, 950});
    SetRectShape(L_LASetShape, Area(left, L_LCOLAddLArea), {10, 200, 490, 300});
    const _ZS_OBJID rule = Closed(L_LCOLAddLRuleLine(left), L_LRLCloseLRuleLine);
    // Stored from right to left and from bottom to top.
    ASSERT_EQ(L_LRLSetPosition(rule, _ZS_POINT{480, 420}, _ZS_POINT{20, 400}), ZE_OK);
    SetRectShape(L_LASetShape, Area(right, L_LCOLAddLArea), {510, 600, 990, 1200});

    VimaShape shape;
    m_editor.MoveObject(frame, shape);

    EXPECT_EQ(Bounds(L_LCOLGetShape, left), (_ZS_RECT{0, 200, 500, 420}));
    EXPECT_EQ(Bounds(L_LCOLGetShape, right), (_ZS_RECT{500, 600, 1000, 950})) << "never enlarged";
    EXPECT_EQ(Bounds(L_LMCOLGetShape, multiColumn), (_ZS_RECT{0, 200, 1000, 950}));
    EXPECT_EQ(Bounds(L_LFRGetShape, frame), (_ZS_RECT{0, 200, 1000, 950}));
    EXPECT_EQ(shape.GetBoundingRect(), (_ZS_RECT{0, 200, 1000, 950}));
}

TEST_F(ShapeTest, ChildrenWithoutAShapeDoNotWidenTheExtent)
{
    // A column whose areas all lie above it is cut to nothing; it then takes no part in its multi-column's
    // extent, and a frame left with no shaped child keeps its shape.
    const _ZS_OBJID multiColumn = Closed(L_LPGAddLMultiColumn(m_page), L_LMCOLCloseLMultiColumn);
    const _ZS_OBJID high = Closed(L_LMCOLAddLColumn(multiColumn), L_LCOLCloseLColumn);
    const _ZS_OBJID low = Closed(L_LMCOLAddLColumn(multiColumn), L_LCOLCloseLColumn);
    SetRectShape(L_LMCOLSetShape, multiColumn, {0, 0, 1000, 1000});
    SetRectShape(L_LCOLSetShape, high, {0, 500, 500, 1000});
    SetRectShape(L_LCOLSetShape, low, {500, 0, 1000, 1000});
    SetRectShape(L_LASetShape, Area(high, L_LCOLAddLArea), {0, 100, 500, 200});
    SetRectShape(L_LASetShape, Area(low, L_LCOLAddLArea), {500, 300, 1000, 700});
    const _ZS_OBJID frame = Closed(L_LPGAddLFramed(m_page), L_LFRCloseLFramed);
    SetRectShape(L_LFRSetShape, frame, {0, 0, 300, 300});

    VimaShape shape;
    m_editor.MoveObject(multiColumn, shape);
    VimaShape frameShape;
    m_editor.MoveObject(frame, frameShape);

    _ZS_SHAPE stored{};
    ASSERT_EQ(L_LCOLGetShape(high, &stored), ZE_OK);
    EXPECT_EQ(stored.numberOfRects, 0);
    EXPECT_EQ(Bounds(L_LMCOLGetShape, multiColumn), (_ZS_RECT{0, 300, 1000, 700}));
    EXPECT_EQ(Bounds(L_LFRGetShape, frame), (_ZS_RECT{0, 0, 300, 300}));
}

TEST_F(ShapeTest, OtherObjectsAreLeftAlone)
{
    const _ZS_OBJID article = Article();
    VimaShape shape;
    shape.SetRect(1, 2, 3, 4);
    m_editor.MoveObject(article, shape);
    EXPECT_EQ(shape.GetBoundingRect(), (_ZS_RECT{1, 2, 3, 4}));
}
} // namespace
