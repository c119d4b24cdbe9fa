// A formatted page, a manager with two clients and the helpers the real-time formatter's tests share.
#pragma once

#include "Formatter/Formatter.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Tests/Support/LoadedPage.h"
#include "Tests/Support/PageSketch.h"
#include "Tests/Support/TreeOutline.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Two areas side by side over a multi-column that runs across the page.
inline constexpr const char* TWO_OVER_ONE = R"(
    First paragraph runs on       The second column
    to its second line.           starts here and
                                  goes on.


    A wide paragraph below runs across the page
    and ends here.)";

// Two paragraphs side by side.
inline constexpr const char* TWO_COLUMNS = R"(
    First paragraph runs on      The second column
    to its second line.          starts here.)";

// One text zone of four lines; with the stored objects of the zone tests a table zone lies well below it.
inline constexpr const char* FOUR_LINES = R"(
    First line of the text
    second line goes here
    third line runs on
    and the fourth ends it.)";

// A sketched page formatted into a page of its own; both closed at the end.
struct FormattedPage
{
    explicit FormattedPage(const char* drawing)
        : source(PageFromSketch(drawing)), target(L_NewZeltoPage("*target", L_ZP_CREATE))
    {
        formatted = DoPageFormat(source, target, nullptr) == PFORMAT_OK;
    }
    ~FormattedPage()
    {
        L_CloseZeltoPage(target);
        L_CloseZeltoPage(source);
    }
    FormattedPage(const FormattedPage&) = delete;
    FormattedPage& operator=(const FormattedPage&) = delete;

    _ZS_OBJID source;
    _ZS_OBJID target;
    bool formatted = false;
};

// The page as the store holds it now, read afresh.
inline std::string StoreOutline(_ZS_OBJID page)
{
    const LoadedPage loaded(page);
    return TreeOutline(*loaded.header);
}

// A client that records every message it hears, as "id" with the first int attribute when there is one.
class HearingSink : public ZFMSendNotification
{
public:
    bool Send(const ZFMMessageList& list) override
    {
        const std::scoped_lock guard(m_lock);
        for (const ZFMMessage& message : list)
            m_heard.push_back(message);
        return true;
    }
    std::vector<ZFMMessage> Heard(ZFMMessageId id) const
    {
        const std::scoped_lock guard(m_lock);
        std::vector<ZFMMessage> out;
        for (const ZFMMessage& message : m_heard)
            if (message.GetId() == id)
                out.push_back(message);
        return out;
    }
    std::vector<ZFMMessage> All() const
    {
        const std::scoped_lock guard(m_lock);
        return m_heard;
    }
    void Forget()
    {
        const std::scoped_lock guard(m_lock);
        m_heard.clear();
    }

private:
    mutable std::mutex m_lock;
    std::vector<ZFMMessage> m_heard;
};

inline ZFMMessage Command(ZFMMessageId id, _ZS_OBJID object)
{
    ZFMMessage message(MT_Command);
    message.SetId(id);
    message.SetObjId(object);
    return message;
}

// The codes of a result list holding exactly one result message; a second one or none gives {-1}.
std::vector<int> ResultCodes(const ZFMMessageList& result);

// A real-time formatter driven directly on a formatted page, beside a manager of its own storage with an editor and
// a viewer, so that a test can record changes as a handler does or stand in its own area formatter. The page is
// open once the fixture is set up.
class DirectFormatterTest : public ::testing::Test
{
protected:
    DirectFormatterTest(const char* drawing, _ZS_OBJID storageId) : page(drawing), storage(storageId) {}

    void SetUp() override
    {
        ASSERT_TRUE(page.formatted);
        const auto previous = ZFMSetRealTimeFormatterFactory(nullptr);
        manager = ZFMFormatterMgr::GetFormatterMgr(storage);
        ZFMSetRealTimeFormatterFactory(previous);
        ASSERT_NE(manager, nullptr);
        formatter = std::make_unique<CRTPageFormatter>(storage, manager);
        editor = manager->RegisterClient(&editorSink);
        viewer = manager->RegisterClient(&viewerSink);
        ASSERT_EQ(Run(Command(MI_ReadPage, page.target)), std::vector<int>{});
        ASSERT_TRUE(formatter->LogPage());
    }
    void TearDown() override
    {
        formatter.reset();
        ZFMFormatterMgr::ReleaseFormatterMgr(storage);
    }

    // One command from the editor, carried out by the formatter; the codes of its result.
    std::vector<int> Run(const ZFMMessage& message)
    {
        ZFMMessageList list;
        list.AddMessage(message);
        ZFMCommand command(manager);
        command.SetClient(editor);
        command.NewCommand(list);
        formatter->ProcessCommand(command);
        command.EndCommand(false);
        ZFMMessageList result;
        command.GetResult(result);
        return ResultCodes(result);
    }

    FormattedPage page;
    const _ZS_OBJID storage;
    ZFMFormatterMgr* manager = nullptr;
    std::unique_ptr<CRTPageFormatter> formatter;
    HearingSink editorSink;
    HearingSink viewerSink;
    uint32_t editor = 0;
    uint32_t viewer = 0;
};

// The command that gives a page-level object the one rectangle as its new shape.
inline ZFMMessage Resize(_ZS_OBJID object, const _ZS_RECT& to)
{
    ZFMMessage message = Command(MI_ResizingPTLO, object);
    _ZS_SHAPE shape{};
    shape.boundingBox = to;
    message.AddAttr(0, std::make_unique<ZFMShapeMsgAttr>(shape));
    return message;
}

inline std::vector<int> ResultCodes(const ZFMMessageList& result)
{
    if (result.size() != 1 || result.front().GetId() != MI_EndCommand)
        return {-1};
    std::vector<int> codes;
    for (uint32_t id = 0; id < result.front().GetAttrCount(); ++id)
        if (const auto* attr = dynamic_cast<const ZFMErrorCodeMsgAttr*>(result.front().GetAttr(id)))
            codes.push_back(attr->GetValue());
    return codes;
}

inline int IntAttr(const ZFMMessage& message)
{
    const auto* attr = dynamic_cast<const ZFMIntMsgAttr*>(message.GetAttr(0u));
    return attr ? attr->GetValue() : -1;
}
