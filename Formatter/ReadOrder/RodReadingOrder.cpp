// The reading order and the article of the logical page: framed objects, sections and free text areas are read
// top to bottom, side-by-side objects left to right; the page gets one article holding a group per header area,
// one body group listing the text areas in that order, and a group per footer area.
#include "Formatter/ReadOrder/RodAnchors.h"
#include "Formatter/ReadOrder/RodLayoutRecords.h"
#include "Formatter/ReadOrder/RodNodeCoord.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Core/DFError.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Zelto/ZeltoLogicalLayout.h"

#include <iterator>

namespace
{

constexpr int32_t AREA_GROUP_LEVEL = 1;

bool IsHeaderFooter(const VimaPtr& node)
{
    return (node->m_rodFlags & ROD_FLAG_HEADER_FOOTER) != 0;
}

std::list<VimaPtr> ChildrenOfType(const VimaNode& page, tagVN type)
{
    std::list<VimaPtr> children;
    for (const VimaPtr& child : page.Children())
        if (child && child->GetType() == type)
            children.push_back(child);
    return children;
}

int32_t HCentre(const _ZS_RECT& r)
{
    return static_cast<int32_t>(r.left + (int64_t{r.right} - r.left) / 2);
}

int32_t VCentre(const _ZS_RECT& r)
{
    return static_cast<int32_t>(r.top + (int64_t{r.bottom} - r.top) / 2);
}

// A section that lies left of, or above and left of, the object before it is read first; no object moves more
// than one place.
void MoveMultiColumnsForward(std::list<VimaPtr>& order)
{
    for (auto it = order.begin(); it != order.end();)
    {
        const auto current = it++;
        if (current == order.begin() || (*current)->GetType() != VN_LMULTICOLUMN)
            continue;
        const auto before = std::prev(current);
        const _ZS_RECT p = RodBox(*before);
        const _ZS_RECT x = RodBox(*current);
        if (RodOverlapVertically(p, x) && (p.left > x.left || (HCentre(p) > HCentre(x) && VCentre(p) > VCentre(x))))
            order.splice(before, order, current);
    }
}

// Side-by-side neighbours are put left to right. The relation is not transitive, so no sort: after each exchange
// the walk steps back one pair, which reaches every pair the exchange can have disturbed.
void OrderOverlappingLeftToRight(std::list<VimaPtr>& order)
{
    if (order.size() < 2)
        return;
    auto p = order.begin();
    while (std::next(p) != order.end())
    {
        const auto c = std::next(p);
        if (RodOverlapVertically(RodBox(*p), RodBox(*c)) && RodBox(*c).left < RodBox(*p).left)
        {
            order.splice(p, order, c);
            // c now stands before p; look again at the pair it forms with what precedes it.
            p = c == order.begin() ? c : std::prev(c);
        }
        else
            ++p;
    }
}

// A framed object's children, and those of the framed objects nested in it, are read top down.
void SortFramedTopDown(const VimaPtr& framed)
{
    std::list<VimaPtr> sorted = framed->CopyOfChildren();
    SortNodeListByCoord(sorted, NODE_COORD_TOP);
    MoveChildrenToEnd(*framed, sorted);
    for (const VimaPtr& child : sorted)
        if (child && child->GetType() == VN_LFRAMED)
            SortFramedTopDown(child);
}

std::list<VimaPtr> ReadingOrderOf(const VimaPtr& logPage)
{
    std::list<VimaPtr> order;
    for (const VimaPtr& child : logPage->Children())
    {
        if (!child)
            continue;
        const tagVN type = child->GetType();
        if (type == VN_LFRAMED)
        {
            SortFramedTopDown(child);
            child->m_nodeWord1 = RodBox(child).top;
            order.push_back(child);
        }
        else if (type == VN_LMULTICOLUMN)
        {
            if (const VimaPtr column = child->FindChildByType(VN_LCOLUMN))
                child->m_nodeWord1 = RodBox(column).top;
            order.push_back(child);
        }
        else if (type == VN_LAREA && !IsHeaderFooter(child))
        {
            child->m_nodeWord1 = RodBox(child).top;
            order.push_back(child);
        }
    }
    SortNodeListByCoord(order, NODE_COORD_ORDER_KEY);
    MoveMultiColumnsForward(order);
    OrderOverlappingLeftToRight(order);
    return order;
}

VimaTypedPtr<VimaLGroup> NewGroup(const VimaPtr& parent, int32_t type, int32_t level)
{
    const VimaTypedPtr<VimaLGroup> group(parent->CreateChild(VN_LGROUP, L_NULL_ID));
    group->m_groupType = type;
    group->m_level = level;
    return group;
}

void AddAreaGroup(const VimaPtr& node, const VimaTypedPtr<VimaLGroup>& parent)
{
    const VimaTypedPtr<VimaLGroup> group = NewGroup(parent, L_GT_AREA, AREA_GROUP_LEVEL);
    parent->m_grouplikes.push_back(group);
    VimaLArea& area = *VimaTypedPtr<VimaLArea>(node);
    area.m_prevArea.Reset();
    area.m_nextArea.Reset();
    for (const VimaPtr& child : area.Children())
        group->m_grouplikes.push_back(child);
}

// A header or footer area gets an area group holding a group of its children of the given type.
void AddEdgeAreaGroup(const VimaPtr& article, const VimaPtr& area, int32_t contentType)
{
    const VimaTypedPtr<VimaLGroup> outer = NewGroup(article, L_GT_AREA, AREA_GROUP_LEVEL);
    const VimaTypedPtr<VimaLGroup> content = NewGroup(outer, contentType, 0);
    outer->m_grouplikes.push_back(content);
    for (const VimaPtr& child : area->Children())
        content->m_grouplikes.push_back(child);
}

void AddChildAreas(const VimaPtr& container, const VimaTypedPtr<VimaLGroup>& body)
{
    for (const VimaPtr& child : container->Children())
        if (child && child->GetType() == VN_LAREA)
            AddAreaGroup(child, body);
}

// A framed object nested in another lies among its children: its areas are read where it stands.
void AddFramedAreas(const VimaPtr& framed, const VimaTypedPtr<VimaLGroup>& body)
{
    for (const VimaPtr& child : framed->Children())
        if (child && child->GetType() == VN_LAREA)
            AddAreaGroup(child, body);
        else if (child && child->GetType() == VN_LFRAMED)
            AddFramedAreas(child, body);
}

// The body lists the areas of framed objects, of sections column by column, and the free text areas.
void AddBodyAreas(const std::list<VimaPtr>& order, const VimaTypedPtr<VimaLGroup>& body)
{
    for (const VimaPtr& node : order)
    {
        const tagVN type = node->GetType();
        if (type == VN_LFRAMED)
            AddFramedAreas(node, body);
        else if (type == VN_LMULTICOLUMN)
        {
            for (const VimaPtr& column : node->Children())
                if (column && column->GetType() == VN_LCOLUMN)
                    AddChildAreas(column, body);
        }
        else if (type == VN_LAREA && !IsHeaderFooter(node))
            AddAreaGroup(node, body);
    }
}

} // namespace

