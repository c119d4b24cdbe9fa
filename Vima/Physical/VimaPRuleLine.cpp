/*
 * Ties a rule line's attribute, its two pairs of end points and its status bits to the store calls
 * that read and write them. The base class's Read fills these members, and the Read here then
 * derives the shape from the current position. The shape is not a stored field of its own, so code
 * that moves the end points has to set the shape as well or read again.
 */
#include "Vima/Physical/VimaPRuleLine.h"

#include "Vima/Core/VimaFactory.h"

VIMA_REGISTER_NODE(VimaPRuleLine)

void VimaPRuleLine::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PRLOpenPRuleLine(m_ownID)));
    table.Close(VIMA_CALL(L_PRLClosePRuleLine(m_ownID)));
    table.Field(m_LineAttr, VIMA_GET_AS(_ZS_LINEATTR, L_PRLGetLineAttr(m_ownID, &value)),
                VIMA_CALL(L_PRLSetLineAttr(m_ownID, m_LineAttr)));
    // One call delivers both end points, so it fills the members directly instead of going through
    // a single temporary value.
    table.Field(VIMA_CALL(L_PRLGetOrigPosition(m_ownID, &m_StartOrigPosition, &m_EndOrigPosition)),
                VIMA_CALL(L_PRLSetOrigPosition(m_ownID, m_StartOrigPosition, m_EndOrigPosition)));
    table.Field(VIMA_CALL(L_PRLGetPosition(m_ownID, &m_StartPosition, &m_EndPosition)),
                VIMA_CALL(L_PRLSetPosition(m_ownID, m_StartPosition, m_EndPosition)));
    table.Field(m_StatusBits, VIMA_GET_AS(uint32_t, L_PRLGetStatus(m_ownID, &value)),
                VIMA_CALL(L_PRLSetStatus(m_ownID, m_StatusBits)));
    // Both parent kinds use the page's add call, so parentId must be a page's id in either case.
    for (const tagVN parent : {VN_NODE, VN_PHYSPAGE})
        table.Place(parent, VIMA_ADD(L_PPGAddPRuleLine(parentId)), VIMA_ADD(L_PPGAddPRuleLine(parentId)),
                    VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
}

void VimaPRuleLine::Read()
{
    // The base class goes first: it reads the positions that the shape is computed from.
    VimaStoredNode::Read();
    // The shape follows the positions, also for a line that has no store object.
    m_shape.SetRect(m_StartPosition.x, m_StartPosition.y, m_EndPosition.x, m_EndPosition.y);
}

void VimaPRuleLine::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    // Both position pairs are copied, so the copy keeps the recognised place beside the current
    // one.
    if (const VimaTypedPtr<VimaPRuleLine> line = source; line && line.Get() != this)
    {
        m_LineAttr = line->m_LineAttr;
        m_StartOrigPosition = line->m_StartOrigPosition;
        m_EndOrigPosition = line->m_EndOrigPosition;
        m_StartPosition = line->m_StartPosition;
        m_EndPosition = line->m_EndPosition;
        m_StatusBits = line->m_StatusBits;
    }
}

void VimaPRuleLine::DeleteChildren()
{
    VimaNode::DeleteChildren();
}

void VimaPRuleLine::InsertAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    VimaNode::InsertAfter(parent, sibling);
}

void VimaPRuleLine::AddTo(const VimaPtr& parent)
{
    VimaNode::AddTo(parent);
}

void VimaPRuleLine::MoveAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    VimaNode::MoveAfter(parent, sibling);
}
