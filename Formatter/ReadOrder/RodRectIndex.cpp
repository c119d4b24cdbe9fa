// The rectangles stand in a tree that halves them at the median of the edge (left, top, right or bottom) that
// spreads widest among them, down to leaves of a few; every subtree knows the smallest and largest of each edge
// over its rectangles. A question bounds each edge of an answer, so a subtree whose edges cannot meet the bounds
// is left unvisited, and so is one that cannot better the nearest edge found so far. The sharing tests become
// bounds: rectangle a shares rows with b when a.top <= b.bottom - 1 and a.bottom >= b.top + 1 (and a's own top
// lies above its bottom), columns when a.left <= b.right and a.right >= b.left (and a's own left is at most its
// right). The questions about one rectangle walk the tree together, from its own leaf up, nearest subtrees first.
#include "Formatter/ReadOrder/RodRectIndex.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace
{
constexpr size_t LEFT = 0;
constexpr size_t TOP = 1;
constexpr size_t RIGHT = 2;
constexpr size_t BOTTOM = 3;

// The sides that Measure answers, in the order of its questions.
constexpr size_t ON_THE_LEFT = 0;
constexpr size_t ON_THE_RIGHT = 1;
constexpr size_t ABOVE = 2;
constexpr size_t BELOW = 3;

// A subtree of this many rectangles or fewer is a leaf, whose rectangles are looked at one by one.
constexpr uint32_t LEAF_RECTANGLES = 8;

constexpr int64_t NO_LOWER_BOUND = std::numeric_limits<int64_t>::min();
constexpr int64_t NO_UPPER_BOUND = std::numeric_limits<int64_t>::max();
constexpr int32_t LOWEST_EDGE = std::numeric_limits<int32_t>::min();
constexpr int32_t HIGHEST_EDGE = std::numeric_limits<int32_t>::max();

bool SoundColumns(const std::array<int32_t, 4>& r)
{
    return r[LEFT] <= r[RIGHT];
}

bool SoundRows(const std::array<int32_t, 4>& r)
{
    return int64_t{r[TOP]} <= int64_t{r[BOTTOM]} - 1;
}
} // namespace

RodRectIndex::RodRectIndex(std::span<const _ZS_RECT> rects) : m_edges(rects.size())
{
    std::transform(rects.begin(), rects.end(), m_edges.begin(),
                   [](const _ZS_RECT& r) {
                       return Edges{r.left, r.top, r.right, r.bottom};
                   });
    m_slots.reserve(rects.size());
    for (uint32_t rect = 0; rect < rects.size(); ++rect)
        m_slots.push_back({m_edges[rect], rect});
    m_nodes.reserve(2 * rects.size() / LEAF_RECTANGLES + 1);
    m_leafOf.resize(rects.size());
    if (!rects.empty())
        Build(0, static_cast<uint32_t>(rects.size()));
    m_parent.assign(m_nodes.size(), 0);
    for (uint32_t at = 0; at < m_nodes.size(); ++at)
        if (!m_nodes[at].IsLeaf())
            m_parent[m_nodes[at].m_lower] = m_parent[m_nodes[at].m_upper] = at;
        else
            for (uint32_t slot = m_nodes[at].m_begin; slot < m_nodes[at].m_end; ++slot)
                m_leafOf[m_slots[slot].m_rect] = at;
}

