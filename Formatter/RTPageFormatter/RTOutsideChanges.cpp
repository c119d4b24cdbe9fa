// Changes that other clients make: word information is followed in place, anything else on the open page makes
// the tree out of date, so that the next command reloads it and the history goes.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"

bool CRTPageFormatter::Send(const ZFMMessageList& messages)
{
    RT_LOG(Log(), RTLogKind::Plain) << "!!!!!!!Have To ReLoad!!!!!!!!";
    const std::scoped_lock guard(m_outsideLock);
    // A running command owns the tree and the undo list until it ends; it follows these then.
    if (m_commandRunning)
        m_heldBack.push_back(messages);
    else
        HandleOutsideChanges(messages);
    return true;
}

void CRTPageFormatter::HandleOutsideChanges(const ZFMMessageList& messages)
{
    // Without an open page there is nothing to follow or to make out of date.
    if (!m_pageHeader)
        return;
    for (const ZFMMessage& message : messages)
    {
        const ZFMMessageType type = message.GetType();
        if (type == MT_Unknown || type == MT_Command || type == MT_Notification)
            continue;
        if (message.GetObjId().page != m_pageId.page)
            continue;
        if (type != MT_Modification || message.GetObjType() != L_OT_PWORDINFO)
        {
            m_reload = true;
            m_undoList.Clear();
            return;
        }
        switch (message.GetId())
        {
        case MI_NewObject:
            OnOutsideNewObject(message.GetObjId());
            break;
        case MI_DeleteObject:
            OnOutsideDeleteObject(message.GetObjId());
            break;
        case MI_ModifyObject:
            OnOutsideModify(message.GetObjId());
            break;
        default:
            break;
        }
    }
}

VimaPtr CRTPageFormatter::FindWordInfo(_ZS_OBJID id) const
{
    if (!m_physPage)
        return {};
    for (const VimaPtr& child : m_physPage->Children())
        if (child->GetType() == VN_PWORDINFO && child->m_ownID == id)
            return child;
    return {};
}

void CRTPageFormatter::OnOutsideModify(_ZS_OBJID id)
{
    if (const VimaPtr word = FindWordInfo(id))
        word->Load(nullptr);
}

void CRTPageFormatter::OnOutsideNewObject(_ZS_OBJID id)
{
    if (!m_physPage)
        return;
    m_physPage->CreateChild(VN_PWORDINFO, id)->Load(nullptr);
}

void CRTPageFormatter::OnOutsideDeleteObject(_ZS_OBJID id)
{
    const VimaPtr word = FindWordInfo(id);
    if (!word)
        return;
    m_undoList.RemoveEntriesOf(word);
    if (word->m_Parent)
        word->m_Parent->RemoveChild(word);
    word->m_Parent = nullptr;
}
