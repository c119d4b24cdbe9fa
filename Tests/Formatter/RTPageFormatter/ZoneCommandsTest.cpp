// Zone commands on formatted pages, through the manager: zones cut, reshaped, retyped and deleted, both pages
// rebuilt around them, checked against fresh loads of the store and across undo and redo.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Formatter/RTPageFormatter/RTLayoutOutline.h"
#include "Tests/Support/StoredPages.h"

#include "Formatter/RTPageFormatter/RTAreaLetters.h"
#include "Formatter/RTPageFormatter/RTLetterRuns.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFont.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPZone.h"

namespace
{

constexpr const char* FORMATTED_FOUR_LINES = R"(LFramed @1000,7000
  LArea @1420,7980
    LTable @1420,7980
LMultiColumn @1897,1345
  LColumn @1897,1345
    LArea @1897,1345
      LPara "First line of the text second line goes here third line runs on"
      LPara "and the fourth ends it."
LRuleLine @-1,-1
LArticle
  LGroup 4: ["First" "and"] [LTable]
    LGroup 17: "First" "and"
    LGroup 17: LTable
)";

constexpr int32_t LINE = sketch::LINE_HEIGHT;

ZFMMessage WithRect(ZFMMessage message, uint32_t attrId, const _ZS_RECT& rect)
{
    message.AddAttr(attrId, std::make_unique<ZFMRectMsgAttr>(rect));
    return message;
}

ZFMMessage WithShape(ZFMMessage message, std::vector<_ZS_RECT> rects)
{
    VimaShape shape;
    for (const _ZS_RECT& r : rects)
        shape.AddRect(r);
    message.AddAttr(0u, std::make_unique<ZFMShapeMsgAttr>(shape.AsStoreShape()));
    return message;
}

// A test page: the sketch with a table zone below, formatted, and an editor on it.
class ZoneCommandsOnPage : public ::testing::Test
{
protected:
    // Both pages as the store holds them, read afresh; the open page must read the same, field for field.
    std::string Stored()
    {
        const LoadedPage loaded(page.Page());
        const std::string stored = page.Stored() + ZoneOutline(loaded.Page());
        EXPECT_EQ(page.Open() + ZoneOutline(*page.formatter->PhysPage()), stored);
        EXPECT_TRUE(page.OpenEqualsStored());
        return stored;
    }
    VimaTypedPtr<VimaPZone> TextZone() const
    {
        for (const VimaPtr& child : page.formatter->PhysPage()->Children())
            if (const VimaTypedPtr<VimaPZone> zone(child); zone && zone->m_zoneType != L_ZT_TABLE)
                return zone;
        return {};
    }
    // The command gives the codes and the pages; undo gives back the pages before, redo the pages after.
    void ExpectUndoableStep(const ZFMMessage& command, const std::vector<int>& codes, const std::string& after)
    {
        const std::string before = Stored();
        EXPECT_EQ(page.Codes(command), codes);
        EXPECT_EQ(Stored(), after);
        EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(page.Redo(), std::vector<int>{RT_OK});
        EXPECT_EQ(Stored(), after);
    }

    EditorOnPage page{FOUR_LINES, _ZS_OBJID{0x71u, 0, 1}, &AddPhysicalObjects};
};

} // namespace

