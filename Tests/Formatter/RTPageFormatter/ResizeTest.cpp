// Resizing a page-level area through the manager: the zone check, the neighbours that give way and are formatted
// anew from their remaining letters, and undo and redo of all of it, checked against fresh loads of the store.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Support/StoredPages.h"

#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaTextRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

class ResizeOnPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.formatted);
        manager = ZFMFormatterMgr::GetFormatterMgr(storage);
        ASSERT_NE(manager, nullptr);
        editor = manager->RegisterClient(&editorSink);
        const LoadedPage loaded(page.target);
        for (const VimaPtr& child : loaded.LogPage()->Children())
        {
            if (child->GetType() == VN_LAREA)
                areas.push_back({child->m_ownID, child->m_shape.GetBoundingRect(),
                                 VimaTypedPtr<VimaLArea>(child)->m_zone->m_shape.GetBoundingRect()});
            if (child->GetType() == VN_LMULTICOLUMN)
                multiColumn = child->m_shape.GetBoundingRect();
        }
        ASSERT_EQ(areas.size(), 2u);
        letterCount = loaded.Page().m_letterArray.NumberOfLetters();
    }
    void TearDown() override { ZFMFormatterMgr::ReleaseFormatterMgr(storage); }

    std::vector<int> Codes(const ZFMMessage& message)
    {
        ZFMMessageList command;
        command.AddMessage(message);
        ZFMMessageList result;
        manager->DoCommand(editor, command, result);
        return ResultCodes(result);
    }

    struct PageArea
    {
        _ZS_OBJID id;
        _ZS_RECT box;
        _ZS_RECT zone;
    };

    FormattedPage page{TWO_OVER_ONE};
    const _ZS_OBJID storage{0x60u, 0, 1};
    ZFMFormatterMgr* manager = nullptr;
    HearingSink editorSink;
    uint32_t editor = 0;
    std::vector<PageArea> areas;
    _ZS_RECT multiColumn{};
    int32_t letterCount = 0;
};

} // namespace

