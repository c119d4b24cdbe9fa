// Adjusting the single-column sections of the page: split at a framed object that sits in a gap between two of
// a section's areas, lift the topmost section to the highest object beside it, and merge sections stacked on top
// of one another with the same left and right edges.
#include "Formatter/ReadOrder/RodNeighbourMap.h"
#include "Formatter/ReadOrder/RodSectionMerge.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Formatter/ReadOrder/RodSteps.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// A neighbour beside the topmost section lifts it only when it starts less than this much higher, page units.
constexpr int64_t MAX_LIFT = 2500;
// Stacked sections merge when the gap (or overlap) between them is below this, page units.
constexpr int64_t STACK_GAP = 5;

bool IsSingleChildSection(const VimaPtr& node)
{
    return node && node->GetType() == VN_LMULTICOLUMN && node->Children().size() == 1;
}

// The section's column, when its only child is one.
VimaPtr OnlyColumn(const VimaPtr& section)
{
    if (section->Children().size() != 1)
        return nullptr;
    const VimaPtr& child = section->Children().front();
    return child && child->GetType() == VN_LCOLUMN ? child : nullptr;
}

std::list<VimaPtr> SingleChildSections(const VimaNode& page)
{
    std::list<VimaPtr> sections;
    for (const VimaPtr& child : page.Children())
        if (IsSingleChildSection(child))
            sections.push_back(child);
    return sections;
}

void CollectOverlapping(const VimaNode& page, const VimaPtr& section)
{
    for (const VimaPtr& child : page.Children())
        if (child && (child->GetType() == VN_LAREA || child->GetType() == VN_LFRAMED) &&
            child->m_shape.Intersect(section->m_shape, true))
            section->m_auxNodes.push_back(child);
    SortNodeListByCoord(section->m_auxNodes, NODE_COORD_TOP);
}

// The framed object at the top of the section's overlap list, when it lies wholly inside a vertical gap of the
// column (between two areas, or between the column's top and its first area).
VimaPtr FindSeparator(const VimaPtr& section, const VimaPtr& column)
{
    if (section->m_auxNodes.empty())
        return nullptr;
    const VimaPtr& x = section->m_auxNodes.front();
    if (!x || x->GetType() != VN_LFRAMED)
        return nullptr;
    const _ZS_RECT sep = RodBox(x);
    int32_t runningBottom = RodBox(column).top;
    for (const VimaPtr& area : column->Children())
    {
        if (!area || area->GetType() != VN_LAREA)
            continue;
        const _ZS_RECT box = RodBox(area);
        if (sep.top >= box.bottom)
        {
            runningBottom = box.bottom;
            continue;
        }
        return runningBottom < sep.top && sep.bottom < box.top ? x : nullptr;
    }
    return nullptr;
}

void SplitAtSeparator(VimaNode& page, const VimaPtr& section, const VimaPtr& column, const VimaPtr& separator)
{
    const int32_t separatorBottom = RodBox(separator).bottom;
    const auto& children = column->Children();
    auto first = std::find_if(children.begin(), children.end(),
                              [&](const VimaPtr& child)
                              { return child && child->GetType() == VN_LAREA && RodBox(child).top > separatorBottom; });
    // A separator above the column's first area would leave an empty section behind: nothing to split.
    const auto firstArea = std::find_if(children.begin(), children.end(),
                                        [](const VimaPtr& child) { return child && child->GetType() == VN_LAREA; });
    if (first == children.end() || first == firstArea)
        return;
    std::list<VimaPtr> moving;
    for (auto it = first; it != children.end(); ++it)
        if (*it && (*it)->GetType() == VN_LAREA)
            moving.push_back(*it);
    const VimaPtr newSection = page.CreateChild(VN_LMULTICOLUMN, L_NULL_ID);
    const VimaPtr newColumn = newSection->CreateChild(VN_LCOLUMN, L_NULL_ID);
    for (const VimaPtr& area : moving)
        newColumn->AddChild(area);
    UpdateMultiColumnShape(newSection, false);
    UpdateMultiColumnShape(section, false);
}

void SplitAtSeparators(VimaNode& page)
{
    const std::list<VimaPtr> sections = SingleChildSections(page);
    for (const VimaPtr& section : sections)
        CollectOverlapping(page, section);
    for (const VimaPtr& section : sections)
    {
        const VimaPtr column = OnlyColumn(section);
        if (!column)
            continue;
        if (const VimaPtr separator = FindSeparator(section, column))
            SplitAtSeparator(page, section, column, separator);
    }
}

void MoveTopUp(VimaShape& shape, int32_t by)
{
    if (shape.Rects().empty())
        return;
    shape.BoundingRect().top -= by;
    shape.MutableRects().front().top -= by;
}

