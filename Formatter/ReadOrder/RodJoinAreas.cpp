// Joining text areas that recognition cut out of one block: stacked areas that continue each other
// (RodJoinContinuity.h) become one, inside a column, inside a framed object and on the page; the zones behind the
// joined areas are merged afterwards.
#include "Formatter/ReadOrder/RodAreaGrowth.h"
#include "Formatter/ReadOrder/RodJoinContinuity.h"
#include "Formatter/ReadOrder/RodLayoutRecords.h"
#include "Formatter/ReadOrder/RodNodeCoord.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Geometry/CRectRegion.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPZone.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{

// How far zone edges may be apart and still line up after a merge, page units.
constexpr int32_t ZONE_EDGE_TOLERANCE = 12000;

void RebuildThroughRegion(VimaShape& shape)
{
    CRectRegion region;
    region.SetShape(shape);
    region.Normalize();
    region.GetShape(shape);
}

VimaShape StackedUnion(const VimaShape& a, const VimaShape& b)
{
    VimaShape s = a;
    s.AppendShape(b);
    s.MakeVerticalStack();
    s.MergeRects();
    return s;
}

VimaShape RegionUnion(const VimaShape& a, const VimaShape& b)
{
    VimaShape s = a;
    s.AppendShape(b);
    if (!s.IsVerticalStack())
        RebuildThroughRegion(s);
    s.MergeRects();
    return s;
}

// Two areas stacked in one container, held by counted references of their own: the join takes the lower one out of
// the list it was found in.
struct StackedPair
{
    VimaPtr upper;
    VimaPtr lower;
};

VimaShape MergedZoneShape(const VimaLArea& a, const VimaLArea& b)
{
    return RegionUnion(a.m_zone->m_shape, b.m_zone->m_shape);
}

// The upper area takes the lower one's children; the lower one's zone becomes one of the upper's joined zones.
void TakeContents(VimaLArea& upper, VimaLArea& lower)
{
    for (const VimaPtr& child : lower.CopyOfChildren())
        if (child)
            upper.AddChild(child);
    lower.RemoveAllChildren();
    lower.m_auxNodes.clear();
    lower.m_zone->m_pArea.Reset();
    upper.m_joinedZones.push_back(lower.m_zone);
}

// Inside a framed object the shapes unite as regions, elsewhere as a stack. The zone takes the merged shape that
// the column pass tested, or on the page the stacked zones; a framed object's zones wait for the zone merge.
void UniteShapes(JoinPass pass, VimaLArea& upper, const VimaLArea& lower, const VimaShape* zoneShape)
{
    upper.m_shape = pass == JoinPass::Framed ? RegionUnion(upper.m_shape, lower.m_shape)
                                             : StackedUnion(upper.m_shape, lower.m_shape);
    if (pass == JoinPass::Column && zoneShape)
        upper.m_zone->m_shape = *zoneShape;
    else if (pass == JoinPass::Page)
        upper.m_zone->m_shape = StackedUnion(upper.m_zone->m_shape, lower.m_zone->m_shape);
}

// The upper area's flow goes on where the lower one's went; the flow may go on into a section, and only an area
// links back.
void TakeOverFlow(const VimaPtr& upper, VimaLArea& lower)
{
    VimaLArea& a = *VimaTypedPtr<VimaLArea>(upper);
    a.m_nextArea = lower.m_nextArea;
    if (const VimaTypedPtr<VimaLArea> next(a.m_nextArea); next)
        next->m_prevArea = upper;
    lower.m_prevArea.Reset();
    lower.m_nextArea.Reset();
}

// Takes the lower area into the upper one; the lower one leaves the map, the text areas and its container.
void JoinInto(JoinState& s, const VimaPtr& container, const StackedPair& pair, const VimaShape* zoneShape)
{
    VimaLArea& upper = *VimaTypedPtr<VimaLArea>(pair.upper);
    VimaLArea& lower = *VimaTypedPtr<VimaLArea>(pair.lower);
    TakeContents(upper, lower);
    s.joined.push_back(pair.upper);
    UniteShapes(s.pass, upper, lower, zoneShape);
    s.map.RemoveItem(pair.upper);
    s.map.RemoveItem(pair.lower);
    s.map.AddItem(upper.m_shape, pair.upper, ROD_ITEM_PLAIN);
    s.map.Rebuild();
    TakeOverFlow(pair.upper, lower);
    if (const auto inList = std::find(s.textAreas->begin(), s.textAreas->end(), pair.lower);
        inList != s.textAreas->end())
        s.textAreas->erase(inList);
    container->RemoveChild(pair.lower);
    lower.m_Parent.Reset();
}

