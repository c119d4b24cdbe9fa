#include "Placed/FlowBreaks.h"

namespace trazeq
{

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

} // namespace trazeq
