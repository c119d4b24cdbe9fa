// Areas of the page that stand beside others. The page formatter places a page's areas where the page has them;
// a word processor's flow sets one object under another, so an area beside another is written as a frame at its
// place. The frame takes no room from the flow: the gaps between the flow's areas already leave it.
#include "SideAreas.h"

#include <algorithm>
#include <map>

namespace trazeq
{
namespace
{
// A frame is this many times its width wider than its area, so that a wider face than the page's does not wrap
// its lines; never past what stands to its right.
constexpr int32_t FRAME_SLACK_DIVISOR = 8;

struct Candidate
{
    _ZS_OBJID area{};
    _ZS_RECT box{};
    bool pageLevel = false;
    bool picture = false;
    size_t firstRead = 0; // the place of its first object in reading order
    bool stays = false;
};

bool HasBox(const _ZS_RECT& box)
{
    return box.right > box.left && box.bottom > box.top;
}

// Two areas share a band when they stand side by side over at least half the height of the lower one.
bool ShareBand(const _ZS_RECT& a, const _ZS_RECT& b)
{
    const int32_t overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    const bool apart = a.right <= b.left || b.right <= a.left;
    return apart && overlap * 2 > std::min(a.bottom - a.top, b.bottom - b.top);
}

void CollectColumnAreas(const std::vector<Child>& children, std::vector<Candidate>& areas)
{
    for (const Child& child : children)
    {
        if (child.type == L_OT_LAREA)
            areas.push_back({child.id, ShapeBox(child.id, L_OT_LAREA), false, false, 0, true});
        else if (child.type == L_OT_LCOLUMN)
            CollectColumnAreas(ColumnChildren(child.id), areas);
        else if (child.type == L_OT_LMULTICOLUMN)
            CollectColumnAreas(MultiColumnChildren(child.id), areas);
    }
}

// Every area of the page's flow: those directly on the page, with what they hold, and those of its multi-columns.
std::vector<Candidate> FlowAreas(_ZS_OBJID logical, const std::vector<Child>& order)
{
    std::vector<Candidate> areas;
    for (const Child& child : PageArealikes(logical))
    {
        if (child.type == L_OT_LMULTICOLUMN)
            CollectColumnAreas(MultiColumnChildren(child.id), areas);
        if (child.type != L_OT_LAREA)
            continue;
        Candidate c{child.id, ShapeBox(child.id, L_OT_LAREA), true, true, order.size(), false};
        bool holdsAny = false;
        for (const Child& content : AreaChildren(child.id))
        {
            const auto at =
                std::find_if(order.begin(), order.end(), [&](const Child& o) { return o.id == content.id; });
            if (at == order.end())
                continue;
            holdsAny = true;
            c.picture = c.picture && content.type == L_OT_LPICTURE;
            c.firstRead = std::min(c.firstRead, static_cast<size_t>(at - order.begin()));
        }
        if (holdsAny && HasBox(c.box))
            areas.push_back(c);
    }
    return areas;
}

// How far a frame may grow to its right: up to the nearest area in its band, or the page's edge.
int32_t Slack(const Candidate& side, const std::vector<Candidate>& areas, int32_t pageWidth)
{
    int32_t room = pageWidth - side.box.right;
    for (const Candidate& other : areas)
        if (other.box.left >= side.box.right && ShareBand(side.box, other.box))
            room = std::min(room, other.box.left - side.box.right);
    return std::clamp((side.box.right - side.box.left) / FRAME_SLACK_DIVISOR, 0, std::max(0, room));
}
} // namespace

std::vector<SideArea> TakeSideAreas(_ZS_OBJID logical, std::vector<Child>& order, int32_t pageWidth)
{
    std::vector<Candidate> areas = FlowAreas(logical, order);
    std::vector<Candidate*> pageLevel;
    for (Candidate& c : areas)
        if (c.pageLevel)
            pageLevel.push_back(&c);
    std::stable_sort(pageLevel.begin(), pageLevel.end(),
                     [](const Candidate* a, const Candidate* b)
                     { return a->picture != b->picture ? !a->picture : a->firstRead < b->firstRead; });
    std::vector<SideArea> sides;
    for (Candidate* c : pageLevel)
    {
        c->stays = std::none_of(areas.begin(), areas.end(),
                                [&](const Candidate& o) { return o.stays && ShareBand(c->box, o.box); });
        if (c->stays)
            continue;
        SideArea side;
        side.area = c->area;
        side.frame.box = c->box;
        side.frame.box.right += Slack(*c, areas, pageWidth);
        TRAZEQ_CHECK(L_LAGetBackgroundColor(c->area, &side.frame.background));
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
