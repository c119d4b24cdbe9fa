// A rule along a footer's head or a header's foot, carried as the border of the part's paragraph there, on pages
// of numbers: the border reaches the rule's ends while the text stays where the page has it.
#include "Placed/AlongPass.h"
#include "Tolerances.h"

#include <gtest/gtest.h>

namespace trazeq
{
namespace
{
// The page's text runs from 1000 to 11000 twips across.
constexpr int32_t TEXT_LEFT = 1000;
constexpr int32_t TEXT_RIGHT = 11000;

EdgeRule RuleFrom(int32_t left, int32_t right)
{
    EdgeRule rule;
    rule.line.lineStyle = L_LS_SOLID;
    rule.left = left;
    rule.right = right;
    rule.y = 14800;
    rule.gap = 100;
    return rule;
}

// A line of the footer from `left` to `right` on the page, in an area as wide: its indents put it there.
HeaderLine Line(int32_t left, int32_t right, int32_t alignment, int32_t lines = 1)
{
    return {.box = {left, 14900, right, 15100},
            .alignment = alignment,
            .lines = lines,
            .left = left - TEXT_LEFT,
            .right = TEXT_RIGHT - right};
}

// Where the line's text starts in the document once its border runs between its new indents.
int32_t TextStart(const HeaderLine& line, const AlongPlacement& placed)
{
    const int32_t width = line.box.right - line.box.left;
    switch (placed.alignment.value_or(line.alignment))
    {
    case L_ALIGN_RIGHT:
        return TEXT_RIGHT - placed.right - width;
    case L_ALIGN_CENTERED:
        return (TEXT_LEFT + placed.left + TEXT_RIGHT - placed.right - width) / 2;
    default:
        return TEXT_LEFT + placed.left;
    }
}

TEST(AlongPass, AFooterCarriesTheRuleAboveItAndItsTextStaysInPlace)
{
    struct Case
    {
        const char* what;
        HeaderLine line;
        EdgeRule rule;
        std::optional<int32_t> alignment; // none: the line keeps its own
    };
    const Case cases[] = {
        {"a centred page number under a rule across the text", Line(5800, 6200, L_ALIGN_CENTERED),
         RuleFrom(TEXT_LEFT, TEXT_RIGHT), std::nullopt},
        {"a telephone number at the rule's right end", Line(8000, 11000, L_ALIGN_LEFT), RuleFrom(TEXT_LEFT, TEXT_RIGHT),
         L_ALIGN_RIGHT},
        {"a line at the left of a rule that starts where it does", Line(1000, 4000, L_ALIGN_LEFT),
         RuleFrom(TEXT_LEFT, 9000), std::nullopt},
        {"a centred line set from the left of a shorter rule's middle", Line(5000, 7000, L_ALIGN_LEFT),
         RuleFrom(3000, 9000), L_ALIGN_CENTERED},
    };
    for (const Case& c : cases)
    {
        const std::optional<AlongPlacement> placed = PlaceAlong(c.line, c.rule, TEXT_LEFT, TEXT_RIGHT);
        ASSERT_TRUE(placed) << c.what;
        EXPECT_EQ(placed->alignment, c.alignment) << c.what;
        // The border runs from the rule's left end to its right.
        EXPECT_EQ(TEXT_LEFT + placed->left, c.rule.left) << c.what;
        EXPECT_EQ(TEXT_RIGHT - placed->right, c.rule.right) << c.what;
        EXPECT_LE(std::abs(TextStart(c.line, *placed) - c.line.box.left), ALONG_MOVE) << c.what;
    }
}

TEST(AlongPass, ALineThatWouldMoveOrBreakElsewhereLeavesTheRuleDrawn)
{
    // A line of its own whose items stand at tab stops keeps them only set as it is.
    HeaderLine tabbed = Line(3000, 8000, L_ALIGN_LEFT);
    tabbed.tabs = true;
    EXPECT_FALSE(PlaceAlong(tabbed, RuleFrom(TEXT_LEFT, TEXT_RIGHT), TEXT_LEFT, TEXT_RIGHT));
    // Lines of another width would break elsewhere.
    EXPECT_FALSE(
        PlaceAlong(Line(2000, 10000, L_ALIGN_JUSTIFIED, 2), RuleFrom(TEXT_LEFT, TEXT_RIGHT), TEXT_LEFT, TEXT_RIGHT));
    // A line at no end and not at the middle of its rule.
    EXPECT_FALSE(PlaceAlong(Line(3000, 4000, L_ALIGN_LEFT), RuleFrom(TEXT_LEFT, TEXT_RIGHT), TEXT_LEFT, TEXT_RIGHT));
    // A paragraph that carries its frame's edges has no edge free.
    HeaderLine framed = Line(5800, 6200, L_ALIGN_CENTERED);
    framed.framed = true;
    EXPECT_FALSE(PlaceAlong(framed, RuleFrom(TEXT_LEFT, TEXT_RIGHT), TEXT_LEFT, TEXT_RIGHT));
}
} // namespace
} // namespace trazeq
