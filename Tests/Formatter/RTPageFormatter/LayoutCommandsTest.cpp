// Reading order, text flows, area kinds and deletions on formatted pages, through the manager: the stored page
// after each command, then after its undo and its redo, with the formatter's open page equal to a fresh load.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Support/StoredPages.h"
#include "Vima/Logical/VimaLArea.h"

namespace
{

// The head stands far to the right with several blank lines below it, which sets it apart from the
// body. The formatter places it in a multi-column of its own, and the test starts from there.
constexpr const char* RUNNING_HEAD = R"(
                                          Page 12 Running Head




    First paragraph runs on and on and on to the line end
    to its second line and more of it too to the line end.)";

constexpr const char* TEXT_BESIDE_TABLE = R"(
    First paragraph runs on
    to its second line.

    Second paragraph here.)";

// The formatter makes plain areas of the left and middle columns and a multi-column of the right
// one, so the joins below have both kinds of object to work with.
constexpr const char* THREE_COLUMNS = R"(
    Left words here      Middle words      Right words here
    and more left.       and middle.       and more right.)";

// Keeps the order of the nodes, which matters to the reorder commands since they take the new
// reading order from the list. The ids are copied, so a message built from them does not depend on
// the nodes living on.
std::vector<_ZS_OBJID> IdsOf(const std::vector<VimaPtr>& nodes)
{
    std::vector<_ZS_OBJID> ids;
    for (const VimaPtr& node : nodes)
        ids.push_back(node->m_ownID);
    return ids;
}

// The zones of the stored page, by position.
std::string PhysicalOutline(const EditorOnPage& page)
{
    // Reads the page afresh from the store and looks only at its direct children. The text holds
    // the number of zones, their order and their left edges, enough to show that a zone went or
    // moved sideways.
    const LoadedPage loaded(page.Page());
    std::string out;
    for (const VimaPtr& child : loaded.Page().Children())
        if (child->GetType() == VN_PZONE)
            out += "zone @" + std::to_string(child->m_shape.GetBoundingRect().left) + ' ';
    return out;
}

// The command gives the codes and the page; its undo gives back the page before, its redo the page after.
void ExpectUndoableStep(EditorOnPage& page, const ZFMMessage& command, const std::vector<int>& codes,
                        const std::string& after)
{
    // The earlier state is taken from the store just before the command, so steps can be chained
    // on one page. Each step leaves the page as its redo made it, and the next one starts from
    // that state.
    const std::string before = page.Stored();
    EXPECT_EQ(page.Codes(command), codes);
    EXPECT_EQ(page.Stored(), after);
    EXPECT_TRUE(page.OpenEqualsStored());
    page.ExpectUndoAndRedo(before, after);
}

} // namespace

