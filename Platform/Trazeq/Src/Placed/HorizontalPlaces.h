// A paragraph's places across the page: its indents and tab stops counted from its flow's edges, its first line
// beside a frame to its left, and a line of its own kept whole. Plain values in and out, no store and no XML.
#pragma once

#include "Zelto/Zelto.h"

#include <optional>
#include <vector>

namespace trazeq
{

// A paragraph format with its own copy of the tab stops.
struct ParaFormat
{
    _ZS_PARAFORMAT value{};
    std::vector<_ZS_TABSTOP> tabs;
    std::vector<int32_t> clearedTabs; // stops of the style that the paragraph does without

    static ParaFormat Of(const _ZS_PARAFORMAT& format);
    // The fields of `own` that `base` does not give the same value.
    static ParaFormat Difference(const ParaFormat& own, const ParaFormat& base);
    bool operator==(const ParaFormat& other) const;
};

// A field of a format where the format sets it, else 0.
inline int32_t SetOrZero(const _ZS_PARAFORMAT& format, uint32_t flag, int32_t _ZS_PARAFORMAT::*field)
{
    return (format.set & flag) ? format.*field : 0;
}

// The format that gives a paragraph a value: what is written for it directly (`direct`, beside its style) where
// that sets the value, else its own format (`own`), its style's included.
inline const ParaFormat& Giving(const ParaFormat& direct, const ParaFormat& own, uint32_t flag)
{
    return (direct.value.set & flag) ? direct : own;
}

// The value a paragraph shows: that of the format giving it, 0 where neither gives one.
inline int32_t ValueShown(const ParaFormat& direct, const ParaFormat& own, uint32_t flag,
                          int32_t _ZS_PARAFORMAT::*field)
{
    return SetOrZero(Giving(direct, own, flag).value, flag, field);
}

// A frame that stands to the left of a paragraph within its height on the page: where it begins and ends down the
// page, and how far its right edge reaches into the flow from the flow's left.
struct FrameLeft
{
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t reach = 0;
};

// The frames of the page (`frames`) that stand to the left of a paragraph at `box` within its height: each begins
// left of the paragraph, ends no farther right than it, and overlaps it down the page. Their reach is measured from
// `flowLeft`, the left of the paragraph's flow.
std::vector<FrameLeft> FramesLeft(const std::vector<_ZS_RECT>& frames, const _ZS_RECT& box, int32_t flowLeft);

// Where a paragraph of several lines has ink on the page, in twips from its flow's edges: the left of its first
// line, the leftmost left of the lines after it, and the least distance from the flow's right at which a line before
// its last ends, a side bearing beyond its ink. Each is none where the page does not show it.
struct LinesInk
{
    std::optional<int32_t> firstLeft;
    std::optional<int32_t> left;
    std::optional<int32_t> right;
    // The room its first line and its longest line after the first need within the flow's width: their ink and
    // a little room at each end.
    std::optional<int32_t> firstWidth;
    std::optional<int32_t> longest;
    int32_t flowWidth = 0;
    // How far from the flow's right its text's rightmost line ends, a side bearing beyond its ink: the measure that
    // the flow's justified lines show, where it has them.
    std::optional<int32_t> textRight;
};

// What the page gives a paragraph's places across it, in twips: its area's distance from its flow's left and right
// edges, the frames to its left, where its first line stands down the page (where its letters give it), the number
// of its lines, whether it stands in a frame, and where its lines have ink.
struct HorizontalPage
{
    int32_t areaLeft = 0;
    int32_t areaRight = 0;
    std::vector<FrameLeft> framesLeft;
    std::optional<std::pair<int32_t, int32_t>> firstLine; // its top and bottom
    int32_t lines = 0;
    bool framed = false;
    LinesInk ink;
};

// Places the paragraph across the page: what `direct` (written for it beside its style) must say so that its
// indents and stops stand where the page has them, given `own`, its format with its style's, and `style`, its
// style's format (none without a style).
void PlaceAcross(ParaFormat& direct, const ParaFormat& own, const ParaFormat* style, const HorizontalPage& page);

} // namespace trazeq
