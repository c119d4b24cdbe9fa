/*
 * Checks how far apart two paragraph formats are, and how their records are merged, reduced
 * against a style, ordered and copied. Fmt builds the inputs; Diff compares two elements group by
 * group and adds up the parts, with NO as the result where a pair is too far apart or shares no
 * group. The distances depend on the shared formatting steps, so the expected numbers rest on the
 * defaults unless a StepsScope changes them.
 */
#include "FormatBuilder.h"

#include "Formatter/DFormat/Styles/StyleFormatElement.h"
#include "Tests/Vima/Core/TestNodes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr float NO = DF_NO_DISTANCE;
constexpr _ZS_TABSTOP LEFT_720{720, L_ALIGN_LEFT, L_LEADER_NOT};

struct DistanceCase
{
    std::string name;
    Fmt a;
    Fmt b;
    float expected;
};

// Rows named one-sided also give both sides one equal group, because two formats without a common
// group are NO at once. The equal group adds 0, so the row shows the cost of the other group
// alone.
TEST(ParaFormatDistance, TotalDistanceFollowsTheGroupRules)
{
    // With the default step of 36, indents, spaces and tab positions cost 1 per 144, which is four
    // steps: a left indent of 864 gives 6, still allowed, and 1000 gives NO. A one-sided indent
    // costs at least 3, so 36 gives 3 while -720 gives 720 / 144 = 5. Against an empty tab list
    // each stop is measured from 0 (72, 144 and 216 give 0.5 + 1 + 1.5), but a shorter list goes
    // on with its last stop (288 against 144 gives 1).
    const std::vector<DistanceCase> cases = {
        {"disjoint groups", Fmt().Align(L_ALIGN_LEFT), Fmt().Left(0), NO},
        {"empty mask, even from itself", Fmt(), Fmt(), NO},
        {"same record", Fmt().Align(L_ALIGN_LEFT).Left(144).Tabs({LEFT_720}),
         Fmt().Align(L_ALIGN_LEFT).Left(144).Tabs({LEFT_720}), 0.0f},
        {"left against right", Fmt().Align(L_ALIGN_LEFT), Fmt().Align(L_ALIGN_RIGHT), NO},
        {"centred against justified", Fmt().Align(L_ALIGN_CENTERED), Fmt().Align(L_ALIGN_JUSTIFIED), 1.5f},
        {"unset code against a code", Fmt().Align(L_ALIGN_NOSET), Fmt().Align(L_ALIGN_CENTERED), 6.0f},
        {"left against decimal", Fmt().Align(L_ALIGN_LEFT), Fmt().Align(L_ALIGN_DECIMAL), 3.0f},
        {"unset-code alignment against none", Fmt().Align(L_ALIGN_NOSET).Left(0), Fmt().Left(0), 0.0f},
        {"one-sided alignment", Fmt().Align(L_ALIGN_LEFT).Left(0), Fmt().Left(0), 6.0f},
        {"left indents 0 and 144", Fmt().Left(0), Fmt().Left(144), 1.0f},
        {"left indents 0 and 1000", Fmt().Left(0), Fmt().Left(1000), NO},
        {"left indent at the cap", Fmt().Left(0), Fmt().Left(864), 6.0f},
        {"one-sided indent below the floor", Fmt().Left(36).Align(1), Fmt().Align(1), 3.0f},
        {"one-sided indent, other side", Fmt().Align(1), Fmt().Left(36).Align(1), 3.0f},
        {"one-sided indent above the floor", Fmt().Align(1), Fmt().First(-720).Align(1), 5.0f},
        {"one-sided space before", Fmt().Before(72).Align(1), Fmt().Align(1), 1.5f},
        {"space after over its cap", Fmt().After(0), Fmt().After(500), NO},
        {"single against double", Fmt().Lines(L_LST_SINGLE), Fmt().Lines(L_LST_DOUBLE), NO},
        {"single against at-least 100", Fmt().Lines(L_LST_SINGLE), Fmt().Lines(L_LST_ATLEAST, 100), 0.0f},
        {"exactly 400 against single", Fmt().Lines(L_LST_EXACTLY, 400), Fmt().Lines(L_LST_SINGLE), 40.0f / 24.0f},
        {"one-sided line spacing", Fmt().Lines(L_LST_DOUBLE).Align(1), Fmt().Align(1), 3.0f},
        {"small against capital letter", Fmt().Bullet(L_BULT_SMALLLETTER), Fmt().Bullet(L_BULT_CAPLETTER), 1.0f},
        {"capital against small letter", Fmt().Bullet(L_BULT_CAPLETTER), Fmt().Bullet(L_BULT_SMALLLETTER), 1.0f},
        {"no bullets, other character", Fmt().Bullet(L_BULT_NONE, 0, 1), Fmt().Bullet(L_BULT_NONE, 0, 2), 0.0f},
        {"no bullets, far numbers", Fmt().Bullet(L_BULT_NONE, 0, 1, 0), Fmt().Bullet(L_BULT_NONE, 0, 2, 3), NO},
        {"plain against title", Fmt().Bullet(1, L_BULF_DOT), Fmt().Bullet(1, L_BULF_TITLE), 2.0f},
        {"dot against parentheses", Fmt().Bullet(1, L_BULF_DOT), Fmt().Bullet(1, L_BULF_ENDPARENTHESES), 1.0f},
        {"one-sided bullets", Fmt().Bullet(L_BULT_BULLET).Align(1), Fmt().Align(1), 2.0f},
        {"one-sided bullet group without bullets", Fmt().Bullet(L_BULT_NONE).Align(1), Fmt().Align(1), 0.0f},
        {"pagination, two fields differ", Fmt().Keep(L_SP_CONTINUE, 0, 0), Fmt().Keep(L_SP_CONTINUE, 1, 1), 4.0f},
        {"pagination, all differ", Fmt().Keep(L_SP_NEWPAGE, 0, 0), Fmt().Keep(L_SP_CONTINUE, 1, 1), NO},
        {"one-sided pagination", Fmt().Keep(L_SP_CONTINUE, 0, 0).Align(1), Fmt().Align(1), 2.0f},
        {"drop caps, distance", Fmt().Drop(L_DROP_DROPPED, 3, 0, 1), Fmt().Drop(L_DROP_DROPPED, 3, 288, 1), 2.0f},
        {"drop caps, kinds and lines", Fmt().Drop(L_DROP_DROPPED, 3, 0, 1), Fmt().Drop(L_DROP_INMARGIN, 6, 0, 1), NO},
        {"drop caps of kind none", Fmt().Drop(L_DROP_NONE, 1, 0, 0), Fmt().Drop(L_DROP_NONE, 9, 0, 0), 0.0f},
        {"drop caps differ only in extra", Fmt().Drop(1, 3, 0, 1, 5), Fmt().Drop(1, 3, 0, 1, 9), 0.0f},
        {"equal tab lists", Fmt().Tabs({LEFT_720, {1440, 3, 1}}), Fmt().Tabs({LEFT_720, {1440, 3, 1}}), 0.0f},
        {"three stops against none", Fmt().Tabs({{72, 1, 0}, {144, 1, 0}, {216, 1, 0}}).Align(1), Fmt().Align(1),
         0.5f + 1.0f + 1.5f},
        {"a stop's alignment and leader", Fmt().Tabs({{0, L_ALIGN_CENTERED, 0}}),
         Fmt().Tabs({{0, L_ALIGN_JUSTIFIED, 1}}), 1.5f / 6.0f + 1.0f},
        {"a run-out list keeps its last stop", Fmt().Tabs({{144, 1, 0}}), Fmt().Tabs({{144, 1, 0}, {288, 1, 0}}), 1.0f},
        {"sum of groups", Fmt().Align(L_ALIGN_CENTERED).Left(0).Before(0),
         Fmt().Align(L_ALIGN_JUSTIFIED).Left(72).Before(72), 1.5f + 0.5f + 0.5f},
    };
    for (const DistanceCase& c : cases)
        EXPECT_FLOAT_EQ(c.a.Element().Diff(c.b.Element()), c.expected) << c.name;
}

