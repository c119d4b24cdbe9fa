// A rule along a header's foot or a footer's head, as a border of the part's paragraph at that edge: where its
// indents move to the rule's ends, and how its line is then set, so that its text stays where the page has it.
#pragma once

#include "Zelto/Zelto.h"

#include <optional>

namespace trazeq
{

// A rule along the foot of a document header, or the head of a footer, on a page: nearer to it than to the text
// of the page, and running across all of it. `gap` is its distance from the header's or footer's content, `y` its
// middle on the page.
struct EdgeRule
{
    _ZS_OBJID id{};
    _ZS_LINEATTR line{};
    int32_t left = 0;
    int32_t right = 0;
    int32_t y = 0;
    int32_t gap = 0;
};

// A paragraph of a header or footer as its part has it: its place on the page, its alignment (its own or its
// style's), the number of its lines, the indents its properties state (from the page's text width), whether a tab
// stands in its own runs, and whether it carries the four edges of a frame.
struct HeaderLine
{
    _ZS_RECT box{};
    int32_t alignment = L_ALIGN_NOSET;
    int32_t lines = 0;
    std::optional<int32_t> left;
    std::optional<int32_t> right;
    std::optional<int32_t> firstLine; // negative for a hanging indent
    bool tabs = false;
    bool framed = false;
};

// What carrying a rule along makes of the paragraph: its alignment, where that changes, and its indents from the
// page's text width, which the border runs between.
struct AlongPlacement
{
    std::optional<int32_t> alignment;
    int32_t left = 0;
    int32_t right = 0;
};

// The paragraph carries the rule along when that keeps its text where it stands on the page (a line of its own may
// be set from the other end of the rule for it); `textLeft` and `textRight` are the page's text width. None when
// its text would move.
std::optional<AlongPlacement> PlaceAlong(const HeaderLine& line, const EdgeRule& rule, int32_t textLeft,
                                         int32_t textRight);

} // namespace trazeq
