#include "Formatter/DFormat/DocFormatter/CNotification.h"

#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"

namespace
{
// The page-level kinds whose changes make a page worth re-reading; a logical font also updates the document fonts.
bool IsWatchedKind(L_OBJTYPE type)
{
    switch (type)
    {
    case L_OT_NONE:
    case L_OT_PAGEHEADER:
    case L_OT_SECTION:
    case L_OT_LAREA:
    case L_OT_LARTICLE:
    case L_OT_LCELL:
    case L_OT_LCHARSTYLE:
    case L_OT_LCOLUMN:
    case L_OT_LCROSSREF:
    case L_OT_LFIELDCODE:
    case L_OT_LFONT:
    case L_OT_LFRAMED:
    case L_OT_LGROUP:
    case L_OT_LOGPAGE:
    case L_OT_LMULTICOLUMN:
    case L_OT_LPARA:
    case L_OT_LPARASTYLE:
    case L_OT_LPICTURE:
    case L_OT_LRULELINE:
    case L_OT_LTABLE:
    case L_OT_LTEXTLINE:
        return true;
    default:
        return false;
    }
}

ZFMMessage Modification(ZFMMessageId id, _ZS_OBJID objId, L_OBJTYPE type)
{
    ZFMMessage message(MT_Modification);
    message.SetId(id);
    message.SetObjId(objId);
    message.SetObjType(type);
    return message;
}
} // namespace

bool CNotification::SendToClient(const ZFMMessageList& messages)
{
    m_owner->WorkGate().Deliver(messages);
    return true;
}

void CNotification::HandleMessages(const ZFMMessageList& messages)
{
    DF_OPERATION(op, "CNotification::SendToClient");
    for (const ZFMMessage& message : messages)
    {
        if (message.GetType() == MT_Notification && message.GetId() == MI_ClosePage)
            PageClosed(message.GetObjId());
        else if (message.GetType() == MT_Modification && !IsNullId(message.GetObjId()))
        {
            if (message.GetId() == MI_NewObject || message.GetId() == MI_ModifyObject)
                ObjectChanged(message.GetObjId(), message.GetObjType());
            else
                m_watchedObjects.erase(message.GetObjId());
        }
    }
    op.End();
}

void CNotification::PageClosed(_ZS_OBJID pageId)
{
    if (m_watchedObjects.erase(pageId) == 0)
        return;
    m_owner->RegisterToUpdatePageData(pageId);
    if (m_updatePage)
        m_updatePage(m_owner->m_storageId, pageId);
}

void CNotification::ObjectChanged(_ZS_OBJID objId, L_OBJTYPE type)
{
    if (!IsWatchedKind(type))
        return;
    if (type == L_OT_LFONT)
        PageFontChanged(objId);
    m_watchedObjects.insert(objId);
}

// The page font's document font follows its current attributes, and the other clients hear of it.
void CNotification::PageFontChanged(_ZS_OBJID fontId) const
{
    CLogDoc& document = *m_owner->LogDoc();
    document.RemoveLFont(fontId);
    const VimaDFontPtr dFont = document.AddFont(fontId);
    dFont->Save(document.m_ownID, VN_LOGDOC);
    if (!m_formatterMgr)
        return;
    ZFMMessageList list;
    list.AddMessage(Modification(MI_NewObject, dFont->m_ownID, L_OT_DFONT));
    list.AddMessage(Modification(MI_ModifyObject, document.m_ownID, L_OT_LOGDOC));
    m_formatterMgr->NewModification(m_clientId, list);
}
