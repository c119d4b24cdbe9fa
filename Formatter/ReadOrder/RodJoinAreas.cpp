// Joining text areas that recognition cut out of one block: stacked areas that continue each other (same
// alignment, kind, language, background and size class of type) become one, inside a column, inside a framed
// object and on the page; the zones behind the joined areas are merged afterwards.
#include "Formatter/ReadOrder/RodAreaGrowth.h"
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
#include <exception>
#include <iterator>
#include <vector>

namespace
{

// The font size that parts a title from body text, hundredths of a point.
constexpr int32_t TITLE_FONT_SIZE = 2000;
// The gap between two boxes that the map's reduction leaves for touching pieces, page units.
constexpr int64_t TOUCHING_GAP = 4;
// How far zone edges may be apart and still line up after a merge, page units.
constexpr int32_t ZONE_EDGE_TOLERANCE = 12000;

enum class JoinPass
{
    Column,
    Framed,
    Page,
};

_ZS_RECT Box(const VimaPtr& node)
{
    return node->m_shape.GetBoundingRect();
}

bool OverlapHorizontally(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.left, b.left) <= std::min(a.right, b.right);
}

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

struct JoinState
{
    JoinPass pass;
    RODNeighbourMap map{0, 0, 0, 0};
    std::list<VimaPtr>* textAreas = nullptr;
    std::vector<VimaPtr> joined;
};

bool FontSizesContinue(int32_t upper, int32_t lower)
{
    if (upper < TITLE_FONT_SIZE && lower >= TITLE_FONT_SIZE)
        return false;
    return !(upper > TITLE_FONT_SIZE && lower <= TITLE_FONT_SIZE);
}

// Something of the map between the two areas, across their common width, keeps them apart.
bool ObstacleBetween(JoinState& s, const VimaPtr& a, const VimaPtr& b)
{
    const auto ia = s.map.FindItem(a);
    const auto ib = s.map.FindItem(b);
    const _ZS_RECT ra = (*ia)->m_shape.GetBoundingRect();
    const _ZS_RECT rb = (*ib)->m_shape.GetBoundingRect();
    if (!OverlapHorizontally(ra, rb))
        return false;
    const int32_t lo = std::min(ra.bottom, rb.bottom);
    const int32_t hi = std::max(ra.top, rb.top);
    for (const auto& item : s.map.GetItems())
    {
        if (item->m_node == a || item->m_node == b)
            continue;
        const _ZS_RECT x = item->m_shape.GetBoundingRect();
        if (!OverlapHorizontally(x, ra) || !OverlapHorizontally(x, rb))
            continue;
        if ((x.top >= lo && x.top <= hi) || (x.bottom >= lo && x.bottom <= hi))
            return true;
    }
    return false;
}

// Each area can be widened within its free space to the common span of the two touching rectangles.
bool AlignedByFreeSpace(JoinState& s, const VimaPtr& a, const VimaPtr& b)
{
    const auto ia = s.map.FindItem(a);
    const auto ib = s.map.FindItem(b);
    if (ia == s.map.End() || ib == s.map.End())
        return false;
    const _ZS_RECT ra = a->m_shape.Rects().back();
    const _ZS_RECT rb = b->m_shape.Rects().front();
    const int64_t minLeft = std::min(ra.left, rb.left);
    const int64_t maxRight = std::max(ra.right, rb.right);
    const auto free = [&](RODNeighbourMap::ItemPos item, bool left)
    { return int64_t{std::max(left ? s.map.GetMinFreeLeft(item) : s.map.GetMinFreeRight(item), 0)}; };
    return ra.left - free(ia, true) <= minLeft && rb.left - free(ib, true) <= minLeft &&
           ra.right + free(ia, false) >= maxRight && rb.right + free(ib, false) >= maxRight;
}

bool Continues(JoinState& s, const VimaPtr& upper, const VimaPtr& lower)
{
    const VimaTypedPtr<VimaLArea> a(upper);
    const VimaTypedPtr<VimaLArea> b(lower);
    if (!a || !b || a->m_shape.Rects().empty() || b->m_shape.Rects().empty())
        return false;
    if (a->m_backgroundColor != b->m_backgroundColor)
        return false;
    const _ZS_RECT ra = a->m_shape.Rects().back();
    const _ZS_RECT rb = b->m_shape.Rects().front();
    const bool edgesEqual = ra.left == rb.left || ra.right == rb.right;
    if (a->m_srcZoneType != L_ZT_TEXT || b->m_srcZoneType != L_ZT_TEXT)
        return false;
    const auto userMade = [](int32_t origin) { return origin == L_ZO_APPLICATION || origin == L_ZO_USER; };
    if (userMade(a->m_srcZoneOrigin) || userMade(b->m_srcZoneOrigin))
        return false;
    if (!a->m_zone || !b->m_zone || a->m_zone->m_language != b->m_zone->m_language)
        return false;
    if (!FontSizesContinue(a->m_mostAreaFontSize, b->m_mostAreaFontSize))
        return false;
    if (s.pass != JoinPass::Column && std::llabs(int64_t{Box(upper).bottom} - Box(lower).top) != TOUCHING_GAP)
        return false;
    if (s.pass == JoinPass::Page)
        return edgesEqual || AlignedByFreeSpace(s, upper, lower);
    if (!edgesEqual || s.map.FindItem(upper) == s.map.End() || s.map.FindItem(lower) == s.map.End())
        return false;
    return !ObstacleBetween(s, upper, lower);
}

} // namespace

