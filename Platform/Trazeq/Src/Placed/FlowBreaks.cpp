#include "Placed/FlowBreaks.h"

#include "Tolerances.h"

#include <utility>

namespace trazeq
{
namespace
{
// The height of the paragraph that closes a section ending in a table, in twips: a point, so that it adds no line
// below the table.
constexpr int32_t CLOSER_HEIGHT = TWIPS_PER_POINT;
} // namespace

FlowColumn FlowColumnOf(_ZS_OBJID multiColumn, _ZS_OBJID column, int count)
{
    if (IsNullId(multiColumn) || count <= 1)
        return {};
    return {multiColumn, column};
}

FlowBreak FlowBreaks::Before(_ZS_OBJID columns, _ZS_OBJID column) const
{
    if (!m_started)
        return FlowBreak::PageStart;
    if (!(columns == m_columns))
        return FlowBreak::NewSection;
    if (!IsNullId(m_columns) && !(column == m_column))
        return FlowBreak::NextColumn;
    return FlowBreak::Flows;
}

void FlowBreaks::Enter(_ZS_OBJID columns, _ZS_OBJID column)
{
    m_started = true;
    m_columns = columns;
    m_column = column;
}

int32_t SectionEnds::Closer() const
{
    return m_last ? 0 : CLOSER_HEIGHT;
}

void SectionEnds::Paragraph(size_t step)
{
    m_last = step;
    if (!m_first)
        m_first = step;
}

size_t SectionEnds::End()
{
    const size_t last = m_last.value_or(0);
    m_ended = std::exchange(m_last, std::nullopt);
    return last;
}

} // namespace trazeq
