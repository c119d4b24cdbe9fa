#include "FormatBuilder.h"

#include "Formatter/DFormat/Styles/Clusterer.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Records the pairs the run merges, in order.
class RecordingClusterer : public CThresholdClusterer<CParaFormatElement>
{
public:
    bool GetNearestPair(int& i, int& j) override
    {
        const bool found = CThresholdClusterer::GetNearestPair(i, j);
        if (found)
            m_merged.emplace_back(i, j);
        return found;
    }
    std::vector<std::pair<int, int>> m_merged;
};

std::vector<std::size_t> MemberCounts(const CClusterer<CParaFormatElement>& clusterer)
{
    std::vector<std::size_t> counts;
    for (const auto& cluster : clusterer.Clusters())
        counts.push_back(cluster.Members().size());
    return counts;
}

TEST(Clusterer, NothingToCluster)
{
    RecordingClusterer clusterer;
    clusterer.Run();
    EXPECT_TRUE(clusterer.Clusters().empty());
    clusterer.AddElement(Fmt().Left(0));
    clusterer.Run();
    EXPECT_EQ(clusterer.Threshold(), 3.0f) << "one cluster has no pair";
    EXPECT_EQ(MemberCounts(clusterer), (std::vector<std::size_t>{1}));
}

TEST(Clusterer, TheFarthestPairNeverMergesFirst)
{
    RecordingClusterer two;
    two.AddElement(Fmt().Left(0));
    two.AddElement(Fmt().Left(144));
    two.Run();
    EXPECT_EQ(two.Threshold(), 0.5f);
    EXPECT_TRUE(two.m_merged.empty());

    // Distances 1 apart with the largest 2: the threshold is 1, and a distance equal to it does not merge.
    RecordingClusterer three;
    for (int32_t left : {0, 144, 288})
        three.AddElement(Fmt().Left(left));
    three.Run();
    EXPECT_EQ(three.Threshold(), 1.0f);
    EXPECT_EQ(three.Clusters().size(), 3u);
}

TEST(Clusterer, ClosestPairFirstThenFromTheNewRepresentative)
{
    RecordingClusterer clusterer;
    for (int32_t left : {0, 144, 288})
        clusterer.AddElement(Fmt().Left(left));
    clusterer.AddElement(Fmt().Align(L_ALIGN_LEFT)); // apart from all: the threshold becomes 3
    clusterer.Run();
    // (0, 1) and (1, 2) are both 1 apart: the pair entered first merges; the merged cluster keeps the smaller
    // indent, 2 from cluster 2, which merges next.
    EXPECT_EQ(clusterer.m_merged, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
    EXPECT_EQ(MemberCounts(clusterer), (std::vector<std::size_t>{3, 1}));
    EXPECT_EQ(clusterer.Clusters()[0].Representative()->leftIndent, 0);
}

TEST(Clusterer, WeightsMoveTheRepresentative)
{
    RecordingClusterer clusterer;
    clusterer.AddElement(Fmt().Left(0).Element(1));
    clusterer.AddElement(Fmt().Left(144).Element(5));
    clusterer.AddElement(Fmt().Left(360).Element(1));
    clusterer.AddElement(Fmt().Align(L_ALIGN_LEFT));
    clusterer.Run();
    // After the first merge the representative sits at 144, 1.5 from the third cluster.
    EXPECT_EQ(clusterer.m_merged, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
    EXPECT_EQ(clusterer.Clusters()[0].Representative()->leftIndent, 144);
    EXPECT_EQ(clusterer.Clusters()[0].Representative()->m_weight, 7u);
}

TEST(Clusterer, SnappedEqualFormatsFoldWhenAdded)
{
    CThresholdClusterer<CParaFormatElement> clusterer;
    clusterer.AddElement(Fmt().Left(350));
    clusterer.AddElement(Fmt().Left(370));
    clusterer.AddElement(Fmt()); // an empty format is far from everything, itself included
    clusterer.AddElement(Fmt());
    EXPECT_EQ(MemberCounts(clusterer), (std::vector<std::size_t>{2, 1, 1}));
    EXPECT_EQ(clusterer.Elements().size(), 4u);
}

TEST(Clusterer, LimitWarnsAndDropsWithoutRaising)
{
    LogCapture log;
    DFClearLastError();
    CThresholdClusterer<CParaFormatElement> clusterer;
    for (int32_t n = 0; n < static_cast<int32_t>(CLUSTER_LIMIT) - 1; ++n)
        clusterer.AddElement(Fmt().Left(n * 1000));
    clusterer.AddElement(Fmt().Left(0)); // folds into the first cluster: no new one
    clusterer.AddElement(Fmt().Left(static_cast<int32_t>(CLUSTER_LIMIT) * 1000));
    EXPECT_TRUE(log.m_errors.empty());
    clusterer.AddElement(Fmt().Left(-1000));
    clusterer.AddElement(Fmt().Left(0)); // at the limit even an exact match is dropped
    EXPECT_EQ(clusterer.Clusters().size(), CLUSTER_LIMIT);
    EXPECT_EQ(clusterer.Elements().size(), CLUSTER_LIMIT + 1);
    ASSERT_EQ(log.m_errors.size(), 2u);
    EXPECT_EQ(log.m_errors[0].text, "WARNING: Too Much Element !");
    EXPECT_EQ(DFGetLastError(), DF_STEP_FAILED);
    EXPECT_NO_THROW(clusterer.Run());
}
} // namespace
