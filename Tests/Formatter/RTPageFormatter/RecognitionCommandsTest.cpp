// Zones recognised again and table grids followed, through the manager, on formatted pages that carry a page
// image: against a scripted recognition module, and once against the real one over a drawn image.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Formatter/RTPageFormatter/ScriptedRecogniser/ScriptedRecogniser.h"
#include "Tests/Platform/Quib/DrawnPage.h"
#include "Tests/Support/StoredPages.h"

#include "Formatter/RTPageFormatter/RTRecognition.h"
#include "Torbell/TorbellModules.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <random>

namespace
{

// The image the next page is given; the page sketch takes a function without context.
std::filesystem::path g_image;

// This overload has the one-argument shape the page sketch accepts, and passes on whatever g_image
// holds at that moment. The path therefore has to be set before a page is constructed with this
// function. The leading :: names the global two-argument helper, not this function.
void AddPageImage(_ZS_OBJID header)
{
    ::AddPageImage(header, g_image);
}

// The sheet is saved without any text drawn on it. At the 4.8 twips a pixel used for these pages,
// 1700 by 1500 pixels cover 8160 by 7200 twips, so zone rectangles given by tests have to stay
// below those limits to lie on the image.
std::filesystem::path BlankImage()
{
    const quibtest::DrawnPage sheet(1700, 1500);
    return sheet.Save("blank.png");
}

// A blank page image for the page: the scripted recogniser reads nothing from it, only its answers.
void AddBlankImage(_ZS_OBJID header)
{
    // The path goes into g_image first, because the call after it reads the path from there and
    // not from an argument.
    g_image = BlankImage();
    AddPageImage(header);
}

// The page's text zone, its first zone that is not a table.
VimaTypedPtr<VimaPZone> TextZone(const CRTPageFormatter& formatter)
{
    // Converting a child to the typed pointer gives an empty pointer when the child is some other
    // kind of node, so the condition tests the kind first and reads the zone type after. The
    // result is a node of the open page, not a copy, and is empty when the page holds nothing but
    // tables.
    for (const VimaPtr& child : formatter.PhysPage()->Children())
        if (const VimaTypedPtr<VimaPZone> zone(child); zone && zone->m_zoneType != L_ZT_TABLE)
            return zone;
    return {};
}

// The text of every cell of the area's logical table, cell after cell.
std::vector<std::string> CellTexts(const CRTPageFormatter& formatter, const VimaPtr& area)
{
    // A null area, or one without a table below it, gives an empty list, which fails a comparison
    // with expected cells instead of crashing. Paragraphs within a cell are joined by " | ", so a
    // cell of two paragraphs reads "First line of the text | second line goes here", while a cell
    // without paragraphs gives an empty string and keeps its place in the list.
    std::vector<std::string> out;
    const VimaPtr table = area ? area->FindDescendantOfType(VN_LTABLE) : VimaPtr();
    if (!table)
        return out;
    for (const VimaPtr& cell : table->Children())
    {
        std::string text;
        for (const VimaPtr& para : cell->Children())
            if (para->GetType() == VN_LPARA)
                text +=
                    (text.empty() ? "" : " | ") + layout_outline::ParaText(*para, formatter.PhysPage()->m_letterArray);
        out.push_back(text);
    }
    return out;
}

// Collects the progress messages one client has heard, in the order the sink returns them, so that
// tests can compare the sequence and not just the number of messages.
std::vector<int32_t> ProgressValues(const HearingSink& sink)
{
    std::vector<int32_t> values;
    for (const ZFMMessage& message : sink.Heard(MI_Progress))
        values.push_back(IntAttr(message));
    return values;
}

// For commands that answer with several results whose number does not matter to the test. The
// check for an empty list is needed because std::all_of is true over an empty range, and a command
// that answered nothing would otherwise pass as a success.
bool AllOk(const std::vector<int>& codes)
{
    return !codes.empty() && std::all_of(codes.begin(), codes.end(), [](int code) { return code == RT_OK; });
}

// A formatted page with a blank page image, whose formatter asks the scripted recogniser.
class ScriptedRecognition : public ::testing::Test
{
protected:
    // The constructors delegate down to the one that takes the callback. A derived fixture
    // therefore chooses its drawing, its storage id and what is added to the source, and still
    // gets the module set-up in the last constructor's body.
    ScriptedRecognition() : ScriptedRecognition(FOUR_LINES, _ZS_OBJID{0x72u, 0, 1}) {}
    ScriptedRecognition(const char* drawing, _ZS_OBJID storage) : ScriptedRecognition(drawing, storage, &AddBlankImage)
    {
    }
    ScriptedRecognition(const char* drawing, _ZS_OBJID storage, void (*addToSource)(_ZS_OBJID))
        : page{drawing, storage, addToSource}
    {
        // FreeLibrary gives back just the reference taken by LoadLibraryA. The entry's address is
        // called after that, here and in the destructor, so the module has to be kept loaded by
        // something else in the process.
        HMODULE module = LoadLibraryA(scripted::MODULE_NAME);
        m_setScript = reinterpret_cast<scripted::SetScriptEntry>(GetProcAddress(module, scripted::SET_SCRIPT));
        FreeLibrary(module);
        // The module gets the address of the fixture's own script, not a copy. That is why a test
        // can replace script.answers between commands and find the calls made to the module in
        // script.calls.
        if (m_setScript != nullptr)
            m_setScript(&script);
        // The formatter can be absent when the page could not be set up. The constructor then goes
        // on without it, and Ready() reports the failure to the test.
        if (page.formatter)
            page.formatter->SetRecognitionModule(scripted::MODULE_NAME);
    }
    // The destructor body runs before the members are destroyed, so the module forgets the
    // script's address while the script still exists. Without this step the module would keep a
    // pointer into a dead fixture when the next test starts.
    ~ScriptedRecognition() override
    {
        if (m_setScript != nullptr)
            m_setScript(nullptr);
    }

    // A constructor cannot use gtest's fatal assertions, so set-up failures are gathered here and
    // each test asserts this first. The check for the image node matters as much as the others: a
    // page without an image fails recognition before the module is asked, and the tests would then
    // see failures for the wrong reason.
    bool Ready() const
    {
        return m_setScript != nullptr && page.Ready() && page.formatter->PhysPage()->FindChildByType(VN_PIMAGE);
    }

    // One answer: the lines found in the zone, as one text zone over the same box.
    static scripted::Answer Lines(const _ZS_RECT& box, std::vector<std::string> lines)
    {
        // The result code, progress and grid size keep their defaults here. Callers set them
        // afterwards when the answer has to fail, report progress or draw a table.
        scripted::Answer answer;
        answer.zones.push_back({L_ZT_TEXT, box, std::move(lines)});
        return answer;
    }

    // The script is declared before the page, so it is constructed earlier and destroyed later
    // than the page and its formatter, which use it through the module.
    scripted::Script script;
    EditorOnPage page;

private:
    scripted::SetScriptEntry m_setScript = nullptr;
};

} // namespace

