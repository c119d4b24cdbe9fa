/*
 * Keeps a bounding rectangle and its list of rectangles in step while a shape is cut, intersected,
 * merged, stacked or snapped. Operations that can split or join rectangles collect the pieces in a
 * temporary CRectRegion and take the result over at the end, so a refused operation leaves the
 * shape as it was. Simpler edits shift or widen the stored values in place. List order carries
 * meaning: the stack test compares neighbours, and extending the top or bottom touches just the
 * first or last rectangle.
 */
#include "Vima/Geometry/VimaShape.h"

#include "Rekmon/AppLog.h"
#include "Vima/Geometry/CRectRegion.h"

#include <algorithm>
#include <numeric>

namespace
{
// Coordinates are page units; the canvas draws at a thirtieth of them.
constexpr int32_t CANVAS_SCALE = 30;

bool Overlaps(const _ZS_RECT& a, const _ZS_RECT& b)
{
    // Edges that only touch do not overlap, so a cut ending exactly at a rectangle's top leaves
    // that rectangle whole.
    return !(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top);
}

// Tells a real box from an empty one: both the unset (-1, -1, -1, -1) and the all-zero rectangle
// give false.
bool HasPositiveCoordinate(const _ZS_RECT& r)
{
    return r.left > 0 || r.top > 0 || r.right > 0 || r.bottom > 0;
}

void Widen(_ZS_RECT& box, const _ZS_RECT& r)
{
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
}

// The pieces of r outside the cut; false when they would fall into a left and a right column and the caller
// wants the shape kept connected.
bool AddPiecesOutside(const _ZS_RECT& r, const _ZS_RECT& cut, bool keepConnected, CRectRegion& region)
{
    const bool hasTop = r.top < cut.top;
    const bool hasBottom = r.bottom > cut.bottom;
    const bool hasLeft = cut.left > r.left;
    const bool hasRight = r.right > cut.right;
    // Refused before a piece of r is added, but the region may already hold pieces of earlier
    // rectangles, so the caller must drop it.
    if (hasLeft && hasRight && keepConnected)
        return false;
    // The side pieces span only the band between the top and bottom strips, so no two pieces
    // overlap. For r (0, 0, 10, 10) and cut (3, 4, 6, 7) the pieces are (0, 0, 10, 4), (0, 7, 10,
    // 10), (0, 4, 3, 7) and (6, 4, 10, 7).
    const int32_t bandTop = hasTop ? cut.top : r.top;
    const int32_t bandBottom = hasBottom ? cut.bottom : r.bottom;
    if (hasTop)
        region.AddRect(_ZS_RECT{r.left, r.top, r.right, cut.top}, false, true);
    if (hasBottom)
        region.AddRect(_ZS_RECT{r.left, cut.bottom, r.right, r.bottom}, false, true);
    if (hasLeft)
        region.AddRect(_ZS_RECT{r.left, bandTop, cut.left, bandBottom}, false, true);
    if (hasRight)
        region.AddRect(_ZS_RECT{cut.right, bandTop, r.right, bandBottom}, false, true);
    return true;
}

// Moves every edge of a cluster to its anchor. The order lists rectangle indices by edge, the anchor's first;
// distance gives how far an edge lies from the anchor.
template <class EdgeOf, class Distance>
void SnapClusters(std::vector<_ZS_RECT>& rects, const std::vector<size_t>& order, int32_t tolerance,
                  const int32_t* limits, EdgeOf edgeOf, Distance distance)
{
    size_t begin = 0;
    while (begin < order.size())
    {
        const int32_t anchor = edgeOf(rects[order[begin]]);
        size_t end = begin + 1;
        // Distance is measured from the anchor, not from the previous edge, so a cluster cannot
        // creep along. With tolerance 5 and left edges 10, 14 and 16, 14 joins 10, while 16 is 6
        // away and starts a new cluster. A tolerance of 0 or less never ends a cluster, so all
        // edges share one anchor.
        while (end < order.size() && !(tolerance > 0 && distance(anchor, edgeOf(rects[order[end]])) > tolerance))
            ++end;
        for (size_t k = begin; k < end; ++k)
        {
            _ZS_RECT& r = rects[order[k]];
            const int32_t d = distance(anchor, edgeOf(r));
            // Limits are looked up by rectangle index, not by position in the order. A move beyond
            // its limit is skipped whole, not shortened.
            if (!limits || (d >= 1 && d <= limits[order[k]]))
                edgeOf(r) = anchor;
        }
        begin = end;
    }
}
} // namespace