uint32_t RodRectIndex::Build(uint32_t begin, uint32_t end)
{
    const auto at = static_cast<uint32_t>(m_nodes.size());
    m_nodes.emplace_back();
    Node node;
    node.m_begin = begin;
    node.m_end = end;
    node.m_lowest.fill(HIGHEST_EDGE);
    node.m_highest.fill(LOWEST_EDGE);
    for (uint32_t slot = begin; slot < end; ++slot)
        for (size_t e = 0; e < EDGES; ++e)
        {
            node.m_lowest[e] = std::min(node.m_lowest[e], m_slots[slot].m_edges[e]);
            node.m_highest[e] = std::max(node.m_highest[e], m_slots[slot].m_edges[e]);
        }
    if (end - begin > LEAF_RECTANGLES)
    {
        size_t edge = 0;
        for (size_t e = 1; e < EDGES; ++e)
            if (int64_t{node.m_highest[e]} - node.m_lowest[e] > int64_t{node.m_highest[edge]} - node.m_lowest[edge])
                edge = e;
        const uint32_t mid = begin + (end - begin) / 2;
        const auto byEdge = [edge](const Slot& a, const Slot& b)
        { return a.m_edges[edge] != b.m_edges[edge] ? a.m_edges[edge] < b.m_edges[edge] : a.m_rect < b.m_rect; };
        std::nth_element(m_slots.begin() + begin, m_slots.begin() + mid, m_slots.begin() + end, byEdge);
        node.m_lower = Build(begin, mid);
        node.m_upper = Build(mid, end);
    }
    m_nodes[at] = node;
    return at;
}

RodRectIndex::Question RodRectIndex::Rows(size_t self) const
{
    const Edges& b = m_edges[self];
    Question q{{NO_LOWER_BOUND, NO_LOWER_BOUND, NO_LOWER_BOUND, NO_LOWER_BOUND},
               {NO_UPPER_BOUND, NO_UPPER_BOUND, NO_UPPER_BOUND, NO_UPPER_BOUND}};
    q.m_high[TOP] = int64_t{b[BOTTOM]} - 1;
    q.m_low[BOTTOM] = int64_t{b[TOP]} + 1;
    q.m_needsRows = true;
    q.m_asked = SoundRows(b);
    return q;
}

RodRectIndex::Question RodRectIndex::Columns(size_t self) const
{
    const Edges& b = m_edges[self];
    Question q{{NO_LOWER_BOUND, NO_LOWER_BOUND, NO_LOWER_BOUND, NO_LOWER_BOUND},
               {NO_UPPER_BOUND, NO_UPPER_BOUND, NO_UPPER_BOUND, NO_UPPER_BOUND}};
    q.m_high[LEFT] = b[RIGHT];
    q.m_low[RIGHT] = b[LEFT];
    q.m_needsColumns = true;
    q.m_asked = SoundColumns(b);
    return q;
}

RodRectIndex::Around RodRectIndex::Measure(size_t self, const std::function<bool(size_t)>& ignore)
{
    const Edges& b = m_edges[self];
    Search search;
    search.m_self = self;
    search.m_ignore = &ignore;

    Question& onTheLeft = search.m_questions[ON_THE_LEFT] = Rows(self);
    onTheLeft.m_high[RIGHT] = b[LEFT];
    onTheLeft.m_edge = RIGHT;
    onTheLeft.m_largest = true;

    Question& onTheRight = search.m_questions[ON_THE_RIGHT] = Rows(self);
    onTheRight.m_low[LEFT] = b[RIGHT];
    onTheRight.m_low[RIGHT] = int64_t{b[LEFT]} + 1;
    onTheRight.m_edge = LEFT;
    onTheRight.m_largest = false;

    Question& above = search.m_questions[ABOVE] = Columns(self);
    above.m_high[BOTTOM] = b[TOP];
    above.m_edge = BOTTOM;
    above.m_largest = true;

    Question& below = search.m_questions[BELOW] = Columns(self);
    below.m_low[BOTTOM] = int64_t{b[TOP]} + 1;
    below.m_low[TOP] = b[BOTTOM];
    below.m_edge = TOP;
    below.m_largest = false;

    const Question columns = Columns(self);
    search.m_overlap = Rows(self);
    search.m_overlap.m_high[LEFT] = columns.m_high[LEFT];
    search.m_overlap.m_low[RIGHT] = columns.m_low[RIGHT];
    search.m_overlap.m_needsColumns = true;
    search.m_overlap.m_asked = search.m_overlap.m_asked && columns.m_asked;

    // From the rectangle's own leaf up: each step walks the other half of the subtree above, so the nearest
    // rectangles are met first and the path down from the root is never walked.
    if (!m_nodes.empty())
    {
        uint32_t at = m_leafOf[self];
        Walk(at, search);
        while (at != 0 && !search.m_overlapped)
        {
            const Node& parent = m_nodes[m_parent[at]];
            Walk(parent.m_lower == at ? parent.m_upper : parent.m_lower, search);
            at = m_parent[at];
        }
    }
    Around around;
    around.m_overlapped = search.m_overlapped;
    around.m_rightOnTheLeft = search.m_best[ON_THE_LEFT];
    around.m_leftOnTheRight = search.m_best[ON_THE_RIGHT];
    around.m_bottomAbove = search.m_best[ABOVE];
    around.m_topBelow = search.m_best[BELOW];
    return around;
}

