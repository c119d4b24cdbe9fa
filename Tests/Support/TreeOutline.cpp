#include "Tests/Support/TreeOutline.h"

#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLRuleLine.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

namespace
{
// The dumps print a pointer as its low 32 bits in eight hexadecimal digits.
std::string Printed(const void* p)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)));
    return text;
}

void IndexPaths(VimaNode& node, const std::string& path, std::map<std::string, std::string>& paths)
{
    paths.emplace(Printed(&node), path);
    int index = 0;
    for (const VimaPtr& child : node.Children())
        IndexPaths(*child, path + "." + std::to_string(index++), paths);
}

// What the text dumps leave out: anchors, by the path of their target, and a framed object's own fields.
void WriteLinks(VimaNode& node, const std::string& path, const std::map<std::string, std::string>& paths,
                std::ostream& out)
{
    const auto pathOf = [&](const VimaPtr& target)
    {
        const auto found = paths.find(Printed(target.Get()));
        return found == paths.end() ? std::string("outside") : found->second;
    };
    const VimaPtr self(&node);
    const auto anchor = [&](const VimaAnchor& a) { out << path << " anchor " << a.m_type << ":" << pathOf(a.m_node); };
    if (const VimaTypedPtr<VimaLArea> area = self)
        anchor(area->m_anchor);
    else if (const VimaTypedPtr<VimaLRuleLine> line = self)
        anchor(line->m_anchor);
    else if (const VimaTypedPtr<VimaLFramed> framed = self)
    {
        anchor(framed->m_anchor);
        out << " background " << framed->m_backgroundColor << " extra " << framed->m_extra;
    }
    else
        return;
    out << "\n";
}

void WriteAllLinks(VimaNode& node, const std::string& path, const std::map<std::string, std::string>& paths,
                   std::ostream& out)
{
    WriteLinks(node, path, paths, out);
    int index = 0;
    for (const VimaPtr& child : node.Children())
        WriteAllLinks(*child, path + "." + std::to_string(index++), paths, out);
}

std::string DumpText(VimaNode& root)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    if (!file)
        return {};
    root.Dump(file, 0, 0);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// A line that prints a store id keeps its label; a letter line keeps all but its font key.
std::string Masked(const std::string& line)
{
    static const std::regex id(R"((.*\b(?:Id|ID|Ids|Key)\b[^:]*:).*)");
    static const std::regex letter(R"((\s*\d+: '.*,)\s*\d+$)");
    std::smatch match;
    if (std::regex_match(line, match, id))
        return match[1].str() + " #";
    if (std::regex_match(line, match, letter))
        return match[1].str() + " #";
    return line;
}
} // namespace

std::string TreeOutline(VimaNode& root)
{
    std::map<std::string, std::string> paths;
    IndexPaths(root, "p", paths);
    paths.emplace(Printed(nullptr), "none");
    static const std::regex pointer("0x[0-9A-F]{8}");
    std::istringstream in(DumpText(root));
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
    {
        if (line.find("Obj Id") != std::string::npos)
            continue;
        std::string mapped;
        auto from = line.cbegin();
        for (std::sregex_iterator it(line.begin(), line.end(), pointer), end; it != end; ++it)
        {
            mapped.append(from, line.cbegin() + it->position());
            const auto found = paths.find(it->str());
            mapped += found == paths.end() ? "outside" : found->second;
            from = line.cbegin() + it->position() + it->length();
        }
        mapped.append(from, line.cend());
        out << Masked(mapped) << "\n";
    }
    WriteAllLinks(root, "p", paths, out);
    return out.str();
}
