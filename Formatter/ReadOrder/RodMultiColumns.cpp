/*
 * Turns the column records into multi-column groups and finds the objects that stand level with
 * them. BuildMultiColumns sweeps the records from top to bottom and cuts them into strips;
 * GroupStrip makes at most one group of a strip and marks the records it took. The objects of
 * unmarked records go back to m_nodes, from which CollectFrameNodes moves those level with a run
 * of groups to m_frameNodes, so it has to run after BuildMultiColumns.
 */
#include "Formatter/ReadOrder/RodLayout.h"
#include "Formatter/ReadOrder/RodLayoutRules.h"

#include <algorithm>

namespace
{

// The widths of a strip vary when two records one after the other differ by more than this ratio.
constexpr double VARIED_WIDTH_RATIO = 1.1;
// A record joins a width class whose average width is within this ratio of its own.
constexpr double WIDTH_CLASS_RATIO = 1.15;
// Class scores count area in units of this many square page units.
constexpr int64_t SCORE_UNIT = 1000;

// Records of similar width within one strip. A class gets its first member as soon as it is made,
// so the average width never divides by zero.
struct WidthClass
{
    std::vector<RODColumnRecord*> m_members;
    int64_t m_widthSum = 0;
    int64_t m_score = 0;
};

bool IsVaried(const std::vector<RODColumnRecord*>& strip)
{
    // Only records next to each other are compared, so widths may drift: 100, 108, 117 does not
    // count as varied (108 is within 110, 117 within 118.8), though 117 is 1.17 times 100.
    for (size_t i = 1; i < strip.size(); ++i)
    {
        const int64_t a = RectWidth(strip[i - 1]->m_rect);
        const int64_t b = RectWidth(strip[i]->m_rect);
        if (static_cast<double>(std::max(a, b)) > VARIED_WIDTH_RATIO * static_cast<double>(std::min(a, b)))
            return true;
    }
    return false;
}

std::vector<WidthClass> WidthClasses(const std::vector<RODColumnRecord*>& strip)
{
    std::vector<WidthClass> classes;
    for (RODColumnRecord* record : strip)
    {
        const int64_t width = RectWidth(record->m_rect);
        // The first class that fits takes the record and its average then shifts, so the result
        // depends on the strip's order. With an average of 180, a width of 200 joins (200 < 207)
        // and 210 does not.
        auto joined = std::find_if(classes.begin(), classes.end(),
                                   [width](const WidthClass& c)
                                   {
                                       const int64_t average = c.m_widthSum / static_cast<int64_t>(c.m_members.size());
                                       return static_cast<double>(std::max(width, average)) <
                                              WIDTH_CLASS_RATIO * static_cast<double>(std::min(width, average));
                                   });
        if (joined == classes.end())
            joined = classes.insert(classes.end(), WidthClass{});
        joined->m_members.push_back(record);
        joined->m_widthSum += width;
        // The division truncates for each record: 200 by 500 units adds 100, while a record of
        // less than 1000 square units adds nothing.
        joined->m_score += RectHeight(record->m_rect) * width / SCORE_UNIT;
    }
    return classes;
}

// The class of the greatest score (the first of equal scores); null when every class scores 0.
const WidthClass* DominantClass(const std::vector<WidthClass>& classes)
{
    const WidthClass* best = nullptr;
    int64_t bestScore = 0;
    for (const WidthClass& c : classes)
        if (c.m_score > bestScore)
        {
            best = &c;
            bestScore = c.m_score;
        }
    return best;
}

// Members that touch or overlap sideways become one column.
void JoinTouchingMembers(RODColumnGroup& group)
{
    SortByCoord(group.m_members, NODE_COORD_LEFT);
    int64_t previousRight = -1;
    RODColumnRecord* keeper = group.m_members.empty() ? nullptr : group.m_members.front();
    for (RODColumnRecord* member : group.m_members)
    {
        if (previousRight != -1 && previousRight >= member->m_rect.left)
        {
            RectUnion(keeper->m_rect, member->m_rect);
            keeper->m_nodes.splice(keeper->m_nodes.end(), member->m_nodes);
            // The emptied record stays in the member list, which is being walked here, until
            // BuildMultiColumns erases it.
            member->m_emptied = true;
        }
        else
            keeper = member;
        previousRight = member->m_rect.right;
    }
}

} // namespace

