// The zip package of a .docx: named parts written in sorted order with one fixed time, so that the same parts
// give the same bytes.
#pragma once

#include <map>
#include <string>

namespace trazeq
{
class Package
{
public:
    void Add(const std::string& name, std::string data) { m_parts[name] = std::move(data); }
    bool Has(const std::string& name) const { return m_parts.contains(name); }
    // Writes the package to `path`: to a file beside it first, renamed over it when whole. On failure nothing is
    // left behind and `error` says why.
    bool Write(const std::string& path, std::string& error) const;

private:
    std::map<std::string, std::string> m_parts;
};
} // namespace trazeq
