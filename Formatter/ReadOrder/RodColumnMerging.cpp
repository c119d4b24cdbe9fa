#include "Formatter/ReadOrder/RodLayout.h"
#include "Formatter/ReadOrder/RodLayoutRules.h"
#include "Vima/Logical/VimaLArea.h"

#include <algorithm>
#include <optional>

namespace
{

// Records of widths within this share of the smaller are of similar width.
constexpr double SIMILAR_WIDTH_SHARE = 0.03;
// Records whose left edges are this close (page units) line up.
constexpr int64_t NEAR_LEFT = 100;
// In the page merge, a lower record beside two or more records starting within this of its top (page units)
// belongs to a row of columns.
constexpr int64_t ROW_TOP_TOLERANCE = 120;
constexpr size_t MAX_ROW_NEIGHBOURS = 1;

bool OverlapHorizontally(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right);
}

bool IsPictureArea(const VimaPtr& node)
{
    const VimaTypedPtr<VimaLArea> area(node);
    return area && area->m_Type == L_AREA_PICTURE;
}

// The narrower rectangle lies within the wider one sideways; of equal widths the upper counts as the narrower.
bool Contained(const _ZS_RECT& upper, const _ZS_RECT& lower)
{
    const bool upperNarrower = RectWidth(upper) <= RectWidth(lower);
    const _ZS_RECT& narrower = upperNarrower ? upper : lower;
    const _ZS_RECT& wider = upperNarrower ? lower : upper;
    return wider.left <= narrower.left && narrower.right <= wider.right;
}

bool SimilarWidth(const _ZS_RECT& a, const _ZS_RECT& b)
{
    const int64_t wa = RectWidth(a);
    const int64_t wb = RectWidth(b);
    return static_cast<double>(std::abs(wa - wb)) < SIMILAR_WIDTH_SHARE * static_cast<double>(std::min(wa, wb));
}

// Each record's edge that lies further out is within the other's slot.
bool SlotsAgree(const RODColumnRecord& upper, const RODColumnRecord& lower)
{
    const _ZS_RECT& r = upper.m_rect;
    const _ZS_RECT& s = lower.m_rect;
    const bool left = r.left <= s.left ? lower.m_left <= r.left : upper.m_left <= s.left;
    const bool right = r.right <= s.right ? r.right <= lower.m_right : s.right <= upper.m_right;
    return left && right;
}

// The lower record starts level with more records of its band than a column stands beside.
bool StandsInRow(const RODColumnRecord& lower)
{
    const auto& row = lower.m_band->m_records;
    const auto level = std::count_if(
        row.begin(), row.end(),
        [&lower](const RODColumnRecord* other)
        { return other != &lower && std::abs(int64_t{other->m_rect.top} - lower.m_rect.top) < ROW_TOP_TOLERANCE; });
    return static_cast<size_t>(level) > MAX_ROW_NEIGHBOURS;
}

// The objects between the upper and the lower rectangle that break the column: those standing out sideways, and in
// the page-wide merge the pictures; counted up to a long rule line. None when the page-wide merge meets such a line.
std::optional<int> BlockersBetween(const std::list<VimaPtr>& nodes, const _ZS_RECT& r, const _ZS_RECT& s,
                                   bool wholePage)
{
    int blocking = 0;
    const int32_t outerLeft = std::min(r.left, s.left);
    const int32_t outerRight = std::max(r.right, s.right);
    for (const VimaPtr& node : nodes)
    {
        const _ZS_RECT box = node->m_shape.GetBoundingRect();
        if (!OverlapHorizontally(box, r) || !OverlapHorizontally(box, s) || box.top <= r.bottom || box.top >= s.top)
            continue;
        if (IsLongRuleLine(node, RectWidth(r)))
        {
            if (wholePage)
                return std::nullopt;
            break;
        }
        const bool stickingOut = box.left < outerLeft || box.right > outerRight;
        if (IsPictureArea(node) ? wholePage : stickingOut)
            ++blocking;
    }
    return blocking;
}

} // namespace

int RODLayout::MergeColumnsInBand(RODBand& band)
{
    return MergeColumns(band, false);
}

int RODLayout::MergeColumnsOnPage(RODBand& pageBand)
{
    return MergeColumns(pageBand, true);
}

void RODLayout::DropMarkedRecords()
{
    std::erase_if(m_records, [](const RODColumnRecord* record) { return record->m_marked; });
}

void RODLayout::RefreshAfterMerges(bool wholePage)
{
    if (wholePage)
        SortByCoord(m_records, NODE_COORD_TOP);
    DropMarkedRecords();
    AssignRecordsToBands(wholePage);
    m_pageBand.m_records = m_records;
}

int RODLayout::MergeColumns(RODBand& band, bool wholePage)
{
    std::vector<RODColumnRecord*> candidates = band.m_records;
    SortByCoord(candidates, NODE_COORD_TOP);
    // The bands' record lists change only with a merge, so they are refreshed once and then after each merge.
    RefreshAfterMerges(wholePage);
    while (!candidates.empty())
    {
        RODColumnRecord* upper = candidates.front();
        const auto lower =
            std::find_if(std::next(candidates.begin()), candidates.end(),
                         [upper](const RODColumnRecord* r) { return OverlapHorizontally(upper->m_rect, r->m_rect); });
        if (lower == candidates.end() || !AcceptsMerge(*upper, **lower, wholePage))
        {
            candidates.erase(candidates.begin());
            continue;
        }
        RODColumnRecord* merged = *lower;
        RectUnion(upper->m_rect, merged->m_rect);
        upper->m_nodes.insert(upper->m_nodes.end(), merged->m_nodes.begin(), merged->m_nodes.end());
        merged->m_marked = true;
        candidates.erase(lower);
        RefreshAfterMerges(wholePage);
    }
    DropMarkedRecords();
    return 1;
}

bool RODLayout::AcceptsMerge(const RODColumnRecord& upper, const RODColumnRecord& lower, bool wholePage) const
{
    const _ZS_RECT& r = upper.m_rect;
    const _ZS_RECT& s = lower.m_rect;
    if (s.top <= r.bottom)
        return false;
    if (!(Contained(r, s) || SimilarWidth(r, s) || std::abs(int64_t{r.left} - s.left) < NEAR_LEFT))
        return false;
    if (!SlotsAgree(upper, lower) || OverlapsOtherRecord(&upper, &lower, s))
        return false;
    if (wholePage && lower.m_band && StandsInRow(lower))
        return false;
    // Objects between the two that stand out sideways break the column, unless the text reads on across them.
    const std::optional<int> blocking = BlockersBetween(m_nodes, r, s, wholePage);
    return blocking && (*blocking == 0 || TextFlowAllowsMerge(upper, lower));
}

void RODLayout::RemoveOverlappingRecords()
{
    // Removing a record makes no new overlap, so the scan goes on where it was instead of starting again.
    size_t i = 0;
    while (i < m_records.size())
    {
        bool removedFirst = false;
        for (size_t j = 0; j < m_records.size(); ++j)
        {
            if (j == i || !RecordsOverlap(m_records[i]->m_rect, m_records[j]->m_rect))
                continue;
            if (PositiveArea(m_records[i]->m_rect) < PositiveArea(m_records[j]->m_rect))
            {
                m_records.erase(m_records.begin() + static_cast<ptrdiff_t>(i));
                removedFirst = true;
                break;
            }
            m_records.erase(m_records.begin() + static_cast<ptrdiff_t>(j));
            if (j < i)
                --i;
            --j;
        }
        if (!removedFirst)
            ++i;
    }
}