TEST_F(ZoneCommandsOnPage, CuttingABandOutOfATextZoneLeavesTwoAreasWithTheirWordsAndFontsAndTheTableIntact)
{
    ASSERT_TRUE(page.Ready());
    ASSERT_EQ(page.Stored(), FORMATTED_FOUR_LINES);
    const _ZS_RECT z = TextZone()->m_shape.GetBoundingRect();
    const std::string tableZone = "zone 1 [1440,8000,4440,9000] with table\n";

    // The second line goes; the lines above and below become zones of their own, each with its own area and
    // group, from the letters the page holds: the recogniser, which would fail the command, is never asked.
    const _ZS_RECT band = MakeRect(z.left - 50, z.top + LINE + 20, z.right + 50, z.top + 2 * LINE - 20);
    ExpectUndoableStep(WithRect(Command(MI_SubRect, page.Page()), 0u, band), {RT_OK, RT_OK, RT_OK, RT_OK},
                       R"(LFramed @1000,7000
  LArea @1420,7980
    LTable @1420,7980
LMultiColumn @1929,1479
  LColumn @1929,1479
    LArea @1929,1479
      LPara "First line of the text"
    LArea @1929,1959
      LPara "third line runs on"
      LPara "and the fourth ends it."
LRuleLine @-1,-1
LArticle
  LGroup 4: ["First"] ["third" "and"] [LTable]
    LGroup 17: "First"
    LGroup 17: "third" "and"
    LGroup 17: LTable
zone 0 [1929,1479,4551,1621]
zone 0 [1929,1959,4671,2341]
)" + tableZone);

    // The letters keep their physical fonts, the bold first word included, and every run names a stored face.
    const LoadedPage loaded(page.Page());
    const LetterArray& letters = loaded.Page().m_letterArray;
    std::list<VimaPtr> paras;
    loaded.LogPage()->CollectOfType(VN_LPARA, paras);
    const auto first = std::find_if(paras.begin(), paras.end(),
                                    [&](const VimaPtr& para)
                                    { return layout_outline::ParaText(*para, letters) == "First line of the text"; });
    ASSERT_NE(first, paras.end());
    const auto boldAt = [&](int32_t index)
    {
        VimaPtr font;
        loaded.Page().FindPFont(font, letters[index].font);
        return font && VimaTypedPtr<VimaPFont>(font)->m_pFont.boldness != 0;
    };
    const int32_t low = (*first)->m_Range.low;
    EXPECT_TRUE(boldAt(low) && boldAt(low + 4));
    EXPECT_FALSE(boldAt(low + 6));
    std::list<VimaPtr> runs;
    for (const VimaPtr& para : paras)
        para->CollectOfType(VN_TEXTRUN, runs);
    ASSERT_FALSE(runs.empty());
    for (const VimaPtr& run : runs)
    {
        const VimaTypedPtr<VimaLFont> font(VimaTypedPtr<VimaTextRun>(run)->m_font);
        ASSERT_TRUE(font);
        EXPECT_FALSE(font->m_fontAttr.name.empty());
    }
}

