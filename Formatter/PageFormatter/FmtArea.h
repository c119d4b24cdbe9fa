// A block: a run of consecutive lines of a text area, which the phases cut and classify. A block has no parent;
// its text area keeps its blocks, in reading order, in m_auxNodes while the work flow runs, and the lines stay
// children of the area. It adds nothing to the area but its own debug drawing, which shows the block's usual line
// spacing (m_LineSpacing) and its lines' baseline distances. One thread at a time.
#pragma once

#include "Formatter/PageFormatter/FmtPtr.h"
#include "Vima/Logical/VimaLArea.h"

class FmtArea : public VimaLArea
{
public:
    FmtArea();
    ~FmtArea() override;

    void Draw(VimaDrawStyle& style, int32_t depth, int32_t index) override;
};

using FmtAreaPtr = FmtPtr<FmtArea>;

// A new empty block.
FmtAreaPtr NewFmtArea();
