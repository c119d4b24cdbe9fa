/*
 * Measures how far apart two paragraph formats are as a sum of one partial distance per attribute
 * group, and builds merged and relative records from two formats. Indents and spacings share one
 * scaled rule, line spacing is compared as a height, and bullets, pagination, drop caps and tabs
 * add up penalties. A partial distance above its cap becomes DF_NO_DISTANCE, which is so large
 * that it decides the whole sum. The formatting steps are read inside the group distances, so they
 * must not change during a comparison.
 */
#include "Formatter/DFormat/Styles/ParaFormatElement.h"

#include "Formatter/DFormat/Styles/FormattingSteps.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Distances of an unset or unknown alignment, of two unrelated alignments and of centred against justified.
constexpr float ALIGNMENT_UNKNOWN = 6.0F;
constexpr float ALIGNMENT_OTHER = 3.0F;
constexpr float ALIGNMENT_CENTRED_JUSTIFIED = 1.5F;

// A position or spacing distance is the difference in units of four steps; one record leaving the group unset
// counts as at least the floor apart, and anything above the cap is never the same style.
constexpr int32_t STEPS_PER_UNIT = 4;
constexpr float INDENT_FLOOR = 3.0F;
constexpr float INDENT_CAP = 6.0F;
constexpr float SPACING_FLOOR = 1.5F;
constexpr float SPACING_CAP = 3.0F;

// Line heights of the spacing kinds, in page units; a line-height difference is measured in two steps.
constexpr int32_t SINGLE_LINE_HEIGHT = 360;
constexpr int32_t ONE_AND_HALF_LINE_HEIGHT = 540;
constexpr int32_t DOUBLE_LINE_HEIGHT = 720;
constexpr int32_t LINE_STEPS_PER_UNIT = 2;
constexpr float LINE_SPACING_ONE_SIDED = 3.0F;
constexpr float LINE_SPACING_CAP = 6.0F;

// Bullets, pagination, drop caps and tabs add up small penalties; a sum above the cap is never the same style.
constexpr float GROUP_CAP = 4.0F;
constexpr float ONE_SIDED = 2.0F;
constexpr float MAJOR_DIFFERENCE = 2.0F;
constexpr float MINOR_DIFFERENCE = 1.0F;
// A tab stop's alignment weighs a sixth of a paragraph's.
constexpr float TAB_ALIGNMENT_WEIGHT = 1.0F / 6.0F;

// The subtraction is done in 64 bits because two 32-bit values of opposite sign can lie further
// apart than an int32_t can hold.
float AbsDifference(int32_t a, int32_t b)
{
    return static_cast<float>(std::llabs(static_cast<int64_t>(a) - b));
}

// An above-cap running sum ends a group's comparison.
bool OverCap(float d)
{
    return d > GROUP_CAP;
}

// The divisor turns page units into distance. The floor applies only when a single record sets the
// group, and a distance exactly at the cap still counts as comparable.
struct ScaledRule
{
    int32_t divisor;
    float floor;
    float cap;
};

// A group set by one record alone is measured against 0. With divisor 144, floor 3 and cap 6, a
// lone indent of 72 gives 0.5 and is raised to 3, one of 576 gives 4, and one of 1000 gives about
// 6.9 and so DF_NO_DISTANCE. Even a lone value of 0 costs the floor.
float ScaledDistance(bool setA, int32_t a, bool setB, int32_t b, const ScaledRule& rule)
{
    if (!setA && !setB)
        return 0.0F;
    const auto divisor = static_cast<float>(rule.divisor);
    if (setA && setB)
    {
        const float d = AbsDifference(a, b) / divisor;
        return d > rule.cap ? DF_NO_DISTANCE : d;
    }
    const float d = AbsDifference(setA ? a : b, 0) / divisor;
    if (d < rule.floor)
        return rule.floor;
    return d > rule.cap ? DF_NO_DISTANCE : d;
}

