// An editor and a viewer at the manager of a formatted page, with the manager's own real-time formatter in reach,
// so that a test can send commands as a client does and compare the formatter's open page with the store.
#pragma once

#include "Tests/Formatter/RTPageFormatter/RTLayoutOutline.h"
#include "Tests/Formatter/RTPageFormatter/RTTestPage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace editor_page
{
// The formatter the manager made last: set by the factory below while a fixture builds its manager.
inline CRTPageFormatter* g_made = nullptr;

inline std::unique_ptr<ZFMRealTimeFormatter> MakeWatchedFormatter()
{
    auto formatter = std::make_unique<CRTPageFormatter>(L_NULL_ID, nullptr);
    g_made = formatter.get();
    return formatter;
}
} // namespace editor_page

inline ZFMMessage WithIdList(ZFMMessage message, std::vector<_ZS_OBJID> ids)
{
    auto attr = std::make_unique<ZFMObjIdListMsgAttr>();
    attr->SetValue(std::move(ids));
    message.AddAttr(0u, std::move(attr));
    return message;
}

inline ZFMMessage WithIntAttr(ZFMMessage message, uint32_t attrId, int32_t value)
{
    message.AddAttr(attrId, std::make_unique<ZFMIntMsgAttr>(value));
    return message;
}

// Runs the change on the page header's physical page, opened around it.
template <class Change>
void ChangePhysicalPage(_ZS_OBJID header, Change change)
{
    _ZS_OBJID physical{};
    L_PGGetPhysicalPage(header, &physical);
    L_PPGOpenLPhysicalPage(physical);
    change(physical);
    L_PPGCloseLPhysicalPage(physical);
}

class EditorOnPage
{
public:
    EditorOnPage(const char* drawing, _ZS_OBJID storage, void (*addToSource)(_ZS_OBJID) = nullptr) : m_storage(storage)
    {
        const _ZS_OBJID source = PageFromSketch(drawing);
        if (addToSource)
            addToSource(source);
        m_source = source;
        m_target = L_NewZeltoPage("*target", L_ZP_CREATE);
        m_formatted = DoPageFormat(m_source, m_target, nullptr) == PFORMAT_OK;
        const auto previous = ZFMSetRealTimeFormatterFactory(&editor_page::MakeWatchedFormatter);
        editor_page::g_made = nullptr;
        manager = ZFMFormatterMgr::GetFormatterMgr(m_storage);
        formatter = editor_page::g_made;
        ZFMSetRealTimeFormatterFactory(previous);
        editor = manager->RegisterClient(&editorSink);
        viewer = manager->RegisterClient(&viewerSink);
        Run({Command(MI_ReadPage, m_target)});
    }
    ~EditorOnPage()
    {
        ZFMFormatterMgr::ReleaseFormatterMgr(m_storage);
        L_CloseZeltoPage(m_target);
        L_CloseZeltoPage(m_source);
    }
    EditorOnPage(const EditorOnPage&) = delete;
    EditorOnPage& operator=(const EditorOnPage&) = delete;

    bool Ready() const { return m_formatted && formatter && formatter->LogPage(); }
    _ZS_OBJID Page() const { return m_target; }

    ZFMMessageList Run(std::initializer_list<ZFMMessage> messages)
    {
        ZFMMessageList command;
        for (const ZFMMessage& message : messages)
            command.AddMessage(message);
        ZFMMessageList result;
        manager->DoCommand(editor, command, result);
        return result;
    }
    std::vector<int> Codes(const ZFMMessage& message) { return ResultCodes(Run({message})); }
    std::vector<int> Undo() { return Codes(Command(MI_Undo, L_NULL_ID)); }
    std::vector<int> Redo() { return Codes(Command(MI_Redo, L_NULL_ID)); }

    // The page as the store holds it, read afresh, and as the formatter holds it open.
    std::string Stored() const
    {
        const LoadedPage loaded(m_target);
        return LayoutOutline(*loaded.header);
    }
    std::string Open() const { return LayoutOutline(*formatter->PageHeader()); }
    // Every field of every object, the open page against a fresh load.
    bool OpenEqualsStored() const { return TreeOutline(*formatter->PageHeader()) == StoreOutline(m_target); }
    // Undo gives back the stored page before a command and redo the page after it, the open page equal to a fresh
    // load each time.
    void ExpectUndoAndRedo(const std::string& before, const std::string& after)
    {
        EXPECT_EQ(Undo(), std::vector<int>{RT_OK});
        EXPECT_EQ(Stored(), before);
        EXPECT_TRUE(OpenEqualsStored());
        EXPECT_EQ(Redo(), std::vector<int>{RT_OK});
        EXPECT_EQ(Stored(), after);
        EXPECT_TRUE(OpenEqualsStored());
    }

    // The open page's page-level objects of a class, in child order.
    std::vector<VimaPtr> PageObjects(tagVN type) const
    {
        std::vector<VimaPtr> out;
        for (const VimaPtr& child : formatter->LogPage()->Children())
            if (child->GetType() == type)
                out.push_back(child);
        return out;
    }

    ZFMFormatterMgr* manager = nullptr;
    CRTPageFormatter* formatter = nullptr;
    HearingSink editorSink;
    HearingSink viewerSink;
    uint32_t editor = 0;
    uint32_t viewer = 0;

private:
    _ZS_OBJID m_storage;
    _ZS_OBJID m_source{};
    _ZS_OBJID m_target{};
    bool m_formatted = false;
};
