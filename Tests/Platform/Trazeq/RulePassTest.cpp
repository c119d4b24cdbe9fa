// The rule lines of a page placed in its flow, on pages of numbers: which paragraph carries a rule, what room its
// border takes, and which rules stay lines drawn beside the text.
#include "Placed/RulePass.h"
#include "Placed/PlacedDump.h"
#include "Tolerances.h"

#include <gtest/gtest.h>

#include <vector>

namespace trazeq
{
namespace
{
// A column from 1000 to 7000 twips across, its paragraphs set from the left.
constexpr int32_t COLUMN_LEFT = 1000;
constexpr int32_t COLUMN_RIGHT = 7000;

FlowObject Paragraph(int32_t top, int32_t bottom, int32_t before = 0, int32_t after = 0)
{
    FlowObject object;
    object.box = {COLUMN_LEFT, top, COLUMN_RIGHT, bottom};
    object.spaceBefore = before;
    object.spaceAfter = after;
    object.flowLeft = COLUMN_LEFT;
    object.flowRight = COLUMN_RIGHT;
    return object;
}

// A solid rule a point wide across the page at `y`, from `left` to `right`.
Rule RuleAt(int32_t y, int32_t left = COLUMN_LEFT, int32_t right = COLUMN_RIGHT)
{
    Rule rule;
    rule.start = {left, y};
    rule.end = {right, y};
    rule.line.lineStyle = L_LS_SOLID;
    rule.line.width = TWIPS_PER_POINT;
    return rule;
}

// The room between two paragraphs' texts in the document: the upper one's space after, the lower one's space
// before, and the borders between them with their distances from the text.
int32_t RoomBetween(const FlowObject& upper, const FlowObject& lower, const Rule& rule)
{
    int32_t room = upper.spaceAfter + lower.spaceBefore;
    for (const std::optional<EdgeBorder>& border : {upper.bottomBorder, lower.topBorder})
        if (border)
            room += border->space * TWIPS_PER_POINT + rule.Width();
    return room;
}

// A rule between two paragraphs is the border of the nearer, at its distance from that one's text; the border
// takes its room in the gap, so the lower paragraph still stands where it did, whichever side gives the room.
TEST(RulePass, ARuleBetweenTwoParagraphsIsTheBorderOfTheNearerAndTheLowerStaysInPlace)
{
    struct Case
    {
        const char* what;
        int32_t y;
        int32_t upperAfter;
        int32_t lowerBefore;
        bool upperCarries;
    };
    const Case cases[] = {
        {"nearer the upper", 2060, 200, 100, true},
        {"nearer the lower", 2240, 200, 100, false},
        {"the lower has no space of its own", 2240, 300, 0, false},
        {"the upper has no space of its own", 2060, 0, 300, true},
    };
    for (const Case& c : cases)
    {
        std::vector<FlowObject> flow{Paragraph(1000, 2000, 0, c.upperAfter), Paragraph(2300, 3000, c.lowerBefore)};
        const Rule rule = RuleAt(c.y);
        const int32_t before = RoomBetween(flow[0], flow[1], rule);
        PlaceRules({rule}, flow, {});
        const std::optional<EdgeBorder>& border = c.upperCarries ? flow[0].bottomBorder : flow[1].topBorder;
        ASSERT_TRUE(border) << c.what;
        EXPECT_FALSE(c.upperCarries ? flow[1].topBorder : flow[0].bottomBorder) << c.what;
        const int32_t distance = c.upperCarries ? c.y - 2000 : 2300 - c.y;
        EXPECT_EQ(border->space, distance / TWIPS_PER_POINT) << c.what;
        EXPECT_EQ(RoomBetween(flow[0], flow[1], rule), before) << c.what;
        EXPECT_GE(flow[0].spaceAfter, 0) << c.what;
        EXPECT_GE(flow[1].spaceBefore, 0) << c.what;
        EXPECT_TRUE(flow[0].drawn.empty() && flow[1].drawn.empty()) << c.what;
    }
}

TEST(RulePass, ParagraphsThatCarryTheSameRuleShowItBetweenThem)
{
    std::vector<FlowObject> flow{Paragraph(1000, 2000), Paragraph(2200, 3000)};
    PlaceRules({RuleAt(2040)}, flow, {});
    ASSERT_TRUE(flow[0].between);
    EXPECT_EQ(flow[0].between->space, flow[0].bottomBorder->space);
    EXPECT_FALSE(flow[1].between) << "the lower paragraph carries nothing";
}

// Rules that no paragraph can carry as a border are drawn at their place, held by a paragraph so that they move
// with it.
TEST(RulePass, RulesThatNoBorderCanGiveAreDrawnBesideTheText)
{
    struct Case
    {
        const char* what;
        Rule rule;
        size_t holder;
    };
    Rule slanted = RuleAt(2100);
    slanted.end.y = 3500;
    const Case cases[] = {
        // A rule under a centred title, far shorter than the title's border, is held by the title it is nearer.
        {"short", RuleAt(2100, 3500, 4500), 0},
        {"slanted", slanted, 0},
        // A rule far from both neighbours stays a line, held by the paragraph above it.
        {"far", RuleAt(2600 + MAX_BORDER_SPACE_POINTS * TWIPS_PER_POINT + 100), 1},
    };
    for (const Case& c : cases)
    {
        std::vector<FlowObject> flow{Paragraph(1000, 2000), Paragraph(2400, 2600)};
        flow.push_back(Paragraph(2600 + 2 * (MAX_BORDER_SPACE_POINTS * TWIPS_PER_POINT + 100), 9000));
        PlaceRules({c.rule}, flow, {});
        for (const FlowObject& object : flow)
            EXPECT_FALSE(object.topBorder || object.bottomBorder) << c.what;
        ASSERT_EQ(flow[c.holder].drawn.size(), 1U) << c.what;
        EXPECT_EQ(flow[c.holder].drawn.front().top, flow[c.holder].box.top) << c.what;
    }
}

TEST(RulePass, ARuleAcrossAPictureIsDrawnAndThePictureKeepsItsSpacing)
{
    FlowObject picture = Paragraph(1000, 4000, 120, 120);
    picture.picture = true;
    std::vector<FlowObject> flow{picture, Paragraph(4100, 5000, 0, 0)};
    PlaceRules({RuleAt(2500)}, flow, {});
    EXPECT_EQ(flow[0].drawn.size(), 1U);
    EXPECT_EQ(flow[0].drawn.front().top, 1000 - 120) << "measured from the top of the picture's space before";
    EXPECT_FALSE(flow[1].topBorder);
    EXPECT_EQ(flow[0].spaceAfter, 120);
}

// A paragraph set from the left reaches as far right as the rule it carries, so that its border is as long.
TEST(RulePass, ABorderEndsWhereItsRuleEnds)
{
    std::vector<FlowObject> flow{Paragraph(1000, 2000)};
    flow[0].box.right = 5500;
    flow[0].statedRight = 1500;
    PlaceRules({RuleAt(2040, COLUMN_LEFT, 6000)}, flow, {});
    ASSERT_TRUE(flow[0].bottomBorder);
    EXPECT_TRUE(flow[0].rightMoved);
    EXPECT_EQ(flow[0].statedRight, COLUMN_RIGHT - 6000);

    std::vector<FlowObject> centred{Paragraph(1000, 2000)};
    centred[0].alignment = L_ALIGN_CENTERED;
    centred[0].statedRight = 1500;
    PlaceRules({RuleAt(2040, COLUMN_LEFT, 6000)}, centred, {});
    EXPECT_FALSE(centred[0].rightMoved) << "a centred paragraph would move its text";
}
} // namespace
} // namespace trazeq