// Runs the whole path of a contents change: command, call to the recogniser, area rebuilt from the
// answer, store written, then undo and redo. After each stage the stored page is compared with the
// open one, because the formatter updates both and either could lag behind.
TEST_F(ScriptedRecognition, NewZoneContentsRebuildTheAreaFromTheRecognisedLettersAndUndoTakesThemBack)
{
    ASSERT_TRUE(Ready());
    const VimaTypedPtr<VimaPZone> zone = TextZone(*page.formatter);
    const _ZS_RECT box = zone->m_shape.GetBoundingRect();
    script.answers = {Lines(box, {"Fresh words came", "from the image."})};
    const std::string before = page.Stored();
    // Taken before the commands as a baseline. An object opened and not closed on the way through
    // recognition would leave the count higher afterwards.
    const int32_t openObjects = ZeltoOpenObjectCount();

    // Setting the options brings no result message, hence the empty list. It has to come before
    // the contents change, whose call to the recogniser is where the options show up.
    EXPECT_EQ(page.Codes(WithIntAttr(Command(MI_SetOCRAttr, page.Page()), 0u, 0x2)), std::vector<int>{});
    EXPECT_EQ(page.Codes(WithIntAttr(Command(MI_ChangeZoneContent, zone->m_ownID), 0u, 5)), std::vector<int>{RT_OK});

    // The recogniser saw the zone with the command's contents and the client's options beside the formatter's.
    ASSERT_EQ(script.calls.size(), 1U);
    EXPECT_EQ(script.calls[0].contents, 5);
    EXPECT_EQ(script.calls[0].zoneType, L_ZT_TEXT);
    // The 0x2 sent by MI_SetOCRAttr is among the bits of 0x10103. The other bits, 0x10101, did not
    // come from the client, so this one comparison shows that the client's value is added to the
    // flags and does not replace them.
    EXPECT_EQ(script.calls[0].flags, 0x10103u);
    EXPECT_EQ(ZeltoOpenObjectCount(), openObjects);

    const std::string after = page.Stored();
    EXPECT_EQ(page.Open(), after);
    EXPECT_TRUE(page.OpenEqualsStored());
    EXPECT_NE(after.find("LPara \"Fresh words came from the image.\""), std::string::npos) << after;
    EXPECT_EQ(after.find("First line"), std::string::npos) << after;
    {
        // The page is loaded a second time from the store, so the contents value is read from what
        // was saved and not from the node the command worked on. The zone is found under its old
        // id: new contents keep the zone and replace what is in its area. The block drops this
        // copy before the undo.
        const LoadedPage loaded(page.Page());
        const VimaTypedPtr<VimaPZone> stored(loaded.registry->Find(zone->m_ownID));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->m_zoneContents, 5);
    }

    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), before);
    EXPECT_EQ(page.Open(), page.Stored());
    EXPECT_TRUE(page.OpenEqualsStored());
    EXPECT_EQ(page.Redo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), after);
    EXPECT_EQ(page.Open(), page.Stored());
    EXPECT_TRUE(page.OpenEqualsStored());
}

// Runs one command through five ways of not changing the page. The result code and the number of
// recogniser calls together show where it stopped: before the module was reached, or after its
// answer came back. In all five the stored text, the open page and the count of open objects must
// stay as they were.
TEST_F(ScriptedRecognition, RefusalsAndFailingRecognisersChangeNothing)
{
    ASSERT_TRUE(Ready());
    const VimaTypedPtr<VimaPZone> zone = TextZone(*page.formatter);
    const _ZS_OBJID zoneId = zone->m_ownID;
    const _ZS_RECT box = zone->m_shape.GetBoundingRect();
    // The failing answer still carries lines of text. Were the result code ignored, those words
    // would turn up on the page and the comparison with the stored text would catch them.
    scripted::Answer failing = Lines(box, {"never written"});
    failing.result = QUIB_ENGINE_ERROR;
    // Asking for the contents the zone already has is a success without a call, while an answer
    // without zones is a refusal after one call. The last case uses the page's own id, a real
    // object that is not a zone.
    const struct
    {
        const char* what;
        const char* module;
        scripted::Answer answer;
        int32_t contents;
        _ZS_OBJID target;
        std::vector<int> codes;
        size_t calls;
    } cases[] = {
        {"a failing recogniser", scripted::MODULE_NAME, failing, 5, zoneId, {RT_HANDLER_FAILED}, 1},
        {"no recogniser", "absentquib.dll", Lines(box, {"unread"}), 5, zoneId, {RT_HANDLER_FAILED}, 0},
        {"nothing recognised", scripted::MODULE_NAME, scripted::Answer{}, 5, zoneId, {RT_REFUSED}, 1},
        {"the contents it has", scripted::MODULE_NAME, Lines(box, {"unread"}), L_ZC_DEFAULT, zoneId, {RT_OK}, 0},
        {"no such zone", scripted::MODULE_NAME, Lines(box, {"unread"}), 5, page.Page(), {RT_HANDLER_FAILED}, 0},
    };
    const std::string before = page.Stored();
    const int32_t openObjects = ZeltoOpenObjectCount();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The script and the formatter are shared by all the cases, so the calls, the answer and
        // the module name are set afresh in each pass. Otherwise the absent module of the second
        // case would still be in force in the third.
        script.calls.clear();
        script.answers = {c.answer};
        page.formatter->SetRecognitionModule(c.module);
        EXPECT_EQ(page.Codes(WithIntAttr(Command(MI_ChangeZoneContent, c.target), 0u, c.contents)), c.codes);
        EXPECT_EQ(script.calls.size(), c.calls);
        EXPECT_EQ(page.Stored(), before);
        EXPECT_EQ(page.Open(), page.Stored());
        EXPECT_TRUE(page.OpenEqualsStored());
        EXPECT_EQ(ZeltoOpenObjectCount(), openObjects);
    }
}

// Progress is listened for at the viewer's sink, that is, at a client other than the one that sent
// the command. The values have to arrive complete and in the order the module reported them.
TEST_F(ScriptedRecognition, ProgressGoesToTheOtherClientsWhileTheRecogniserRunsOnly)
{
    ASSERT_TRUE(Ready());
    const VimaTypedPtr<VimaPZone> zone = TextZone(*page.formatter);
    scripted::Answer answer = Lines(zone->m_shape.GetBoundingRect(), {"Some words"});
    answer.progress = {20, 70, 100};
    script.answers = {answer};
    EXPECT_EQ(page.Codes(WithIntAttr(Command(MI_ChangeZoneContent, zone->m_ownID), 0u, 5)), std::vector<int>{RT_OK});
    EXPECT_EQ(ProgressValues(page.viewerSink), (std::vector<int32_t>{20, 70, 100}));

    // The recogniser has returned by now, so a direct call of the callback finds no run to report
    // for. It answers 0 and sends nothing: the viewer's count stays at the three messages heard
    // before.
    QuibProgress stray;
    stray.value = 50;
    EXPECT_EQ(RecognizeProgressCallback(&stray), 0);
    EXPECT_EQ(ProgressValues(page.viewerSink).size(), 3U);
}

