// Shape coverage and cuts, letter runs, blank lines and the letters of a cut area, on small hand-made values.
#include "Formatter/RTPageFormatter/RTAreaLetters.h"
#include "Formatter/RTPageFormatter/RTChangeCollector.h"
#include "Formatter/RTPageFormatter/RTLetterRuns.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Vima/Core/VimaFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr int32_t W = 10; // letter width
constexpr int32_t H = 20; // letter height and line pitch

VimaShape ShapeOf(std::initializer_list<_ZS_RECT> rects)
{
    VimaShape shape;
    for (const _ZS_RECT& r : rects)
        shape.AddRect(r);
    return shape;
}

_ZS_LETTER Letter(char code, int32_t column, int32_t row, bool lineEnd = false)
{
    _ZS_LETTER letter{};
    letter.code = static_cast<uint16_t>(code);
    if (code != ' ' && code != '\n' && code != '\r')
    {
        letter.left = column * W;
        letter.top = row * H;
        letter.right = column * W + W - 1;
        letter.bottom = row * H + H - 4;
        letter.baseline = H - 6;
    }
    if (lineEnd)
        SetLineEnd(letter);
    return letter;
}

// Letters of a text placed at a column and row; a space or line feed ends the line when it comes last.
void Put(LetterArray& out, const std::string& text, int32_t column, int32_t row, bool endLine = true)
{
    for (size_t i = 0; i < text.size(); ++i)
        out.Append(Letter(text[i], column + static_cast<int32_t>(i), row, endLine && i + 1 == text.size()));
}

// The codes, with "|" after each letter carrying the line-end bit.
std::string Text(const LetterArray& letters)
{
    std::string out;
    for (const _ZS_LETTER& letter : letters.Letters())
    {
        out += letter.code == ' ' ? '_' : static_cast<char>(letter.code);
        if (HasLineEnd(letter))
            out += '|';
    }
    return out;
}

} // namespace

TEST(ShapeCoverage, OnlyFullCoverageCountsAndTheShareIsMeasured)
{
    const VimaShape shape = ShapeOf({MakeRect(0, 0, 100, 100), MakeRect(100, 0, 200, 100)});
    struct Case
    {
        _ZS_RECT rect;
        bool covered;
        float fraction;
    };
    const Case cases[] = {
        {MakeRect(10, 10, 50, 50), true, 1.0F},      // inside one rectangle
        {MakeRect(50, 120, 150, 140), false, 0.0F},  // below everything
        {MakeRect(150, 50, 250, 70), false, 0.5F},   // half inside
        {MakeRect(150, 50, 250, 150), false, 0.25F}, // a quarter inside
        {MakeRect(50, 50, 150, 50), true, 1.0F},     // a segment across both rectangles
        {MakeRect(150, 50, 250, 50), false, 0.5F},   // a segment half outside
        {MakeRect(20, 20, 20, 80), true, 1.0F},      // a vertical segment
        {MakeRect(20, 20, 20, 20), true, 1.0F},      // a point inside
    };
    for (const Case& c : cases)
    {
        float fraction = -1.0F;
        EXPECT_EQ(CoversRect(shape, c.rect, fraction), c.covered) << c.rect.left << "," << c.rect.top;
        EXPECT_NEAR(fraction, c.fraction, 1e-6) << c.rect.left << "," << c.rect.top;
    }
    float fraction = 0.0F;
    const VimaShape threeQuarters = ShapeOf({MakeRect(0, 0, 75, 100)});
    EXPECT_FALSE(CoversRect(threeQuarters, MakeRect(0, 0, 100, 100), fraction));
    EXPECT_NEAR(fraction, 0.75F, 1e-6);
}

