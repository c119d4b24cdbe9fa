// Named tunables: process-wide values that a library declares with their defaults, usually as objects built
// when it is loaded. A tunable with a name takes its value from section "Tunables" of "Formatter.ini" (found as
// TorbellSettings.h says), read once on the first use of any tunable; without a file or a key, or with a value
// that does not read, it keeps the value its host supplied (SupplyTunable), else its default. An unnamed tunable
// always has its default.
//
// Reading a tunable is safe from any thread. ReloadTunables is for set-up (a host or a test that has just written
// the file) and must not run while other threads read text tunables.
#pragma once

#include "Torbell/TorbellApi.h"

#include <atomic>
#include <string>
#include <vector>

// An integer tunable. The last two arguments are a short description and a help text, both optional.
class TORBELL_API INT_THRESHOLD
{
public:
    INT_THRESHOLD(const char* name, int defaultValue, const char* description, const char* help);
    ~INT_THRESHOLD();
    INT_THRESHOLD(const INT_THRESHOLD&) = delete;
    INT_THRESHOLD& operator=(const INT_THRESHOLD&) = delete;

    // The current value: the file's when it gives one, else the host's, else the default.
    operator int() const;
    const std::string& Name() const { return m_name; }
    int Default() const { return m_default; }

    // Used by the tunables' file reader.
    void Assign(const std::string* text);

private:
    std::string m_name;
    int m_default;
    std::atomic<int> m_value;
};

// A text tunable (typically a path) of at most size - 1 characters. With a buffer the value is also kept there
// (the buffer must hold size characters and outlive the tunable); with a null buffer the tunable keeps its own.
// A value from the file that does not fit is refused whole, never cut, so a path is never shortened into another.
class TORBELL_API ARRAY_THRESHOLD
{
public:
    ARRAY_THRESHOLD(const char* name, char* buffer, int size, const char* description, const char* help);
    ~ARRAY_THRESHOLD();
    ARRAY_THRESHOLD(const ARRAY_THRESHOLD&) = delete;
    ARRAY_THRESHOLD& operator=(const ARRAY_THRESHOLD&) = delete;

    // The current text, NUL-terminated; "" when the tunable holds no value.
    operator const char*() const;
    bool HasValue() const;
    const std::string& Name() const { return m_name; }
    int Size() const { return m_size; }

    // Used by the tunables' file reader.
    void Assign(const std::string* text);

private:
    char* Storage() const;

    std::string m_name;
    char* m_buffer;
    int m_size;
    mutable std::vector<char> m_own;
};

namespace torbell
{
// The section of "Formatter.ini" that named tunables are read from.
inline constexpr const char* TUNABLES_SECTION = "Tunables";
// Reads the file again and gives every named tunable its value anew.
TORBELL_API void ReloadTunables();
// A host's own value for the integer tunables of a name (matched without regard to case), for those that exist
// and those made later: it stands in for their declared default, and the file still overrides it. For set-up,
// like ReloadTunables.
TORBELL_API void SupplyTunable(const std::string& name, int value);
} // namespace torbell
