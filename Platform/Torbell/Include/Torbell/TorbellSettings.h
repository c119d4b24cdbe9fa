// Settings files and the values read from them with defaults in the caller's code.
//
// A settings file is looked for in $FORMATTER_CONFIG_DIR when that is set, else in the user's configuration
// folder ($XDG_CONFIG_HOME/formatter, or ~/.config/formatter), and never in the working folder: the files name
// files to write. A missing file, a missing key or a value that does not read as the asked type gives the default.
// Sections and keys match without regard to ASCII case; a key given twice keeps its first value.
//
// A location is made by one caller, read by any thread, and freed by the caller that made it. Every function is
// safe from any thread.
#pragma once

#include "Torbell/TorbellApi.h"

#include <cstdint>
#include <optional>
#include <string>

namespace torbell
{
// The folder that settings files are looked for in; empty when neither variable nor home folder is known.
TORBELL_API std::string ConfigFolder();
// The path of a settings file of that plain name in the configuration folder, when it exists.
TORBELL_API std::optional<std::string> FindConfigFile(const std::string& fileName);
} // namespace torbell

// A settings location: which file the default values come from. 0 is no location.
using DEFAULT_LOCATION_ID = int32_t;

// Where SetDefaultLocation looks for the file.
enum DefaultLocationKind : int
{
    DEFAULT_LOCATION_CONFIG_FOLDER = 1, // the user's configuration folder, as above
};

// A new location that reads no file yet, so every value is its default.
TORBELL_API DEFAULT_LOCATION_ID CreateDefaultLocationId();
// Points the location at the settings file of that plain name and reads it. 0 when the file was read,
// TORBELL_NOT_FOUND when there is none (the location then gives defaults), else another TorbellResult code.
TORBELL_API int SetDefaultLocation(const char* fileName, int kind, DEFAULT_LOCATION_ID location);
// Forgets the location; an unknown or freed id is ignored.
TORBELL_API void FreeDefaultLocationId(DEFAULT_LOCATION_ID location);

// The value of the key in the section, or the default. An unknown location gives the default.
TORBELL_API std::string GetDefaultValue(const char* section, const char* key, const char* defaultValue,
                                        DEFAULT_LOCATION_ID location);
// Whole decimal numbers only ("12", "-3"); anything else gives the default.
TORBELL_API int GetDefaultValue(const char* section, const char* key, int defaultValue, DEFAULT_LOCATION_ID location);
// "1", "true", "yes", "on" and "0", "false", "no", "off", in any case; anything else gives the default.
TORBELL_API bool GetDefaultValue(const char* section, const char* key, bool defaultValue, DEFAULT_LOCATION_ID location);

namespace torbell
{

// A location for one scope: made and pointed at the file on construction, freed on destruction.
class TORBELL_API SettingsLocation
{
public:
    explicit SettingsLocation(const char* fileName);
    ~SettingsLocation();
    SettingsLocation(const SettingsLocation&) = delete;
    SettingsLocation& operator=(const SettingsLocation&) = delete;

    DEFAULT_LOCATION_ID Id() const { return m_id; }
    // The result of pointing the location at its file (0 when the file was read).
    int Result() const { return m_result; }

private:
    DEFAULT_LOCATION_ID m_id;
    int m_result;
};

} // namespace torbell