void AddZoneAreas(RODNeighbourMap& map, const VimaNode& physPage)
{
    for (const VimaPtr& child : physPage.Children())
        if (const VimaTypedPtr<VimaPZone> zone(child); zone && zone->m_pArea)
            map.AddItem(zone->m_pArea->m_shape, zone->m_pArea, ROD_ITEM_PLAIN);
}

struct PagePair
{
    VimaTypedPtr<VimaPhysPage> phys;
    VimaTypedPtr<VimaLogPage> log;
};

// The area's zone with the zones of the areas it took in; those leave the physical page.
VimaShape TakeJoinedZones(const PagePair& pages, const VimaLArea& area)
{
    VimaShape s = area.m_zone->m_shape;
    for (const VimaPtr& zone : area.m_joinedZones)
    {
        s.AppendShape(zone->m_shape);
        pages.phys->RemoveChild(zone);
    }
    if (!s.IsVerticalStack())
        RebuildThroughRegion(s);
    return s;
}

// The rectangles of the merged zone line up their edges as far as the free space beside each allows among the
// page's other zones and rule lines.
void AlignZoneEdges(const PagePair& pages, const VimaLArea& area, VimaShape& s,
                    const std::list<VimaPtr>& formatterRuleLines)
{
    RODNeighbourMap map(0, pages.log->m_PageSize.width, 0, pages.log->m_PageSize.height);
    for (const VimaPtr& child : pages.phys->Children())
        if (child && child->GetType() == VN_PZONE)
            map.AddItem(child == area.m_zone ? s : child->m_shape, child, ROD_ITEM_PLAIN);
    AddPlainItems(map, formatterRuleLines);
    map.Rebuild();
    const auto item = map.FindItem(area.m_zone);
    std::vector<int32_t> maxLeft(static_cast<size_t>(s.Count()), ROD_NO_FREE_DISTANCE);
    std::vector<int32_t> maxRight(static_cast<size_t>(s.Count()), ROD_NO_FREE_DISTANCE);
    if (item != map.End())
        for (int i = 0; i < s.Count(); ++i)
        {
            maxLeft[static_cast<size_t>(i)] = GetRectFreeLeft(map, item, i);
            maxRight[static_cast<size_t>(i)] = GetRectFreeRight(map, item, i);
        }
    s.AlignRectEdges(ZONE_EDGE_TOLERANCE, ZONE_EDGE_TOLERANCE, maxLeft.data(), maxRight.data());
}

// Each area that took others in, once, gets one zone covering theirs.
void MergeJoinedZones(const PagePair& pages, const std::vector<VimaPtr>& joined,
                      const std::list<VimaPtr>& formatterRuleLines)
{
    std::vector<VimaPtr> once;
    for (const VimaPtr& area : joined)
        if (std::find(once.begin(), once.end(), area) == once.end())
            once.push_back(area);
    for (const VimaPtr& node : once)
    {
        VimaLArea& area = *VimaTypedPtr<VimaLArea>(node);
        if (!area.m_zone)
            continue;
        VimaShape s = TakeJoinedZones(pages, area);
        AlignZoneEdges(pages, area, s, formatterRuleLines);
        s.MergeRects();
        area.m_zone->m_shape = s;
    }
}

// Joins the first pair of the column that continues and whose merged zone stays clear of other text; false when
// there is none.
bool JoinFirstPairInColumn(JoinState& s, const VimaPtr& column)
{
    const auto& children = column->Children();
    for (auto p = children.begin(); p != children.end() && std::next(p) != children.end(); ++p)
    {
        const StackedPair pair{*p, *std::next(p)};
        if (!Continues(s, pair.upper, pair.lower))
            continue;
        const VimaShape zone =
            MergedZoneShape(*VimaTypedPtr<VimaLArea>(pair.upper), *VimaTypedPtr<VimaLArea>(pair.lower));
        if (!IsJoinShapeFree(zone, *s.textAreas, pair.upper, pair.lower))
            continue;
        JoinInto(s, column, pair, &zone);
        return true;
    }
    return false;
}

bool JoinFirstPairInSection(JoinState& s, const VimaPtr& section)
{
    for (const VimaPtr& column : section->Children())
        if (column && column->GetType() == VN_LCOLUMN && JoinFirstPairInColumn(s, column))
            return true;
    return false;
}

