/*
 * Works out vertical gaps and moves them between the flow's records. The area gaps follow each
 * column's reach until the section ends; the table and column functions then shift space among
 * records already in the flow, marking those whose spacing they alter. Order matters, since
 * several steps act on the last record and on indices noted earlier. The cell and page foot
 * functions only measure.
 */
#include "Placed/VerticalSpace.h"

#include "Measures.h"

#include <algorithm>
#include <utility>

namespace trazeq
{

int32_t AreaGaps::Before(_ZS_OBJID area, _ZS_OBJID column, const _ZS_RECT& areaBox)
{
    // Only the last area is remembered, so an area's objects must come in one run; going back to
    // it after another counts as a new area.
    if (IsNullId(area) || area == m_lastArea)
        return 0;
    m_lastArea = area;
    const auto found = m_columns.find(column);
    const bool follows = found != m_columns.end();
    const int32_t above = follows ? found->second.Reach() : m_sectionTop;
    // The old reach is kept as the floor and the end is cleared until noted again. From a reach of
    // 500, an area from 620 to 900 gives a gap of 120; one from 300 to 400 gives 0 and the reach
    // stays 500.
    m_columns[column] = {above, areaBox.bottom, std::nullopt, follows};
    m_sectionBottom = std::max(m_sectionBottom, areaBox.bottom);
    return std::max(0, areaBox.top - above);
}

bool AreaGaps::OutOfPlace(_ZS_OBJID column, const _ZS_RECT& box) const
{
    const auto found = m_columns.find(column);
    return found != m_columns.end() && found->second.follows && HasDepth(box) &&
           box.bottom <= found->second.reachedAbove;
}

void AreaGaps::NoteEnd(_ZS_OBJID column, std::optional<int32_t> end)
{
    // A column without an area yet gets an entry at the section's top, so an end noted there
    // cannot move its reach.
    m_columns.try_emplace(column, Column{m_sectionTop, m_sectionTop, std::nullopt, false}).first->second.end = end;
}

void AreaGaps::EndSection()
{
    int32_t top = m_sectionTop;
    for (const auto& [column, flow] : m_columns)
        top = std::max(top, flow.Reach());
    m_sectionTop = m_columns.empty() ? m_sectionBottom : std::min(m_sectionBottom, top);
    m_sectionBottom = m_sectionTop;
    m_columns.clear();
}

void OneSpaceBetween(std::vector<FlowObject>& flow, RecordBegins begins)
{
    if (flow.size() < 2 || begins != RecordBegins::Flowing)
        return;
    FlowObject& upper = flow[flow.size() - 2];
    FlowObject& lower = flow.back();
    // A table stands between a paragraph set below its foot and the paragraph above it, whose space after stays
    // above the table.
    if (upper.spaceAfter <= 0 || lower.spaceBefore <= 0 || !lower.setBelow || lower.setBelow->tableFoot)
        return;
    // A space after of 120 and a space before of 80 become 0 and 200, leaving the sum unchanged.
    lower.spaceBefore += std::exchange(upper.spaceAfter, 0);
    upper.spacingMoved = true;
    lower.spacingMoved = true;
}

int32_t TableSpaces::Place(std::vector<FlowObject>& flow, const FlowTable& table, StandsBefore before)
{
    // Set before any return, so the space after is kept even when nothing is needed above the
    // table.
    m_after = std::max(0, table.after);
    const int32_t above = std::max(0, table.before) + std::max(0, table.gap);
    if (above <= 0)
        return 0;
    if (before == StandsBefore::Paragraph && !flow.empty())
    {
        flow.back().spaceAfter += above;
        flow.back().spacingMoved = true;
        return 0;
    }
    return table.beginsColumn ? 0 : above;
}

bool KeepColumnTop(ColumnsTop& top, std::vector<FlowObject>& flow, bool lastInFlow, bool startsColumn)
{
    if (!top.first && !lastInFlow)
        return false;
    FlowObject& last = flow.back();
    if (!top.first)
    {
        top.first = flow.size() - 1;
        // With no paragraph above, the space stays on the first record and is only noted as the
        // common top.
        if (!top.above)
        {
            top.moved = last.spaceBefore;
            return true;
        }
        top.moved = std::exchange(last.spaceBefore, 0);
        flow[*top.above].spaceAfter += top.moved;
        flow[*top.above].spacingMoved = true;
        last.spacingMoved = true;
        return true;
    }
    if (!startsColumn || !lastInFlow)
        return true;
    // Say 200 was moved and this column's first has 120, an excess of 80. With a paragraph above,
    // its space after drops by 80, the first column gains an 80 spacer, earlier columns get 80
    // back, and this one ends at 0. Without one, the first keeps 120 under the spacer, the earlier
    // columns get the full 200 back, and this one keeps its 120.
    if (const int32_t excess = top.moved - last.spaceBefore; excess > 0)
    {
        FlowObject& first = flow[*top.first];
        FlowObject& common = top.above ? flow[*top.above] : first;
        (top.above ? common.spaceAfter : common.spaceBefore) -= excess;
        common.spacingMoved = true;
        first.spacerAbove += excess;
        // With no paragraph above, the empty line is the columns' first paragraph, and its space, none, their top.
        const int32_t lowered = top.above ? excess : top.moved;
        for (const size_t other : top.others)
        {
            flow[other].spaceBefore += lowered;
            flow[other].spacingMoved = true;
        }
        top.moved -= lowered;
    }
    last.spaceBefore -= top.moved;
    last.spacingMoved = true;
    // Added last, so the loop above adjusts only columns that had the old common top taken off.
    top.others.push_back(flow.size() - 1);
    return true;
}

std::optional<ColumnsTop> OpenColumns(StandsBefore above, size_t aboveRecord, const std::optional<LineAbove>& line)
{
    switch (above)
    {
    case StandsBefore::Paragraph:
        return ColumnsTop{.above = aboveRecord, .line = line};
    case StandsBefore::Picture:
        return std::nullopt;
    case StandsBefore::Other:
    case StandsBefore::Nothing:
        break;
    }
    return ColumnsTop{};
}

std::optional<int32_t> AfterWithinRow(int32_t room, const std::vector<CellParagraph>& paragraphs)
{
    if (paragraphs.empty() || room <= 0)
        return std::nullopt;
    int32_t height = 0;
    for (const CellParagraph& paragraph : paragraphs)
    {
        if (paragraph.pitch <= 0 || paragraph.lines <= 0)
            return std::nullopt;
        height += std::max(0, paragraph.before) + paragraph.pitch * paragraph.lines + std::max(0, paragraph.after);
    }
    if (height <= room)
        return std::nullopt;
    // With room for 500, a height of 560 and a last space after of 100, 40 remains; a last space
    // of 30 gives 0, since only that space can shrink.
    return std::max(0, std::max(0, paragraphs.back().after) - (height - room));
}

int32_t PageFoot::BottomMargin(int32_t pageHeight, int32_t margin) const
{
    if (!m_lowest)
        return margin;
    // A foot at 15000 on a page 15840 high cuts a margin of 1000 to 840; a foot beyond the page's
    // edge gives 0.
    return std::max(0, std::min(margin, pageHeight - *m_lowest));
}

} // namespace trazeq
