// Areas formatted by the real-time formatter itself: new areas from their letters, and a failing area formatter,
// checked against fresh loads of the store and across undo.
#include "Tests/Formatter/RTPageFormatter/RTLayoutOutline.h"
#include "Tests/Formatter/RTPageFormatter/RTTestPage.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace
{

// A formatter driven directly, so that a test can stand in its own area formatter or run a stage on its own.
class FormatterOnTwoOverOne : public DirectFormatterTest
{
protected:
    FormatterOnTwoOverOne() : DirectFormatterTest(TWO_OVER_ONE, _ZS_OBJID{0x61u, 0, 1}) {}

    void SetUp() override
    {
        DirectFormatterTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const VimaPtr& child : formatter->LogPage()->Children())
            if (child->GetType() == VN_LAREA)
                areas.push_back(child);
            else if (child->GetType() == VN_LMULTICOLUMN)
                multiColumn = child;
        ASSERT_EQ(areas.size(), 2u);
        ASSERT_TRUE(multiColumn);
    }
    void TearDown() override
    {
        areas.clear();
        multiColumn.Reset();
        DirectFormatterTest::TearDown();
    }

    // The open mirror as a fresh load gives it; letter ranges of containers are working values and left out.
    bool MirrorIsStore() const
    {
        return WithoutRanges(TreeOutline(*formatter->PageHeader())) == WithoutRanges(StoreOutline(page.target));
    }
    static std::string WithoutRanges(const std::string& outline)
    {
        std::istringstream in(outline);
        std::string out;
        for (std::string line; std::getline(in, line);)
            if (line.find("Range: low") == std::string::npos)
                out += line + '\n';
        return out;
    }

    std::vector<VimaPtr> areas;
    VimaPtr multiColumn;
};

// Builds part of the area's content, then fails.
void FailingAreaFormatter(VimaPtr area, VimaPtr, bool, FontMap*)
{
    area->CreateChild(VN_LPARA, L_NULL_ID);
    throw std::runtime_error("the area formatter failed");
}

} // namespace

TEST_F(FormatterOnTwoOverOne, AFailingAreaFormatterFailsTheCommandAndLeavesNoHalfBuiltArea)
{
    const std::string before = Snapshot(page.target);
    ASSERT_TRUE(MirrorIsStore());
    formatter->SetAreaFormatter(FailingAreaFormatter);
    const _ZS_RECT box = areas.front()->m_shape.GetBoundingRect();
    const _ZS_RECT lower =
        MakeRect(box.left - 100, box.top, box.right, multiColumn->m_shape.GetBoundingRect().top + 60);
    EXPECT_EQ(Run(Resize(areas.front()->m_ownID, lower)), std::vector<int>{RT_HANDLER_FAILED});
    EXPECT_TRUE(MirrorIsStore());
    const VimaPtr area = multiColumn->FindDescendantOfType(VN_LAREA);
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->FindDescendantOfType(VN_LPARA));

    EXPECT_EQ(Run(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
    EXPECT_EQ(Snapshot(page.target), before);
    EXPECT_TRUE(MirrorIsStore());
}

TEST_F(FormatterOnTwoOverOne, AColumnRefitToItsChildrenIsNotStretchedByARuleLine)
{
    // A separator line holds its two end points and no shape of its own.
    const VimaPtr column = multiColumn->FindChildByType(VN_LCOLUMN);
    ASSERT_TRUE(column);
    column->CreateChild(VN_LRULELINE, L_NULL_ID);
    const _ZS_RECT box = areas.front()->m_shape.GetBoundingRect();
    const VimaShape cut(MakeRect(box.left - 100, box.top, box.right, multiColumn->m_shape.GetBoundingRect().top + 60));
    CRTUndoList& undo = formatter->UndoList();
    undo.TruncateRedo();
    undo.PushBegin();
    formatter->RemoveShapeFromObjs(multiColumn, &cut, false);
    undo.PushEnd();
    const VimaPtr area = column->FindChildByType(VN_LAREA);
    ASSERT_TRUE(area);
    EXPECT_EQ(RectText(column->m_shape.GetBoundingRect()), RectText(area->m_shape.GetBoundingRect()));
    EXPECT_EQ(RectText(multiColumn->m_shape.GetBoundingRect()), RectText(area->m_shape.GetBoundingRect()));
}

TEST_F(FormatterOnTwoOverOne, ANewAreaIsFormattedFromItsLettersAndTheFontCopiesItsLettersNameOutliveUndo)
{
    const VimaTypedPtr<VimaPhysPage> physPage = formatter->PhysPage();
    const size_t fontsBefore = physPage->m_fontMap.size();
    CRTZoneChangeList records;
    CRTPageFormatter::AddZoneChanges(records, {areas.back()}, 3, true, formatter.get());
    ASSERT_EQ(records.size(), 1u);
    const VimaTypedPtr<VimaLArea> made = records.front().m_newArea;
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->m_letters.Empty());
    // The zone commands place a new area among the page's layout objects, before its articles.
    const VimaPtr logPage = formatter->LogPage();
    const auto article = std::find_if(logPage->Children().begin(), logPage->Children().end(),
                                      [](const VimaPtr& child) { return child->GetType() == VN_LARTICLE; });
    logPage->InsertChildBefore(article == logPage->Children().end() ? VimaPtr() : *article, made);

    CRTUndoList& undo = formatter->UndoList();
    undo.TruncateRedo();
    undo.PushBegin();
    formatter->FormatAreas(records);
    undo.PushEnd();
    // The open page holds the area's content as the store does, not the area formatter's working objects.
    EXPECT_TRUE(MirrorIsStore());
    EXPECT_TRUE(records.front().m_state & ZONE_CHANGE_AREAS_FORMATTED);
    EXPECT_FALSE(IsNullId(made->m_ownID));
    const VimaPtr para = made->FindDescendantOfType(VN_LPARA);
    ASSERT_TRUE(para);
    EXPECT_EQ(layout_outline::ParaText(*para, physPage->m_letterArray, layout_outline::Detail::Exact),
              "The second column starts here and goes on. ");
    EXPECT_GT(physPage->m_fontMap.size(), fontsBefore);

    // The appended letters stay in the page after undo, and so must the fonts they name.
    EXPECT_EQ(Run(Command(MI_Undo, L_NULL_ID)), std::vector<int>{RT_OK});
    const LoadedPage loaded(page.target);
    for (const _ZS_LETTER& letter : loaded.Page().m_letterArray.Letters())
    {
        VimaPtr font;
        loaded.Page().FindPFont(font, letter.font);
        EXPECT_TRUE(letter.font == 0 || font) << letter.font;
    }
}
