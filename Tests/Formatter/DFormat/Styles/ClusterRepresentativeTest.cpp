/*
 * Checks how ParaFormatTally reduces weighted paragraph formats to one representative. Members are
 * added with their position, field groups are decided by weight, and WriteRepresentative hands out
 * the winning values snapped to a grid. RepresentativeOf runs that path for a list, and the last
 * test compares its result with tallies filled separately and joined by Absorb.
 */
#include "FormatBuilder.h"

#include "Formatter/DFormat/Styles/ClusterRepresentative.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
CParaFormatElement RepresentativeOf(const std::vector<CParaFormatElement>& members)
{
    // The position passed to Add lets the tally tell the earliest member when equal drop caps
    // carry different extras.
    ParaFormatTally tally;
    for (std::size_t n = 0; n < members.size(); ++n)
        tally.Add(members[n], n);
    CParaFormatElement out;
    EXPECT_TRUE(tally.WriteRepresentative(out));
    return out;
}

// Equality is derived from the ordering: neither record is less than the other. dropCapExtra has
// its own check, so a merge that keeps another member's extra is noticed even if the ordering
// passes over it.
bool SameRecord(const ParaFormatRecord& a, const ParaFormatRecord& b)
{
    return !ParaFormatLess(a, b) && !ParaFormatLess(b, a) && a.dropCapExtra == b.dropCapExtra;
}

TEST(ClusterRepresentative, OneMemberIsSnappedWithoutBullets)
{
    const CParaFormatElement r = RepresentativeOf({Fmt()
                                                       .Align(L_ALIGN_JUSTIFIED)
                                                       .First(-20)
                                                       .Left(350)
                                                       .Before(53)
                                                       .Lines(L_LST_EXACTLY, 250)
                                                       .Bullet(L_BULT_BULLET)
                                                       .Drop(1, 3, 20, 1, 7)
                                                       .Tabs({{1000, 1, 0}})});
    EXPECT_EQ(r.set, L_PF_ALIGNMENT | L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT | L_PF_SPACEBEFORE | L_PF_LINESPACING |
                         L_PF_DROPCAP | L_PF_TABS);
    // Indents, spacing and tabs land on the nearest multiple of 36: -20 goes to -36, 350 to 360,
    // 53 down to 36. The drop cap distance moves from 20 to 24, while its extra stays 7.
    EXPECT_EQ(r.firstLineIndent, -36);
    EXPECT_EQ(r.leftIndent, 360);
    EXPECT_EQ(r.spaceBefore, 36);
    EXPECT_EQ(r.lineSpacing, 252);
    EXPECT_EQ(r.dropCapDistance, 24);
    EXPECT_EQ(r.dropCapExtra, 7);
    ASSERT_EQ(r.numberOfTab, 1);
    EXPECT_EQ(r.TabStops()[0].position, 1008);
    EXPECT_EQ(r.m_weight, 1u);
}

TEST(ClusterRepresentative, HeaviestValueMustOutweighTheUnsetMembers)
{
    struct Case
    {
        const char* name;
        std::vector<CParaFormatElement> members;
        uint32_t expectedSet;
    };
    // A member weighs 1 unless Element gives another weight. In the tie, alignment has 1 for it
    // and 1 unset, so it stays unset. In the last case the indent wins by 3 to 2 and alignment
    // loses by 2 to 3.
    const Case cases[] = {
        {"weight 0 sets nothing", {Fmt().Align(L_ALIGN_LEFT).Element(0)}, 0},
        {"tie with the unset weight", {Fmt().Align(L_ALIGN_CENTERED), Fmt().Left(0)}, 0},
        {"bullets never", {Fmt().Bullet(L_BULT_BULLET), Fmt().Bullet(L_BULT_BULLET), Fmt().Align(1)}, 0},
        {"a heavier unset side", {Fmt().Align(L_ALIGN_CENTERED).Element(2), Fmt().Left(0).Element(3)}, L_PF_LEFTINDENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RepresentativeOf(c.members).set, c.expectedSet) << c.name;
}

TEST(ClusterRepresentative, EqualWeightsChooseTheSmallestValue)
{
    // 350 and 370 both snap to 360, so they count as one value.
    EXPECT_EQ(RepresentativeOf({Fmt().Left(350), Fmt().Left(370)}).leftIndent, 360);
    EXPECT_EQ(RepresentativeOf({Fmt().Align(L_ALIGN_RIGHT), Fmt().Align(L_ALIGN_LEFT)}).alignment, L_ALIGN_LEFT);
    const auto tabs = RepresentativeOf({Fmt().Tabs({{720, 1, 0}, {1440, 1, 0}}), Fmt().Tabs({{720, 1, 0}})});
    EXPECT_EQ(tabs.numberOfTab, 1) << "a prefix comes first";
    const auto drop = RepresentativeOf({Fmt().Drop(1, 3, 0, 1, 9), Fmt().Drop(1, 3, 0, 1, 4)});
    EXPECT_EQ(drop.dropCapExtra, 9) << "the earliest member's extra";
}

TEST(ClusterRepresentative, EmptyTallyHasNone)
{
    // The 5 shows that a refused call leaves the caller's record alone.
    CParaFormatElement out = Fmt().Left(5);
    EXPECT_FALSE(ParaFormatTally().WriteRepresentative(out));
    EXPECT_EQ(out.leftIndent, 5);
}

// Tallies merged in any grouping give what one tally of all members gives.
TEST(ClusterRepresentative, MergedTalliesMatchOneTally)
{
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int32_t>(random() % n); };
    for (int round = 0; round < 50; ++round)
    {
        std::vector<CParaFormatElement> members;
        const int count = 2 + pick(30);
        for (int n = 0; n < count; ++n)
        {
            Fmt f;
            if (pick(3))
                f.Align(1 + pick(3));
            if (pick(2))
                f.Left(pick(5) * 40);
            if (pick(2))
                f.Lines(pick(5), pick(400));
            // The member's position serves as the extra, so the final comparison shows whose drop
            // cap was kept.
            if (pick(3) == 0)
                f.Drop(1, 2 + pick(2), pick(30), 1, n);
            if (pick(3) == 0)
                f.Tabs(std::vector<_ZS_TABSTOP>(pick(3), _ZS_TABSTOP{360 * (1 + pick(3)), 1, 0}));
            members.push_back(f.Element(static_cast<uint32_t>(pick(4))));
        }
        std::vector<ParaFormatTally> parts(1 + pick(5));
        // Parts receive the position in the whole list, not one of their own; otherwise the
        // earliest member could not be told after merging. Some parts may stay empty.
        for (std::size_t n = 0; n < members.size(); ++n)
            parts[pick(static_cast<int>(parts.size()))].Add(members[n], n);
        ParaFormatTally merged;
        for (ParaFormatTally& part : parts)
            merged.Absorb(part);
        CParaFormatElement fromMerged;
        ASSERT_TRUE(merged.WriteRepresentative(fromMerged));
        const CParaFormatElement whole = RepresentativeOf(members);
        EXPECT_TRUE(SameRecord(fromMerged, whole)) << "round " << round;
        EXPECT_EQ(fromMerged.m_weight, whole.m_weight);
        // Members of weight 0 are included in this count.
        EXPECT_EQ(merged.MemberCount(), members.size());
    }
}
} // namespace
