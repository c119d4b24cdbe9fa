// The logical page in a few lines, for the command tests: the layout tree with each paragraph's text, then the
// articles and groups with their members, all by position and text rather than by id, and never with letter ranges
// or the letter count, which undo does not restore.
//
// Both give each group its type and its members, a member group by its own members. A brief outline places each
// object by its top left corner, names a member paragraph by its first word and drops a paragraph's closing
// blanks: short enough to write out in a test. An exact outline, for comparing the states of a page across
// commands, undo and redo, gives the logical page's box and every object's box with its number of rectangles, and
// whole texts with their blanks, of paragraphs and of members alike.
#pragma once

#include "Tests/Support/LoadedPage.h"
#include "Vima/Core/VimaNode.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPZone.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <sstream>
#include <string>

inline std::string RectText(const _ZS_RECT& r)
{
    std::ostringstream out;
    out << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
    return out.str();
}

namespace layout_outline
{

enum class Detail
{
    Brief,
    Exact,
};

// The paragraph's letters as text, line ends and other controls as spaces. Brief text ends at its last word;
// exact text keeps every blank and writes a letter outside ASCII as its code.
inline std::string ParaText(const VimaNode& para, const LetterArray& letters, Detail detail = Detail::Brief)
{
    std::ostringstream text;
    const auto all = letters.Letters();
    for (int32_t i = std::max(para.m_Range.low, 0); i < para.m_Range.high && i < static_cast<int32_t>(all.size()); ++i)
    {
        const uint16_t code = all[static_cast<size_t>(i)].code;
        if (code >= ' ' && code < 0x7f)
            text << static_cast<char>(code);
        else if (code > 0x7f && detail == Detail::Exact)
            text << "\\u" << std::hex << code << std::dec;
        else
            text << ' ';
    }
    std::string out = text.str();
    if (detail == Detail::Brief)
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
    return out;
}

// A member paragraph named by its first word (in exact detail by its whole text), a member group by its members,
// so that reading orders read short.
inline std::string MemberName(const VimaPtr& member, const LetterArray& letters, Detail detail)
{
    if (member->GetType() == VN_LPARA)
    {
        const std::string text = ParaText(*member, letters, detail);
        return detail == Detail::Exact ? '<' + text + '>' : '"' + text.substr(0, text.find(' ')) + '"';
    }
    if (member->GetType() != VN_LGROUP)
        return member->GetClassName();
    std::string names = "[";
    for (const VimaPtr& inner : static_cast<const VimaLGroup&>(*member).m_grouplikes)
        names += (names.size() > 1 ? " " : "") + MemberName(inner, letters, detail);
    return names + "]";
}

inline void Layout(const VimaPtr& node, const LetterArray& letters, int depth, std::ostringstream& out, Detail detail)
{
    const tagVN type = node->GetType();
    const bool shown = (type >= VN_LAREA && type <= VN_LRULELINE) || type == VN_LPARA || type == VN_LTABLE ||
                       type == VN_LPICTURE || type == VN_LARTICLE || type == VN_LGROUP;
    if (!shown)
        return;
    out << std::string(static_cast<size_t>(depth * 2), ' ') << node->GetClassName();
    if (detail == Detail::Exact)
        out << ' ' << RectText(node->m_shape.GetBoundingRect()) << 'x' << node->m_shape.Count();
    else if (type != VN_LPARA && type != VN_LARTICLE && type != VN_LGROUP)
        out << " @" << node->m_shape.GetBoundingRect().left << ',' << node->m_shape.GetBoundingRect().top;
    if (type == VN_LPARA)
        out << " \"" << ParaText(*node, letters, detail) << '"';
    else if (type == VN_LGROUP)
    {
        const auto& group = static_cast<const VimaLGroup&>(*node);
        out << ' ' << group.m_groupType << ':';
        for (const VimaPtr& member : group.m_grouplikes)
            out << ' ' << MemberName(member, letters, detail);
    }
    out << '\n';
    for (const VimaPtr& child : node->Children())
        Layout(child, letters, depth + 1, out, detail);
}

} // namespace layout_outline

inline std::string LayoutOutline(VimaPageHeader& header, layout_outline::Detail detail = layout_outline::Detail::Brief)
{
    std::ostringstream out;
    VimaPtr logPage;
    header.GetLogPage(logPage);
    if (!logPage || !header.m_physicalPage)
        return "no page";
    if (detail == layout_outline::Detail::Exact)
        out << logPage->GetClassName() << ' ' << RectText(logPage->m_shape.GetBoundingRect()) << 'x'
            << logPage->m_shape.Count() << '\n';
    for (const VimaPtr& child : logPage->Children())
        layout_outline::Layout(child, header.m_physicalPage->m_letterArray, 0, out, detail);
    return out.str();
}

// The zones of a page, by type and box, with their contents and tables; a zone whose area does not name it back
// says so.
inline std::string ZoneOutline(VimaNode& physPage)
{
    std::string out;
    for (const VimaPtr& child : physPage.Children())
        if (const VimaTypedPtr<VimaPZone> zone(child); zone)
        {
            const VimaTypedPtr<VimaLArea> area(zone->m_pArea);
            out += "zone " + std::to_string(zone->m_zoneType) + ' ' + RectText(zone->m_shape.GetBoundingRect()) +
                   (zone->m_zoneContents == L_ZC_DEFAULT ? "" : " contents " + std::to_string(zone->m_zoneContents)) +
                   (zone->FindChildByType(VN_PTABLE) ? " with table" : "") +
                   (area && area->m_zone == zone ? "" : " without its area") + '\n';
        }
    return out;
}

// The page as the store holds it now, read afresh, in exact detail.
inline std::string Snapshot(_ZS_OBJID page)
{
    const LoadedPage loaded(page);
    return LayoutOutline(*loaded.header, layout_outline::Detail::Exact);
}