// Follows four lines of text through two grids. The first comes from the parser with two rows, so
// lines one and two share a cell, as do three and four. The second is written into the store from
// outside with four rows, which gives each line its own cell. No letters are recognised at any
// point; the same ones are poured again.
TEST_F(ScriptedRecognition, TextBecomesATableAndANewGridPoursItIntoItsCellsUndoneInTwoSteps)
{
    ASSERT_TRUE(Ready());
    const std::string before = page.Stored();
    const VimaTypedPtr<VimaPZone> zone = TextZone(*page.formatter);
    const _ZS_OBJID zoneId = zone->m_ownID;
    scripted::Answer parsed;
    parsed.rows = 2;
    parsed.cols = 1;
    script.answers = {parsed};

    // The text zone turns into a table zone: its letters stay, and the parser draws two rows over them.
    ASSERT_TRUE(AllOk(page.Codes(WithIntAttr(Command(MI_ChangeZoneType, zoneId), 0u, L_ZT_TABLE))));
    ASSERT_EQ(script.calls.size(), 1U);
    EXPECT_EQ(script.calls[0].entry, "ParseTable");
    const VimaTypedPtr<VimaPZone> tableZone = page.formatter->FindZone(zoneId);
    ASSERT_TRUE(tableZone);
    const std::string asTable = page.Stored();
    EXPECT_EQ(CellTexts(*page.formatter, tableZone->m_pArea),
              (std::vector<std::string>{"First line of the text | second line goes here",
                                        "third line runs on | and the fourth ends it."}));

    // Another client gives the table one row a line in the store; the command follows it.
    _ZS_OBJID table{};
    // The table's id is asked from the store because the change is made the way another client
    // would make it, past the formatter. The formatter's open page knows nothing of the new rows
    // until the command below is sent.
    ASSERT_EQ(L_PZGetPTableId(zoneId, &table), ZE_OK);
    _ZS_SHAPE tableShape{};
    L_PTOpenPTable(table);
    L_PTGetShape(table, &tableShape);
    // The table is divided into four because the text has four lines. Integer division drops the
    // remainder: a height of 1003 gives rows of 250, and the last cell then ends 3 units above the
    // table's bottom.
    const int32_t rowHeight = (tableShape.boundingBox.bottom - tableShape.boundingBox.top) / 4;
    const std::vector<int32_t> heights(4, rowHeight);
    L_PTSetRows(table, 4, heights.data());
    for (int32_t row = 0; row < 4; ++row)
    {
        _ZS_OBJID cell{};
        // Setting the row heights is followed by giving each cell its own rectangle, so that grid
        // and cell shapes agree. With a row height of 250, row 2 runs from 500 to 750 below the
        // table's top. The full width of the table is kept, since there is one column.
        L_PTGetPCellInGrid(table, row, 0, &cell);
        _ZS_RECT box = tableShape.boundingBox;
        box.top += row * rowHeight;
        box.bottom = box.top + rowHeight;
        L_PCSetShape(cell, {box, 1, &box});
    }
    L_PTClosePTable(table);
    // The id list is empty because the command names just the zone; the new grid is read from the
    // store. The table has been closed before this, so the changes are complete when the formatter
    // looks at them.
    EXPECT_EQ(page.Codes(WithIdList(Command(MI_ChangeTableGrids, zoneId), {})), std::vector<int>{RT_OK});
    EXPECT_EQ(CellTexts(*page.formatter, page.formatter->FindZone(zoneId)->m_pArea),
              (std::vector<std::string>{"First line of the text", "second line goes here", "third line runs on",
                                        "and the fourth ends it."}));
    EXPECT_EQ(page.Open(), page.Stored());
    EXPECT_TRUE(page.OpenEqualsStored());
    EXPECT_EQ(page.Open(), page.Stored());
    EXPECT_TRUE(page.OpenEqualsStored());

    // The first undo must bring back the text stored before the other client wrote its rows,
    // although those rows were not written by the command itself. The second undo takes back the
    // change from text to table.
    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), asTable);
    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), before);
    EXPECT_EQ(page.Open(), page.Stored());
    EXPECT_TRUE(page.OpenEqualsStored());
}

// Cuts a table zone through the manager and checks that its table is made anew from the letters
// left over. The cut replaces the parsed table with another, so the test also looks for an old
// table left behind in the store, and for undo and redo moving between the two.
TEST_F(ScriptedRecognition, ATableZoneCutToOneRectangleIsParsedAgainIntoANewTableOverTheLettersLeft)
{
    ASSERT_TRUE(Ready());
    const _ZS_OBJID zoneId = TextZone(*page.formatter)->m_ownID;
    scripted::Answer twoRows;
    twoRows.rows = 2;
    twoRows.cols = 1;
    script.answers = {twoRows};
    ASSERT_TRUE(AllOk(page.Codes(WithIntAttr(Command(MI_ChangeZoneType, zoneId), 0u, L_ZT_TABLE))));
    const std::string asTable = page.Stored();
    const _ZS_RECT z = page.formatter->FindZone(zoneId)->m_shape.GetBoundingRect();

    // The last line is cut away below the table: the zone keeps one rectangle, and the parser, given the three
    // lines left, draws three rows over them. The old table leaves the store with its zone.
    scripted::Answer threeRows;
    threeRows.rows = 3;
    threeRows.cols = 1;
    // Turning the text into a table has already logged one ParseTable call. Clearing the log makes
    // the count below speak of the cut alone.
    script.calls.clear();
    script.answers = {threeRows};
    // Three line heights below the zone's top is where the fourth line begins, and the 10 units
    // less put the edge in the space above it. The first three lines stay whole on one side and
    // the fourth lies whole on the other.
    const int32_t lastLineTop = z.top + 3 * sketch::LINE_HEIGHT - 10;
    ZFMMessage cut = Command(MI_SubRect, page.Page());
    // The rectangle sticks out 50 units to the left, to the right and below. No thin strip of the
    // zone is left beside or under the cut, which would leave it with more than one rectangle.
    cut.AddAttr(0u, std::make_unique<ZFMRectMsgAttr>(MakeRect(z.left - 50, lastLineTop, z.right + 50, z.bottom + 50)));
    ASSERT_TRUE(AllOk(page.Codes(cut)));
    ASSERT_EQ(script.calls.size(), 1U);
    EXPECT_EQ(script.calls[0].entry, "ParseTable");
    EXPECT_EQ(script.calls[0].zoneType, L_ZT_TABLE);

    std::vector<VimaTypedPtr<VimaPZone>> tableZones;
    // The zone is looked for by type and not by its old id, as the cut may have put another zone
    // in its place. Collecting all table zones also shows whether the old one stayed on the page
    // beside the new.
    for (const VimaPtr& child : page.formatter->PhysPage()->Children())
        if (const VimaTypedPtr<VimaPZone> zone(child); zone && zone->m_zoneType == L_ZT_TABLE)
            tableZones.push_back(zone);
    ASSERT_EQ(tableZones.size(), 1U);
    const VimaTypedPtr<VimaPZone> cutZone = tableZones.front();
    EXPECT_EQ(cutZone->m_shape.GetBoundingRect().bottom, lastLineTop) << "a table zone ends where it was cut";
    const VimaPtr physicalTable = cutZone->FindChildByType(VN_PTABLE);
    ASSERT_TRUE(physicalTable);
    EXPECT_EQ(physicalTable->Children().size(), 3U) << "one cell a row";
    EXPECT_EQ(CellTexts(*page.formatter, cutZone->m_pArea),
              (std::vector<std::string>{"First line of the text", "second line goes here", "third line runs on"}));
    const std::string cutTable = page.Stored();
    EXPECT_EQ(cutTable.find("fourth"), std::string::npos) << cutTable;
    EXPECT_EQ(page.Open(), cutTable);
    EXPECT_TRUE(page.OpenEqualsStored());
    {
        // A fresh load shows what the store really holds. The open page could have let go of the
        // old table while the store still kept it.
        const LoadedPage loaded(page.Page());
        std::vector<VimaPtr> tables;
        for (const VimaPtr& child : loaded.Page().Children())
            if (const VimaPtr table = child->FindChildByType(VN_PTABLE); table)
                tables.push_back(table);
        ASSERT_EQ(tables.size(), 1U) << "the old table left the store";
        EXPECT_EQ(tables.front()->Children().size(), 3U);
    }

    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), asTable);
    EXPECT_EQ(page.Open(), asTable);
    EXPECT_TRUE(page.OpenEqualsStored());
    EXPECT_EQ(page.Redo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), cutTable);
    EXPECT_TRUE(page.OpenEqualsStored());
}

