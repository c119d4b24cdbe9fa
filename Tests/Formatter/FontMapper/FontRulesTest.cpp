// The small rules of the font mapper: trimmed sums, size correction, face names, recognised fonts and costs.
#include "Formatter/FontMapper/FontCandidate.h"
#include "Formatter/FontMapper/FontNames.h"
#include "Formatter/FontMapper/FontSizeCorrection.h"
#include "Formatter/FontMapper/PhysicalFonts.h"
#include "Formatter/FontMapper/TrimmedSum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace fontmap
{
namespace
{
// Feeds the values one at a time to a TrimmedSum that leaves out k values at each end, and returns
// what is left.
int32_t Trimmed(const std::vector<int32_t>& values, int32_t k)
{
    // One buffer serves both halves: the first k places and the last k, which never overlap. The
    // spans don't own it, so it has to outlive the sum. With k = 0 both spans are empty.
    std::vector<int32_t> buffers(static_cast<size_t>(2 * k));
    const std::span<int32_t> all(buffers);
    TrimmedSum sum(all.first(static_cast<size_t>(k)), all.last(static_cast<size_t>(k)), k);
    for (const int32_t v : values)
        sum.Add(v);
    return sum.Sum();
}

TEST(TrimmedSum, LeavesOutTheLargestAndSmallest)
{
    struct Case
    {
        std::vector<int32_t> values;
        int32_t k;
        int32_t sum;
    };
    // Equal values are left out one by one, so five fours with k = 2 leave a single 4. When 2k
    // reaches the number of values nothing remains and the sum is 0. In the last case -20, -5, 10
    // and 30 go, leaving -1 + 1 + 2 = 2.
    for (const Case& c : std::vector<Case>{{{5, 1, 9, 3}, 0, 18},
                                           {{5, 1, 9, 3}, 1, 8},
                                           {{1, 9, 3, 5}, 1, 8},
                                           {{4, 4, 4, 4, 4}, 2, 4},
                                           {{7, 8}, 1, 0},
                                           {{-5, 10, -20, 30, 1, 2, -1}, 2, 2}})
        EXPECT_EQ(Trimmed(c.values, c.k), c.sum) << "k = " << c.k;
}

TEST(TrimmedSum, MatchesSortingOnASeededSequence)
{
    // The fixed seed makes a failing round repeatable; the unsigned arithmetic below wraps by
    // definition.
    uint32_t seed = 12345;
    for (int round = 0; round < 50; ++round)
    {
        std::vector<int32_t> values(40 + round);
        for (auto& v : values)
        {
            seed = seed * 1103515245 + 12345;
            // The cast comes before the subtraction, so values run from -1000 to 1000 instead of
            // wrapping below zero.
            v = static_cast<int32_t>((seed >> 8) % 2001) - 1000;
        }
        // k runs from 0 to 5 against at least 40 values, so the middle is never empty.
        const int32_t k = round % 6;
        std::vector<int32_t> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        int32_t expected = 0;
        for (size_t i = static_cast<size_t>(k); i + static_cast<size_t>(k) < sorted.size(); ++i)
            expected += sorted[i];
        EXPECT_EQ(Trimmed(values, k), expected) << "round " << round;
    }
}

TEST(FontSizeCorrection, ByClassNeverMoreThanHalf)
{
    // Pairs on both sides of each class limit: 25 comes off up to 800, 50 up to 1400, 100 up to
    // 2500 and 200 above. At 40 the usual 25 would be more than half, so only 20 comes off.
    const std::map<int32_t, int32_t> cases = {{800, 775},   {801, 751}, {1400, 1350}, {1401, 1301}, {2500, 2400},
                                              {2501, 2301}, {40, 20},   {0, 0},       {1200, 1150}};
    for (const auto& [size, corrected] : cases)
        EXPECT_EQ(CorrectFontSize(size), corrected) << size;
}

// The added names outlive a single test, so they are cleared on both sides of each one.
class FontNamesTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearAllFontMapFontNames(); }
    void TearDown() override { ClearAllFontMapFontNames(); }
};

TEST_F(FontNamesTest, AddedNamesFormADoubleNulListInBlocks)
{
    char arial[] = "Arial";
    char verdana[] = "Verdana";
    AddFontMapFontName(arial);
    AddFontMapFontName(verdana);
    AddFontMapFontName(nullptr);
    const FontNameBufferState state = FontNameBuffer();
    // The length is given because the string would otherwise stop at the first NUL. The names with
    // their NULs take 6 + 8 = 14 bytes, which is what used counts; the fifteenth is the NUL that
    // closes the list. The null name adds nothing.
    EXPECT_EQ(state.bytes, std::string("Arial\0Verdana\0\0", 15));
    EXPECT_EQ(state.used, 14U);
    EXPECT_EQ(state.capacity, 256U);
    const FaceNameList list = BuildFaceNameList();
    EXPECT_EQ(list.Size(), 2U);
    EXPECT_TRUE(list.Contains("Verdana"));
    EXPECT_FALSE(list.Contains("verdana"));
    EXPECT_FALSE(list.Contains("Arial Narrow"));
}

