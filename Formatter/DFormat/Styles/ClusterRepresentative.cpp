/*
 * Sums member weights per distinct snapped value in each attribute group, and rebuilds a paragraph
 * record from those sums. Add turns a member into keys through ValueOf, Absorb joins two sets of
 * sums, and WriteRepresentative picks a winner per group and hands it to WriteValue. Tab stops
 * take the same path with a key of variable length, built and unpacked in place.
 */
#include "Formatter/DFormat/Styles/ClusterRepresentative.h"

#include "Formatter/DFormat/Styles/FormattingSteps.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
template <class Key, class Weight>
void AddWeight(std::map<Key, Weight>& values, Key key, uint64_t weight, int32_t extra, uint64_t order)
{
    auto [it, isNew] = values.try_emplace(std::move(key), Weight{weight, extra, order});
    if (isNew)
        return;
    it->second.weight += weight;
    // Absorb can bring in an earlier member after a later one, so order decides, not the sequence
    // of calls. Weight 3, extra 20, order 7 followed by weight 4, extra 15, order 2 gives weight
    // 7, extra 15, order 2.
    if (order < it->second.firstOrder)
    {
        it->second.extra = extra;
        it->second.firstOrder = order;
    }
}

// The value that outweighs the unset members and every other value; the first of equal weights wins.
template <class Tally>
auto HeaviestValue(const Tally& tally) -> decltype(tally.values.end())
{
    auto chosen = tally.values.end();
    // Starting from the unset weight with a strict comparison makes a tie with the unset members
    // lose. With 5 unset and weights 5, 7, 7 in key order, the second value wins; with 5 unset and
    // a single value of 5, the result is end().
    uint64_t best = tally.unsetWeight;
    for (auto it = tally.values.begin(); it != tally.values.end(); ++it)
        if (it->second.weight > best)
        {
            chosen = it;
            best = it->second.weight;
        }
    return chosen;
}

// Slots a group does not use are zero, so they never separate two keys. The drop-cap extra is left
// out of the key: members differing only in it count as one value.
std::array<int32_t, 4> ValueOf(uint32_t group, const _ZS_PARAFORMAT& f, const FormattingSteps& steps)
{
    const int32_t indent = UsableStep(steps.indent);
    const int32_t space = UsableStep(steps.space);
    switch (group)
    {
    case L_PF_ALIGNMENT:
        return {f.alignment};
    case L_PF_FIRSTLINEINDENT:
        return {SnapToStep(f.firstLineIndent, indent)};
    case L_PF_LEFTINDENT:
        return {SnapToStep(f.leftIndent, indent)};
    case L_PF_RIGHTINDENT:
        return {SnapToStep(f.rightIndent, indent)};
    case L_PF_SPACEBEFORE:
        return {SnapToStep(f.spaceBefore, space)};
    case L_PF_SPACEAFTER:
        return {SnapToStep(f.spaceAfter, space)};
    case L_PF_LINESPACING:
        return {f.lineSpacingType, SnapToStep(f.lineSpacing, UsableStep(steps.lineSpacing))};
    case L_PF_PAGINATION:
        return {f.pagination, f.keepWithNext, f.keepTogether};
    case L_PF_DROPCAP:
        return {f.dropCapType, f.sizeInLine, SnapToStep(f.dropCapDistance, UsableStep(steps.extra)), f.charNumber};
    default:
        return {};
    }
}

// The inverse of ValueOf: each slot must go back to the field it was read from, so change both
// switches together.
void WriteValue(uint32_t group, const std::array<int32_t, 4>& v, int32_t extra, _ZS_PARAFORMAT& f)
{
    switch (group)
    {
    case L_PF_ALIGNMENT:
        f.alignment = v[0];
        break;
    case L_PF_FIRSTLINEINDENT:
        f.firstLineIndent = v[0];
        break;
    case L_PF_LEFTINDENT:
        f.leftIndent = v[0];
        break;
    case L_PF_RIGHTINDENT:
        f.rightIndent = v[0];
        break;
    case L_PF_SPACEBEFORE:
        f.spaceBefore = v[0];
        break;
    case L_PF_SPACEAFTER:
        f.spaceAfter = v[0];
        break;
    case L_PF_LINESPACING:
        f.lineSpacingType = v[0];
        f.lineSpacing = v[1];
        break;
    case L_PF_PAGINATION:
        f.pagination = v[0];
        f.keepWithNext = v[1];
        f.keepTogether = v[2];
        break;
    case L_PF_DROPCAP:
        f.dropCapType = v[0];
        f.sizeInLine = v[1];
        f.dropCapDistance = v[2];
        f.charNumber = v[3];
        f.dropCapExtra = extra;
        break;
    default:
        break;
    }
}
} // namespace

