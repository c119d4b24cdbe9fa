/*
 * Finds and reads the settings file, giving a result only when the name is plain, the file is
 * found and it parses without error. The same name check also guards the names of the outputs that
 * the factory opens.
 */
#include "Settings.h"

#include "Torbell/TorbellSettings.h"

#include <INIReader.h>

#include <algorithm>
#include <sstream>

namespace rekmon
{
namespace
{

constexpr const char* SECTION = "AppLog";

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
    // "A, ,B" gives A and B: blanks are trimmed, empty items dropped, and repeats merge in the
    // set.
    for (std::string name; std::getline(in, name, ',');)
        if (auto trimmed = Trimmed(name); !trimmed.empty())
            names.insert(trimmed);
    return names;
}

// Letters, digits, '_', '-' and '.'.
bool IsPlainChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}
} // namespace

bool IsPlainName(const std::string& name)
{
    // As '/' is not an allowed character and a leading dot is refused, a name such as ".." cannot
    // lead out of its folder.
    if (name.empty() || name.front() == '.')
        return false;
    return std::ranges::all_of(name, IsPlainChar);
}

std::optional<Settings> ReadSettings(const std::string& fileName)
{
    if (!IsPlainName(fileName))
        return std::nullopt;
    const auto found = torbell::FindConfigFile(fileName);
    if (!found)
        return std::nullopt;
    const std::filesystem::path path = *found;
    const auto folder = path.parent_path();

    const INIReader reader(path.string());
    if (reader.ParseError() != 0)
        return std::nullopt;

    Settings settings;
    const std::filesystem::path named = reader.Get(SECTION, "Folder", "");
    // Without a Folder entry the outputs land beside the settings file.
    settings.folder = named.is_absolute() ? named : folder / named;
    // An entry that is present but empty gives an empty set, which turns every log off; a missing
    // one leaves them all on.
    if (reader.HasValue(SECTION, "Logs"))
        settings.logs = NameList(reader.Get(SECTION, "Logs", ""));
    settings.dumps = reader.GetBoolean(SECTION, "Dumps", false);
    settings.drawings = reader.GetBoolean(SECTION, "Drawings", false);
    return settings;
}

} // namespace rekmon