// Puts letters exactly where cells meet, the case in which a letter could be claimed by several
// cells or by none. It compares the letters before and after, not the cells' texts, because which
// cell a halved letter goes to is not what is being tested.
TEST_F(ScriptedRecognition, GridLinesThroughLettersPourEachLetterIntoOneCell)
{
    ASSERT_TRUE(Ready());
    const _ZS_OBJID zoneId = TextZone(*page.formatter)->m_ownID;
    scripted::Answer oneCell;
    oneCell.rows = 1;
    oneCell.cols = 1;
    script.answers = {oneCell};
    ASSERT_TRUE(AllOk(page.Codes(WithIntAttr(Command(MI_ChangeZoneType, zoneId), 0u, L_ZT_TABLE))));
    // Pouring into other cells changes the order of the letters and where lines break. The letters
    // are therefore sorted, and spaces and the " | " separators left out. A lost letter makes the
    // string shorter and a doubled one makes it longer.
    const auto sortedLetters = [&]
    {
        std::string all;
        for (const std::string& text : CellTexts(*page.formatter, page.formatter->FindZone(zoneId)->m_pArea))
            for (const char c : text)
                if (c != ' ' && c != '|')
                    all += c;
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::string before = sortedLetters();
    ASSERT_FALSE(before.empty());

    // A row line through the middle of the first line, a column line through the middle of its fifth letter: the
    // line's letters lie half in each row, and the fifth at the corner of four cells, a quarter in each.
    const LetterArray& letters = page.formatter->PhysPage()->m_letterArray;
    // The first 't' in the letter array is the last letter of "First", the fifth of the line. The
    // counter goes on rising at later ones, so the pointer is set once. It points into the open
    // page's array, so its coordinates are taken before the command can rebuild that array.
    const _ZS_LETTER* fifth = nullptr;
    int placed = 0;
    for (const _ZS_LETTER& letter : letters.Letters())
        if (letter.code == 't' && ++placed == 1)
            fifth = &letter;
    ASSERT_TRUE(fifth != nullptr);
    const int32_t rowLine = (fifth->top + fifth->bottom) / 2;
    const int32_t colLine = (fifth->left + fifth->right) / 2;
    _ZS_OBJID table{};
    ASSERT_EQ(L_PZGetPTableId(zoneId, &table), ZE_OK);
    _ZS_SHAPE tableShape{};
    L_PTOpenPTable(table);
    L_PTGetShape(table, &tableShape);
    const _ZS_RECT box = tableShape.boundingBox;
    // The two parts of each direction add up to the table's full size, so the outline stays as it
    // was. With a top of 1000, a bottom of 2000 and a row line at 1100 the heights are 100 and
    // 900.
    const int32_t heights[] = {rowLine - box.top, box.bottom - rowLine};
    const int32_t widths[] = {colLine - box.left, box.right - colLine};
    L_PTSetRows(table, 2, heights);
    L_PTSetCols(table, 2, widths);
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t col = 0; col < 2; ++col)
        {
            _ZS_OBJID cell{};
            L_PTGetPCellInGrid(table, row, col, &cell);
            // The rectangles share the grid lines and leave no gap between them. Cell (0, 1), for
            // example, runs from the column line to the right edge and from the top to the row
            // line.
            _ZS_RECT cellBox{col == 0 ? box.left : colLine, row == 0 ? box.top : rowLine,
                             col == 0 ? colLine : box.right, row == 0 ? rowLine : box.bottom};
            L_PCSetShape(cell, {cellBox, 1, &cellBox});
        }
    L_PTClosePTable(table);
    EXPECT_EQ(page.Codes(WithIdList(Command(MI_ChangeTableGrids, zoneId), {})), std::vector<int>{RT_OK});
    EXPECT_EQ(sortedLetters(), before) << "no letter lost or doubled";
    EXPECT_EQ(page.Open(), page.Stored());
    EXPECT_TRUE(page.OpenEqualsStored());
}

// The command reads the grid of the table in the zone, so it has nothing to do without one. Unlike
// a contents change, which answers RT_HANDLER_FAILED for an id that is not a zone, this command
// answers RT_REFUSED to both targets.
TEST_F(ScriptedRecognition, GridChangesThatCannotTakeTheTextAreRefusedUnchanged)
{
    ASSERT_TRUE(Ready());
    const VimaTypedPtr<VimaPZone> zone = TextZone(*page.formatter);
    const _ZS_OBJID zoneId = zone->m_ownID;
    const std::string before = page.Stored();
    // A text zone has no grid to follow, and an id that names no zone is refused the same way.
    for (const _ZS_OBJID target : {zoneId, page.Page()})
    {
        EXPECT_EQ(page.Codes(WithIdList(Command(MI_ChangeTableGrids, target), {})), std::vector<int>{RT_REFUSED});
        EXPECT_EQ(page.Stored(), before);
    }
}

