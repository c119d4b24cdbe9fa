// Small helpers that the text passes of the page formatter share: letter codes and make-up bits, making formatter
// nodes, the lines of a block and walks over the lines and paragraphs of an area.
//
// A block (FmtArea) holds counted references to a run of consecutive children of its text area in its own
// m_auxNodes list; the lines keep the text area as their parent, so the block's child list stays empty.
#pragma once

#include "Formatter/PageFormatter/FmtArea.h"
#include "Formatter/PageFormatter/FmtPara.h"
#include "Formatter/PageFormatter/FmtTextLine.h"

#include <list>
#include <utility>
#include <vector>

namespace pftext
{
inline constexpr uint16_t CODE_TAB = 0x09;
inline constexpr uint16_t CODE_LINE_FEED = 0x0a;
inline constexpr uint16_t CODE_CARRIAGE_RETURN = 0x0d;
inline constexpr uint16_t CODE_SPACE = 0x20;
inline constexpr uint16_t CODE_HYPHEN = 0x2d;
inline constexpr uint16_t CODE_FULL_STOP = 0x2e;
inline constexpr uint16_t CODE_BULLET = 0x2022;
// Codes below this are control codes.
inline constexpr uint16_t CODE_FIRST_PRINTABLE = 0x20;

// Make-up bits of a letter, as they stand in the record's makeUp word (the flag word's bits 16 and up).
inline constexpr uint16_t MAKEUP_LINE_END = 0x0001;
inline constexpr uint16_t MAKEUP_FORCED_BREAK = 0x0002;
inline constexpr uint16_t MAKEUP_PARA_END = 0x0004;
inline constexpr uint16_t MAKEUP_EMPTY_AREA = 0x0008;
// Either ends a line when text lines are built.
inline constexpr uint16_t MAKEUP_ENDS_LINE = MAKEUP_LINE_END | MAKEUP_FORCED_BREAK;

// An empty box, ready to take a union.
inline constexpr int32_t BOX_LOW = 0x7fffffff;
inline constexpr int32_t BOX_HIGH = 0;

inline bool IsSpace(const _ZS_LETTER& l)
{
    return l.code == CODE_SPACE && l.alt1 == 0;
}
inline bool IsPositioned(const _ZS_LETTER& l)
{
    return l.left != 0 || l.top != 0 || l.right != 0 || l.bottom != 0;
}

template <class T, class... Args>
VimaPtr MakeNode(Args&&... args)
{
    return VimaPtr(new T(std::forward<Args>(args)...));
}

// Appends the node to the parent's children and makes the parent its parent.
inline void Adopt(const VimaPtr& parent, const VimaPtr& child)
{
    parent->AddChild(child);
}

inline std::list<VimaPtr>& BlockLines(const VimaPtr& block)
{
    return block->m_auxNodes;
}

inline bool IsType(const VimaPtr& node, tagVN type)
{
    return node && node->GetType() == type;
}

// The children of a node as a vector of counted references, so that the tree may change during a walk.
inline std::vector<VimaPtr> ChildrenOf(const VimaPtr& node)
{
    return {node->Children().begin(), node->Children().end()};
}

// The formatter text lines among the nodes, in order.
template <class Range>
std::vector<FmtTextLine*> TextLinesOf(const Range& nodes)
{
    std::vector<FmtTextLine*> lines;
    for (const VimaPtr& node : nodes)
        if (auto* line = FmtCast<FmtTextLine>(node))
            lines.push_back(line);
    return lines;
}
inline std::vector<FmtTextLine*> ChildLines(const VimaPtr& node)
{
    return TextLinesOf(node->Children());
}

inline _ZS_RECT Box(const VimaNode& node)
{
    return node.m_shape.GetBoundingRect();
}
inline _ZS_RECT Box(const VimaPtr& node)
{
    return node->m_shape.GetBoundingRect();
}

// The areas of a list (node type 19), in order.
inline std::vector<VimaPtr> AreasOf(const std::list<VimaPtr>& list)
{
    std::vector<VimaPtr> areas;
    for (const VimaPtr& node : list)
        if (IsType(node, VN_LAREA))
            areas.push_back(node);
    return areas;
}

// Integer floor of value / step times step, computed in double precision.
int32_t Down(int32_t value, int32_t step);

// The line spacing of a text area as its paragraphs are formatted: its lines' usual baseline distance brought down
// to the spacing step; 0 when its lines show none.
int32_t AreaSpacing(const VimaPtr& area);

// Blank lines are told within a line spacing divided by this: a baseline that near to where whole blank lines of
// its area would put it stands below them.
inline constexpr int32_t BLANK_LINE_PARTS = 8;
} // namespace pftext
