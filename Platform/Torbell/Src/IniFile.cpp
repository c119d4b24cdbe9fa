#include "IniFile.h"

#include <ini.h>

#include <algorithm>

namespace torbell
{

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

IniFile IniFile::Read(const std::string& path)
{
    IniFile file;
    const int result = ini_parse(path.c_str(), &IniFile::OnEntry, &file);
    file.m_found = result >= 0;
    file.m_badLine = result > 0 ? result : 0;
    return file;
}

int IniFile::OnEntry(void* user, const char* section, const char* key, const char* value)
{
    auto& file = *static_cast<IniFile*>(user);
    if (key == nullptr) // a section header without keys yet
        return 1;
    // The first of two equal keys holds, as readers of such files expect.
    file.m_sections[LowerAscii(section)].emplace(LowerAscii(key), value != nullptr ? value : "");
    return 1;
}

std::optional<std::string> IniFile::Value(const std::string& section, const std::string& key) const
{
    const auto keys = m_sections.find(LowerAscii(section));
    if (keys == m_sections.end())
        return std::nullopt;
    const auto found = keys->second.find(LowerAscii(key));
    if (found == keys->second.end())
        return std::nullopt;
    return found->second;
}

std::map<std::string, std::string> IniFile::Section(const std::string& section) const
{
    const auto keys = m_sections.find(LowerAscii(section));
    return keys == m_sections.end() ? std::map<std::string, std::string>{} : keys->second;
}

} // namespace torbell