// The one test here in which letters are really read from pixels. No scripted module is set on the
// formatter, so the one it uses by itself does the work. The test checks the words, the untouched
// text beside them and the progress heard by the other client.
TEST(RealRecognition, AnAutoZoneOverADrawnImageReadsItsWordsAndReportsProgress)
{
    quibtest::DrawnPage sheet(1700, 1500);
    sheet.Text("Quick brown words", quibtest::Face::Serif, 50, 150, 1000);
    sheet.Text("on a second line", quibtest::Face::Serif, 50, 150, 1080);
    // The path is set before the page is constructed, because the page's constructor is where
    // AddPageImage reads it.
    g_image = sheet.Save("auto-zone.png");
    EditorOnPage page{FOUR_LINES, _ZS_OBJID{0x73u, 0, 1}, &AddPageImage};
    ASSERT_TRUE(page.Ready());
    const int32_t openObjects = ZeltoOpenObjectCount();

    // Pixels at 300 dpi are 4.8 twips: the zone covers the two drawn lines and nothing of the sketch's text.
    VimaShape shape;
    // Divided by 4.8, the rectangle covers pixels 125 to 1250 across and about 917 to 1146 down.
    // The drawn lines start at 150 across and at 1000 and 1080 down, so there is some empty paper
    // around them.
    shape.AddRect(MakeRect(600, 4400, 6000, 5500));
    ZFMMessage command = Command(MI_CreateNewAutoZone, page.Page());
    command.AddAttr(0u, std::make_unique<ZFMShapeMsgAttr>(shape.AsStoreShape()));
    EXPECT_TRUE(AllOk(page.Codes(command)));

    const std::string stored = page.Stored();
    EXPECT_NE(stored.find("LPara \"Quick brown words\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("LPara \"on a second line\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("First line of the text"), std::string::npos) << stored;
    EXPECT_EQ(page.Open(), page.Stored());
    EXPECT_TRUE(page.OpenEqualsStored());
    const std::vector<int32_t> progress = ProgressValues(page.viewerSink);
    ASSERT_FALSE(progress.empty());
    // Equal neighbours are allowed, as std::is_sorted asks just that no value falls below the one
    // before it. The recogniser may repeat a value, but must not go back and has to end at 100.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(ZeltoOpenObjectCount(), openObjects);
}

namespace
{
// Stands in for the area formatter and fails when it is called. It has the signature
// SetAreaFormatter takes and throws a store result code, as an error from the store met during
// formatting would.
void FailingAreaFormatter(VimaPtr, VimaPtr, bool, FontMap*)
{
    throw ZE_REFUSED;
}
} // namespace

// Checks two failures at different depths. The parser fails before anything is replaced, so there
// is nothing to restore; the formatter fails in the middle of the work, so what was already done
// has to be rolled back.
TEST_F(ScriptedRecognition, FailuresOfTheParserAndTheFormatterLeaveThePageAsItWas)
{
    ASSERT_TRUE(Ready());
    const std::string before = page.Stored();
    const _ZS_OBJID zoneId = TextZone(*page.formatter)->m_ownID;

    // A parser that finds no table fails the retyping before any zone is replaced: the text stays whole.
    script.answers = {scripted::Answer{}};
    EXPECT_EQ(page.Codes(WithIntAttr(Command(MI_ChangeZoneType, zoneId), 0u, L_ZT_TABLE)),
              std::vector<int>{RT_HANDLER_FAILED});
    EXPECT_EQ(page.Stored(), before);
    EXPECT_EQ(page.Open(), before);
    EXPECT_TRUE(page.OpenEqualsStored());

    scripted::Answer parsed;
    parsed.rows = 2;
    parsed.cols = 1;
    script.answers = {parsed};
    ASSERT_TRUE(AllOk(page.Codes(WithIntAttr(Command(MI_ChangeZoneType, zoneId), 0u, L_ZT_TABLE))));
    const std::string asTable = page.Stored();

    // A formatter that throws while the new grid is formatted: what the command did is taken back at once, and
    // the command is one empty step, so that the next undo goes back past it without replaying anything.
    page.formatter->SetAreaFormatter(&FailingAreaFormatter);
    EXPECT_EQ(page.Codes(WithIdList(Command(MI_ChangeTableGrids, zoneId), {})), std::vector<int>{RT_HANDLER_FAILED});
    // The failing function is removed before the undo steps, so that they cannot fail because of
    // it.
    page.formatter->SetAreaFormatter(nullptr);
    EXPECT_EQ(page.Stored(), asTable);
    EXPECT_EQ(page.Open(), asTable);
    EXPECT_TRUE(page.OpenEqualsStored());
    // This undo takes back the failed command's empty step: it reports success and the page keeps
    // its table. It takes the next undo to reach the page as it was before the zone became a
    // table.
    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), asTable);
    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), before);
    EXPECT_EQ(page.Open(), before);
    EXPECT_TRUE(page.OpenEqualsStored());
}

// The page is made without the image callback, and the scripted fixture is not used. The zone
// itself is valid and the contents are new to it, so the missing image is what makes the command
// fail, and the stored page has to stay as it was.
TEST(RecognitionWithoutImage, AZoneOfAPageWithoutImageIsNotRecognised)
{
    EditorOnPage page{FOUR_LINES, _ZS_OBJID{0x74u, 0, 1}};
    ASSERT_TRUE(page.Ready());
    const std::string before = page.Stored();
    const _ZS_OBJID zoneId = TextZone(*page.formatter)->m_ownID;
    EXPECT_EQ(page.Codes(WithIntAttr(Command(MI_ChangeZoneContent, zoneId), 0u, 5)),
              std::vector<int>{RT_HANDLER_FAILED});
    EXPECT_EQ(page.Stored(), before);
}

namespace
{

// The wide space within each line is what makes this two areas side by side and not one; the first
// test using it asserts that there are two.
constexpr const char* SHORT_COLUMNS = R"(
    Left words here      Right words there
    and more left.       and more right.)";

class ScriptedTwoColumns : public ScriptedRecognition
{
protected:
    ScriptedTwoColumns() : ScriptedRecognition(SHORT_COLUMNS, _ZS_OBJID{0x75u, 0, 1}) {}

    // Gives the ids of the logical page's direct children, as a client would select them. Articles
    // are left out. The list is made anew at each call, since commands and undo may replace the
    // objects.
    std::vector<_ZS_OBJID> PageLevelIds() const
    {
        std::vector<_ZS_OBJID> ids;
        for (const VimaPtr& child : page.formatter->LogPage()->Children())
            if (child->GetType() != VN_LARTICLE)
                ids.push_back(child->m_ownID);
        return ids;
    }
    // Areas are collected at any depth below the logical page, so one nested in a group is counted
    // too. They are copied from the list that CollectOfType fills into a vector, which the tests
    // can count and take the first from.
    std::vector<VimaPtr> Areas() const
    {
        std::list<VimaPtr> areas;
        page.formatter->LogPage()->CollectOfType(VN_LAREA, areas);
        return {areas.begin(), areas.end()};
    }
};

} // namespace

