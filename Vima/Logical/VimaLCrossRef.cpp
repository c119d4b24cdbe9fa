#include "Vima/Logical/VimaLCrossRef.h"

#include "Vima/Core/VimaFactory.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLCrossRef)

VimaLCrossRef::VimaLCrossRef(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLCrossRef::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LCROpenLCrossRef(m_ownID)));
    table.Close(VIMA_CALL(L_LCRCloseLCrossRef(m_ownID)));
    table.Field(VIMA_CALL(L_LCRGetRange(m_ownID, &m_Range)), VIMA_CALL(L_LCRSetRange(m_ownID, m_Range)));
    table.OnRead(
        [this]
        {
            const char16_t* url = nullptr;
            if (VIMA_CHECK(L_LCRGetURL(m_ownID, &url)) && url != nullptr)
                m_URL = url;
        });
    table.OnWrite([this] { VIMA_CHECK(L_LCRSetURL(m_ownID, m_URL.c_str())); });
    table.SavedChildren({VN_LPARA, VN_LTABLE, VN_LPICTURE});
    table.Place(VN_LPARA, VIMA_ADD(L_LPAddLCrossRef(parentId)), VIMA_ADD(L_LPAddLCrossRef(parentId)),
                VIMA_PLACE_CALL(ZE_REFUSED));
    table.Remove(VIMA_CALL(L_LCRDeleteLCrossRef(m_ownID)));
}

void VimaLCrossRef::Load(VimaLoadFilter)
{
    Read();
}

void VimaLCrossRef::Save(_ZS_OBJID parentId, tagVN)
{
    VimaStoredNode::Save(parentId, VN_LPARA);
}

void VimaLCrossRef::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (source && source->GetType() == NODE_TYPE)
        m_URL = static_cast<const VimaLCrossRef&>(*source).m_URL;
}

void VimaLCrossRef::InsertAfter(const VimaPtr& parent, const VimaPtr&)
{
    AddTo(parent);
}

void VimaLCrossRef::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_REFUSED;
}

void VimaLCrossRef::Unsupported()
{
    throw ZE_REFUSED;
}
