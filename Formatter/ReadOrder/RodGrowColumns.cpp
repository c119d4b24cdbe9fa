// Growing each single-column section (and its column) into the free space around it: sideways towards its
// neighbour's edges or the outermost edges of the leading sections, down to the section below, up to the one
// above. Every move is written into the map at once, so later sections see it.
#include "Formatter/ReadOrder/RodNeighbourMap.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Logical/VimaLogPage.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{

// Sideways growth of this much or more is no growth but a different layout, page units.
constexpr int64_t MAX_SIDEWAYS = 3000;

// Counts children without checking their type; GrowWithMap tests for a column before it edits one.
bool HasOneChild(const VimaPtr& section)
{
    return section->Children().size() == 1;
}

// The starting values suit an empty run: if the top section has several columns, minLeft stays
// INT32_MAX and maxRight 0, so neither gives a positive distance for a section on the page.
struct OuterEdges
{
    int32_t minLeft = INT32_MAX;
    int32_t maxRight = 0;
};

// Over the leading run of single-column sections in top order.
OuterEdges LeadingEdges(const std::vector<VimaPtr>& sections)
{
    OuterEdges edges;
    for (const VimaPtr& section : sections)
    {
        if (!HasOneChild(section))
            break;
        edges.minLeft = std::min(edges.minLeft, RodBox(section).left);
        edges.maxRight = std::max(edges.maxRight, RodBox(section).right);
    }
    return edges;
}

// The inner rectangles move by the same distance as the bounding box, which keeps their steps:
// lefts of 100 and 150 moved by 40 become 60 and 110.
void MoveLeftOut(VimaShape& shape, int32_t d)
{
    shape.BoundingRect().left -= d;
    for (_ZS_RECT& r : shape.MutableRects())
        r.left -= d;
}

// The section leaves the map before its shape changes and returns with the new one, so the map
// does not keep the old box. Iterators found earlier must not be used afterwards. The section
// needs at least one child, which IncreaseColumns ensures.
template <class Edit>
void GrowWithMap(RODNeighbourMap& map, const VimaPtr& section, Edit edit)
{
    map.RemoveItemAndRebuild(section);
    edit(section->m_shape);
    if (const VimaPtr& column = section->Children().front(); column && column->GetType() == VN_LCOLUMN)
        edit(column->m_shape);
    map.AddItemAndRebuild(section->m_shape, section, ROD_ITEM_PLAIN);
}

// With the section's left at 1200, the neighbour's at 1000, minLeft 900 and 250 units free, the
// full 300 does not fit, so the section moves 200 to the neighbour's edge. With 350 free it moves
// all 300.
void GrowSideways(RODNeighbourMap& map, const VimaPtr& section, const VimaPtr& neighbour, const OuterEdges& edges)
{
    const _ZS_RECT c = RodBox(section);
    const _ZS_RECT n = RodBox(neighbour);
    const int64_t toMinLeft = int64_t{c.left} - edges.minLeft;
    const int64_t toMaxRight = int64_t{edges.maxRight} - c.right;
    // A neighbour that does not reach farther out on this side offers no target, so the outermost
    // leading edge is used instead.
    int64_t dl = int64_t{c.left} - n.left;
    if (dl <= 0)
        dl = toMinLeft;
    int64_t dr = int64_t{n.right} - c.right;
    if (dr <= 0)
        dr = toMaxRight;

    if (dl > 0)
    {
        // The lookup needs no check here because GrowSection has already found the section in the
        // map.
        const int64_t free = map.GetMinFreeLeft(map.FindItem(section));
        // A full alignment with the outermost left edge wins whenever it fits.
        if (toMinLeft > 0 && toMinLeft <= free)
            dl = toMinLeft;
        const int64_t s = std::min(free, dl);
        if (s > 0 && s < MAX_SIDEWAYS)
            GrowWithMap(map, section, [s](VimaShape& shape) { MoveLeftOut(shape, static_cast<int32_t>(s)); });
    }
    // Growth to the left takes the section out and adds it again, so it is looked up afresh and
    // its presence tested once more.
    if (dr > 0 && map.FindItem(section) != map.End())
    {
        const int64_t free = map.GetMinFreeRight(map.FindItem(section));
        if (toMaxRight > 0 && toMaxRight <= free)
            dr = toMaxRight;
        const int64_t s = std::min(free, dr);
        if (s > 0 && s < MAX_SIDEWAYS)
            GrowWithMap(map, section, [s](VimaShape& shape) { shape.ExtendRight(static_cast<int32_t>(s)); });
    }
}