TEST(LayoutCommands, ReorderBreakAndJoinAreUndoneAndRedoneOnBothSides)
{
    EditorOnPage page(TWO_COLUMNS, _ZS_OBJID{0x61u, 0, 1});
    ASSERT_TRUE(page.Ready());
    // The starting layout is asserted in full because the steps below pick their objects by type
    // and position in it. The left column is the one inside the multi-column; the right one is a
    // plain area and is listed first.
    ASSERT_EQ(page.Stored(), R"(LArea @5377,1351
  LPara "The second column starts here."
LMultiColumn @1897,1351
  LColumn @1897,1351
    LArea @1897,1351
      LPara "First paragraph runs on to its second line."
LArticle
  LGroup 4: ["First"] ["The"]
    LGroup 17: "First"
    LGroup 17: "The"
)");

    // The right column is read first: its area group leads the body, in members and children alike.
    const VimaPtr right = page.PageObjects(VN_LAREA).front();
    // The multi-column holds the left column's text. Listing the right area before it asks for the
    // right text to be read first. Only the groups of the article change; the page objects stay in
    // their places.
    const VimaPtr left = page.PageObjects(VN_LMULTICOLUMN).front();
    ExpectUndoableStep(page, WithIdList(Command(MI_ChangeRODOfTLO, page.Page()), IdsOf({right, left})), {RT_OK},
                       R"(LArea @5377,1351
  LPara "The second column starts here."
LMultiColumn @1897,1351
  LColumn @1897,1351
    LArea @1897,1351
      LPara "First paragraph runs on to its second line."
LArticle
  LGroup 4: ["The"] ["First"]
    LGroup 17: "The"
    LGroup 17: "First"
)");

    // Breaking the multi-column leaves its area where it stood; the column and the multi-column go.
    ExpectUndoableStep(page, WithIdList(Command(MI_BreakTLO, page.Page()), IdsOf(page.PageObjects(VN_LMULTICOLUMN))),
                       {RT_OK, RT_OK, RT_OK}, R"(LArea @5377,1351
  LPara "The second column starts here."
LArea @1897,1351
  LPara "First paragraph runs on to its second line."
LArticle
  LGroup 4: ["The"] ["First"]
    LGroup 17: "The"
    LGroup 17: "First"
)");

    // Joining the two areas side by side makes two columns, read left to right.
    ExpectUndoableStep(page, WithIdList(Command(MI_CreateMTLO, page.Page()), IdsOf(page.PageObjects(VN_LAREA))),
                       {RT_OK}, R"(LMultiColumn @1897,1351
  LColumn @1897,1351
    LArea @1897,1351
      LPara "First paragraph runs on to its second line."
  LColumn @5377,1351
    LArea @5377,1351
      LPara "The second column starts here."
LArticle
  LGroup 4: ["First"] ["The"]
    LGroup 17: "First"
    LGroup 17: "The"
)");
    // The viewer heard of the new multi-column.
    bool heardNew = false;
    // The flag is combined with its old value, so a later new object of another type cannot clear
    // it.
    for (const ZFMMessage& message : page.viewerSink.Heard(MI_NewObject))
        heardNew = heardNew || message.GetObjType() == L_OT_LMULTICOLUMN;
    EXPECT_TRUE(heardNew);
}

TEST(LayoutCommands, AFramedJoinTakesTheListedObjectsAndCoversNoOtherText)
{
    EditorOnPage page(THREE_COLUMNS, _ZS_OBJID{0x65u, 0, 1});
    ASSERT_TRUE(page.Ready());
    // The three columns start at 1898, 4418 and 6578. A frame from the left to the right column
    // would therefore span the middle one, which is not in its list, while a frame around left and
    // middle covers nothing foreign.
    const VimaPtr left = page.PageObjects(VN_LAREA).front();
    const VimaPtr middle = page.PageObjects(VN_LAREA).back();
    const VimaPtr right = page.PageObjects(VN_LMULTICOLUMN).front();
    // Kept for two checks: the refused joins must leave this state alone, and breaking the frame
    // at the end must lead back to exactly it.
    const std::string before = page.Stored();
    // A frame around the outer columns would cover the middle one; columns beside another multi-column neither.
    EXPECT_EQ(page.Codes(WithIdList(Command(MI_CreatePTLO, page.Page()), IdsOf({left, right}))),
              std::vector<int>{RT_REFUSED});
    EXPECT_EQ(page.Codes(WithIdList(Command(MI_CreateMTLO, page.Page()), IdsOf({left, middle}))),
              std::vector<int>{RT_REFUSED});
    // One comparison covers both refusals, since neither may have written anything.
    EXPECT_EQ(page.Stored(), before);

    // The frame takes the left edge of its leftmost area and keeps both areas as direct children,
    // without columns. The article is unchanged, as the reading order stays the same.
    ExpectUndoableStep(page, WithIdList(Command(MI_CreatePTLO, page.Page()), IdsOf({left, middle})), {RT_OK},
                       R"(LFramed @1898,1358
  LArea @1898,1358
    LPara "Left words here and more left."
  LArea @4418,1358
    LPara "Middle words and middle."
LMultiColumn @6578,1358
  LColumn @6578,1358
    LArea @6578,1358
      LPara "Right words here and more right."
LArticle
  LGroup 4: ["Left"] ["Middle"] ["Right"]
    LGroup 17: "Left"
    LGroup 17: "Middle"
    LGroup 17: "Right"
)");
    // And broken again, its areas stand where it stood.
    ExpectUndoableStep(page, WithIdList(Command(MI_BreakTLO, page.Page()), IdsOf(page.PageObjects(VN_LFRAMED))),
                       {RT_OK, RT_OK}, before);
}

