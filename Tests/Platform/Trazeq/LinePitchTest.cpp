// A paragraph's own lines down the page, on pages of numbers: where a word processor sets its baselines from what
// the pass decides, against where the page has them.
#include "Placed/LinePitch.h"
#include "Placed/PlacedDump.h"

#include <gtest/gtest.h>

#include <vector>

namespace trazeq
{
namespace
{
constexpr int32_t EM = 240; // 12 points

ParaFormat Lines(uint8_t type, int32_t pitch, int32_t before = 0)
{
    ParaFormat format;
    format.value.set = L_PF_LINESPACING | L_PF_SPACEBEFORE;
    format.value.lineSpacingType = type;
    format.value.lineSpacing = pitch;
    format.value.spaceBefore = before;
    return format;
}

// Where a word processor sets the paragraph's baselines: its first line's head below the line above's foot and the
// space before, and each line after at the pitch.
std::vector<int32_t> DocumentBaselines(const ParaFormat& direct, const ParaFormat& own, const PlacedLines& placed,
                                       const LinesPage& page)
{
    const std::optional<LineParts> first = LinePartsOf(direct, own, placed.pitch, page.firstEm);
    if (!first || !page.lineAbove)
        return {};
    std::vector<int32_t> baselines{page.lineAbove->Foot() + placed.before + first->above};
    for (int32_t line = 1; line < page.lines; ++line)
        baselines.push_back(baselines.back() + placed.pitch);
    return baselines;
}

// A paragraph of five lines that stand 250 apart on the page, below a line whose foot is at 1048, and that the page
// formatter set at its style's exact 240; placed by the pass.
struct FiveLines
{
    ParaFormat own = Lines(L_LST_EXACTLY, 240);
    ParaFormat direct;
    LinesPage page{.box = {1000, 1150, 6000, 2400},
                   .lines = 5,
                   .firstBaseline = 1350,
                   .lastBaseline = 2350,
                   .firstEm = EM,
                   .lastEm = EM,
                   .lineAbove = LineAbove{.baseline = 1000, .below = 48}};
    PlacedLines placed = PlaceDown(direct, own, page);
};

// The page formatter rounded the paragraph's pitch to its style's 240; its five baselines stand 250 apart. In the
// document they stand where the page has them, the last one included, and what the paragraph below measures from
// is that last baseline.
TEST(LinePitch, AParagraphsLinesStandAtThePagesPitch)
{
    FiveLines five;
    EXPECT_EQ(DocumentBaselines(five.direct, five.own, five.placed, five.page),
              (std::vector<int32_t>{1350, 1600, 1850, 2100, 2350}));
    EXPECT_EQ(five.placed.lastBaseline, 2350);
    EXPECT_TRUE(five.placed.belowLineAbove);

    // Baselines far from the format's pitch belong to letters of another size: the format's pitch holds.
    ParaFormat far;
    LinesPage apart = five.page;
    apart.lastBaseline = 1350 + 4 * 400;
    EXPECT_EQ(PlaceDown(far, five.own, apart).pitch, 240);
}

// The page formatter set the paragraph's lines at least 228 apart, where the page has them 238 apart; its 9-point
// letters need 207. A word processor would set them at the bound, so they are set at least as far apart as the
// page has them, and taller letters still widen their line.
TEST(LinePitch, LinesSetAtLeastSoHighStandAtLeastAsFarApartAsOnThePage)
{
    ParaFormat own = Lines(L_LST_ATLEAST, 228);
    ParaFormat direct;
    const LinesPage page{.box = {1000, 1150, 6000, 2150},
                         .lines = 4,
                         .firstBaseline = 1300,
                         .lastBaseline = 1300 + 3 * 238,
                         .firstEm = 180,
                         .lastEm = 180,
                         .lineAbove = LineAbove{.baseline = 1000, .below = 48}};
    const PlacedLines placed = PlaceDown(direct, own, page);
    EXPECT_EQ(placed.pitch, 238);
    EXPECT_EQ(direct.value.lineSpacingType, L_LST_ATLEAST);
    EXPECT_EQ(DocumentBaselines(direct, own, placed, page), (std::vector<int32_t>{1300, 1538, 1776, 2014}));
}

// A paragraph below a taller heading: the heading's last line reaches further below its baseline, and the space
// before the paragraph (its own 100 and its area's gap alike) gives way to what sets its first baseline where the
// page has it. The heading's space after is kept.
TEST(LinePitch, AParagraphBelowATallerHeadingStandsAsFarBelowItAsOnThePage)
{
    for (const int32_t after : {0, 120})
    {
        ParaFormat own = Lines(L_LST_EXACTLY, 240, 100);
        ParaFormat direct;
        const LinesPage page{.box = {1000, 2300, 6000, 2800},
                             .lines = 2,
                             .firstBaseline = 2500,
                             .lastBaseline = 2740,
                             .firstEm = EM,
                             .lastEm = EM,
                             .lineAbove = LineAbove{.baseline = 2000, .below = 120, .after = after},
                             .areaGapBefore = 300};
        const PlacedLines placed = PlaceDown(direct, own, page);
        EXPECT_EQ(DocumentBaselines(direct, own, placed, page), (std::vector<int32_t>{2500, 2740})) << after;
        EXPECT_EQ(direct.value.spaceBefore, placed.before) << "written as the space it keeps";
    }
}

// The first paragraph of a column stands below the top of the text as the page has it, in lines set exactly or at
// least so high; an empty paragraph there, with no baseline, keeps its own height and its gap from its area's top.
TEST(LinePitch, TheFirstParagraphOfAColumnStandsBelowTheTextsTop)
{
    const LineAbove textTop{.baseline = 1440, .textTop = true};
    for (const uint8_t type : {L_LST_EXACTLY, L_LST_ATLEAST})
    {
        ParaFormat own = Lines(type, 280);
        ParaFormat direct;
        const LinesPage page{.box = {1000, 1500, 6000, 1800},
                             .lines = 1,
                             .firstBaseline = 1760,
                             .firstEm = EM,
                             .lastEm = EM,
                             .lineAbove = textTop};
        const PlacedLines placed = PlaceDown(direct, own, page);
        EXPECT_EQ(DocumentBaselines(direct, own, placed, page), std::vector<int32_t>{1760}) << int{type};
    }

    ParaFormat own = Lines(L_LST_EXACTLY, 280, 40);
    ParaFormat direct;
    const PlacedLines empty =
        PlaceDown(direct, own, {.box = {1000, 1600, 6000, 1900}, .lines = 1, .lineAbove = textTop, .areaTopGap = 160});
    EXPECT_EQ(empty.pitch, 280);
    EXPECT_EQ(empty.before, 160);
    EXPECT_FALSE(empty.belowLineAbove);
}

// An empty line below a paragraph stands where the page has its box, and as deep; the paragraph below it then
// measures from where its baseline stands in the document.
TEST(LinePitch, AnEmptyLineBelowAParagraphStandsAtItsBox)
{
    ParaFormat own = Lines(L_LST_EXACTLY, 240);
    ParaFormat direct;
    const LineAbove above{.baseline = 2000, .below = 48};
    const PlacedLines placed =
        PlaceDown(direct, own, {.box = {1000, 2300, 6000, 2660}, .lines = 1, .lineAbove = above});
    EXPECT_EQ(above.Foot() + placed.before, 2300) << "its top";
    EXPECT_EQ(above.Foot() + placed.before + placed.pitch, 2660) << "its foot";
    ASSERT_TRUE(placed.lastBaseline && placed.lastBelow);
    EXPECT_EQ(*placed.lastBaseline + *placed.lastBelow, 2660);
}

// A line of its own set at least 300 high, standing closer below the line above than that head allows: it is set
// exactly, so that its baseline lands where the page has it, and never lower than its letters' own line.
TEST(LinePitch, ALineSetAtLeastSoHighStandsAsCloseBelowTheLineAboveAsOnThePage)
{
    const LineAbove above{.baseline = 2000, .below = 48};
    ParaFormat own = Lines(L_LST_ATLEAST, 300);
    ParaFormat direct;
    const LinesPage page{.box = {1000, 2100, 6000, 2350},
                         .lines = 1,
                         .firstBaseline = above.Foot() + 230,
                         .lastBaseline = above.Foot() + 230,
                         .firstEm = EM,
                         .lastEm = EM,
                         .lineAbove = above};
    const PlacedLines placed = PlaceDown(direct, own, page);
    EXPECT_EQ(direct.value.lineSpacingType, L_LST_EXACTLY);
    EXPECT_GE(placed.pitch, EM * 23 / 20) << "its letters still fit";
    EXPECT_EQ(DocumentBaselines(direct, own, placed, page), std::vector<int32_t>{*page.firstBaseline});

    // Closer still, the letters would not fit: the line keeps its format and stands where they let it.
    ParaFormat closer;
    LinesPage tight = page;
    tight.firstBaseline = above.Foot() + 150;
    EXPECT_EQ(PlaceDown(closer, own, tight).pitch, 300);
    EXPECT_FALSE(closer.value.set & L_PF_LINESPACING);
}

// Without baselines, paragraphs at one pitch keep the page's gap between their boxes, and the gap above their area
// joins it; in a frame, nothing above counts.
TEST(LinePitch, WithoutBaselinesTheGapsBetweenBoxesHold)
{
    struct Case
    {
        int32_t pitchAbove;
        bool framed;
        int32_t before;
    };
    for (const Case& c : {Case{250, false, 300 + 200}, Case{480, false, 100 + 200}, Case{250, true, 100}})
    {
        ParaFormat own = Lines(L_LST_EXACTLY, 240, 100);
        ParaFormat direct;
        const PlacedLines placed = PlaceDown(direct, own,
                                             {.box = {1000, 3000, 6000, 3480},
                                              .lines = 2,
                                              .framed = c.framed,
                                              .areaGapBefore = 200,
                                              .pageGapAbove = 300,
                                              .pitchAbove = c.pitchAbove});
        EXPECT_EQ(placed.before, c.before) << c.pitchAbove << (c.framed ? " framed" : "");
    }
}

// The dump of a placed page says where the pass set a paragraph's lines, in the numbers a reader finds on the page:
// its pitch, the line above that its first baseline stands below, and its last baseline.
TEST(PlacedDump, ShowsWhereTheLinesStand)
{
    const FiveLines five;
    const PlacedLines& placed = five.placed;
    FlowObject paragraph{.id = {0, 1, 7},
                         .box = five.page.box,
                         .spaceBefore = placed.before,
                         .spaceAfter = placed.after,
                         .flowLeft = 1000,
                         .flowRight = 6000,
                         .pitch = placed.pitch,
                         .setBelow = placed.belowLineAbove ? five.page.lineAbove : std::nullopt,
                         .lastBaseline = placed.lastBaseline,
                         .lastBelow = placed.lastBelow};
    FlowObject emptyLine{.id = {0, 1, 8}, .box = {1000, 2500, 6000, 2700}, .flowLeft = 1000, .flowRight = 6000};
    EXPECT_EQ(PlacedPageText(1, {}, {paragraph, emptyLine}), R"(page 1 (twips)
  paragraph 0:1:7 at (1000, 1150) to (6000, 2400)
    space before 102, after 0; flow 1000 to 6000, indents 0 and 0
    lines at a pitch of 250, the first set below the line above that ends at 1048; last baseline at 2350, its line reaching 50 below it
  paragraph 0:1:8 at (1000, 2500) to (6000, 2700)
    space before 0, after 0; flow 1000 to 6000, indents 0 and 0
)");
}
} // namespace
} // namespace trazeq
