/*
 * Orders, compares and copies paragraph formats group by group, and keeps a record's tab count in
 * step with its tab array. ParaFormatLess and GroupFieldsEqual both rest on CompareGroup, so
 * ordering and equality cannot disagree about a group. Records take their contents through the
 * base class and then correct the count, while every later change of stops goes through
 * SetTabStops.
 */
#include "Formatter/DFormat/Styles/ParaFormatRecord.h"

#include <algorithm>
#include <compare>
#include <utility>

namespace
{
// The fields of one group other than tabs, in the order the format ordering compares them.
struct GroupFields
{
    // Seven slots fit the largest group, the bullet; slots from count on stay 0 and are not
    // compared.
    std::array<int32_t, 7> values{};
    std::size_t count = 0;

    auto operator<=>(const GroupFields& other) const
    {
        return std::lexicographical_compare_three_way(values.begin(), values.begin() + count, other.values.begin(),
                                                      other.values.begin() + other.count);
    }
};

GroupFields FieldsOf(uint32_t group, const _ZS_PARAFORMAT& f)
{
    switch (group)
    {
    case L_PF_ALIGNMENT:
        return {{f.alignment}, 1};
    case L_PF_FIRSTLINEINDENT:
        return {{f.firstLineIndent}, 1};
    case L_PF_LEFTINDENT:
        return {{f.leftIndent}, 1};
    case L_PF_RIGHTINDENT:
        return {{f.rightIndent}, 1};
    case L_PF_SPACEBEFORE:
        return {{f.spaceBefore}, 1};
    case L_PF_SPACEAFTER:
        return {{f.spaceAfter}, 1};
    case L_PF_LINESPACING:
        return {{f.lineSpacingType, f.lineSpacing}, 2};
    case L_PF_BULLET:
        return {
            {f.bulletChar, f.bulletNumber, f.bulletType, f.bulletFormat, f.bulletSpace, f.bulletLevel, f.bulletRestart},
            7};
    case L_PF_PAGINATION:
        return {{f.pagination, f.keepWithNext, f.keepTogether}, 3};
    case L_PF_DROPCAP:
        return {{f.dropCapType, f.sizeInLine, f.dropCapDistance, f.charNumber}, 4};
    // Tabs and unknown groups give no values, and two empty lists compare equal.
    default:
        return {};
    }
}

// Position decides first, so a stop at 100 sorts before one at 200 whatever their alignments and
// leading characters.
std::strong_ordering CompareStop(const _ZS_TABSTOP& a, const _ZS_TABSTOP& b)
{
    if (auto c = a.position <=> b.position; std::is_neq(c))
        return c;
    if (auto c = a.alignment <=> b.alignment; std::is_neq(c))
        return c;
    return a.leadingChar <=> b.leadingChar;
}

// Tabs by count first; equal counts compare the stops in order. The stops are read only up to the count, and
// only where the record holds them.
std::strong_ordering CompareTabs(const _ZS_PARAFORMAT& a, const _ZS_PARAFORMAT& b)
{
    // The count outranks the positions: one stop at 900 sorts before two stops at 100 and 200.
    if (auto c = a.numberOfTab <=> b.numberOfTab; std::is_neq(c))
        return c;
    // A count without an array gives an empty span, which sorts before a filled one of the same
    // count instead of reading through null.
    const auto stopsA = a.numberOfTab > 0 && a.tabs ? std::span(a.tabs, a.numberOfTab) : std::span<_ZS_TABSTOP>();
    const auto stopsB = b.numberOfTab > 0 && b.tabs ? std::span(b.tabs, b.numberOfTab) : std::span<_ZS_TABSTOP>();
    return std::lexicographical_compare_three_way(stopsA.begin(), stopsA.end(), stopsB.begin(), stopsB.end(),
                                                  CompareStop);
}

std::strong_ordering CompareGroup(uint32_t group, const _ZS_PARAFORMAT& a, const _ZS_PARAFORMAT& b)
{
    return group == L_PF_TABS ? CompareTabs(a, b) : FieldsOf(group, a) <=> FieldsOf(group, b);
}
} // namespace

ParaFormatRecord::ParaFormatRecord(const _ZS_PARAFORMAT& format) : VimaParaFormat(format)
{
    // Runs after the base has copied the format, since the count it corrects is the copied one.
    DropCountWithoutStops();
}

// A named rvalue reference is an lvalue, so the base copies from other; emptying other afterwards
// is what makes this a move.
ParaFormatRecord::ParaFormatRecord(ParaFormatRecord&& other) noexcept : VimaParaFormat(other)
{
    other.ClearTabStops();
}