TEST_F(ZoneCommandsOnPage, ReshapeRetypeAndDeleteAreUndoneAndRedone)
{
    ASSERT_TRUE(page.Ready());
    const VimaTypedPtr<VimaPZone> zone = TextZone();
    const _ZS_OBJID id = zone->m_ownID;
    const _ZS_RECT z = zone->m_shape.GetBoundingRect();

    // The zone keeps its id and the two lines inside its new shape.
    const std::string reshaped = R"(LFramed @1000,7000
  LArea @1420,7980
    LTable @1420,7980
LMultiColumn @1929,1479
  LColumn @1929,1479
    LArea @1929,1479
      LPara "First line of the text second line goes here"
LRuleLine @-1,-1
LArticle
  LGroup 4: ["First"] [LTable]
    LGroup 17: "First"
    LGroup 17: LTable
zone 0 [1929,1479,4551,1901]
zone 1 [1440,8000,4440,9000] with table
)";
    ExpectUndoableStep(WithShape(Command(MI_ChangeZoneShape, id), {MakeRect(z.left, z.top, z.right, z.top + 2 * LINE)}),
                       {RT_OK, RT_OK, RT_OK}, reshaped);
    EXPECT_TRUE(page.formatter->FindZone(id));

    // A graphic zone makes a picture area and holds no text.
    std::string graphic = reshaped;
    graphic.replace(graphic.find("      LPara \"First line of the text second line goes here\"\n"),
                    std::string("      LPara \"First line of the text second line goes here\"\n").size(), "");
    graphic.replace(graphic.find("[\"First\"] [LTable]"), std::string("[\"First\"] [LTable]").size(), "[] [LTable]");
    graphic.replace(graphic.find("17: \"First\""), std::string("17: \"First\"").size(), "17:");
    graphic.replace(graphic.find("zone 0"), std::string("zone 0").size(), "zone 2");
    ExpectUndoableStep(WithIntAttr(Command(MI_ChangeZoneType, id), 0u, L_ZT_GRAPHIC), {RT_OK, RT_OK, RT_OK}, graphic);
    ASSERT_EQ(page.Undo(), std::vector<int>{RT_OK});

    // Zone types 4 and 7 hold text: the zone keeps its letters under its new type, and keeps them when it is
    // reshaped again.
    for (const int32_t textType : {4, 7})
    {
        std::string retyped = reshaped;
        retyped.replace(retyped.find("zone 0"), std::string("zone 0").size(), "zone " + std::to_string(textType));
        ExpectUndoableStep(WithIntAttr(Command(MI_ChangeZoneType, id), 0u, textType), {RT_OK, RT_OK, RT_OK}, retyped);
        ASSERT_EQ(
            page.Codes(WithShape(Command(MI_ChangeZoneShape, id), {MakeRect(z.left, z.top, z.right, z.top + LINE)})),
            (std::vector<int>{RT_OK, RT_OK, RT_OK}));
        EXPECT_NE(Stored().find("LPara \"First line of the text\""), std::string::npos);
        ASSERT_EQ(page.Undo(), std::vector<int>{RT_OK});
        ASSERT_EQ(page.Undo(), std::vector<int>{RT_OK});
        EXPECT_EQ(Stored(), reshaped);
    }

    // The zone goes with its area, its group, the emptied column and multi-column.
    ExpectUndoableStep(Command(MI_DeleteZone, id), {RT_OK, RT_OK, RT_OK, RT_OK}, R"(LFramed @1000,7000
  LArea @1420,7980
    LTable @1420,7980
LRuleLine @-1,-1
LArticle
  LGroup 4: [LTable]
    LGroup 17: LTable
zone 1 [1440,8000,4440,9000] with table
)");
}

TEST_F(ZoneCommandsOnPage, AStripCutDownAZoneOfAColumnLeavesTheLargerPieceInTheColumn)
{
    ASSERT_TRUE(page.Ready());
    const _ZS_RECT z = TextZone()->m_shape.GetBoundingRect();
    // Each piece keeps the letters it covers whole; the narrower one leaves the column for the page.
    const _ZS_RECT strip = MakeRect(z.left + 1300, z.top - 10, z.left + 1500, z.bottom + 10);
    ExpectUndoableStep(WithRect(Command(MI_SubRect, page.Page()), 0u, strip), {RT_OK, RT_OK, RT_OK},
                       R"(LFramed @1000,7000
  LArea @1420,7980
    LTable @1420,7980
LMultiColumn @3469,1479
  LColumn @3469,1479
    LArea @3469,1479
      LPara " the text oes here ns on"
      LPara "h ends it."
LRuleLine @-1,-1
LArea @1929,1479
  LPara "First line second lin third line and the fo"
LArticle
  LGroup 4: ["" "h"] [LTable] ["First"]
    LGroup 17: "" "h"
    LGroup 17: LTable
    LGroup 17: "First"
zone 0 [3469,1479,4671,2341]
zone 1 [1440,8000,4440,9000] with table
zone 0 [1929,1479,3111,2341]
)");
}