// After each join the section is walked again from its first column.
void JoinColumnAreas(const PagePair& pages, std::list<VimaPtr>& textAreas, const std::list<VimaPtr>& ruleLines)
{
    JoinState s{JoinPass::Column};
    s.textAreas = &textAreas;
    AddZoneAreas(s.map, *pages.phys);
    AddPlainItems(s.map, ruleLines);
    s.map.Rebuild();
    for (const VimaPtr& section : pages.log->CopyOfChildren())
        if (section && section->GetType() == VN_LMULTICOLUMN)
            for (bool joined = true; joined;)
                joined = JoinFirstPairInSection(s, section);
    MergeJoinedZones(pages, s.joined, ruleLines);
}

bool HasOneRect(const VimaPtr& node)
{
    return node && node->m_shape.Count() <= 1;
}

// Joins the first pair of one-rectangle areas of the framed object that continue; false when there is none.
bool JoinFirstPairInFramed(JoinState& s, const VimaPtr& framed)
{
    const auto& children = framed->Children();
    for (auto p = children.begin(); p != children.end() && std::next(p) != children.end(); ++p)
    {
        const StackedPair pair{*p, *std::next(p)};
        if (!HasOneRect(pair.upper) || !HasOneRect(pair.lower) || !Continues(s, pair.upper, pair.lower))
            continue;
        JoinInto(s, framed, pair, nullptr);
        return true;
    }
    return false;
}

// After each join the framed object is walked again from its first child.
void JoinFramedAreas(const PagePair& pages, std::list<VimaPtr>& textAreas, const std::list<VimaPtr>& ruleLines)
{
    JoinState s{JoinPass::Framed};
    s.textAreas = &textAreas;
    AddZoneAreas(s.map, *pages.phys);
    s.map.Rebuild();
    for (const VimaPtr& framed : pages.log->CopyOfChildren())
    {
        if (!framed || framed->GetType() != VN_LFRAMED)
            continue;
        std::list<VimaPtr> sorted = framed->CopyOfChildren();
        SortNodeListByCoord(sorted, NODE_COORD_TOP);
        MoveChildrenToEnd(*framed, sorted);
        for (bool joined = true; joined;)
            joined = JoinFirstPairInFramed(s, framed);
    }
    MergeJoinedZones(pages, s.joined, ruleLines);
}

// The page's areas, framed objects and rule lines stand in the map for themselves, a section by its columns' areas.
void AddPageObject(RODNeighbourMap& map, const VimaPtr& child)
{
    const tagVN type = child->GetType();
    if (type == VN_LAREA || type == VN_LFRAMED || type == VN_LRULELINE)
        map.AddItem(child->m_shape, child, ROD_ITEM_PLAIN);
    else if (type == VN_LMULTICOLUMN)
        for (const VimaPtr& column : child->Children())
            if (column && column->GetType() == VN_LCOLUMN)
                for (const VimaPtr& area : column->Children())
                    if (area && area->GetType() == VN_LAREA)
                        map.AddItem(area->m_shape, area, ROD_ITEM_PLAIN);
}

// The page's areas, headers and footers aside, are walked from the top: each that continues the one before it
// (or the area that took that one in) joins it.
void JoinPageAreas(const PagePair& pages, std::list<VimaPtr>& textAreas, const std::list<VimaPtr>& ruleLines)
{
    JoinState s{JoinPass::Page};
    s.textAreas = &textAreas;
    std::list<VimaPtr> candidates;
    for (const VimaPtr& child : pages.log->Children())
    {
        if (!child)
            continue;
        if (child->GetType() == VN_LAREA && (child->m_rodFlags & ROD_FLAG_HEADER_FOOTER) == 0)
            candidates.push_back(child);
        AddPageObject(s.map, child);
    }
    s.map.Rebuild();
    SortNodeListByCoord(candidates, NODE_COORD_TOP);
    auto previous = candidates.begin();
    if (previous != candidates.end())
        for (auto it = std::next(previous); it != candidates.end();)
        {
            if (Continues(s, *previous, *it))
            {
                JoinInto(s, pages.log, StackedPair{*previous, *it}, nullptr);
                it = candidates.erase(it);
            }
            else
                previous = it++;
        }
    MergeJoinedZones(pages, s.joined, ruleLines);
}

} // namespace

void Join(VimaPtr& pageHeader, std::list<VimaPtr>& textAreas, std::list<VimaPtr>& formatterRuleLines)
{
    const VimaTypedPtr<VimaPageHeader> header(pageHeader);
    if (!header)
        return;
    VimaPtr phys;
    VimaPtr log;
    header->GetPhysPage(phys);
    header->GetLogPage(log);
    const PagePair pages{phys, log};
    if (!pages.phys || !pages.log)
        return;
    JoinColumnAreas(pages, textAreas, formatterRuleLines);
    JoinFramedAreas(pages, textAreas, formatterRuleLines);
    JoinPageAreas(pages, textAreas, formatterRuleLines);
}