ParaFormatRecord& ParaFormatRecord::operator=(ParaFormatRecord&& other) noexcept
{
    // Without this test, moving a record onto itself would clear its own stops.
    if (this != &other)
    {
        VimaParaFormat::operator=(other);
        other.ClearTabStops();
    }
    return *this;
}

ParaFormatRecord& ParaFormatRecord::operator=(const _ZS_PARAFORMAT& format)
{
    VimaParaFormat::operator=(format);
    DropCountWithoutStops();
    return *this;
}

std::span<const _ZS_TABSTOP> ParaFormatRecord::TabStops() const
{
    // The span borrows the record's array, so don't keep it across a change of the stops.
    if (numberOfTab <= 0 || tabs == nullptr)
        return {};
    return {tabs, static_cast<std::size_t>(numberOfTab)};
}

void ParaFormatRecord::SetTabStops(std::vector<_ZS_TABSTOP> stops)
{
    // The tab bit is saved before SetTabs and put back after it, so a record with the bit clear
    // keeps it clear even when it gains stops.
    const uint32_t tabBit = set & L_PF_TABS;
    SetTabs(stops);
    set = (set & ~uint32_t{L_PF_TABS}) | tabBit;
}

void ParaFormatRecord::ClearTabStops()
{
    SetTabStops({});
}

void ParaFormatRecord::DropCountWithoutStops()
{
    if (tabs == nullptr)
        numberOfTab = 0;
}

std::span<const _ZS_TABSTOP> TabStopsOf(const _ZS_PARAFORMAT& format)
{
    if (!(format.set & L_PF_TABS) || format.numberOfTab <= 0 || !format.tabs)
        return {};
    return {format.tabs, static_cast<std::size_t>(format.numberOfTab)};
}

bool ParaFormatLess(const _ZS_PARAFORMAT& a, const _ZS_PARAFORMAT& b)
{
    // Past this test both masks are equal, so checking a's bits below covers b as well.
    if (a.set != b.set)
        return a.set < b.set;
    // The first differing group decides: with alignment and left indent set, (1, 500) sorts before
    // (2, 0).
    for (uint32_t group : PARA_FORMAT_GROUPS)
        if (a.set & group)
            if (auto c = CompareGroup(group, a, b); std::is_neq(c))
                return std::is_lt(c);
    // Equal formats must give false both ways, as std::set requires of its ordering.
    return false;
}

bool GroupFieldsEqual(uint32_t group, const _ZS_PARAFORMAT& a, const _ZS_PARAFORMAT& b)
{
    return std::is_eq(CompareGroup(group, a, b));
}

void CopyGroupFields(uint32_t group, ParaFormatRecord& to, const ParaFormatRecord& from)
{
    switch (group)
    {
    case L_PF_ALIGNMENT:
        to.alignment = from.alignment;
        break;
    case L_PF_FIRSTLINEINDENT:
        to.firstLineIndent = from.firstLineIndent;
        break;
    case L_PF_LEFTINDENT:
        to.leftIndent = from.leftIndent;
        break;
    case L_PF_RIGHTINDENT:
        to.rightIndent = from.rightIndent;
        break;
    case L_PF_SPACEBEFORE:
        to.spaceBefore = from.spaceBefore;
        break;
    case L_PF_SPACEAFTER:
        to.spaceAfter = from.spaceAfter;
        break;
    case L_PF_LINESPACING:
        to.lineSpacingType = from.lineSpacingType;
        to.lineSpacing = from.lineSpacing;
        break;
    case L_PF_BULLET:
        to.bulletChar = from.bulletChar;
        to.bulletNumber = from.bulletNumber;
        to.bulletType = from.bulletType;
        to.bulletFormat = from.bulletFormat;
        to.bulletSpace = from.bulletSpace;
        to.bulletLevel = from.bulletLevel;
        to.bulletRestart = from.bulletRestart;
        break;
    case L_PF_PAGINATION:
        to.pagination = from.pagination;
        to.keepWithNext = from.keepWithNext;
        to.keepTogether = from.keepTogether;
        break;
    case L_PF_DROPCAP:
        to.dropCapType = from.dropCapType;
        to.sizeInLine = from.sizeInLine;
        to.dropCapDistance = from.dropCapDistance;
        to.charNumber = from.charNumber;
        // No comparison reads this field, so records that GroupFieldsEqual calls equal may still
        // differ here.
        to.dropCapExtra = from.dropCapExtra;
        break;
    case L_PF_TABS:
        // The stops are copied into a vector before the target's array is replaced, so from and to
        // may be the same record.
        to.SetTabStops(std::vector<_ZS_TABSTOP>(from.TabStops().begin(), from.TabStops().end()));
        break;
    // Pass one group per call; a combination of bits matches no case and copies nothing.
    default:
        break;
    }
}
