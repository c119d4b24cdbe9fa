// The manager client: what it remembers, and that lists arriving while the formatter works wait for the work.
#include "DocFormatterFixture.h"

#include "Formatter/DFormat/DocFormatter/CNotification.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"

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

namespace
{
// Another client of the manager: it keeps the lists it hears.
class Listener : public ZFMSendNotification
{
public:
    bool Send(const ZFMMessageList& list) override
    {
        m_heard.push_back(list);
        return true;
    }
    std::vector<ZFMMessageList> m_heard;
};

std::u16string StoredFontName(_ZS_OBJID documentFont)
{
    const char16_t* name = nullptr;
    EXPECT_EQ(L_DFGetFontName(documentFont, &name), ZE_OK);
    return name ? name : u"";
}
} // namespace

// A page font that another client changes moves to the document font of its new attributes, which is saved in the
// logical document; the other clients hear of the new font and the changed document, and the page is watched.
TEST_F(NotificationTest, AChangedPageFontTakesTheDocumentFontOfItsAttributesAndTheOthersHearOfIt)
{
    const _ZS_OBJID page = NewPage("one");
    const _ZS_OBJID font = L_LPGAddLFont(m_logical);
    ASSERT_EQ(L_LFSetFontName(font, u"Serif"), ZE_OK);
    L_LFCloseLFont(font);
    ClosePage(page);
    CDocFormatter formatter(m_storage, L_NULL_ID, 0);
    CLogDoc& document = *formatter.LogDoc();
    document.OpenLogDoc();
    ZFMFormatterMgr* manager = ZFMFormatterMgr::GetFormatterMgr(m_storage);
    ASSERT_EQ(manager, formatter.m_formatterMgr);
    Listener editorSink;
    const uint32_t editor = manager->RegisterClient(&editorSink);
    Listener otherSink;
    const uint32_t other = manager->RegisterClient(&otherSink);
    // The formatter knew nothing of the font before the first change.
    m_expected = {"Internal Error - Dfont for Lfont"};

    std::vector<_ZS_OBJID> documentFonts;
    for (const char16_t* name : {u"Serif", u"Sans"})
    {
        ASSERT_EQ(L_PGOpenPage(page), ZE_OK);
        ASSERT_EQ(L_LFOpenLFont(font), ZE_OK);
        ASSERT_EQ(L_LFSetFontName(font, name), ZE_OK);
        L_LFCloseLFont(font);
        L_PGClosePage(page);
        manager->NewModification(editor, Message(MT_Modification, MI_ModifyObject, font, L_OT_LFONT));

        ASSERT_TRUE(document.m_dFontByLId.contains(font));
        const VimaDFontPtr documentFont = document.m_dFontByLId.at(font);
        ASSERT_FALSE(IsNullId(documentFont->m_ownID)) << "saved";
        EXPECT_EQ(StoredFontName(documentFont->m_ownID), name);
        documentFonts.push_back(documentFont->m_ownID);
        EXPECT_TRUE(formatter.m_notification->m_watchedObjects.contains(font));

        // The editor hears the two messages the formatter posts, and so does every other client, which also finds
        // them among its pending modifications after the editor's change.
        ASSERT_FALSE(editorSink.m_heard.empty());
        EXPECT_EQ(editorSink.m_heard.back().size(), 2u);
        EXPECT_EQ(otherSink.m_heard.size(), documentFonts.size() * 2);
        ZFMMessageList pending;
        manager->GetModificationList(other, pending);
        ASSERT_EQ(pending.size(), 3u) << "the editor's change and the formatter's two";
        const auto message = pending.begin();
        EXPECT_EQ(std::next(message)->GetId(), MI_NewObject);
        EXPECT_EQ(std::next(message)->GetObjId(), documentFont->m_ownID);
        EXPECT_EQ(std::next(message)->GetObjType(), L_OT_DFONT);
        EXPECT_EQ(std::next(message, 2)->GetId(), MI_ModifyObject);
        EXPECT_EQ(std::next(message, 2)->GetObjId(), document.m_ownID);
        EXPECT_EQ(std::next(message, 2)->GetObjType(), L_OT_LOGDOC);
    }
    // The font's first document font stood for it alone and went with the change.
    EXPECT_NE(documentFonts[0], documentFonts[1]);
    EXPECT_EQ(document.m_fonts.size(), 1u);
    document.CloseLogDoc();
    manager->UnRegisterClient(other);
    manager->UnRegisterClient(editor);
    ZFMFormatterMgr::ReleaseFormatterMgr(m_storage);
}