TEST(LayoutCommands, ARunningHeadMovesIntoANewDocumentHeaderAheadOfTheBody)
{
    EditorOnPage page(RUNNING_HEAD, _ZS_OBJID{0x62u, 0, 1});
    ASSERT_TRUE(page.Ready());
    // The head is the first multi-column on the page. Its text is looked for in the open page
    // before the step, so that a different layout stops the test here.
    const VimaPtr head = page.PageObjects(VN_LMULTICOLUMN).front();
    ASSERT_NE(page.Open().find("LPara \"Page 12 Running Head\""), std::string::npos);
    // Attribute 1 carries the new kind. In this test kind 5 puts the text in group 15, the
    // document header; kind 6 in group 16, the document footer; and kind 4 in group 4, the body.
    // The head's multi-column is broken on the way, so its area becomes a page object at 6457.
    ExpectUndoableStep(page, WithIntAttr(WithIdList(Command(MI_ChangeAreaType, page.Page()), {head->m_ownID}), 1, 5),
                       {RT_OK, RT_OK, RT_OK, RT_OK}, R"(LArea @6457,1351
  LPara "Page 12 Running Head"
LMultiColumn @1897,2551
  LColumn @1897,2551
    LArea @1897,2551
      LPara "First paragraph runs on and on and on to the line end to its second line and more of it too to the line end."
LArticle
  LGroup 15: ["Page"]
    LGroup 17: "Page"
  LGroup 4: ["First"]
    LGroup 17: "First"
)");

    // Into a new document footer, after the body; from there back into the body, after the body's own text.
    const VimaPtr head2 = page.PageObjects(VN_LAREA).front();
    // The area is already a page object, so nothing is left to break and two codes come back
    // instead of four. Group 15 stays in the article though it is now empty.
    ExpectUndoableStep(page, WithIntAttr(WithIdList(Command(MI_ChangeAreaType, page.Page()), {head2->m_ownID}), 1, 6),
                       {RT_OK, RT_OK}, R"(LArea @6457,1351
  LPara "Page 12 Running Head"
LMultiColumn @1897,2551
  LColumn @1897,2551
    LArea @1897,2551
      LPara "First paragraph runs on and on and on to the line end to its second line and more of it too to the line end."
LArticle
  LGroup 15:
  LGroup 4: ["First"]
    LGroup 17: "First"
  LGroup 16: ["Page"]
    LGroup 17: "Page"
)");
    // The same node can be named again because the last step moved its text between groups and
    // left the area itself in place. The text joins the body behind "First", and the emptied
    // footer group remains.
    ExpectUndoableStep(page, WithIntAttr(WithIdList(Command(MI_ChangeAreaType, page.Page()), {head2->m_ownID}), 1, 4),
                       {RT_OK, RT_OK}, R"(LArea @6457,1351
  LPara "Page 12 Running Head"
LMultiColumn @1897,2551
  LColumn @1897,2551
    LArea @1897,2551
      LPara "First paragraph runs on and on and on to the line end to its second line and more of it too to the line end."
LArticle
  LGroup 15:
  LGroup 4: ["First"] ["Page"]
    LGroup 17: "First"
    LGroup 17: "Page"
  LGroup 16:
)");

    // Areas already in the body are left alone; only their flow is broken.
    const VimaPtr area = page.PageObjects(VN_LAREA).front();
    // The front area is the former running head, which now belongs to the body. The other object
    // is the multi-column with the paragraph, so the list mixes an object that has a flow to break
    // with one that has none.
    const VimaPtr body = page.PageObjects(VN_LMULTICOLUMN).front();
    ExpectUndoableStep(page,
                       WithIntAttr(WithIdList(Command(MI_ChangeAreaType, page.Page()), IdsOf({body, area})), 1, 4),
                       {RT_OK, RT_OK, RT_OK, RT_OK}, R"(LArea @6457,1351
  LPara "Page 12 Running Head"
LArea @1897,2551
  LPara "First paragraph runs on and on and on to the line end to its second line and more of it too to the line end."
LArticle
  LGroup 15:
  LGroup 4: ["First"] ["Page"]
    LGroup 17: "First"
    LGroup 17: "Page"
  LGroup 16:
)");
}