// At the default step of 36 one unit is 4 * 36 = 144 page units, so two set indents more than 6 *
// 144 = 864 apart are never the same style.
ScaledRule IndentRule()
{
    return {STEPS_PER_UNIT * UsableStep(CurrentFormattingSteps().indent), INDENT_FLOOR, INDENT_CAP};
}

ScaledRule SpacingRule()
{
    return {STEPS_PER_UNIT * UsableStep(CurrentFormattingSteps().space), SPACING_FLOOR, SPACING_CAP};
}

// Reduces each spacing kind to one height so that different kinds can be compared: "exactly" 540
// is at distance 0 from one-and-a-half. "At least" never counts as less than a single line, and a
// kind not listed counts as single.
int32_t LineHeight(const _ZS_PARAFORMAT& f)
{
    switch (f.lineSpacingType)
    {
    case L_LST_DOUBLE:
        return DOUBLE_LINE_HEIGHT;
    case L_LST_ONEANDHALF:
        return ONE_AND_HALF_LINE_HEIGHT;
    case L_LST_ATLEAST:
        return std::max(f.lineSpacing, SINGLE_LINE_HEIGHT);
    case L_LST_EXACTLY:
        return f.lineSpacing;
    default:
        return SINGLE_LINE_HEIGHT;
    }
}

// Taking the smaller and the larger code makes the test independent of which record comes first.
bool IsRomanPair(int32_t a, int32_t b)
{
    return std::min(a, b) == L_BULT_SMALLROMAN && std::max(a, b) == L_BULT_CAPROMAN;
}

bool IsLetterPair(int32_t a, int32_t b)
{
    return std::min(a, b) == L_BULT_SMALLLETTER && std::max(a, b) == L_BULT_CAPLETTER;
}

// Roman numerals or letters that differ only in case cost 1, while a change to another kind of
// bullet costs 2.
float BulletTypeDistance(int32_t mine, int32_t theirs)
{
    if (mine == theirs)
        return 0.0F;
    return IsRomanPair(mine, theirs) || IsLetterPair(mine, theirs) ? MINOR_DIFFERENCE : MAJOR_DIFFERENCE;
}

// A plain format (none, parentheses, dot) is nearer to another plain one than to a title.
float BulletFormatDistance(int32_t mine, int32_t theirs)
{
    if (mine == theirs)
        return 0.0F;
    const bool plain = mine >= L_BULF_NONE && mine <= L_BULF_DOT;
    if (plain && theirs != L_BULF_TITLE)
        return MINOR_DIFFERENCE;
    return MAJOR_DIFFERENCE;
}

bool HasBullets(const ParaFormatRecord& f)
{
    return f.Sets(L_PF_BULLET) && f.bulletType != L_BULT_NONE;
}

bool HasDropCap(const ParaFormatRecord& f)
{
    return f.Sets(L_PF_DROPCAP) && f.dropCapType != L_DROP_NONE;
}

// Equal alignments must be tested here, since AlignmentDistance gives no 0. Left against right
// stays far above the group cap even after the division by six, so such a pair of stops still
// rules out the same style.
float TabStopDistance(const _ZS_TABSTOP& a, const _ZS_TABSTOP& b)
{
    const float alignment = a.alignment == b.alignment ? 0.0F : AlignmentDistance(a.alignment, b.alignment);
    const float leader = a.leadingChar == b.leadingChar ? 0.0F : 1.0F;
    return alignment * TAB_ALIGNMENT_WEIGHT + leader;
}

// A blank record carrying the mask: every field 0, pagination "continue", no stops.
ParaFormatRecord BlankWithMask(uint32_t mask)
{
    ParaFormatRecord blank;
    blank.set = mask;
    return blank;
}
} // namespace

