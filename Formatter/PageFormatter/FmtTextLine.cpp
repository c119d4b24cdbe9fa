/*
 * Compares, draws and dumps a text line from measurements already stored in it; nothing here
 * computes or changes them. Draw lets the children draw first, one depth further down, and then
 * adds the line's own marks, choosing the pen colour ahead of them. DumpNode prints the
 * measurements and tab stops and ends with DumpLetters, which a paragraph's dump also calls
 * directly.
 */
#include "Formatter/PageFormatter/FmtTextLine.h"

#include "Formatter/PageFormatter/FmtDraw.h"
#include "Vima/Core/VimaDrawStyle.h"
#include "Vima/Physical/LetterArray.h"

#include <algorithm>
#include <cstdio>

namespace
{
// How far left of the line its baseline value is written.
constexpr int32_t BASELINE_LABEL_OFFSET = 300;
// The arrow head's strokes are at most this long, page units.
constexpr int32_t ARROW_HEAD_MAX = 50;
// The drop-cap mark's radius is at most this, page units.
constexpr int32_t DROP_CAP_MARK_MAX = 100;

// An unknown value still gives a string and never null, because the result goes straight to a %s
// in DumpNode.
const char* AlignmentName(int32_t alignment)
{
    switch (alignment)
    {
    case L_ALIGN_NOSET:
        return "L_ALIGN_NOSET";
    case L_ALIGN_LEFT:
        return "L_ALIGN_LEFT";
    case L_ALIGN_CENTERED:
        return "L_ALIGN_CENTERED";
    case L_ALIGN_RIGHT:
        return "L_ALIGN_RIGHT";
    case L_ALIGN_JUSTIFIED:
        return "L_ALIGN_JUSTIFIED";
    case L_ALIGN_DECIMAL:
        return "L_ALIGN_DECIMAL";
    default:
        return "WHO NOWS?";
    }
}

const char* LeaderName(int32_t leader)
{
    switch (leader)
    {
    case L_LEADER_NOT:
        return "L_LEADER_NOT";
    case L_LEADER_DOTTED:
        return "L_LEADER_DOTTED";
    case L_LEADER_HYPHENATED:
        return "L_LEADER_HYPHENATED";
    case L_LEADER_SINGLE_LINE:
        return "L_LEADER_SINGLE_LINE";
    case L_LEADER_HEAVY_LINE:
        return "L_LEADER_HEAVY_LINE";
    default:
        return "WHO NOWS?";
    }
}

// The arrow from the parent's left edge to where the line starts, at the line's mid-height.
void DrawLeftSpaceArrow(IDebugWindow& window, const FmtTextLine& line, const _ZS_RECT& box)
{
    const int32_t mid = (box.top + box.bottom) / 2;
    // The parent is dereferenced without a test, so the caller has to make sure that the line has
    // one.
    const int32_t tail = line.m_Parent->m_shape.GetBoundingRect().left;
    const int32_t tip = tail + line.m_leftSpace;
    // Half the arrow's length limits the head, so that it stays in proportion on short arrows: a
    // left space of 72 gives a head of 36, one of 360 gives 50. With a left space of 0 the arrow
    // shrinks to a point and only the stop remains visible.
    const int32_t head = std::min(line.m_leftSpace / 2, ARROW_HEAD_MAX);
    window.pen_color(FMT_MARK_COLOR);
    fmtdraw::Stroke(window, tail, mid, tip, mid);
    fmtdraw::Stroke(window, tip - head, mid - head, tip, mid);
    fmtdraw::Stroke(window, tip - head, mid + head, tip, mid);
    window.pen_color(FMT_LETTERS_COLOR);
    fmtdraw::Stroke(window, tip, box.top, tip, box.bottom);
}
} // namespace

FmtTextLine::FmtTextLine() : FmtTextLine(VimaPtr()) {}

FmtTextLine::FmtTextLine(const VimaPtr& parent) : VimaLTextLine(parent) {}

FmtTextLine::~FmtTextLine() = default;

void FmtTextLine::ReleaseTree()
{
    // The line's own vectors, m_letters and m_tabs, are not cleared here; they last as long as the
    // object.
    VimaNode::ReleaseTree();
}

// Ordinates grow down the page, so a line at 1000 is above one at 1200. Equal baselines make both
// IsAbove and IsBelow false, so a false answer from one does not imply the other.
bool FmtTextLine::IsAbove(const VimaPtr& other) const
{
    // The cast gives null for an empty pointer as well as for another class, so one test covers
    // both.
    const auto* line = dynamic_cast<const FmtTextLine*>(other.Get());
    return line && line->m_BaseLine > m_BaseLine;
}