// Whether the merged zone shape stays clear, rectangle by rectangle, of every other text area lying inside its
// bounding box. A failure to build the map answers no: the pair is then not joined.
bool IsJoinShapeFree(const VimaShape& shape, const std::list<VimaPtr>& textAreas, const VimaPtr& a, const VimaPtr& b)
{
    try
    {
        const _ZS_RECT s = shape.GetBoundingRect();
        RODNeighbourMap map(0, 0, 0, 0);
        for (const VimaPtr& node : textAreas)
        {
            if (!node || node == a || node == b || node->GetType() != VN_LAREA)
                continue;
            const _ZS_RECT box = Box(node);
            if (box.top >= s.top && box.bottom <= s.bottom && box.left >= s.left && box.right <= s.right)
                map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN);
        }
        map.Rebuild();
        RODNeighbourMap::ItemList hits;
        map.FindOverlappingItems(shape, hits, ROD_ITEM_ANY, true);
        return hits.empty();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

namespace
{

VimaShape MergedZoneShape(const VimaLArea& a, const VimaLArea& b)
{
    return RegionUnion(a.m_zone->m_shape, b.m_zone->m_shape);
}

// Takes the lower area into the upper one.
void JoinInto(JoinState& s, const VimaPtr& container, const VimaPtr& upper, const VimaPtr& lower,
              const VimaShape* zoneShape)
{
    VimaLArea& a = *VimaTypedPtr<VimaLArea>(upper);
    VimaLArea& b = *VimaTypedPtr<VimaLArea>(lower);
    for (const VimaPtr& child : b.CopyOfChildren())
        if (child)
            a.AddChild(child);
    b.RemoveAllChildren();
    b.m_auxNodes.clear();

    b.m_zone->m_pArea.Reset();
    a.m_joinedZones.push_back(b.m_zone);
    s.joined.push_back(upper);

    a.m_shape = s.pass == JoinPass::Framed ? RegionUnion(a.m_shape, b.m_shape) : StackedUnion(a.m_shape, b.m_shape);
    if (s.pass == JoinPass::Column && zoneShape)
        a.m_zone->m_shape = *zoneShape;
    else if (s.pass == JoinPass::Page)
        a.m_zone->m_shape = StackedUnion(a.m_zone->m_shape, b.m_zone->m_shape);

    s.map.RemoveItem(upper);
    s.map.RemoveItem(lower);
    s.map.AddItem(a.m_shape, upper, ROD_ITEM_PLAIN);
    s.map.Rebuild();

    a.m_nextArea = b.m_nextArea;
    // The flow may go on into a section: only an area links back.
    if (const VimaTypedPtr<VimaLArea> next(a.m_nextArea); next)
        next->m_prevArea = upper;
    b.m_prevArea.Reset();
    b.m_nextArea.Reset();

    const auto inList = std::find(s.textAreas->begin(), s.textAreas->end(), lower);
    if (inList != s.textAreas->end())
        s.textAreas->erase(inList);
    container->RemoveChild(lower);
    b.m_Parent.Reset();
}

void AddZoneAreas(RODNeighbourMap& map, const VimaNode& physPage)
{
    for (const VimaPtr& child : physPage.Children())
        if (const VimaTypedPtr<VimaPZone> zone(child); zone && zone->m_pArea)
            map.AddItem(zone->m_pArea->m_shape, zone->m_pArea, ROD_ITEM_PLAIN);
}

void AddNodes(RODNeighbourMap& map, const std::list<VimaPtr>& nodes)
{
    for (const VimaPtr& node : nodes)
        if (node)
            map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN);
}

struct PagePair
{
    VimaTypedPtr<VimaPhysPage> phys;
    VimaTypedPtr<VimaLogPage> log;
};

void MergeJoinedZones(const PagePair& pages, std::vector<VimaPtr> joined, const std::list<VimaPtr>& formatterRuleLines)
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
        VimaShape s = area.m_zone->m_shape;
        for (const VimaPtr& zone : area.m_joinedZones)
        {
            s.AppendShape(zone->m_shape);
            pages.phys->RemoveChild(zone);
        }
        if (!s.IsVerticalStack())
            RebuildThroughRegion(s);
        RODNeighbourMap map(0, pages.log->m_PageSize.width, 0, pages.log->m_PageSize.height);
        for (const VimaPtr& child : pages.phys->Children())
            if (child && child->GetType() == VN_PZONE)
                map.AddItem(child == area.m_zone ? s : child->m_shape, child, ROD_ITEM_PLAIN);
        AddNodes(map, formatterRuleLines);
        map.Rebuild();
        const auto item = map.FindItem(area.m_zone);
        std::vector<int32_t> maxLeft(static_cast<size_t>(s.Count()), -1);
        std::vector<int32_t> maxRight(static_cast<size_t>(s.Count()), -1);
        if (item != map.End())
            for (int i = 0; i < s.Count(); ++i)
            {
                maxLeft[static_cast<size_t>(i)] = GetRectFreeLeft(map, item, i);
                maxRight[static_cast<size_t>(i)] = GetRectFreeRight(map, item, i);
            }
        s.AlignRectEdges(ZONE_EDGE_TOLERANCE, ZONE_EDGE_TOLERANCE, maxLeft.data(), maxRight.data());
        s.MergeRects();
        area.m_zone->m_shape = s;
    }
}

