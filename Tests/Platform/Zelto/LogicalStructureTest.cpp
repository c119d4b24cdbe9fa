// The logical page's containment, placing, moves, deletion and group listings, through the L_ calls.
#include "LogicalFixture.h"

namespace
{

using Ids = std::vector<_ZS_OBJID>;

// Checks the order of children and members after each kind of change: adding, inserting, moving,
// deleting and listing. Most tests build a small tree on the fixture's page, change it and compare
// the walked ids with a written-out list. Three rules carry the expected orders: add appends,
// insert places after the given sibling, and insert after the null id places first. A move takes
// two calls, a save that marks the object as pending and an insert-this call that places it.
// Containment gives an object its one parent, while groups merely list paragraphs, tables and
// pictures that stand elsewhere.
L_OBJTYPE TypeOf(_ZS_OBJID id)
{
    return static_cast<L_OBJTYPE>(L_GetObjType(id));
}

TEST_F(LogicalPageTest, LayoutBlocksShareOneOrderedListUnderThePage)
{
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    const _ZS_OBJID rule = L_LPGAddLRuleLine(m_page);
    const _ZS_OBJID column = L_LPGInsertLColumn(m_page, L_NULL_ID);
    const _ZS_OBJID multi = L_LPGInsertLMultiColumn(m_page, area);
    const _ZS_OBJID frame = L_LPGAddLFramed(m_page);
    const _ZS_OBJID extra = L_LPGAddExtraLFramed(m_page);

    // The list grows as area; area, rule; column, area, rule; then multi goes in after area and
    // frame at the end. The extra frame does not appear, since it has a list of its own.
    EXPECT_EQ(Arealikes(m_page), (Ids{column, area, multi, rule, frame}));
    EXPECT_EQ(Arealikes(m_page, L_TRUE), (Ids{frame, rule, multi, area, column}));
    EXPECT_EQ(ExtraFrames(m_page), (Ids{extra}));

    // The iterator reports each child's type itself, and the end is success with the null id and type 0.
    ASSERT_EQ(L_LPGInitArealikeIterator(m_page, nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID id{};
    L_OBJTYPE type = L_OT_NONE;
    ASSERT_EQ(L_LPGNextArealikeId(m_page, &id, &type, nullptr), ZE_OK);
    EXPECT_EQ(type, L_OT_LCOLUMN);
    // The first call above took the column, so these five take the other four children and then
    // the end.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(L_LPGNextArealikeId(m_page, &id, &type, nullptr), ZE_OK);
    EXPECT_TRUE(IsNullId(id));
    EXPECT_EQ(type, L_OT_NONE);
}

TEST_F(LogicalPageTest, AColumnWalksItsAreasAndRuleLinesTogetherAndCountsWhatItYields)
{
    const _ZS_OBJID column = L_LPGAddLColumn(m_page);
    const _ZS_OBJID first = L_LCOLAddLArea(column);
    const _ZS_OBJID rule = L_LCOLAddLRuleLine(column);
    const _ZS_OBJID second = L_LCOLInsertLArea(column, first);
    // Inserted after the first area, the second lands ahead of the rule line, which shows that
    // areas and rule lines share one order.
    EXPECT_EQ(ColumnChildren(column), (Ids{first, second, rule}));
    int32_t count = 0;
    ASSERT_EQ(L_LCOLGetNumberOfLArea(column, &count), ZE_OK);
    // The count takes in the rule line as well as the two areas, in step with the walk and not
    // with the call's name.
    EXPECT_EQ(count, 3);

    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    const _ZS_OBJID inner = L_LMCOLAddLColumn(multi);
    L_LMCOLAddLRuleLine(multi);
    ASSERT_EQ(L_LMCOLGetNumberOfLArealike(multi, &count), ZE_OK);
    EXPECT_EQ(count, 2);

    _ZS_OBJID parent{};
    ASSERT_EQ(L_LOGetParentId(inner, &parent), ZE_OK);
    EXPECT_EQ(parent, multi);
    ASSERT_EQ(L_LOGetParentId(multi, &parent), ZE_OK);
    EXPECT_EQ(parent, m_page);
    ASSERT_EQ(L_LOGetParentId(m_page, &parent), ZE_OK);
    // The chain of parents goes on past the logical page to the page header.
    EXPECT_EQ(parent, m_header);
}

// The paragraph is listed in a group but stands in an area, and its parent is the area. A nested
// group is created inside its group, so there the parent is the group.
TEST_F(LogicalPageTest, ParentsFollowContainmentNeverGroupListing)
{
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    const _ZS_OBJID para = L_LAAddLPara(area);
    const _ZS_OBJID article = L_LPGAddLArticle(m_page);
    const _ZS_OBJID group = L_LARTAddLGroup(article);
    const _ZS_OBJID nested = L_LGAddLGroup(group);
    ASSERT_EQ(L_LGAddLParaId(nested, para), ZE_OK);

    _ZS_OBJID parent{};
    ASSERT_EQ(L_LOGetParentId(para, &parent), ZE_OK);
    EXPECT_EQ(parent, area);
    ASSERT_EQ(L_LOGetParentId(nested, &parent), ZE_OK);
    EXPECT_EQ(parent, group);

    // Walking up from a group asks each container's group type; the walk ends at the first non-group.
    int32_t type = 0;
    ASSERT_EQ(L_LOGetParentId(group, &parent), ZE_OK);
    EXPECT_EQ(parent, article);
    // The article is no group, so asking for its group type fails with the kind error; that error
    // is the sign to stop climbing.
    EXPECT_EQ(L_LGGetType(parent, &type), ZE_WRONG_KIND);
}

TEST_F(LogicalPageTest, AddAndInsertLeaveTheNewObjectOpenAndCloseIsCountedNeverRequired)
{
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    EXPECT_EQ(ZeltoOpenCount(area), 1);
    EXPECT_EQ(L_LAOpenLArea(area), ZE_OK);
    EXPECT_EQ(ZeltoOpenCount(area), 2);
    EXPECT_EQ(L_LACloseLArea(area), ZE_OK);
    EXPECT_EQ(L_LACloseLArea(area), ZE_OK);
    // The count goes 2, 1, 0 and stays at 0; a surplus close must not take it below, or a later
    // open would not count as one.
    EXPECT_EQ(L_LACloseLArea(area), ZE_OK); // surplus close
    EXPECT_EQ(ZeltoOpenCount(area), 0);

    // Set and get work on closed objects.
    EXPECT_EQ(L_LASetType(area, L_AREA_TABLE), ZE_OK);
    // Starting from -1 shows whether the call really wrote the type.
    int32_t type = -1;
    EXPECT_EQ(L_LAGetType(area, &type), ZE_OK);
    EXPECT_EQ(type, L_AREA_TABLE);

    // Closing a deleted object succeeds.
    EXPECT_EQ(L_LADeleteLArea(area), ZE_OK);
    // Close is the exception for dead ids: the getter in the next test returns ZE_DEAD_ID for one.
    EXPECT_EQ(L_LACloseLArea(area), ZE_OK);
}

// Each way of being refused has its own error, and calls that return an id answer with the null id
// instead. The last checks make sure that none of the refused calls left a change or a stray
// object behind.
TEST_F(LogicalPageTest, NullDeadAndWrongKindIdsAreRefusedAndChangeNothing)
{
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    const _ZS_OBJID gone = L_LPGAddLArea(m_page);
    ASSERT_EQ(L_LADeleteLArea(gone), ZE_OK);
    EXPECT_EQ(TypeOf(gone), L_OT_NONE);

    uint32_t color = 0;
    EXPECT_EQ(L_LAGetBackgroundColor(L_NULL_ID, &color), ZE_NULL_ID);
    EXPECT_EQ(L_LAGetBackgroundColor(gone, &color), ZE_DEAD_ID);
    EXPECT_EQ(L_LAGetBackgroundColor(m_page, &color), ZE_WRONG_KIND);
    EXPECT_EQ(L_LAGetBackgroundColor(area, nullptr), ZE_BAD_ARGUMENT);
    EXPECT_EQ(L_LFRSetBackgroundColor(area, 7), ZE_WRONG_KIND);
    EXPECT_TRUE(IsNullId(L_LAAddLPara(gone)));
    EXPECT_TRUE(IsNullId(L_LCOLAddLArea(area)));
    // A deleted sibling is refused as the place to insert after, whereas a live one from another
    // list is accepted when an extra frame is moved, as a later test shows.
    EXPECT_TRUE(IsNullId(L_LPGInsertLArea(m_page, gone)));
    EXPECT_EQ(L_LGAddLParaId(area, area), ZE_WRONG_KIND);

    EXPECT_EQ(L_LAGetBackgroundColor(area, &color), ZE_OK);
    EXPECT_EQ(color, L_COLOR_DEFAULT_BACKGROUND);
    EXPECT_EQ(Arealikes(m_page), (Ids{area}));
}

TEST_F(LogicalPageTest, ANewFrameHasTheDefaultBackgroundAndUndrawnBorders)
{
    const _ZS_OBJID frame = L_LPGAddLFramed(m_page);
    uint32_t color = 0;
    ASSERT_EQ(L_LFRGetBackgroundColor(frame, &color), ZE_OK);
    EXPECT_EQ(color, 0xFF000002u);
    _ZS_BORDER border{};
    // The top side is set to a drawn line beforehand, so the comparison passes only if the call
    // overwrites it.
    border.top.lineStyle = L_LS_SOLID;
    ASSERT_EQ(L_LFRGetBorder(frame, &border), ZE_OK);
    for (const _ZS_LINEATTR& side : {border.top, border.bottom, border.left, border.right})
        EXPECT_EQ(side, (_ZS_LINEATTR{L_LS_NOLINE, 0, L_COLOR_DEFAULT_FOREGROUND}));
    _ZS_DISTFROMTEXT distance{};
    ASSERT_EQ(L_LFRGetDistanceFromText(frame, &distance), ZE_OK);
    EXPECT_EQ(distance, (_ZS_DISTFROMTEXT{-1, -1, -1, -1}));
}

TEST_F(LogicalPageTest, WalksNestAndMayBeAbandoned)
{
    const Ids areas{L_LPGAddLArea(m_page), L_LPGAddLArea(m_page)};
    // Braced lists are evaluated from left to right, so the paragraphs are created in the order
    // they are written here.
    const Ids paras{L_LAAddLPara(areas[0]), L_LAAddLPara(areas[0]), L_LAAddLPara(areas[1])};

    // Two walks of one kind on different objects, and of two kinds on one object, keep their own places.
    ASSERT_EQ(L_LPGInitArealikeIterator(m_page, nullptr, L_FALSE), ZE_OK);
    // Starting this second walk on the same page must not reset the first one, which is only read
    // from below.
    ASSERT_EQ(L_LPGInitExtraLFramedIterator(m_page, nullptr, L_FALSE), ZE_OK);
    Ids seen;
    for (_ZS_OBJID area{}; L_LPGNextArealikeId(m_page, &area, nullptr, nullptr) == ZE_OK && !IsNullId(area);)
        for (const _ZS_OBJID& para : Paralikes(area))
            seen.push_back(para);
    EXPECT_EQ(seen, paras);

    // An abandoned walk starts again at Init.
    ASSERT_EQ(L_LAInitLParlikeIterator(areas[0], nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID first{};
    ASSERT_EQ(L_LANextLParlikeId(areas[0], &first, nullptr, nullptr), ZE_OK);
    // The helper calls init again, so the paragraph already taken by the abandoned walk is yielded
    // once more.
    EXPECT_EQ(Paralikes(areas[0]), (Ids{paras[0], paras[1]}));
}

// ---- Moves -----------------------------------------------------------------------------------------------------

TEST_F(LogicalPageTest, SaveThenInsertThisMovesAnObjectWithItsSubtreeIdsAndListings)
{
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    const _ZS_OBJID para = L_LAAddLPara(area);
    const _ZS_OBJID line = L_LPAddLTextLine(para);
    const _ZS_OBJID column = L_LPGAddLColumn(m_page);
    const _ZS_OBJID resident = L_LCOLAddLArea(column);
    const _ZS_OBJID group = L_LARTAddLGroup(L_LPGAddLArticle(m_page));
    ASSERT_EQ(L_LGAddLParaId(group, para), ZE_OK);
    // The anchor points at the area's own paragraph, a link from an object into its own subtree
    // that the move has to leave intact.
    const _ZS_ANCHOR anchor{3, para};
    ASSERT_EQ(L_LASetAnchor(area, anchor), ZE_OK);

    // Save alone leaves the object where it is.
    ASSERT_EQ(L_LASave(area), ZE_OK);
    EXPECT_EQ(Arealikes(m_page), (Ids{area, column}));
    // The null id places the area first, ahead of the area already in the column.
    ASSERT_EQ(L_LCOLInsertThisLArea(column, L_NULL_ID), ZE_OK);

    EXPECT_EQ(Arealikes(m_page), (Ids{column}));
    EXPECT_EQ(ColumnChildren(column), (Ids{area, resident}));
    EXPECT_EQ(Paralikes(area), (Ids{para}));
    // The group lists the paragraph by id, and the move keeps ids, so the listing still holds
    // without being touched.
    EXPECT_EQ(Members(group), (Ids{para}));
    _ZS_OBJID parent{};
    ASSERT_EQ(L_LOGetParentId(line, &parent), ZE_OK);
    EXPECT_EQ(parent, para);
    _ZS_ANCHOR read{};
    ASSERT_EQ(L_LAGetAnchor(area, &read), ZE_OK);
    EXPECT_EQ(read, anchor);

    // Nothing is pending any more.
    EXPECT_NE(L_LCOLInsertThisLArea(column, L_NULL_ID), ZE_OK);
}

TEST_F(LogicalPageTest, MovingInsideTheSameContainerReordersAndAfterItselfStaysInPlace)
{
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    const _ZS_OBJID a = L_LAAddLPara(area);
    const _ZS_OBJID b = L_LAAddLTable(area);
    const _ZS_OBJID c = L_LAAddLPic(area);

    ASSERT_EQ(L_LPSave(a), ZE_OK);
    ASSERT_EQ(L_LAInsertThisLPara(area, c), ZE_OK);
    // Taking a out of a, b, c leaves b, c, and placing it after c gives b, c, a.
    EXPECT_EQ(Paralikes(area), (Ids{b, c, a}));

    ASSERT_EQ(L_LPISave(c), ZE_OK);
    // The sibling to insert after is the moved object itself, so it has to keep its place rather
    // than be looked up after it was taken out.
    ASSERT_EQ(L_LAInsertThisLPic(area, c), ZE_OK);
    EXPECT_EQ(Paralikes(area), (Ids{b, c, a}));

    ASSERT_EQ(L_LTSave(b), ZE_OK);
    // The refused call keeps the table pending, which is why the next insert works without another
    // save.
    EXPECT_EQ(L_LAInsertThisLPara(area, L_NULL_ID), ZE_WRONG_KIND); // the pending object is a table
    ASSERT_EQ(L_LAInsertThisLTable(area, a), ZE_OK);
    EXPECT_EQ(Paralikes(area), (Ids{c, a, b}));
}

// The same insert call serves both kinds of frame on the page. Which list a moved frame goes to
// depends on the list it was in, not on the sibling it is given.
TEST_F(LogicalPageTest, ExtraFramesStayExtraAndAnAfterFromTheOtherListDoesNotFail)
{
    const _ZS_OBJID extra = L_LPGAddExtraLFramed(m_page);
    const _ZS_OBJID other = L_LPGAddExtraLFramed(m_page);
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    const _ZS_OBJID frame = L_LPGAddLFramed(m_page);

    ASSERT_EQ(L_LFRSave(extra), ZE_OK);
    // The area is not found among the extra frames, so the moved one goes to the end of its own
    // list: extra, other becomes other, extra.
    ASSERT_EQ(L_LPGInsertThisLFramed(m_page, area), ZE_OK); // area stands in the other list
    EXPECT_EQ(ExtraFrames(m_page), (Ids{other, extra}));
    EXPECT_EQ(Arealikes(m_page), (Ids{area, frame}));

    ASSERT_EQ(L_LFRSave(frame), ZE_OK);
    ASSERT_EQ(L_LPGInsertThisLFramed(m_page, L_NULL_ID), ZE_OK);
    EXPECT_EQ(Arealikes(m_page), (Ids{frame, area}));

    // A frame moved into a frame is an ordinary child there.
    ASSERT_EQ(L_LFRSave(other), ZE_OK);
    // Moving into a frame takes the extra frame off the page's extra list, so only the first one
    // is left there.
    ASSERT_EQ(L_LFRInsertThisLFramed(frame, L_NULL_ID), ZE_OK);
    EXPECT_EQ(FrameChildren(frame), (Ids{other}));
    EXPECT_EQ(ExtraFrames(m_page), (Ids{extra}));
}

TEST_F(LogicalPageTest, AWalkGoesOnWithTheFollowerWhenItsCurrentChildIsMovedOut)
{
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    const Ids paras{L_LAAddLPara(area), L_LAAddLPara(area), L_LAAddLPara(area)};
    const _ZS_OBJID target = L_LPGAddLArea(m_page);

    ASSERT_EQ(L_LAInitLParlikeIterator(area, nullptr, L_FALSE), ZE_OK);
    Ids seen;
    for (_ZS_OBJID id{}; L_LANextLParlikeId(area, &id, nullptr, nullptr) == ZE_OK && !IsNullId(id);)
    {
        seen.push_back(id);
        ASSERT_EQ(L_LPSave(id), ZE_OK);
        // The current child now stands in another area. The walk must go on with the next
        // paragraph of the old area; following the child's new neighbours would lead it into the
        // target.
        ASSERT_EQ(L_LAInsertThisLPara(target, L_NULL_ID), ZE_OK);
    }
    EXPECT_EQ(seen, paras);
    // Each move places its paragraph first, so the target goes 0; then 1, 0; then 2, 1, 0, the
    // reverse of the walk.
    EXPECT_EQ(Paralikes(target), (Ids{paras[2], paras[1], paras[0]}));
}

// ---- Deletion --------------------------------------------------------------------------------------------------

TEST_F(LogicalPageTest, DeletingWhileIteratingYieldsEachRemainingChildOnce)
{
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    const _ZS_OBJID para = L_LAAddLPara(area);
    // The region starts at 10, yet the lows read back below are 0 to 3: field ranges come back as
    // they were given, without the region's start added.
    ASSERT_EQ(L_LPSetTextRegion(para, {10, 40}), ZE_OK);
    for (int i = 0; i < 4; ++i)
        L_LPAddLFieldCode(para, {i, i + 1});

    ASSERT_EQ(L_LPInitLFieldCodeIterator(para, nullptr, L_FALSE), ZE_OK);
    std::vector<int32_t> lows;
    L_COUNTRANGE region{};
    for (_ZS_OBJID id{}; L_LPNextLFieldCode(para, &region, &id, nullptr) == ZE_OK && !IsNullId(id);)
    {
        lows.push_back(region.low);
        // The walk's current field is deleted under it, and the next call still has to find the
        // follower without skipping or repeating one.
        ASSERT_EQ(L_LFCDeleteLFieldCode(id), ZE_OK);
    }
    EXPECT_EQ(lows, (std::vector<int32_t>{0, 1, 2, 3}));
    ASSERT_EQ(L_LPInitLFieldCodeIterator(para, nullptr, L_FALSE), ZE_OK);
    EXPECT_TRUE(Walk([&](_ZS_OBJID* id) { return L_LPNextLFieldCode(para, &region, id, nullptr); }).empty());
}

TEST_F(LogicalPageTest, DeleteRemovesTheOwnedSubtreeAndItsListingsButLeavesContainers)
{
    const _ZS_OBJID column = L_LPGAddLColumn(m_page);
    const _ZS_OBJID area = L_LCOLAddLArea(column);
    const _ZS_OBJID para = L_LAAddLPara(area);
    const _ZS_OBJID table = L_LAAddLTable(area);
    // This picture stands in a second area, so it outlives the deletion of the first one and shows
    // that the group keeps its other members.
    const _ZS_OBJID keep = L_LAAddLPic(L_LPGAddLArea(m_page));
    const _ZS_OBJID article = L_LPGAddLArticle(m_page);
    const _ZS_OBJID group = L_LARTAddLGroup(article);
    const _ZS_OBJID nested = L_LGAddLGroup(group);
    ASSERT_EQ(L_LGAddLParaId(group, para), ZE_OK);
    ASSERT_EQ(L_LGAddLPictureId(group, keep), ZE_OK);
    ASSERT_EQ(L_LGAddLTableId(nested, table), ZE_OK);
    // Gives an outside area an anchor to the paragraph, so the deletion below also runs with a
    // link pointing into the removed subtree.
    ASSERT_EQ(L_LASetAnchor(L_LPGAddLArea(m_page), {0, para}), ZE_OK);
    EXPECT_EQ(Members(group), (Ids{nested, para, keep}));

    ASSERT_EQ(L_LADeleteLArea(area), ZE_OK);
    for (const _ZS_OBJID& id : {area, para, table})
        EXPECT_EQ(TypeOf(id), L_OT_NONE);
    EXPECT_EQ(TypeOf(column), L_OT_LCOLUMN); // the emptied column stays
    // The group drops the paragraph and the nested group drops the table, since both went with the
    // area; the order of what remains does not change.
    EXPECT_EQ(Members(group), (Ids{nested, keep}));
    EXPECT_TRUE(Members(nested).empty());

    ASSERT_EQ(L_LGDeleteLGroup(nested), ZE_OK);
    EXPECT_EQ(Members(group), (Ids{keep}));
    EXPECT_EQ(TypeOf(keep), L_OT_LPICTURE); // listed objects are not removed with a group
}

// ---- Groups ----------------------------------------------------------------------------------------------------

TEST_F(LogicalPageTest, GroupsListParagraphsTablesPicturesAndNestedGroupsInOneOrder)
{
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    const _ZS_OBJID para = L_LAAddLPara(area);
    const _ZS_OBJID table = L_LAAddLTable(area);
    const _ZS_OBJID picture = L_LAAddLPic(area);
    const _ZS_OBJID article = L_LPGAddLArticle(m_page);
    const _ZS_OBJID group = L_LARTAddLGroup(article);

    ASSERT_EQ(L_LGAddLParaId(group, para), ZE_OK);
    const _ZS_OBJID nested = L_LGAddLGroup(group);
    ASSERT_EQ(L_LGAddLTableId(group, table), ZE_OK);
    ASSERT_EQ(L_LGInsertLPictureId(group, para, picture), ZE_OK);
    const _ZS_OBJID first = L_LGInsertLGroup(group, L_NULL_ID);
    // An object is listed at most once in a group, and adding it again does not move it to the end
    // either.
    ASSERT_EQ(L_LGAddLParaId(group, para), ZE_OK); // already listed: nothing changes
    // The list grows as para; para, nested; para, nested, table; then picture goes in after para,
    // and the group inserted after the null id comes first.
    EXPECT_EQ(Members(group), (Ids{first, para, picture, nested, table}));
    int32_t count = 0;
    ASSERT_EQ(L_LGGetNumberOfLGrouplike(group, &count), ZE_OK);
    EXPECT_EQ(count, 5);

    ASSERT_EQ(L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE), ZE_OK);
    std::vector<L_OBJTYPE> types;
    _ZS_OBJID id{};
    L_OBJTYPE type = L_OT_NONE;
    // The type comes from the iterator itself, so the walk needs no separate lookup for each id.
    while (L_LGNextLGrouplikeId(group, &id, &type, nullptr) == ZE_OK && !IsNullId(id))
        types.push_back(type);
    EXPECT_EQ(types, (std::vector<L_OBJTYPE>{L_OT_LGROUP, L_OT_LPARA, L_OT_LPICTURE, L_OT_LGROUP, L_OT_LTABLE}));

    // Unlisting leaves the object in its area.
    ASSERT_EQ(L_LGDeleteLParaId(group, para), ZE_OK);
    EXPECT_EQ(Paralikes(area), (Ids{para, table, picture}));
    EXPECT_EQ(Members(group), (Ids{first, picture, nested, table}));
}

// A nested group is both an owned child and a member in the order of its group, so a move has to
// change both. Its own members go along with it.
TEST_F(LogicalPageTest, AMovedNestedGroupLeavesTheMembersOfItsOldGroupAndJoinsTheNew)
{
    const _ZS_OBJID article = L_LPGAddLArticle(m_page);
    const _ZS_OBJID from = L_LARTAddLGroup(article);
    const _ZS_OBJID to = L_LARTAddLGroup(article);
    const _ZS_OBJID para = L_LAAddLPara(L_LPGAddLArea(m_page));
    const _ZS_OBJID moved = L_LGAddLGroup(from);
    ASSERT_EQ(L_LGAddLParaId(to, para), ZE_OK);
    // The paragraph is now listed in two groups at once; the rule against listing twice holds
    // within one group only.
    ASSERT_EQ(L_LGAddLParaId(moved, para), ZE_OK);

    ASSERT_EQ(L_LGSave(moved), ZE_OK);
    // The sibling given here is a listed paragraph, not a group: any member can mark the place in
    // the shared order.
    ASSERT_EQ(L_LGInsertThisLGroup(to, para), ZE_OK);
    EXPECT_TRUE(Members(from).empty());
    EXPECT_EQ(Members(to), (Ids{para, moved}));
    EXPECT_EQ(Members(moved), (Ids{para}));

    ASSERT_EQ(L_LGSave(moved), ZE_OK);
    ASSERT_EQ(L_LARTInsertThisLGroup(article, L_NULL_ID), ZE_OK);
    EXPECT_EQ(Members(to), (Ids{para}));
    // The null id places the group first in the article, ahead of the two that were there from the
    // start.
    EXPECT_EQ(ArticleChildren(article), (Ids{moved, from, to}));
}

// An article can stand on the page or in another article, and its move goes either way with the
// same save call; only the insert call names the new container.
TEST_F(LogicalPageTest, ArticlesNestAndMoveBetweenThePageAndArticles)
{
    const _ZS_OBJID outer = L_LPGAddLArticle(m_page);
    const _ZS_OBJID inner = L_LARTAddLArticle(outer);
    const _ZS_OBJID group = L_LARTInsertLGroup(outer, L_NULL_ID);
    EXPECT_EQ(ArticleChildren(outer), (Ids{group, inner}));

    ASSERT_EQ(L_LARTSave(inner), ZE_OK);
    // Out of its parent, the inner article becomes the first on the page, so the walk yields it
    // before the outer one.
    ASSERT_EQ(L_LPGInsertThisLArticle(m_page, L_NULL_ID), ZE_OK);
    ASSERT_EQ(L_LPGInitArticleIterator(m_page, nullptr, L_FALSE), ZE_OK);
    EXPECT_EQ(Walk([&](_ZS_OBJID* id) { return L_LPGNextArticleId(m_page, id, nullptr); }), (Ids{inner, outer}));

    ASSERT_EQ(L_LARTSave(inner), ZE_OK);
    ASSERT_EQ(L_LARTInsertThisLArticle(outer, group), ZE_OK);
    EXPECT_EQ(ArticleChildren(outer), (Ids{group, inner}));
}

} // namespace