TEST(LayoutCommands, APageWithoutArticlesGetsOneWithABodyGroupAndTextInNoGroupIsLeftAlone)
{
    EditorOnPage page(TWO_COLUMNS, _ZS_OBJID{0x69u, 0, 1});
    ASSERT_TRUE(page.Ready());
    // The article is deleted directly in the store, behind the open page. Ending the page and
    // reading it again makes the formatter work from the store's new state.
    const _ZS_OBJID article = page.PageObjects(VN_LARTICLE).front()->m_ownID;
    ASSERT_EQ(L_LARTDeleteLArticle(article), ZE_OK);
    page.Run({Command(MI_EndPage, L_NULL_ID)});
    page.Run({Command(MI_ReadPage, page.Page())});
    // Without this check the step below could run on a page that still has its article and would
    // prove nothing about making one.
    ASSERT_TRUE(page.PageObjects(VN_LARTICLE).empty());

    // The article comes with a body group; the area's text stands in no group, so it has no kind to change and no
    // header group is made for it. The flow is broken all the same.
    const VimaPtr area = page.PageObjects(VN_LAREA).front();
    // The new article has an empty body group, and no group 15 appears although kind 5 was asked
    // for.
    ExpectUndoableStep(page, WithIntAttr(WithIdList(Command(MI_ChangeAreaType, page.Page()), {area->m_ownID}), 1, 5),
                       {RT_OK, RT_OK}, R"(LArea @5377,1351
  LPara "The second column starts here."
LMultiColumn @1897,1351
  LColumn @1897,1351
    LArea @1897,1351
      LPara "First paragraph runs on to its second line."
LArticle
  LGroup 4:
)");
}

TEST(LayoutCommands, ADeletedMultiColumnWithATableComesBackWholeAndCanBeReordered)
{
    // The extra function adds physical objects to the page, from which come the table in its
    // framed area and the rule line seen below.
    EditorOnPage page(TEXT_BESIDE_TABLE, _ZS_OBJID{0x63u, 0, 1}, &AddPhysicalObjects);
    ASSERT_TRUE(page.Ready());
    // The table's framed area and the text's multi-column joined into one multi-column.
    const std::vector<_ZS_OBJID> joined{page.PageObjects(VN_LFRAMED).front()->m_ownID,
                                        page.PageObjects(VN_LMULTICOLUMN).front()->m_ownID};
    // The frame is listed first, yet the text comes first in the column: it starts at 1345 from
    // the top and the table at 7980. Both fall into a single column, because the table at 1420 and
    // the text at 1897 lie one above the other, not side by side.
    ASSERT_EQ(page.Codes(WithIdList(Command(MI_CreateMTLO, page.Page()), joined)), std::vector<int>{RT_OK});
    ASSERT_EQ(page.Stored(), R"(LMultiColumn @1000,1345
  LColumn @1420,1345
    LArea @1897,1345
      LPara "First paragraph runs on to its second line."
      LPara ""
      LPara "Second paragraph here."
    LArea @1420,7980
      LTable @1420,7980
LRuleLine @-1,-1
LArticle
  LGroup 4: ["First" "" "Second"] [LTable]
    LGroup 17: "First" "" "Second"
    LGroup 17: LTable
)");
    ASSERT_TRUE(page.OpenEqualsStored());
    // The full outline is kept next to the short one checked above, so that the undo is measured
    // by more than positions and paragraph texts.
    const std::string whole = StoreOutline(page.Page());

    // Each area goes with its zone and its group; the emptied column, multi-column and body group go too.
    const std::vector<_ZS_OBJID> deleted = IdsOf(page.PageObjects(VN_LMULTICOLUMN));
    // One id is given and seven codes come back, since the deletion carries on into what the
    // multi-column holds.
    EXPECT_EQ(page.Codes(WithIdList(Command(MI_DeleteTLO, page.Page()), deleted)), std::vector<int>(7, RT_OK));
    // The rule line was not part of the multi-column and stays. The article stays as well, without
    // a group.
    EXPECT_EQ(page.Stored(), "LRuleLine @-1,-1\nLArticle\n");
    EXPECT_TRUE(page.OpenEqualsStored());

    // Undo puts back every object, letters, fonts, cells and order included, under new ids.
    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(StoreOutline(page.Page()), whole);
    EXPECT_TRUE(page.OpenEqualsStored());

    // The restored areas are page objects like any other: the table is read first now.
    ASSERT_EQ(page.PageObjects(VN_LMULTICOLUMN).size(), 1u);
    // The objects are looked up again because their ids changed with the undo; the ids gathered
    // before the deletion no longer name them.
    const VimaPtr restored = page.PageObjects(VN_LMULTICOLUMN).front();
    const VimaPtr column = restored->Children().front();
    // The text area is the first child of the column and the table's area the last, so this list
    // turns them round. The command is addressed to the multi-column and not to the page, as it
    // reorders inside that object.
    const std::vector<_ZS_OBJID> tableFirst{column->Children().back()->m_ownID, column->Children().front()->m_ownID};
    EXPECT_EQ(page.Codes(WithIdList(Command(MI_ChangeRODInPTLO, restored->m_ownID), tableFirst)),
              std::vector<int>{RT_OK});
    // Only the line of the body group is checked, as that is where the new reading order shows.
    EXPECT_NE(page.Stored().find("LGroup 4: [LTable] [\"First\" \"\" \"Second\"]"), std::string::npos);
    EXPECT_TRUE(page.OpenEqualsStored());
}

