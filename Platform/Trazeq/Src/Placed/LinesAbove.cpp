#include "Placed/LinesAbove.h"

#include "Measures.h"
#include "Tolerances.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace trazeq
{
namespace
{
bool StandsInLine(FlowStep::Kind kind)
{
    return kind == FlowStep::Kind::Paragraph || kind == FlowStep::Kind::Picture;
}
} // namespace

StandsAbove LinesAbove::Above(const FlowStep& step, const std::optional<LineAbove>& columnsLine, bool columnsOpen)
{
    StandsAbove above;
    const bool paragraph = step.kind == FlowStep::Kind::Paragraph;
    const bool firstOfArea = !IsNullId(step.area) && !(step.area == m_lastArea);
    m_lastArea = step.area;
    if (paragraph && m_above.area == step.area && !IsNullId(m_above.area) && HasDepth(step.box))
    {
        // A paragraph's box can be a little deeper than its lines at their pitch; the next one's top still stands
        // where the page has it. Letters much taller than the pitch leave no measure of where the lines end.
        int32_t below = step.box.top - m_above.bottom;
        const int32_t depth = m_above.kept.pitch * m_above.kept.lines;
        if (depth > 0 && (m_above.bottom - m_above.top - depth) * DEEPER_BOX_PARTS <= depth)
            below = std::max(below, step.box.top - m_above.top - depth);
        above.pageGapAbove = std::max(0, below - m_above.kept.after);
        above.pitchAbove = m_above.kept.pitch;
    }
    else if (paragraph && firstOfArea && HasDepth(step.box) && HasDepth(step.areaBox))
        above.areaTopGap = std::max(0, step.box.top - step.areaBox.top);
    if (BelowParagraph(step, columnsOpen) && m_above.kept.lastBaseline && m_above.kept.lastBelow)
        above.lineAbove = LineAbove{*m_above.kept.lastBaseline, *m_above.kept.lastBelow, m_above.kept.after};
    else if (paragraph && step.columnBreakBefore && columnsLine)
        above.lineAbove = columnsLine; // a column's first, below the paragraph above the columns
    else if (paragraph && m_tableAbove && !step.columnBreakBefore && step.column == m_tableAbove->column)
        above.lineAbove = LineAbove{.baseline = m_tableAbove->foot, .tableFoot = true};
    if (step.columnBreakBefore && m_firstSection)
        m_atTextTop = true;
    if (paragraph && !above.lineAbove && m_atTextTop)
        above.lineAbove = LineAbove{m_textTop, 0, 0, true};
    if (paragraph && !above.lineAbove && m_belowSection)
        above.lineAbove = m_belowSection;
    return above;
}

// Whether a paragraph or a picture stands right below the flow's paragraph or picture placed last, in the same
// column: that of the page's width above the columns it opens counts.
bool LinesAbove::BelowParagraph(const FlowStep& step, bool columnsOpen) const
{
    return StandsInLine(step.kind) && !IsNullId(m_above.area) &&
           (!m_above.outOfPlace || step.area == m_above.area || step.outOfPlace) && !step.columnBreakBefore &&
           (step.column == m_above.column || (IsNullId(m_above.column) && columnsOpen));
}

void LinesAbove::Placed(const FlowStep& step, bool written, FlowKept kept)
{
    // A table's rows reach down to its box's foot, where the page formatter ended its last row; one that opens the
    // text starts at its top, so reaches lower by what of its box stands above it.
    if (written && step.kind == FlowStep::Kind::Table && HasDepth(step.box))
        m_tableAbove =
            TableAbove{step.column, step.box.bottom + (m_atTextTop ? std::max(0, m_textTop - step.box.top) : 0)};
    else if (written)
        m_tableAbove.reset();
    if (written)
    {
        m_atTextTop = false;
        m_belowSection.reset();
    }
    const bool inLine = written && StandsInLine(step.kind);
    if (!inLine)
        kept = {};
    if (inLine && step.kind == FlowStep::Kind::Picture && HasDepth(step.box))
    {
        kept.lastBaseline = step.box.bottom;
        kept.lastBelow = 0;
    }
    m_above = {};
    if (inLine && HasDepth(step.box))
        m_above = {.area = step.area,
                   .top = step.box.top,
                   .bottom = step.box.bottom,
                   .kept = kept,
                   .column = step.column,
                   .outOfPlace = step.outOfPlace};
    if (kept.lastBaseline && kept.lastBelow)
    {
        const LineAbove line{*kept.lastBaseline, *kept.lastBelow, kept.after};
        if (!m_sectionFoot || line.Foot() > m_sectionFoot->Foot())
            m_sectionFoot = line;
    }
    if (written && step.kind == FlowStep::Kind::Table && HasDepth(step.box))
        m_tableBottom = std::max(m_tableBottom.value_or(step.box.bottom), step.box.bottom);
}

std::optional<int32_t> LinesAbove::EndOnPage(const FlowStep& step) const
{
    if (!HasDepth(step.box))
        return std::nullopt;
    if (step.kind == FlowStep::Kind::Picture)
        return step.box.bottom + std::max(0, m_above.kept.after);
    const int32_t depth = m_above.kept.pitch * m_above.kept.lines;
    if (step.kind != FlowStep::Kind::Paragraph || depth <= 0 ||
        std::abs(step.box.bottom - step.box.top - depth) * DEEPER_BOX_PARTS > depth)
        return std::nullopt;
    return step.box.top + depth + m_above.kept.after;
}

std::optional<LineAbove> LinesAbove::EndSection(bool toOneColumn)
{
    // A multi-column's section ends below the lowest line of its columns; the section after it is measured from
    // there.
    if (toOneColumn && m_sectionFoot && (!m_tableBottom || *m_tableBottom <= m_sectionFoot->baseline))
        m_belowSection = m_sectionFoot;
    m_sectionFoot.reset();
    m_tableBottom.reset();
    m_tableAbove.reset();
    m_firstSection = false;
    if (m_above.kept.lastBaseline && m_above.kept.lastBelow && !m_above.outOfPlace)
        return LineAbove{*m_above.kept.lastBaseline, *m_above.kept.lastBelow, m_above.kept.after};
    return std::nullopt;
}

} // namespace trazeq
