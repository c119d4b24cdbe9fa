// Areas of the page that stand beside others. The page formatter places a page's areas where the page has them;
// a word processor's flow sets one object under another, so an area beside another is written as a frame at its
// place. The frame takes no room from the flow: the gaps between the flow's areas already leave it.
#include "SideAreas.h"
#include "Measures.h"

#include <algorithm>
#include <map>

namespace trazeq
{
namespace
{
struct Candidate
{
    _ZS_OBJID area{};
    _ZS_RECT box{};
    std::vector<_ZS_RECT> rects; // its shape, top to bottom: text that wraps beside another area has several
    _ZS_OBJID column{};          // null for an area directly on the page
    bool picture = true;
    size_t firstRead = 0; // the place of its first object in reading order
    bool read = false;    // it holds something of the reading order
    bool stays = true;
};

// Two areas share a band where a rectangle of one stands beside a rectangle of the other: text that wraps beside a
// picture stands beside it over its upper rectangles only, and its box reaches across the picture.
bool ShareBand(const Candidate& a, const Candidate& b)
{
    return std::any_of(
        a.rects.begin(), a.rects.end(),
        [&](const _ZS_RECT& r)
        { return std::any_of(b.rects.begin(), b.rects.end(), [&](const _ZS_RECT& q) { return SideBySide(r, q); }); });
}

// The area with its box and its shape's rectangles, the box alone where the shape gives none.
Candidate CandidateOf(_ZS_OBJID area, _ZS_OBJID column)
{
    Candidate c{area, {}, {}, column};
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
bool Read(Candidate& c, const std::vector<Child>& order)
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
        c.firstRead = std::min(c.firstRead, static_cast<size_t>(at - order.begin()));
    }
    return holdsAny && HasBox(c.box);
}

void CollectColumnAreas(const std::vector<Child>& children, _ZS_OBJID column, const std::vector<Child>& order,
                        std::vector<Candidate>& areas)
{
    for (const Child& child : children)
    {
        if (child.type == L_OT_LAREA)
        {
            Candidate c = CandidateOf(child.id, column);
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
std::vector<Candidate> FlowAreas(_ZS_OBJID logical, const std::vector<Child>& order)
{
    std::vector<Candidate> areas;
    for (const Child& child : PageArealikes(logical))
    {
        if (child.type == L_OT_LMULTICOLUMN)
            CollectColumnAreas(MultiColumnChildren(child.id), {}, order, areas);
        if (child.type != L_OT_LAREA)
            continue;
        Candidate c = CandidateOf(child.id, {});
        c.stays = false;
        c.read = Read(c, order);
        if (c.read)
            areas.push_back(c);
    }
    return areas;
}

// Of areas that share a band, text goes before pictures, then the first in reading order: the one that stays.
void ByPrecedence(std::vector<Candidate*>& candidates)
{
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate* a, const Candidate* b)
                     { return a->picture != b->picture ? !a->picture : a->firstRead < b->firstRead; });
}

// How far a frame may grow to its right: up to the nearest area in its band, or the page's edge.
int32_t Slack(const Candidate& side, const std::vector<Candidate>& areas, int32_t pageWidth)
{
    int32_t room = pageWidth - side.box.right;
    for (const Candidate& other : areas)
        if (other.box.left >= side.box.right && ShareBand(side, other))
            room = std::min(room, other.box.left - side.box.right);
    return std::clamp((side.box.right - side.box.left) / FRAME_SLACK_PARTS, 0, std::max(0, room));
}

// The page's own areas stay in the flow but beside an area that stays. One beside another that is read after text
// of the flow below it would stand after that text in the document: it goes to its place as a frame too.
void KeepPageAreas(std::vector<Candidate>& areas)
{
    std::vector<Candidate*> pageLevel;
    for (Candidate& c : areas)
        if (IsNullId(c.column))
            pageLevel.push_back(&c);
    ByPrecedence(pageLevel);
    // An area beside no other stays whatever comes of the others, and counts as text of the flow below them.
    const auto alone = [&](const Candidate* c)
    {
        return std::none_of(areas.begin(), areas.end(),
                            [&](const Candidate& o) { return &o != c && o.read && ShareBand(*c, o); });
    };
    for (Candidate* c : pageLevel)
        c->stays = alone(c);
    for (Candidate* c : pageLevel)
    {
        if (c->stays)
            continue;
        const auto besideStaying = [&](const Candidate& o) { return o.stays && ShareBand(*c, o); };
        const auto readAfter = [&](const Candidate& o)
        { return o.stays && o.read && o.box.top >= c->box.bottom && o.firstRead < c->firstRead; };
        c->stays = std::none_of(areas.begin(), areas.end(), besideStaying) &&
                   std::none_of(areas.begin(), areas.end(), readAfter);
    }
}
} // namespace

std::vector<SideArea> TakeSideAreas(_ZS_OBJID logical, std::vector<Child>& order, int32_t pageWidth)
{
    std::vector<Candidate> areas = FlowAreas(logical, order);
    // Areas of one column that stand side by side first: one of each band stays in its column's flow.
    std::vector<Candidate*> inColumns;
    for (Candidate& c : areas)
        if (!IsNullId(c.column) && c.read &&
            std::any_of(areas.begin(), areas.end(),
                        [&](const Candidate& o) { return o.read && o.column == c.column && ShareBand(c, o); }))
            inColumns.push_back(&c);
    ByPrecedence(inColumns);
    for (Candidate* c : inColumns)
        c->stays = false;
    for (Candidate* c : inColumns)
        c->stays = std::none_of(areas.begin(), areas.end(),
                                [&](const Candidate& o)
                                { return o.stays && o.read && o.column == c->column && ShareBand(*c, o); });
    KeepPageAreas(areas);
    std::vector<SideArea> sides;
    for (const Candidate& c : areas)
    {
        if (c.stays)
            continue;
        SideArea side;
        side.area = c.area;
        side.frame.box = c.box;
        side.frame.box.right += Slack(c, areas, pageWidth);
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
