// The manager client: what it remembers, and that lists arriving while the formatter works wait for the work.
#include "DocFormatterFixture.h"

#include "Formatter/DFormat/DocFormatter/CNotification.h"

namespace
{
ZFMMessage Message(ZFMMessageType type, ZFMMessageId id, _ZS_OBJID objId, L_OBJTYPE objType)
{
    ZFMMessage message(type);
    message.SetId(id);
    message.SetObjId(objId);
    message.SetObjType(objType);
    return message;
}
} // namespace

class NotificationTest : public DocFormatterFixture
{
};

TEST_F(NotificationTest, AClosedPageWithChangesIsUpdatedOnceAndOnlyAfterTheWorkInHand)
{
    const _ZS_OBJID page = NewPage("one");
    ClosePage(page);
    CDocFormatter formatter(m_storage, L_NULL_ID, 0);
    ASSERT_NE(formatter.m_notification, nullptr);
    std::vector<_ZS_OBJID> updated;
    formatter.m_notification->m_updatePage = [&](_ZS_OBJID, _ZS_OBJID id) { updated.push_back(id); };

    ZFMMessageList list;
    list.AddMessage(Message(MT_Modification, MI_ModifyObject, page, L_OT_PAGEHEADER));
    list.AddMessage(Message(MT_Modification, MI_ModifyObject, {1, 2, 3}, L_OT_PZONE)); // not a page-level kind
    list.AddMessage(Message(MT_Modification, MI_ModifyObject, L_NULL_ID, L_OT_LPARA));
    list.AddMessage(Message(MT_Notification, MI_ClosePage, page, L_OT_PAGEHEADER));
    list.AddMessage(Message(MT_Notification, MI_ClosePage, page, L_OT_PAGEHEADER));
    {
        const CDocFormatter::WorkScope busy(formatter.WorkGate());
        EXPECT_TRUE(formatter.m_notification->Send(list));
        EXPECT_TRUE(updated.empty());
        EXPECT_EQ(formatter.WorkGate().QueuedCount(), 1u);
    }
    EXPECT_EQ(updated, std::vector<_ZS_OBJID>{page});
    EXPECT_EQ(formatter.m_pagesToUpdate.count(page), 1u);
    EXPECT_TRUE(formatter.m_notification->m_watchedObjects.empty());

    // A deleted object is forgotten: its page's close re-reads nothing.
    ZFMMessageList deleted;
    deleted.AddMessage(Message(MT_Modification, MI_NewObject, page, L_OT_PAGEHEADER));
    deleted.AddMessage(Message(MT_Modification, MI_DeleteObject, page, L_OT_PAGEHEADER));
    deleted.AddMessage(Message(MT_Notification, MI_ClosePage, page, L_OT_PAGEHEADER));
    formatter.m_notification->Send(deleted);
    EXPECT_EQ(updated.size(), 1u);
}