TEST_F(ZoneCommandsOnPage, RefusedAndFailedCommandsChangeNothing)
{
    ASSERT_TRUE(page.Ready());
    const std::string before = Stored();
    const VimaTypedPtr<VimaPZone> zone = TextZone();
    const _ZS_RECT z = zone->m_shape.GetBoundingRect();
    VimaPtr table;
    for (const VimaPtr& child : page.formatter->PhysPage()->Children())
        if (const VimaTypedPtr<VimaPZone> found(child); found && found->m_zoneType == L_ZT_TABLE)
            table = found;
    ASSERT_TRUE(table);
    const _ZS_OBJID nowhere = page.formatter->LogPage()->m_ownID;
    const struct
    {
        const char* what;
        ZFMMessage command;
        std::vector<int> codes;
    } cases[] = {
        {"retype no zone", WithIntAttr(Command(MI_ChangeZoneType, nowhere), 0u, L_ZT_TEXT), {RT_UNKNOWN_OBJECT}},
        {"reshape no zone", WithShape(Command(MI_ChangeZoneShape, nowhere), {z}), {RT_UNKNOWN_OBJECT}},
        {"delete no zone", Command(MI_DeleteZone, nowhere), {RT_UNKNOWN_OBJECT}},
        {"a table of two rectangles",
         WithShape(Command(MI_ChangeZoneShape, table->m_ownID),
                   {MakeRect(1440, 8000, 4440, 8500), MakeRect(1440, 8500, 4000, 9000)}),
         {RT_BAD_ATTRIBUTES}},
        {"a cut over no zone",
         WithRect(Command(MI_SubRect, page.Page()), 0u, MakeRect(6000, 4000, 8000, 5000)),
         {RT_OK}},
        // Letters the page does not hold need the recogniser; without it the command fails before any zone is
        // replaced.
        {"a text zone over empty paper",
         WithShape(Command(MI_CreateNewTextZones, page.Page()), {MakeRect(6000, 4000, 8000, 5000)}),
         {RT_HANDLER_FAILED}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(page.Codes(c.command), c.codes) << c.what;
        EXPECT_EQ(Stored(), before) << c.what;
    }
}

TEST_F(ZoneCommandsOnPage, ATableAreaBesideANewZoneKeepsItsTable)
{
    ASSERT_TRUE(page.Ready());
    // A graphic zone in the table area's margin above its zone: the area is cut back to its zone and built
    // again from the zone's own table.
    const std::string after = R"(LFramed @1000,7000
  LArea @1420,8000
    LTable @1440,8000
LMultiColumn @1897,1345
  LColumn @1897,1345
    LArea @1897,1345
      LPara "First line of the text second line goes here third line runs on"
      LPara "and the fourth ends it."
LRuleLine @-1,-1
LArea @1500,7984
LArticle
  LGroup 4: ["First" "and"] [LTable] []
    LGroup 17: "First" "and"
    LGroup 17: LTable
    LGroup 17:
zone 0 [1920,1440,4680,2400]
zone 1 [1440,8000,4440,9000] with table
zone 2 [1500,7984,2000,7996]
)";
    ExpectUndoableStep(WithShape(Command(MI_CreateNewGraphicZone, page.Page()), {MakeRect(1500, 7984, 2000, 7996)}),
                       {RT_OK, RT_OK, RT_OK}, after);
}

