#include "Tests/Support/TreeOutline.h"

#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Logical/VimaLParaStyle.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLTextLine.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <typeinfo>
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

// The dumps print only the low bits of a pointer, and nodes of different sizes can share them, so the outline never
// reads a pointer back from the text: it lists, from the nodes themselves, the node behind each pointer a dump
// prints, in the order the dumps print them, and checks the text against that list.
using PathIndex = std::map<const VimaNode*, std::string>;

void IndexPaths(VimaNode& node, const std::string& path, PathIndex& paths)
{
    paths[&node] = path;
    int index = 0;
    for (const VimaPtr& child : node.Children())
        IndexPaths(*child, path + "." + std::to_string(index++), paths);
}

void ListNodeBody(VimaNode& node, std::vector<const VimaNode*>& printed);

// A node's whole dump: its header line, its own lines, then its children.
void ListDump(VimaNode& node, std::vector<const VimaNode*>& printed)
{
    printed.push_back(&node);
    ListNodeBody(node, printed);
    for (const VimaPtr& child : node.Children())
        ListDump(*child, printed);
}

// A node's own lines: its parent, then whatever the class dumps inside it (a group's members, a run's font and
// character style, a paragraph's style, the page's default run and fonts). A plain text line prints no lines.
void ListNodeBody(VimaNode& node, std::vector<const VimaNode*>& printed)
{
    if (typeid(node) == typeid(VimaLTextLine))
        return;
    printed.push_back(node.m_Parent.Get());
    if (const auto* group = dynamic_cast<VimaLGroup*>(&node))
    {
        for (const VimaPtr& member : group->m_grouplikes)
            if (member)
                printed.push_back(member.Get());
    }
    else if (const auto* run = dynamic_cast<VimaTextRun*>(&node))
    {
        if (run->m_font)
            ListDump(*run->m_font, printed);
        if (run->m_charStyle)
            ListDump(*run->m_charStyle, printed);
    }
    else if (const auto* para = dynamic_cast<VimaLPara*>(&node))
    {
        if (para->m_paraStyle)
            ListNodeBody(*para->m_paraStyle, printed);
    }
    else if (const auto* style = dynamic_cast<VimaLParaStyle*>(&node))
    {
        if (style->m_charStyle)
            ListNodeBody(*style->m_charStyle, printed);
    }
    else if (const auto* page = dynamic_cast<VimaPhysPage*>(&node))
    {
        if (page->m_default_LFontAttr)
            ListDump(*page->m_default_LFontAttr, printed);
        for (const auto& [key, font] : page->m_fontMap)
            if (font)
                ListDump(*font, printed);
    }
}

std::string PathOf(const PathIndex& paths, const VimaNode* node)
{
    if (!node)
        return "none";
    const auto found = paths.find(node);
    return found == paths.end() ? "outside" : found->second;
}

void WriteLinks(VimaNode& node, const std::string& path, const PathIndex& paths, std::ostream& out)
{
    const auto pathOf = [&](const VimaPtr& target) { return PathOf(paths, target.Get()); };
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

void WriteAllLinks(VimaNode& node, const std::string& path, const PathIndex& paths, std::ostream& out)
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
    // The patterns are slow; a line without their fixed parts is left as it is without trying them.
    const bool mayPrintId = line.find("Id") != std::string::npos || line.find("ID") != std::string::npos ||
                            line.find("Key") != std::string::npos;
    std::smatch match;
    if (mayPrintId && std::regex_match(line, match, id))
        return match[1].str() + " #";
    if (line.find('\'') != std::string::npos && std::regex_match(line, match, letter))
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
    const bool mayBeWorking = line.find("expand2") != std::string::npos ||
                              line.find("m_cellHeight") != std::string::npos ||
                              line.find("Most Font Size:") != std::string::npos ||
                              line.find("m_BaseDiff") != std::string::npos || line.starts_with('-');
    return mayBeWorking && std::regex_match(line, working);
}
} // namespace

std::string TreeOutline(VimaNode& root)
{
    PathIndex paths;
    IndexPaths(root, "p", paths);
    std::vector<const VimaNode*> printed;
    ListDump(root, printed);
    // Pointers print on header and member lines in brackets and on parent lines; colours print in hexadecimal too.
    static const std::regex pointer(R"((?:\[|Parent: )(0x[0-9A-F]{8}))");
    size_t next = 0;
    static const std::regex header(R"(^\d+, \d+: (\S+) \[([^\]]*)\])");
    std::string currentClass;
    bool inAreaLetters = false;
    bool zoneHoldsText = false;
    std::istringstream in(DumpText(root));
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
    {
        if (line.find("Obj Id") != std::string::npos)
            continue;
        // Every line's pointers are taken in dump order, also on the lines left out below.
        std::string mapped;
        auto from = line.cbegin();
        const bool mayPrintPointer = line.find("0x") != std::string::npos;
        for (std::sregex_iterator it = mayPrintPointer ? std::sregex_iterator(line.begin(), line.end(), pointer)
                                                       : std::sregex_iterator(),
                                  end;
             it != end; ++it)
        {
            const std::string text = (*it)[1].str();
            if (next == printed.size() || text != Printed(printed[next]))
                throw std::logic_error(
                    "the dump printed " + text + " where the tree gives " +
                    (next == printed.size() ? std::string("no more pointers") : Printed(printed[next])));
            mapped.append(from, line.cbegin() + it->position(1));
            mapped += PathOf(paths, printed[next++]);
            from = line.cbegin() + it->position(1) + it->length(1);
        }
        mapped.append(from, line.cend());
        if (std::smatch match; !mapped.empty() && std::isdigit(static_cast<unsigned char>(mapped[0])) &&
                               std::regex_search(mapped, match, header))
            currentClass = match[1].str();
        if (IsWorkingField(mapped))
            continue;
        if (mapped.find("Range: low") != std::string::npos && !StoresRange(currentClass))
            continue;
        if (mapped.starts_with("  Shape: ") && !StoresShape(currentClass))
            continue;
        // Only a zone that holds text stores its language.
        if (currentClass == "PZone" && mapped.starts_with("  Zone Type: "))
            zoneHoldsText = mapped == "  Zone Type: Text" || mapped == "  Zone Type: AlternativeText";
        if (currentClass == "PZone" && !zoneHoldsText && mapped.starts_with("  Language: "))
            continue;
        // A zone saved without a range reads back the store's empty one.
        if (currentClass == "PZone" && mapped == "  Range: low = -1, high = -1")
            mapped = "  Range: low = 0, high = 0";
        // An area's own letters are its working copy while it is formatted; the page holds the stored ones.
        if (currentClass == "LArea" && mapped.starts_with("  Number of letter:"))
            inAreaLetters = true;
        if (inAreaLetters)
        {
            inAreaLetters = mapped != "End Letter Array";
            continue;
        }
        out << Masked(mapped) << "\n";
    }
    if (next != printed.size())
        throw std::logic_error("the dump printed fewer pointers than the tree gives");
    WriteAllLinks(root, "p", paths, out);
    return out.str();
}
