/*
 * Sorts the children of the logical page into the driver's lists by node type, and adds and
 * removes temporary rule lines on that page. Each line is stamped with status bits when it is
 * made, and removal goes by those bits, so lines made for different purposes can share one list.
 * The lists are only appended to here, never cleared, so a second fill of the same driver would
 * enter the objects twice.
 */
#include "Formatter/ReadOrder/RodMainPage.h"

#include "Formatter/ReadOrder/RodDriver.h"
#include "Vima/Core/DFError.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPhysPage.h"

namespace
{

void FillLists(CRod& rod)
{
    for (const VimaPtr& child : rod.m_physPage->Children())
        if (child)
            child->m_rodFlags = 0;
    const auto& children = rod.m_logPage->Children();
    for (const VimaPtr& child : children)
    {
        if (!child)
            continue;
        if (child->GetType() == VN_LFRAMED)
        {
            rod.m_framedAreas.push_back(child);
            rod.m_pageObjects.push_back(child);
        }
        else if (child->GetType() == VN_LRULELINE)
        {
            rod.m_areasAndLines.push_back(child);
            rod.m_ruleLines.push_back(child);
            rod.m_pageObjects.push_back(child);
        }
    }
    // Areas take a second pass so that they stand behind all rule lines in m_areasAndLines,
    // whatever the order of the children.
    for (const VimaPtr& child : children)
        if (child && child->GetType() == VN_LAREA)
        {
            rod.m_pageObjects.push_back(child);
            rod.m_areasAndLines.push_back(child);
        }
}

void AddFrameEdge(const VimaPtr& logPage, _ZS_POINT start, _ZS_POINT end, std::list<VimaPtr>& out)
{
    const VimaTypedPtr<VimaLRuleLine> line(logPage->CreateChild(VN_LRULELINE, L_NULL_ID));
    line->m_startPosition = start;
    line->m_endPosition = end;
    // An edge has no thickness: a box from (10, 20) to (110, 220) gives a left edge of 10, 20, 10,
    // 220. The start must be the upper or left end, or the rectangle would be inverted.
    line->m_shape.SetRect(start.x, start.y, end.x, end.y);
    line->m_statusBits = ROD_LINE_FRAME_EDGE;
    out.push_back(line);
}

} // namespace

int CreateMainPage(CRod& rod)
{
    // The driver's lists keep whatever was added before a failure; the failure is logged, not passed on, so the
    // steps after this one still run.
    try
    {
        FillLists(rod);
    }
    catch (...)
    {
        DFLog("ROD", __FILE__, __LINE__, DF_LOG_INDENT, "Error in CreateMainPage function!");
    }
    return 0;
}

void CreateEFrameRuleLines(const VimaPtr& logPage, const std::list<VimaPtr>& frames, std::list<VimaPtr>& out)
{
    for (const VimaPtr& frame : frames)
    {
        if (!frame || frame->GetType() != VN_LFRAMED)
            continue;
        const _ZS_RECT box = frame->m_shape.GetBoundingRect();
        AddFrameEdge(logPage, {box.left, box.top}, {box.left, box.bottom}, out);
        AddFrameEdge(logPage, {box.right, box.top}, {box.right, box.bottom}, out);
        AddFrameEdge(logPage, {box.left, box.top}, {box.right, box.top}, out);
        AddFrameEdge(logPage, {box.left, box.bottom}, {box.right, box.bottom}, out);
    }
}

void RemoveLines(const VimaPtr& logPage, const std::list<VimaPtr>& lines, uint32_t mode)
{
    for (const VimaPtr& node : lines)
    {
        const VimaTypedPtr<VimaLRuleLine> line(node);
        // Compared whole and not as a bit mask: mode 1 must not match a line of value 3, which has
        // that bit set too.
        if (line && line->m_statusBits == mode)
            logPage->RemoveChild(line);
    }
}
