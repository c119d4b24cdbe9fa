// Areas of the page that stand beside others. The page formatter places a page's areas where the page has them;
// a word processor's flow sets one object under another, so an area beside another is written as a frame at its
// place. The frame takes no room from the flow: the gaps between the flow's areas already leave it.
#include "SideAreas.h"
#include "Measures.h"
#include "Placed/SideAreaPass.h"

#include <algorithm>
#include <map>

namespace trazeq
{
namespace
{
// The area with its box and its shape's rectangles, the box alone where the shape gives none.
FlowArea FlowAreaOf(_ZS_OBJID area, _ZS_OBJID column)
{
    FlowArea c{area, {}, {}, column};
    _ZS_SHAPE shape{};
    if (L_LAGetShape(area, &shape) != ZE_OK)
        return c;
    c.box = shape.boundingBox;
    if (shape.rects && shape.numberOfRects > 0)
        c.rects.assign(shape.rects, shape.rects + shape.numberOfRects);
    else
        c.rects.push_back(c.box);
    return c;
}

// An area and where its content stands in reading order; false when the order holds none of it.
bool Read(FlowArea& c, const std::vector<Child>& order)
{
    c.firstRead = order.size();
    bool holdsAny = false;
    for (const Child& content : AreaChildren(c.area))
    {
        const auto at = std::find_if(order.begin(), order.end(), [&](const Child& o) { return o.id == content.id; });
        if (at == order.end())
            continue;
        holdsAny = true;
        c.picture = c.picture && content.type == L_OT_LPICTURE;
        c.paragraphs = c.paragraphs || content.type == L_OT_LPARA;
        c.firstRead = std::min(c.firstRead, static_cast<size_t>(at - order.begin()));
    }
    return holdsAny && HasBox(c.box);
}

void CollectColumnAreas(const std::vector<Child>& children, _ZS_OBJID column, const std::vector<Child>& order,
                        std::vector<FlowArea>& areas)
{
    for (const Child& child : children)
    {
        if (child.type == L_OT_LAREA)
        {
            FlowArea c = FlowAreaOf(child.id, column);
            c.read = Read(c, order);
            areas.push_back(c);
        }
        else if (child.type == L_OT_LCOLUMN)
            CollectColumnAreas(ColumnChildren(child.id), child.id, order, areas);
        else if (child.type == L_OT_LMULTICOLUMN)
            CollectColumnAreas(MultiColumnChildren(child.id), column, order, areas);
    }
}

// Every area of the page's flow: those directly on the page that hold something of the reading order, and those of
// its multi-columns' columns.
std::vector<FlowArea> FlowAreas(_ZS_OBJID logical, const std::vector<Child>& order)
{
    std::vector<FlowArea> areas;
    for (const Child& child : PageArealikes(logical))
    {
        if (child.type == L_OT_LMULTICOLUMN)
            CollectColumnAreas(MultiColumnChildren(child.id), {}, order, areas);
        if (child.type != L_OT_LAREA)
            continue;
        FlowArea c = FlowAreaOf(child.id, {});
        c.stays = false;
        c.read = Read(c, order);
        if (c.read)
            areas.push_back(c);
    }
    return areas;
}

} // namespace

std::vector<SideArea> TakeSideAreas(_ZS_OBJID logical, std::vector<Child>& order, int32_t pageWidth)
{
    std::vector<FlowArea> areas = FlowAreas(logical, order);
    PlaceSideAreas(areas, pageWidth);
    std::vector<SideArea> sides;
    for (const FlowArea& c : areas)
    {
        if (c.stays)
            continue;
        SideArea side;
        side.area = c.area;
        side.frame.box = c.frame;
        side.frame.wrap = c.wraps ? FrameWrap::Around : FrameWrap::None;
        TRAZEQ_CHECK(L_LAGetBackgroundColor(c.area, &side.frame.background));
        sides.push_back(side);
    }
    if (sides.empty())
        return sides;
    std::stable_sort(sides.begin(), sides.end(),
                     [](const SideArea& a, const SideArea& b) { return a.frame.box.top < b.frame.box.top; });
    // The side areas' content leaves the flow's order, in the order it had there.
    std::map<_ZS_OBJID, size_t, IdLess> sideOf;
    for (size_t i = 0; i < sides.size(); ++i)
        for (const Child& content : AreaChildren(sides[i].area))
            sideOf.emplace(content.id, i);
    std::vector<Child> flow;
    for (const Child& object : order)
    {
        if (const auto found = sideOf.find(object.id); found != sideOf.end())
            sides[found->second].content.push_back(object);
        else
            flow.push_back(object);
    }
    order = std::move(flow);
    return sides;
}

} // namespace trazeq