bool BuildArticles(VimaPtr& logPage, std::list<VimaPtr>& headerObjects, std::list<VimaPtr>& footerObjects,
                   std::list<VimaPtr>& frames)
{
    // The sections follow the other objects, top to bottom, and the rule lines follow them in their order.
    std::list<VimaPtr> sections = ChildrenOfType(*logPage, VN_LMULTICOLUMN);
    SortNodeListByCoord(sections, NODE_COORD_TOP);
    MoveChildrenToEnd(*logPage, sections);
    MoveChildrenToEnd(*logPage, ChildrenOfType(*logPage, VN_LRULELINE));
    const std::list<VimaPtr> order = ReadingOrderOf(logPage);
    // The article is built even when anchoring fails; the anchors set until then stay.
    try
    {
        AnchorPageObjects(logPage, frames);
    }
    catch (...)
    {
        DFLog("ROD", __FILE__, __LINE__, DF_LOG_INDENT, "Error in AnchorPageObjects function!");
    }
    NormalizePageAnchors(logPage);
    SortNodeListByCoord(headerObjects, NODE_COORD_LEFT);
    SortNodeListByCoord(footerObjects, NODE_COORD_LEFT);
    const VimaPtr article = logPage->CreateChild(VN_LARTICLE, L_NULL_ID);
    for (const VimaPtr& frame : frames)
        if (frame)
            logPage->InsertChildAt(logPage->BeginChildren(), frame);
    for (const VimaPtr& node : headerObjects)
        if (node && node->GetType() == VN_LAREA)
            AddEdgeAreaGroup(article, node, L_GT_PAGE_HEADER);
    AddBodyAreas(order, NewGroup(article, L_GT_BODY, 0));
    for (const VimaPtr& node : footerObjects)
        if (node && node->GetType() == VN_LAREA)
            AddEdgeAreaGroup(article, node, L_GT_PAGE_FOOTER);
    headerObjects.clear();
    footerObjects.clear();
    return true;
}