// Sorting the codes makes the result symmetric and lets each branch name just the lower one. No
// branch returns 0, so callers have to handle equal codes themselves.
float AlignmentDistance(int a, int b)
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (lo <= L_ALIGN_NOSET || lo > L_ALIGN_DECIMAL)
        return ALIGNMENT_UNKNOWN;
    if (lo == L_ALIGN_LEFT)
        return hi == L_ALIGN_RIGHT ? DF_NO_DISTANCE : ALIGNMENT_OTHER;
    if (lo == L_ALIGN_CENTERED)
        return hi == L_ALIGN_JUSTIFIED ? ALIGNMENT_CENTRED_JUSTIFIED : ALIGNMENT_OTHER;
    return ALIGNMENT_OTHER;
}

float CParaFormatElement::AlignmentDiff(const CParaFormatElement& other) const
{
    const bool mine = Sets(L_PF_ALIGNMENT);
    const bool theirs = other.Sets(L_PF_ALIGNMENT);
    if (mine && theirs)
        return alignment == other.alignment ? 0.0F : AlignmentDistance(alignment, other.alignment);
    if (!mine && !theirs)
        return 0.0F;
    // An alignment that one record sets costs 6 against none, unless the code stored is itself
    // "not set", which means the same as leaving the group out.
    const int32_t code = mine ? alignment : other.alignment;
    return code == L_ALIGN_NOSET ? 0.0F : ALIGNMENT_UNKNOWN;
}

float CParaFormatElement::FirstIndentDiff(const CParaFormatElement& other) const
{
    return ScaledDistance(Sets(L_PF_FIRSTLINEINDENT), firstLineIndent, other.Sets(L_PF_FIRSTLINEINDENT),
                          other.firstLineIndent, IndentRule());
}

float CParaFormatElement::LeftIndentDiff(const CParaFormatElement& other) const
{
    return ScaledDistance(Sets(L_PF_LEFTINDENT), leftIndent, other.Sets(L_PF_LEFTINDENT), other.leftIndent,
                          IndentRule());
}

float CParaFormatElement::RightIndentDiff(const CParaFormatElement& other) const
{
    return ScaledDistance(Sets(L_PF_RIGHTINDENT), rightIndent, other.Sets(L_PF_RIGHTINDENT), other.rightIndent,
                          IndentRule());
}

float CParaFormatElement::SpaceBeforeDiff(const CParaFormatElement& other) const
{
    return ScaledDistance(Sets(L_PF_SPACEBEFORE), spaceBefore, other.Sets(L_PF_SPACEBEFORE), other.spaceBefore,
                          SpacingRule());
}

float CParaFormatElement::SpaceAfterDiff(const CParaFormatElement& other) const
{
    return ScaledDistance(Sets(L_PF_SPACEAFTER), spaceAfter, other.Sets(L_PF_SPACEAFTER), other.spaceAfter,
                          SpacingRule());
}

// A spacing set by one record alone costs a flat 3, whatever its height. At the default step of 12
// a unit is 24 page units: single against one-and-a-half is 180 / 24 = 7.5, above the cap, while
// "exactly" 480 against single is 120 / 24 = 5.
float CParaFormatElement::LineSpacingDiff(const CParaFormatElement& other) const
{
    const bool mine = Sets(L_PF_LINESPACING);
    const bool theirs = other.Sets(L_PF_LINESPACING);
    if (!mine && !theirs)
        return 0.0F;
    if (mine != theirs)
        return LINE_SPACING_ONE_SIDED;
    const auto divisor = static_cast<float>(LINE_STEPS_PER_UNIT * UsableStep(CurrentFormattingSteps().lineSpacing));
    const float d = AbsDifference(LineHeight(*this), LineHeight(other)) / divisor;
    return d > LINE_SPACING_CAP ? DF_NO_DISTANCE : d;
}

