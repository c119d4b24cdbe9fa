#include "IniFile.h"

#include <ini.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace torbell
{

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

namespace
{
// The parser reads a line into a buffer of INI_MAX_LINE bytes, which holds the line, its end and the terminator;
// a longer line would be cut there, and its first part read as the whole value.
constexpr size_t MAX_LINE_LENGTH = INI_MAX_LINE - 2;
} // namespace

IniFile IniFile::Read(const std::string& path)
{
    IniFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return file;
    file.m_found = true;
    // A line too long for the parser is refused whole, as a bad line: a path cut short would name another file.
    // It stays as an empty line, so that the parser's line numbers still count the file's lines.
    std::string kept;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        if (line.size() > MAX_LINE_LENGTH)
        {
            if (file.m_badLine == 0)
                file.m_badLine = number;
            line.clear();
        }
        kept += line;
        kept += '\n';
    }
    const int result = ini_parse_string(kept.c_str(), &IniFile::OnEntry, &file);
    if (result > 0 && (file.m_badLine == 0 || result < file.m_badLine))
        file.m_badLine = result;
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
