// One settings file read whole: sections of keys and their text values, matched without regard to ASCII case.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace torbell
{

class IniFile
{
public:
    // Reads the file; a file that cannot be opened gives an empty one with Found() false. Lines that do not
    // parse, and lines too long to read whole, are skipped, and the first of them is kept for BadLine().
    static IniFile Read(const std::string& path);

    bool Found() const { return m_found; }
    int BadLine() const { return m_badLine; }
    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    // Every key of a section, in key order.
    std::map<std::string, std::string> Section(const std::string& section) const;

private:
    static int OnEntry(void* user, const char* section, const char* key, const char* value);

    bool m_found = false;
    int m_badLine = 0;
    std::map<std::string, std::map<std::string, std::string>> m_sections; // lower-cased section, then key
};

std::string LowerAscii(std::string text);

} // namespace torbell