namespace trazeq
{
namespace
{
// The dump of a placed page says what the rules made of its flow, in the words a reader checks against the page.
TEST(PlacedDump, ShowsTheBordersAndTheRulesHeld)
{
    std::vector<FlowObject> flow{Paragraph(1000, 2000, 0, 200), Paragraph(2300, 3000, 100, 0)};
    flow[0].id = {0, 1, 7};
    flow[1].id = {0, 1, 8};
    PlaceRules({RuleAt(2060), RuleAt(2200, 3500, 4500)}, flow, {});
    EXPECT_EQ(PlacedPageText(1, {{{0, 1, 5}, {8000, 1000, 11000, 3000}}}, flow), R"(page 1 (twips)
  frame of area 0:1:5 at (8000, 1000) to (11000, 3000)
  paragraph 0:1:7 at (1000, 1000) to (7000, 2000)
    space before 0, after 120; flow 1000 to 7000, indents 0 and 0
    bottom border: solid, 20 wide, 3 pt from the text
    between border: solid, 20 wide, 3 pt from the text
  paragraph 0:1:8 at (1000, 2300) to (7000, 3000)
    space before 100, after 0; flow 1000 to 7000, indents 0 and 0
    holds a rule drawn from (3500, 2200) to (4500, 2200), measured from 2200
)");
}
} // namespace
} // namespace trazeq