TEST(ShapeCuts, SubtractKeepsTheShapeWholeWhenACutWouldSplitIt)
{
    VimaShape shape = ShapeOf({MakeRect(0, 0, 100, 100)});
    const VimaShape before = shape;
    EXPECT_FALSE(SubtractShape(shape, ShapeOf({MakeRect(0, 80, 100, 100), MakeRect(40, 0, 60, 100)}), true));
    EXPECT_EQ(shape, before);
    EXPECT_TRUE(SubtractShape(shape, ShapeOf({MakeRect(0, 80, 100, 100)}), true));
    EXPECT_EQ(shape.GetBoundingRect().bottom, 80);

    VimaShape stack = ShapeOf({MakeRect(0, 0, 100, 50), MakeRect(0, 50, 60, 100)});
    EXPECT_TRUE(IntersectRect(stack, MakeRect(50, 40, 70, 60), true));
    EXPECT_FALSE(IntersectRect(stack, MakeRect(70, 60, 90, 90), true));
    EXPECT_TRUE(IntersectRect(stack, MakeRect(50, 40, 70, 60), false));
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_TRUE(RectEqual(stack.GetBoundingRect(), MakeRect(50, 40, 70, 60)));
}

TEST(ShapeCuts, NeighbouringRectanglesOfARegionJoinDownwardsAndSideways)
{
    CRectRegion region;
    for (const _ZS_RECT& r : {MakeRect(0, 0, 50, 10), MakeRect(0, 10, 50, 20), MakeRect(0, 20, 50, 30),
                              MakeRect(0, 40, 20, 50), MakeRect(20, 40, 60, 50), MakeRect(100, 100, 110, 110)})
        region.AddRect(r, false, true);
    region.SetMerged(false);
    region.MergeNeighbours();
    std::string joined;
    for (const _ZS_RECT& r : region.Rects())
        joined += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                  std::to_string(r.bottom) + " ";
    EXPECT_EQ(joined, "0,0,50,30 0,40,60,50 100,100,110,110 ");
    EXPECT_TRUE(region.IsMerged());
}

TEST(LetterRuns, RunsOfOneLineComeOutLeftToRightAndEachLineEndsInABlank)
{
    LetterArray page;
    // Stored right to left: "cc" at column 20, "bb" at 10, "aa" at 0, all on row 0; then "dd\n" on row 1.
    Put(page, "cc ", 20, 0);
    Put(page, "bb ", 10, 0);
    Put(page, "aa ", 0, 0);
    Put(page, "dd\n", 0, 1);
    CRTLetterRuns runs(page);
    runs.Build({0, page.NumberOfLetters()});
    ASSERT_EQ(runs.m_runs.size(), 4u);
    LetterArray out;
    runs.CopyTextLines(out);
    // The runs of row 0 join left to right; the line feed that ends row 1 becomes a blank.
    EXPECT_EQ(Text(out), "aa_bb_cc_|dd_|");
}

TEST(LetterRuns, ARunOverlappingTheLineStartsANewOneAndAClosingLetterStartsARunOfItsOwn)
{
    LetterArray page;
    Put(page, "ab ", 0, 0);
    Put(page, "cd ", 1, 0); // overlaps "ab" horizontally at the same height
    CRTLetterRuns runs(page);
    runs.Build({0, page.NumberOfLetters()});
    LetterArray out;
    runs.CopyTextLines(out);
    // Of two runs at the same height the later one is kept first.
    EXPECT_EQ(Text(out), "cd_|ab_|");

    LetterArray closing;
    closing.Append(Letter(' ', 0, 0, true));
    Put(closing, "xy ", 0, 1);
    CRTLetterRuns single(closing);
    single.Build({0, 1});
    ASSERT_EQ(single.m_runs.size(), 1u);
    EXPECT_EQ(single.m_runs.front().m_count, 1);
    EXPECT_TRUE(IsNullRect(single.m_runs.front().m_rect));
}

