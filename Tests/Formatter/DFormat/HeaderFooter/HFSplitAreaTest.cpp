// Areas split around the lines of a document header or footer, through the real store: the split-off areas,
// groups and zones, their order, shapes and letters.
#include "HFCreateFixture.h"

using HFSplitAreaTest = HFCreateTest;

TEST_F(HFSplitAreaTest, ATitleSharingItsAreaWithTextAndAPictureGetsAreaAndZoneOfItsOwn)
{
    // "TITLE" takes letters 0 to 5 and "Body text" 5 to 14, and the ranges below follow that cut.
    TestPage page = NewPage(u"TITLEBody text");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 5000}, {0, 14});
    const _ZS_OBJID areaGroup = Group(page.body, L_GT_AREA);
    const _ZS_OBJID title = Para(page, area, areaGroup, {1000, 1000, 9000, 1500}, {0, 5});
    const _ZS_OBJID text = Para(page, area, areaGroup, {1000, 2000, 9000, 3000}, {5, 14});
    const _ZS_OBJID picture = Picture(area, areaGroup, {1000, 3500, 9000, 5000});
    const _ZS_OBJID zone = page.record->m_areaZones[area];
    // The list is both input and output. It goes in as pairs of a paragraph and its area group,
    // and comes back as pairs of an area group and the group above it, one for each area that now
    // holds listed lines.
    TObjPairStore list;
    list.Add({title, areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, list, changed, page.logical, L_NULL_ID);

    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{title, "T"}, {text, "b"}, {picture, "P"}};
    EXPECT_EQ(AreasOutline(page.logical, names), "[T][bP]");
    EXPECT_EQ(GroupsOutline(page.body, names), "17[T]17[bP]");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->first, areaGroup);
    EXPECT_EQ(list.begin()->second, page.body);

    const _ZS_OBJID rest = PageChildren(page.logical).back();
    // The listed title keeps the old area, and the rest moves to a new one. The cut lies at the
    // title's lower edge, 1500, so the new area starts there although its text begins only at
    // 2000.
    EXPECT_EQ(AreaRect(area), (_ZS_RECT{1000, 1000, 9000, 1500}));
    EXPECT_EQ(AreaRect(rest), (_ZS_RECT{1000, 1500, 9000, 5000}));
    uint32_t color = 0;
    EXPECT_EQ(L_LAGetBackgroundColor(rest, &color), ZE_OK);
    EXPECT_EQ(color, 0x00CCDDEEu);
    const Ids zones = Zones(page.physical);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones.front(), zone);
    EXPECT_EQ(ZoneRange(zone), (L_COUNTRANGE{0, 5}));
    EXPECT_EQ(ZoneRange(zones.back()), (L_COUNTRANGE{5, 14}));
    _ZS_OBJID zoneArea{};
    EXPECT_EQ(L_PZGetLAreaId(zones.back(), &zoneArea), ZE_OK);
    EXPECT_EQ(zoneArea, rest);
    // The record has to learn of the new objects as well: the map leads from the new area to its
    // zone, and the body paragraph's entry names its new group.
    EXPECT_EQ(page.record->m_areaZones[rest], zones.back());
    EXPECT_EQ(page.record->m_paragraphs.Find(text)->groupId, Members(page.body).back());
    EXPECT_EQ(changed, (DFIdSet{area, rest}));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFSplitAreaTest, LinesApartInTheirAreaAreSplitOneByOneAndKeepTheirOrder)
{
    // One area with five one-letter lines, of which p and q are listed. Neither touches the other,
    // so each needs an area of its own, and A, B and C are left as three separate stretches.
    auto [page, area, areaGroup, names, paras] = NewLetterLines("ApBqC");
    TObjPairStore list;
    list.Add({paras[1], areaGroup});
    list.Add({paras[3], areaGroup});
    DFIdSet changed;

    // With no page given as the fourth argument the pieces stay where they stood; the tests that
    // pass page.logical find the listed lines at the front of the page.
    m_formatter->SplitArea(page.record, list, changed, L_NULL_ID, L_NULL_ID);

    EXPECT_EQ(AreasOutline(page.logical, names), "[A][p][B][q][C]");
    EXPECT_EQ(GroupsOutline(page.body, names), "17[A]17[p]17[B]17[q]17[C]");
    // The two lines' area groups come back, and no other.
    std::string handled;
    for (const ObjIdPair& pair : list)
        handled += GroupsOutline(pair.first, names);
    EXPECT_EQ(handled, "pq");
    // The zone is cut along with the area, which leaves one for each of the five areas.
    EXPECT_EQ(Zones(page.physical).size(), 5u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFSplitAreaTest, ALineInATableCellSplitsAroundItsTableAndAnAreaWithoutZoneGetsNone)
{
    TestPage page = NewPage(u"xcy");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 4000}, {0, 3}, false);
    const _ZS_OBJID areaGroup = Group(page.body, L_GT_AREA);
    const _ZS_OBJID before = Para(page, area, areaGroup, {1000, 1000, 9000, 1500}, {0, 1});
    const _ZS_OBJID table = L_LAAddLTable(area);
    // One size serves as both the single row and the single column.
    const int32_t size[] = {500};
    ASSERT_EQ(L_LTSetRows(table, 1, size), ZE_OK);
    ASSERT_EQ(L_LTSetCols(table, 1, size), ZE_OK);
    ASSERT_EQ(L_LTSetShape(table, ShapeOf({1000, 2000, 9000, 2500})), ZE_OK);
    _ZS_OBJID cell{};
    ASSERT_EQ(L_LTGetLCell(table, 0, 0, &cell), ZE_OK);
    L_LTCloseLTable(table);
    ASSERT_EQ(L_LGAddLTableId(areaGroup, table), ZE_OK);
    // The last argument makes the paragraph through the cell instead of the area, so the cell owns
    // it. The area group still lists it beside the table.
    const _ZS_OBJID inCell = Para(page, cell, areaGroup, {1000, 2000, 9000, 2500}, {1, 2}, L_LCAddLPara);
    const _ZS_OBJID after = Para(page, area, areaGroup, {1000, 3000, 9000, 4000}, {2, 3});
    TObjPairStore list;
    list.Add({inCell, areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, list, changed, L_NULL_ID, L_NULL_ID);

    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{before, "x"}, {table, "T"}, {after, "y"}};
    EXPECT_EQ(AreasOutline(page.logical, names), "[x][T][y]");
    EXPECT_EQ(GroupsOutline(page.body, names), "17[x]17[T]17[y]");
    // A table cannot be cut at one of its cells, so the whole table is treated as the listed
    // piece. It keeps the original area, and the paragraphs before and after it move to new ones.
    EXPECT_EQ(PageChildren(page.logical)[1], area);
    EXPECT_EQ(AreaRect(area), (_ZS_RECT{1000, 2000, 9000, 2500}));
    EXPECT_TRUE(Zones(page.physical).empty());
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFSplitAreaTest, ABatchIsFormedOnTheGroupThatAnEarlierSplitGaveItsLine)
{
    TestPage page = NewPage(u"ab");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 3000}, {0, 2});
    const _ZS_OBJID areaGroup = Group(page.body, L_GT_AREA);
    const _ZS_OBJID body = Para(page, area, areaGroup, {1000, 1000, 9000, 1900}, {0, 1});
    const _ZS_OBJID title = Para(page, area, areaGroup, {1000, 2000, 9000, 3000}, {1, 2});
    // Both lists are made before either split, as the header step makes them.
    TObjPairStore toBody, toHeader;
    toBody.Add({body, areaGroup});
    toHeader.Add({title, areaGroup});
    DFIdSet changed;

    // This call separates the two lines, so the group named beside the title in toHeader may no
    // longer be the title's own. The next call therefore has to go by the group the line is in
    // now, not by the pair.
    m_formatter->SplitArea(page.record, toBody, changed, L_NULL_ID, L_NULL_ID);
    m_formatter->SplitArea(page.record, toHeader, changed, page.logical, L_NULL_ID);

    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{body, "b"}, {title, "T"}};
    EXPECT_EQ(AreasOutline(page.logical, names), "[T][b]");
    ASSERT_EQ(toBody.size(), 1u);
    ASSERT_EQ(toHeader.size(), 1u);
    EXPECT_EQ(GroupsOutline(toBody.begin()->first, names), "b");
    EXPECT_EQ(GroupsOutline(toHeader.begin()->first, names), "T");
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