// Each member adds its weight exactly once per group, to a value or to the unset weight, so in
// every group these add up to m_totalWeight.
void ParaFormatTally::Add(const CParaFormatElement& member, uint64_t order)
{
    const FormattingSteps steps = CurrentFormattingSteps();
    const uint64_t w = member.m_weight;
    ++m_memberCount;
    m_totalWeight += w;
    for (std::size_t g = 0; g < VALUE_GROUPS.size(); ++g)
    {
        if (member.Sets(VALUE_GROUPS[g]))
            AddWeight(m_groups[g].values, ValueOf(VALUE_GROUPS[g], member, steps), w, member.dropCapExtra, order);
        else
            m_groups[g].unsetWeight += w;
    }
    if (!member.Sets(L_PF_TABS))
    {
        m_tabs.unsetWeight += w;
        // Tabs must stay the last group handled, as this return skips whatever follows.
        return;
    }
    // A member that sets tabs but has no stops counts under the empty list, a value distinct from
    // unset.
    TabsKey stops;
    for (const _ZS_TABSTOP& stop : member.TabStops())
        stops.push_back({SnapToStep(stop.position, UsableStep(steps.indent)), stop.alignment, stop.leadingChar});
    AddWeight(m_tabs.values, std::move(stops), w, 0, order);
}

void ParaFormatTally::Absorb(ParaFormatTally& other)
{
    // Swapping leaves the tally with fewer members to be walked. The result is the same either
    // way, because sums commute and firstOrder travels with each value.
    if (other.m_memberCount > m_memberCount)
        std::swap(*this, other);
    for (std::size_t g = 0; g < VALUE_GROUPS.size(); ++g)
    {
        for (auto& [key, weight] : other.m_groups[g].values)
            AddWeight(m_groups[g].values, key, weight.weight, weight.extra, weight.firstOrder);
        m_groups[g].unsetWeight += other.m_groups[g].unsetWeight;
    }
    for (auto& node : other.m_tabs.values)
        AddWeight(m_tabs.values, node.first, node.second.weight, 0, node.second.firstOrder);
    m_tabs.unsetWeight += other.m_tabs.unsetWeight;
    m_memberCount += other.m_memberCount;
    m_totalWeight += other.m_totalWeight;
    other = ParaFormatTally();
}

bool ParaFormatTally::WriteRepresentative(CParaFormatElement& out) const
{
    if (m_memberCount == 0)
        return false;
    // Clears what an earlier build left, since the steps below only add bits to out.set and
    // CCluster reuses one object. Only the ParaFormatRecord part of out is reset.
    static_cast<ParaFormatRecord&>(out) = ParaFormatRecord();
    // The 64-bit total is capped, because a plain cast would wrap 4294967296 to 0.
    out.m_weight = static_cast<uint32_t>(std::min<uint64_t>(m_totalWeight, std::numeric_limits<uint32_t>::max()));
    for (std::size_t g = 0; g < VALUE_GROUPS.size(); ++g)
    {
        const auto chosen = HeaviestValue(m_groups[g]);
        // Without a winner the group's bit stays clear and its fields keep the fresh record's
        // values.
        if (chosen == m_groups[g].values.end())
            continue;
        out.set |= VALUE_GROUPS[g];
        WriteValue(VALUE_GROUPS[g], chosen->first, chosen->second.extra, out);
    }
    const auto chosenTabs = HeaviestValue(m_tabs);
    if (chosenTabs != m_tabs.values.end())
    {
        out.set |= L_PF_TABS;
        std::vector<_ZS_TABSTOP> stops;
        for (const auto& [position, alignment, leader] : chosenTabs->first)
            stops.push_back({position, alignment, leader});
        out.SetTabStops(std::move(stops));
    }
    return true;
}
