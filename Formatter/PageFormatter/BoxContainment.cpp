// A box contains another when its left and top are at most the other's and its right and bottom at least the
// other's. With each box taken as the point (left, top, -right, -bottom), the boxes that contain box i are the
// points at or below i's point in all four coordinates. The points stand in a tree that halves them by each
// coordinate in turn; every subtree knows the smallest coordinates of its points and the smallest index of its
// points that are already taken in. The boxes are taken in from the last to the first, each after its own
// question, so that only later boxes answer; a subtree is left unvisited when it cannot hold a containing point
// or holds none earlier than the best answer found.
#include "Formatter/PageFormatter/BoxContainment.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace
{
constexpr size_t DIMENSIONS = 4;
using Point = std::array<int64_t, DIMENSIONS>;

Point PointOf(const _ZS_RECT& box)
{
    return {box.left, box.top, -int64_t{box.right}, -int64_t{box.bottom}};
}

bool AtOrBelow(const Point& p, const Point& q)
{
    for (size_t d = 0; d < DIMENSIONS; ++d)
        if (p[d] > q[d])
            return false;
    return true;
}

class ContainmentTree
{
public:
    explicit ContainmentTree(std::span<const _ZS_RECT> boxes)
        : m_points(boxes.size()), m_order(boxes.size()), m_lowest(boxes.size()),
          m_taken(boxes.size(), NO_ENCLOSING_BOX), m_parent(boxes.size(), NO_ENCLOSING_BOX), m_slot(boxes.size())
    {
        std::transform(boxes.begin(), boxes.end(), m_points.begin(), PointOf);
        std::iota(m_order.begin(), m_order.end(), size_t{0});
        Build(0, m_order.size(), 0, NO_ENCLOSING_BOX);
    }

    // The smallest index taken in whose box contains the box; those taken in are the boxes after it.
    size_t FirstContaining(size_t box) const
    {
        size_t best = NO_ENCLOSING_BOX;
        Find(0, m_order.size(), box, best);
        return best;
    }

    void TakeIn(size_t box)
    {
        for (size_t slot = m_slot[box]; slot != NO_ENCLOSING_BOX; slot = m_parent[slot])
            m_taken[slot] = std::min(m_taken[slot], box);
    }

private:
    // The subtree of the slots [low, high) is split at its middle slot by coordinate d.
    void Build(size_t low, size_t high, size_t d, size_t parent)
    {
        if (low >= high)
            return;
        const size_t mid = low + (high - low) / 2;
        const auto byCoordinate = [&](size_t a, size_t b)
        { return m_points[a][d] != m_points[b][d] ? m_points[a][d] < m_points[b][d] : a < b; };
        std::nth_element(m_order.begin() + static_cast<std::ptrdiff_t>(low),
                         m_order.begin() + static_cast<std::ptrdiff_t>(mid),
                         m_order.begin() + static_cast<std::ptrdiff_t>(high), byCoordinate);
        m_parent[mid] = parent;
        m_slot[m_order[mid]] = mid;
        Point lowest = m_points[m_order[low]];
        for (size_t i = low + 1; i < high; ++i)
            for (size_t c = 0; c < DIMENSIONS; ++c)
                lowest[c] = std::min(lowest[c], m_points[m_order[i]][c]);
        m_lowest[mid] = lowest;
        Build(low, mid, (d + 1) % DIMENSIONS, mid);
        Build(mid + 1, high, (d + 1) % DIMENSIONS, mid);
    }

    void Find(size_t low, size_t high, size_t inner, size_t& best) const
    {
        if (low >= high)
            return;
        const size_t mid = low + (high - low) / 2;
        const Point& q = m_points[inner];
        if (m_taken[mid] >= best || !AtOrBelow(m_lowest[mid], q))
            return;
        const size_t box = m_order[mid];
        if (box > inner && box < best && AtOrBelow(m_points[box], q))
            best = box;
        // The half that holds the earlier boxes first, so that the other is more often left unvisited.
        const size_t leftTaken = mid > low ? m_taken[low + (mid - low) / 2] : NO_ENCLOSING_BOX;
        const size_t rightTaken = high > mid + 1 ? m_taken[mid + 1 + (high - mid - 1) / 2] : NO_ENCLOSING_BOX;
        if (leftTaken <= rightTaken)
        {
            Find(low, mid, inner, best);
            Find(mid + 1, high, inner, best);
        }
        else
        {
            Find(mid + 1, high, inner, best);
            Find(low, mid, inner, best);
        }
    }

    std::vector<Point> m_points;
    std::vector<size_t> m_order;  // box of each slot
    std::vector<Point> m_lowest;  // smallest coordinates of each slot's subtree
    std::vector<size_t> m_taken;  // smallest index taken in, over each slot's subtree
    std::vector<size_t> m_parent; // slot of each slot's parent
    std::vector<size_t> m_slot;   // slot of each box
};
} // namespace

std::vector<size_t> FirstLaterEnclosingBoxes(std::span<const _ZS_RECT> boxes)
{
    std::vector<size_t> enclosing(boxes.size(), NO_ENCLOSING_BOX);
    ContainmentTree tree(boxes);
    for (size_t i = boxes.size(); i-- > 0;)
    {
        enclosing[i] = tree.FirstContaining(i);
        tree.TakeIn(i);
    }
    return enclosing;
}
