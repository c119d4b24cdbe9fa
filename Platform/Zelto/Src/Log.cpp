// The store's log: each write goes to the host's receiver at once, with the header of its thread's entry.
#include "Zelto/ZeltoLog.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace
{

struct Receiver
{
    std::mutex lock;
    std::shared_ptr<const ZeltoLogReceiver> current;
    std::atomic<bool> installed{false};
};

Receiver& TheReceiver()
{
    static Receiver receiver;
    return receiver;
}

// The entry that L_NewLog opened on this thread; later writes carry its header.
struct OpenEntry
{
    std::string module;
    std::string sourceFile;
    int32_t line = 0;
    int32_t indent = 0;
};

thread_local OpenEntry t_entry;

std::string_view View(const char* text)
{
    return text == nullptr ? std::string_view{} : std::string_view{text};
}

void Deliver(ZeltoLogRecord record)
{
    std::shared_ptr<const ZeltoLogReceiver> receiver;
    {
        std::scoped_lock lock(TheReceiver().lock);
        receiver = TheReceiver().current;
    }
    if (!receiver)
        return;
    if (record.event == ZeltoLogEvent::Text || record.event == ZeltoLogEvent::Value)
    {
        record.module = t_entry.module;
        record.sourceFile = t_entry.sourceFile;
        record.line = t_entry.line;
        record.indent = t_entry.indent;
    }
    (*receiver)(record);
}

bool Listening()
{
    return TheReceiver().installed.load(std::memory_order_acquire);
}

} // namespace

void ZeltoSetLogReceiver(ZeltoLogReceiver receiver)
{
    Receiver& state = TheReceiver();
    std::scoped_lock lock(state.lock);
    const bool any = static_cast<bool>(receiver);
    state.current = any ? std::make_shared<const ZeltoLogReceiver>(std::move(receiver)) : nullptr;
    state.installed.store(any, std::memory_order_release);
}

_ZE_ERROR L_NewLog(const char* module, const char* sourceFile, int32_t line, int32_t indent)
{
    if (!Listening())
        return ZE_OK;
    // The entry's strings keep their room from one entry to the next, so that logging allocates nothing.
    t_entry.module.assign(View(module));
    t_entry.sourceFile.assign(View(sourceFile));
    t_entry.line = line;
    t_entry.indent = indent;
    ZeltoLogRecord record;
    record.event = ZeltoLogEvent::Open;
    record.module = t_entry.module;
    record.sourceFile = t_entry.sourceFile;
    record.line = line;
    record.indent = indent;
    Deliver(record);
    return ZE_OK;
}

_ZE_ERROR L_WriteStrLog(const char* text)
{
    if (!Listening())
        return ZE_OK;
    ZeltoLogRecord record;
    record.event = ZeltoLogEvent::Text;
    record.text = View(text);
    Deliver(record);
    return ZE_OK;
}

_ZE_ERROR L_WriteIntLog(int32_t value)
{
    if (!Listening())
        return ZE_OK;
    ZeltoLogRecord record;
    record.event = ZeltoLogEvent::Value;
    record.value = value;
    Deliver(record);
    return ZE_OK;
}

_ZE_ERROR L_NewError(const char* module, const char* sourceFile, int32_t line, const char* text, int32_t error,
                     _ZS_OBJID id, int32_t indent)
{
    if (!Listening())
        return ZE_OK;
    ZeltoLogRecord record;
    record.event = ZeltoLogEvent::Error;
    record.module = View(module);
    record.sourceFile = View(sourceFile);
    record.line = line;
    record.indent = indent;
    record.text = View(text);
    record.error = error;
    record.id = id;
    Deliver(record);
    return ZE_OK;
}
