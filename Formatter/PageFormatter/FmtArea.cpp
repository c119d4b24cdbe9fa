/*
 * Creates blocks without a parent and draws them for debugging: the plain node first, then the
 * spacing text and baseline differences, then the nodes in m_auxNodes.
 */
#include "Formatter/PageFormatter/FmtArea.h"

#include "Formatter/PageFormatter/FmtDraw.h"
#include "Vima/Core/VimaDrawStyle.h"

#include <cstdio>

namespace
{
// Where the line-spacing text stands, right of the block's left edge.
constexpr int32_t SPACING_TEXT_DX = 900;
} // namespace

FmtArea::FmtArea() : VimaLArea(VimaPtr()) {}

FmtArea::~FmtArea() = default;

FmtAreaPtr NewFmtArea()
{
    return {new FmtArea()};
}

void FmtArea::Draw(VimaDrawStyle& style, int32_t depth, int32_t index)
{
    // Without a window for this type and depth nothing is drawn, the nodes in m_auxNodes included.
    IDebugWindow* window = style.GetWindow(GetType(), depth);
    if (!window)
        return;
    VimaNode::Draw(style, depth, index);
    const _ZS_RECT box = m_shape.GetBoundingRect();
    char text[64];
    std::snprintf(text, sizeof text, "LSP = \"%d\"", m_LineSpacing);
    window->text_size(FMT_TEXT_SIZE);
    fmtdraw::Text(*window, box.left + SPACING_TEXT_DX, box.top, text);
    fmtdraw::BaselineDifferences(*window, *this);
    for (const VimaPtr& block : m_auxNodes)
        block->Draw(style, depth, index);
    // Updated last, after the nested blocks have drawn.
    window->update();
}