VimaShape::VimaShape() : m_boundingRect(UNSET_RECT) {}

VimaShape::VimaShape(const _ZS_SHAPE& shape)
{
    *this = shape;
}

VimaShape::VimaShape(const _ZS_RECT& rect) : m_boundingRect(rect), m_rects{rect} {}

VimaShape& VimaShape::operator=(const _ZS_SHAPE& shape)
{
    m_boundingRect = shape.boundingBox;
    // A zero count or a null array gives an empty list, yet the bounding rectangle is taken over
    // as stored.
    if (shape.numberOfRects > 0 && shape.rects)
        m_rects.assign(shape.rects, shape.rects + shape.numberOfRects);
    else
        m_rects.clear();
    return *this;
}

_ZS_SHAPE VimaShape::AsStoreShape() const
{
    // The record borrows the vector's storage instead of copying it. The cast is there because the
    // record's pointer is not const.
    return _ZS_SHAPE{m_boundingRect, Count(), m_rects.empty() ? nullptr : const_cast<_ZS_RECT*>(m_rects.data())};
}

void VimaShape::Assign(const _ZS_RECT& boundingRect, std::vector<_ZS_RECT> rects)
{
    m_boundingRect = boundingRect;
    m_rects = std::move(rects);
}

VimaShape& VimaShape::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_boundingRect = _ZS_RECT{left, top, right, bottom};
    m_rects.assign(1, m_boundingRect);
    return *this;
}

void VimaShape::AddRect(const _ZS_RECT& rect)
{
    m_rects.push_back(rect);
    // The first rectangle must replace the bounding rectangle: widening the unset one would leave
    // left and top at -1.
    if (m_rects.size() == 1)
        m_boundingRect = rect;
    else
        Widen(m_boundingRect, rect);
}

void VimaShape::Clear()
{
    m_rects.clear();
    m_boundingRect = UNSET_RECT;
}

void VimaShape::NormalizeBoundingRect()
{
    // A shape known only by its box gets that box as its rectangle. An empty shape without a
    // positive coordinate goes on to the loop and ends with the accumulation start as its bounding
    // rectangle.
    if (m_rects.empty() && HasPositiveCoordinate(m_boundingRect))
    {
        m_rects.push_back(m_boundingRect);
        return;
    }
    m_boundingRect = ACCUMULATION_START_RECT;
    for (const _ZS_RECT& r : m_rects)
        Widen(m_boundingRect, r);
}

bool VimaShape::IsVerticalStack() const
{
    // With no rectangles, a positive bounding rectangle means the list has not been filled in yet,
    // which does not count as a stack.
    if (m_rects.empty())
        return !HasPositiveCoordinate(m_boundingRect);
    for (size_t i = 0; i < m_rects.size(); ++i)
    {
        const _ZS_RECT& r = m_rects[i];
        // The first rectangle is compared with itself, which rejects one of zero or negative
        // width.
        const _ZS_RECT& previous = m_rects[i == 0 ? 0 : i - 1];
        if (i > 0 && r.top != previous.bottom)
            return false;
        if (r.right <= previous.left || r.left >= previous.right)
            return false;
    }
    return true;
}

void VimaShape::TakeRegion(const CRectRegion& region)
{
    region.GetShape(*this);
}

bool VimaShape::SubRect(const _ZS_RECT& cut, bool keepConnected)
{
    // The remainder is built aside, so both refusals below return with m_rects untouched.
    CRectRegion remaining;
    bool wasCut = false;
    for (const _ZS_RECT& r : m_rects)
    {
        if (!Overlaps(r, cut))
        {
            remaining.AddRect(r, false, true);
            continue;
        }
        wasCut = true;
        if (!AddPiecesOutside(r, cut, keepConnected, remaining))
            return false;
    }
    const bool isStack = remaining.IsVerticalStack();
    // When nothing was hit the shape also stays as it is, but the result still reports on the
    // stack form.
    if ((keepConnected && !isStack) || !wasCut)
        return isStack;
    TakeRegion(remaining);
    return isStack;
}