TEST_F(FontNamesTest, ALongNameGrowsTheBlockAndEveryNameSurvives)
{
    std::string longName(300, 'x');
    AddFontMapFontName(longName.data());
    // 300 letters and their NUL don't fit in one block of 256, so the capacity goes to two.
    EXPECT_EQ(FontNameBuffer().capacity, 512U);
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i)
    {
        names.push_back("Face number " + std::to_string(i));
        AddFontMapFontName(names.back().data());
    }
    const FaceNameList list = BuildFaceNameList();
    EXPECT_EQ(list.Size(), 61U);
    EXPECT_TRUE(list.Contains(longName.c_str()));
    EXPECT_TRUE(list.Contains("Face number 59"));
    EXPECT_EQ(FontNameBuffer().capacity % 256, 0U);
    EXPECT_GT(FontNameBuffer().capacity, FontNameBuffer().used);
}

TEST_F(FontNamesTest, AnEmptyFirstNameAllowsNoFaceUntilCleared)
{
    EXPECT_EQ(BuildFaceNameList().Size(), 11U);
    EXPECT_TRUE(BuildFaceNameList().Contains("Comic Sans"));
    char empty[] = "";
    AddFontMapFontName(empty);
    // A buffer holding just an empty name still replaces the eleven built-in names; they return
    // once clearing has removed the buffer itself.
    EXPECT_EQ(BuildFaceNameList().Size(), 0U);
    EXPECT_FALSE(BuildFaceNameList().Contains("Arial"));
    ClearAllFontMapFontNames();
    EXPECT_FALSE(FontNameBuffer().exists);
    EXPECT_TRUE(BuildFaceNameList().Contains("Arial"));
}

TEST(RecognisedFonts, LetterHeightAndTarget)
{
    PhysFontRecord font;
    font.highLetterSize = 170;
    font.highLetterNumber = 30;
    font.lowLetterSize = 120;
    font.lowLetterNumber = 200;
    EXPECT_EQ(EstimateLetterHeight(font), 170);
    font.highLetterNumber = 2; // too few capitals: the small letters decide
    // 168 is 120 * 7 / 5, scaling small letters up to capital height.
    EXPECT_EQ(EstimateLetterHeight(font), 168);
    font.smallCaps = 1;
    // With small caps both sizes are averaged by letter count: 24340 / 202 gives 120 in whole
    // numbers.
    EXPECT_EQ(EstimateLetterHeight(font), (120 * 200 + 170 * 2) / 202);
    EXPECT_EQ(EstimateLetterHeight(PhysFontRecord{}), 40);

    font = {};
    font.highLetterSize = 300;
    EXPECT_EQ(MakeTarget(font).flags, TARGET_VARIABLE | TARGET_SERIF | TARGET_SANS);
    EXPECT_EQ(MakeTarget(font).third, 100);
    font.style = -1;
    font.width = 12;
    font.slant = 2;
    EXPECT_EQ(MakeTarget(font).flags, TARGET_FIXED | TARGET_ITALIC | TARGET_SERIF);
}

TEST(Costs, AnUnmeasurableFaceWithSquaredPenaltiesDoesNotOverflow)
{
    FontCandidate tahoma;
    tahoma.SetName("Tahoma");
    // The square alone is 9999800001, beyond 32 bits, so the LL suffix is needed to compute the
    // expected value too.
    EXPECT_EQ(tahoma.Cost(), 99999LL + 99999 + 3 * 99999 + 99999LL * 99999 + 20);
    EXPECT_GT(tahoma.Cost(), std::numeric_limits<int32_t>::max());

    FontCandidate narrow;
    narrow.SetName("Arial Narrow");
    narrow.fitError = 10;
    narrow.spacingPenalty = 3;
    narrow.heightDeviation = 0;
    narrow.height = 140;
    narrow.regularWeight = true;
    EXPECT_EQ(narrow.Cost(), 10 + 3 + 80 + 9 - 60);
    narrow.height = 141;
    narrow.cached = true;
    // The tenth off for a cached face applies to 93, giving 83, and not to the squared spacing
    // penalty of 9. The 60 taken off above at height 140 no longer applies.
    EXPECT_EQ(narrow.Cost(), (10 + 3 + 80) * 9 / 10 + 9);
}

TEST(Costs, MergingWithTheCacheWeighsByLetters)
{
    FontCandidate a;
    a.fitError = 30;
    a.heightDeviation = 10;
    a.measuredLetters = 10;
    a.up = 5;
    a.minOverhang = -2;
    FontCandidate b = a;
    b.fitError = 40;
    b.heightDeviation = 40;
    b.measuredLetters = 30;
    b.up = 9;
    b.minOverhang = -1;
    a.MergeCached(b);
    // The fit error is a root of letter-weighted squares, cut to a whole number before the
    // division: the root of 57000 becomes 238, and 238 / 40 gives 5. The height deviation is a
    // plain weighted mean, 1300 / 40 = 32.
    EXPECT_EQ(a.fitError, static_cast<int32_t>(std::sqrt(900.0 * 10 + 1600.0 * 30)) / 40);
    EXPECT_EQ(a.heightDeviation, (10 * 10 + 40 * 30) / 40);
    EXPECT_EQ(a.measuredLetters, 40);
    EXPECT_TRUE(a.cached);
    // Extremes are kept, not averaged: the larger up and the lower overhang, whichever side they
    // come from.
    EXPECT_EQ(a.up, 9);
    EXPECT_EQ(a.minOverhang, -2);
}

} // namespace
} // namespace fontmap
