// Anchoring the page objects that stand beside the sections (text areas, rule lines across the page, framed
// objects) to the text of a column they belong next to, and adjusting every anchor of the page.
#include "Formatter/ReadOrder/RodAnchors.h"

#include "Formatter/ReadOrder/RodLayoutRecords.h"
#include "Formatter/ReadOrder/RodNodeCoord.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Logical/VimaLRuleLine.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace
{

// An anchor at a column's first area that starts this much below its section's top is of the second type.
constexpr int64_t FIRST_AREA_OFFSET = 49;
// A rule line is tested against the columns with this much taken off each end, page units.
constexpr int32_t RULE_LINE_INSET = 200;
constexpr int32_t ANCHOR_AT_AREA = 1;
constexpr int32_t ANCHOR_BELOW_SECTION_TOP = 2;

_ZS_RECT Box(const VimaPtr& node)
{
    return node->m_shape.GetBoundingRect();
}

bool OverlapsVertically(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return int64_t{std::max(a.top, b.top)} < std::min(int64_t{a.bottom} - 1, int64_t{b.bottom} - 1);
}

VimaAnchor* AnchorOf(const VimaPtr& node)
{
    if (const VimaTypedPtr<VimaLArea> area(node); area)
        return &area->m_anchor;
    if (const VimaTypedPtr<VimaLFramed> framed(node); framed)
        return &framed->m_anchor;
    if (const VimaTypedPtr<VimaLRuleLine> line(node); line)
        return &line->m_anchor;
    return nullptr;
}

bool IsTextArea(const VimaPtr& node)
{
    const VimaTypedPtr<VimaLArea> area(node);
    return area && area->m_Type == L_AREA_TEXT;
}

const VimaParaFormat* FirstParagraphFormat(const VimaPtr& node)
{
    if (!node || node->Children().empty())
        return nullptr;
    const VimaTypedPtr<VimaLPara> para(node->Children().front());
    return para ? &para->m_Format : nullptr;
}

bool StartsWithDropCap(const VimaPtr& node)
{
    const VimaParaFormat* format = FirstParagraphFormat(node);
    return format && (format->set & L_PF_DROPCAP) != 0;
}

VimaPtr ChildBefore(const VimaPtr& column, const VimaPtr& child)
{
    const auto& children = column->Children();
    const auto it = std::find(children.begin(), children.end(), child);
    return it == children.begin() || it == children.end() ? VimaPtr() : *std::prev(it);
}

void AnchorInMultiColumn(const VimaPtr& object, const VimaPtr& section)
{
    if (!object)
        return;
    VimaShape s = object->m_shape;
    const bool isLine = object->GetType() == VN_LRULELINE;
    if (isLine)
    {
        s.BoundingRect().left += RULE_LINE_INSET;
        s.BoundingRect().right -= RULE_LINE_INSET;
        for (_ZS_RECT& r : s.MutableRects())
            r.left += RULE_LINE_INSET, r.right -= RULE_LINE_INSET;
    }
    const _ZS_RECT sb = s.GetBoundingRect();
    VimaPtr candidate;
    bool found = false;
    for (const VimaPtr& column : section->Children())
    {
        if (!column || column->GetType() != VN_LCOLUMN)
            continue;
        const _ZS_RECT c = Box(column);
        if (std::max(c.top, sb.top) > std::min(c.bottom, sb.bottom) ||
            std::max(c.left, sb.left) > std::min(c.right, sb.right))
            continue;
        for (const VimaPtr& x : column->Children())
        {
            if (!IsTextArea(x) || !(Box(x).top > sb.bottom))
                continue;
            found = true;
            if (x == column->Children().front())
                candidate = x;
            else if (isLine && !StartsWithDropCap(x))
                candidate = x;
            else
                candidate = ChildBefore(column, x);
            break;
        }
        if (found)
            break;
    }
    if (!found || !IsTextArea(candidate))
        return;
    int32_t type = ANCHOR_AT_AREA;
    const VimaPtr column = candidate->m_Parent;
    if (column && !column->Children().empty() && column->Children().front() == candidate && column->m_Parent &&
        std::llabs(int64_t{Box(candidate).top} - Box(column->m_Parent).top) > FIRST_AREA_OFFSET)
        type = ANCHOR_BELOW_SECTION_TOP;
    if (VimaAnchor* anchor = AnchorOf(object))
        anchor->Set(candidate, type);
}

void AnchorAreaToMultiColumn(const std::list<VimaPtr>& sections, const VimaPtr& area)
{
    const _ZS_RECT a = Box(area);
    for (const VimaPtr& m : sections)
    {
        const _ZS_RECT mb = Box(m);
        if (OverlapsVertically(mb, a) || (mb.bottom > a.top && mb.top < a.top))
            return AnchorInMultiColumn(area, m);
    }
}

void AnchorFramedToMultiColumn(const std::list<VimaPtr>& sections, const VimaPtr& framed)
{
    for (const VimaPtr& m : sections)
        if (OverlapsVertically(Box(m), Box(framed)))
            return AnchorInMultiColumn(framed, m);
}

VimaPtr FirstGrandchild(const VimaPtr& section)
{
    if (section->Children().empty())
        return nullptr;
    const VimaPtr& column = section->Children().front();
    if (!column || column->GetType() != VN_LCOLUMN || column->Children().empty())
        return nullptr;
    const VimaPtr& area = column->Children().front();
    return area && !area->Children().empty() ? area->Children().front() : nullptr;
}

void AnchorRuleLineToMultiColumn(const std::list<VimaPtr>& sections, const VimaPtr& node)
{
    VimaLRuleLine& line = *VimaTypedPtr<VimaLRuleLine>(node);
    const _ZS_RECT r = Box(node);
    VimaPtr previous;
    for (const VimaPtr& m : sections)
    {
        const _ZS_RECT mb = Box(m);
        if (std::max(mb.top, r.top) <= std::min(mb.bottom, r.bottom))
            return AnchorInMultiColumn(node, m);
        if (previous && line.IsHorizontal() && r.top > Box(previous).bottom && r.bottom < mb.top)
        {
            const VimaTypedPtr<VimaLPara> para(FirstGrandchild(m));
            if (para && (para->m_Format.set & L_PF_SPACEBEFORE) != 0 &&
                std::llabs(int64_t{Box(para).top} - mb.top) < int64_t{para->m_Format.spaceBefore} + FIRST_AREA_OFFSET)
                line.m_anchor.Set(para, ANCHOR_AT_AREA);
            else
                line.m_anchor.Set(FirstGrandchild(previous), ANCHOR_AT_AREA);
        }
        previous = m;
    }
}

bool HasAnchorNode(const VimaPtr& node)
{
    const VimaAnchor* anchor = AnchorOf(node);
    return anchor && anchor->m_node;
}

void NormalizeAnchor(VimaAnchor& anchor)
{
    VimaPtr area;
    if (anchor.m_node && anchor.m_node->GetType() == VN_LAREA)
        area = anchor.m_node;
    else if (anchor.m_node && anchor.m_node->GetType() == VN_LPARA && anchor.m_node->m_Parent &&
             anchor.m_node->m_Parent->GetType() == VN_LAREA)
        area = anchor.m_node->m_Parent;
    if (!area)
        return;
    if (anchor.m_type == ANCHOR_AT_AREA && StartsWithDropCap(area))
        anchor.m_type = ANCHOR_BELOW_SECTION_TOP;
}

} // namespace

void AnchorPageObjects(const VimaPtr& logPage, std::list<VimaPtr>& /*frames*/)
{
    std::list<VimaPtr> sections;
    for (const VimaPtr& child : logPage->Children())
        if (child && child->GetType() == VN_LMULTICOLUMN)
            sections.push_back(child);
    SortNodeListByCoord(sections, NODE_COORD_TOP);
    for (const VimaPtr& child : logPage->CopyOfChildren())
    {
        if (!child || HasAnchorNode(child))
            continue;
        if (child->GetType() == VN_LAREA && (child->m_rodFlags & ROD_FLAG_HEADER_FOOTER) == 0)
            AnchorAreaToMultiColumn(sections, child);
        else if (const VimaTypedPtr<VimaLRuleLine> line(child);
                 line && line->m_startPosition.x != line->m_endPosition.x)
            AnchorRuleLineToMultiColumn(sections, child);
        else if (child->GetType() == VN_LFRAMED)
            AnchorFramedToMultiColumn(sections, child);
    }
}

void NormalizePageAnchors(const VimaPtr& logPage)
{
    for (const VimaPtr& child : logPage->Children())
        if (VimaAnchor* anchor = child ? AnchorOf(child) : nullptr)
            NormalizeAnchor(*anchor);
}
