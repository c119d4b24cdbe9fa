#include "Vima/Geometry/CRectRegion.h"

#include "Vima/Geometry/VimaShape.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace
{
bool HasArea(const _ZS_RECT& r)
{
    return r.left < r.right && r.top < r.bottom;
}

// What is left of the rectangle being added lies below `bottom`; the walk goes on from next while anything is.
std::optional<CRectRegion::RectSet::iterator> GoOnBelow(CRectRegion::RectSet::iterator next, int32_t bottom,
                                                        _ZS_RECT& cur)
{
    cur.top = bottom;
    if (!HasArea(cur))
        return std::nullopt;
    return next;
}

// The horizontal hull of two rectangles over the band from top to bottom.
_ZS_RECT HullBand(const _ZS_RECT& a, const _ZS_RECT& b, int32_t top, int32_t bottom)
{
    return _ZS_RECT{std::min(a.left, b.left), top, std::max(a.right, b.right), bottom};
}

// The filler that closes the gap between two rectangles of a stack: across their horizontal overlap when they
// overlap with positive width, else across both. Rectangles that only touch get the wide filler, since a filler
// of no width would leave the gap open and the region no stack.
_ZS_RECT Filler(const _ZS_RECT& a, const _ZS_RECT& b, int32_t top, int32_t bottom)
{
    const int32_t left = std::max(a.left, b.left);
    const int32_t right = std::min(a.right, b.right);
    if (left < right)
        return _ZS_RECT{left, top, right, bottom};
    return HullBand(a, b, top, bottom);
}
// A rectangle that starts right at a stack's edge but beside it is widened to reach across the neighbour, so that
// the two overlap and the stack stays connected.
void ReachAcross(_ZS_RECT& r, const _ZS_RECT& neighbour)
{
    if (r.left >= neighbour.right)
        r.left = neighbour.left;
    else if (r.right <= neighbour.left)
        r.right = neighbour.right;
}
} // namespace

CRectRegion::CRectRegion()
{
    Clear();
}

void CRectRegion::Clear()
{
    m_rects.clear();
    m_boundingRect = ACCUMULATION_START_RECT;
    m_tested = m_stack = m_merged = true;
}

void CRectRegion::MergeNeighbours()
{
    if (m_merged || m_rects.size() < 2)
        return;
    std::vector<_ZS_RECT> rects(m_rects.begin(), m_rects.end());
    size_t current = 0;
    while (current + 1 < rects.size())
    {
        _ZS_RECT& cur = rects[current];
        const _ZS_RECT& next = rects[current + 1];
        if (cur.left == next.left && cur.right == next.right && cur.bottom == next.top)
            cur.bottom = next.bottom;
        else if (cur.top == next.top && cur.bottom == next.bottom && cur.right == next.left)
            cur.right = next.right;
        else
        {
            ++current;
            continue;
        }
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(current) + 1);
    }
    // Disjoint rectangles differ in their top left corner, so the joined ones keep their order.
    m_rects = RectSet(rects.begin(), rects.end());
    m_boundingRect = rects.front();
    for (const _ZS_RECT& rect : rects)
        Widen(rect);
    m_tested = false;
    m_merged = true;
}

void CRectRegion::Store(const _ZS_RECT& rect)
{
    if (HasArea(rect))
        m_rects.insert(rect);
}

void CRectRegion::Widen(const _ZS_RECT& rect)
{
    m_boundingRect.left = std::min(m_boundingRect.left, rect.left);
    m_boundingRect.top = std::min(m_boundingRect.top, rect.top);
    m_boundingRect.right = std::max(m_boundingRect.right, rect.right);
    m_boundingRect.bottom = std::max(m_boundingRect.bottom, rect.bottom);
}

CRectRegion::RectSet::iterator CRectRegion::Replace(RectSet::iterator at, const _ZS_RECT& with)
{
    m_rects.erase(at);
    return m_rects.insert(with).first;
}

void CRectRegion::NoteSameColumns(const _ZS_RECT& a, const _ZS_RECT& b)
{
    if (a.left == b.left && a.right == b.right)
        m_merged = false;
}

void CRectRegion::AddRect(_ZS_RECT rect, bool stack, bool direct)
{
    if (rect.top == rect.bottom || rect.left == rect.right)
        return;
    if (m_rects.empty())
    {
        m_rects.insert(rect);
        m_boundingRect = rect;
        m_tested = m_stack = m_merged = true;
        return;
    }
    Widen(rect);
    if (!stack && direct)
    {
        m_rects.insert(rect);
        m_tested = m_merged = false;
        return;
    }
    if (stack)
        AddInStackMode(rect);
    else
        AddInUnionMode(rect);
}

