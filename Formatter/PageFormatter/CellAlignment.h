// Column alignment of the paragraphs of table cells. Each column of a table is aligned as a whole: numbers whose
// decimal points line up get a decimal tab stop, paragraphs sitting in the middle of their cells are centred, and
// the others are aligned left or right with an indent found by grouping their distances to the cell edges into
// steps of CELL_GAP_STEP. The first row is a header: it follows its column where it fits, else its own place in
// the cell. Works on the mirror tree only; failures are the caller's.
#pragma once

#include "Formatter/PageFormatter/FmtPara.h"

#include <vector>

// Gaps to the cell edges are grouped in steps of this many page units.
inline constexpr int32_t CELL_GAP_STEP = 90;

enum class GapSide
{
    Left,
    Right
};

struct GapGroup;

// One paragraph of a cell: its row and column, its gaps to the cell edges (reduced by the column's smallest
// ones), and the left and right buckets holding it.
struct CellParaInfo
{
    int32_t row = 0;
    int32_t column = 0;
    int32_t leftGap = 0;
    int32_t rightGap = 0;
    VimaPtr cell;
    FmtParaPtr para;
    bool decimalMark = false;
    GapGroup* leftGroup = nullptr;
    GapGroup* rightGroup = nullptr;
};

// A column summary, or a bucket of gaps from index x CELL_GAP_STEP on.
struct GapGroup
{
    int32_t sumLeft = 0;
    int32_t sumRight = 0;
    int32_t minLeft = 0;
    int32_t minRight = 0;
    int32_t maxLeft = 0;
    int32_t maxRight = 0;
    GapSide side = GapSide::Left;
    int32_t index = 0;
    std::vector<CellParaInfo*> members;

    int32_t Indent() const { return (side == GapSide::Left ? minLeft : minRight) + CELL_GAP_STEP * index; }
    int32_t OffsetSum() const { return side == GapSide::Left ? sumLeft : sumRight; }
};

// The alignment, and the indent when it is at least 40 after the paragraph's widening, unless the paragraph's
// cell is already aligned at a decimal tab. indentBit is L_PF_LEFTINDENT or L_PF_RIGHTINDENT.
void SetParaAlignment(VimaPtr& paragraph, int32_t alignment, uint32_t indentBit, int32_t indent);
// A paragraph taken for decimal alignment gets a decimal tab stop at decimalX in its line; its cell becomes
// decimal-aligned. The line stays in its paragraph, whose format receives the line's tab stops.
void AlignAtDecimal(const CellParaInfo& record, int32_t decimalX);
void AlignCellParagraphs(const VimaPtr& table);
