// The page formatter's text line: one line of a text area with its own copies of its letters, its tab stops and
// the measurements the paragraph phases decide by (baseline, spaces to the area's edges, cell heights, word gaps,
// drop cap).
//
// A line is made by text line building and holds its letters in m_letters until the page's letter array is
// rebuilt in reading order at the end of the work flow; then the letters go back into the array and m_letters is
// emptied. Its children are copies of the word information and text runs over its letters, with letter ranges
// relative to the line's first letter while the line holds its letters. The added fields live only in memory:
// the line is saved as the VimaLTextLine it derives from. One thread at a time, like every mirror node.
#pragma once

#include "Formatter/PageFormatter/FmtPtr.h"
#include "Formatter/ReadOrder/RodTextLine.h"
#include "Vima/Logical/VimaLTextLine.h"

#include <vector>

// Mean width of a letter on a line without positioned letters, page units.
inline constexpr int32_t FMT_DEFAULT_AVE_CHAR = 24;

class FmtTextLine : public VimaLTextLine, public IRodTextLine
{
public:
    FmtTextLine();
    explicit FmtTextLine(const VimaPtr& parent);
    ~FmtTextLine() override;

    void ReleaseTree() override;
    void Draw(VimaDrawStyle& style, int32_t depth, int32_t index) override;
    void DumpNode(FILE* file) override;
    void DumpLetters(FILE* file) override;

    // Whether the other line's baseline lies lower on the page than this line's (IsAbove) or higher (IsBelow);
    // false for a node that is no formatter text line.
    virtual bool IsAbove(const VimaPtr& other) const;
    virtual bool IsBelow(const VimaPtr& other) const;

    // What reading-order detection reads of the line: its own letters and its mean cell height.
    std::span<const _ZS_LETTER> RodLetters() const override { return m_letters; }
    int32_t RodCellHeight() const override { return m_CellHeight; }

    // Widening of the line's box by its text runs: up and left 0 or less, down and right 0 or more.
    int32_t m_expand2up = 0;
    int32_t m_expand2down = 0;
    int32_t m_expand2left = 0;
    int32_t m_expand2right = 0;
    // Baseline ordinate: mean of top + baseline over the positioned non-space letters outside the drop cap.
    int32_t m_BaseLine = 0;
    // Smallest gap between two words, at most m_AveChar; 0 when the line has no gap.
    int32_t m_MinSpace = 0;
    // Mean width of the positioned non-space letters; FMT_DEFAULT_AVE_CHAR when there are none.
    int32_t m_AveChar = 0;
    // Width of the first word (the whole text when the line has no space).
    int32_t m_FirstWordWidth = 0;
    // Mean and largest cell height of the text runs of those letters.
    int32_t m_CellHeight = 0;
    int32_t m_MaxCellHeight = 0;
    // Distances from the area's left edge to the line's start and from its end to the area's right edge,
    // multiples of 36.
    int32_t m_leftSpace = 0;
    int32_t m_rightSpace = 0;
    // Distance from the line's end to the right edge of its block, a multiple of 36; only a block's first line
    // has it, every other line 0.
    int32_t m_rightVirtual = 0;
    // The line starts a new block.
    bool m_breakBefore = false;
    // A forced line break follows the line.
    bool m_hardBreakAfter = false;
    // The line holds a drop cap, lies beside one, or is the first line after them.
    bool m_nearDropCap = false;
    // Text position after a leading bullet and its tab; 0 when none.
    int32_t m_tabPos = 0;
    // The line's tab stops, in the order found.
    std::vector<_ZS_TABSTOP> m_tabs;
    // The line has tabs recognised as such; they are never turned back into spaces.
    bool m_tabsFixed = false;
    // The line's own copies of its letters.
    std::vector<_ZS_LETTER> m_letters;
    // How many letters at the start of m_letters form a drop cap (0 to 3).
    int32_t m_NumDropped = 0;
    // Baseline minus the previous line's baseline; for an area's first line, minus the area's top.
    int32_t m_BaseDist = 0;
    // Box of the positioned non-space letters, without the widening by the text runs.
    VimaShape m_letterShape;
};

using FmtTextLinePtr = FmtPtr<FmtTextLine>;