bool RodRectIndex::Answers(const Edges& rect, const Question& question)
{
    for (size_t e = 0; e < EDGES; ++e)
        if (rect[e] < question.m_low[e] || rect[e] > question.m_high[e])
            return false;
    return (!question.m_needsColumns || SoundColumns(rect)) && (!question.m_needsRows || SoundRows(rect));
}

// Whether the subtree's edges can meet the question's bounds.
bool RodRectIndex::Meets(const Node& node, const Question& question)
{
    if (!question.m_asked)
        return false;
    for (size_t e = 0; e < EDGES; ++e)
        if (node.m_highest[e] < question.m_low[e] || node.m_lowest[e] > question.m_high[e])
            return false;
    return true;
}

// Whether the subtree may hold an answer nearer than the best found so far.
bool RodRectIndex::CanBetter(const Node& node, const Question& question, const std::optional<int64_t>& best)
{
    if (!Meets(node, question))
        return false;
    if (!best)
        return true;
    return question.m_largest ? node.m_highest[question.m_edge] > *best : node.m_lowest[question.m_edge] < *best;
}

// How far the subtree's lefts and tops lie from the rectangle's, so that the nearer half is walked first.
int64_t RodRectIndex::DistanceTo(const Node& node, size_t self) const
{
    const Edges& b = m_edges[self];
    const auto off = [&](size_t e) {
        return std::max({int64_t{node.m_lowest[e]} - b[e], int64_t{b[e]} - node.m_highest[e], int64_t{0}});
    };
    return off(LEFT) + off(TOP);
}

void RodRectIndex::Walk(uint32_t at, Search& search)
{
    const Node& node = m_nodes[at];
    ++m_examined;
    const bool overlap = Meets(node, search.m_overlap);
    std::array<bool, SIDES> open{};
    bool any = overlap;
    for (size_t side = 0; side < SIDES; ++side)
        any |= open[side] = CanBetter(node, search.m_questions[side], search.m_best[side]);
    if (!any)
        return;
    if (node.IsLeaf())
    {
        WalkLeaf(node, search, overlap, open);
        return;
    }
    const bool upperFirst =
        DistanceTo(m_nodes[node.m_upper], search.m_self) < DistanceTo(m_nodes[node.m_lower], search.m_self);
    Walk(upperFirst ? node.m_upper : node.m_lower, search);
    if (!search.m_overlapped)
        Walk(upperFirst ? node.m_lower : node.m_upper, search);
}

void RodRectIndex::WalkLeaf(const Node& leaf, Search& search, bool overlap, const std::array<bool, SIDES>& open)
{
    for (uint32_t slot = leaf.m_begin; slot < leaf.m_end; ++slot)
    {
        const size_t rect = m_slots[slot].m_rect;
        if (rect == search.m_self)
            continue;
        ++m_examined;
        const Edges& edges = m_slots[slot].m_edges;
        if (overlap && Answers(edges, search.m_overlap) && !(*search.m_ignore)(rect))
        {
            search.m_overlapped = true;
            return;
        }
        for (size_t side = 0; side < SIDES; ++side)
        {
            const Question& q = search.m_questions[side];
            if (!open[side] || !Answers(edges, q))
                continue;
            const int64_t edge = edges[q.m_edge];
            std::optional<int64_t>& best = search.m_best[side];
            if (!best || (q.m_largest ? edge > *best : edge < *best))
                best = edge;
        }
    }
}
