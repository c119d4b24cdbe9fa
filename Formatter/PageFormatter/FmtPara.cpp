/*
 * Sets up an empty formatter paragraph, lets go of its lines, and shows its format and line
 * spacing in the debug window and in text dumps. Both constructors end in SetUpEmpty, so the boxes
 * are ready for unions before a line is added. Draw and DumpNode reduce m_BaseDiff to its mean
 * with the same function and so report the same spacing.
 */
#include "Formatter/PageFormatter/FmtPara.h"

#include "Formatter/PageFormatter/FmtDraw.h"
#include "Formatter/PageFormatter/IntStatistics.h"
#include "Vima/Core/VimaDrawStyle.h"

#include <cstdio>

namespace
{
// Where the line-spacing text stands, right of the paragraph's left edge.
constexpr int32_t SPACING_TEXT_DX = 900;
// The spacing marks: a stroke down the left at this offset, and its foot this much further right.
constexpr int32_t SPACING_MARK_DX = 100;
constexpr int32_t SPACING_MARK_FOOT = 200;

constexpr const char* DASHES = "-----------------------------------------------------------\n";

// Tab-only and unset alignments, such as L_ALIGN_DECIMAL and L_ALIGN_NOSET, fall to the default
// text.
const char* AlignmentText(int32_t alignment)
{
    switch (alignment)
    {
    case L_ALIGN_LEFT:
        return "Left";
    case L_ALIGN_RIGHT:
        return "Right";
    case L_ALIGN_CENTERED:
        return "Centered";
    case L_ALIGN_JUSTIFIED:
        return "Justified";
    default:
        return "Non defined";
    }
}

// A triangle against the edge at y, reaching the distance away (negative: upwards).
void SpacingMark(IDebugWindow& window, int32_t left, int32_t y, int32_t distance)
{
    // Both offsets count from the paragraph's left edge. With left 1000, y 2000 and distance -240
    // the path runs from (1100, 2000) up to (1100, 1760), right to (1200, 1760) and back to its
    // start.
    const int32_t x = left + SPACING_MARK_DX;
    const int32_t foot = left + SPACING_MARK_FOOT;
    window.move(static_cast<float>(x), static_cast<float>(y));
    window.draw(static_cast<float>(x), static_cast<float>(y + distance));
    window.draw(static_cast<float>(foot), static_cast<float>(y + distance));
    window.draw(static_cast<float>(x), static_cast<float>(y));
}
} // namespace

FmtPara::FmtPara() : FmtPara(VimaPtr()) {}

FmtPara::FmtPara(const VimaPtr& parent) : VimaLPara(parent)
{
    SetUpEmpty();
}

FmtPara::~FmtPara() = default;

void FmtPara::SetUpEmpty()
{
    // The low edges start at the largest int and the high edges at 0, so a union by minimum and
    // maximum takes its low edges from the first box added.
    m_letterShape.SetRect(FMT_EMPTY_BOX_LOW, FMT_EMPTY_BOX_LOW, FMT_EMPTY_BOX_HIGH, FMT_EMPTY_BOX_HIGH);
    m_shape.SetRect(FMT_EMPTY_BOX_LOW, FMT_EMPTY_BOX_LOW, FMT_EMPTY_BOX_HIGH, FMT_EMPTY_BOX_HIGH);
    m_Range = {FMT_EMPTY_BOX_LOW, FMT_EMPTY_BOX_HIGH};
    m_continues = 0;
}

void FmtPara::ReleaseTree()
{
    // These are counted references and would keep the lines alive after the tree is released, so
    // they are dropped first.
    m_firstLine.Reset();
    m_lastLine.Reset();
    VimaNode::ReleaseTree();
}

void FmtPara::Draw(VimaDrawStyle& style, int32_t depth, int32_t)
{
    IDebugWindow* window = style.GetWindow(GetType(), depth);
    if (!window)
        return;
    const _ZS_RECT box = m_shape.GetBoundingRect();
    char text[128];
    window->text_size(FMT_TEXT_SIZE);
    // A negative left edge suppresses the outline and the heading only; the spacing text and marks
    // below are still drawn.
    if (box.left >= 0)
    {
        DrawShapeOutline(*window, FMT_MARK_COLOR);
        std::snprintf(text, sizeof text, "%s : %s", GetClassName(), AlignmentText(m_Format.alignment));
        fmtdraw::Text(*window, box.left, box.top, text);
    }
    std::snprintf(text, sizeof text, "LSP = \"%d\"", MeanValue(m_BaseDiff));
    fmtdraw::Text(*window, box.left + SPACING_TEXT_DX, box.top, text);
    // The set bit decides, not the value. The distance is negated because the space before lies
    // above the top edge, while the space after extends down from the bottom edge.
    if (m_Format.IsSet(L_PF_SPACEBEFORE))
        SpacingMark(*window, box.left, box.top, -m_Format.spaceBefore);
    if (m_Format.IsSet(L_PF_SPACEAFTER))
        SpacingMark(*window, box.left, box.bottom, m_Format.spaceAfter);
    fmtdraw::BaselineDifferences(*window, *this);
    window->update();
}

void FmtPara::DumpNode(FILE* file)
{
    VimaLPara::DumpNode(file);
    std::fprintf(file, "  m_BaseDiff average = %d\n", MeanValue(m_BaseDiff));
    // Entry 0 is the step from the first line to the second, so the indices run one behind the
    // lines.
    int32_t i = 0;
    for (const int32_t diff : m_BaseDiff)
        std::fprintf(file, "  m_BaseDiff[%3d] = %d\n", i++, diff);
}

void FmtPara::DumpLetters(FILE* file)
{
    std::fputs(DASHES, file);
    for (const VimaPtr& child : Children())
        if (auto* line = FmtCast<FmtTextLine>(child))
            line->DumpLetters(file);
    std::fputs(DASHES, file);
    VimaNode::DumpLetters(file);
}
