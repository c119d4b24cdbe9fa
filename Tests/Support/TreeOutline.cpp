#include "Tests/Support/TreeOutline.h"

#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLRuleLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace
{
// The dumps print a pointer as its low 32 bits in eight hexadecimal digits.
std::string Printed(const void* p)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)));
    return text;
}

// Printed pointers of several nodes can agree (only the low bits are printed); each names its class and path.
struct Candidate
{
    std::string className;
    std::string path;
    const VimaNode* node = nullptr;
};
using PathIndex = std::map<std::string, std::vector<Candidate>>;
// The path of each node by the node itself, for links read from the nodes rather than from their dumps.
using NodePaths = std::map<const VimaNode*, std::string>;

void IndexPaths(VimaNode& node, const std::string& path, PathIndex& paths, NodePaths& nodes)
{
    paths[Printed(&node)].push_back({node.GetClassName(), path, &node});
    nodes.emplace(&node, path);
    int index = 0;
    for (const VimaPtr& child : node.Children())
        IndexPaths(*child, path + "." + std::to_string(index++), paths, nodes);
}

// What the text dumps leave out: anchors, by the path of their target, and a framed object's own fields.
// The path a printed pointer names. Where it is ambiguous, the class printed before it, or the parent of the node
// being dumped on a parent line, tells the nodes apart.
std::string PathOf(const PathIndex& paths, const std::string& printed, const std::string& before,
                   const std::string& current)
{
    if (printed == Printed(nullptr))
        return "none";
    const auto found = paths.find(printed);
    if (found == paths.end())
        return "outside";
    std::vector<Candidate> left = found->second;
    const auto keep = [&](auto matches)
    {
        std::vector<Candidate> kept;
        std::copy_if(left.begin(), left.end(), std::back_inserter(kept), matches);
        if (!kept.empty())
            left = kept;
    };
    if (left.size() > 1 && before.find("Parent:") != std::string::npos)
    {
        keep([&](const Candidate& c) { return c.path == current.substr(0, current.rfind('.')); });
        // An object dumped inside a node, such as a paragraph's style, names one of that node's ancestors.
        keep([&](const Candidate& c) { return current.starts_with(c.path + "."); });
    }
    if (left.size() > 1)
        keep([&](const Candidate& c) { return before.ends_with(c.className + " ["); });
    std::string out;
    for (const Candidate& c : left)
        out += (out.empty() ? "" : "|") + c.path;
    return out;
}

void WriteLinks(VimaNode& node, const std::string& path, const NodePaths& nodes, std::ostream& out)
{
    const auto pathOf = [&](const VimaPtr& target) -> std::string
    {
        if (!target)
            return "none";
        const auto found = nodes.find(target.Get());
        return found == nodes.end() ? "outside" : found->second;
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

void WriteAllLinks(VimaNode& node, const std::string& path, const NodePaths& nodes, std::ostream& out)
{
    WriteLinks(node, path, nodes, out);
    int index = 0;
    for (const VimaPtr& child : node.Children())
        WriteAllLinks(*child, path + "." + std::to_string(index++), nodes, out);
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

// Classes whose letter range is stored; other nodes' ranges are working values the formatters set.
bool StoresRange(const std::string& className)
{
    static const std::set<std::string> stored{"LPara",     "LTextLine", "LFieldCode", "LCrossRef",
                                              "PWordInfo", "PZone",     "TextRun"};
    return stored.contains(className);
}

// Classes that store no shape: a cell's place is its table's grid, a run's its letters, a group's its members.
bool StoresShape(const std::string& className)
{
    static const std::set<std::string> shapeless{"LCell", "TextRun", "LArticle", "LGroup"};
    return !shapeless.contains(className);
}

// Lines of working fields that the store has no place for: a run's glyph extents, a paragraph's most frequent
// font size, the formatters' baseline differences, and the separators of their letter dumps.
bool IsWorkingField(const std::string& line)
{
    static const std::regex working(
        R"(\s*(expand2(up|left|down|right)|m_cellHeight)\s+=.*|\s*Most Font Size:.*|\s*m_BaseDiff.*|-+)");
    return std::regex_match(line, working);
}
} // namespace

std::string TreeOutline(VimaNode& root)
{
    PathIndex paths;
    NodePaths nodes;
    IndexPaths(root, "p", paths, nodes);
    static const std::regex pointer("0x[0-9A-F]{8}");
    static const std::regex header(R"(^\d+, \d+: (\S+) \[([^\]]*)\])");
    std::string current;
    std::string currentClass;
    bool inAreaLetters = false;
    bool zoneHoldsText = false;
    std::istringstream in(DumpText(root));
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
    {
        if (line.find("Obj Id") != std::string::npos || IsWorkingField(line))
            continue;
        if (line.find("Range: low") != std::string::npos && !StoresRange(currentClass))
            continue;
        if (line.starts_with("  Shape: ") && !StoresShape(currentClass))
            continue;
        // Only a zone that holds text stores its language.
        if (currentClass == "PZone" && line.starts_with("  Zone Type: "))
            zoneHoldsText = line == "  Zone Type: Text" || line == "  Zone Type: AlternativeText";
        if (currentClass == "PZone" && !zoneHoldsText && line.starts_with("  Language: "))
            continue;
        // A zone saved without a range reads back the store's empty one.
        if (currentClass == "PZone" && line == "  Range: low = -1, high = -1")
            line = "  Range: low = 0, high = 0";
        // An area's own letters are its working copy while it is formatted; the page holds the stored ones.
        if (currentClass == "LArea" && line.starts_with("  Number of letter:"))
            inAreaLetters = true;
        if (inAreaLetters)
        {
            inAreaLetters = line != "End Letter Array";
            continue;
        }
        std::string mapped;
        auto from = line.cbegin();
        for (std::sregex_iterator it(line.begin(), line.end(), pointer), end; it != end; ++it)
        {
            mapped.append(from, line.cbegin() + it->position());
            mapped += PathOf(paths, it->str(), mapped, current);
            from = line.cbegin() + it->position() + it->length();
        }
        mapped.append(from, line.cend());
        if (std::smatch match; std::regex_search(mapped, match, header))
        {
            currentClass = match[1].str();
            current = match[2].str();
        }
        out << Masked(mapped) << "\n";
    }
    WriteAllLinks(root, "p", nodes, out);
    return out.str();
}