// Sends the same selection through both commands that merge areas. Merging into text takes the
// letters already on the page and needs no recogniser; merging into a table needs the parser once,
// for the grid. Each undo must bring back the two areas, and the next part starts from them.
TEST_F(ScriptedTwoColumns, TwoAreasSideBySideBecomeOneTextAreaOrOneTableWithTheirLetters)
{
    ASSERT_TRUE(Ready());
    ASSERT_EQ(Areas().size(), 2U);
    const std::string before = page.Stored();

    // Nothing else lies within their bounding rectangle: one text area over it, holding both areas' text.
    EXPECT_TRUE(AllOk(page.Codes(WithIdList(Command(MI_CreateTextArea, page.Page()), PageLevelIds()))));
    const std::string asText = page.Stored();
    EXPECT_EQ(page.Open(), asText);
    EXPECT_TRUE(page.OpenEqualsStored());
    ASSERT_EQ(Areas().size(), 1U);
    // The merged area reads row by row across the two old ones.
    EXPECT_NE(asText.find("Left words here Right words there"), std::string::npos) << asText;
    EXPECT_NE(asText.find("and more left. and more right."), std::string::npos) << asText;
    EXPECT_TRUE(script.calls.empty()) << "the letters come from the page";
    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), before);
    EXPECT_EQ(Areas().size(), 2U);

    // As a table, the parser draws two rows over the letters of both, which are laid out row by row.
    scripted::Answer parsed;
    parsed.rows = 2;
    parsed.cols = 1;
    script.answers = {parsed};
    EXPECT_TRUE(AllOk(page.Codes(WithIdList(Command(MI_CreateTableArea, page.Page()), PageLevelIds()))));
    ASSERT_EQ(script.calls.size(), 1U);
    ASSERT_EQ(Areas().size(), 1U);
    EXPECT_EQ(CellTexts(*page.formatter, Areas().front()),
              (std::vector<std::string>{"Left words here Right words there", "and more left. and more right."}));
    EXPECT_EQ(page.Open(), page.Stored());
    EXPECT_TRUE(page.OpenEqualsStored());
    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), before);

    // A parser that finds no table fails the command before any area is replaced; the new zone and area made
    // for it are let go.
    script.answers = {scripted::Answer{}};
    // The command answers with two results, one for the failure and one RT_OK after it. AllOk
    // would hide which of them failed, so the list is compared as a whole.
    EXPECT_EQ(page.Codes(WithIdList(Command(MI_CreateTableArea, page.Page()), PageLevelIds())),
              (std::vector<int>{RT_HANDLER_FAILED, RT_OK}));
    EXPECT_EQ(page.Stored(), before);
    EXPECT_EQ(page.Open(), before);
    EXPECT_TRUE(page.OpenEqualsStored());

    // An area already of the kind asked for is left alone.
    const std::vector<int> same =
        page.Codes(WithIdList(Command(MI_CreateTextArea, page.Page()), {Areas().front()->m_ownID}));
    EXPECT_EQ(same, std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), before);
}

namespace
{

// Seeded sequences of the recognising and table commands, with undo and redo, against a model of the history:
// every bracketed command is one step, refused or not; undo of k steps gives the page of k steps back and redo
// the later one; the open page reads as the store does; no store object is left open.
class RecognitionSequence : public ScriptedTwoColumns
{
protected:
    // Starts the model afresh and then takes random steps. After each one the open page must read
    // as the store does, and the count of open objects must be back at the start. Undo and redo
    // are compared with the model inside Walk.
    void Run(unsigned seed, int steps)
    {
        m_random.seed(seed);
        // The first entry is the untouched page, reached when every command has been undone. From
        // here on m_history[m_done] is the text the store should hold.
        m_history = {page.Stored()};
        m_done = 0;
        const int32_t opens = ZeltoOpenObjectCount();
        for (int step = 0; step < steps; ++step)
        {
            // Of the ten values 0 is an undo, 1 a redo and the other eight are commands, so the
            // history grows faster than it is walked back and still gets cut off now and then by a
            // command after an undo.
            const int pick = Pick(0, 9);
            if (pick < 2)
                Walk(pick == 0);
            else
                Edit(pick);
            ASSERT_EQ(page.Open(), page.Stored()) << m_trail;
            ASSERT_EQ(ZeltoOpenObjectCount(), opens) << m_trail;
        }
    }

private:
    // Both ends are included. The generator gives the same numbers for a seed everywhere, but how
    // the distribution maps them is left to the standard library, so a seed repeats its sequence
    // only with the same library.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Picks any physical zone, table or text, so that commands also meet zones they do not suit.
    // The check for an empty list comes first because Pick would otherwise get a range from 0 to
    // -1.
    VimaTypedPtr<VimaPZone> SomeZone()
    {
        std::vector<VimaPtr> zones;
        for (const VimaPtr& child : page.formatter->PhysPage()->Children())
            if (child->GetType() == VN_PZONE)
                zones.push_back(child);
        return zones.empty() ? VimaTypedPtr<VimaPZone>() : VimaTypedPtr<VimaPZone>(zones[Pick(0, zones.size() - 1)]);
    }

    // Sends one random command and records it in the model, whatever its result. A refused or
    // failed command is a step too; it is stored as a second copy of the same page text.
    void Edit(int pick)
    {
        const VimaTypedPtr<VimaPZone> zone = SomeZone();
        // Without a zone the page's own id is sent, which makes the command one that has to be
        // turned down. The step still counts, so the sequence goes on.
        const _ZS_OBJID zoneId = zone ? zone->m_ownID : page.Page();
        // One answer has to serve whichever entry the command reaches: the lines for recognition,
        // and the grid of one row and two columns for the parser.
        scripted::Answer answer = Lines(zone ? zone->m_shape.GetBoundingRect() : _ZS_RECT{}, {"Some words", "more"});
        answer.rows = 1;
        answer.cols = 2;
        script.answers = {answer};
        ZFMMessage message;
        switch (pick)
        {
        case 2:
        case 3:
            message = WithIntAttr(Command(MI_ChangeZoneContent, zoneId), 0u, Pick(1, 6));
            break;
        case 4:
            message = WithIdList(Command(MI_CreateTextArea, page.Page()), PageLevelIds());
            break;
        case 5:
            message = WithIdList(Command(MI_CreateTableArea, page.Page()), PageLevelIds());
            break;
        case 6:
            message = WithIntAttr(Command(MI_ChangeZoneType, zoneId), 0u, Pick(0, 1) == 0 ? L_ZT_TEXT : L_ZT_TABLE);
            break;
        // Values 7, 8 and 9 all end here. The grid in the store has not been changed by anyone
        // before this command, so it either follows the table as it stands or is refused.
        default:
            message = WithIdList(Command(MI_ChangeTableGrids, zoneId), {});
            break;
        }
        const std::vector<int> codes = page.Codes(message);
        m_trail += "command " + std::to_string(static_cast<int>(message.GetId())) + ":";
        for (const int code : codes)
            m_trail += ' ' + std::to_string(code);
        m_trail += '\n';
        ASSERT_NE(codes, std::vector<int>{-1}) << "one result message";
        // A new command ends what could be redone, so the entries after the present one go before
        // the new one is added. With four entries and m_done at 1, two are kept, the new text
        // becomes entry 2 and m_done becomes 2.
        m_history.resize(m_done + 1);
        m_history.push_back(page.Stored());
        ++m_done;
    }