int RODLayout::BuildMultiColumns()
{
    SortByCoord(m_records, NODE_COORD_TOP);
    std::vector<RODColumnRecord*> strip;
    int64_t runningBottom = -1;
    for (RODColumnRecord* record : m_records)
    {
        record->m_marked = false;
        // With records 100 to 300, 150 to 500 and 500 to 700, the second starts above 300 and
        // stays in the strip; the third starts at the running bottom of 500 and opens a new one.
        if (runningBottom != -1 && runningBottom <= record->m_rect.top)
        {
            GroupStrip(strip);
            strip.clear();
        }
        runningBottom = std::max<int64_t>(runningBottom, record->m_rect.bottom);
        strip.push_back(record);
    }
    GroupStrip(strip);
    // Group members now belong to their groups; the objects of records left out go back to the working list.
    for (const RODColumnRecord* record : m_records)
        if (!record->m_marked)
            m_nodes.insert(m_nodes.end(), record->m_nodes.begin(), record->m_nodes.end());
    m_records.clear();
    for (auto& group : m_groups)
        std::erase_if(group->m_members, [](const RODColumnRecord* member) { return member->m_emptied; });
    return 1;
}

int RODLayout::GroupStrip(std::vector<RODColumnRecord*>& strip)
{
    if (strip.empty())
        return 1;
    std::vector<RODColumnRecord*> members;
    if (!IsVaried(strip))
        members = strip;
    else
    {
        const auto classes = WidthClasses(strip);
        const WidthClass* dominant = DominantClass(classes);
        // No class scored, so the strip gets no group; its records stay unmarked and
        // BuildMultiColumns gives their objects back.
        if (!dominant)
            return 1;
        members = dominant->m_members;
    }
    auto group = std::make_unique<RODColumnGroup>();
    for (RODColumnRecord* record : members)
    {
        group->m_members.push_back(record);
        group->m_rect.left = std::min(group->m_rect.left, record->m_rect.left);
        group->m_rect.top = std::min(group->m_rect.top, record->m_rect.top);
        group->m_rect.right = std::max(group->m_rect.right, record->m_rect.right);
        group->m_rect.bottom = std::max(group->m_rect.bottom, record->m_rect.bottom);
        record->m_marked = true;
    }
    JoinTouchingMembers(*group);
    m_groups.push_back(std::move(group));
    return 1;
}

int RODLayout::CollectFrameNodes()
{
    // The members' own nodes have to leave the working list first, or they would be level with
    // their own group and end up as frame nodes.
    for (const auto& group : m_groups)
        for (const RODColumnRecord* member : group->m_members)
            for (const VimaPtr& node : member->m_nodes)
                m_nodes.remove(node);
    SortByCoord(m_groups, NODE_COORD_TOP);
    int64_t runTop = -1;
    int64_t runBottom = -1;
    for (const auto& group : m_groups)
    {
        if (runTop == -1)
            runTop = group->m_rect.top;
        // Groups come in order of their tops, so runTop is the least top of the run. A group that
        // starts exactly at runBottom still joins the run.
        if (runBottom != -1 && runBottom < group->m_rect.top)
        {
            MoveNodesLevelWith(static_cast<int32_t>(runTop), static_cast<int32_t>(runBottom));
            runTop = group->m_rect.top;
        }
        runBottom = std::max<int64_t>(runBottom, group->m_rect.bottom);
    }
    MoveNodesLevelWith(static_cast<int32_t>(runTop), static_cast<int32_t>(runBottom));
    return 1;
}

int RODLayout::MoveNodesLevelWith(int32_t top, int32_t bottom)
{
    if (bottom == -1)
        return 1;
    for (auto pos = m_nodes.begin(); pos != m_nodes.end();)
    {
        const _ZS_RECT box = (*pos)->m_shape.GetBoundingRect();
        // Taken before the splice, which carries pos over into m_frameNodes.
        const auto next = std::next(pos);
        // The overlap must be more than one unit: against a run of 100 to 400, a box from 398 to
        // 450 moves and one from 399 to 450 does not. A horizontal line without thickness never
        // moves.
        if (std::max(box.top, top) < std::min(int64_t{box.bottom} - 1, int64_t{bottom} - 1))
            m_frameNodes.splice(m_frameNodes.end(), m_nodes, pos);
        pos = next;
    }
    return 1;
}