// Cuts away the strip from the bounding top down to y, across the full bounding width, so the
// bounding rectangle must cover the rectangles. With top 100, bottom 300 and y 180, the part from
// 180 to 300 stays. A y at or past the bottom clears the shape; one at or above the top changes
// nothing.
void VimaShape::KeepBelow(const int& y)
{
    if (m_boundingRect.bottom <= y)
        Clear();
    else if (y > m_boundingRect.top)
        SubRect(_ZS_RECT{m_boundingRect.left, m_boundingRect.top, m_boundingRect.right, y}, false);
}

// The mirror image of KeepBelow: a y at or above the top clears the shape, and one at or past the
// bottom changes nothing. The cut is made without keepConnected, so it is not refused for
// splitting the shape.
void VimaShape::KeepAbove(const int& y)
{
    if (y <= m_boundingRect.top)
        Clear();
    else if (m_boundingRect.bottom > y)
        SubRect(_ZS_RECT{m_boundingRect.left, y, m_boundingRect.right, m_boundingRect.bottom}, false);
}

double VimaShape::GetIntersectionArea(const _ZS_RECT& r) const
{
    double area = 0;
    for (const _ZS_RECT& own : m_rects)
    {
        _ZS_RECT common;
        // Sums per rectangle, so an area covered by two of the shape's own rectangles counts
        // twice.
        if (RectIntersect(own, r, common))
            area += static_cast<double>(RectArea64(common));
    }
    return area;
}

void VimaShape::MergeRects()
{
    if (m_rects.size() < 2)
        return;
    CRectRegion region;
    for (const _ZS_RECT& r : m_rects)
        region.AddRect(r, false, true);
    region.MergeNeighbours();
    // An unchanged count is taken to mean that nothing was joined, and the present rectangles and
    // bounding rectangle stay.
    if (region.Count() != m_rects.size())
        Assign(region.BoundingRect(), std::vector<_ZS_RECT>(region.Rects().begin(), region.Rects().end()));
}

bool VimaShape::Intersect(const VimaShape& other, bool testOnly)
{
    if (testOnly)
    {
        const _ZS_RECT& a = m_boundingRect;
        const _ZS_RECT& b = other.m_boundingRect;
        // A cheap way out for the test alone. Boxes that only touch pass it and are settled by the
        // pairwise check below, which needs positive area.
        if (a.bottom < b.top || a.top > b.bottom || a.left > b.right || a.right < b.left)
            return false;
    }
    CRectRegion common;
    for (const _ZS_RECT& o : other.m_rects)
        for (const _ZS_RECT& own : m_rects)
        {
            _ZS_RECT piece;
            if (!RectIntersect(own, o, piece))
                continue;
            if (testOnly)
                return true;
            common.AddRect(piece, true, false);
        }
    if (testOnly || common.Count() == 0)
        return false;
    TakeRegion(common);
    return true;
}

void VimaShape::ExtendRight(int32_t d)
{
    m_boundingRect.right += d;
    for (_ZS_RECT& r : m_rects)
        r.right += d;
}

void VimaShape::ExtendTop(int32_t d)
{
    // Only the first rectangle follows, so the bounding rectangle stays exact only while the first
    // is the topmost, as in a stack.
    m_boundingRect.top -= d;
    if (!m_rects.empty())
        m_rects.front().top -= d;
}

void VimaShape::ExtendBottom(int32_t d)
{
    m_boundingRect.bottom += d;
    if (!m_rects.empty())
        m_rects.back().bottom += d;
}

void VimaShape::AppendShape(const VimaShape& other)
{
    if (other.m_rects.empty())
        return;
    // Starts from a real rectangle, so that the old bounding rectangle of an empty shape does not
    // widen the result.
    if (m_rects.empty())
        m_boundingRect = other.m_rects.front();
    for (const _ZS_RECT& r : other.m_rects)
    {
        m_rects.push_back(r);
        Widen(m_boundingRect, r);
    }
}

