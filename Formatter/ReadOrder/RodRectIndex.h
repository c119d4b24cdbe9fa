// An index of a page's rectangles that answers the neighbour map's questions about one of them: whether another
// rectangle overlaps it, and which edge of the others lies nearest on each of its four sides.
//
// The rectangles are the map's snapshot, by table index; the index is made once per snapshot and answers each
// question without comparing the rectangle with every other. The answers are those of the plain comparison with
// every other rectangle under the map's sharing tests (columns: max(left) <= min(right); rows: max(top) <
// min(bottom)), so a rectangle that is empty or upside down shares nothing, as there.
//
// Threads: used by one thread at a time. Failure: only allocation failure, which propagates.
#pragma once

#include "Zelto/Zelto.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class RodRectIndex
{
public:
    explicit RodRectIndex(std::span<const _ZS_RECT> rects);

    // What lies around one rectangle. Among the other rectangles that share rows with it: the largest right edge
    // at or left of its left edge, and the smallest left edge at or right of its right edge of those whose right
    // edge lies past its left edge. Among those that share columns with it: the largest bottom at or above its top,
    // and the smallest top at or below its bottom of those whose bottom lies below its top.
    // With m_overlapped, a rectangle other than `self` and those that `ignore` names shares both its columns and
    // its rows, and the rest is not looked for.
    struct Around
    {
        bool m_overlapped = false;
        std::optional<int64_t> m_rightOnTheLeft;
        std::optional<int64_t> m_leftOnTheRight;
        std::optional<int64_t> m_bottomAbove;
        std::optional<int64_t> m_topBelow;
    };

    Around Measure(size_t self, const std::function<bool(size_t)>& ignore);

    // The subtrees and rectangles the questions have looked at so far: the measure of their work.
    uint64_t Examined() const { return m_examined; }

private:
    static constexpr size_t EDGES = 4;         // left, top, right, bottom
    static constexpr size_t SIDES = 4;         // the four nearest edges that Measure looks for
    using Edges = std::array<int32_t, EDGES>;  // a rectangle's or a subtree's edges, as the page gives them
    using Bounds = std::array<int64_t, EDGES>; // a question's bounds, which may lie one past an edge

    // A question: each edge of an answer within [m_low, m_high]; the answer with the largest (or smallest) edge
    // `m_edge`.
    struct Question
    {
        Bounds m_low;
        Bounds m_high;
        size_t m_edge = 0;
        bool m_largest = true;
        bool m_needsColumns = false; // the answer's own columns must be sound (left <= right)
        bool m_needsRows = false;    // the answer's own rows must be sound (top < bottom)
        bool m_asked = false;
    };

    // A subtree: the slots [m_begin, m_end) of its rectangles, the smallest and largest of each of their edges,
    // and its two halves unless it is a leaf.
    struct Node
    {
        Edges m_lowest;
        Edges m_highest;
        uint32_t m_begin = 0;
        uint32_t m_end = 0;
        uint32_t m_lower = 0;
        uint32_t m_upper = 0;
        bool IsLeaf() const { return m_lower == 0; }
    };

    // The questions of one search, answered together in one walk of the tree.
    struct Search
    {
        size_t m_self = 0;
        std::array<Question, SIDES> m_questions{};
        std::array<std::optional<int64_t>, SIDES> m_best{};
        Question m_overlap{}; // any rectangle that shares columns and rows, but those ignored
        const std::function<bool(size_t)>* m_ignore = nullptr;
        bool m_overlapped = false;
    };

    uint32_t Build(uint32_t begin, uint32_t end);
    void Walk(uint32_t at, Search& search);
    void WalkLeaf(const Node& leaf, Search& search, bool overlap, const std::array<bool, SIDES>& open);
    static bool Meets(const Node& node, const Question& question);
    static bool CanBetter(const Node& node, const Question& question, const std::optional<int64_t>& best);
    static bool Answers(const Edges& rect, const Question& question);
    int64_t DistanceTo(const Node& node, size_t self) const;
    Question Rows(size_t self) const;
    Question Columns(size_t self) const;

    // A rectangle where the tree keeps it: its edges beside its index, so that building and walking the tree read
    // the slots in order.
    struct Slot
    {
        Edges m_edges;
        uint32_t m_rect;
    };

    std::vector<Edges> m_edges;     // by rectangle
    std::vector<Slot> m_slots;      // in tree order
    std::vector<Node> m_nodes;      // the root first
    std::vector<uint32_t> m_parent; // of each node; the root's is itself
    std::vector<uint32_t> m_leafOf; // the leaf that holds each rectangle
    uint64_t m_examined = 0;
};