// The order of the two codes does not matter: these pairs are turned round from the table above
// and give the same NO and 1.5. A negative code costs 6, like L_ALIGN_NOSET.
TEST(ParaFormatDistance, AlignmentDistanceTable)
{
    EXPECT_EQ(AlignmentDistance(L_ALIGN_RIGHT, L_ALIGN_LEFT), NO);
    EXPECT_EQ(AlignmentDistance(L_ALIGN_JUSTIFIED, L_ALIGN_CENTERED), 1.5f);
    EXPECT_EQ(AlignmentDistance(-1, L_ALIGN_LEFT), 6.0f);
    EXPECT_EQ(AlignmentDistance(L_ALIGN_RIGHT, 99), 3.0f); // the larger code is not range-checked
    EXPECT_EQ(AlignmentDistance(6, 7), 6.0f);
}

TEST(ParaFormatDistance, StepsOfZeroOrLessCountAsOne)
{
    // The lambda ends its scope before the loop sets other steps. The differences are kept at 1 or
    // 2 because with a step of 1 a left indent costs 1 per 4: 2 gives 0.5, while 144 would give 36
    // and turn the whole sum into NO, hiding the other groups.
    const float ofOne = []
    {
        StepsScope steps(1, 1, 1, 1);
        return Fmt()
            .Left(0)
            .Before(0)
            .Lines(L_LST_EXACTLY, 360)
            .Drop(1, 1, 0, 0)
            .Tabs({{0, 1, 0}})
            .Element()
            .Diff(Fmt().Left(2).Before(1).Lines(L_LST_EXACTLY, 361).Drop(1, 1, 1, 0).Tabs({{1, 1, 0}}));
    }();
    for (int32_t step : {0, -36})
    {
        StepsScope steps(step, step, step, step);
        const float d = Fmt()
                            .Left(0)
                            .Before(0)
                            .Lines(L_LST_EXACTLY, 360)
                            .Drop(1, 1, 0, 0)
                            .Tabs({{0, 1, 0}})
                            .Element()
                            .Diff(Fmt().Left(2).Before(1).Lines(L_LST_EXACTLY, 361).Drop(1, 1, 1, 0).Tabs({{1, 1, 0}}));
        EXPECT_FLOAT_EQ(d, ofOne) << "step " << step;
    }
}

