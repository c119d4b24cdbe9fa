#include "Placed/AlongPass.h"

#include "Measures.h"

#include <algorithm>
#include <cstdlib>

namespace trazeq
{
namespace
{
// How a line of its own stands between a rule's ends: at its right end, its left, or its middle; none when at none.
std::optional<int32_t> AlignmentAlong(const _ZS_RECT& box, const EdgeRule& rule)
{
    if (std::abs(box.right - rule.right) <= ALONG_END_NEAR)
        return L_ALIGN_RIGHT;
    if (std::abs(box.left - rule.left) <= ALONG_END_NEAR)
        return L_ALIGN_LEFT;
    if (std::abs((box.left + box.right) - (rule.left + rule.right)) <= ALONG_MIDDLE_NEAR_TWICE)
        return L_ALIGN_CENTERED;
    return std::nullopt;
}
} // namespace

std::optional<AlongPlacement> PlaceAlong(const HeaderLine& line, const EdgeRule& rule, int32_t textLeft,
                                         int32_t textRight)
{
    if (!HasBox(line.box) || line.framed)
        return std::nullopt;
    // The border runs between the paragraph's indents, which move to the rule's ends; the text moves with the
    // indent it is set from. A line of its own that would move is set from the end or the middle it stands at.
    const int32_t left = line.left.value_or(0);
    const int32_t right = line.right.value_or(0);
    // Never narrower than the text: a line cut short would break again.
    const int32_t newLeft = std::min(rule.left, line.box.left) - textLeft;
    const int32_t newRight = textRight - std::max(rule.right, line.box.right);
    // Lines of another width would break elsewhere.
    if (line.lines != 1 && (std::abs(newLeft - left) > ALONG_MOVE || std::abs(newRight - right) > ALONG_MOVE))
        return std::nullopt;
    const int32_t moved = line.alignment == L_ALIGN_CENTERED ? ((newLeft - left) - (newRight - right)) / 2
                          : line.alignment == L_ALIGN_RIGHT  ? right - newRight
                                                             : newLeft - left;
    // A line whose items stand at tab stops keeps them only set as it is.
    const bool settable = line.lines == 1 && !line.tabs && line.firstLine.value_or(0) == 0;
    std::optional<int32_t> alignment = line.alignment;
    if (std::abs(moved) > ALONG_MOVE)
        alignment = settable ? AlignmentAlong(line.box, rule) : std::nullopt;
    if (!alignment)
        return std::nullopt;
    return AlongPlacement{*alignment != line.alignment ? alignment : std::nullopt, newLeft, newRight};
}

} // namespace trazeq