TEST_F(ResizeOnPage, AnAreaWidensIntoFreeSpaceButNeverCutsItsZone)
{
    const PageArea left = areas.front();
    const std::string before = Snapshot(page.target);
    // One unit inside the zone on any side is refused and changes nothing; so is an id of no page-level object.
    const _ZS_RECT z = left.zone;
    for (const _ZS_RECT& smaller :
         {MakeRect(z.left + 1, z.top, z.right, z.bottom), MakeRect(z.left, z.top + 1, z.right, z.bottom),
          MakeRect(z.left, z.top, z.right - 1, z.bottom), MakeRect(z.left, z.top, z.right, z.bottom - 1)})
    {
        EXPECT_EQ(Codes(Resize(left.id, smaller)), std::vector<int>{RT_BAD_ATTRIBUTES}) << RectText(smaller);
        EXPECT_EQ(Snapshot(page.target), before);
    }
    EXPECT_EQ(Codes(Resize(_ZS_OBJID{page.target.section, page.target.page, 0x7fffff}, z)),
              std::vector<int>{RT_UNKNOWN_OBJECT});

    // Into the gap before the second column: nothing else is reached.
    const _ZS_RECT wider = MakeRect(left.box.left, left.box.top, areas.back().box.left - 200, left.box.bottom);
    EXPECT_EQ(Codes(Resize(left.id, wider)), std::vector<int>{RT_OK});
    const std::string resized = Snapshot(page.target);
    EXPECT_NE(resized.find(RectText(wider)), std::string::npos) << resized;
    EXPECT_EQ(Codes(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(Snapshot(page.target), before);
    EXPECT_EQ(Codes(Command(MI_Redo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(Snapshot(page.target), resized);
}

TEST_F(ResizeOnPage, ANeighbourThatGivesWayIsFormattedAnewAndUndoRestoresIt)
{
    const PageArea left = areas.front();
    const std::string before = Snapshot(page.target);
    // Down into the multi-column's top margin, short of its zone, and wide enough to the left that the
    // paragraph below loses a corner, not a notch.
    const _ZS_RECT lower = MakeRect(left.box.left - 100, left.box.top, left.box.right, multiColumn.top + 60);
    ASSERT_EQ(Codes(Resize(left.id, lower)), std::vector<int>{RT_OK});
    const std::string resized = Snapshot(page.target);
    EXPECT_NE(resized, before);

    {
        // The multi-column's area now starts below the cut and its text was formatted anew, from letters
        // appended to the page, with stored fonts.
        const LoadedPage loaded(page.target);
        const VimaPtr area = [&]
        {
            for (const VimaPtr& child : loaded.LogPage()->Children())
                if (child->GetType() == VN_LMULTICOLUMN)
                    return child->FindDescendantOfType(VN_LAREA);
            return VimaPtr();
        }();
        ASSERT_TRUE(area);
        EXPECT_GE(area->m_shape.GetBoundingRect().top, lower.bottom);
        const VimaPtr para = area->FindDescendantOfType(VN_LPARA);
        ASSERT_TRUE(para);
        EXPECT_GE(para->m_Range.low, letterCount);
        EXPECT_NE(layout_outline::ParaText(*para, loaded.Page().m_letterArray).find("A wide paragraph below"),
                  std::string::npos);
        std::list<VimaPtr> runs;
        area->CollectOfType(VN_TEXTRUN, runs);
        EXPECT_FALSE(runs.empty());
        for (const VimaPtr& run : runs)
            EXPECT_TRUE(VimaTypedPtr<VimaTextRun>(run)->m_font);
        // The area's text is listed in its group again.
        EXPECT_NE(resized.find("<A wide paragraph below"), std::string::npos) << resized;
    }

    EXPECT_EQ(Codes(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(Snapshot(page.target), before);
    EXPECT_EQ(Codes(Command(MI_Redo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(Snapshot(page.target), resized);
    EXPECT_EQ(Codes(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(Snapshot(page.target), before);
    // The same resize once more, on the restored page, does the same again.
    ASSERT_EQ(Codes(Resize(left.id, lower)), std::vector<int>{RT_OK});
    EXPECT_EQ(Snapshot(page.target), resized);
}

TEST_F(ResizeOnPage, AReachedNeighbourThatCannotGiveWayRefusesTheWholeResize)
{
    const PageArea left = areas.front();
    const std::string before = Snapshot(page.target);
    const struct
    {
        const char* what;
        _ZS_RECT shape;
    } cases[] = {
        {"over the second area's zone",
         MakeRect(left.box.left, left.box.top, areas.back().zone.left + 100, left.box.bottom)},
        // The paragraph below starts left of the area: the cut would leave it a piece on either side.
        {"a notch in the paragraph below", MakeRect(left.box.left, left.box.top, left.box.right, multiColumn.top + 60)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Codes(Resize(left.id, c.shape)), std::vector<int>{RT_REFUSED}) << c.what;
        EXPECT_EQ(Snapshot(page.target), before) << c.what;
    }
}

TEST_F(ResizeOnPage, ACutAboveTheTextTakesOnlyTheMarginAndUndoGivesItBack)
{
    const PageArea left = areas.front();
    const std::string before = Snapshot(page.target);
    const auto lowerArea = [&](const LoadedPage& loaded)
    {
        for (const VimaPtr& child : loaded.LogPage()->Children())
            if (child->GetType() == VN_LMULTICOLUMN)
                return child->FindDescendantOfType(VN_LAREA);
        return VimaPtr();
    };
    int32_t textTop = 0;
    {
        const LoadedPage loaded(page.target);
        textTop = lowerArea(loaded)->FindDescendantOfType(VN_LPARA)->m_shape.GetBoundingRect().top;
    }
    ASSERT_GT(textTop, multiColumn.top + 10);
    const _ZS_RECT lower = MakeRect(left.box.left - 100, left.box.top, left.box.right, multiColumn.top + 10);
    ASSERT_EQ(Codes(Resize(left.id, lower)), std::vector<int>{RT_OK});
    {
        // The area below now starts at its text, whose letters were not formatted again.
        const LoadedPage loaded(page.target);
        const VimaPtr area = lowerArea(loaded);
        EXPECT_EQ(area->m_shape.GetBoundingRect().top, textTop);
        EXPECT_LT(area->FindDescendantOfType(VN_LPARA)->m_Range.low, letterCount);
    }
    EXPECT_EQ(Codes(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(Snapshot(page.target), before);
}

TEST(ResizeOnEditorPage, ANeighbourFormattedAnewIsHeldOpenAsTheStoreHoldsIt)
{
    EditorOnPage page(TWO_OVER_ONE, _ZS_OBJID{0x62u, 0, 1});
    ASSERT_TRUE(page.Ready());
    const VimaPtr area = page.PageObjects(VN_LAREA).front();
    const _ZS_RECT box = area->m_shape.GetBoundingRect();
    const _ZS_RECT below = page.PageObjects(VN_LMULTICOLUMN).front()->m_shape.GetBoundingRect();
    // The paragraphs, tables and runs the area formatter builds, and the fonts it merges into the page's, are its
    // own; what the open page holds afterwards is what the store holds.
    ASSERT_EQ(page.Codes(Resize(area->m_ownID, MakeRect(box.left - 100, box.top, box.right, below.top + 60))),
              std::vector<int>{RT_OK});
    EXPECT_TRUE(page.OpenEqualsStored());
    ASSERT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_TRUE(page.OpenEqualsStored());
    ASSERT_EQ(page.Redo(), std::vector<int>{RT_OK});
    EXPECT_TRUE(page.OpenEqualsStored());
}

TEST(ResizeOnEditorPage, AnObjectThatKeepsNoShapeInTheStoreIsRefused)
{
    EditorOnPage page(TWO_OVER_ONE, _ZS_OBJID{0x63u, 0, 1}, &AddPhysicalObjects);
    ASSERT_TRUE(page.Ready());
    ASSERT_FALSE(page.PageObjects(VN_LRULELINE).empty());
    // Free space below everything: nothing else would be reached.
    const _ZS_RECT free = MakeRect(100, 11000, 900, 11100);
    const std::string before = StoreOutline(page.Page());
    for (const tagVN type : {VN_LRULELINE, VN_LARTICLE, VN_LFONT})
    {
        EXPECT_EQ(page.Codes(Resize(page.PageObjects(type).front()->m_ownID, free)), std::vector<int>{RT_REFUSED})
            << VimaClassName(type);
        EXPECT_EQ(StoreOutline(page.Page()), before) << VimaClassName(type);
        EXPECT_TRUE(page.OpenEqualsStored()) << VimaClassName(type);
    }
}