bool FmtTextLine::IsBelow(const VimaPtr& other) const
{
    const auto* line = dynamic_cast<const FmtTextLine*>(other.Get());
    return line && line->m_BaseLine < m_BaseLine;
}

void FmtTextLine::Draw(VimaDrawStyle& style, int32_t depth, int32_t)
{
    IDebugWindow* window = style.GetWindow(GetType(), depth);
    // Without a window for this type and depth the children are not drawn either.
    if (!window)
        return;
    int32_t position = 0;
    for (const VimaPtr& child : Children())
        child->Draw(style, depth + 1, position++);
    const _ZS_RECT box = m_shape.GetBoundingRect();
    window->pen_color(FMT_BASELINE_COLOR);
    fmtdraw::Stroke(*window, box.left, m_BaseLine, box.right, m_BaseLine);
    char label[16];
    std::snprintf(label, sizeof label, "%d", m_BaseLine);
    window->text_size(FMT_TEXT_SIZE);
    // The label is held at the page's left edge when the line starts too close to it: a left of
    // 200 would give -100 and becomes 0.
    fmtdraw::Text(*window, std::max(box.left - BASELINE_LABEL_OFFSET, 0), m_BaseLine, label);
    if (m_breakBefore)
    {
        window->pen_color(FMT_MARK_COLOR);
        // The height serves as the width too, which makes the mark a circle: a line at left 500
        // from 100 to 300 gets one from 500 to 700.
        fmtdraw::Ellipse(*window, box.left, box.top, box.left + (box.bottom - box.top), box.bottom);
    }
    if (m_Parent)
        DrawLeftSpaceArrow(*window, *this, box);
    if (m_nearDropCap)
    {
        // The value is the side of the mark's box, so the circle is at most 100 across. It sits on
        // the baseline and ends at the line's right edge.
        const int32_t r = std::min(box.bottom - box.top, DROP_CAP_MARK_MAX);
        window->pen_color(FMT_MARK_COLOR);
        fmtdraw::Ellipse(*window, box.right - r, m_BaseLine - r, box.right, m_BaseLine);
    }
    // A line whose letters have gone back to the page's array is empty here too and gets the same
    // outline as a line without text.
    if (m_letters.empty())
    {
        window->pen_color(FMT_MARK_COLOR);
        fmtdraw::Rectangle(*window, box.left, box.top, box.right, box.bottom);
    }
    // This box leaves out the widening by the text runs, so its distance from the line's own box
    // shows how much they added.
    const _ZS_RECT letters = m_letterShape.GetBoundingRect();
    window->pen_color(FMT_LETTERS_COLOR);
    fmtdraw::Rectangle(*window, letters.left, letters.top, letters.right, letters.bottom);
    window->update();
}

void FmtTextLine::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    std::fprintf(file, "  m_BaseLine   = %d\n", m_BaseLine);
    std::fprintf(file, "  m_leftSpace  = %d\n", m_leftSpace);
    std::fprintf(file, "  m_rightSpace = %d\n", m_rightSpace);
    std::fprintf(file, "  m_rightVirtual= %d\n", m_rightVirtual);
    std::fprintf(file, "  m_CellHeight = %d\n", m_CellHeight);
    std::fprintf(file, "  m_MaxCellHeight = %d\n", m_MaxCellHeight);
    std::fprintf(file, "  m_MinSpace   = %d\n", m_MinSpace);
    std::fprintf(file, "  m_AveChar    = %d\n", m_AveChar);
    std::fprintf(file, "  m_NumDropped = %d\n", m_NumDropped);
    if (!m_tabs.empty())
    {
        std::fprintf(file, "  m_tabs:\n");
        int32_t i = 0;
        for (const _ZS_TABSTOP& tab : m_tabs)
            std::fprintf(file, "        m_tabs[%d] = %5d, alignment: %s, leadingChar: %s\n", i++, tab.position,
                         AlignmentName(tab.alignment), LeaderName(tab.leadingChar));
    }
    // The size is cast because %d expects an int, not a size_t.
    std::fprintf(file, "  numberOfChars = %d\n", static_cast<int>(m_letters.size()));
    DumpLetters(file);
}

void FmtTextLine::DumpLetters(FILE* file)
{
    std::fprintf(file, "  m_letters.size = %d\n  \"", static_cast<int>(m_letters.size()));
    for (const _ZS_LETTER& letter : m_letters)
    {
        // Only the low byte is written, so a code of 0x141 appears as 0x41, the letter A.
        std::fprintf(file, "%c", static_cast<char>(letter.code & 0xFF));
        if (LetterFlagWord(letter) & LETTER_FLAG_ANY_LINE_END)
            std::fprintf(file, "<NL>\n");
    }
}