TEST(LayoutCommands, ARuleLineIsDeletedAloneAndComesBack)
{
    EditorOnPage page(TEXT_BESIDE_TABLE, _ZS_OBJID{0x67u, 0, 1}, &AddPhysicalObjects);
    ASSERT_TRUE(page.Ready());
    const std::string before = page.Stored();
    // The line has no shape of its own, so it is outlined at -1,-1. The expected page is the old
    // outline with just this text cut out.
    const std::string::size_type line = before.find("LRuleLine @-1,-1\n");
    // The position must be found first: erasing from npos would throw instead of failing the test
    // with a message.
    ASSERT_NE(line, std::string::npos);
    ExpectUndoableStep(page, WithIdList(Command(MI_DeleteTLO, page.Page()), IdsOf(page.PageObjects(VN_LRULELINE))),
                       {RT_OK}, std::string(before).erase(line, std::string("LRuleLine @-1,-1\n").size()));
}

TEST(LayoutCommands, AnAreaThatNoZoneNamesIsDeletedWithItsTextAndGroup)
{
    EditorOnPage page(TWO_COLUMNS, _ZS_OBJID{0x68u, 0, 1});
    ASSERT_TRUE(page.Ready());
    const VimaTypedPtr<VimaLArea> area(page.PageObjects(VN_LAREA).front());
    ASSERT_TRUE(area && area->m_zone);
    // The zone's id is copied now, while the area still links to it; after the page is read again
    // that link is gone.
    const _ZS_OBJID zone = area->m_zone->m_ownID;
    ASSERT_EQ(L_PZOpenPZone(zone), ZE_OK);
    // Only the zone's link to the area is cleared. The zone, the area and its text all stay in the
    // store, which gives an area that no zone names.
    ASSERT_EQ(L_PZSetLAreaId(zone, L_NULL_ID), ZE_OK);
    ASSERT_EQ(L_PZClosePZone(zone), ZE_OK);
    // The page is closed and read again so that the formatter takes up the cleared link instead of
    // the one it loaded before.
    page.Run({Command(MI_EndPage, L_NULL_ID)});
    page.Run({Command(MI_ReadPage, page.Page())});
    // Taken after the link was cleared and before the deletion, so it records what the deletion
    // may not touch.
    const std::string zones = PhysicalOutline(page);

    ExpectUndoableStep(page, WithIdList(Command(MI_DeleteTLO, page.Page()), IdsOf(page.PageObjects(VN_LAREA))),
                       {RT_OK, RT_OK, RT_OK}, R"(LMultiColumn @1897,1351
  LColumn @1897,1351
    LArea @1897,1351
      LPara "First paragraph runs on to its second line."
LArticle
  LGroup 4: ["First"]
    LGroup 17: "First"
)");
    // A deleted area normally takes its zone along. Here no zone names it, so the zones must be
    // the same as before, even after the undo and redo inside the step.
    EXPECT_EQ(PhysicalOutline(page), zones);
}

