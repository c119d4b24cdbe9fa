#include "Placed/SideAreaPass.h"

#include "Measures.h"

#include <algorithm>

namespace trazeq
{
namespace
{
// Whether a rectangle of one area's shape and one of the other's stand so.
bool AnyRectangles(const FlowArea& a, const FlowArea& b, bool (*related)(const _ZS_RECT&, const _ZS_RECT&))
{
    return std::ranges::any_of(
        a.rects, [&](const _ZS_RECT& r)
        { return std::ranges::any_of(b.rects, [&](const _ZS_RECT& q) { return related(r, q); }); });
}

// A picture lies on a text area where it reaches into a rectangle of that area's shape: it stands in the empty cell
// of a table beside a title, or in the corner of an area whose title stands beside it and whose text runs on below
// it. The text's lines stand beside or below it, never under it, so the picture stands beside that text, which the
// flow would set wholly above or below it.
bool LiesOn(const FlowArea& picture, const FlowArea& text)
{
    return picture.picture && !text.picture && AnyRectangles(picture, text, Overlap);
}

// Two areas share a band where a rectangle of one stands beside a rectangle of the other, or a picture lies on a
// text area: text that wraps beside a picture stands beside it over its upper rectangles only, and its box reaches
// across the picture.
bool ShareBand(const FlowArea& a, const FlowArea& b)
{
    return LiesOn(a, b) || LiesOn(b, a) || AnyRectangles(a, b, SideBySide);
}

// Of areas that share a band, text goes before pictures, then the first in reading order: the one that stays.
void ByPrecedence(std::vector<FlowArea*>& candidates)
{
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const FlowArea* a, const FlowArea* b)
                     { return a->picture != b->picture ? !a->picture : a->firstRead < b->firstRead; });
}

// How far a frame may grow to its right: up to the nearest area in its band, or the page's edge.
int32_t Slack(const FlowArea& side, const std::vector<FlowArea>& areas, int32_t pageWidth)
{
    int32_t room = pageWidth - side.box.right;
    for (const FlowArea& other : areas)
        if (other.box.left >= side.box.right && ShareBand(side, other))
            room = std::min(room, other.box.left - side.box.right);
    return std::clamp((side.box.right - side.box.left) / FRAME_SLACK_PARTS, 0, std::max(0, room));
}

// A word processor sets the text of its flow round a frame that reaches into it. That is right for the paragraphs
// of an area whose box reaches across a picture's frame, which run on beside it and below it. Text in an area of
// its own beside a picture, or in the cells of a table, already keeps clear of it by its indents, and a frame it
// wrapped round would move its lines: a table beside a logo below the logo, the first letter of a title into the
// room left of it. A picture's frame is exactly as high as the picture, so it never reaches over text below it; a
// frame of text grows with its text, and the flow wraps round it so that its text pushes what stands below.
bool WrapsText(const FlowArea& side, const std::vector<FlowArea>& areas)
{
    return !side.picture || std::any_of(areas.begin(), areas.end(),
                                        [&](const FlowArea& o)
                                        { return o.stays && o.read && o.paragraphs && Overlap(o.box, side.box); });
}

// The page's own areas stay in the flow but beside an area that stays. One beside another that is read after text
// of the flow below it would stand after that text in the document: it goes to its place as a frame too.
void KeepPageAreas(std::vector<FlowArea>& areas)
{
    std::vector<FlowArea*> pageLevel;
    for (FlowArea& c : areas)
        if (IsNullId(c.column))
            pageLevel.push_back(&c);
    ByPrecedence(pageLevel);
    // An area beside no other stays whatever comes of the others, and counts as text of the flow below them.
    const auto alone = [&](const FlowArea* c)
    {
        return std::none_of(areas.begin(), areas.end(),
                            [&](const FlowArea& o) { return &o != c && o.read && ShareBand(*c, o); });
    };
    for (FlowArea* c : pageLevel)
        c->stays = alone(c);
    for (FlowArea* c : pageLevel)
    {
        if (c->stays)
            continue;
        const auto besideStaying = [&](const FlowArea& o) { return o.stays && ShareBand(*c, o); };
        const auto readAfter = [&](const FlowArea& o)
        { return o.stays && o.read && o.box.top >= c->box.bottom && o.firstRead < c->firstRead; };
        c->stays = std::none_of(areas.begin(), areas.end(), besideStaying) &&
                   std::none_of(areas.begin(), areas.end(), readAfter);
    }
}
} // namespace

void PlaceSideAreas(std::vector<FlowArea>& areas, int32_t pageWidth)
{
    // Areas of one column that stand side by side first: one of each band stays in its column's flow.
    std::vector<FlowArea*> inColumns;
    for (FlowArea& c : areas)
        if (!IsNullId(c.column) && c.read &&
            std::any_of(areas.begin(), areas.end(),
                        [&](const FlowArea& o) { return o.read && o.column == c.column && ShareBand(c, o); }))
            inColumns.push_back(&c);
    ByPrecedence(inColumns);
    for (FlowArea* c : inColumns)
        c->stays = false;
    for (FlowArea* c : inColumns)
        c->stays = std::none_of(areas.begin(), areas.end(),
                                [&](const FlowArea& o)
                                { return o.stays && o.read && o.column == c->column && ShareBand(*c, o); });
    KeepPageAreas(areas);
    for (FlowArea& c : areas)
        if (!c.stays)
        {
            c.frame = c.box;
            c.frame.right += Slack(c, areas, pageWidth);
            c.wraps = WrapsText(c, areas);
        }
}

std::vector<size_t> SidesAmongFlow(const std::vector<int32_t>& frameTops, const std::vector<int32_t>& flowTops)
{
    std::vector<size_t> before;
    size_t object = 0;
    for (const int32_t top : frameTops)
    {
        while (object < flowTops.size() && flowTops[object] <= top)
            ++object;
        before.push_back(object);
    }
    return before;
}

} // namespace trazeq
