// The text and structured dumps of a mirror tree. A node's block holds its own lines; its children's blocks
// follow the end banner, and depth and index tell the nesting.
#include "Rekmon/AppLog.h"
#include "Vima/Core/VimaDumps.h"
#include "Vima/Physical/LetterArray.h"

#include <algorithm>
#include <cstdint>

namespace
{
// A range bound that marks an unset end.
constexpr int32_t UNSET = -1;
constexpr int32_t NO_LOW = 0x7fffffff;

constexpr const char* DASHES = "-----------------------------------------------------------\n";

// Pointers print as eight hexadecimal digits, as the dumps always have.
unsigned PrintedAddress(const void* p)
{
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p));
}

bool IsValidRange(const _ZS_RANGE& range)
{
    return range.low != UNSET && range.high != UNSET && range.high != NO_LOW && range.low < range.high;
}
} // namespace

void VimaNode::DumpToFile(const char* path)
{
    FILE* file = OpenDumpFile(path, "w");
    if (!file)
        return;
    try
    {
        Dump(file, 0, 0);
    }
    catch (...) // a dump is a debugging aid: whatever a class throws while dumping ends the dump only
    {
    }
    std::fclose(file);
}

void VimaNode::Dump(FILE* file, int32_t depth, int32_t index)
{
    std::fprintf(file, "************************ Begin Vima Object **********************\n");
    std::fprintf(file, "%d, %d: %s [0x%08X]\n", depth, index, GetClassName(), PrintedAddress(this));
    DumpNode(file);
    std::fprintf(file, "************************ End Vima Object ************************\n\n");
    int32_t position = 0;
    for (VimaPtr& child : m_children)
        child->Dump(file, depth + 1, position++);
}

void VimaNode::DumpNode(FILE* file)
{
    std::fprintf(file, " VimaNode\n");
    std::fprintf(file, " Parent: 0x%08X\n", PrintedAddress(m_Parent.Get()));
    std::fprintf(file, "  Obj Id: (%d, %d, %d)\n", m_ownID.section, m_ownID.page, static_cast<int>(m_ownID.localId));
    const _ZS_RECT box = m_shape.GetBoundingRect();
    std::fprintf(file, "  Shape: BB.t = %d, BB.l = %d, BB.b = %d, BB.r = %d\n", box.top, box.left, box.bottom,
                 box.right);
    std::fprintf(file, "  Range: low = %d, high = %d\n", m_Range.low, m_Range.high);
}

void VimaNode::DumpLetters(FILE* file)
{
    const VimaPtr header = GetAncestorOfType(VN_PAGEHEADER);
    const auto letters = header ? header->PageLetters() : std::nullopt;
    if (!letters)
    {
        std::fprintf(file, "<<<<<< ERROR: Can't find the Physical Page! >>>>>\n \t\t\t           <<<<<< There is(are) "
                           "invalid pointer(s) somewhere in the m_Parent members' chain ??? >>>>>>\n");
        return;
    }
    if (letters->empty())
        return;
    if (!IsValidRange(m_Range))
    {
        std::fprintf(file, "<<<<<< ERROR: This VimaNode has an INVALID m_Range! >>>>>>\n");
        return;
    }
    std::fputs(DASHES, file);
    // The range's end is an int, so the smaller of it and the letter count is one too.
    const auto end = static_cast<int32_t>(std::min<int64_t>(m_Range.high, static_cast<int64_t>(letters->size())));
    for (int32_t i = std::max(m_Range.low, 0); i < end; ++i)
    {
        const _ZS_LETTER& letter = (*letters)[static_cast<size_t>(i)];
        if (LetterFlagWord(letter) & LETTER_FLAG_ANY_LINE_END) // either line-end mark ends a printed line
            std::fprintf(file, "<NL>\n");
        else
            std::fprintf(file, "%c", static_cast<char>(letter.code));
    }
    std::fputs(DASHES, file);
}

void VimaNode::DumpToObjDump(IObjDump* dump)
{
    if (!dump)
        return;
    dump->BeginObject("VimaNode");
    dump->WriteString("Obj Type", GetClassName());
    dump->WriteShort("SectionId", static_cast<int16_t>(m_ownID.section));
    dump->WriteShort("PageId", static_cast<int16_t>(m_ownID.page));
    dump->WriteInt("LocalId", static_cast<int32_t>(m_ownID.localId));
    m_shape.Dump(dump);
    dump->WriteInt("Range.low", m_Range.low);
    dump->WriteInt("Range.high", m_Range.high);
    for (VimaPtr& child : m_children)
        child->DumpToObjDump(dump);
    dump->EndObject();
}

void DumpNodeList(const std::list<VimaPtr>& nodes, FILE* file)
{
    if (!file)
        return;
    try
    {
        for (const VimaPtr& node : nodes)
            if (node)
                node->Dump(file, 0, 0);
    }
    catch (...) // a failing node ends the list's dump, nothing more
    {
    }
}

void DumpNodeListToFile(const std::list<VimaPtr>& nodes, const char* path, const char* header)
{
    FILE* file = OpenDumpFile(path, "a");
    if (!file)
        return;
    if (header)
        std::fputs(header, file);
    DumpNodeList(nodes, file);
    std::fclose(file);
}