TEST(LayoutCommands, RefusedCommandsAnswerTheirOwnCodeAndLeaveThePageAsItWas)
{
    EditorOnPage page(TWO_COLUMNS, _ZS_OBJID{0x64u, 0, 1});
    ASSERT_TRUE(page.Ready());
    const _ZS_OBJID onPage = page.Page();
    // The id has the right section and page but an object number that this small page does not
    // reach, so it fails as an object and not as a page.
    const _ZS_OBJID nothing{onPage.section, onPage.page, 0x7ffff};
    const _ZS_OBJID area = page.PageObjects(VN_LAREA).front()->m_ownID;
    const VimaPtr multiColumn = page.PageObjects(VN_LMULTICOLUMN).front();
    // The column lies inside the multi-column and is not a direct child of the page, which is why
    // the break command below does not accept it.
    const _ZS_OBJID column = multiColumn->Children().front()->m_ownID;
    const _ZS_OBJID article = page.PageObjects(VN_LARTICLE).front()->m_ownID;
    struct Case
    {
        const char* what;
        ZFMMessage message;
        std::vector<int> codes;
    };
    // The same unknown id is answered differently by each command: a reorder or a deletion fails
    // in its handler, a framed join is refused, and a join into columns answers RT_OK and does
    // nothing. Kind 7 is refused, whereas kinds 4, 5 and 6 are accepted in the test of the running
    // head.
    const std::vector<Case> cases{
        {"reorder naming nothing",
         WithIdList(Command(MI_ChangeRODOfTLO, onPage), {area, nothing}),
         {RT_HANDLER_FAILED}},
        {"reorder of nothing at all", WithIdList(Command(MI_ChangeRODOfTLO, onPage), {}), {RT_OK}},
        {"reorder inside no object", WithIdList(Command(MI_ChangeRODInPTLO, nothing), {area}), {RT_UNKNOWN_OBJECT}},
        {"reorder inside, naming what is not inside",
         WithIdList(Command(MI_ChangeRODInPTLO, multiColumn->m_ownID), {area}),
         {RT_HANDLER_FAILED}},
        {"reorder of objects holding no area",
         WithIdList(Command(MI_ChangeRODInPTLO, article), {article}),
         {RT_HANDLER_FAILED}},
        {"delete naming nothing", WithIdList(Command(MI_DeleteTLO, onPage), {nothing}), {RT_HANDLER_FAILED}},
        {"break of an area and of nothing",
         WithIdList(Command(MI_BreakTLO, onPage), {area, nothing}),
         {RT_UNKNOWN_OBJECT, RT_OK}},
        {"break of an article", WithIdList(Command(MI_BreakTLO, onPage), {article}), {RT_UNKNOWN_OBJECT, RT_OK}},
        {"break of a column, which is no page object",
         WithIdList(Command(MI_BreakTLO, onPage), {column}),
         {RT_UNKNOWN_OBJECT, RT_OK}},
        {"framed join naming nothing", WithIdList(Command(MI_CreatePTLO, onPage), {nothing}), {RT_REFUSED}},
        {"join into columns naming nothing", WithIdList(Command(MI_CreateMTLO, onPage), {nothing}), {RT_OK}},
        {"area kind of no kind",
         WithIntAttr(WithIdList(Command(MI_ChangeAreaType, onPage), {area}), 1, 7),
         {RT_REFUSED}},
        {"area kind naming nothing",
         WithIntAttr(WithIdList(Command(MI_ChangeAreaType, onPage), {nothing}), 1, 5),
         {RT_HANDLER_FAILED}},
        {"area kind of no area", WithIntAttr(WithIdList(Command(MI_ChangeAreaType, onPage), {}), 1, 5), {RT_OK}},
        {"area kind without its kind", WithIdList(Command(MI_ChangeAreaType, onPage), {area}), {RT_BAD_ATTRIBUTES}},
    };
    // The ids above are read once and used in all the cases. That holds only because no case may
    // change the page, which is what the loop checks after each one.
    const std::string before = StoreOutline(onPage);
    for (const Case& c : cases)
    {
        EXPECT_EQ(page.Codes(c.message), c.codes) << c.what;
        EXPECT_EQ(StoreOutline(onPage), before) << c.what;
        // The formatter's open page is checked too, since a refused command could leave the store
        // alone and still have altered the objects in memory.
        EXPECT_TRUE(page.OpenEqualsStored()) << c.what;
    }
}
