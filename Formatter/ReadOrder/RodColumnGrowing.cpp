/*
 * Widens the sideways slot of each column record into the free space beside it, then lets the
 * record take in text areas that lie above and below it. GrowColumns builds one neighbour map,
 * widens all slots first, and only then runs GrowUpwards and GrowDownwards per record, both of
 * which leave each decision to TryAbsorb. The map is not rebuilt as records grow, so neighbours
 * and free distances stay those of the start. Overlaps are tested against m_pageBand.m_records,
 * which must therefore be current.
 */
#include "Formatter/ReadOrder/RodLayout.h"
#include "Formatter/ReadOrder/RodLayoutRules.h"
#include "Formatter/ReadOrder/RodNeighbourMap.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Zelto/ZeltoPhysical.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace
{

// A slot that moved by less than this share of the record's widest object moves by its free space once more.
constexpr double SLOT_SECOND_STEP_SHARE = 0.2;
// A record whose chain neighbour is of a width within this of its own may take an object that overhangs it by
// less than this (page units): upwards, and downwards.
constexpr int64_t CHAIN_WIDTH_DIFFERENCE_UP = 50;
constexpr int64_t CHAIN_WIDTH_DIFFERENCE_DOWN = 75;
constexpr int64_t MAX_CHAIN_OVERHANG = 50;

// How far a slot edge lies from the record's edge, weighed against shares of a width in floating point.
double Distance(int32_t slotEdge, int32_t edge)
{
    return std::abs(static_cast<double>(slotEdge) - edge);
}

struct FreeSides
{
    int32_t m_left = ROD_NO_FREE_DISTANCE;
    int32_t m_right = ROD_NO_FREE_DISTANCE;
};

FreeSides FreeSidesOf(RODNeighbourMap& map, const VimaPtr& node)
{
    const auto item = map.FindItem(node);
    return {map.GetMinFreeLeft(item), map.GetMinFreeRight(item)};
}

// A node the map does not hold yields an empty result, so a walk over it simply does nothing.
std::vector<VimaPtr> NeighbourNodes(RODNeighbourMap& map, const VimaPtr& node, RODNeighbourMap::Relation relation,
                                    int selector)
{
    std::list<VimaPtr> nodes;
    const auto item = map.FindItem(node);
    if (item != map.End())
        for (const auto pos : map.Neighbours(item, relation))
            nodes.push_back((*pos)->m_node);
    SortNodeListByCoord(nodes, selector);
    return {nodes.begin(), nodes.end()};
}

// Whether the union with the candidate is no wider than the column the record stands for.
bool IsNarrow(const RODColumnRecord& record, const _ZS_RECT& box)
{
    const _ZS_RECT& r = record.m_rect;
    // A zero rectangle would pull the union out to the page origin, so the box's width counts
    // alone.
    const int64_t unionWidth =
        IsZeroRect(r) ? RectWidth(box) : int64_t{std::max(r.right, box.right)} - std::min(r.left, box.left);
    if (unionWidth <= RectWidth(r) || (!record.m_prev && !record.m_next))
        return true;
    const RODColumnRecord* neighbour = record.m_prev ? record.m_prev : record.m_next;
    // The slot width of the previous record decides, or of the next one when there is no previous.
    // With a record at 100..500 and a box at 90..520 the union is 430 wide: a neighbour slot of
    // 460 accepts it, one of 430 does not.
    return std::abs(int64_t{neighbour->m_right} - neighbour->m_left) > unionWidth;
}

// Adds up both sides: for a record at 100..500, a box at 80..530 overhangs by 20 + 30 = 50, which
// already reaches MAX_CHAIN_OVERHANG.
int64_t Overhang(const _ZS_RECT& r, const _ZS_RECT& box)
{
    return (box.left < r.left ? int64_t{r.left} - box.left : 0) +
           (box.right > r.right ? int64_t{box.right} - r.right : 0);
}

// Whether the record's width chain lets it take an object that overhangs it.
bool ChainAllows(const RODColumnRecord& record, bool upwards)
{
    const RODColumnRecord* prev = record.m_prev;
    if (!prev)
        return true;
    const int64_t difference = std::abs(int64_t{record.m_maxWidth} - prev->m_maxWidth);
    if (!upwards)
        return difference >= CHAIN_WIDTH_DIFFERENCE_DOWN;
    // The two must share more than one unit of height: with prev at 100..400 and the record
    // starting at 399, 399 < 399 fails and they do not count as beside each other.
    const bool besideEachOther = std::max(record.m_rect.top, prev->m_rect.top) <
                                 std::min(int64_t{record.m_rect.bottom}, int64_t{prev->m_rect.bottom}) - 1;
    return !besideEachOther || difference >= CHAIN_WIDTH_DIFFERENCE_UP;
}

// The index of the first area after the graphic at index graphic, when that area starts below the graphic.
std::optional<size_t> AreaBelowGraphic(const std::vector<VimaPtr>& candidates, size_t graphic)
{
    size_t next = graphic + 1;
    while (next < candidates.size() && candidates[next]->GetType() != VN_LAREA)
        ++next;
    if (next == candidates.size() || RodBox(candidates[next]).top <= RodBox(candidates[graphic]).bottom)
        return std::nullopt;
    return next;
}

} // namespace

