// What the growth of areas reads of a text line of the page formatter besides RodTextLine.h: how many of its
// letters were dropped from the line. A line whose letters were dropped neither counts its letters nor lends its
// runs' glyph reach to its area. A text line that does not offer this view has dropped none.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <cstdint>

class IRodLineDrops
{
public:
    virtual int32_t RodDroppedLetters() const = 0;

protected:
    ~IRodLineDrops() = default;
};

inline int32_t RodDroppedLettersOf(const VimaPtr& line)
{
    const auto* drops = line ? dynamic_cast<const IRodLineDrops*>(line.Get()) : nullptr;
    return drops ? drops->RodDroppedLetters() : 0;
}
