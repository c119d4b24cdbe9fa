/*
 * Decides for the join passes whether two neighbouring areas may become one. The tests on the
 * areas' own attributes come first and the geometric ones last, and the pass in the join state
 * picks which geometric ones apply. The state's map is consulted here but never updated, so the
 * caller has to replace the joined items and rebuild it before asking about the next pair. The
 * free-shape test builds a map of its own from the text areas instead.
 */
#include "Formatter/ReadOrder/RodJoinContinuity.h"

#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace
{

// The font size that parts a title from body text, hundredths of a point.
constexpr int32_t TITLE_FONT_SIZE = 2000;
// The gap between two boxes that the map's reduction leaves for touching pieces, page units.
constexpr int64_t TOUCHING_GAP = 4;

// Bounds are inclusive: spans 0 to 100 and 100 to 200 overlap.
bool OverlapHorizontally(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.left, b.left) <= std::min(a.right, b.right);
}

// The boundary is uneven: an upper size of exactly 2000 continues into any lower size, while a
// lower size of 2000 is accepted only after an upper one of 2000.
bool FontSizesContinue(int32_t upper, int32_t lower)
{
    if (upper < TITLE_FONT_SIZE && lower >= TITLE_FONT_SIZE)
        return false;
    return !(upper > TITLE_FONT_SIZE && lower <= TITLE_FONT_SIZE);
}

// Something of the map between the two areas, across their common width, keeps them apart.
bool ObstacleBetween(JoinState& s, const VimaPtr& a, const VimaPtr& b)
{
    // Both lookups are dereferenced unchecked, so the caller must have found both areas in the
    // map.
    const auto ia = s.map.FindItem(a);
    const auto ib = s.map.FindItem(b);
    const _ZS_RECT ra = (*ia)->m_shape.GetBoundingRect();
    const _ZS_RECT rb = (*ib)->m_shape.GetBoundingRect();
    if (!OverlapHorizontally(ra, rb))
        return false;
    // With the upper area ending at 500 and the lower starting at 900, an item whose top or bottom
    // edge lies from 500 to 900 is an obstacle.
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
    // Negative free space counts as none; 64-bit sums keep the widened edges from overflowing.
    const auto free = [&](RODNeighbourMap::ItemPos item, bool left)
    { return int64_t{std::max(left ? s.map.GetMinFreeLeft(item) : s.map.GetMinFreeRight(item), 0)}; };
    // For spans 100 to 500 and 120 to 480, the upper needs no room and the lower needs 20 on each
    // side.
    return ra.left - free(ia, true) <= minLeft && rb.left - free(ib, true) <= minLeft &&
           ra.right + free(ia, false) >= maxRight && rb.right + free(ib, false) >= maxRight;
}

} // namespace

bool Continues(JoinState& s, const VimaPtr& upper, const VimaPtr& lower)
{
    const VimaTypedPtr<VimaLArea> a(upper);
    const VimaTypedPtr<VimaLArea> b(lower);
    // The walks pass in children of any kind; empty shapes must go before back() and front() are
    // called.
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
    // An upper bottom of 1000 passes with a lower top of 1004 or 996, but not 1000.
    if (s.pass != JoinPass::Column && std::llabs(int64_t{RodBox(upper).bottom} - RodBox(lower).top) != TOUCHING_GAP)
        return false;
    if (s.pass == JoinPass::Page)
        return edgesEqual || AlignedByFreeSpace(s, upper, lower);
    // These lookups guard the dereferences in ObstacleBetween.
    if (!edgesEqual || s.map.FindItem(upper) == s.map.End() || s.map.FindItem(lower) == s.map.End())
        return false;
    return !ObstacleBetween(s, upper, lower);
}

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
            const _ZS_RECT box = RodBox(node);
            if (box.top >= s.top && box.bottom <= s.bottom && box.left >= s.left && box.right <= s.right)
                map.AddItem(node->m_shape, node, ROD_ITEM_PLAIN);
        }
        map.Rebuild();
        RODNeighbourMap::ItemList hits;
        // An area in the notch of an L-shaped zone lies inside the bounding box yet hits no
        // rectangle, so it does not block the join.
        map.FindOverlappingItems(shape, hits, ROD_ITEM_ANY, true);
        return hits.empty();
    }
    catch (const std::exception&)
    {
        return false;
    }
}
