// The paragraph-format record as the style clustering holds it: the mirror's paragraph format, whose tab array
// it owns, with the clustering's view of its groups and stops.
//
// Copying follows the mirror's tab rule: with the tabs group unset the count becomes 0, and with a count of 0
// there is no array. A format handed in with a count but no array is read as holding no stops, never past its
// end. A moved-from record holds no stops.
#pragma once

#include "Vima/Core/VimaParaFormat.h"
#include "Zelto/ZeltoTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The eleven attribute groups in mask order; a group takes part in a comparison only when its bit is set.
inline constexpr std::array<uint32_t, 11> PARA_FORMAT_GROUPS = {
    L_PF_ALIGNMENT,   L_PF_FIRSTLINEINDENT, L_PF_LEFTINDENT, L_PF_RIGHTINDENT, L_PF_SPACEBEFORE, L_PF_SPACEAFTER,
    L_PF_LINESPACING, L_PF_BULLET,          L_PF_PAGINATION, L_PF_DROPCAP,     L_PF_TABS};

class ParaFormatRecord : public VimaParaFormat
{
public:
    // The empty record: nothing set, every field 0, pagination "continue", no tab stops.
    ParaFormatRecord() { Init(); }
    ParaFormatRecord(const _ZS_PARAFORMAT& format);
    ParaFormatRecord(const ParaFormatRecord& other) = default;
    ParaFormatRecord(ParaFormatRecord&& other) noexcept;
    ParaFormatRecord& operator=(const ParaFormatRecord& other) = default;
    ParaFormatRecord& operator=(ParaFormatRecord&& other) noexcept;
    ParaFormatRecord& operator=(const _ZS_PARAFORMAT& format);
    ~ParaFormatRecord() = default;

    bool Sets(uint32_t group) const { return IsSet(group); }
    // The stops the record holds, whether or not the tabs group is set.
    std::span<const _ZS_TABSTOP> TabStops() const;
    // Replaces the stops and their count; the set mask is left alone.
    void SetTabStops(std::vector<_ZS_TABSTOP> stops);
    // Drops every stop: count 0, no array.
    void ClearTabStops();

private:
    void DropCountWithoutStops();
};

// The stops a store format holds: none when the tabs group is unset, the count is not above 0 or the array is
// missing.
std::span<const _ZS_TABSTOP> TabStopsOf(const _ZS_PARAFORMAT& format);

// The format ordering: set masks first (unsigned), then every set group in mask order, its fields as signed
// numbers; tabs by count, then stop by stop. Two formats are the same key when neither orders first. Unset
// groups, drop-cap extras and stops past the count are never looked at.
bool ParaFormatLess(const _ZS_PARAFORMAT& a, const _ZS_PARAFORMAT& b);

// Whether the two formats hold equal fields in the group, whether or not they set it; the drop-cap extra is not
// compared, tabs compare by count and then stop by stop.
bool GroupFieldsEqual(uint32_t group, const _ZS_PARAFORMAT& a, const _ZS_PARAFORMAT& b);

// Copies every field of the group (for tabs the count and an own copy of the stops) from one record to another;
// the set mask is left alone.
void CopyGroupFields(uint32_t group, ParaFormatRecord& to, const ParaFormatRecord& from);