    // Moves one step through the history and compares the store with the model's entry for the new
    // position.
    void Walk(bool back)
    {
        const std::vector<int> codes = back ? page.Undo() : page.Redo();
        m_trail += back ? "undo\n" : "redo\n";
        ASSERT_EQ(codes, std::vector<int>{RT_OK}) << m_trail;
        // At either end of the history undo and redo still answer RT_OK, and the page stays as it
        // is, so the model must not move there. With three entries and m_done at 2, a redo finds 3
        // < 3 false and leaves m_done at 2.
        if (back && m_done > 0)
            --m_done;
        else if (!back && m_done + 1 < m_history.size())
            ++m_done;
        ASSERT_EQ(page.Stored(), m_history[m_done]) << m_trail;
    }

    std::mt19937 m_random;
    // The stored page's text after each step, with the starting page first. The list is never
    // empty once Run has begun, and m_done stays a valid index into it.
    std::vector<std::string> m_history;
    size_t m_done = 0;
    // A readable log of commands with their result codes and of undo and redo, printed with a
    // failed assertion so that the path to it can be followed.
    std::string m_trail;
};

} // namespace

TEST_F(RecognitionSequence, SeededSequencesKeepTheHistoryAndTheStoreInStep)
{
    ASSERT_TRUE(Ready());
    // The seed is fixed, so a failure can be met again by running the test once more.
    Run(20261229u, 90);
}

// There is no text under the new zone, so any words in it must come from the recogniser. The
// contents travel in the creating command itself, and no later command sets them.
TEST_F(ScriptedRecognition, ANewZoneOverEmptyPaperIsRecognisedWithTheCommandsContents)
{
    ASSERT_TRUE(Ready());
    // In pixels this is 1250 to about 1667 across and about 833 to 1042 down, so the zone lies
    // wholly on the 1700 by 1500 image.
    const _ZS_RECT box = MakeRect(6000, 4000, 8000, 5000);
    script.answers = {Lines(box, {"Drawn words"})};
    VimaShape shape;
    shape.AddRect(box);
    ZFMMessage command = Command(MI_CreateNewTextZones, page.Page());
    command.AddAttr(0u, std::make_unique<ZFMShapeMsgAttr>(shape.AsStoreShape()));
    // The shape is attribute 0 and the contents are attribute 3. The message is moved into the
    // helper and comes back with the attribute added, so its shape is kept.
    command = WithIntAttr(std::move(command), 3u, 4);
    EXPECT_TRUE(AllOk(page.Codes(command)));
    ASSERT_EQ(script.calls.size(), 1U);
    EXPECT_EQ(script.calls[0].contents, 4);
    // The recogniser is given the zone in the same coordinates as the command's shape, not in
    // pixels.
    EXPECT_EQ(script.calls[0].zone.left, box.left);
    const std::string stored = page.Stored();
    EXPECT_NE(stored.find("LPara \"Drawn words\""), std::string::npos) << stored;
    EXPECT_EQ(page.Open(), stored);
    EXPECT_TRUE(page.OpenEqualsStored());
}

namespace
{

// Two columns with a small graphic zone in the gutter between them.
class ScriptedColumnsAroundAZone : public ScriptedRecognition
{
protected:
    ScriptedColumnsAroundAZone()
        : ScriptedRecognition(SHORT_COLUMNS, _ZS_OBJID{0x77u, 0, 1},
                              [](_ZS_OBJID header)
                              {
                                  // The image is added first and the graphic zone after it, both
                                  // in the source before the page is formatted. The lambdas
                                  // capture nothing, which lets the outer one be passed as the
                                  // plain function pointer the fixture takes.
                                  AddBlankImage(header);
                                  ChangePhysicalPage(header,
                                                     [](_ZS_OBJID physical)
                                                     {
                                                         const _ZS_OBJID zone = L_PPGAddPZone(physical);
                                                         _ZS_RECT box = MakeRect(3900, 1500, 4200, 1700);
                                                         L_PZSetType(zone, L_ZT_GRAPHIC);
                                                         L_PZSetShape(zone, {box, 1, &box});
                                                         L_PZClosePZone(zone);
                                                     });
                              })
    {
    }

    // The page-level objects that hold text areas only.
    std::vector<_ZS_OBJID> TextObjects() const
    {
        // The graphic zone's area must stay out of the selection, or it would no longer be another
        // zone that the new shape runs into. A group counts when all the areas below it are text
        // areas.
        std::vector<_ZS_OBJID> ids;
        for (const VimaPtr& child : page.formatter->LogPage()->Children())
        {
            std::list<VimaPtr> areas;
            child->CollectOfType(VN_LAREA, areas);
            // A child that is itself an area is added by hand, so that it is judged like a group
            // with one area in it.
            if (child->GetType() == VN_LAREA)
                areas.push_back(child);
            // An object without areas has to be ruled out first, since std::all_of would accept
            // it.
            if (!areas.empty() &&
                std::all_of(areas.begin(), areas.end(),
                            [](const VimaPtr& area) { return VimaTypedPtr<VimaLArea>(area)->m_Type == L_AREA_TEXT; }))
                ids.push_back(child->m_ownID);
        }
        return ids;
    }
};

} // namespace

TEST_F(ScriptedColumnsAroundAZone, ASelectionWhoseNewShapeReachesAnotherZoneIsRefusedUnchanged)
{
    ASSERT_TRUE(Ready());
    const std::string before = page.Stored();
    ASSERT_FALSE(TextObjects().empty()) << before;
    // A table may not reach other zones even with its bounding rectangle. A text area keeps the two columns'
    // own rectangles at first, but made one region they close the gutter over the graphic zone's area, which the
    // new area would take from it: that is refused as well.
    for (const ZFMMessageId id : {MI_CreateTableArea, MI_CreateTextArea})
    {
        // The refusal is about the message's selection and not about a failed step, hence
        // RT_BAD_ATTRIBUTES. As in the other failing area command, a second result, RT_OK, follows
        // it.
        EXPECT_EQ(page.Codes(WithIdList(Command(id, page.Page()), TextObjects())),
                  (std::vector<int>{RT_BAD_ATTRIBUTES, RT_OK}));
        EXPECT_EQ(page.Stored(), before);
        EXPECT_EQ(page.Open(), before);
        EXPECT_TRUE(page.OpenEqualsStored());
    }
    // For the table command this shows that the shape is checked before the parser is asked.
    EXPECT_TRUE(script.calls.empty());
}

namespace
{

// Two columns over a wide paragraph, with the stored objects below: the columns' areas each get a group of its
// own kind nested in their area groups.
class ScriptedNestedGroups : public ScriptedRecognition
{
protected:
    // The nested groups have to be in the source before the page is formatted, so they are added
    // in the callback, after the image.
    ScriptedNestedGroups()
        : ScriptedRecognition(R"(
    Left words here      Right words there
    and more left.       and more right.

    A wide paragraph below runs across
    the page and ends here.)",
                              _ZS_OBJID{0x78u, 0, 1},
                              [](_ZS_OBJID header)
                              {
                                  AddBlankImage(header);
                                  AddPhysicalObjects(header);
                              })
    {
    }
};

} // namespace

