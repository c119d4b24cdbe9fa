// What reading-order detection reads of a text line of the page formatter (node type VN_LTEXTLINE): its letters in
// reading order and its cell height. The page formatter's text line implements this view; a text line that does
// not is read as a line without letters and without cell height.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <cstdint>
#include <span>

class IRodTextLine
{
public:
    // The line's letter records in reading order (left, right and character code are read).
    virtual std::span<const _ZS_LETTER> RodLetters() const = 0;
    // The line's cell height, page units.
    virtual int32_t RodCellHeight() const = 0;

protected:
    ~IRodTextLine() = default;
};

// The view of a node, when it is a text line that offers one; else null.
inline const IRodTextLine* RodTextLineOf(const VimaPtr& node)
{
    if (!node || node->GetType() != VN_LTEXTLINE)
        return nullptr;
    return dynamic_cast<const IRodTextLine*>(node.Get());
}

// The number of the node's children that are text lines.
inline int32_t RodTextLineCount(const VimaPtr& node)
{
    return node->CountChildrenOfType(VN_LTEXTLINE);
}