bool CRectRegion::IsVerticalStack()
{
    if (m_tested)
        return m_stack;
    m_tested = m_stack = true;
    if (m_rects.empty())
        return true;
    // The first rectangle is compared with itself, so it needs only a positive width.
    _ZS_RECT previous = *m_rects.begin();
    int32_t expectedTop = previous.top;
    for (const _ZS_RECT& r : m_rects)
    {
        if (r.top != expectedTop || r.right <= previous.left || r.left >= previous.right)
        {
            m_stack = false;
            return false;
        }
        previous = r;
        expectedTop = r.bottom;
    }
    return true;
}

void CRectRegion::Normalize()
{
    if (IsVerticalStack())
        return;
    CRectRegion stacked;
    for (const _ZS_RECT& r : m_rects)
        stacked.AddRect(r, true, false);
    m_rects = std::move(stacked.m_rects);
    m_boundingRect = stacked.m_boundingRect;
    m_tested = m_stack = true;
}

// ---- Stack insertion ------------------------------------------------------------------------------------------

void CRectRegion::AddInStackMode(const _ZS_RECT& rect)
{
    Normalize();
    const auto first = m_rects.begin();
    const auto last = std::prev(m_rects.end());
    if (last->bottom <= rect.top)
        CloseGap(last, rect, StackSide::Below);
    else if (rect.bottom <= first->top)
        CloseGap(first, rect, StackSide::Above);
    else
        WalkStack(rect);
}

// Joins a rectangle to the stack's edge row on the given side, closing the gap between them. Below and above are
// the same rule seen from the two sides: edges are counted from the stack outwards.
void CRectRegion::CloseGap(RectSet::iterator edge, const _ZS_RECT& rect, StackSide side)
{
    const _ZS_RECT n = *edge;
    const bool below = side == StackSide::Below;
    const int32_t stackNear = below ? n.bottom : n.top; // the edge row's side that faces the rectangle
    const int32_t stackFar = below ? n.top : n.bottom;
    const int32_t rectNear = below ? rect.top : rect.bottom;
    const int32_t rectFar = below ? rect.bottom : rect.top;
    // A band from one edge outwards to another, between two x values.
    const auto band = [below](int32_t left, int32_t right, int32_t from, int32_t to) {
        return below ? _ZS_RECT{left, from, right, to} : _ZS_RECT{left, to, right, from};
    };

    if (n.left < rect.left && rect.right < n.right)
    {
        const _ZS_RECT joined = band(rect.left, rect.right, stackNear, rectFar);
        NoteSameColumns(joined, n);
        Store(joined);
    }
    else if (n.left >= rect.left && n.right < rect.right)
    {
        Replace(edge, band(n.left, n.right, stackFar, rectNear));
        NoteSameColumns(rect, n);
        Store(rect);
    }
    else if (n.left == rect.left && n.right == rect.right)
    {
        Replace(edge, band(n.left, n.right, stackFar, rectFar));
    }
    else
    {
        _ZS_RECT across = rect;
        const bool gap = below ? n.bottom < rect.top : rect.bottom < n.top;
        if (gap)
            Store(below ? Filler(n, rect, n.bottom, rect.top) : Filler(n, rect, rect.bottom, n.top));
        else
            ReachAcross(across, n);
        NoteSameColumns(across, n);
        Store(across);
    }
}

void CRectRegion::WalkStack(_ZS_RECT cur)
{
    auto it = m_rects.begin();
    while (it != m_rects.end())
    {
        const _ZS_RECT s = *it;
        if (s.top >= cur.bottom)
            break;
        if (s.bottom <= cur.top)
        {
            ++it;
            continue;
        }
        const std::optional<RectSet::iterator> next = WidenStacked(it, cur);
        if (!next)
            return;
        it = *next;
    }
    const _ZS_RECT last = *std::prev(m_rects.end());
    if (last.bottom > cur.top)
        return;
    cur.top = last.bottom;
    ReachAcross(cur, last);
    NoteSameColumns(cur, last);
    Store(cur);
}

std::optional<CRectRegion::RectSet::iterator> CRectRegion::WidenStacked(RectSet::iterator it, _ZS_RECT& cur)
{
    const _ZS_RECT s = *it;
    const bool isFirst = it == m_rects.begin();
    NoteSameColumns(cur, s);
    const _ZS_RECT hull = HullBand(s, cur, 0, 0);
    if (s.top < cur.top && s.bottom <= cur.bottom)
    {
        Replace(it, _ZS_RECT{s.left, s.top, s.right, cur.top});
        const _ZS_RECT band{hull.left, cur.top, hull.right, s.bottom};
        Store(band);
        return GoOnBelow(m_rects.upper_bound(band), s.bottom, cur);
    }
    if (s.top < cur.top)
    {
        Replace(it, _ZS_RECT{s.left, s.top, s.right, cur.top});
        Store(_ZS_RECT{hull.left, cur.top, hull.right, cur.bottom});
        Store(_ZS_RECT{s.left, cur.bottom, s.right, s.bottom});
        return std::nullopt;
    }
    if (s.bottom <= cur.bottom)
    {
        const _ZS_RECT widened{hull.left, s.top, hull.right, s.bottom};
        Replace(it, widened);
        if (isFirst && s.top > cur.top)
            Store(_ZS_RECT{cur.left, cur.top, cur.right, s.top});
        return GoOnBelow(m_rects.upper_bound(widened), s.bottom, cur);
    }
    Store(_ZS_RECT{s.left, cur.bottom, s.right, s.bottom});
    Replace(it, _ZS_RECT{hull.left, s.top, hull.right, cur.bottom});
    if (isFirst && s.top > cur.top)
        Store(_ZS_RECT{cur.left, cur.top, cur.right, s.top});
    return std::nullopt;
}

