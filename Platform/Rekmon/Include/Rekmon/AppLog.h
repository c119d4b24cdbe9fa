// The application log: named logs written as records, with timers, structured dump objects and drawings.
//
// The log library is a run-time module ("rekmon.dll"), loaded by name and entered through CreateRekmon. Its
// settings file names where everything goes; without that file the factory refuses to open and nothing is ever
// written. Every object here is handed out by the library and given back with Release(); the caller never
// deletes one. All objects may be used from any thread: a log keeps one record under construction per thread,
// so records written by several threads at once never mix.
#pragma once

#include <cstdint>

// Control codes that frame one record of a log (see IAppLog).
inline constexpr int APPLOG_RECORD_END = 1;
inline constexpr int APPLOG_RECORD_BEGIN = 2;
inline constexpr int APPLOG_RECORD_SOURCE = 3;
// Severity marks that may follow a record's source line; a record without one is plain.
inline constexpr int APPLOG_KIND_INFO = 'i';         // 105: information, such as entering a function
inline constexpr int APPLOG_KIND_ERROR = 'e';        // 101
inline constexpr int APPLOG_KIND_FAILED_CHECK = 'h'; // 104: a condition the caller expected did not hold

// A structured dump: nested objects of keyed values, each closed object followed by EndLine. The one dump interface
// of the system: the manager's messages and the mirror's nodes and shapes write to the same objects.
class IObjDump
{
public:
    virtual void BeginObject(const char* className) = 0;
    virtual void WriteString(const char* key, const char* value) = 0;
    virtual void WriteWString(const char* key, const char16_t* value) = 0;
    virtual void WriteShort(const char* key, int16_t value) = 0;
    virtual void WriteInt(const char* key, int32_t value) = 0;
    virtual void WriteBool(const char* key, bool value) = 0;
    virtual void EndObject() = 0;
    virtual void EndLine() = 0;
    virtual void Release() = 0;

protected:
    ~IObjDump() = default;
};

// A drawing of rectangles in page units, numbered by the caller.
class IAppLogDrawing
{
public:
    virtual void BeginDrawing(int number) = 0;
    virtual void DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void EndDrawing() = 0;
    virtual void Release() = 0;

protected:
    ~IAppLogDrawing() = default;
};

// One named log. A record is one chain of calls:
//   PutChar(APPLOG_RECORD_BEGIN)->PutChar(APPLOG_RECORD_SOURCE)->PutString(file)->PutInt(line)
//   [->PutChar(kind)] ->PutString(text)->PutInt(value)... ->PutChar(APPLOG_RECORD_END)
// Texts and integers after the source line make up the record's message; a record only reaches the output when
// it is ended.
class IAppLog
{
public:
    virtual IAppLog* PutChar(int code) = 0;
    virtual IAppLog* PutInt(int value) = 0;
    virtual IAppLog* PutString(const char* text) = 0;

    // Timers measure wall time in milliseconds. CreateTimer gives the new timer's id; ResetTimer clears it and
    // StartTimer starts it; GetTimerValue reads the time between start and stop.
    virtual IAppLog* CreateTimer(const char* name, int* id) = 0;
    virtual IAppLog* ResetTimer(int id) = 0;
    virtual IAppLog* StartTimer(int id) = 0;
    virtual IAppLog* StopTimer(int id) = 0;
    virtual int GetTimerValue(int id) = 0;
    virtual IAppLog* RemoveTimer(int id) = 0;

    virtual void Release() = 0;

protected:
    ~IAppLog() = default;
};

// The log library's entry object.
class IAppLogFactory
{
public:
    // Opens the settings file of that plain name from the configuration folder; 0 when it was read. Until it
    // succeeds every other operation answers an error and hands out nothing.
    virtual int OpenSettings(const char* fileName) = 0;
    // Fills *log with the named log (null on failure); 0 on success.
    virtual int OpenLog(const char* name, IAppLog** log) = 0;
    virtual int GetObjDump(const char* name, IObjDump** dump) = 0;
    virtual int GetDrawing(const char* name, IAppLogDrawing** drawing) = 0;
    virtual void Release() = 0;

protected:
    ~IAppLogFactory() = default;
};

// The module's entry, found by name: fills *factory with a new factory; 0 on success.
using CreateRekmonFn = int (*)(IAppLogFactory** factory);
inline constexpr const char* APPLOG_MODULE_NAME = "rekmon.dll";
inline constexpr const char* APPLOG_ENTRY_NAME = "CreateRekmon";
inline constexpr const char* APPLOG_SETTINGS_FILE = "KvxaAppLog.ini";
