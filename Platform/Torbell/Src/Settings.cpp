// Settings locations: each one is the file it was pointed at, read once and then only looked up.
#include "Torbell/TorbellSettings.h"

#include "Failure.h"
#include "IniFile.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace torbell
{
namespace
{

constexpr const char* CONFIG_DIR_VARIABLE = "FORMATTER_CONFIG_DIR";
constexpr const char* CONFIG_SUBFOLDER = "formatter";

// Both the ids and the map are guarded by `lock`. The files are shared and const, so a lookup can
// go on reading one without the lock after it has been replaced or its location freed.
struct LocationTable
{
    std::mutex lock;
    DEFAULT_LOCATION_ID lastId = 0;
    std::map<DEFAULT_LOCATION_ID, std::shared_ptr<const IniFile>> files; // null: pointed at no file yet
};

LocationTable& Locations()
{
    static LocationTable table;
    return table;
}

// An unset variable and an empty one look the same to the callers.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Keeps the file directly inside the settings folder: "page.ini" passes, "sub/page.ini" and ".."
// do not.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Null both for an unknown location and for one not yet pointed at a file, so lookups in either
// fall back to the default.
std::shared_ptr<const IniFile> FileOf(DEFAULT_LOCATION_ID location)
{
    LocationTable& table = Locations();
    const std::lock_guard guard(table.lock);
    const auto found = table.files.find(location);
    return found != table.files.end() ? found->second : nullptr;
}

// The lock is held only while FileOf copies the pointer; the search itself runs on the shared
// file.
std::optional<std::string> Lookup(const char* section, const char* key, DEFAULT_LOCATION_ID location)
{
    if (section == nullptr || key == nullptr)
        return std::nullopt;
    const auto file = FileOf(location);
    return file != nullptr ? file->Value(section, key) : std::nullopt;
}

// The whole text must be one decimal number in int's range: "12" and "-3" pass, while "12px", "
// 12" and "+12" do not, since from_chars skips no spaces and takes no plus sign.
std::optional<int> ParseInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return value;
}

// Case does not matter, so "Yes" is true; any other word or number, such as "2", is no answer
// rather than false.
std::optional<bool> ParseBool(const std::string& text)
{
    const std::string word = LowerAscii(text);
    if (word == "1" || word == "true" || word == "yes" || word == "on")
        return true;
    if (word == "0" || word == "false" || word == "no" || word == "off")
        return false;
    return std::nullopt;
}

} // namespace

// The environment is read anew at each call. The first usable source wins: the explicit folder
// just as it is given, then the XDG folder, then the home folder, where HOME=/home/u gives
// /home/u/.config/formatter. Empty when none of them serves.
std::string ConfigFolder()
{
    if (std::string explicitFolder = Environment(CONFIG_DIR_VARIABLE); !explicitFolder.empty())
        return explicitFolder;
    // A relative XDG folder is not valid; it would make the working folder decide.
    if (const std::filesystem::path xdg = Environment("XDG_CONFIG_HOME"); !xdg.empty() && xdg.is_absolute())
        return (xdg / CONFIG_SUBFOLDER).string();
    if (const std::filesystem::path home = Environment("HOME"); !home.empty() && home.is_absolute())
        return (home / ".config" / CONFIG_SUBFOLDER).string();
    return {};
}

std::optional<std::string> FindConfigFile(const std::string& fileName)
{
    if (!IsPlainFileName(fileName))
        return std::nullopt;
    const std::string folder = ConfigFolder();
    if (folder.empty())
        return std::nullopt;
    const std::filesystem::path path = std::filesystem::path(folder) / fileName;
    // With an error code the check does not throw: a path that cannot be examined counts as
    // absent, as a directory does.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return path.string();
}

// Members are initialised in the order the class declares them, so `m_id` must be declared before
// `m_result`, which uses it. A failed SetDefaultLocation still leaves a valid id, whose lookups
// give the defaults.
SettingsLocation::SettingsLocation(const char* fileName)
    : m_id(CreateDefaultLocationId()), m_result(SetDefaultLocation(fileName, DEFAULT_LOCATION_CONFIG_FOLDER, m_id))
{
}