void VimaShape::MakeVerticalStack()
{
    if (IsVerticalStack())
        return;
    CRectRegion region;
    for (const _ZS_RECT& r : m_rects)
        region.AddRect(r, false, true);
    // The rectangles are added a second time, with the other pair of flags, only when the first
    // region is not already a stack.
    if (!region.IsVerticalStack())
    {
        CRectRegion stacked;
        for (const _ZS_RECT& r : region.Rects())
            stacked.AddRect(r, true, false);
        region = std::move(stacked);
    }
    TakeRegion(region);
}

void VimaShape::AlignRectEdges(int32_t leftTolerance, int32_t rightTolerance, const int32_t* maxLeftShift,
                               const int32_t* maxRightShift)
{
    if (m_rects.size() < 2)
        return;
    // Sorting indices instead of rectangles keeps the list order, on which the stack form and the
    // limit arrays depend.
    std::vector<size_t> order(m_rects.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_rects[a].left < m_rects[b].left; });
    SnapClusters(
        m_rects, order, leftTolerance, maxLeftShift, [](_ZS_RECT& r) -> int32_t& { return r.left; },
        [](int32_t anchor, int32_t edge) { return edge - anchor; });
    std::iota(order.begin(), order.end(), size_t{0});
    // Right edges run in descending order, so each cluster's anchor is its rightmost edge and
    // anchor minus edge is never negative.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_rects[a].right > m_rects[b].right; });
    SnapClusters(
        m_rects, order, rightTolerance, maxRightShift, [](_ZS_RECT& r) -> int32_t& { return r.right; },
        [](int32_t anchor, int32_t edge) { return anchor - edge; });
    // Snapping may have moved the outermost edges, so the bounding rectangle is built afresh from
    // the rectangles.
    m_boundingRect = m_rects.front();
    for (const _ZS_RECT& r : m_rects)
        Widen(m_boundingRect, r);
}

int32_t VimaShape::GetArea() const
{
    if (m_rects.empty())
        return 0;
    if (m_rects.size() == 1)
        return SaturatedArea(RectArea64(m_boundingRect));
    int64_t sum = 0;
    for (const _ZS_RECT& r : m_rects)
    {
        // Absolute extents make an inverted rectangle add to the sum instead of lowering it.
        const int64_t height = std::abs(int64_t{r.bottom} - r.top);
        const int64_t width = std::abs(int64_t{r.right} - r.left);
        sum += height * width;
    }
    return SaturatedArea(sum);
}

void VimaShape::Dump(FILE* file) const
{
    if (!file)
        return;
    std::fprintf(file, "boundingRect (ltrb)(%5d,%5d,%5d,%5d)\n", m_boundingRect.left, m_boundingRect.top,
                 m_boundingRect.right, m_boundingRect.bottom);
    for (size_t i = 0; i < m_rects.size(); ++i)
    {
        const _ZS_RECT& r = m_rects[i];
        std::fprintf(file, "     %4d:(ltrb)(%5d,%5d,%5d,%5d)\n", static_cast<int>(i), r.left, r.top, r.right, r.bottom);
    }
}

void VimaShape::Dump(IObjDump* dump) const
{
    if (!dump)
        return;
    dump->BeginObject("VimaShape");
    dump->WriteInt("BoundingRect.left", m_boundingRect.left);
    dump->WriteInt("BoundingRect.top", m_boundingRect.top);
    dump->WriteInt("BoundingRect.right", m_boundingRect.right);
    dump->WriteInt("BoundingRect.bottom", m_boundingRect.bottom);
    dump->WriteInt("NumberOfRects", Count());
    for (size_t i = 0; i < m_rects.size(); ++i)
    {
        const _ZS_RECT& r = m_rects[i];
        dump->WriteInt("RectIdx", static_cast<int32_t>(i));
        dump->WriteInt("Left", r.left);
        dump->WriteInt("Top", r.top);
        dump->WriteInt("Right", r.right);
        dump->WriteInt("Bottom", r.bottom);
    }
    dump->EndObject();
}

void VimaShape::Draw(IShapeCanvas* canvas) const
{
    if (!canvas)
        return;
    // Integer division drops the fraction: 59 draws at 1 and 60 at 2.
    for (const _ZS_RECT& r : m_rects)
        canvas->Rectangle(r.left / CANVAS_SCALE, r.top / CANVAS_SCALE, r.right / CANVAS_SCALE, r.bottom / CANVAS_SCALE);
}