float CParaFormatElement::BulletsDiff(const CParaFormatElement& other) const
{
    const bool mine = Sets(L_PF_BULLET);
    const bool theirs = other.Sets(L_PF_BULLET);
    // A record that sets the group to "no bullet" counts as equal to one that leaves it unset.
    if (mine != theirs)
        return HasBullets(*this) || HasBullets(other) ? ONE_SIDED : 0.0F;
    if (!mine)
        return 0.0F;
    // The bullet character and number are weighed before the types, so two records without bullets whose
    // numbers lie far apart are still kept apart.
    float d = bulletChar != other.bulletChar ? MAJOR_DIFFERENCE : 0.0F;
    // Each step between the numbers weighs 1: numbers 1 and 5 give 4, which is still within the
    // cap, while 1 and 6 give 5 and end the comparison.
    d += AbsDifference(bulletNumber, other.bulletNumber);
    if (OverCap(d))
        return DF_NO_DISTANCE;
    // The result is 0 and not the running sum, so leftover characters and numbers within the cap
    // cost nothing when neither record has a bullet.
    if (bulletType == L_BULT_NONE && other.bulletType == L_BULT_NONE)
        return 0.0F;
    d += BulletTypeDistance(bulletType, other.bulletType);
    if (OverCap(d))
        return DF_NO_DISTANCE;
    d += BulletFormatDistance(bulletFormat, other.bulletFormat);
    if (OverCap(d))
        return DF_NO_DISTANCE;
    d += bulletSpace != other.bulletSpace ? MAJOR_DIFFERENCE : 0.0F;
    if (OverCap(d))
        return DF_NO_DISTANCE;
    d += AbsDifference(bulletLevel, other.bulletLevel);
    if (OverCap(d))
        return DF_NO_DISTANCE;
    d += bulletRestart != other.bulletRestart ? MAJOR_DIFFERENCE : 0.0F;
    return OverCap(d) ? DF_NO_DISTANCE : d;
}

float CParaFormatElement::PaginationDiff(const CParaFormatElement& other) const
{
    const bool mine = Sets(L_PF_PAGINATION);
    const bool theirs = other.Sets(L_PF_PAGINATION);
    // Unlike bullets and drop caps, a one-sided group costs 2 here even when its values are blank.
    if (mine != theirs)
        return ONE_SIDED;
    if (!mine)
        return 0.0F;
    float d = 0.0F;
    d += pagination != other.pagination ? MAJOR_DIFFERENCE : 0.0F;
    d += keepWithNext != other.keepWithNext ? MAJOR_DIFFERENCE : 0.0F;
    d += keepTogether != other.keepTogether ? MAJOR_DIFFERENCE : 0.0F;
    // Two differing fields add up to 4, which is not above the cap; all three give 6 and rule out
    // the same style.
    return OverCap(d) ? DF_NO_DISTANCE : d;
}

float CParaFormatElement::DropCapDiff(const CParaFormatElement& other) const
{
    const bool mine = Sets(L_PF_DROPCAP);
    const bool theirs = other.Sets(L_PF_DROPCAP);
    if (mine != theirs)
        return HasDropCap(*this) || HasDropCap(other) ? ONE_SIDED : 0.0F;
    // Without a drop cap on either side, the stored size, distance and character count are
    // ignored.
    if (!mine || (dropCapType == L_DROP_NONE && other.dropCapType == L_DROP_NONE))
        return 0.0F;
    float d = dropCapType != other.dropCapType ? MAJOR_DIFFERENCE : 0.0F;
    d += AbsDifference(sizeInLine, other.sizeInLine);
    if (OverCap(d))
        return DF_NO_DISTANCE;
    const auto divisor = static_cast<float>(STEPS_PER_UNIT * UsableStep(CurrentFormattingSteps().indent));
    d += AbsDifference(dropCapDistance, other.dropCapDistance) / divisor;
    if (OverCap(d))
        return DF_NO_DISTANCE;
    d += AbsDifference(charNumber, other.charNumber);
    return OverCap(d) ? DF_NO_DISTANCE : d;
}