bool IsGraphicArea(const VimaPtr& node)
{
    const VimaTypedPtr<VimaLArea> area(node);
    return area && area->m_srcZoneType == L_ZT_GRAPHIC;
}

// Only exactly horizontal lines qualify. A line whose end lies left of its start gets length 0 and
// is never long.
bool IsLongRuleLine(const VimaPtr& node, int64_t width)
{
    const VimaTypedPtr<VimaLRuleLine> line(node);
    if (!line || line->m_startPosition.y != line->m_endPosition.y)
        return false;
    const int64_t length = std::max<int64_t>(int64_t{line->m_endPosition.x} - line->m_startPosition.x, 0);
    return static_cast<double>(length) > LONG_RULE_LINE_SHARE * static_cast<double>(width);
}

// Tests the whole rectangle the record would have after taking rect in, since the union can reach
// another record that rect alone does not touch. A merge passes the record about to be absorbed as
// except.
bool RODLayout::OverlapsOtherRecord(const RODColumnRecord* record, const RODColumnRecord* except,
                                    const _ZS_RECT& rect) const
{
    _ZS_RECT grown = record->m_rect;
    RectUnion(grown, rect);
    return std::any_of(m_pageBand.m_records.begin(), m_pageBand.m_records.end(),
                       [&](const RODColumnRecord* other)
                       { return other != record && other != except && RecordsOverlap(other->m_rect, grown); });
}

int RODLayout::GrowColumns(RODBand& band, bool wholePage)
{
    RODNeighbourMap map(m_pageRect.left, m_pageRect.right, m_pageRect.top, m_pageRect.bottom);
    SortByCoord(band.m_records, NODE_COORD_TOP);
    SortNodeListByCoord(band.m_nodes, NODE_COORD_TOP);
    for (const VimaPtr& node : band.m_nodes)
        map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN);
    // Only the front node stands for a record in the map. The loop below looks up that same node,
    // so the record's nodes must not be re-sorted before it has run.
    for (const RODColumnRecord* record : band.m_records)
        map.AddItem(record->m_nodes.front()->m_shape, record->m_nodes.front(), ROD_ITEM_PLAIN);
    map.Rebuild();
    for (RODColumnRecord* record : band.m_records)
    {
        // StandsInRow reads this pointer in the page merge; the page-wide pass leaves it as it is.
        if (!wholePage)
            record->m_band = &band;
        const FreeSides free = FreeSidesOf(map, record->m_nodes.front());
        record->m_left -= free.m_left;
        record->m_right += free.m_right;
        // With a widest object of 1000 the limit is 200: an edge with 60 free moves 60 and then 60
        // more, while one with 300 free moves once. The distance is measured from the record's
        // rectangle, not from the old slot edge.
        const double secondStep = SLOT_SECOND_STEP_SHARE * record->m_maxWidth;
        if (free.m_left >= 0 && Distance(record->m_left, record->m_rect.left) < secondStep)
            record->m_left -= free.m_left;
        if (free.m_right >= 0 && Distance(record->m_right, record->m_rect.right) < secondStep)
            record->m_right += free.m_right;
    }
    for (RODColumnRecord* record : band.m_records)
    {
        SortNodeListByCoord(record->m_nodes, NODE_COORD_TOP);
        if (map.FindItem(record->m_nodes.front()) == map.End())
            continue;
        GrowUpwards(*record, map);
        // The upward walk may have added nodes, and GrowDownwards starts from the last one in top
        // order.
        SortNodeListByCoord(record->m_nodes, NODE_COORD_TOP);
        GrowDownwards(*record, map, wholePage);
    }
    return 1;
}

