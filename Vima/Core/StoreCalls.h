// The store's log and name calls that the mirror and the formatters use, declared as the store declares them.
//
// These stand in for Zelto/ZeltoLog.h and Zelto/ZeltoNames.h until those headers are part of this tree; when they
// are, this header becomes two includes and StoreCalls.cpp goes away. The receiver interface matches the store's,
// so code and tests written against it keep working.
//
// Any thread may call. The receiver runs on the calling thread and must not throw.
#pragma once

#include "Zelto/Zelto.h"

#include <functional>
#include <string_view>

// Opens an entry: the module ("VIMA", "DF", ...), the source file and line, and an indent level.
_ZE_ERROR L_NewLog(const char* module, const char* sourceFile, int32_t line, int32_t indent);
// Adds text, or a number, to this thread's open entry.
_ZE_ERROR L_WriteStrLog(const char* text);
_ZE_ERROR L_WriteIntLog(int32_t value);
// Posts an error: where it happened, the text of the failed call, its code and the object concerned.
_ZE_ERROR L_NewError(const char* module, const char* sourceFile, int32_t line, const char* text, int32_t error,
                     _ZS_OBJID id, int32_t indent);

// Texts for the store's codes; each returns a static string, never null; a value without a name gives "Unknown".
const char* L_GetFontFamilyName(int32_t family);
const char* L_GetFontPitchName(int32_t pitch);
const char* L_GetFontStyleName(int32_t style);
const char* L_GetUnderlineName(int32_t underline);
const char* L_GetStrikethroughName(int32_t strikethrough);
const char* L_GetSuperScriptName(int32_t subSuperScript);
const char* L_GetLanguageName(int32_t language);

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

// Installs the receiver (an empty one removes it).
void ZeltoSetLogReceiver(ZeltoLogReceiver receiver);