bool IsLiftNeighbour(const VimaPtr& node)
{
    const tagVN type = node->GetType();
    return type == VN_LAREA || type == VN_LFRAMED || type == VN_LMULTICOLUMN;
}

void AlignTopmostSection(const VimaNode& page, const VimaPtr& reference, const std::list<VimaPtr>& formatterRuleLines)
{
    RODNeighbourMap map(0, 0, 0, 0);
    for (const VimaPtr& child : page.Children())
        if (child && IsLiftNeighbour(child))
            map.AddItem(child->m_shape, child, ROD_ITEM_PLAIN);
    for (const VimaPtr& line : formatterRuleLines)
        if (line)
            map.AddItem(line->m_shape, line, ROD_ITEM_PLAIN);
    map.Rebuild();
    const auto item = map.FindItem(reference);
    if (item == map.End())
        return;
    std::list<VimaPtr> beside;
    for (const auto pos : map.Neighbours(item, RODNeighbourMap::Relation::SameRow))
        if ((*pos)->m_node && IsLiftNeighbour((*pos)->m_node))
            beside.push_back((*pos)->m_node);
    SortNodeListByCoord(beside, NODE_COORD_TOP);
    if (beside.empty())
        return;
    const int64_t d = int64_t{RodBox(reference).top} - RodBox(beside.front()).top;
    if (d <= 0 || d >= MAX_LIFT)
        return;
    const int64_t s = std::min<int64_t>(map.GetFreeAbove(item), d);
    // A section that already touches or overlaps what lies above it is not pushed down.
    if (s <= 0)
        return;
    MoveTopUp(reference->m_shape, static_cast<int32_t>(s));
    if (const VimaPtr column = OnlyColumn(reference))
        MoveTopUp(column->m_shape, static_cast<int32_t>(s));
}

} // namespace

bool SectionsStack(const VimaPtr& target, const VimaPtr& section)
{
    if (target->Children().size() != 1 || section->Children().size() != 1)
        return false;
    const _ZS_RECT t = RodBox(target);
    const _ZS_RECT s = RodBox(section);
    return RectsOverlapHorizontallyStrict(t, s) && s.left == t.left && s.right == t.right &&
           std::llabs(int64_t{t.bottom} - s.top) < STACK_GAP;
}

void MergeStackedSections(VimaNode& page, std::list<VimaPtr>& sections)
{
    std::list<VimaPtr> removed;
    auto it = sections.begin();
    if (it == sections.end())
        return;
    VimaPtr target = *it;
    for (++it; it != sections.end(); ++it)
    {
        const VimaPtr& section = *it;
        const VimaPtr targetColumn = OnlyColumn(target);
        const VimaPtr column = OnlyColumn(section);
        if (!SectionsStack(target, section) || !targetColumn || !column)
        {
            target = section;
            continue;
        }
        const std::list<VimaPtr> moving = column->CopyOfChildren();
        for (const VimaPtr& child : moving)
            if (child)
                targetColumn->AddChild(child);
        column->RemoveAllChildren();
        section->RemoveAllChildren();
        // The emptied column no longer holds its section; without this the two would keep each other.
        column->m_Parent.Reset();
        removed.push_back(section);
        UpdateMultiColumnShape(target, false);
    }
    for (const VimaPtr& section : removed)
    {
        sections.remove(section);
        page.RemoveChild(section);
        DropSection(section);
    }
}

void DropSection(const VimaPtr& section)
{
    // The overlap list holds live page objects: it is emptied, never released with the section.
    section->m_auxNodes.clear();
    for (const VimaPtr& child : section->Children())
        if (child && child->m_Parent == section)
            child->m_Parent.Reset();
    section->RemoveAllChildren();
    section->m_Parent.Reset();
}

void MultiColumnAdjusting(VimaPtr& logPage, std::list<VimaPtr>& formatterRuleLines)
{
    if (!logPage)
        return;
    SplitAtSeparators(*logPage);
    std::list<VimaPtr> sections = SingleChildSections(*logPage);
    SortNodeListByCoord(sections, NODE_COORD_TOP);
    if (sections.empty())
        return;
    AlignTopmostSection(*logPage, sections.front(), formatterRuleLines);
    MergeStackedSections(*logPage, sections);
}

void MultiColumnAdjustingII(VimaPtr& logPage)
{
    if (!logPage)
        return;
    std::list<VimaPtr> sections;
    for (const VimaPtr& child : logPage->Children())
        if (child && child->GetType() == VN_LMULTICOLUMN)
            sections.push_back(child);
    SortNodeListByCoord(sections, NODE_COORD_TOP);
    MergeStackedSections(*logPage, sections);
}