TEST(ParaFormatDistance, StepsAreReadAtEveryUse)
{
    const CParaFormatElement a = Fmt().Left(0);
    const CParaFormatElement b = Fmt().Left(144);
    EXPECT_FLOAT_EQ(a.Diff(b), 1.0f);
    // Both elements are built before the step changes, yet the distance halves: 144 / (4 * 72) =
    // 0.5. An element must not hold on to the step it was built under.
    StepsScope steps(72);
    EXPECT_FLOAT_EQ(a.Diff(b), 0.5f);
}

// All elements share one format, so the paragraph part is 0 and only the character style can
// separate them. Two style nodes made alike still count as different.
TEST(ParaFormatDistance, StyleDistanceKeepsCharacterStylesApart)
{
    const VimaPtr charStyle = MakeNode<VN_DCHARSTYLE>();
    const VimaPtr otherStyle = MakeNode<VN_DCHARSTYLE>();
    const VimaPtr notAStyle = MakeNode<VN_LPARA>();
    // Copying the plain struct out of a temporary record works because no tabs are set; the stops
    // would go away with the record.
    const _ZS_PARAFORMAT format = Fmt().Left(144).Record();
    const CStyleFormatElement plain(format, 1, L_NULL_ID, nullptr);
    const CStyleFormatElement styled(format, 1, L_NULL_ID, charStyle);
    EXPECT_EQ(styled.StyleDiff(CStyleFormatElement(format, 1, L_NULL_ID, otherStyle)), NO);
    EXPECT_EQ(styled.StyleDiff(plain), NO);
    EXPECT_EQ(styled.StyleDiff(CStyleFormatElement(format, 1, L_NULL_ID, charStyle)), 0.0f);
    // Only a document character style is kept.
    const CStyleFormatElement wrongKind(format, 1, L_NULL_ID, notAStyle);
    EXPECT_EQ(wrongKind.m_charStyle, nullptr);
    EXPECT_EQ(wrongKind.StyleDiff(plain), 0.0f);
}

TEST(ParaFormatRecords, MergeUnsetFieldsTakesOnlyWhatIsMissing)
{
    const CParaFormatElement mine = Fmt().Align(L_ALIGN_CENTERED).Left(100);
    const ParaFormatRecord other = Fmt().Align(L_ALIGN_LEFT).Right(50).Tabs({LEFT_720}).Record();
    ParaFormatRecord out;
    // Alignment is set on both sides and the own value stays; the right indent and the tabs come
    // from the other record, so the mask is the union of the two.
    mine.MergeUnsetFields(out, other);
    EXPECT_EQ(out.set, L_PF_ALIGNMENT | L_PF_LEFTINDENT | L_PF_RIGHTINDENT | L_PF_TABS);
    EXPECT_EQ(out.alignment, L_ALIGN_CENTERED);
    EXPECT_EQ(out.leftIndent, 100);
    EXPECT_EQ(out.rightIndent, 50);
    ASSERT_EQ(out.numberOfTab, 1);
    EXPECT_EQ(out.TabStops()[0], LEFT_720);
    EXPECT_NE(out.tabs, other.tabs); // an own copy
}