// ---- Union insertion ------------------------------------------------------------------------------------------

void CRectRegion::AddInUnionMode(const _ZS_RECT& rect)
{
    // Whether the new rectangle lies wholly below the region depends on the lowest bottom of all rectangles; the
    // last one in order can end higher up.
    int32_t lowestBottom = m_rects.begin()->bottom;
    for (const _ZS_RECT& r : m_rects)
        lowestBottom = std::max(lowestBottom, r.bottom);
    if (lowestBottom <= rect.top || rect.bottom <= m_rects.begin()->top)
        Store(rect);
    else
        WalkUnion(rect);
    // A union may leave rectangles that no longer form a stack; an earlier answer no longer holds.
    m_tested = false;
}

void CRectRegion::WalkUnion(_ZS_RECT cur)
{
    auto it = m_rects.begin();
    while (it != m_rects.end())
    {
        const _ZS_RECT s = *it;
        if (s.top >= cur.bottom)
        {
            Store(cur);
            return;
        }
        if (s.bottom <= cur.top)
        {
            ++it;
            continue;
        }
        const std::optional<RectSet::iterator> next = UniteBand(it, cur);
        if (!next)
            return;
        it = *next;
    }
    if (!m_rects.empty() && std::prev(m_rects.end())->bottom > cur.top)
        return;
    Store(cur);
}

std::optional<CRectRegion::RectSet::iterator> CRectRegion::UniteBand(RectSet::iterator it, _ZS_RECT& cur)
{
    const _ZS_RECT s = *it;
    const bool touching = cur.right >= s.left && s.right >= cur.left;
    const _ZS_RECT hull = HullBand(s, cur, 0, 0);
    NoteSameColumns(cur, s);
    const _ZS_RECT cutBack{s.left, s.top, s.right, cur.top};
    if (s.top < cur.top && s.bottom <= cur.bottom)
    {
        auto at = Replace(it, cutBack);
        if (touching)
        {
            AddRect(_ZS_RECT{hull.left, cur.top, hull.right, s.bottom}, false, false);
        }
        else
        {
            AddRect(_ZS_RECT{cur.left, cur.top, cur.right, s.bottom}, false, false);
            at = Replace(m_rects.find(cutBack), s);
            m_merged = false;
        }
        return GoOnBelow(m_rects.upper_bound(*at), s.bottom, cur);
    }
    if (s.top < cur.top)
    {
        Replace(it, cutBack);
        if (touching)
        {
            AddRect(_ZS_RECT{hull.left, cur.top, hull.right, cur.bottom}, false, false);
            Store(_ZS_RECT{s.left, cur.bottom, s.right, s.bottom});
        }
        else
        {
            AddRect(cur, false, false);
            Replace(m_rects.find(cutBack), s);
            m_merged = false;
        }
        return std::nullopt;
    }
    m_rects.erase(it);
    if (!touching)
    {
        AddRect(cur, false, false);
        Store(s);
        m_merged = false;
    }
    else if (s.bottom > cur.bottom)
    {
        AddRect(_ZS_RECT{hull.left, s.top, hull.right, cur.bottom}, false, false);
        Store(_ZS_RECT{s.left, cur.bottom, s.right, s.bottom});
        AddRect(_ZS_RECT{cur.left, cur.top, cur.right, s.top}, false, false);
    }
    else
    {
        AddRect(_ZS_RECT{cur.left, cur.top, cur.right, s.top}, false, false);
        AddRect(_ZS_RECT{hull.left, s.top, hull.right, s.bottom}, false, false);
        AddRect(_ZS_RECT{cur.left, s.bottom, cur.right, cur.bottom}, false, false);
    }
    return std::nullopt;
}

// ---- Shapes ---------------------------------------------------------------------------------------------------

void CRectRegion::GetShape(VimaShape& out) const
{
    if (m_rects.empty())
    {
        out.Assign(_ZS_RECT{0, 0, 0, 0}, {});
        return;
    }
    out.Assign(m_boundingRect, std::vector<_ZS_RECT>(m_rects.begin(), m_rects.end()));
}

void CRectRegion::SetShape(const VimaShape& shape)
{
    Clear();
    for (const _ZS_RECT& r : shape.Rects())
        AddRect(r, false, true);
}
