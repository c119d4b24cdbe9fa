#include "Placed/LinePitch.h"

#include "Measures.h"

#include <algorithm>
#include <cstdlib>

namespace trazeq
{
namespace
{
// Lines set at least so high stand taller than their letters, and a word processor sets the room above them: where
// their letters stand below their area's top is already in it.
bool HasLowerBoundPitch(const ParaFormat& direct, const ParaFormat& own)
{
    const _ZS_PARAFORMAT& f = Giving(direct, own, L_PF_LINESPACING).value;
    return (f.set & L_PF_LINESPACING) && f.lineSpacingType == L_LST_ATLEAST;
}

int32_t SpaceBeforeOf(const ParaFormat& own)
{
    return std::max(0, SetOrZero(own.value, L_PF_SPACEBEFORE, &_ZS_PARAFORMAT::spaceBefore));
}

// Paragraphs whose lines stand at one pitch: their boxes on the page are as deep as their lines in the document, so
// the gap between the boxes is the gap between the paragraphs.
bool SamePitch(int32_t a, int32_t b)
{
    return a > 0 && b > 0 && std::abs(a - b) * SAME_PITCH_PARTS <= std::max(a, b);
}

// The paragraph's space before is the page's, whatever its format gives.
void SetSpaceBefore(ParaFormat& direct, ParaFormat& own, int32_t space)
{
    own.value.spaceBefore = space;
    own.value.set |= L_PF_SPACEBEFORE;
    direct.value.spaceBefore = space;
    direct.value.set |= L_PF_SPACEBEFORE;
}

// The page's gap between two paragraphs of an area, or between an area's top and its first paragraph, stands
// where the paragraph's format gives less: the page formatter rounds a paragraph's spacing to its style's steps.
void KeepPageGap(ParaFormat& direct, ParaFormat& own, int32_t gap)
{
    if (gap > SpaceBeforeOf(own))
        SetSpaceBefore(direct, own, gap);
}

// The gap between the flow above and the paragraph's area joins the paragraph's own space before.
void AddAreaGap(ParaFormat& direct, const ParaFormat& own, int32_t gap)
{
    if (gap <= 0)
        return;
    direct.value.spaceBefore = SpaceBeforeOf(own) + gap;
    direct.value.set |= L_PF_SPACEBEFORE;
}

// The paragraph's lines stand at this pitch exactly.
void SetExactPitch(ParaFormat& direct, int32_t pitch)
{
    direct.value.set |= L_PF_LINESPACING;
    direct.value.lineSpacing = pitch;
    direct.value.lineSpacingType = L_LST_EXACTLY;
}

// The space before a paragraph below another of the same column, so that its first baseline stands as far below
// the last one above as on the page: what lies between the two baselines, less the foot of the line above, its
// space after and the head of the first line. Lines of another height than those above, and the gap from their
// area's edge, are both in it. None where either paragraph gives no such measure.
std::optional<int32_t> GapBelowLine(const ParaFormat& direct, const ParaFormat& own, int32_t pitch,
                                    const LinesPage& page)
{
    if (!page.lineAbove || !page.firstBaseline)
        return std::nullopt;
    const std::optional<LineParts> first = LinePartsOf(direct, own, pitch, page.firstEm);
    if (!first)
        return std::nullopt;
    return std::max(0, *page.firstBaseline - page.lineAbove->Foot() - first->above);
}

// The space before a box below a paragraph that gives its baseline: from where that paragraph's last line and its
// space after end in the document down to the box's top. None where the box has no depth.
std::optional<int32_t> GapAboveBox(const _ZS_RECT& box, const LineAbove& above)
{
    if (!HasDepth(box))
        return std::nullopt;
    return std::max(0, box.top - above.Foot());
}

// The page formatter rounds a paragraph's line pitch to the steps of its style; over a page of lines the rounding
// adds up to centimetres. A paragraph of several lines gives its own pitch, where that lies near the rounded one:
// the distance from its first baseline to its last over the lines between them, or where its letters give no
// baselines, its box's height over its lines.
std::optional<int32_t> MeasuredPitch(const LinesPage& page, const _ZS_PARAFORMAT& own)
{
    if (!(own.set & L_PF_LINESPACING) || own.lineSpacing <= 0)
        return std::nullopt;
    const int32_t lines = page.lines;
    if (lines < 2)
        return std::nullopt;
    int32_t pitch = 0;
    const _ZS_RECT& box = page.box;
    if (page.firstBaseline && page.lastBaseline && *page.lastBaseline > *page.firstBaseline)
        pitch = (*page.lastBaseline - *page.firstBaseline + (lines - 1) / 2) / (lines - 1);
    else if (HasDepth(box))
        pitch = (box.bottom - box.top + lines / 2) / lines;
    else
        return std::nullopt;
    if (std::abs(pitch - own.lineSpacing) * PITCH_NEAR_PARTS > own.lineSpacing)
        return std::nullopt;
    return pitch;
}

// The paragraph's lines stand at least this far apart, farther where their letters need more.
void SetLeastPitch(ParaFormat& direct, int32_t pitch)
{
    direct.value.set |= L_PF_LINESPACING;
    direct.value.lineSpacing = pitch;
    direct.value.lineSpacingType = L_LST_ATLEAST;
}

// Lines stand at the pitch the page has them at. Lines set at least so high that stand closer on the page keep the
// page's pitch exactly; those that stand farther apart are set at least as far apart as there, since a word
// processor sets them no farther apart than the bound where their letters fit in it.
void KeepMeasuredPitch(ParaFormat& direct, const ParaFormat& own, const LinesPage& page)
{
    const std::optional<int32_t> measured = MeasuredPitch(page, own.value);
    if (!measured)
        return;
    if (own.value.lineSpacingType == L_LST_ATLEAST && *measured > own.value.lineSpacing)
        SetLeastPitch(direct, *measured);
    else if (*measured != own.value.lineSpacing)
        SetExactPitch(direct, *measured);
}

// A line of its own that the page formatter sets at least so high, standing closer below the line above on the
// page than its head in the document allows, is set exactly so high that its baseline lands where the page has
// it, while its letters still fit.
void FitBelowLineAbove(ParaFormat& direct, const ParaFormat& own, const LinesPage& page)
{
    if (page.lines != 1 || !page.firstBaseline || !page.lineAbove || !HasLowerBoundPitch(direct, own))
        return;
    const int32_t em = page.firstEm;
    const std::optional<LineParts> first = LinePartsOf(direct, own, PitchShown(direct, own), em);
    if (!first)
        return;
    const int32_t room = *page.firstBaseline - page.lineAbove->Foot();
    const int32_t pitch = room * FIFTHS / EXACT_ASCENT_FIFTHS;
    if (room < first->above && pitch >= em * NATURAL_LINE_TWENTIETHS / EM_TWENTIETHS)
        SetExactPitch(direct, pitch);
}
} // namespace

int32_t PitchShown(const ParaFormat& direct, const ParaFormat& own)
{
    return std::max(0, ValueShown(direct, own, L_PF_LINESPACING, &_ZS_PARAFORMAT::lineSpacing));
}

// An exact line has its baseline four fifths of its height below its top. A line of at least a height is as tall
// as its letters need where they need more, and takes the room beyond them above its letters: its baseline stands
// a descent above its foot.
std::optional<LineParts> LinePartsOf(const ParaFormat& direct, const ParaFormat& own, int32_t pitch, int32_t em)
{
    if (pitch <= 0)
        return std::nullopt;
    if (!HasLowerBoundPitch(direct, own))
    {
        const int32_t above = pitch * EXACT_ASCENT_FIFTHS / FIFTHS;
        return LineParts{above, pitch - above};
    }
    if (em <= 0)
        return std::nullopt;
    const int32_t descent = em * DESCENT_FIFTHS / FIFTHS;
    return LineParts{std::max(pitch, em * NATURAL_LINE_TWENTIETHS / EM_TWENTIETHS) - descent, descent};
}

PlacedLines PlaceDown(ParaFormat& direct, ParaFormat& own, const LinesPage& page)
{
    KeepMeasuredPitch(direct, own, page);
    // An empty line below a paragraph that gives its baseline stands where the page has its box, and as deep.
    const _ZS_RECT& box = page.box;
    const bool emptyLine =
        !page.framed && page.lineAbove && !page.lineAbove->textTop && !page.firstBaseline && page.lines <= 1;
    if (emptyLine && HasDepth(box))
        SetExactPitch(direct, box.bottom - box.top);
    else if (!page.framed)
        FitBelowLineAbove(direct, own, page);
    const int32_t pitch = PitchShown(direct, own);
    int32_t areaGap = page.framed ? 0 : page.areaGapBefore;
    PlacedLines placed{.pitch = pitch, .lastBaseline = page.lastBaseline};
    if (!page.framed)
    {
        const std::optional<int32_t> gap =
            emptyLine ? GapAboveBox(box, *page.lineAbove) : GapBelowLine(direct, own, pitch, page);
        if (gap)
        {
            SetSpaceBefore(direct, own, *gap);
            areaGap = 0;
            placed.belowLineAbove = true;
        }
        else
        {
            if (SamePitch(pitch, page.pitchAbove))
                KeepPageGap(direct, own, page.pageGapAbove);
            if (!HasLowerBoundPitch(direct, own))
                KeepPageGap(direct, own, page.areaTopGap);
            AddAreaGap(direct, own, page.areaGapBefore);
        }
    }
    placed.before = SpaceBeforeOf(own) + std::max(0, areaGap);
    placed.after = std::max(0, SetOrZero(own.value, L_PF_SPACEAFTER, &_ZS_PARAFORMAT::spaceAfter));
    if (const std::optional<LineParts> last = LinePartsOf(direct, own, pitch, page.lastEm))
    {
        placed.lastBelow = last->below;
        // An empty line gives the baseline it has where the document sets it, so that the paragraph below it still
        // stands as far below the text above as the page has it.
        if (emptyLine && placed.belowLineAbove)
            placed.lastBaseline = page.lineAbove->Foot() + placed.before + (pitch - last->below);
    }
    return placed;
}

} // namespace trazeq