TEST(ZoneLetters, KeptLettersEndTheirLinesInABlankAndANewZoneWithoutLettersGoesWithItsArea)
{
    // Two lines "ab" and "cd", each closed by an unplaced blank carrying the line-end bit.
    LetterArray letters;
    const auto letter = [&](uint16_t code, int32_t left, int32_t top)
    {
        _ZS_LETTER l{};
        l.code = code;
        if (code != ' ')
        {
            l.left = left;
            l.top = top;
            l.right = left + 100;
            l.bottom = top + 200;
            l.baseline = 180;
        }
        else
            SetLineEnd(l);
        letters.Append(l);
    };
    letter('a', 1000, 1000);
    letter('b', 1100, 1000);
    letter(' ', 0, 0);
    letter('c', 1000, 1300);
    letter('d', 1100, 1300);
    letter(' ', 0, 0);
    // Only "a" and "c" lie inside: each line still ends in a blank with the line-end bit, no real letter does.
    KeepLettersInShape(letters, VimaShape(MakeRect(900, 900, 1150, 1600)));
    std::string text;
    for (const _ZS_LETTER& l : letters.Letters())
        text += std::string(1, static_cast<char>(l.code)) + (HasLineEnd(l) ? "|" : "");
    EXPECT_EQ(text, "a |c |");
    // Nothing inside: nothing is left and nothing is marked.
    KeepLettersInShape(letters, VimaShape(MakeRect(5000, 5000, 6000, 6000)));
    EXPECT_TRUE(letters.Empty());

    CRTZoneChange record;
    VimaPtr zone;
    VimaPtr area;
    record.NewZoneAndArea(zone, area);
    VimaTypedPtr<VimaPZone>(zone)->m_zoneType = L_ZT_TEXT;
    zone->m_shape.SetRect(1000, 1000, 2000, 2000);
    CRTPageFormatter formatter(L_NULL_ID, nullptr);
    formatter.FitZonesToLetters(record, true);
    EXPECT_TRUE(record.m_newZones.empty());
    EXPECT_TRUE(record.m_newAreas.empty());
    record.Clear();
    zone->ReleaseTree();
    area->ReleaseTree();
}

TEST_F(ZoneCommandsOnPage, ANewZoneOnAPageWithoutArticlesGetsOneAndUndoTakesItAway)
{
    ASSERT_TRUE(page.Ready());
    // The page loses its article, as an editor's earlier command may have left it.
    CRTUndoList& undo = page.formatter->UndoList();
    undo.TruncateRedo();
    undo.PushBegin();
    for (const VimaPtr& article : page.PageObjects(VN_LARTICLE))
        page.formatter->RemoveNode(article);
    undo.PushEnd();
    ASSERT_EQ(page.PageObjects(VN_LARTICLE).size(), 0u);

    // A graphic zone over empty paper: its area is placed on the page and gets an article with a body group.
    const std::string before = Stored();
    EXPECT_EQ(page.Codes(WithShape(Command(MI_CreateNewGraphicZone, page.Page()), {MakeRect(6000, 4000, 8000, 5000)})),
              std::vector<int>{RT_OK});
    const std::string made = Stored();
    EXPECT_NE(made.find("LArea @6000,4000\nLArticle\n  LGroup 4: []\n    LGroup 17:\n"), std::string::npos) << made;
    EXPECT_NE(made.find("zone 2 [6000,4000,8000,5000]\n"), std::string::npos) << made;
    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(page.Redo(), std::vector<int>{RT_OK});
    EXPECT_EQ(Stored(), made);
}

TEST_F(ZoneCommandsOnPage, AnAreasLettersComeInReadingOrderOneTextLineAfterTheOther)
{
    ASSERT_TRUE(page.Ready());
    const VimaPtr area = TextZone()->m_pArea;
    LetterArray letters;
    page.formatter->GetLetters(area, letters);
    std::string text;
    for (const _ZS_LETTER& l : letters.Letters())
        text += std::string(1, static_cast<char>(l.code)) + (HasLineEnd(l) ? "|" : "");
    EXPECT_EQ(text, "First line of the text |second line goes here |third line runs on |and the fourth ends it. |");
    LetterArray none;
    page.formatter->GetLetters(VimaPtr(), none);
    EXPECT_TRUE(none.Empty());
}