// Stops are paired by index, not by nearest position. With the default indent step, stops at 720
// and 1008 against a lone 720 give 0 for the first pair and 288 / 144 = 2 for the extra stop,
// measured from the other record's last one. Against a record without stops, positions are
// measured from 0.
float CParaFormatElement::TabsDiff(const CParaFormatElement& other) const
{
    const auto mine = TabStopsOf(*this);
    const auto theirs = TabStopsOf(other);
    if (mine.empty() && theirs.empty())
        return 0.0F;
    const auto divisor = static_cast<float>(STEPS_PER_UNIT * UsableStep(CurrentFormattingSteps().indent));
    const std::size_t count = std::max(mine.size(), theirs.size());
    // A record that has run out of stops keeps the position of its last one.
    int32_t p1 = 0;
    int32_t p2 = 0;
    float sum = 0.0F;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i < mine.size())
            p1 = mine[i].position;
        if (i < theirs.size())
            p2 = theirs[i].position;
        float t = AbsDifference(p1, p2) / divisor;
        // Alignment and leader are compared only where both records have a stop at this index; an
        // extra stop costs its position alone.
        if (i < mine.size() && i < theirs.size())
            t += TabStopDistance(mine[i], theirs[i]);
        sum += t;
        if (OverCap(sum))
            return DF_NO_DISTANCE;
    }
    return sum;
}

float CParaFormatElement::Diff(const CParaFormatElement& other) const
{
    // Tested first because records with no group in common would otherwise be judged by one-sided
    // penalties alone, which can be small or even 0.
    if ((set & other.set) == 0)
        return DF_NO_DISTANCE;
    using GroupDistance = float (CParaFormatElement::*)(const CParaFormatElement&) const;
    // A group distance counts only if it is listed here; the order mainly decides how early a
    // hopeless comparison ends.
    static constexpr GroupDistance GROUP_DISTANCES[] = {
        &CParaFormatElement::AlignmentDiff,   &CParaFormatElement::FirstIndentDiff, &CParaFormatElement::LeftIndentDiff,
        &CParaFormatElement::RightIndentDiff, &CParaFormatElement::SpaceBeforeDiff, &CParaFormatElement::SpaceAfterDiff,
        &CParaFormatElement::LineSpacingDiff, &CParaFormatElement::BulletsDiff,     &CParaFormatElement::PaginationDiff,
        &CParaFormatElement::DropCapDiff,     &CParaFormatElement::TabsDiff};
    float sum = 0.0F;
    for (GroupDistance distance : GROUP_DISTANCES)
    {
        sum += (this->*distance)(other);
        // Penalties summed before the large value can leave the result slightly above
        // DF_NO_DISTANCE, so it is tested with >= and not for equality.
        if (sum >= DF_NO_DISTANCE)
            return sum;
    }
    return sum;
}

ParaFormatRecord& CParaFormatElement::MergeUnsetFields(ParaFormatRecord& out, const ParaFormatRecord& other) const
{
    // The result is built in a local record and moved out last, so out may be one of the two
    // inputs.
    ParaFormatRecord merged(static_cast<const ParaFormatRecord&>(*this));
    for (uint32_t group : PARA_FORMAT_GROUPS)
        if (other.Sets(group) && !Sets(group))
            CopyGroupFields(group, merged, other);
    merged.set = set | other.set;
    out = std::move(merged);
    return out;
}

// Example: this record sets left alignment and a left indent of 360, with its other fields 0, and
// the style sets left alignment and a space after of 120. The merge adds a space after of 0, the
// loop then drops the equal alignment, and what remains is the indent of 360 and the space after
// of 0 that overrides the style.
ParaFormatRecord& CParaFormatElement::GetDifference(ParaFormatRecord& out, const ParaFormatRecord& other) const
{
    ParaFormatRecord difference;
    // Merging with a blank record that carries the style's mask, and not with the style itself, is
    // what gives the style-only groups blank values.
    MergeUnsetFields(difference, BlankWithMask(other.set));
    for (uint32_t group : PARA_FORMAT_GROUPS)
    {
        if (!other.Sets(group) || !GroupFieldsEqual(group, *this, other))
            continue;
        // Apart from tab stops, a dropped group loses only its mask bit and its old fields stay in
        // the record, so readers must check the mask before using a value.
        difference.set &= ~group;
        if (group == L_PF_TABS)
            difference.ClearTabStops();
    }
    out = std::move(difference);
    return out;
}