void RODLayout::GrowUpwards(RODColumnRecord& record, RODNeighbourMap& map)
{
    // Sorted by bottom, the nearest last: the walk goes from the nearest up.
    auto candidates = NeighbourNodes(map, record.m_nodes.front(), RODNeighbourMap::Relation::Above, NODE_COORD_BOTTOM);
    std::reverse(candidates.begin(), candidates.end());
    // With no rule line above, -1 lets through every candidate whose top is not negative.
    // Otherwise a candidate starting above the nearest line's bottom ends the walk.
    int64_t topLimit = -1;
    for (const VimaPtr& c : candidates)
        if (c->GetType() == VN_LRULELINE)
        {
            topLimit = RodBox(c).bottom;
            break;
        }
    for (const VimaPtr& c : candidates)
    {
        if (IsGraphicArea(c))
            continue;
        if (c->GetType() == VN_PFRAME || (c->m_rodFlags & ROD_FLAG_TAKEN) ||
            IsLongRuleLine(c, RectWidth(record.m_rect)) || topLimit > RodBox(c).top)
            return;
        if (c->GetType() != VN_LAREA)
            continue;
        if (!TryAbsorb(record, c, map, Walk::Upwards))
            return;
    }
}

void RODLayout::GrowDownwards(RODColumnRecord& record, RODNeighbourMap& map, bool wholePage)
{
    const auto candidates =
        NeighbourNodes(map, record.m_nodes.back(), RODNeighbourMap::Relation::Below, NODE_COORD_TOP);
    int64_t bottomLimit = INT32_MAX;
    for (const VimaPtr& c : candidates)
        if (c->GetType() == VN_LRULELINE)
        {
            bottomLimit = RodBox(c).bottom;
            break;
        }
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const VimaPtr& c = candidates[i];
        // Tested before the graphic check, so a taken graphic ends this walk, whereas the upward
        // walk steps over it.
        if (c->m_rodFlags & ROD_FLAG_TAKEN)
            return;
        if (IsGraphicArea(c))
        {
            // A graphic is stepped over together with the area after it, when that area starts below it.
            const std::optional<size_t> after = AreaBelowGraphic(candidates, i);
            if (!after)
                return;
            // The loop's increment then moves past that area as well: with the graphic at 2 and
            // the area at 4, the walk resumes at 5 and candidate 3 is not examined.
            i = *after;
            continue;
        }
        if (IsLongRuleLine(c, RectWidth(record.m_rect)) || (wholePage && bottomLimit < RodBox(c).bottom) ||
            c->GetType() == VN_PFRAME)
            return;
        if (c->GetType() != VN_LAREA)
            continue;
        if (!TryAbsorb(record, c, map, Walk::Downwards))
            return;
    }
}

// False when the walk stops at the candidate; true when it was taken or passed over.
bool RODLayout::TryAbsorb(RODColumnRecord& record, const VimaPtr& candidate, RODNeighbourMap& map, Walk walk) const
{
    const _ZS_RECT box = RodBox(candidate);
    const _ZS_RECT& r = record.m_rect;
    const FreeSides free = FreeSidesOf(map, candidate);
    // The candidate's free reach must pass the record strictly on both sides. For a record at
    // 100..500 and a box at 150..480, 60 free on the left reaches 90 and passes; 50 reaches 100
    // and stops the walk.
    const bool room = int64_t{box.left} - free.m_left < r.left && int64_t{box.right} + free.m_right > r.right;
    if (!room || !IsNarrow(record, box))
        return false;
    // r refers to the record's live rectangle, so this is settled before AddNode is called.
    const bool inside = box.left >= r.left && box.right <= r.right;
    if (!inside)
    {
        if (!ChainAllows(record, walk == Walk::Upwards) && Overhang(r, box) >= MAX_CHAIN_OVERHANG)
            return false;
        if (box.left < record.m_left || box.right > record.m_right)
            return false;
    }
    // A candidate that would make the record run into another one is passed over, and the walk
    // goes on behind it.
    if (OverlapsOtherRecord(&record, nullptr, box))
        return true;
    record.AddNode(candidate);
    if (!inside)
    {
        // An overhanging object can only narrow the slot, to what is free beside both. A slot of
        // 50..600 and a box at 90..520 with 20 and 40 free give 70..560.
        record.m_left = static_cast<int32_t>(std::max<int64_t>(record.m_left, int64_t{box.left} - free.m_left));
        record.m_right = static_cast<int32_t>(std::min<int64_t>(record.m_right, int64_t{box.right} + free.m_right));
    }
    return true;
}
