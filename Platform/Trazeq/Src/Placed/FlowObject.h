// The placed record of an object of a page's flow: the plain values the converter's passes decide from and what
// they decide, with no store and no XML in them, so that each pass can be read and tested on a page of numbers.
#pragma once

#include "Zelto/Zelto.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace trazeq
{

// The last line of the paragraph above an object in its column: where its baseline stands on the page, how far
// that line reaches below its baseline in the document, and its space after.
struct LineAbove
{
    int32_t baseline = 0;
    int32_t below = 0;
    int32_t after = 0;
    bool textTop = false;   // no line of a paragraph, so an empty paragraph below it keeps its own height
    bool tableFoot = false; // the foot of a table's last row: the paragraph above the table keeps its space after

    // Where the line ends in the document, its space after included: what stands below it starts there.
    int32_t Foot() const { return baseline + below + std::max(0, after); }
};

// A rule line of the page, from `start` to `end` in page twips.
struct Rule
{
    _ZS_OBJID id{};
    _ZS_POINT start{};
    _ZS_POINT end{};
    _ZS_LINEATTR line{};

    int32_t Left() const { return std::min(start.x, end.x); }
    int32_t Right() const { return std::max(start.x, end.x); }
    int32_t Top() const { return std::min(start.y, end.y); }
    int32_t Middle() const { return (start.y + end.y) / 2; }
    bool IsHorizontal() const;
    // The height the line takes in the flow, in twips.
    int32_t Width() const { return std::max(1, line.width); }
};

// A rule carried as a border of one edge of a paragraph: its line and its distance from the text, in points.
struct EdgeBorder
{
    _ZS_LINEATTR line{};
    int32_t space = 0;
};

// A rule drawn as a line beside the text, held by a paragraph: the rule, and the top on the page that a word
// processor measures the line from (that of the paragraph's space before, above a top border it carries).
struct DrawnRule
{
    Rule rule;
    int32_t top = 0;
};

// An object of the page's flow, a paragraph or a picture in a paragraph of its own: its box on the page, the space
// its paragraph keeps above and below itself, and the left and right of the column or page it stands in, in twips.
struct FlowObject
{
    _ZS_OBJID id{}; // the paragraph or picture of the page; none for a page of rule lines alone
    _ZS_RECT box{};
    bool picture = false;
    int32_t spaceBefore = 0;
    int32_t spaceAfter = 0;
    int32_t flowLeft = 0;
    int32_t flowRight = 0;
    int32_t alignment = L_ALIGN_NOSET; // a paragraph's, its style's where it has none of its own
    int32_t leftIndent = 0;            // its indents as written, from the flow's edges
    int32_t rightIndent = 0;
    std::optional<int32_t> statedRight;    // the right indent its paragraph states itself, where it states one
    bool beginsColumn = false;             // its paragraph begins with a break to the next column
    int32_t spacerAbove = 0;               // the height of an empty line that stands right above it
    std::optional<_ZS_BORDER> frameBorder; // the four edges of its frame, where the paragraph carries them
    // Where the line pitch pass set its lines: their pitch (0 where they take the face's own), the line above that
    // its first baseline was set below (none where its space before came otherwise), where its last baseline
    // stands and how far that line reaches below it in the document.
    int32_t pitch = 0;
    std::optional<LineAbove> setBelow;
    std::optional<int32_t> lastBaseline;
    std::optional<int32_t> lastBelow;

    // What the passes over the flow make of it, before its paragraph is written: the spacing between the flow's
    // objects and the rule lines.
    int32_t topBorderRoom = 0; // what a top border it carries takes between its space before and its text
    std::optional<EdgeBorder> topBorder;
    std::optional<EdgeBorder> bottomBorder;
    std::optional<EdgeBorder> between; // the border shown between it and a neighbour whose border agrees
    bool spacingMoved = false;         // its space before or after moved from what its placement gave
    bool rightMoved = false;           // its stated right indent moved to a rule's end
    std::vector<DrawnRule> drawn;
};

} // namespace trazeq
