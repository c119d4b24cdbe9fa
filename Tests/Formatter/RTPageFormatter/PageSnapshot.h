// A page as a short text for comparing states across commands, undo and redo: the layout tree with shapes, each
// paragraph's text and each group's members, without ids, ranges or the letter count, which undo does not restore.
#pragma once

#include "Tests/Formatter/RTPageFormatter/RTTestPage.h"

#include "Vima/Logical/VimaLGroup.h"

#include <span>
#include <sstream>
#include <string>

// Two areas side by side over a multi-column that runs across the page.
inline constexpr const char* TWO_OVER_ONE = R"(
    First paragraph runs on       The second column
    to its second line.           starts here and
                                  goes on.


    A wide paragraph below runs across the page
    and ends here.)";

inline std::string RectText(const _ZS_RECT& r)
{
    std::ostringstream out;
    out << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
    return out.str();
}

inline std::string TextOf(const VimaNode& para, std::span<const _ZS_LETTER> letters)
{
    std::string text;
    for (int32_t i = std::max(para.m_Range.low, 0); i < para.m_Range.high && i < int32_t(letters.size()); ++i)
        text += letters[size_t(i)].code < 0x20 ? ' ' : char(letters[size_t(i)].code);
    return text;
}

inline void Describe(const VimaNode& node, std::span<const _ZS_LETTER> letters, std::ostringstream& out, int depth)
{
    const tagVN type = node.GetType();
    out << std::string(size_t(depth) * 2, ' ') << node.GetClassName() << ' ' << RectText(node.m_shape.GetBoundingRect())
        << 'x' << node.m_shape.Count();
    if (type == VN_LPARA)
    {
        out << " \"" << TextOf(node, letters) << "\"\n";
        return;
    }
    if (const VimaTypedPtr<VimaLGroup> group{VimaPtr(const_cast<VimaNode*>(&node))}; group)
        for (const VimaPtr& member : group->m_grouplikes)
            out << " <" << (member->GetType() == VN_LPARA ? TextOf(*member, letters) : member->GetClassName()) << '>';
    out << '\n';
    for (const VimaPtr& child : node.Children())
        if ((child->GetType() >= VN_LAREA && child->GetType() <= VN_LRULELINE) || child->GetType() == VN_LPARA ||
            child->GetType() == VN_LTABLE || child->GetType() == VN_LPICTURE || child->GetType() == VN_LARTICLE ||
            child->GetType() == VN_LGROUP)
            Describe(*child, letters, out, depth + 1);
}

inline std::string Snapshot(_ZS_OBJID page)
{
    const LoadedPage loaded(page);
    std::ostringstream out;
    Describe(*loaded.LogPage(), loaded.Page().m_letterArray.Letters(), out, 0);
    return out.str();
}

inline ZFMMessage Resize(_ZS_OBJID object, const _ZS_RECT& to)
{
    ZFMMessage message = Command(MI_ResizingPTLO, object);
    _ZS_SHAPE shape{};
    shape.boundingBox = to;
    message.AddAttr(0, std::make_unique<ZFMShapeMsgAttr>(shape));
    return message;
}