// The same out goes through all three calls, so each call has to replace what the previous one
// left, the mask included.
TEST(ParaFormatRecords, DifferenceKeepsOwnGroupsAndBlanksTheStylesOnes)
{
    const ParaFormatRecord style = Fmt().Align(L_ALIGN_LEFT).Left(360).Lines(L_LST_DOUBLE).Tabs({LEFT_720}).Record();
    ParaFormatRecord out;

    Fmt().Align(L_ALIGN_LEFT).Left(360).Lines(L_LST_DOUBLE).Tabs({LEFT_720}).Element().GetDifference(out, style);
    EXPECT_EQ(out.set, 0u) << "a record like its style leaves everything to it";
    EXPECT_EQ(out.tabs, nullptr);

    // Alignment equals the style's and is dropped; 370 differs from 360 and stays, as does the
    // first-line indent the style lacks. Line spacing and tabs are set only by the style, so their
    // bits are raised with blank values to keep the style's from showing through.
    Fmt().Align(L_ALIGN_LEFT).Left(370).First(20).Element().GetDifference(out, style);
    EXPECT_EQ(out.set, L_PF_LEFTINDENT | L_PF_FIRSTLINEINDENT | L_PF_LINESPACING | L_PF_TABS);
    EXPECT_EQ(out.leftIndent, 370);
    EXPECT_EQ(out.firstLineIndent, 20);
    EXPECT_EQ(out.lineSpacingType, L_LST_SINGLE) << "a group only the style sets is blanked";
    EXPECT_EQ(out.lineSpacing, 0);
    EXPECT_EQ(out.numberOfTab, 0);

    // Unset but stored like the style: left to the style.
    Fmt()
        .Align(L_ALIGN_LEFT)
        .Stored(
            [](_ZS_PARAFORMAT& f)
            {
                f.leftIndent = 360;
                f.lineSpacingType = L_LST_DOUBLE;
            })
        .Element()
        .GetDifference(out, style);
    // Stored values are compared even where the bit is unset: left indent and line spacing match
    // the style and stay out. No tab list is stored, so the style's tabs are still blanked.
    EXPECT_EQ(out.set, L_PF_TABS);
}

TEST(ParaFormatRecords, OrderingLooksOnlyAtSetGroups)
{
    EXPECT_TRUE(ParaFormatLess(Fmt().Align(1).Record(), Fmt().Align(1).Left(0).Record())) << "mask first";
    EXPECT_FALSE(ParaFormatLess(Fmt().Align(1).Stored([](_ZS_PARAFORMAT& f) { f.leftIndent = 5; }).Record(),
                                Fmt().Align(1).Record()));
    EXPECT_TRUE(ParaFormatLess(Fmt().Tabs({{900, 1, 0}, {0, 1, 0}}).Record(),
                               Fmt().Tabs({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}).Record()))
        << "fewer stops first, whatever their positions";
    const ParaFormatRecord a = Fmt().Drop(1, 3, 0, 1, 5).Record();
    const ParaFormatRecord b = Fmt().Drop(1, 3, 0, 1, 9).Record();
    // Neither being less makes the two equal as sort keys, in step with the distance table, where
    // such a pair is 0 apart.
    EXPECT_FALSE(ParaFormatLess(a, b) || ParaFormatLess(b, a)) << "the drop-cap extra is no part of the key";
}

// Stops are taken over only if the tab bit is set and the pointer is not null; the count alone is
// not enough.
TEST(ParaFormatRecords, CopiesFollowTheTabRule)
{
    _ZS_TABSTOP stops[2] = {LEFT_720, {1440, 1, 0}};
    _ZS_PARAFORMAT raw{};
    raw.numberOfTab = 2;
    raw.tabs = stops;
    EXPECT_EQ(ParaFormatRecord(raw).numberOfTab, 0) << "tabs unset: no stops";
    raw.set = L_PF_TABS;
    const ParaFormatRecord copy(raw);
    ASSERT_EQ(copy.numberOfTab, 2);
    EXPECT_NE(copy.tabs, stops);
    raw.tabs = nullptr;
    EXPECT_EQ(ParaFormatRecord(raw).numberOfTab, 0) << "a count without stops is read as none";
    ParaFormatRecord source(copy);
    ParaFormatRecord moved(std::move(source));
    EXPECT_EQ(moved.TabStops()[1].position, 1440);
    // The moved-from record must let go of the list and the new one must point at its own, or two
    // records would refer to the same stops.
    EXPECT_EQ(source.tabs, nullptr);
    EXPECT_EQ(moved.tabs, moved.TabStops().data());
}
} // namespace
