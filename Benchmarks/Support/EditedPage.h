// What the editing benchmarks share: lines of words for their drawings, and a formatted page with its manager and
// an editor client that sends one command at a time, as an editor does, and hears the reports without keeping them.
#pragma once

#include "Formatter/Formatter.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Tests/Support/PageSketch.h"
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench
{

// The words from next on, as many as fit a line of width letters; a line ends up to three letters short of it, as
// next says, so that lines end in different places. Next moves past the words taken.
inline std::string WordsLine(const std::vector<std::string>& words, size_t& next, int width)
{
    std::string text;
    while (true)
    {
        const std::string add = (text.empty() ? "" : " ") + words[next % words.size()];
        if (static_cast<int>(text.size() + add.size()) > width - 1 - static_cast<int>(next % 3))
            break;
        text += add;
        ++next;
    }
    return text;
}

inline ZFMMessage Command(ZFMMessageId id, _ZS_OBJID object)
{
    ZFMMessage message(MT_Command);
    message.SetId(id);
    message.SetObjId(object);
    return message;
}

// The drawing formatted into a fresh page, and the manager of the storage with an editor client registered. The
// manager's real-time formatter comes from the factory given, or from its own when none is.
class EditedPage
{
public:
    explicit EditedPage(const std::string& drawing, _ZS_OBJID storage, void (*addToSource)(_ZS_OBJID) = nullptr,
                        ZFMRealTimeFormatterFactory factory = nullptr)
        : m_storage(storage), m_source(PageFromSketch(drawing)), m_target(L_NewZeltoPage("*target", L_ZP_CREATE))
    {
        if (addToSource)
            addToSource(m_source);
        m_formatted = DoPageFormat(m_source, m_target, nullptr) == PFORMAT_OK;
        const auto previous = factory ? ZFMSetRealTimeFormatterFactory(factory) : nullptr;
        m_manager = ZFMFormatterMgr::GetFormatterMgr(m_storage);
        if (factory)
            ZFMSetRealTimeFormatterFactory(previous);
        if (m_manager)
            m_editor = m_manager->RegisterClient(&m_sink);
    }
    ~EditedPage()
    {
        ZFMFormatterMgr::ReleaseFormatterMgr(m_storage);
        L_CloseZeltoPage(m_target);
        L_CloseZeltoPage(m_source);
    }
    EditedPage(const EditedPage&) = delete;
    EditedPage& operator=(const EditedPage&) = delete;

    bool Ready() const { return m_formatted && m_manager; }
    _ZS_OBJID Page() const { return m_target; }

    // True when the command answered with codes, each of them success.
    bool Run(const ZFMMessage& message)
    {
        ZFMMessageList command;
        command.AddMessage(message);
        ZFMMessageList result;
        m_manager->DoCommand(m_editor, command, result);
        if (result.size() != 1)
            return false;
        for (uint32_t id = 0; id < result.front().GetAttrCount(); ++id)
            if (const auto* code = dynamic_cast<const ZFMErrorCodeMsgAttr*>(result.front().GetAttr(id));
                !code || static_cast<int>(code->GetValue()) != RT_OK)
                return false;
        return result.front().GetAttrCount() > 0;
    }
    bool Undo() { return Run(Command(MI_Undo, L_NULL_ID)); }

private:
    // A client that hears the reports and keeps none of them.
    class QuietSink : public ZFMSendNotification
    {
    public:
        bool Send(const ZFMMessageList&) override { return true; }
    };

    _ZS_OBJID m_storage;
    _ZS_OBJID m_source;
    _ZS_OBJID m_target;
    bool m_formatted = false;
    ZFMFormatterMgr* m_manager = nullptr;
    QuietSink m_sink;
    uint32_t m_editor = 0;
};

enum class Timed
{
    Command,
    Undo,
};

// Each iteration runs the command and then its undo, so that the page is the same for the next one, and times the
// one asked for.
inline void CommandAndUndo(benchmark::State& state, EditedPage& page, const ZFMMessage& command, Timed timed)
{
    for (auto _ : state)
    {
        if (timed == Timed::Undo)
            state.PauseTiming();
        const bool done = page.Run(command);
        if (timed == Timed::Undo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        const bool undone = page.Undo();
        if (timed == Timed::Command)
            state.ResumeTiming();
        if (!done || !undone)
        {
            state.SkipWithError("the command or its undo failed");
            break;
        }
    }
}

} // namespace bench