TEST_F(ScriptedNestedGroups, NewContentsTakeTheGroupsNestedInTheAreasGroupWithTheOldContent)
{
    ASSERT_TRUE(Ready());
    const std::string before = page.Stored();
    // Makes sure that the nested group is there to begin with. Without this the check for its
    // absence further down would also pass on a page that never had one.
    ASSERT_NE(before.find("LGroup 18: \"Left\""), std::string::npos) << before;
    VimaTypedPtr<VimaPZone> zone;
    // The left column's zone is found by how its first paragraph begins. Zones without an area and
    // areas without a paragraph are passed over, so neither is dereferenced.
    for (const VimaPtr& child : page.formatter->PhysPage()->Children())
        if (const VimaTypedPtr<VimaPZone> candidate(child); candidate && candidate->m_pArea)
            if (const VimaPtr para = candidate->m_pArea->FindChildByType(VN_LPARA);
                para && layout_outline::ParaText(*para, page.formatter->PhysPage()->m_letterArray).starts_with("Left"))
                zone = candidate;
    ASSERT_TRUE(zone);
    script.answers = {Lines(zone->m_shape.GetBoundingRect(), {"Fresh words"})};

    // The old paragraph goes and so does the group nested around it; the area's group holds the new one.
    EXPECT_EQ(page.Codes(WithIntAttr(Command(MI_ChangeZoneContent, zone->m_ownID), 0u, 5)), std::vector<int>{RT_OK});
    const std::string after = page.Stored();
    // The group around the area keeps its type and now holds the recognised words, while the group
    // nested in it is gone together with the paragraph it enclosed.
    EXPECT_NE(after.find("  LGroup 17: \"Fresh\"\n"), std::string::npos) << after;
    EXPECT_EQ(after.find("LGroup 18: \"Left\""), std::string::npos) << after;
    EXPECT_TRUE(page.OpenEqualsStored());

    page.ExpectUndoAndRedo(before, after);
}

TEST_F(ScriptedNestedGroups, AnAreaFormattedAgainAfterACutTakesTheGroupsNestedInItsGroupWithTheOldContent)
{
    ASSERT_TRUE(Ready());
    const std::string before = page.Stored();
    ASSERT_NE(before.find("LGroup 18: \"Left\""), std::string::npos) << before;
    VimaPtr area;
    // Here the logical area itself is needed, not its zone, and only the page's direct children
    // are looked at. Nodes that are not areas give an empty pointer and fall out of the condition.
    for (const VimaPtr& node : page.formatter->LogPage()->Children())
        if (const VimaPtr para = node->GetType() == VN_LAREA ? node->FindChildByType(VN_LPARA) : VimaPtr();
            para && layout_outline::ParaText(*para, page.formatter->PhysPage()->m_letterArray).starts_with("Left"))
            area = node;
    ASSERT_TRUE(area);

    // The area gives up its second line and is formatted again from the first.
    const _ZS_RECT box = area->m_shape.GetBoundingRect();
    // The lower half of the box is cut off. For a box from 1000 to 1600 the cut starts at 1300,
    // which takes the second of the two lines.
    const VimaShape cut(MakeRect(box.left, box.top + (box.bottom - box.top) / 2, box.right, box.bottom));
    CRTUndoList& undo = page.formatter->UndoList();
    // The area is reformatted by a direct call and not by a command, so the test does the
    // bracketing: it drops what could be redone, then opens and closes a step. Without the begin
    // and end marks the undo below would have no single step to take back.
    undo.TruncateRedo();
    undo.PushBegin();
    page.formatter->ReformatArea(area, &cut);
    undo.PushEnd();
    // Only the other column's nested group is left.
    const std::string after = page.Stored();
    // The first group of this kind in the text has to be the one that starts with "Right"; a group
    // left over in the other column before it would make the two positions differ. The line after
    // it looks for a second one, starting just past the first.
    EXPECT_EQ(after.find("LGroup 18:"), after.find("LGroup 18: \"Right\"")) << after;
    EXPECT_EQ(after.find("LGroup 18:", after.find("LGroup 18:") + 1), std::string::npos) << after;
    EXPECT_TRUE(page.OpenEqualsStored());

    EXPECT_EQ(page.Undo(), std::vector<int>{RT_OK});
    EXPECT_EQ(page.Stored(), before);
    EXPECT_TRUE(page.OpenEqualsStored());
}

namespace
{

// Four lines whose zone is a table zone without grid.
class ScriptedTableZoneWithoutGrid : public ScriptedRecognition
{
protected:
    ScriptedTableZoneWithoutGrid()
        : ScriptedRecognition(FOUR_LINES, _ZS_OBJID{0x76u, 0, 1},
                              [](_ZS_OBJID header)
                              {
                                  AddBlankImage(header);
                                  ChangePhysicalPage(header,
                                                     [](_ZS_OBJID physical)
                                                     {
                                                         // Retypes the first zone the iterator gives. The id
                                                         // has to be fetched before the zone can be opened,
                                                         // and the type is set only if both worked. No table
                                                         // is created, so the zone says it is a table but has
                                                         // no grid.
                                                         L_PPGInitPZoneIterator(physical, nullptr, false);
                                                         _ZS_OBJID zone{};
                                                         L_OBJTYPE type{};
                                                         if (L_PPGNextPZoneId(physical, &zone, &type) == ZE_OK &&
                                                             L_PZOpenPZone(zone) == ZE_OK)
                                                         {
                                                             L_PZSetType(zone, L_ZT_TABLE);
                                                             L_PZClosePZone(zone);
                                                         }
                                                     });
                              })
    {
    }
};

} // namespace

// A zone marked as a table but without one has no cells to put recognised text into. The contents
// it already has are accepted as no change, while any other value is refused without asking the
// recogniser.
TEST_F(ScriptedTableZoneWithoutGrid, NewContentsAreRefusedAndItsOwnContentsAreNoChange)
{
    ASSERT_TRUE(Ready());
    const VimaPtr zoneNode = page.formatter->PhysPage()->FindChildByType(VN_PZONE);
    ASSERT_TRUE(zoneNode);
    const VimaTypedPtr<VimaPZone> zone(zoneNode);
    // These two checks confirm the odd state the fixture set up, a table zone with no physical
    // table, survived the formatting of the page. On an ordinary zone the results below would mean
    // something else.
    ASSERT_EQ(zone->m_zoneType, L_ZT_TABLE);
    ASSERT_FALSE(zone->FindChildByType(VN_PTABLE));
    const std::string before = page.Stored();
    EXPECT_EQ(page.Codes(WithIntAttr(Command(MI_ChangeZoneContent, zone->m_ownID), 0u, zone->m_zoneContents)),
              std::vector<int>{RT_OK});
    // Adding one to the present contents gives a value that differs from it whatever the zone
    // started with, so the command cannot end early as no change.
    EXPECT_EQ(page.Codes(WithIntAttr(Command(MI_ChangeZoneContent, zone->m_ownID), 0u, zone->m_zoneContents + 1)),
              std::vector<int>{RT_REFUSED});
    EXPECT_TRUE(script.calls.empty());
    EXPECT_EQ(page.Stored(), before);
}
