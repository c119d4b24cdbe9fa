#include "Placed/HorizontalPlaces.h"

#include "Measures.h"

#include <algorithm>

namespace trazeq
{
namespace
{
// Indents and tab stops count from the paragraph's area; in the document they count from the flow's edges. The
// style's stops stand where the style has them, so a paragraph whose stops move clears them.
void MeasureFromFlow(ParaFormat& direct, const ParaFormat& ownFormat, const ParaFormat* style,
                     const HorizontalPage& page)
{
    const _ZS_PARAFORMAT& own = ownFormat.value;
    if (page.areaLeft != 0)
    {
        direct.value.leftIndent = SetOrZero(own, L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent) + page.areaLeft;
        direct.value.set |= L_PF_LEFTINDENT;
        if ((own.set & L_PF_TABS) && !ownFormat.tabs.empty())
        {
            direct.tabs = ownFormat.tabs;
            for (_ZS_TABSTOP& stop : direct.tabs)
                stop.position += page.areaLeft;
            direct.value.set |= L_PF_TABS;
            if (style && (style->value.set & L_PF_TABS))
                for (const _ZS_TABSTOP& stop : style->tabs)
                    if (std::none_of(direct.tabs.begin(), direct.tabs.end(),
                                     [&](const _ZS_TABSTOP& t) { return t.position == stop.position; }))
                        direct.clearedTabs.push_back(stop.position);
        }
    }
    if (page.areaRight != 0)
    {
        direct.value.rightIndent = SetOrZero(own, L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent) + page.areaRight;
        direct.value.set |= L_PF_RIGHTINDENT;
    }
}

// Where a paragraph's left edge lies within a frame to its left, a word processor sets a line that meets the frame
// from the frame's right edge, and so does the page formatter for the lines beside it. Where the page formatter
// measured the paragraph's first line from its area's edge, so that it begins beyond the frame, though in the
// document the line stands beside the frame, its first-line indent counts from the frame's edge instead.
void IndentBesideFrame(ParaFormat& direct, const ParaFormat& ownFormat, const HorizontalPage& page)
{
    const _ZS_PARAFORMAT& own = ownFormat.value;
    if (page.framesLeft.empty() || !page.firstLine || !(own.set & L_PF_FIRSTLINEINDENT))
        return;
    const auto [top, bottom] = *page.firstLine;
    const int32_t left = ValueShown(direct, ownFormat, L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent);
    for (const FrameLeft& frame : page.framesLeft)
        if (frame.top < bottom && frame.bottom > top && left < frame.reach && left + own.firstLineIndent >= frame.reach)
        {
            direct.value.firstLineIndent = own.firstLineIndent - frame.reach;
            direct.value.set |= L_PF_FIRSTLINEINDENT;
            return;
        }
}

// A paragraph of one line set from the left ends where its line ends on the page, and the page formatter's right
// indent reaches just to there. A word processor whose face sets the line a hair wider would break it in two, so
// such a line may run on to the edge of its flow. A frame's lines keep theirs: its width already leaves that room.
void KeepOneLineWhole(ParaFormat& direct, const ParaFormat& ownFormat, const HorizontalPage& page)
{
    const _ZS_PARAFORMAT& own = ownFormat.value;
    const int32_t alignment = (own.set & L_PF_ALIGNMENT) ? own.alignment : L_ALIGN_NOSET;
    const int32_t right = ValueShown(direct, ownFormat, L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent);
    if (page.lines != 1 || page.framed || right <= 0 || !SetFromLeft(alignment))
        return;
    direct.value.rightIndent = 0;
    direct.value.set |= L_PF_RIGHTINDENT;
}
} // namespace

void PlaceAcross(ParaFormat& direct, const ParaFormat& own, const ParaFormat* style, const HorizontalPage& page)
{
    MeasureFromFlow(direct, own, style, page);
    IndentBesideFrame(direct, own, page);
    KeepOneLineWhole(direct, own, page);
}

} // namespace trazeq
