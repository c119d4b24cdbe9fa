// The representative format of a cluster: for each attribute group, the value that carries most weight among
// the members, snapped to the formatting steps.
//
// A group enters the representative only when one value outweighs both every other value and the members that
// leave the group unset; among values of equal weight the smallest wins. Bullets never enter it. The weights are
// kept as running tallies, so a merge costs the number of distinct values, not the number of members, and the
// representative is rebuilt from the tallies alone.
#pragma once

#include "Formatter/DFormat/Styles/ParaFormatElement.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class ParaFormatTally
{
public:
    // Counts the member. `order` places it among the members (its creation order): of the members that share a
    // drop-cap value, the earliest gives the representative its drop-cap extra.
    void Add(const CParaFormatElement& member, uint64_t order);
    // Takes in every count of the other tally, which is left empty.
    void Absorb(ParaFormatTally& other);

    uint64_t MemberCount() const { return m_memberCount; }

    // Writes the representative record and the total weight into out; false (out untouched) without members.
    bool WriteRepresentative(CParaFormatElement& out) const;

private:
    // A group's value: up to four fields, compared in order.
    using ValueKey = std::array<int32_t, 4>;
    // A tab list: each stop as (snapped position, alignment, leader).
    using TabsKey = std::vector<std::array<int32_t, 3>>;

    struct Weight
    {
        uint64_t weight = 0;
        // Of the drop-cap value only: the extra of the earliest member holding it.
        int32_t extra = 0;
        uint64_t firstOrder = 0;
    };

    template <class Key>
    struct GroupTally
    {
        std::map<Key, Weight> values;
        uint64_t unsetWeight = 0;
    };

    // The groups that tally plain values, in mask order (tabs apart, bullets never).
    static constexpr std::array<uint32_t, 9> VALUE_GROUPS = {L_PF_ALIGNMENT,   L_PF_FIRSTLINEINDENT, L_PF_LEFTINDENT,
                                                             L_PF_RIGHTINDENT, L_PF_SPACEBEFORE,     L_PF_SPACEAFTER,
                                                             L_PF_LINESPACING, L_PF_PAGINATION,      L_PF_DROPCAP};

    std::array<GroupTally<ValueKey>, VALUE_GROUPS.size()> m_groups;
    GroupTally<TabsKey> m_tabs;
    uint64_t m_memberCount = 0;
    uint64_t m_totalWeight = 0;
};
