/*
 * Checks how a page's paragraph formats are grouped into styles and what a paragraph keeps as its
 * difference from its style. FindPageParaStyles takes the whole page at once, while
 * DFParaStyleFinder collects formats under a key and answers only after Compute. A group becomes a
 * style when it holds a large enough share of the page or lies near a preferred format; paragraphs
 * of other groups go without one.
 */
#include "FormatBuilder.h"

#include "Formatter/DFormat/Styles/DFParaStyleFinder.h"
#include "Formatter/DFormat/Styles/PageParaStyles.h"

#include <gtest/gtest.h>

namespace
{
// A page of body text: seven paragraphs alike (left, no indent or a slight one, a little space before) and two
// rare centred headings.
std::vector<ParaFormatRecord> PageWithTwoHeadings()
{
    std::vector<ParaFormatRecord> page;
    // On the grid of 36, 10 snaps to 0 but 30 snaps to 36, so the seven are not all equal after
    // snapping and need a merge to become one style.
    for (int32_t left : {0, 0, 10, 0, 30, 0, 0})
        page.push_back(Fmt().Align(L_ALIGN_LEFT).Left(left).Before(72).Record());
    for (int n = 0; n < 2; ++n)
        page.push_back(Fmt().Align(L_ALIGN_RIGHT).Left(720).Before(288).Record());
    return page;
}

// The items point into the given page, so the page must outlive them; a temporary passed here
// would leave them dangling.
std::vector<PageParaItem> Items(const std::vector<ParaFormatRecord>& page)
{
    std::vector<PageParaItem> items;
    for (const ParaFormatRecord& format : page)
        items.push_back({&format, 1});
    return items;
}

std::size_t StyledCount(const PageParaStyles& styles)
{
    return static_cast<std::size_t>(
        std::count_if(styles.paragraphs.begin(), styles.paragraphs.end(), [](const auto& p) { return p.has_value(); }));
}

TEST(PageParaStyles, RareFormatsBecomeAStyleOnlyNearAPreferredOne)
{
    const auto page = PageWithTwoHeadings();
    const PageParaStyles alone = FindPageParaStyles(Items(page), {});
    // Only the body text is a style: the headings are two of nine paragraphs, less than a quarter,
    // and no preferred format supports them.
    EXPECT_EQ(alone.styleFormats.size(), 1u);
    EXPECT_EQ(StyledCount(alone), 7u);
    EXPECT_FALSE(alone.paragraphs[7].has_value());
    EXPECT_FALSE(alone.paragraphs[8].has_value());

    ParaFormatElementSet preferred;
    // This one shares the body's alignment, but its indent of 4000 is too far away to add a style
    // or to disturb the body's.
    AddParaFormatElement(preferred, Fmt().Align(L_ALIGN_LEFT).Left(4000).Record()); // far from both
    // Differs from the headings only in the space before, 216 against 288, which is near enough to
    // make them a style.
    AddParaFormatElement(preferred, Fmt().Align(L_ALIGN_RIGHT).Left(720).Before(216).Record());
    const PageParaStyles near = FindPageParaStyles(Items(page), preferred);
    EXPECT_EQ(near.styleFormats.size(), 2u);
    EXPECT_EQ(StyledCount(near), 9u);
    EXPECT_EQ(near.paragraphs[7]->styleIndex, near.paragraphs[8]->styleIndex);
    EXPECT_NE(near.paragraphs[0]->styleIndex, near.paragraphs[7]->styleIndex);
}

TEST(PageParaStyles, StylePlusDifferenceRestoresEveryParagraph)
{
    const auto page = PageWithTwoHeadings();
    ParaFormatElementSet preferred;
    AddParaFormatElement(preferred, Fmt().Align(L_ALIGN_RIGHT).Left(700).Before(288).Record());
    const PageParaStyles styles = FindPageParaStyles(Items(page), preferred);
    for (std::size_t n = 0; n < page.size(); ++n)
    {
        // Stops the test before the optional is dereferenced below.
        ASSERT_TRUE(styles.paragraphs[n].has_value()) << n;
        const auto& style = styles.styleFormats.at(styles.paragraphs[n]->styleIndex);
        ParaFormatRecord restored;
        // The difference goes first and the style fills only what it leaves unset. The other way
        // round, the snapped indent of the style would replace the paragraph's own 10 or 30.
        CParaFormatElement(styles.paragraphs[n]->difference).MergeUnsetFields(restored, style);
        // Only groups the paragraph sets are compared; the style may set more.
        for (uint32_t group : PARA_FORMAT_GROUPS)
            if (page[n].Sets(group))
            {
                EXPECT_TRUE(restored.Sets(group)) << n << " group " << group;
                EXPECT_TRUE(GroupFieldsEqual(group, restored, page[n])) << n << " group " << group;
            }
    }
    // The paragraph's own value is kept where the style's is snapped: 10 and 30 against 0.
    EXPECT_EQ(styles.paragraphs[2]->difference.set, L_PF_LEFTINDENT);
    EXPECT_EQ(styles.paragraphs[2]->difference.leftIndent, 10);
    // This paragraph equals its style in all groups, so nothing is left to store.
    EXPECT_EQ(styles.paragraphs[0]->difference.set, 0u);
}

TEST(DFParaStyleFinder, SmallPagesAndEmptyFormats)
{
    DFParaStyleFinder finder;
    int index = -1;
    ParaFormatRecord out = Fmt().Left(5).Record();
    finder.AddParaFormat(1, Fmt().Align(L_ALIGN_LEFT).Record(), 1);
    EXPECT_FALSE(finder.GetStyleOfPara(1, index, out)) << "nothing before Compute";
    finder.AddParaFormat(2, Fmt().Align(L_ALIGN_CENTERED).Left(2000).Record(), 1);
    finder.AddParaFormat(3, Fmt().Align(L_ALIGN_RIGHT).Before(2000).Record(), 1);
    finder.AddParaFormat(4, Fmt().Record(), 1);
    finder.Compute({});
    // Four paragraphs: every cluster is more than a quarter, but an empty format is no style.
    std::set<int> indices;
    for (int key : {1, 2, 3})
    {
        ASSERT_TRUE(finder.GetStyleOfPara(key, index, out)) << key;
        indices.insert(index);
    }
    // Three different indices: the formats are too far apart to share a style.
    EXPECT_EQ(indices.size(), 3u);
    EXPECT_FALSE(finder.GetStyleOfPara(4, index, out));
    EXPECT_FALSE(finder.GetStyleOfPara(99, index, out));
}

TEST(DFParaStyleFinder, BadStyleIndexGivesTheEmptyRecord)
{
    DFParaStyleFinder finder;
    finder.AddParaFormat(1, Fmt().Align(L_ALIGN_LEFT).Left(100).Record(), 1);
    finder.Compute({});
    ParaFormatRecord out;
    finder.GetStyleFormat(0, out);
    EXPECT_EQ(out.set, L_PF_ALIGNMENT | L_PF_LEFTINDENT);
    // 100 snaps to 108, the third multiple of 36.
    EXPECT_EQ(out.leftIndent, 108);
    // Below the range, one past the single style, and far beyond it. The record is filled again
    // each time, so the check shows that it is cleared and not merely left alone.
    for (int bad : {-1, 1, 250})
    {
        out = Fmt().Left(5).Record();
        finder.GetStyleFormat(bad, out);
        EXPECT_EQ(out.set, 0u) << bad;
    }
}

TEST(DFParaStyleFinder, ParagraphsDroppedAtTheLimitStillCount)
{
    DFParaStyleFinder finder;
    // Steps of 1000 keep the formats in clusters of their own, so the last three keys find the
    // limit already reached.
    for (int key = 1; key <= static_cast<int>(CLUSTER_LIMIT) + 3; ++key)
        finder.AddParaFormat(key, Fmt().Left(key * 1000).Record(), 1);
    finder.Compute({});
    int index = -1;
    ParaFormatRecord out;
    // 253 paragraphs make the quarter 63: no cluster of one is a style, and the dropped ones have none either.
    EXPECT_FALSE(finder.GetStyleOfPara(1, index, out));
    EXPECT_FALSE(finder.GetStyleOfPara(static_cast<int>(CLUSTER_LIMIT) + 2, index, out));
}
} // namespace
