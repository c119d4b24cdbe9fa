#include "Vima/Logical/VimaLFieldCode.h"

#include "Vima/Core/VimaFactory.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLFieldCode)

VimaLFieldCode::VimaLFieldCode(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLFieldCode::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LFCOpenLFieldCode(m_ownID)));
    table.Close(VIMA_CALL(L_LFCCloseLFieldCode(m_ownID)));
    table.Field(VIMA_CALL(L_LFCGetRange(m_ownID, &m_Range)), VIMA_CALL(L_LFCSetRange(m_ownID, m_Range)));
    table.Field(VIMA_CALL(L_LFCGetType(m_ownID, &m_fieldCodeType)), VIMA_CALL(L_LFCSetType(m_ownID, m_fieldCodeType)));
    table.SavedChildren({});
    table.Place(VN_LPARA, VIMA_ADD(L_LPAddLFieldCode(parentId, m_Range)),
                VIMA_ADD(L_LPAddLFieldCode(parentId, m_Range)), VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
}

void VimaLFieldCode::Load(VimaLoadFilter)
{
    Read();
}

void VimaLFieldCode::Save(_ZS_OBJID parentId, tagVN)
{
    VimaStoredNode::Save(parentId, VN_LPARA);
}

void VimaLFieldCode::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (source && source->GetType() == NODE_TYPE)
        m_fieldCodeType = static_cast<const VimaLFieldCode&>(*source).m_fieldCodeType;
}

void VimaLFieldCode::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLFieldCode::InsertAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLFieldCode::AddTo(const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLFieldCode::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