TEST_F(ZoneCommandsOnPage, AnIgnoreZoneMakesNoZoneAndCutsTheTextUnderIt)
{
    ASSERT_TRUE(page.Ready());
    const _ZS_RECT z = TextZone()->m_shape.GetBoundingRect();
    const _ZS_RECT topLine = MakeRect(z.left - 10, z.top - 10, z.right + 200, z.top + LINE + 10);
    const std::string after = R"(LFramed @1000,7000
  LArea @1420,7980
    LTable @1420,7980
LMultiColumn @1929,1719
  LColumn @1929,1719
    LArea @1929,1719
      LPara "second line goes here third line runs on"
      LPara "and the fourth ends it."
LRuleLine @-1,-1
LArticle
  LGroup 4: ["second" "and"] [LTable]
    LGroup 17: "second" "and"
    LGroup 17: LTable
zone 0 [1929,1719,4671,2341]
zone 1 [1440,8000,4440,9000] with table
)";
    for (const ZFMMessage& command :
         {WithShape(Command(MI_CreateNewIgnoreZone, page.Page()), {topLine}),
          WithIntAttr(WithShape(Command(MI_CreateNewZone, page.Page()), {topLine}), 1u, L_ZT_IGNORE)})
    {
        ExpectUndoableStep(command, {RT_OK, RT_OK, RT_OK}, after);
        ASSERT_EQ(page.Undo(), std::vector<int>{RT_OK});
    }
}
TEST_F(ZoneCommandsOnPage, PiecesThatKeepNoLetterAreDroppedAndTheirZoneGoes)
{
    ASSERT_TRUE(page.Ready());
    const _ZS_RECT z = TextZone()->m_shape.GetBoundingRect();
    // The strips left above and below the cut hold no whole letter: the zone goes with its area and containers.
    const _ZS_RECT most = MakeRect(z.left - 50, z.top + 30, z.right + 50, z.bottom - 5);
    ExpectUndoableStep(WithRect(Command(MI_SubRect, page.Page()), 0u, most), {RT_OK, RT_OK, RT_OK, RT_OK},
                       R"(LFramed @1000,7000
  LArea @1420,7980
    LTable @1420,7980
LRuleLine @-1,-1
LArticle
  LGroup 4: [LTable]
    LGroup 17: LTable
zone 1 [1440,8000,4440,9000] with table
)");
    ASSERT_EQ(page.Undo(), std::vector<int>{RT_OK});
    // The table zone's remainder is one rectangle, but its table holds no letter: it goes with its table.
    ExpectUndoableStep(WithRect(Command(MI_SubRect, page.Page()), 0u, MakeRect(1400, 8800, 4500, 9100)),
                       {RT_OK, RT_OK, RT_OK, RT_OK}, R"(LMultiColumn @1897,1345
  LColumn @1897,1345
    LArea @1897,1345
      LPara "First line of the text second line goes here third line runs on"
      LPara "and the fourth ends it."
LRuleLine @-1,-1
LArticle
  LGroup 4: ["First" "and"]
    LGroup 17: "First" "and"
zone 0 [1920,1440,4680,2400]
)");
}

TEST_F(ZoneCommandsOnPage, ATableZoneRetypedToAGraphicGivesUpItsTable)
{
    ASSERT_TRUE(page.Ready());
    VimaTypedPtr<VimaPZone> table;
    for (const VimaPtr& child : page.formatter->PhysPage()->Children())
        if (const VimaTypedPtr<VimaPZone> found(child); found && found->m_zoneType == L_ZT_TABLE)
            table = found;
    ASSERT_TRUE(table);
    // The zone keeps its id; the table it held leaves the store with it, and undo brings it back.
    ExpectUndoableStep(WithIntAttr(Command(MI_ChangeZoneType, table->m_ownID), 0u, L_ZT_GRAPHIC), {RT_OK, RT_OK, RT_OK},
                       R"(LFramed @1000,7000
  LArea @1440,8000
LMultiColumn @1897,1345
  LColumn @1897,1345
    LArea @1897,1345
      LPara "First line of the text second line goes here third line runs on"
      LPara "and the fourth ends it."
LRuleLine @-1,-1
LArticle
  LGroup 4: ["First" "and"] []
    LGroup 17: "First" "and"
    LGroup 17:
zone 0 [1920,1440,4680,2400]
zone 2 [1440,8000,4440,9000]
)");
    EXPECT_TRUE(page.formatter->FindZone(table->m_ownID));
}
