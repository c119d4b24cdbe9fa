/*
 * Checks that DFStyleConsolidation maps style ids to shared cluster indices. Styles are added with
 * an id, a format, a weight and an optional character style; Compute then clusters them, after
 * which GetStyleIndex leads from an id to an index and GetStyleFormat from that index to the
 * representative format.
 */
#include "FormatBuilder.h"

#include "Formatter/DFormat/Styles/DFStyleConsolidation.h"
#include "Tests/Vima/Core/TestNodes.h"

#include <gtest/gtest.h>

namespace
{
_ZS_OBJID Id(uint32_t local)
{
    return {1, 1, local};
}

// Gives -1 for an id without an index, since a refused lookup leaves the variable as it was.
int IndexOf(const DFStyleConsolidation& consolidation, uint32_t local)
{
    int index = -1;
    EXPECT_TRUE(consolidation.GetStyleIndex(Id(local), index)) << local;
    return index;
}

TEST(DFStyleConsolidation, EqualFormatsShareAClusterWhateverTheirCharacterStyles)
{
    const VimaPtr bold = MakeNode<VN_DCHARSTYLE>();
    const VimaPtr italic = MakeNode<VN_DCHARSTYLE>();
    DFStyleConsolidation consolidation;
    consolidation.AddParaFormat(Id(1), Fmt().Left(350).Record(), 10, bold);
    consolidation.AddParaFormat(Id(2), Fmt().Left(370).Record(), 10, italic);
    consolidation.AddParaFormat(Id(3), Fmt().Left(360).Record(), 10, nullptr);
    consolidation.Compute();
    EXPECT_EQ(IndexOf(consolidation, 1), 0);
    EXPECT_EQ(IndexOf(consolidation, 2), 0);
    EXPECT_EQ(IndexOf(consolidation, 3), 0);
    ParaFormatRecord out;
    consolidation.GetStyleFormat(0, out);
    EXPECT_EQ(out.leftIndent, 360);
}

TEST(DFStyleConsolidation, CloseStylesMergeOnlyBesideDistantOnes)
{
    {
        DFStyleConsolidation alone;
        alone.AddParaFormat(Id(1), Fmt().Left(360).Record(), 5, nullptr);
        alone.AddParaFormat(Id(2), Fmt().Left(400).Record(), 5, nullptr);
        alone.Compute();
        // 400 snaps to 396, which is 36 from 360, and 36 / 144 is 0.25. The threshold is half the
        // largest distance, here that same pair's.
        EXPECT_NE(IndexOf(alone, 1), IndexOf(alone, 2)) << "0.25 apart with a threshold of 0.125";
    }
    DFStyleConsolidation beside;
    beside.AddParaFormat(Id(1), Fmt().Left(360).Record(), 5, nullptr);
    beside.AddParaFormat(Id(2), Fmt().Left(400).Bullet(L_BULT_BULLET).Record(), 5, nullptr);
    // Sharing no field with the others, this style is far from both and raises the threshold above
    // 0.25. The bullet on the second style does not keep it from merging.
    beside.AddParaFormat(Id(3), Fmt().Align(L_ALIGN_CENTERED).Record(), 5, nullptr);
    beside.Compute();
    EXPECT_EQ(IndexOf(beside, 1), IndexOf(beside, 2));
    EXPECT_NE(IndexOf(beside, 1), IndexOf(beside, 3));
}

TEST(DFStyleConsolidation, UnknownIdsAndBadIndicesAreRefused)
{
    DFStyleConsolidation consolidation;
    consolidation.AddParaFormat(Id(1), Fmt().Record(), 5, nullptr);
    consolidation.Compute();
    EXPECT_EQ(IndexOf(consolidation, 1), 0) << "an empty format still gets an index";
    ParaFormatRecord out = Fmt().Left(5).Record();
    consolidation.GetStyleFormat(0, out);
    // The 5 is overwritten by the empty representative, so index 0 was accepted.
    EXPECT_EQ(out.set, 0u);

    int index = 42;
    EXPECT_FALSE(consolidation.GetStyleIndex(Id(9), index));
    EXPECT_EQ(index, 42);
    // A bad index leaves the record untouched here, whereas DFParaStyleFinder clears it.
    for (int bad : {-1, 1, 1000})
    {
        out = Fmt().Left(5).Record();
        consolidation.GetStyleFormat(bad, out);
        EXPECT_EQ(out.leftIndent, 5) << bad;
    }
}

TEST(DFStyleConsolidation, StylesDroppedAtTheLimitHaveNoIndex)
{
    DFStyleConsolidation consolidation;
    for (uint32_t n = 1; n <= CLUSTER_LIMIT + 1; ++n)
        consolidation.AddParaFormat(Id(n), Fmt().Left(static_cast<int32_t>(n) * 1000).Record(), 1, nullptr);
    consolidation.Compute();
    int index = -1;
    EXPECT_TRUE(consolidation.GetStyleIndex(Id(CLUSTER_LIMIT), index));
    // Nothing merges at steps of 1000, so indices follow the order of adding: the style added as
    // number n gets n - 1.
    EXPECT_EQ(index, static_cast<int>(CLUSTER_LIMIT) - 1);
    EXPECT_FALSE(consolidation.GetStyleIndex(Id(CLUSTER_LIMIT + 1), index));
}
} // namespace
