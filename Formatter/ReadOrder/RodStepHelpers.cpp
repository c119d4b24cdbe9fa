/*
 * Rebuilds the shapes of a section from its contents upwards, cuts a page band into stacked bands
 * and reorders a node's children. Content boxes make the column's box, and the columns' boxes make
 * the section's. The cutting is one sweep down the objects in top order that keeps the lowest
 * bottom met so far.
 */
#include "Formatter/ReadOrder/RodStepHelpers.h"

#include "Formatter/ReadOrder/RodLayoutRules.h"

#include <utility>

namespace
{

bool DecidesCuts(const VimaPtr& node, GraphicAreas graphicAreas)
{
    if (node->GetType() == VN_LRULELINE)
        return false;
    return graphicAreas == GraphicAreas::Kept || !IsGraphicArea(node);
}

// The boxes of the column's contents are united into running, which the column's first child starts afresh.
void UniteContents(const VimaNode& column, _ZS_RECT& running)
{
    bool firstContent = true;
    for (const VimaPtr& content : column.Children())
    {
        const bool isFirstContent = std::exchange(firstContent, false);
        if (!content)
            continue;
        const _ZS_RECT box = content->m_shape.GetBoundingRect();
        if (isFirstContent)
            running = box;
        else
            RectUnion(running, box);
    }
}

// The column takes the box; with keepBottom its bottom stays where it was.
void FitColumn(VimaNode& column, const _ZS_RECT& box, bool keepBottom)
{
    const int32_t oldBottom = column.m_shape.GetBoundingRect().bottom;
    column.m_shape.SetRect(box.left, box.top, box.right, box.bottom);
    if (!keepBottom)
        return;
    // The shape holds the bottom in its bounding rectangle and again in its first rectangle, so
    // both get back the value read before SetRect.
    column.m_shape.BoundingRect().bottom = oldBottom;
    column.m_shape.MutableRects().front().bottom = oldBottom;
}

} // namespace

// Contents at (100, 50, 300, 200) and (120, 210, 320, 400), as left, top, right, bottom, give a
// column of (100, 50, 320, 400). If its old bottom was 500 and is kept, the column ends at 500.
VimaShape& UpdateMultiColumnShape(const VimaPtr& multiColumn, bool keepColumnBottoms)
{
    _ZS_RECT running{};
    _ZS_RECT whole{};
    bool firstChild = true;
    for (const VimaPtr& column : multiColumn->Children())
    {
        const bool isFirstChild = std::exchange(firstChild, false);
        if (!column || column->GetType() != VN_LCOLUMN)
            continue;
        UniteContents(*column, running);
        // An empty column keeps its shape and adds nothing to the section.
        if (column->Children().empty())
            continue;
        FitColumn(*column, running, keepColumnBottoms);
        if (isFirstChild)
            whole = running;
        else
            RectUnion(whole, running);
    }
    multiColumn->m_shape.SetRect(whole.left, whole.top, whole.right, whole.bottom);
    return multiColumn->m_shape;
}

int SplitIntoBands(RODBand& band, RODBandList& out, GraphicAreas graphicAreas)
{
    SortNodeListByCoord(band.m_nodes, NODE_COORD_TOP);
    // While this is -1 no deciding object has been met, so the first one never causes a cut.
    int64_t runningBottom = -1;
    int32_t bandTop = band.m_rect.top;
    auto segmentStart = band.m_nodes.begin();
    // Takes segmentStart and bandTop by reference, so it must run before they move on to the next
    // band.
    const auto closeBand = [&](auto segmentEnd, int32_t bottom)
    {
        auto piece = std::make_unique<RODBand>();
        piece->m_rect = _ZS_RECT{band.m_rect.left, bandTop, band.m_rect.right, bottom};
        piece->m_nodes.assign(segmentStart, segmentEnd);
        out.push_back(std::move(piece));
    };
    for (auto pos = band.m_nodes.begin(); pos != band.m_nodes.end(); ++pos)
    {
        const VimaPtr& node = *pos;
        if (!DecidesCuts(node, graphicAreas))
            continue;
        const _ZS_RECT box = node->m_shape.GetBoundingRect();
        // In a band from 0 to 1000, objects at 100-300, 250-400 and 400-600 give the bands 0-400
        // and 400-1000.
        if (runningBottom != -1 && runningBottom <= box.top)
        {
            closeBand(pos, box.top);
            segmentStart = pos;
            bandTop = box.top;
        }
        runningBottom = std::max<int64_t>(runningBottom, box.bottom);
    }
    // Runs without any cut too, so an empty band still yields one piece.
    closeBand(band.m_nodes.end(), band.m_rect.bottom);
    return static_cast<int>(out.size());
}

void MoveChildrenToEnd(VimaNode& parent, const std::list<VimaPtr>& children)
{
    // With children a, b, c and the list c, a the parent ends as b, c, a.
    for (const VimaPtr& child : children)
    {
        if (!child)
            continue;
        parent.RemoveChild(child);
        parent.AddChild(child);
    }
}
