// The host's structured-dump interface: a dump is one BeginObject and its EndObject around the object's values and
// nested objects. The host implements it; the mirror only calls it, on the thread that dumps.
#pragma once

#include <cstdint>

class IObjDump
{
public:
    virtual void BeginObject(const char* name) = 0;
    virtual void EndObject() = 0;
    virtual void WriteWString(const char* key, const char16_t* value) = 0;
    virtual void WriteShort(const char* key, int16_t value) = 0;
    virtual void WriteInt(const char* key, int32_t value) = 0;
    virtual void WriteString(const char* key, const char* value) = 0;

protected:
    ~IObjDump() = default;
};
