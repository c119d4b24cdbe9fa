/*
 * Turns lines, boxes, ellipses and labels into the move, draw and text calls of a debug window,
 * converting integer page coordinates to float on the way. Each shape begins with a move that
 * places the pen, and its draws continue from there. The functions keep no state and leave pen
 * colour, text size and the window's update to the caller, so colour and size have to be set
 * beforehand.
 */
#include "Formatter/PageFormatter/FmtDraw.h"

#include "Formatter/PageFormatter/FmtTextLine.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{
// Strokes that make up a drawn ellipse.
constexpr int32_t ELLIPSE_SEGMENTS = 24;
// Where a baseline difference is written, relative to the earlier line's left and baseline.
constexpr int32_t BASE_DIFF_DX = -200;
constexpr int32_t BASE_DIFF_DY = 100;
} // namespace

namespace fmtdraw
{
void Stroke(IDebugWindow& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    window.move(static_cast<float>(x1), static_cast<float>(y1));
    window.draw(static_cast<float>(x2), static_cast<float>(y2));
}

void Rectangle(IDebugWindow& window, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    window.move(static_cast<float>(left), static_cast<float>(top));
    window.draw(static_cast<float>(right), static_cast<float>(top));
    window.draw(static_cast<float>(right), static_cast<float>(bottom));
    window.draw(static_cast<float>(left), static_cast<float>(bottom));
    window.draw(static_cast<float>(left), static_cast<float>(top));
}

void Ellipse(IDebugWindow& window, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Going to double before adding or subtracting keeps large coordinates from overflowing int.
    // With left 100 and right 200, cx is 150 and rx is 50.
    const double cx = (static_cast<double>(left) + right) / 2;
    const double cy = (static_cast<double>(top) + bottom) / 2;
    const double rx = (static_cast<double>(right) - left) / 2;
    const double ry = (static_cast<double>(bottom) - top) / 2;
    window.move(static_cast<float>(cx + rx), static_cast<float>(cy));
    // The last step is included: its angle is the full circle, which closes the path at the
    // starting point. Each step covers 15 degrees.
    for (int32_t i = 1; i <= ELLIPSE_SEGMENTS; ++i)
    {
        const double angle = 2 * std::numbers::pi * i / ELLIPSE_SEGMENTS;
        window.draw(static_cast<float>(cx + rx * std::cos(angle)), static_cast<float>(cy + ry * std::sin(angle)));
    }
}

void Text(IDebugWindow& window, int32_t x, int32_t y, const char* text)
{
    window.text(static_cast<float>(x), static_cast<float>(y), text);
}

void BaselineDifferences(IDebugWindow& window, const VimaNode& node)
{
    const FmtTextLine* earlier = nullptr;
    for (const VimaPtr& child : node.Children())
    {
        const auto* line = dynamic_cast<const FmtTextLine*>(child.Get());
        // A child of another class leaves earlier unchanged, so the lines before and after it
        // still count as consecutive.
        if (!line)
            continue;
        if (earlier)
        {
            char text[16];
            std::snprintf(text, sizeof text, "%d", line->m_BaseLine - earlier->m_BaseLine);
            Text(window, earlier->m_shape.GetBoundingRect().left + BASE_DIFF_DX, earlier->m_BaseLine + BASE_DIFF_DY,
                 text);
        }
        earlier = line;
    }
}
} // namespace fmtdraw
