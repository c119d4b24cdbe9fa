// A paragraph's own lines down the page: the pitch they stand at and the space above the first, so that its
// baselines land where the page has them. Plain values in and out, no store and no XML.
#pragma once

#include "Placed/FlowObject.h"
#include "Placed/HorizontalPlaces.h"

#include <optional>

namespace trazeq
{

// What the page gives a paragraph's lines down it, in twips: its box, its lines and where its first and last
// baselines stand (where its letters give them), the em of its first and last letter with ink (0 where no run
// gives one), whether it stands in a frame, and what stands above it in its column (`Placement`'s gaps and line
// above).
struct LinesPage
{
    _ZS_RECT box{};
    int32_t lines = 0;
    std::optional<int32_t> firstBaseline;
    std::optional<int32_t> lastBaseline;
    int32_t firstEm = 0;
    int32_t lastEm = 0;
    bool framed = false;
    std::optional<LineAbove> lineAbove;
    int32_t areaGapBefore = 0;
    int32_t pageGapAbove = -1;
    int32_t pitchAbove = 0;
    int32_t areaTopGap = -1;
};

// What the paragraph keeps once its lines are placed, in twips: its space before (its area's gap included) and
// after, the pitch of its lines (0 where they take the face's own), where its last baseline stands, how far that
// line reaches below it in the document, and whether its space before sets its first baseline below the line
// above.
struct PlacedLines
{
    int32_t before = 0;
    int32_t after = 0;
    int32_t pitch = 0;
    std::optional<int32_t> lastBaseline;
    std::optional<int32_t> lastBelow;
    bool belowLineAbove = false;
};

// How far a line reaches above and below its baseline in a word processor.
struct LineParts
{
    int32_t above = 0;
    int32_t below = 0;
};

// The pitch a paragraph's lines are written at, from what `direct` (written beside its style) and `own` (its
// format with its style's) give; 0 where they take the face's own.
int32_t PitchShown(const ParaFormat& direct, const ParaFormat& own);

// How far a line of the paragraph at `pitch`, its letters `em` high, reaches above and below its baseline; none
// where the pitch or the em gives no measure.
std::optional<LineParts> LinePartsOf(const ParaFormat& direct, const ParaFormat& own, int32_t pitch, int32_t em);

// Places the paragraph's lines down the page: what `direct` and `own` must say of its pitch and space before so
// that its lines stand where the page has them.
PlacedLines PlaceDown(ParaFormat& direct, ParaFormat& own, const LinesPage& page);

} // namespace trazeq