void JoinColumnAreas(const PagePair& pages, std::list<VimaPtr>& textAreas, const std::list<VimaPtr>& ruleLines)
{
    JoinState s{JoinPass::Column};
    s.textAreas = &textAreas;
    AddZoneAreas(s.map, *pages.phys);
    AddNodes(s.map, ruleLines);
    s.map.Rebuild();
    for (const VimaPtr& section : pages.log->CopyOfChildren())
    {
        if (!section || section->GetType() != VN_LMULTICOLUMN)
            continue;
        bool restart = true;
        while (restart)
        {
            restart = false;
            for (const VimaPtr& column : section->Children())
            {
                if (!column || column->GetType() != VN_LCOLUMN)
                    continue;
                const auto& children = column->Children();
                for (auto p = children.begin(); p != children.end() && std::next(p) != children.end(); ++p)
                {
                    const VimaPtr a = *p;
                    const VimaPtr b = *std::next(p);
                    if (!Continues(s, a, b))
                        continue;
                    const VimaShape zone = MergedZoneShape(*VimaTypedPtr<VimaLArea>(a), *VimaTypedPtr<VimaLArea>(b));
                    if (!IsJoinShapeFree(zone, textAreas, a, b))
                        continue;
                    JoinInto(s, column, a, b, &zone);
                    restart = true;
                    break;
                }
                if (restart)
                    break;
            }
        }
    }
    MergeJoinedZones(pages, s.joined, ruleLines);
}

bool HasOneRect(const VimaPtr& node)
{
    return node && node->m_shape.Count() <= 1;
}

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
        bool restart = true;
        while (restart)
        {
            restart = false;
            const auto& children = framed->Children();
            for (auto p = children.begin(); p != children.end() && std::next(p) != children.end(); ++p)
            {
                const auto q = std::next(p);
                if (!HasOneRect(*p) || !HasOneRect(*q) || !Continues(s, *p, *q))
                    continue;
                JoinInto(s, framed, *p, *q, nullptr);
                restart = true;
                break;
            }
        }
    }
    MergeJoinedZones(pages, s.joined, ruleLines);
}

void JoinPageAreas(const PagePair& pages, std::list<VimaPtr>& textAreas, const std::list<VimaPtr>& ruleLines)
{
    JoinState s{JoinPass::Page};
    s.textAreas = &textAreas;
    std::list<VimaPtr> candidates;
    for (const VimaPtr& child : pages.log->Children())
    {
        if (!child)
            continue;
        const tagVN type = child->GetType();
        if (type == VN_LAREA && (child->m_rodFlags & ROD_FLAG_HEADER_FOOTER) == 0)
            candidates.push_back(child);
        if (type == VN_LAREA || type == VN_LFRAMED || type == VN_LRULELINE)
            s.map.AddItem(child->m_shape, child, ROD_ITEM_PLAIN);
        else if (type == VN_LMULTICOLUMN)
            for (const VimaPtr& column : child->Children())
                if (column && column->GetType() == VN_LCOLUMN)
                    for (const VimaPtr& area : column->Children())
                        if (area && area->GetType() == VN_LAREA)
                            s.map.AddItem(area->m_shape, area, ROD_ITEM_PLAIN);
    }
    s.map.Rebuild();
    SortNodeListByCoord(candidates, NODE_COORD_TOP);
    auto previous = candidates.begin();
    if (previous != candidates.end())
        for (auto it = std::next(previous); it != candidates.end();)
        {
            if (Continues(s, *previous, *it))
            {
                JoinInto(s, pages.log, *previous, *it, nullptr);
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
    VimaPtr phys, log;
    header->GetPhysPage(phys);
    header->GetLogPage(log);
    const PagePair pages{phys, log};
    if (!pages.phys || !pages.log)
        return;
    JoinColumnAreas(pages, textAreas, formatterRuleLines);
    JoinFramedAreas(pages, textAreas, formatterRuleLines);
    JoinPageAreas(pages, textAreas, formatterRuleLines);
}
