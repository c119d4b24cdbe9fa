#include "Settings.h"

#include <INIReader.h>

#include <cstdlib>
#include <sstream>

namespace rekmon
{
namespace
{

constexpr const char* SECTION = "AppLog";
constexpr const char* CONFIG_SUBFOLDER = "formatter";

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::set<std::string> NameList(const std::string& text)
{
    std::set<std::string> names;
    std::istringstream in(text);
    for (std::string name; std::getline(in, name, ',');)
        if (auto trimmed = Trimmed(name); !trimmed.empty())
            names.insert(trimmed);
    return names;
}

} // namespace

std::filesystem::path ConfigFolder()
{
    if (const char* dir = std::getenv("FORMATTER_CONFIG_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / CONFIG_SUBFOLDER;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / CONFIG_SUBFOLDER;
    return {};
}

bool IsPlainName(const std::string& name)
{
    if (name.empty() || name.front() == '.')
        return false;
    for (const char c : name)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

std::optional<Settings> ReadSettings(const std::string& fileName)
{
    const auto folder = ConfigFolder();
    if (folder.empty() || !IsPlainName(fileName))
        return std::nullopt;
    const auto path = folder / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;

    const INIReader reader(path.string());
    if (reader.ParseError() != 0)
        return std::nullopt;

    Settings settings;
    const std::filesystem::path named = reader.Get(SECTION, "Folder", "");
    settings.folder = named.is_absolute() ? named : folder / named;
    if (reader.HasValue(SECTION, "Logs"))
        settings.logs = NameList(reader.Get(SECTION, "Logs", ""));
    settings.dumps = reader.GetBoolean(SECTION, "Dumps", false);
    settings.drawings = reader.GetBoolean(SECTION, "Drawings", false);
    return settings;
}

} // namespace rekmon
