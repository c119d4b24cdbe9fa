// The logical page in a few lines, for the command tests: the layout tree with each paragraph's text, then the
// articles and groups with their members, all by position and text rather than by id.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <sstream>
#include <string>

namespace layout_outline
{

// The paragraph's letters as text, line ends as spaces, without trailing blanks.
inline std::string ParaText(const VimaNode& para, const LetterArray& letters)
{
    std::string text;
    const auto all = letters.Letters();
    for (int32_t i = std::max(para.m_Range.low, 0); i < para.m_Range.high && i < static_cast<int32_t>(all.size()); ++i)
    {
        const uint16_t code = all[static_cast<size_t>(i)].code;
        text += code >= ' ' && code < 0x7f ? static_cast<char>(code) : ' ';
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// A member named by its first word, a member group by its members, so that reading orders read short.
inline std::string MemberName(const VimaPtr& member, const LetterArray& letters)
{
    if (member->GetType() == VN_LPARA)
    {
        const std::string text = ParaText(*member, letters);
        return '"' + text.substr(0, text.find(' ')) + '"';
    }
    if (member->GetType() != VN_LGROUP)
        return member->GetClassName();
    std::string names = "[";
    for (const VimaPtr& inner : static_cast<const VimaLGroup&>(*member).m_grouplikes)
        names += (names.size() > 1 ? " " : "") + MemberName(inner, letters);
    return names + "]";
}

inline void Layout(const VimaPtr& node, const LetterArray& letters, int depth, std::ostringstream& out)
{
    const tagVN type = node->GetType();
    const bool shown = (type >= VN_LAREA && type <= VN_LRULELINE) || type == VN_LPARA || type == VN_LTABLE ||
                       type == VN_LPICTURE || type == VN_LARTICLE || type == VN_LGROUP;
    if (!shown)
        return;
    out << std::string(static_cast<size_t>(depth * 2), ' ') << node->GetClassName();
    if (type == VN_LPARA)
        out << " \"" << ParaText(*node, letters) << '"';
    else if (type == VN_LGROUP)
    {
        const auto& group = static_cast<const VimaLGroup&>(*node);
        out << ' ' << group.m_groupType << ':';
        for (const VimaPtr& member : group.m_grouplikes)
            out << ' ' << MemberName(member, letters);
    }
    else if (type != VN_LARTICLE)
        out << " @" << node->m_shape.GetBoundingRect().left << ',' << node->m_shape.GetBoundingRect().top;
    out << '\n';
    for (const VimaPtr& child : node->Children())
        Layout(child, letters, depth + 1, out);
}

} // namespace layout_outline

inline std::string LayoutOutline(VimaPageHeader& header)
{
    std::ostringstream out;
    VimaPtr logPage;
    header.GetLogPage(logPage);
    if (!logPage || !header.m_physicalPage)
        return "no page";
    for (const VimaPtr& child : logPage->Children())
        layout_outline::Layout(child, header.m_physicalPage->m_letterArray, 0, out);
    return out.str();
}
