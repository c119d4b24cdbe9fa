// Debug drawing of a mirror tree: each node's outline and label in the window its drawing style gives its type.
#include "Vima/Core/VimaDrawStyle.h"
#include "Vima/Core/VimaNode.h"

#include <cstdio>

namespace
{
// Size of a node's label text in the debug window.
constexpr float LABEL_TEXT_SIZE = 120.0F;
// Labels are cut to this many characters.
constexpr size_t LABEL_LENGTH = 99;

void Outline(IDebugWindow& window, const _ZS_RECT& r)
{
    window.move(static_cast<float>(r.left), static_cast<float>(r.top));
    window.draw(static_cast<float>(r.left), static_cast<float>(r.bottom));
    window.draw(static_cast<float>(r.right), static_cast<float>(r.bottom));
    window.draw(static_cast<float>(r.right), static_cast<float>(r.top));
    window.draw(static_cast<float>(r.left), static_cast<float>(r.top));
}

void Line(IDebugWindow& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    window.move(static_cast<float>(x1), static_cast<float>(y1));
    window.draw(static_cast<float>(x2), static_cast<float>(y2));
}
} // namespace

void VimaNode::Draw(VimaDrawStyle& style, int32_t depth, int32_t index)
{
    IDebugWindow* window = style.GetWindow(GetType(), depth);
    if (!window)
        return;
    const _ZS_RECT box = m_shape.GetBoundingRect();
    if (box.left >= 0)
    {
        const MW_COLOR color = style.GetColor(GetType(), depth);
        if (m_shape.Count() > 1)
            DrawShapeOutline(*window, color);
        else
            DrawBoundingBox(*window, color);
        DrawLabel(*window, static_cast<float>(box.left), static_cast<float>(box.top), depth, index);
        window->update();
    }
    int32_t position = 0;
    for (VimaPtr& child : m_children)
        child->Draw(style, depth + 1, position++);
}

void VimaNode::DrawLabel(IDebugWindow& window, float x, float y, int32_t depth, int32_t index)
{
    char label[LABEL_LENGTH + 1];
    std::snprintf(label, sizeof label, "%s : %d, %d", GetClassName(), depth, index);
    window.text_size(LABEL_TEXT_SIZE);
    window.text(x, y, label);
}

void VimaNode::DrawLetterCountLabel(IDebugWindow& window, float x, float y, int32_t depth, int32_t index) const
{
    char label[LABEL_LENGTH + 1];
    std::snprintf(label, sizeof label, "%s : %d, %d  [%d]", GetClassName(), depth, index, m_Range.high - m_Range.low);
    window.text_size(LABEL_TEXT_SIZE);
    window.text(x, y, label);
}

void VimaNode::DrawBoundingBox(IDebugWindow& window, int32_t color) const
{
    window.pen_color(color);
    Outline(window, m_shape.GetBoundingRect());
}

void VimaNode::DrawShapeRects(IDebugWindow& window, int32_t color) const
{
    window.pen_color(color);
    for (const _ZS_RECT& r : m_shape.Rects())
        Outline(window, r);
}

// The outer contour of a column of rectangles whose widths change from one to the next: each rectangle's top
// and bottom are drawn only where they stick out beyond its neighbour.
void VimaNode::DrawShapeOutline(IDebugWindow& window, int32_t color) const
{
    window.pen_color(color);
    const auto rects = m_shape.Rects();
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const _ZS_RECT& r = rects[i];
        if (i == 0)
            Line(window, r.left, r.top, r.right, r.top);
        else
        {
            Line(window, r.left, r.top, rects[i - 1].left, r.top);
            Line(window, r.right, r.top, rects[i - 1].right, r.top);
        }
        if (i + 1 < rects.size())
        {
            Line(window, r.left, r.bottom, rects[i + 1].left, r.bottom);
            Line(window, r.right, r.bottom, rects[i + 1].right, r.bottom);
        }
        else
            Line(window, r.left, r.bottom, r.right, r.bottom);
        Line(window, r.left, r.top, r.left, r.bottom);
        Line(window, r.right, r.top, r.right, r.bottom);
    }
}
