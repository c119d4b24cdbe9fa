// Anchoring the page objects that stand beside the sections (text areas, rule lines across the page, framed
// objects) to the text of a column they belong next to, and adjusting every anchor of the page.
#include "Formatter/ReadOrder/RodAnchors.h"

#include "Formatter/ReadOrder/RodLayoutRecords.h"
#include "Formatter/ReadOrder/RodNodeCoord.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"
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

// The box the columns are tested against: a rule line's is narrowed at both ends.
_ZS_RECT SearchBox(const VimaPtr& object, bool isLine)
{
    _ZS_RECT box = RodBox(object);
    if (isLine)
    {
        box.left += RULE_LINE_INSET;
        box.right -= RULE_LINE_INSET;
    }
    return box;
}

bool Touches(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.top, b.top) <= std::min(a.bottom, b.bottom) &&
           std::max(a.left, b.left) <= std::min(a.right, b.right);
}

// The column's first text area that starts below bottom, or none.
VimaPtr FirstTextAreaBelow(const VimaPtr& column, int32_t bottom)
{
    const auto& children = column->Children();
    const auto it = std::find_if(children.begin(), children.end(),
                                 [bottom](const VimaPtr& x) { return IsTextArea(x) && RodBox(x).top > bottom; });
    return it == children.end() ? VimaPtr() : *it;
}

// The object belongs next to the text area below it when that area opens the column, or, for a rule line, when
// the area does not open with a drop cap; otherwise next to the column's child before that area.
VimaPtr CandidateBeside(const VimaPtr& column, const VimaPtr& below, bool isLine)
{
    if (below == column->Children().front() || (isLine && !StartsWithDropCap(below)))
        return below;
    return ChildBefore(column, below);
}

// The first column that the box touches and that has a text area below it decides the candidate.
VimaPtr AnchorCandidate(const VimaPtr& section, const _ZS_RECT& box, bool isLine)
{
    for (const VimaPtr& column : section->Children())
    {
        if (!column || column->GetType() != VN_LCOLUMN || !Touches(RodBox(column), box))
            continue;
        if (const VimaPtr below = FirstTextAreaBelow(column, box.bottom))
            return CandidateBeside(column, below, isLine);
    }
    return nullptr;
}

// An anchor at a column's first area that starts well below its section's top is of the second type.
int32_t AnchorTypeAt(const VimaPtr& candidate)
{
    const VimaPtr column = candidate->m_Parent;
    if (column && !column->Children().empty() && column->Children().front() == candidate && column->m_Parent &&
        std::llabs(int64_t{RodBox(candidate).top} - RodBox(column->m_Parent).top) > FIRST_AREA_OFFSET)
        return ANCHOR_BELOW_SECTION_TOP;
    return ANCHOR_AT_AREA;
}

void AnchorInMultiColumn(const VimaPtr& object, const VimaPtr& section)
{
    if (!object)
        return;
    const bool isLine = object->GetType() == VN_LRULELINE;
    const VimaPtr candidate = AnchorCandidate(section, SearchBox(object, isLine), isLine);
    if (!IsTextArea(candidate))
        return;
    if (VimaAnchor* anchor = AnchorOf(object))
        anchor->Set(candidate, AnchorTypeAt(candidate));
}

void AnchorAreaToMultiColumn(const std::list<VimaPtr>& sections, const VimaPtr& area)
{
    const _ZS_RECT a = RodBox(area);
    for (const VimaPtr& m : sections)
    {
        const _ZS_RECT mb = RodBox(m);
        if (RodOverlapVertically(mb, a) || (mb.bottom > a.top && mb.top < a.top))
            return AnchorInMultiColumn(area, m);
    }
}

void AnchorFramedToMultiColumn(const std::list<VimaPtr>& sections, const VimaPtr& framed)
{
    for (const VimaPtr& m : sections)
        if (RodOverlapVertically(RodBox(m), RodBox(framed)))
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
    const _ZS_RECT r = RodBox(node);
    VimaPtr previous;
    for (const VimaPtr& m : sections)
    {
        const _ZS_RECT mb = RodBox(m);
        if (std::max(mb.top, r.top) <= std::min(mb.bottom, r.bottom))
            return AnchorInMultiColumn(node, m);
        if (previous && line.IsHorizontal() && r.top > RodBox(previous).bottom && r.bottom < mb.top)
        {
            const VimaTypedPtr<VimaLPara> para(FirstGrandchild(m));
            if (para && (para->m_Format.set & L_PF_SPACEBEFORE) != 0 &&
                std::llabs(int64_t{RodBox(para).top} - mb.top) <
                    int64_t{para->m_Format.spaceBefore} + FIRST_AREA_OFFSET)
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
