// What the log library's settings file says, and where it is looked for.
//
// The file is an INI file with one section:
//   [AppLog]
//   Folder = logs                 ; where every output goes; relative to the settings file's own folder
//   Logs = FormatterManager, ...  ; the logs that write (all when absent)
//   Dumps = 1                     ; dump objects write "<name>.txt" (off when absent)
//   Drawings = 1                  ; drawings write "<name>-<number>.svg" (off when absent)
// The file is looked for where the engine library looks for settings ($FORMATTER_CONFIG_DIR, else the user's XDG
// configuration folder), never in the working folder, because it names files to write.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace rekmon
{

struct Settings
{
    std::filesystem::path folder;
    std::optional<std::set<std::string>> logs; // none: every log writes
    bool dumps = false;
    bool drawings = false;

    bool IsLogEnabled(const std::string& name) const { return !logs || logs->contains(name); }
};

// Reads the settings file of that plain name; none when the name is not a plain file name, or the file is
// missing or malformed.
std::optional<Settings> ReadSettings(const std::string& fileName);

// True for a name that can stand as one file name: letters, digits, '_', '-', '.', not starting with '.'.
bool IsPlainName(const std::string& name);

} // namespace rekmon