// The gap caps the growth. With a bottom of 5000, the next top at 5400 and 300 free, the section
// grows by 300; a next section that starts beside it gives a negative gap and no growth.
void GrowDown(RODNeighbourMap& map, const VimaPtr& section, const VimaPtr& next)
{
    const auto item = map.FindItem(section);
    if (item == map.End())
        return;
    const int64_t gap = int64_t{RodBox(next).top} - RodBox(section).bottom;
    const int32_t free = map.GetFreeBelow(item);
    if (free <= 0)
        return;
    const int64_t s = std::min<int64_t>(free, gap);
    if (s > 0)
        GrowWithMap(map, section, [s](VimaShape& shape) { shape.ExtendBottom(static_cast<int32_t>(s)); });
}

// The previous section may already have grown down, and its current bottom is read here. If it
// took the whole gap, nothing is left to grow into.
void GrowUp(RODNeighbourMap& map, const VimaPtr& section, const VimaPtr& previous)
{
    const auto item = map.FindItem(section);
    if (item == map.End())
        return;
    const int64_t gap = int64_t{RodBox(section).top} - RodBox(previous).bottom;
    const int32_t free = map.GetFreeAbove(item);
    if (free <= 0)
        return;
    const int64_t s = std::min<int64_t>(free, gap);
    if (s > 0)
        GrowWithMap(map, section, [s](VimaShape& shape) { shape.ExtendTop(static_cast<int32_t>(s)); });
}

void GrowSection(RODNeighbourMap& map, const std::vector<VimaPtr>& sections, size_t index)
{
    const VimaPtr& section = sections[index];
    // A section outside the map (a repeated box, or beyond the page) cannot read its free space.
    if (map.FindItem(section) == map.End() || section->m_shape.Rects().empty())
        return;
    const bool isLast = index + 1 == sections.size();
    if (sections.size() > 1)
    {
        const VimaPtr& neighbour = isLast ? sections[index - 1] : sections[index + 1];
        // The leading edges are computed again for each section, because sections handled earlier
        // may have moved them.
        GrowSideways(map, section, neighbour, LeadingEdges(sections));
    }
    if (!isLast)
        GrowDown(map, section, sections[index + 1]);
    if (index > 0)
        GrowUp(map, section, sections[index - 1]);
}

} // namespace

void IncreaseColumns(VimaPtr& logPage, std::list<VimaPtr>& formatterRuleLines)
{
    const VimaTypedPtr<VimaLogPage> page(logPage);
    if (!page)
        return;
    const _ZS_SIZE size = page->m_PageSize;
    // The product is formed in 64 bits so that large page sizes cannot overflow it. If either
    // dimension is zero, the map gets zero extent both ways.
    const bool bounded = int64_t{size.width} * size.height != 0;
    RODNeighbourMap map(0, bounded ? size.width : 0, 0, bounded ? size.height : 0);
    std::list<VimaPtr> sectionList;
    for (const VimaPtr& child : page->Children())
    {
        if (!child)
            continue;
        const tagVN type = child->GetType();
        if (type == VN_LMULTICOLUMN)
            sectionList.push_back(child);
        if (type == VN_LMULTICOLUMN || type == VN_LAREA || type == VN_LRULELINE)
            map.AddItem(child->m_shape, child, ROD_ITEM_PLAIN);
    }
    for (const VimaPtr& line : formatterRuleLines)
        if (line)
            map.AddItem(line->m_shape, line, ROD_ITEM_PLAIN);
    map.Rebuild();
    // The top order decides which section counts as next, previous or last, and where the leading
    // run ends.
    SortNodeListByCoord(sectionList, NODE_COORD_TOP);
    const std::vector<VimaPtr> sections(sectionList.begin(), sectionList.end());
    // Sections with several columns are not grown, but they stay in the map and still serve as
    // neighbours.
    for (size_t i = 0; i < sections.size(); ++i)
        if (HasOneChild(sections[i]))
            GrowSection(map, sections, i);
}