SettingsLocation::~SettingsLocation()
{
    FreeDefaultLocationId(m_id);
}

} // namespace torbell

using namespace torbell;

DEFAULT_LOCATION_ID CreateDefaultLocationId()
{
    LocationTable& table = Locations();
    const std::lock_guard guard(table.lock);
    const DEFAULT_LOCATION_ID id = ++table.lastId;
    // Entered with a null file at once, since SetDefaultLocation accepts only ids that are in the
    // table.
    table.files.emplace(id, nullptr);
    return id;
}

// Checks the location, reads the file without the lock, then locks again to store it, so that
// lookups in other threads do not wait for the disk.
int SetDefaultLocation(const char* fileName, int kind, DEFAULT_LOCATION_ID location)
{
    constexpr const char* place = "SetDefaultLocation";
    if (fileName == nullptr || !IsPlainFileName(fileName))
        return Fail(TORBELL_BAD_ARGUMENT, place, "a settings file is named by a plain file name");
    if (kind != DEFAULT_LOCATION_CONFIG_FOLDER)
        return Fail(TORBELL_BAD_ARGUMENT, place, "unknown location kind " + std::to_string(kind));
    LocationTable& table = Locations();
    {
        const std::lock_guard guard(table.lock);
        if (!table.files.contains(location))
            return Fail(TORBELL_BAD_HANDLE, place, "unknown location " + std::to_string(location));
    }
    const auto path = FindConfigFile(fileName);
    // A file that is not found still yields an empty IniFile, which replaces the earlier one:
    // after a failure here old values are gone and lookups give the defaults.
    auto file = std::make_shared<const IniFile>(path ? IniFile::Read(*path) : IniFile());
    // Both results are taken now because `file` is moved into the table below.
    const bool found = file->Found();
    const int badLine = file->BadLine();
    {
        const std::lock_guard guard(table.lock);
        // Sought again, since the location may have been freed during the reading; the file is
        // then dropped rather than entered under a dead id.
        if (const auto entry = table.files.find(location); entry != table.files.end())
            entry->second = std::move(file);
    }
    if (!path)
        return Fail(TORBELL_NOT_FOUND, place, std::string(fileName) + " is not in " + ConfigFolder());
    if (!found)
        return Fail(TORBELL_UNREADABLE, place, *path + " cannot be read");
    // Only recorded, not returned: the other lines are in use, so the call still succeeds.
    if (badLine > 0)
        Fail(TORBELL_UNREADABLE, place, *path + ": line " + std::to_string(badLine) + " is skipped");
    return TORBELL_OK;
}

// An unknown id is ignored. A lookup that already holds the file finishes with it.
void FreeDefaultLocationId(DEFAULT_LOCATION_ID location)
{
    LocationTable& table = Locations();
    const std::lock_guard guard(table.lock);
    table.files.erase(location);
}

std::string GetDefaultValue(const char* section, const char* key, const char* defaultValue,
                            DEFAULT_LOCATION_ID location)
{
    // A key that is present with an empty value gives the empty text, not the default.
    if (auto value = Lookup(section, key, location))
        return *value;
    return defaultValue != nullptr ? defaultValue : "";
}

int GetDefaultValue(const char* section, const char* key, int defaultValue, DEFAULT_LOCATION_ID location)
{
    const auto text = Lookup(section, key, location);
    // A value that is not a number counts as absent: "12px" with a default of 5 gives 5.
    const auto value = text ? ParseInt(*text) : std::nullopt;
    return value.value_or(defaultValue);
}

bool GetDefaultValue(const char* section, const char* key, bool defaultValue, DEFAULT_LOCATION_ID location)
{
    const auto text = Lookup(section, key, location);
    // "off" gives false even where the default is true; an unknown word gives the default.
    const auto value = text ? ParseBool(*text) : std::nullopt;
    return value.value_or(defaultValue);
}
