/*
 * Lists the store calls behind a text line's range and bounding rectangle, and throws
 * ZE_NOT_SUPPORTED for the tree edits that a text line does not offer.
 */
#include "Vima/Logical/VimaLTextLine.h"

#include "Vima/Core/VimaFactory.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLTextLine)

VimaLTextLine::VimaLTextLine(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLTextLine::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LTLOpenLTextLine(m_ownID)));
    table.Close(VIMA_CALL(L_LTLCloseLTextLine(m_ownID)));
    table.Field(VIMA_CALL(L_LTLGetRange(m_ownID, &m_Range)), VIMA_CALL(L_LTLSetRange(m_ownID, m_Range)));
    table.Field(VIMA_CALL(L_LTLGetBoundingRect(m_ownID, &m_shape.BoundingRect())),
                VIMA_CALL(L_LTLSetBoundingRect(m_ownID, m_shape.GetBoundingRect())));
    table.SavedChildren({});
    table.Place(VN_LPARA, VIMA_ADD(L_LPAddLTextLine(parentId)), VIMA_ADD(L_LPAddLTextLine(parentId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
    table.RegisterOnSave();
}

void VimaLTextLine::Load(VimaLoadFilter)
{
    // The filter chooses among children, and a text line has none, so loading comes down to
    // reading its own fields.
    Read();
}

void VimaLTextLine::Save(_ZS_OBJID parentId, tagVN)
{
    // VN_LPARA is the one parent kind that DescribeStore gives a place for, so the type passed in
    // is replaced by it.
    VimaStoredNode::Save(parentId, VN_LPARA);
}

void VimaLTextLine::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLTextLine::InsertAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLTextLine::AddTo(const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLTextLine::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
