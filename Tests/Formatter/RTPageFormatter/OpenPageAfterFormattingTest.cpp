// An area formatted anew by a command holds, in the formatter's open page, what a fresh load of the store gives:
// every stored field of every object, after the command, its undo and its redo.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Formatter/RTPageFormatter/RTTestPage.h"
#include "Tests/Support/StoredPages.h"

#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPZone.h"

#include <list>

namespace
{

// The open page's text runs of the multi-column's area, as "low-high spacing" each, and whether any run starts
// before the one ahead of it ends.
struct Runs
{
    std::string text;
    bool overlap = false;
};

Runs OpenRuns(const EditorOnPage& page)
{
    Runs out;
    for (const VimaPtr& multiColumn : page.PageObjects(VN_LMULTICOLUMN))
    {
        std::list<VimaPtr> runs;
        multiColumn->CollectOfType(VN_TEXTRUN, runs);
        int32_t end = -1;
        for (const VimaPtr& run : runs)
        {
            out.overlap = out.overlap || run->m_Range.low < end;
            end = run->m_Range.high;
            out.text += std::to_string(run->m_Range.low) + '-' + std::to_string(run->m_Range.high) + ' ' +
                        std::to_string(VimaTypedPtr<VimaTextRun>(run)->m_charFormat.charSpacing) + ';';
        }
    }
    return out;
}

// The command, its undo and its redo each leave the open page equal to a fresh load, and change the stored page.
void ExpectOpenPageIsStoredThroughout(EditorOnPage& page, const ZFMMessage& command)
{
    const std::string before = page.Stored();
    EXPECT_TRUE(page.OpenEqualsStored());
    const std::vector<int> codes = page.Codes(command);
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](int code) { return code == RT_OK; }));
    const std::string after = page.Stored();
    EXPECT_NE(after, before);
    EXPECT_TRUE(page.OpenEqualsStored());
    page.ExpectUndoAndRedo(before, after);
}

} // namespace

TEST(OpenPageAfterFormatting, ANeighbourFormattedAnewByAResizeIsWhatTheStoreHolds)
{
    EditorOnPage page(TWO_OVER_ONE, _ZS_OBJID{0x62u, 0, 1});
    ASSERT_TRUE(page.Ready());
    ASSERT_TRUE(page.OpenEqualsStored());
    const std::vector<VimaPtr> areas = page.PageObjects(VN_LAREA);
    const std::vector<VimaPtr> multiColumns = page.PageObjects(VN_LMULTICOLUMN);
    ASSERT_EQ(areas.size(), 2u);
    ASSERT_EQ(multiColumns.size(), 1u);
    const std::string before = page.Stored();

    // Down into the multi-column's top margin: the paragraph below gives up a corner and is formatted anew, its
    // lines set with a spacing of their own over the general one.
    const _ZS_RECT box = areas.front()->m_shape.GetBoundingRect();
    const _ZS_RECT lower =
        MakeRect(box.left - 100, box.top, box.right, multiColumns.front()->m_shape.GetBoundingRect().top + 60);
    ASSERT_EQ(page.Codes(Resize(areas.front()->m_ownID, lower)), std::vector<int>{RT_OK});
    const std::string after = page.Stored();
    EXPECT_NE(after, before);
    EXPECT_TRUE(page.OpenEqualsStored());
    // The store keeps one format per letter: the open page holds its runs, one after another, not runs laid over
    // one another.
    const Runs runs = OpenRuns(page);
    EXPECT_FALSE(runs.text.empty());
    EXPECT_FALSE(runs.overlap) << runs.text;

    page.ExpectUndoAndRedo(before, after);
    EXPECT_EQ(OpenRuns(page).text, runs.text);
}

TEST(OpenPageAfterFormatting, TheNewAreasOfACutZoneAreWhatTheStoreHolds)
{
    EditorOnPage page(FOUR_LINES, _ZS_OBJID{0x63u, 0, 1}, &AddPhysicalObjects);
    ASSERT_TRUE(page.Ready());
    VimaTypedPtr<VimaPZone> textZone;
    for (const VimaPtr& child : page.formatter->PhysPage()->Children())
        if (const VimaTypedPtr<VimaPZone> zone(child); zone && zone->m_zoneType != L_ZT_TABLE)
            textZone = zone;
    ASSERT_TRUE(textZone);

    // The second line goes: the lines above and below become zones with new areas, formatted from their letters.
    const _ZS_RECT z = textZone->m_shape.GetBoundingRect();
    const int32_t line = sketch::LINE_HEIGHT;
    ZFMMessage cut = Command(MI_SubRect, page.Page());
    cut.AddAttr(0u, std::make_unique<ZFMRectMsgAttr>(
                        MakeRect(z.left - 50, z.top + line + 20, z.right + 50, z.top + 2 * line - 20)));
    ExpectOpenPageIsStoredThroughout(page, cut);
}
