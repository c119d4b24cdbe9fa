#include "Placed/HorizontalPlaces.h"

#include "Measures.h"

#include <algorithm>
#include <cstdlib>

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

// The page formatter brings indents down to whole steps and counts them from its area's edges, which reading order
// grows out into the free space around the text, so a paragraph can be written wider than its lines stand on the
// page, and a word processor then sets more words on each of them. Its edges keep to its lines' ink instead: its
// left to where its lines start and its first line to where that starts; a justified paragraph's full lines show
// its measure, so its right keeps to where they end. Each moves only in, and a first line keeps its place where its
// paragraph's left moves. A paragraph set from the left shows only where its lines end, short of its measure: its
// right keeps to where its flow's text ends at the farthest (its justified lines, where it has them), and its edges
// move in no further than leave its lines their room, since its right edge may stand just beyond its longest line
// already. One in a frame keeps its indents, and so does one beside a frame to its left, whose lines there start
// where the word processor runs them round the frame.
void KeepToTheInk(ParaFormat& direct, const ParaFormat& ownFormat, const HorizontalPage& page)
{
    // How far, in twips, the page formatter's first-line indent can stand from its line's start: it brings the
    // line's space and the left indent down to its step each. A first line that starts farther from its indent
    // starts beside something (a frame that it runs round) and keeps its place from the paragraph's left.
    constexpr int32_t FIRST_LINE_ROUNDING = 2 * 72;
    const _ZS_PARAFORMAT& own = ownFormat.value;
    const int32_t alignment = (own.set & L_PF_ALIGNMENT) ? own.alignment : L_ALIGN_NOSET;
    if (page.framed || !page.framesLeft.empty() || !SetFromLeft(alignment))
        return;
    const bool justified = alignment == L_ALIGN_JUSTIFIED;
    const int32_t left = ValueShown(direct, ownFormat, L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent);
    const int32_t first = ValueShown(direct, ownFormat, L_PF_FIRSTLINEINDENT, &_ZS_PARAFORMAT::firstLineIndent);
    const int32_t right = ValueShown(direct, ownFormat, L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent);
    int32_t newLeft = page.ink.left ? std::max(left, *page.ink.left) : left;
    if (!justified)
        newLeft =
            page.ink.longest ? std::min(newLeft, std::max(left, page.ink.flowWidth - right - *page.ink.longest)) : left;
    int32_t newFirst = first - (newLeft - left);
    if (page.ink.firstLeft && newLeft + newFirst < *page.ink.firstLeft &&
        *page.ink.firstLeft - (newLeft + newFirst) < FIRST_LINE_ROUNDING)
    {
        int32_t start = *page.ink.firstLeft;
        if (!justified)
            start =
                page.ink.firstWidth
                    ? std::min(start, std::max(newLeft + newFirst, page.ink.flowWidth - right - *page.ink.firstWidth))
                    : newLeft + newFirst;
        newFirst = start - newLeft;
    }
    int32_t newRight = justified && page.ink.right ? std::max(right, *page.ink.right) : right;
    if (!justified && page.ink.textRight && page.ink.longest)
        newRight = std::max(right, std::min({*page.ink.textRight, page.ink.flowWidth - newLeft - *page.ink.longest,
                                             page.ink.flowWidth - newLeft - newFirst -
                                                 page.ink.firstWidth.value_or(*page.ink.longest)}));
    const auto set = [&](int32_t _ZS_PARAFORMAT::*field, uint32_t flag, int32_t was, int32_t value)
    {
        if (value == was)
            return;
        direct.value.*field = value;
        direct.value.set |= flag;
    };
    set(&_ZS_PARAFORMAT::leftIndent, L_PF_LEFTINDENT, left, newLeft);
    set(&_ZS_PARAFORMAT::firstLineIndent, L_PF_FIRSTLINEINDENT, first, newFirst);
    set(&_ZS_PARAFORMAT::rightIndent, L_PF_RIGHTINDENT, right, newRight);
}

// A paragraph of one line ends where its line ends on the page, and the page formatter's indents reach just to its
// ink, which the letters' advances can pass. A word processor whose face sets the line a hair wider would break it
// in two, so such a line may widen towards its flow's edges: set from the left, its right indent goes; centred, both
// give up the lesser of the two, so that its centre stays. A frame's lines keep theirs: its width already leaves
// that room.
void KeepOneLineWhole(ParaFormat& direct, const ParaFormat& ownFormat, const HorizontalPage& page)
{
    const _ZS_PARAFORMAT& own = ownFormat.value;
    if (page.lines != 1 || page.framed)
        return;
    const int32_t alignment = (own.set & L_PF_ALIGNMENT) ? own.alignment : L_ALIGN_NOSET;
    const int32_t left = ValueShown(direct, ownFormat, L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent);
    const int32_t right = ValueShown(direct, ownFormat, L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent);
    const auto widen = [&](int32_t leftBy, int32_t rightBy)
    {
        if (leftBy > 0)
        {
            direct.value.leftIndent = left - leftBy;
            direct.value.set |= L_PF_LEFTINDENT;
        }
        if (rightBy > 0)
        {
            direct.value.rightIndent = right - rightBy;
            direct.value.set |= L_PF_RIGHTINDENT;
        }
    };
    if (SetFromLeft(alignment))
        widen(0, right);
    else if (alignment == L_ALIGN_CENTERED)
        widen(std::min(left, right), std::min(left, right));
}
} // namespace

std::vector<FrameLeft> FramesLeft(const std::vector<_ZS_RECT>& frames, const _ZS_RECT& box, int32_t flowLeft)
{
    std::vector<FrameLeft> left;
    for (const _ZS_RECT& frame : frames)
        if (frame.left < box.left && frame.right <= box.right && frame.top < box.bottom && frame.bottom > box.top)
            left.push_back({frame.top, frame.bottom, frame.right - flowLeft});
    return left;
}

void PlaceAcross(ParaFormat& direct, const ParaFormat& own, const ParaFormat* style, const HorizontalPage& page)
{
    MeasureFromFlow(direct, own, style, page);
    IndentBesideFrame(direct, own, page);
    KeepToTheInk(direct, own, page);
    KeepOneLineWhole(direct, own, page);
}

} // namespace trazeq
