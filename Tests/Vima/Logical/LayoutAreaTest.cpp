// An area's edges and spacing, as the real-time formatter changes them.
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Logical/VimaLParaStyle.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Physical/VimaPZone.h"

#include <gtest/gtest.h>

namespace
{
// An area with a styled paragraph (style left indent 100) and, after it, a table.
struct StyledArea
{
    VimaTypedPtr<VimaLArea> area = VimaFactory::Create(VN_LAREA);
    VimaTypedPtr<VimaLParaStyle> style = VimaFactory::Create(VN_LPARASTYLE);
    // Members are initialised in the order declared, so the area must stay above the children it
    // creates, and the paragraph above the table for it to come first.
    VimaTypedPtr<VimaLPara> para = area->CreateChild(VN_LPARA, L_NULL_ID);
    VimaTypedPtr<VimaLTable> table = area->CreateChild(VN_LTABLE, L_NULL_ID);

    StyledArea()
    {
        area->m_shape.SetRect(1000, 1000, 5000, 3000);
        style->m_paraFormat.set |= L_PF_LEFTINDENT;
        style->m_paraFormat.leftIndent = 100;
        para->m_paraStyle = style;
        table->m_spaceBefore = 120;
    }
    // Done in the destructor so that the tree is also released when a failed ASSERT leaves the
    // test early.
    ~StyledArea() { area->ReleaseTree(); }
};
} // namespace

TEST(LayoutArea, ExtendingAStyledAreaLeavesTheStyleAsItWas)
{
    StyledArea a;
    a.area->ExtendLeft(50);
    EXPECT_EQ(a.area->m_shape.GetBoundingRect().left, 950);
    EXPECT_EQ(a.area->m_shape.Rects()[0].left, 950);
    // The left edge moves from 1000 to 950, so the paragraph takes an indent of its own, 100 + 50
    // = 150, and its text still starts at 1100. Writing to the style instead would shift other
    // paragraphs that use it.
    EXPECT_EQ(a.style->m_paraFormat.leftIndent, 100);
    EXPECT_TRUE(a.para->m_Format.set & L_PF_LEFTINDENT);
    EXPECT_EQ(a.para->m_Format.leftIndent, 150);
    EXPECT_EQ(a.table->m_leftIndent, 50);
}

TEST(LayoutArea, SpaceBeforeFirstSkipsStyledParagraphsAndStopsAtZero)
{
    StyledArea a;
    std::list<VimaPtr> changed;
    a.area->AddSpaceBeforeFirst(40, changed); // a styled first paragraph is left alone
    EXPECT_TRUE(changed.empty());
    // Adding zero is no change, so nothing is listed.
    a.area->AddSpaceAfterLast(0, changed);
    EXPECT_TRUE(changed.empty());

    // With the paragraph detached, the table becomes the first child.
    a.area->RemoveChild(a.para);
    a.para->m_Parent.Reset();
    // 120 - 300 would be -180; the space stops at 0 and the table is still reported as changed.
    a.area->AddSpaceBeforeFirst(-300, changed);
    EXPECT_EQ(a.table->m_spaceBefore, 0);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.front(), a.table);

    // Added back, the paragraph now comes after the table and is the last child.
    a.area->AddChild(a.para);
    a.area->AddSpaceAfterLast(30, changed); // the last paragraph changes, styled or not
    EXPECT_EQ(a.para->m_Format.spaceAfter, 30);
    EXPECT_EQ(changed.back(), a.para);
}

TEST(LayoutArea, InitFromAZoneTakesItsTypeAndShapeAndLeavesWhatTheZoneDoesNotGive)
{
    const VimaTypedPtr<VimaPZone> zone = VimaFactory::Create(VN_PZONE);
    zone->m_zoneType = L_ZT_GRAPHIC;
    zone->m_shape.SetRect(100, 200, 900, 700);
    const VimaTypedPtr<VimaLArea> area = VimaFactory::Create(VN_LAREA);
    // Set before the call so that an overwrite by InitFromZone would show.
    area->m_frameState = AREA_PLACED_IN_FRAME;
    area->m_Range = {3, 9};
    area->m_distfromtext = {1, 2, 3, 4};
    area->InitFromZone(zone);
    EXPECT_EQ(area->m_Type, L_AREA_PICTURE);
    EXPECT_EQ(area->m_backgroundColor, L_COLOR_DEFAULT_BACKGROUND);
    EXPECT_EQ(area->m_srcZoneType, L_ZT_GRAPHIC);
    EXPECT_EQ(area->m_srcLanguage, -2);
    EXPECT_EQ(area->m_shape.GetBoundingRect().right, 900);
    EXPECT_EQ(area->m_OShape.Count(), 1);
    // The zone says nothing of the frame, the range or the distance from text.
    EXPECT_EQ(area->m_frameState, AREA_PLACED_IN_FRAME);
    EXPECT_EQ(area->m_Range.high, 9);
    EXPECT_EQ(area->m_distfromtext.right, 4);

    area->InitFromZone(area); // not a zone: nothing changes
    EXPECT_EQ(area->m_Type, L_AREA_PICTURE);
    // This zone type does not alter the type either, so the picture type from L_ZT_GRAPHIC
    // remains.
    area->SetTypeFromZoneType(L_ZT_TEXT_ALT);
    EXPECT_EQ(area->m_Type, L_AREA_PICTURE);
}
