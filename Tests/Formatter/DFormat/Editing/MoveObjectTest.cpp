// Moving objects between containers of a stored page, and the deletion of the containers a move empties.
#include "EditingFixture.h"

namespace
{
using MoveTest = EditingTest;

// The page holds a multi-column, which holds one column, which holds one area. Taking the area out
// empties the column, and deleting the column empties the multi-column in turn, so the clean-up
// has to climb more than one level.
TEST_F(MoveTest, MovingTheOnlyAreaOutOfAOneColumnMultiColumnDeletesBothContainers)
{
    const _ZS_OBJID multiColumn = Closed(L_LPGAddLMultiColumn(m_page), L_LMCOLCloseLMultiColumn);
    const _ZS_OBJID column = Closed(L_LMCOLAddLColumn(multiColumn), L_LCOLCloseLColumn);
    const _ZS_OBJID area = Area(column, L_LCOLAddLArea);
    const _ZS_OBJID para = Para(area);
    const _ZS_OBJID article = Article();
    const _ZS_OBJID group = Group(article, L_GT_BODY, L_LARTAddLGroup);
    List(group, {para});

    // The arguments are the source container, the destination, the neighbour to stand behind and
    // the object. L_NULL_ID as the neighbour puts the object first.
    m_editor.MoveObject(column, m_page, L_NULL_ID, area);

    EXPECT_FALSE(Exists(column));
    EXPECT_FALSE(Exists(multiColumn));
    EXPECT_EQ(PageChildren(), std::vector<_ZS_OBJID>{area});
    EXPECT_EQ(Paralikes(area), std::vector<_ZS_OBJID>{para});
    // The group lists the paragraph by id and is not its container, so moving the area around the
    // paragraph must leave the listing alone.
    EXPECT_EQ(Members(group), std::vector<_ZS_OBJID>{para});
    EXPECT_EQ(m_lastError, ZE_OK);
}

TEST_F(MoveTest, AnEmptiedFrameStaysWhileItShowsSomething)
{
    struct Case
    {
        const char* what;
        bool borderDrawn;
        uint32_t background;
        bool stays;
    };
    // Each row changes one thing that can make an empty frame visible. Only the first row has
    // neither a drawn line nor a fill, so only its frame is deleted.
    for (const Case c :
         {Case{"plain", false, L_COLOR_DEFAULT_BACKGROUND, false},
          Case{"bordered", true, L_COLOR_DEFAULT_BACKGROUND, true}, Case{"filled", false, 0x00FFEEDD, true}})
    {
        SCOPED_TRACE(c.what);
        const _ZS_OBJID frame = Closed(L_LPGAddLFramed(m_page), L_LFRCloseLFramed);
        _ZS_BORDER border{};
        // A line of width 0 is not drawn whatever its style.
        border.top = _ZS_LINEATTR{L_LS_SOLID, 0};
        // The plain case keeps just the top line of width 0 and so counts as having no border; a
        // left line of width 2 is enough to keep the frame.
        if (c.borderDrawn)
            border.left = _ZS_LINEATTR{L_LS_SOLID, 2};
        ASSERT_EQ(L_LFRSetBorder(frame, border), ZE_OK);
        ASSERT_EQ(L_LFRSetBackgroundColor(frame, c.background), ZE_OK);
        const _ZS_OBJID area = Area(frame, L_LFRAddLArea);
        Para(area);

        m_editor.MoveObject(frame, m_page, L_NULL_ID, area);

        EXPECT_EQ(Exists(frame), c.stays);
        // The area reaches the page whether or not the frame survives. Frames and areas of earlier
        // rows stay on the same page, so the test asks for this area's parent and not for the full
        // list of page children.
        EXPECT_EQ(ParentOf(area), m_page);
    }
}

TEST_F(MoveTest, AColumnThatKeepsARuleLineIsNotEmpty)
{
    const _ZS_OBJID column = Closed(L_LPGAddLColumn(m_page), L_LCOLCloseLColumn);
    const _ZS_OBJID area = Area(column, L_LCOLAddLArea);
    // Closed last, the rule line is the column's second child and the only one left once the area
    // has gone. It alone must stop the deletion.
    const _ZS_OBJID rule = Closed(L_LCOLAddLRuleLine(column), L_LRLCloseLRuleLine);

    m_editor.MoveObject(column, m_page, L_NULL_ID, area);

    EXPECT_TRUE(Exists(column));
    EXPECT_EQ(ParentOf(rule), column);
}

TEST_F(MoveTest, ParagraphsMoveBetweenAreasAndBetweenGroupsInPlace)
{
    const _ZS_OBJID from = Area(m_page);
    const _ZS_OBJID to = Area(m_page);
    const _ZS_OBJID a = Para(from);
    const _ZS_OBJID b = Para(to);
    const _ZS_OBJID c = Para(to);
    // Here the neighbour is b, so a goes directly behind it: b, c becomes b, a, c.
    m_editor.MoveObject(from, to, b, a);
    EXPECT_EQ(Paralikes(to), (std::vector<_ZS_OBJID>{b, a, c}));
    EXPECT_FALSE(Exists(from)) << "the emptied area is deleted";

    // Between groups only the listing changes; the emptied group goes, its article stays for the other.
    const _ZS_OBJID article = Article();
    const _ZS_OBJID g1 = Group(article, L_GT_BODY, L_LARTAddLGroup);
    const _ZS_OBJID g2 = Group(article, L_GT_BODY, L_LARTAddLGroup);
    List(g1, {a});
    List(g2, {b, c});
    // With no neighbour, a goes to the front of g2, giving a, b, c. This also empties g1, whose
    // only member was a.
    m_editor.MoveObject(g1, g2, L_NULL_ID, a);
    EXPECT_EQ(Members(g2), (std::vector<_ZS_OBJID>{a, b, c}));
    EXPECT_FALSE(Exists(g1));
    // The clean-up stops at the article because g2 is still its child.
    EXPECT_EQ(ArticleChildren(article), std::vector<_ZS_OBJID>{g2});
    EXPECT_EQ(ParentOf(a), to);
}

TEST_F(MoveTest, AnIllegalMoveFailsWithBadPlaceAndChangesNothing)
{
    const _ZS_OBJID multiColumn = Closed(L_LPGAddLMultiColumn(m_page), L_LMCOLCloseLMultiColumn);
    const _ZS_OBJID area = Area(m_page);
    const _ZS_OBJID other = Area(m_page);
    const _ZS_OBJID para = Para(area);
    const _ZS_OBJID article = Article();
    const _ZS_OBJID group = Group(article, L_GT_BODY, L_LARTAddLGroup);
    List(group, {para});
    const _ZS_OBJID rule = Closed(L_LPGAddLRuleLine(m_page), L_LRLCloseLRuleLine);

    struct Case
    {
        const char* what;
        _ZS_OBJID source, dest, obj;
    };
    // Every row breaks the rules in one way: a destination that cannot take the object, a mix of
    // container and group listing, a source that is no container, or a source that does not hold
    // the object. The set-up is shared by all rows, so a row that changed anything would also
    // upset the checks of the rows after it.
    for (const Case c : {
             Case{"area into a multi-column", m_page, multiColumn, area},
             Case{"listed paragraph into an area", group, other, para},
             Case{"paragraph out of an area into a group", area, group, para},
             Case{"paragraph as source", para, other, para},
             Case{"rule line out of an area", area, m_page, rule},
             Case{"article out of the page", m_page, article, article},
         })
    {
        SCOPED_TRACE(c.what);
        // An error value is planted before the move. A store call that reported success would
        // replace it, so finding it unchanged afterwards shows that the refusal came before the
        // store was touched.
        m_lastError = ZE_FILE_ERROR;
        try
        {
            m_editor.MoveObject(c.source, c.dest, L_NULL_ID, c.obj);
            // Without this line a move that throws nothing would pass unnoticed. The failure is
            // not fatal, so the state checks below still run for the row.
            ADD_FAILURE() << "the move was taken";
        }
        catch (_ZE_ERROR error)
        {
            EXPECT_EQ(error, ZE_BAD_PLACE);
        }
        EXPECT_EQ(m_lastError, ZE_FILE_ERROR) << "a refused move makes no store call";
        EXPECT_EQ(PageChildren(), (std::vector<_ZS_OBJID>{multiColumn, area, other, rule}));
        EXPECT_EQ(Paralikes(area), std::vector<_ZS_OBJID>{para});
        EXPECT_EQ(Members(group), std::vector<_ZS_OBJID>{para});
    }
    // Nothing was left handed over: the next move places what it saved.
    m_editor.MoveObject(m_page, m_page, L_NULL_ID, rule);
    // Source and destination are the same page, so this is a pure reorder: the rule line goes from
    // last to first and the other three keep their order.
    EXPECT_EQ(PageChildren(), (std::vector<_ZS_OBJID>{rule, multiColumn, area, other}));
}
} // namespace
