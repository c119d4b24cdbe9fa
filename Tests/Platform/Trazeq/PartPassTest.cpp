// A header's or footer's part placed on pages of numbers: items that stand on one line of the page become one line
// whose items keep their places, the rule along the part is its edge paragraph's border where that moves no text,
// and a footer ends at its text.
#include "Placed/PartPass.h"

#include <gtest/gtest.h>

namespace trazeq
{
namespace
{
// The page's text runs from 1000 to 11000 twips across.
constexpr int32_t TEXT_LEFT = 1000;
constexpr int32_t TEXT_RIGHT = 11000;

// A paragraph of one line from `left` to `right` across the page, `top` down it, in an area as wide: its indents
// put it there.
PartObject Line(int32_t left, int32_t right, int32_t alignment, int32_t top = 500)
{
    return {.line = HeaderLine{.box = {left, top, right, top + 240},
                               .alignment = alignment,
                               .lines = 1,
                               .left = left - TEXT_LEFT,
                               .right = TEXT_RIGHT - right}};
}

// The same, centred or set right in an area across the text width: its indents are none.
PartObject AcrossTheText(int32_t left, int32_t right, int32_t alignment)
{
    PartObject object = Line(left, right, alignment);
    object.line->left = 0;
    object.line->right = 0;
    return object;
}

PartObject Table()
{
    return {.paragraph = false};
}

EdgeRule RuleAcrossTheText(int32_t y)
{
    EdgeRule rule;
    rule.line.lineStyle = L_LS_SOLID;
    rule.line.width = 10;
    rule.left = TEXT_LEFT;
    rule.right = TEXT_RIGHT;
    rule.y = y;
    rule.gap = 100;
    return rule;
}

// The indent of that edge as the line's paragraph is written, none where it states none.
std::optional<int32_t> Indent(const PartPlaced& placed, PartIndents::Edge edge)
{
    for (const auto& [at, value] : placed.indents->Items())
        if (at == edge)
            return value;
    return std::nullopt;
}

// Where the line's first item starts once it is set from the left: at its left indent.
int32_t LineStart(const PartPlaced& placed)
{
    return TEXT_LEFT + Indent(placed, PartIndents::Edge::Left).value_or(0);
}

TEST(PartPass, ItemsOnOneLineOfThePageBecomeOneLineWhoseItemsKeepTheirPlaces)
{
    struct Case
    {
        const char* what;
        PartObject first;
    };
    const Case cases[] = {
        {"a title at the left", Line(1000, 4000, L_ALIGN_LEFT)},
        {"a centred title", AcrossTheText(4500, 7500, L_ALIGN_CENTERED)},
        {"a title set right in an area of its own", Line(3000, 6000, L_ALIGN_RIGHT)},
        {"a title set right in an area across the text", AcrossTheText(3000, 6000, L_ALIGN_RIGHT)},
    };
    for (const Case& c : cases)
    {
        // The page number at the right end of the line.
        const PlacedPart part = PlacePart({c.first, Line(10600, 11000, L_ALIGN_RIGHT)}, PartKind::Header, std::nullopt,
                                          TEXT_LEFT, TEXT_RIGHT);
        const PartPlaced& line = part.objects[0];
        EXPECT_EQ(part.objects[1].joinedTo, 0U) << c.what;
        EXPECT_EQ(line.joined, std::vector<size_t>{1}) << c.what;
        // Set from the left, the title starts where the page has it, and a right tab ends the number at its edge.
        EXPECT_EQ(line.alignment, L_ALIGN_LEFT) << c.what;
        EXPECT_EQ(LineStart(line), c.first.line->box.left) << c.what;
        EXPECT_EQ(line.rightStops, std::vector<int32_t>{11000 - TEXT_LEFT}) << c.what;
        // The line reaches as far right as its last item, and is one line with a tab in it.
        EXPECT_EQ(Indent(line, PartIndents::Edge::Right), 0) << c.what;
        EXPECT_EQ(line.line->box.right, 11000) << c.what;
        EXPECT_EQ(line.line->lines, 1) << c.what;
        EXPECT_TRUE(line.line->tabs) << c.what;
    }
}

TEST(PartPass, LinesOneAboveAnotherAndDropCapitalsStayApart)
{
    const PlacedPart stacked = PlacePart({Line(1000, 4000, L_ALIGN_LEFT), Line(8000, 11000, L_ALIGN_LEFT, 800)},
                                         PartKind::Header, std::nullopt, TEXT_LEFT, TEXT_RIGHT);
    EXPECT_FALSE(stacked.objects[1].joinedTo);
    EXPECT_TRUE(stacked.objects[0].joined.empty());
    EXPECT_FALSE(stacked.objects[0].indents);
    PartObject dropped = Line(8000, 11000, L_ALIGN_LEFT);
    dropped.dropCapital = true;
    const PlacedPart beside =
        PlacePart({Line(1000, 4000, L_ALIGN_LEFT), dropped}, PartKind::Header, std::nullopt, TEXT_LEFT, TEXT_RIGHT);
    EXPECT_FALSE(beside.objects[1].joinedTo);
}

TEST(PartPass, AFooterEndsAtItsTextAndAPartEndsInAParagraph)
{
    const PlacedPart footer = PlacePart({Line(1000, 4000, L_ALIGN_LEFT, 15000), Line(1000, 4000, L_ALIGN_LEFT, 15300)},
                                        PartKind::Footer, std::nullopt, TEXT_LEFT, TEXT_RIGHT);
    EXPECT_FALSE(footer.objects[0].endsAtText);
    EXPECT_TRUE(footer.objects[1].endsAtText);
    EXPECT_FALSE(footer.closingParagraph);
    // A part whose last object is a table, or that writes nothing, is closed by an empty paragraph.
    const PlacedPart table = PlacePart({Line(1000, 4000, L_ALIGN_LEFT, 15000), Table()}, PartKind::Footer, std::nullopt,
                                       TEXT_LEFT, TEXT_RIGHT);
    EXPECT_FALSE(table.objects[0].endsAtText);
    EXPECT_TRUE(table.closingParagraph);
    EXPECT_TRUE(table.closingEndsAtText);
    const PlacedPart empty = PlacePart({}, PartKind::Header, std::nullopt, TEXT_LEFT, TEXT_RIGHT);
    EXPECT_TRUE(empty.closingParagraph);
    EXPECT_FALSE(empty.closingEndsAtText);
    // A joined item is no paragraph of its own: the line it stands on ends the footer.
    const PlacedPart joined =
        PlacePart({Line(1000, 4000, L_ALIGN_LEFT, 15000), Line(10600, 11000, L_ALIGN_RIGHT, 15000)}, PartKind::Footer,
                  std::nullopt, TEXT_LEFT, TEXT_RIGHT);
    EXPECT_TRUE(joined.objects[0].endsAtText);
}

TEST(PartPass, TheRuleAlongIsTheBorderOfTheParagraphAtThePartsEdge)
{
    // A rule under a header of two lines is its last line's bottom border; over a footer, its first line's top.
    const PartObject title = Line(1000, 4000, L_ALIGN_LEFT, 500);
    const PartObject subtitle = Line(1000, 4000, L_ALIGN_LEFT, 800);
    const PlacedPart header =
        PlacePart({title, subtitle}, PartKind::Header, RuleAcrossTheText(1200), TEXT_LEFT, TEXT_RIGHT);
    ASSERT_TRUE(header.carriesRule);
    EXPECT_FALSE(header.objects[0].bottomBorder);
    ASSERT_TRUE(header.objects[1].bottomBorder);
    EXPECT_EQ(header.objects[1].bottomBorder->line.lineStyle, L_LS_SOLID);
    // The border runs between the rule's ends, and the line's text stays at the left.
    EXPECT_EQ(Indent(header.objects[1], PartIndents::Edge::Left), 0);
    EXPECT_EQ(Indent(header.objects[1], PartIndents::Edge::Right), 0);
    EXPECT_FALSE(header.objects[1].alignment);
    const PlacedPart footer =
        PlacePart({title, subtitle}, PartKind::Footer, RuleAcrossTheText(400), TEXT_LEFT, TEXT_RIGHT);
    ASSERT_TRUE(footer.carriesRule);
    EXPECT_TRUE(footer.objects[0].topBorder);
    EXPECT_FALSE(footer.objects[1].topBorder);
}

TEST(PartPass, TheRuleAlongStaysDrawnWhereNoParagraphAtTheEdgeCanCarryIt)
{
    const PartObject title = Line(1000, 4000, L_ALIGN_LEFT);
    PartObject dropped = Line(1000, 4000, L_ALIGN_LEFT);
    dropped.dropCapital = true;
    PartObject wide = Line(2000, 10000, L_ALIGN_JUSTIFIED);
    wide.line->lines = 2;
    struct Case
    {
        const char* what;
        std::vector<PartObject> objects;
        PartKind kind;
    };
    const Case cases[] = {
        {"a table under the header's last paragraph", {title, Table()}, PartKind::Header},
        {"a drop capital's own paragraph at the footer's head", {dropped}, PartKind::Footer},
        {"two lines that would break elsewhere between the rule's ends", {wide}, PartKind::Header},
        {"no paragraph at all", {Table()}, PartKind::Header},
    };
    for (const Case& c : cases)
    {
        const PlacedPart part = PlacePart(c.objects, c.kind, RuleAcrossTheText(900), TEXT_LEFT, TEXT_RIGHT);
        EXPECT_FALSE(part.carriesRule) << c.what;
        for (const PartPlaced& placed : part.objects)
            EXPECT_FALSE(placed.topBorder || placed.bottomBorder) << c.what;
    }
}
} // namespace
} // namespace trazeq
