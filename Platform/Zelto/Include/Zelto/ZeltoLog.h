// The store's log: entries opened by L_NewLog and filled by L_WriteStrLog / L_WriteIntLog, and errors posted by
// L_NewError. A host installs one receiver; without one every call costs a branch and prints nothing.
//
// Any thread may log. Each thread has its own open entry, so the writes of two threads never mix; every write is
// handed to the receiver at once with the header of its entry. The receiver runs on the logging thread, outside
// the store lock, and must not throw.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <functional>
#include <string_view>

// Opens an entry: the module ("VIMA", "DF", ...), the source file and line, and an indent level.
ZELTO_API _ZE_ERROR L_NewLog(const char* module, const char* sourceFile, int32_t line, int32_t indent);
// Adds text, or a number, to this thread's open entry.
ZELTO_API _ZE_ERROR L_WriteStrLog(const char* text);
ZELTO_API _ZE_ERROR L_WriteIntLog(int32_t value);
// Posts an error: where it happened, the text of the failed call, its code and the object concerned.
ZELTO_API _ZE_ERROR L_NewError(const char* module, const char* sourceFile, int32_t line, const char* text,
                               int32_t error, _ZS_OBJID id, int32_t indent);

// ---- For the host -------------------------------------------------------------------------------------------

enum class ZeltoLogEvent : int32_t
{
    Open,  // L_NewLog: the entry's header, no text
    Text,  // L_WriteStrLog: `text`
    Value, // L_WriteIntLog: `value`
    Error, // L_NewError: header, `text`, `error` and `id`
};

// One call as the receiver sees it. The strings live only during the call.
struct ZeltoLogRecord
{
    ZeltoLogEvent event = ZeltoLogEvent::Open;
    std::string_view module;
    std::string_view sourceFile;
    int32_t line = 0;
    int32_t indent = 0;
    std::string_view text;
    int32_t value = 0;
    int32_t error = 0;
    _ZS_OBJID id{};
};

using ZeltoLogReceiver = std::function<void(const ZeltoLogRecord&)>;

// Installs the receiver (an empty one removes it). Safe while other threads log.
ZELTO_API void ZeltoSetLogReceiver(ZeltoLogReceiver receiver);