// The split-off text has to stay in the column while the title's area leaves it for the page, so
// the new area is made in the column and the old one moves.
TEST_F(HFSplitAreaTest, AnAreaInAColumnSplitsOffWhatStandsBeforeTheLineThereAndSendsTheLineToThePage)
{
    TestPage page = NewPage(u"bT");
    const _ZS_OBJID multiColumn = L_LPGAddLMultiColumn(page.logical);
    const _ZS_OBJID column = L_LMCOLAddLColumn(multiColumn);
    const _ZS_OBJID area = L_LCOLAddLArea(column);
    ASSERT_EQ(L_LASetShape(area, ShapeOf({1000, 1000, 5000, 3000})), ZE_OK);
    L_LACloseLArea(area);
    L_LCOLCloseLColumn(column);
    L_LMCOLCloseLMultiColumn(multiColumn);
    const _ZS_OBJID zone = L_PPGAddPZone(page.physical);
    L_PZSetRange(zone, {0, 2});
    L_PZClosePZone(zone);
    // The area, its zone and this entry are made by hand because the area lies in a column.
    // Through the entry the record knows which zone belongs to the area.
    page.record->m_areaZones[area] = zone;
    const _ZS_OBJID areaGroup = Group(page.body, L_GT_AREA);
    const _ZS_OBJID text = Para(page, area, areaGroup, {1000, 1000, 5000, 1900}, {0, 1});
    const _ZS_OBJID title = Para(page, area, areaGroup, {1000, 2000, 5000, 3000}, {1, 2});
    TObjPairStore list;
    list.Add({title, areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, list, changed, page.logical, L_NULL_ID);

    // The area with the title keeps its id and now stands on the page, ahead of the columns it
    // came from.
    EXPECT_EQ(PageChildren(page.logical), (Ids{area, multiColumn}));
    const Ids inColumn = Walk(column, L_LCOLInitLAreaIterator, L_LCOLNextLAreaId);
    ASSERT_EQ(inColumn.size(), 1u);
    EXPECT_EQ(Paralikes(inColumn[0]), Ids{text});
    // Here the cut lies at the title's upper edge, 2000, so the text's area reaches below its last
    // line at 1900.
    EXPECT_EQ(AreaRect(inColumn[0]), (_ZS_RECT{1000, 1000, 5000, 2000}));
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{text, "b"}, {title, "T"}};
    EXPECT_EQ(GroupsOutline(page.body, names), "17[b]17[T]");
    const Ids zones = Zones(page.physical);
    ASSERT_EQ(zones.size(), 2u);
    // The old zone comes second because it kept the title's letter 1, and the new zone took letter
    // 0 before it.
    EXPECT_EQ(zones.back(), zone);
    EXPECT_EQ(ZoneRange(zones.front()), (L_COUNTRANGE{0, 1}));
    EXPECT_EQ(ZoneRange(zone), (L_COUNTRANGE{1, 2}));
    // The column block is reported as changed, not the areas inside it or the one that moved out.
    EXPECT_EQ(changed, DFIdSet{multiColumn});
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFSplitAreaTest, AStretchLosesItsSpacingAtItsListedEndsAndAnAreaHeldWholeOnlyMoves)
{
    auto [page, area, areaGroup, names, paras] = NewLetterLines("xpqy");
    // Each line starts with 5 before and after, so a zero below can only come from the split.
    for (const _ZS_OBJID para : paras)
    {
        ASSERT_EQ(L_LPOpenLPara(para), ZE_OK);
        ASSERT_EQ(L_LPSetSpaceBefore(para, 5), ZE_OK);
        ASSERT_EQ(L_LPSetSpaceAfter(para, 5), ZE_OK);
        L_LPCloseLPara(para);
    }
    const _ZS_OBJID p = paras[1], q = paras[2];
    // Listed in the other order than they stand: q is the first of the batch, p its last.
    TObjPairStore list;
    list.Add({q, areaGroup});
    list.Add({p, areaGroup});
    DFIdSet changed;

    m_formatter->SplitArea(page.record, list, changed, L_NULL_ID, L_NULL_ID);

    EXPECT_EQ(AreasOutline(page.logical, names), "[x][pq][y]");
    const auto spacing = [](_ZS_OBJID para)
    {
        _ZS_PARAFORMAT format{};
        EXPECT_EQ(L_LPGetParFormat(para, &format, L_FALSE), ZE_OK);
        return std::pair{format.spaceBefore, format.spaceAfter};
    };
    // The ends are taken from the list and not from the page: q is listed first and loses its
    // space before, p is listed last and loses its space after, although p stands above q.
    EXPECT_EQ(spacing(q), (std::pair{0, 5}));
    EXPECT_EQ(spacing(p), (std::pair{5, 0}));
    EXPECT_EQ(AreaRect(area), (_ZS_RECT{1000, 2000, 9000, 3900}));
    EXPECT_EQ(ZoneRange(page.record->m_areaZones[area]), (L_COUNTRANGE{1, 3}));

    // The area now holds the batch alone: nothing is split again, and the area only moves to the front.
    list.Clear();
    list.Add({p, areaGroup});
    list.Add({q, areaGroup});
    DFIdSet unchanged;
    m_formatter->SplitArea(page.record, list, unchanged, page.logical, L_NULL_ID);

    EXPECT_EQ(AreasOutline(page.logical, names), "[pq][x][y]");
    EXPECT_TRUE(unchanged.empty());
    // The list is turned into area groups even when nothing had to be split, so a caller can read
    // the result in the same way in both cases.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->first, areaGroup);
    EXPECT_EQ(Zones(page.physical).size(), 3u);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}
