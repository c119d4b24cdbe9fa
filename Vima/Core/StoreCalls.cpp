#include "Vima/Core/StoreCalls.h"

#include <mutex>
#include <string>

namespace
{
struct OpenEntry
{
    std::string module;
    std::string sourceFile;
    int32_t line = 0;
    int32_t indent = 0;
};

std::mutex g_receiverLock;
ZeltoLogReceiver g_receiver;
thread_local OpenEntry t_entry;

void Deliver(const ZeltoLogRecord& record)
{
    ZeltoLogReceiver receiver;
    {
        const std::lock_guard lock(g_receiverLock);
        receiver = g_receiver;
    }
    if (receiver)
        receiver(record);
}

ZeltoLogRecord EntryRecord(ZeltoLogEvent event)
{
    ZeltoLogRecord record;
    record.event = event;
    record.module = t_entry.module;
    record.sourceFile = t_entry.sourceFile;
    record.line = t_entry.line;
    record.indent = t_entry.indent;
    return record;
}

const char* Named(int32_t value, std::initializer_list<const char*> names)
{
    if (value < 0 || static_cast<size_t>(value) >= names.size())
        return "Unknown";
    return names.begin()[value];
}
} // namespace

_ZE_ERROR L_NewLog(const char* module, const char* sourceFile, int32_t line, int32_t indent)
{
    t_entry = {module ? module : "", sourceFile ? sourceFile : "", line, indent};
    Deliver(EntryRecord(ZeltoLogEvent::Open));
    return ZE_OK;
}

_ZE_ERROR L_WriteStrLog(const char* text)
{
    ZeltoLogRecord record = EntryRecord(ZeltoLogEvent::Text);
    record.text = text ? text : "";
    Deliver(record);
    return ZE_OK;
}

_ZE_ERROR L_WriteIntLog(int32_t value)
{
    ZeltoLogRecord record = EntryRecord(ZeltoLogEvent::Value);
    record.value = value;
    Deliver(record);
    return ZE_OK;
}

_ZE_ERROR L_NewError(const char* module, const char* sourceFile, int32_t line, const char* text, int32_t error,
                     _ZS_OBJID id, int32_t indent)
{
    ZeltoLogRecord record;
    record.event = ZeltoLogEvent::Error;
    record.module = module ? module : "";
    record.sourceFile = sourceFile ? sourceFile : "";
    record.line = line;
    record.indent = indent;
    record.text = text ? text : "";
    record.error = error;
    record.id = id;
    Deliver(record);
    return ZE_OK;
}

void ZeltoSetLogReceiver(ZeltoLogReceiver receiver)
{
    const std::lock_guard lock(g_receiverLock);
    g_receiver = std::move(receiver);
}

const char* L_GetFontFamilyName(int32_t family)
{
    return Named(family, {"L_FFDONTCARE", "L_FF_ROMAN", "L_FF_SWISS", "L_FF_MODERN", "L_FF_SCRIPT", "L_FF_DECORATIVE"});
}

const char* L_GetFontPitchName(int32_t pitch)
{
    return Named(pitch, {"L_FP_DEFAULT", "L_FP_FIXED", "L_FP_VARIABLE"});
}

const char* L_GetFontStyleName(int32_t style)
{
    return Named(style, {"L_FS_NONE", "L_FS_BOLD", "L_FS_ITALIC", "L_FS_BOLDITALIC"});
}

const char* L_GetUnderlineName(int32_t underline)
{
    return Named(underline, {"L_UL_NONE", "L_UL_SINGLE", "L_UL_DOUBLE"});
}

const char* L_GetStrikethroughName(int32_t strikethrough)
{
    return Named(strikethrough, {"L_ST_NONE", "L_ST_SINGLE"});
}

const char* L_GetSuperScriptName(int32_t subSuperScript)
{
    return Named(subSuperScript, {"Unknown", "L_SU_NONE", "L_SU_SUBSCRIPT", "L_SU_SUPERSCRIPT", "L_SU_DROPCAP"});
}

const char* L_GetLanguageName(int32_t language)
{
    return language == L_LANGUAGE_NOSET ? "L_LANGUAGE_NOSET" : "Unknown";
}