TEST(LetterRuns, RowsOfTwoColumnsAreCopiedSideBySide)
{
    LetterArray page;
    Put(page, "left ", 0, 0);
    Put(page, "more ", 0, 1);
    Put(page, "right ", 20, 0);
    LetterArray out;
    CopyByRows(page, {0, page.NumberOfLetters()}, out);
    EXPECT_EQ(Text(out), "left_right_|more_|");
    LetterArray none;
    CopyByRows(page, {0, page.NumberOfLetters() + 1}, none);
    EXPECT_TRUE(none.Empty());
}

TEST(LetterRuns, LettersHalfInsideACellMakeItsRuns)
{
    LetterArray page;
    Put(page, "abcd", 0, 0, false);
    Put(page, "efgh", 0, 1, false);
    CRTLetterRuns runs(page);
    // The cell holds the first two columns of both rows.
    runs.BuildInRect({0, page.NumberOfLetters()}, MakeRect(0, 0, 2 * W, 2 * H));
    ASSERT_EQ(runs.m_runs.size(), 2u);
    EXPECT_EQ(runs.m_runs.front().m_first, 0);
    EXPECT_EQ(runs.m_runs.front().m_count, 2);
    EXPECT_EQ(runs.m_runs.back().m_first, 4);
    EXPECT_EQ(runs.m_runs.back().m_count, 2);
}

TEST(BlankLines, BlankLinesGoAndLineBreaksBecomeSpaces)
{
    LetterArray kept;
    Put(kept, "a b", 0, 0, false);
    kept.Append(Letter('\r', 3, 0, true));
    RemoveBlankLines(kept, true);
    EXPECT_EQ(Text(kept), "a_b_|");

    LetterArray blank;
    Put(blank, "  \n", 0, 0);
    Put(blank, "ab\n", 0, 1);
    RemoveBlankLines(blank, true);
    EXPECT_EQ(Text(blank), "ab_|");
}

TEST(CutAreaLetters, CoveredLettersGoWithTheUnplacedOnesAmongThemAndLinesEndInABlank)
{
    LetterArray letters;
    Put(letters, "ab cd ", 0, 0);
    Put(letters, "ef", 0, 1, false);
    // The cut covers "cd" whole and "e" only in part.
    RemoveLettersInShape(letters, ShapeOf({MakeRect(3 * W, 0, 6 * W, H), MakeRect(0, H, W / 2, 2 * H)}));
    EXPECT_EQ(Text(letters), "ab_|ef_|");

    LetterArray single;
    single.Append(Letter('x', 0, 0));
    RemoveLettersInShape(single, ShapeOf({MakeRect(100, 100, 200, 200)}));
    EXPECT_EQ(Text(single), "x_|");

    LetterArray emptied;
    emptied.Append(Letter('x', 0, 0));
    RemoveLettersInShape(emptied, ShapeOf({MakeRect(0, 0, 100, 100)}));
    EXPECT_TRUE(emptied.Empty());
}

TEST(ZoneChanges, SinglePointersFollowTheirListsAndRemovingKeepsThem)
{
    CRTZoneChange change;
    const VimaPtr first = VimaFactory::Create(VN_PZONE);
    const VimaPtr second = VimaFactory::Create(VN_PZONE);
    change.AddOldZone(first);
    EXPECT_EQ(change.m_oldZone, first);
    change.AddOldZone(second);
    EXPECT_FALSE(change.m_oldZone);
    VimaPtr zone;
    VimaPtr area;
    change.NewZoneAndArea(zone, area);
    EXPECT_EQ(VimaTypedPtr<VimaLArea>(area)->m_zone, zone);
    EXPECT_EQ(VimaTypedPtr<VimaPZone>(zone)->m_pArea, area);
    change.RemoveNew(zone, area);
    EXPECT_TRUE(change.m_newZones.empty());
    EXPECT_EQ(change.m_newZone, zone);
    // The zone and the area point at each other: break the links so that both are freed.
    VimaTypedPtr<VimaPZone>(zone)->m_pArea.Reset();
    VimaTypedPtr<VimaLArea>(area)->m_zone.Reset();
}
