// The text passes of the page formatter: whole pages keep every letter once and their paragraphs tile the letter
// array; table columns get decimal tabs; drop letters become drop-cap formats.
#include "Formatter/Formatter.h"
#include "Formatter/PageFormatter/AreaParagraphFormats.h"
#include "Formatter/PageFormatter/CellAlignment.h"
#include "Formatter/PageFormatter/DropCaps.h"
#include "Formatter/PageFormatter/FmtArea.h"
#include "Formatter/PageFormatter/IrregularParagraphs.h"
#include "Formatter/PageFormatter/LineBlocks.h"
#include "Formatter/PageFormatter/ParagraphBuilding.h"
#include "Formatter/PageFormatter/TabPhases.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Tests/Formatter/PageFormatter/KeptLetters.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLCell.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr uint16_t SPACE = 0x20;

// Between them the sketches give text in two columns, a title above two paragraphs and a list, and
// a single line. They are raw strings, so line breaks and leading spaces are part of the drawing;
// re-indenting one changes the string that is laid out.
const char* const PAGES[] = {
    R"(
    First paragraph runs on      The second column
    to its second line.          starts here.)",
    R"(
                 A Centred Title

    The first paragraph is justified and runs on
    over three lines of text that end at the same
    place on the right.

    The second one follows after a blank line and
    it is short.

    - a first item
    - a second item)",
    R"(
    One line alone)",
};
} // namespace

TEST(TextPasses, EveryLetterAppearsOnceAndParagraphsTileTheLetters)
{
    for (const char* drawing : PAGES)
    {
        const _ZS_OBJID source = PageFromSketch(drawing);
        const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
        // An assertion, because the letter comparison below has nothing to say about a target
        // whose formatting failed. The drawing is printed to show which page it was.
        ASSERT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK) << drawing;
        ExpectEveryLetterOnceInTiledParagraphs(source, target, drawing);
        L_CloseZeltoPage(target);
        L_CloseZeltoPage(source);
    }
}

namespace
{
// Builds a letter from its corner and size. The baseline is an offset that depends on the height
// alone: a letter 240 high gets 180 wherever it stands, so equal letters placed a distance apart
// vertically have baselines the same distance apart.
_ZS_LETTER Letter(uint16_t code, int32_t left, int32_t top, int32_t width, int32_t height, uint32_t font = 1)
{
    _ZS_LETTER l;
    l.left = left;
    l.top = top;
    l.right = left + width;
    l.bottom = top + height;
    l.code = code;
    l.baseline = static_cast<int16_t>(height * 3 / 4);
    l.font = font;
    return l;
}

// A measured line of the text at (left, top), letters 100 wide and 240 high; letters listed in dropped are set
// in font 7.
VimaPtr Line(const std::string& text, int32_t left, int32_t top, const std::string& dropped = "")
{
    std::vector<_ZS_LETTER> letters;
    for (size_t i = 0; i < text.size(); ++i)
        letters.push_back(Letter(static_cast<uint16_t>(text[i]), left + 100 * static_cast<int32_t>(i), top, 100, 240,
                                 i < dropped.size() && dropped[i] == 'd' ? 7u : 1u));
    const VimaPtr node(new FmtTextLine());
    auto& line = static_cast<FmtTextLine&>(*node);
    // The letters go in before the geometry is computed, since the measures come from them. Tests
    // that need other measures overwrite the fields after this function has returned.
    SetLetters(line, letters);
    ComputeGeometry(line, nullptr);
    return node;
}

// Adds the lines in the order given, which becomes the order of the paragraph's children, and then
// hangs the paragraph under the parent. A refused line is reported with EXPECT_TRUE because
// GoogleTest's ASSERT macros cannot be used in a function that returns a value.
VimaPtr ParaOf(std::initializer_list<VimaPtr> lines, const VimaPtr& parent)
{
    const VimaPtr node(new FmtPara());
    for (const VimaPtr& line : lines)
        EXPECT_TRUE(AddLine(static_cast<FmtPara&>(*node), line));
    parent->AddChild(node);
    return node;
}

// The cast is unchecked, so the node must really be a paragraph; a line that still hangs loose in
// an area must go through AsLine instead.
const FmtPara& AsPara(const VimaPtr& node)
{
    return static_cast<const FmtPara&>(*node);
}

// A table of one column: a header in row 0, then one row for each decimal point passed in. paras
// runs parallel to the rows, so index 0 is the header and the paragraph of decimalPoints[i] is
// paras[i + 1].
struct TableFixture
{
    explicit TableFixture(const std::vector<int32_t>& decimalPoints)
    {
        auto& t = static_cast<VimaLTable&>(*table);
        t.m_grid.m_rows = static_cast<int32_t>(decimalPoints.size()) + 1;
        t.m_grid.m_cols = 1;
        AddCell(0, "Price", 0);
        for (size_t i = 0; i < decimalPoints.size(); ++i)
            AddCell(static_cast<int32_t>(i) + 1, "12.50", decimalPoints[i]);
    }
    ~TableFixture() { table->ReleaseTree(); }

    // Rows are 300 apart and 240 high. The five-letter texts start 300 inside the cell, so they
    // cover 800 to 1300 in a cell from 500 to 2500, the same in each row; what differs between the
    // rows is the decimal position.
    void AddCell(int32_t row, const std::string& text, int32_t decimalPoint)
    {
        const VimaPtr cell(new VimaLCell(table));
        table->AddChild(cell);
        auto& c = static_cast<VimaLCell&>(*cell);
        c.m_origRow = row;
        c.m_shape.SetRect(CELL_LEFT, 1000 + 300 * row, CELL_LEFT + 2000, 1240 + 300 * row);
        const VimaPtr para = ParaOf({Line(text, CELL_LEFT + 300, 1000 + 300 * row)}, cell);
        auto& p = static_cast<FmtPara&>(*para);
        // A decimal point of 0 stands for none and leaves the paragraph's decimal fields as they
        // were constructed. Other values are page positions, not distances from the cell's left
        // edge, and are written straight into the paragraph, so they need not match where the '.'
        // stands in the text.
        if (decimalPoint != 0)
        {
            p.m_decimalAlign = FMT_DECIMAL_ALIGN_FOUND;
            p.m_decimalPos = decimalPoint;
            p.m_hasDecimalPos = 1;
        }
        paras.push_back(para);
    }

    static constexpr int32_t CELL_LEFT = 500;
    VimaPtr table{new VimaLTable(nullptr)};
    std::vector<VimaPtr> paras;
};
} // namespace

// The mean of 1000, 1030 and 1040 is 1023 in whole numbers, and the farthest point lies 23 from
// it. The tab is stored relative to the cell, hence 1023 - 500 = 523.
TEST(CellAlignment, ThreeAgreeingDecimalPointsGiveADecimalTabAtTheirMean)
{
    const TableFixture t({1000, 1030, 1040});
    AlignCellParagraphs(t.table);
    for (size_t i = 1; i < t.paras.size(); ++i)
    {
        const FmtPara& p = AsPara(t.paras[i]);
        EXPECT_EQ(static_cast<const VimaLCell&>(*p.m_Parent).m_alignment, L_ALIGN_DECIMAL);
        // The decimal alignment belongs to the cell and the tab stop, while the paragraph itself
        // is aligned left so that the tab can place the number.
        EXPECT_EQ(p.m_Format.alignment, L_ALIGN_LEFT);
        ASSERT_EQ(p.Children().size(), 1u) << "the line stays in its paragraph";
        const auto tabs = p.m_Format.Tabs();
        ASSERT_EQ(tabs.size(), 1u);
        EXPECT_EQ(tabs[0], (_ZS_TABSTOP{1023 - TableFixture::CELL_LEFT, L_ALIGN_DECIMAL, L_LEADER_NOT}));
    }
    // The header has no decimal point: it is aligned by its own place in the cell (300 from the left).
    EXPECT_EQ(AsPara(t.paras[0]).m_Format.alignment, L_ALIGN_LEFT);
}

// Here the mean is about 1077 and the last point lies some 123 beyond it. One outlier costs the
// whole column its decimal tabs, including the two rows that agree, but each paragraph must still
// come out with an alignment set.
TEST(CellAlignment, APointTooFarFromTheOthersLeavesTheColumnWithoutDecimalTabs)
{
    const TableFixture t({1000, 1030, 1200});
    AlignCellParagraphs(t.table);
    for (size_t i = 1; i < t.paras.size(); ++i)
    {
        EXPECT_NE(static_cast<const VimaLCell&>(*t.paras[i]->m_Parent).m_alignment, L_ALIGN_DECIMAL);
        EXPECT_TRUE(AsPara(t.paras[i]).m_Format.Tabs().empty());
        EXPECT_TRUE(AsPara(t.paras[i]).m_Format.IsSet(L_PF_ALIGNMENT));
    }
}

// A centred bucket keeps its paragraphs in the buckets of the other side: the right bucket that wins next aligns
// the ones it holds at the right again, at the indent that leaves them where they stand.
TEST(CellAlignment, ParagraphsOfACentredBucketStayInTheirOtherSideBuckets)
{
    const VimaPtr table(new VimaLTable(nullptr));
    auto& t = static_cast<VimaLTable&>(*table);
    constexpr int32_t LEFT = 500, RIGHT = 2500, ROW = 300;
    // Gaps to the cell's left and right edges: the smallest of each is 600, the others lie that far beyond it.
    const std::vector<std::pair<int32_t, int32_t>> gaps{{600, 600}, {680, 720}, {685, 715}, {800, 600}, {600, 600}};
    t.m_grid.m_rows = static_cast<int32_t>(gaps.size()) + 1;
    t.m_grid.m_cols = 1;
    std::vector<VimaPtr> paras;
    for (int32_t row = 0; row <= static_cast<int32_t>(gaps.size()); ++row)
    {
        const VimaPtr cell(new VimaLCell(table));
        table->AddChild(cell);
        static_cast<VimaLCell&>(*cell).m_origRow = row;
        cell->m_shape.SetRect(LEFT, 1000 + ROW * row, RIGHT, 1240 + ROW * row);
        // Row 0 is the header and has no entry in gaps; its own gaps of 100 and 1000 keep it well
        // away from the 600 shared by the others.
        const auto [left, right] = row == 0 ? std::pair{100, 1000} : gaps[static_cast<size_t>(row - 1)];
        const std::string text(static_cast<size_t>((RIGHT - LEFT - left - right) / 100), 'a');
        paras.push_back(ParaOf({Line(text, LEFT + left, 1000 + ROW * row)}, cell));
    }
    AlignCellParagraphs(table);
    const auto alignment = [&](size_t row) { return AsPara(paras[row]).m_Format.alignment; };
    // Row 1 has 600 on both sides, so it suits the centre as well as the right gap it shares with
    // rows 4 and 5. Rows 2 and 3 are nearly balanced but have right gaps of 720 and 715, so they
    // stay centred.
    EXPECT_EQ(alignment(1), L_ALIGN_RIGHT) << "centred first, then aligned by its right bucket";
    // An indent of 600 from the cell's right edge at 2500 puts the text's end at 1900, where it
    // already was.
    EXPECT_EQ(AsPara(paras[1]).m_Format.rightIndent, 600);
    EXPECT_EQ(alignment(2), L_ALIGN_CENTERED);
    EXPECT_EQ(alignment(3), L_ALIGN_CENTERED);
    EXPECT_EQ(alignment(4), L_ALIGN_RIGHT);
    EXPECT_EQ(alignment(5), L_ALIGN_RIGHT);
    table->ReleaseTree();
}

// The second paragraph runs on from the first into the area's next rectangle: it is joined into the first, which
// takes its lines, and leaves the area.
TEST(IrregularParagraphs, AContinuedParagraphIsJoinedIntoTheOneBeforeIt)
{
    const VimaPtr area(new FmtArea());
    area->m_shape.SetRect(1000, 1000, 3000, 1240);
    area->m_shape.AddRect(MakeRect(1000, 1240, 2500, 1480));
    const VimaPtr first = ParaOf({Line("runs on to", 1000, 1000)}, area);
    const VimaPtr second = ParaOf({Line("the next", 1000, 1240)}, area);
    // The continuation is marked by hand, so this test covers the joining alone. The test at the
    // end of the file leaves m_continues untouched and calls SetParagraphEndLines before the join.
    static_cast<FmtPara&>(*second).m_continues = -1;
    std::list<VimaPtr> areas{area};
    IrrergularParas(areas);
    ASSERT_EQ(area->Children().size(), 1u);
    EXPECT_EQ(area->Children().front(), first);
    EXPECT_EQ(first->Children().size(), 2u);
    // The lines are moved, not copied: the first paragraph holds both and the second is left
    // without children. The second can still be examined through the test's own pointer after
    // leaving the area.
    EXPECT_TRUE(second->Children().empty());
    area->ReleaseTree();
}

namespace
{
// Supplies what FormatDropCaps works on: a drop-cap font, the list of areas and a frame that may
// hold one of them. Tests add areas and paragraphs first and then call Run, which may take areas
// out of the list.
struct DropFixture
{
    DropFixture()
    {
        const VimaPtr font(new VimaPFont(nullptr));
        auto& f = static_cast<VimaPFont&>(*font);
        // The key must equal the font number that Line and Letter give to drop letters, which is 7
        // here; the ordinary letters use font 1.
        f.m_fontKey = 7;
        f.m_pFont.subSuperScript = L_SU_DROPCAP;
        f.m_pFont.highLetterSize = 600;
        dropFonts.push_back(font);
    }
    // Releases the areas still listed and whatever still hangs under the frame. An area that Run
    // has removed from both is reached by neither step, so the test that causes this has to
    // release it itself.
    ~DropFixture()
    {
        for (const VimaPtr& a : areas)
            a->ReleaseTree();
        frame->ReleaseTree();
    }
    VimaPtr Area(const VimaPtr& parent = nullptr)
    {
        const VimaPtr area(new FmtArea());
        if (parent)
            parent->AddChild(area);
        area->m_shape.SetRect(0, 0, 5000, 5000);
        areas.push_back(area);
        return area;
    }
    void Run() { FormatDropCaps(dropFonts, nullptr, areas, defrun); }

    std::list<VimaPtr> dropFonts;
    std::list<VimaPtr> areas;
    VimaPtr frame{new VimaLFramed(nullptr)};
    VimaPtr defrun;
};
} // namespace

TEST(DropCaps, LeadingDropLettersBecomeTheParagraphsDropCap)
{
    struct Case
    {
        const char* first;
        const char* dropped;
        int32_t charNumber;
    } const cases[] = {{"A drop cap ", "d", 1}, {"AB drop cap ", "dd", 2}};
    for (const Case& c : cases)
    {
        DropFixture f;
        // The second line is built to the same length as the first: "A drop cap " has 11
        // characters, so it becomes ten x and a space, and both lines end at the same right edge.
        const VimaPtr para = ParaOf(
            {Line(c.first, 1000, 1000, c.dropped), Line(std::string(std::strlen(c.first) - 1, 'x') + " ", 1000, 1300)},
            f.Area());
        f.Run();
        const VimaParaFormat& format = AsPara(para).m_Format;
        ASSERT_TRUE(format.IsSet(L_PF_DROPCAP)) << c.first;
        EXPECT_EQ(format.dropCapType, L_DROP_DROPPED);
        EXPECT_EQ(format.charNumber, c.charNumber);
        // The 600 is the highLetterSize set on the fixture's font; the drop letters themselves are
        // 240 high, like the rest of the text.
        EXPECT_EQ(format.dropCapExtra, 600);
        EXPECT_EQ(format.dropCapDistance, 100) << "one space between the drop letters and the text";
    }
}

TEST(DropCaps, OnlyDropLettersThatOpenALaterLineMoveToTheFirstLine)
{
    DropFixture f;
    const VimaPtr first = Line("first line ", 1000, 1000);
    const VimaPtr mid = Line("aXb rest ", 1000, 1300, " d");
    const VimaPtr open = Line("Yes rest ", 1000, 1600, "d");
    const VimaPtr para = ParaOf({first, mid, open}, f.Area());
    f.Run();
    const auto& firstLetters = static_cast<FmtTextLine&>(*first).m_letters;
    // The first line had 11 letters and gains the Y in front. The X of the middle line is also in
    // the drop font, but an ordinary letter stands before it, so that line keeps its 9 letters.
    ASSERT_EQ(firstLetters.size(), 12u);
    EXPECT_EQ(firstLetters[0].code, 'Y');
    EXPECT_EQ(static_cast<FmtTextLine&>(*mid).m_letters.size(), 9u) << "a mid-line drop letter stays";
    EXPECT_EQ(static_cast<FmtTextLine&>(*open).m_letters.front().code, 'e');
    EXPECT_TRUE(AsPara(para).m_Format.IsSet(L_PF_DROPCAP));
}

TEST(DropCaps, ASeparateDropCapJoinsTheTextBesideItAndItsAreaLeavesItsFrame)
{
    DropFixture f;
    // The drop letter, 400 wide and 480 high, alone in an area inside a frame.
    const VimaPtr alone = f.Area(f.frame);
    const VimaPtr dropLine(new FmtTextLine());
    auto& s = static_cast<FmtTextLine&>(*dropLine);
    // The W covers 100 to 500 across and 1000 to 1480 down, and its space ends at 550, where the
    // text beside it begins. The expected distance of 50 is that gap between 500 and 550.
    SetLetters(s, std::vector{Letter('W', 100, 1000, 400, 480), Letter(SPACE, 500, 1000, 50, 480)});
    ComputeGeometry(s, nullptr);
    ParaOf({dropLine}, alone);
    // Two lines beside it, each starting 50 right of it.
    const VimaPtr text = ParaOf({Line("Beside it ", 550, 1100), Line("Also here ", 550, 1050)}, f.Area());
    f.Run();
    EXPECT_TRUE(f.frame->Children().empty());
    EXPECT_EQ(std::count(f.areas.begin(), f.areas.end(), alone), 0);
    const VimaParaFormat& format = AsPara(text).m_Format;
    ASSERT_TRUE(format.IsSet(L_PF_DROPCAP));
    EXPECT_EQ(format.sizeInLine, 2);
    EXPECT_EQ(format.charNumber, 1);
    EXPECT_EQ(format.dropCapDistance, 50);
    const auto lines = text->Children();
    EXPECT_EQ(static_cast<FmtTextLine&>(*lines.back()).m_letters.front().code, 'W');
    // The area has left both the frame and the list by now, so the fixture's destructor would not
    // reach it.
    alone->ReleaseTree();
}

namespace
{
// Set in a letter's makeUp to mark the last letter of a line.
constexpr uint16_t LINE_END_BIT = 0x0001;

// A text area with the given box holding the lines as its children.
struct AreaFixture
{
    explicit AreaFixture(std::initializer_list<VimaPtr> lines, _ZS_RECT box = {1000, 1000, 6000, 9000})
    {
        area->m_shape.SetRect(box.left, box.top, box.right, box.bottom);
        for (const VimaPtr& line : lines)
            area->AddChild(line);
        areas.push_back(area);
    }
    ~AreaFixture() { area->ReleaseTree(); }
    // Valid while the children are still lines and i is below their number. Once a pass has
    // grouped the lines into paragraphs, the children must be read with AsPara.
    FmtTextLine& LineAt(size_t i) const
    {
        auto it = area->Children().begin();
        std::advance(it, i);
        return static_cast<FmtTextLine&>(**it);
    }
    VimaPtr area{new FmtArea()};
    std::list<VimaPtr> areas;
};

FmtTextLine& AsLine(const VimaPtr& node)
{
    return static_cast<FmtTextLine&>(*node);
}
} // namespace

TEST(TextLineBuilding, LettersAfterTheLastLineEndStillFormALastLine)
{
    std::vector<_ZS_LETTER> letters;
    for (const char c : std::string("ab "))
        letters.push_back(
            Letter(static_cast<uint16_t>(c), 1100 + 100 * static_cast<int32_t>(letters.size()), 1000, 100, 240));
    letters.back().makeUp = LINE_END_BIT;
    // Three letters are already in the vector, so subtracting 3 starts this line at 1100 again,
    // under the first. The d carries no line-end mark: the end of the array has to close the line,
    // or "cd" would be lost.
    for (const char c : std::string("cd"))
        letters.push_back(
            Letter(static_cast<uint16_t>(c), 1100 + 100 * static_cast<int32_t>(letters.size() - 3), 1300, 100, 240));
    LetterArray array;
    array.Append(letters);
    AreaFixture f({});
    std::list<VimaPtr> none, runs;
    BuildTextLines(array, none, f.areas, none, runs, nullptr);
    EXPECT_TRUE(array.Empty());
    ASSERT_EQ(f.area->Children().size(), 2u);
    EXPECT_EQ(f.LineAt(0).m_letters.size(), 3u);
    ASSERT_EQ(f.LineAt(1).m_letters.size(), 2u);
    EXPECT_EQ(f.LineAt(1).m_letters[1].code, 'd');
}

TEST(ParagraphBuilding, AFirstWordThatWouldHaveFittedAboveStartsANewParagraph)
{
    struct Case
    {
        int32_t roomAbove; // the first line's space to its block's right edge
        // The word is 60 wide, so it would fit bare in either space. With 135 above it the lines
        // still stay together, and with 140 they part: the room must exceed the word's own width
        // by a good margin before the break counts as deliberate.
        size_t paragraphs;
    } const cases[] = {{140, 2}, {135, 1}};
    for (const Case& c : cases)
    {
        const VimaPtr first = Line("one two thrice", 1000, 1000);
        const VimaPtr second = Line("ab cd efghijkl", 1000, 1240);
        // Written after Line has measured the letters, so that the measuring cannot replace these
        // values. Both texts have 14 characters and the same left edge, so the line lengths give
        // no other hint of a break.
        AsLine(first).m_rightVirtual = c.roomAbove;
        AsLine(second).m_FirstWordWidth = 60;
        AreaFixture f({first, second});
        BuildParagraphs(f.areas);
        EXPECT_EQ(f.area->Children().size(), c.paragraphs) << c.roomAbove;
        for (const VimaPtr& para : f.area->Children())
            EXPECT_EQ(para->GetType(), VN_LPARA);
    }
}

TEST(LineBlocks, LinesBesideADropCapAndTheOneAfterThemAreMarked)
{
    // A drop letter three lines high: the lines it overlaps lie beside it, and the first line below it goes
    // with them; the next one does not.
    const VimaPtr first = Line("A drop", 1000, 1000);
    AsLine(first).m_NumDropped = 1;
    // The letter now reaches from 1000 to 1700. The lines at 1240 and 1480 start above its bottom;
    // the one at 1720 is the first to start below it and is still marked, while the one at 1960 is
    // not.
    AsLine(first).m_letters[0].bottom = 1700;
    AreaFixture f(
        {first, Line("b ", 1200, 1240), Line("c ", 1200, 1480), Line("d ", 1000, 1720), Line("e ", 1000, 1960)});
    MarkDropCapLines(f.areas);
    std::vector<bool> marked;
    for (size_t i = 0; i < 5; ++i)
        marked.push_back(f.LineAt(i).m_nearDropCap);
    EXPECT_EQ(marked, (std::vector<bool>{true, true, true, true, false}));
}

TEST(ParagraphBuilding, TheAreaLineSpacingComesFromItsLinesOnceTheBlocksAreDropped)
{
    AreaFixture f({Line("a ", 1000, 1000), Line("b ", 1000, 1240), Line("c ", 1000, 1480), Line("d ", 1000, 1720)});
    SetBaselineDistances(f.areas);
    SplitAreasByLineHeight(f.areas);
    MarkParagraphStarts(f.areas);
    // The blocks made by the split are kept in m_auxNodes and are gone after MarkParagraphStarts.
    // The spacing must therefore be stored in the area itself; the four lines stand 240 apart,
    // which is the value expected.
    EXPECT_TRUE(f.area->m_auxNodes.empty());
    EXPECT_EQ(static_cast<VimaLArea&>(*f.area).m_LineSpacing, 240);
}

TEST(AreaParagraphFormats, OneOrTwoBlankLinesBetweenParagraphsBecomeEmptyParagraphs)
{
    struct Case
    {
        int32_t gap; // from the first paragraph's last baseline to the second's first
        // Against a line spacing of 250, a gap of 480 is close to two lines and leaves room for
        // one blank, and 720 is close to three and leaves two. A gap of 600 is 2.4 lines, too far
        // from a whole number, and gives none.
        size_t blanks;
    } const cases[] = {{480, 1}, {720, 2}, {600, 0}};
    for (const Case& c : cases)
    {
        AreaFixture f({});
        static_cast<VimaLArea&>(*f.area).m_LineSpacing = 250;
        ParaOf({Line("first ", 1000, 1000)}, f.area);
        const VimaPtr second = ParaOf({Line("second ", 1000, 1000 + c.gap)}, f.area);
        FindBlankParagraphs(f.area);
        ASSERT_EQ(f.area->Children().size(), 2 + c.blanks) << c.gap;
        int32_t previousBase = 0;
        for (size_t i = 1; i <= c.blanks; ++i)
        {
            auto it = f.area->Children().begin();
            std::advance(it, i);
            const FmtPara& blank = AsPara(*it);
            EXPECT_FALSE(blank.m_hasText);
            // Asserted rather than expected, since the next lines read through the pointer.
            ASSERT_TRUE(blank.m_firstLine);
            EXPECT_GT(blank.m_firstLine->m_BaseLine, previousBase) << "blank paragraphs stand top-down";
            previousBase = blank.m_firstLine->m_BaseLine;
        }
        EXPECT_EQ(f.area->Children().back(), second);
    }
}

TEST(TabPhases, ABulletItemBecomesABulletedParagraphWithItsIndents)
{
    // The bullet at 130, its text at 500, in an area whose left is 100; the second line runs under the text.
    const VimaPtr first = Line("o  item text ", 130, 1000);
    // The tab data is entered by hand in place of the pass that would find it. Both the position
    // and the tab stop are page coordinates.
    AsLine(first).m_tabPos = 500;
    AsLine(first).m_tabs.push_back({500, L_ALIGN_LEFT, L_LEADER_NOT});
    const VimaPtr second = Line("more text ", 560, 1240);
    const VimaPtr after = Line("plain text after it ", 130, 1480);
    AreaFixture f({first, second, after}, {100, 900, 6000, 3000});
    SplitAreasByLineHeight(f.areas);
    SplitBlocksAtBulletLines(f.areas);
    // The line after the item is cut off by its left space in the earlier phases.
    AsLine(after).m_breakBefore = true;
    // The flag is set between the two calls, so the first runs without it and the second sees it.
    // The blocks must be final before MakeBulletParagraphs, or the plain line could be taken into
    // the item.
    SplitBlocksAtBulletLines(f.areas);
    MakeBulletParagraphs(f.areas);
    ASSERT_EQ(f.area->Children().size(), 2u);
    const FmtPara& item = AsPara(f.area->Children().front());
    const VimaParaFormat& format = item.m_Format;
    EXPECT_TRUE(format.IsSet(L_PF_ALIGNMENT | L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT | L_PF_BULLET));
    EXPECT_EQ(format.alignment, L_ALIGN_LEFT);
    // The text at 500 lies 400 from the area's left at 100, and the indent comes out as 396, a
    // multiple of 36. The first line goes back by 360 to 36, close to the bullet's real distance
    // of 30. The tab stop below keeps its page position of 500.
    EXPECT_EQ(format.leftIndent, 396);
    EXPECT_EQ(format.firstLineIndent, -360);
    EXPECT_EQ(format.bulletType, L_BULT_BULLET);
    EXPECT_EQ(format.bulletSpace, L_BULS_TAB);
    ASSERT_EQ(format.Tabs().size(), 1u);
    EXPECT_EQ(format.Tabs()[0].position, 500);
    EXPECT_EQ(item.Children().size(), 2u);
    EXPECT_EQ(first->m_Parent.Get(), &item);
    EXPECT_EQ(f.area->Children().back(), after) << "the line after the item stays loose for the later phases";
    EXPECT_EQ(f.area->m_auxNodes.size(), 1u);
}

// Contents lines whose page numbers follow one tab each: most tabs stand at one position, one stands a step
// further left. It moves onto the usual position unless its text then runs past where the block's text ends.
TEST(TabPhases, ATabStopMovesRightOnlyWhileItsTextStillEndsWithinTheBlock)
{
    struct Case
    {
        const char* name;
        const char* shortLine; // the line whose tab stands further left
        int32_t expected;
    };
    constexpr int32_t USUAL = 2750;   // snaps to 2736, whose bucket of ten gives the usual position 2730
    constexpr int32_t FURTHER = 2680; // snaps to 2664, near enough to move onto it
    for (const Case& c : {Case{"ends at the block's right", "The institute              101", FURTHER},
                          Case{"ends short of it", "The institute             101", 2730}})
    {
        SCOPED_TRACE(c.name);
        std::vector<VimaPtr> lines;
        int32_t top = 1000;
        for (const char* text : {"Chapels                     76", "The parish church           81",
                                 "Schools                     87", "The reading room            92"})
        {
            lines.push_back(Line(text, 1000, top));
            AsLine(lines.back()).m_tabs.push_back({USUAL, L_ALIGN_LEFT, L_LEADER_DOTTED});
            top += 300;
        }
        lines.push_back(Line(c.shortLine, 1000, top));
        AsLine(lines.back()).m_tabs.push_back({FURTHER, L_ALIGN_LEFT, L_LEADER_DOTTED});
        // The usual lines have 30 characters and end at 4000, while the area reaches to 4100.
        // Moving the tab from 2680 to 2730 would take a full-length line to 4050, still inside the
        // area but past the block's text, so it must stay. The shorter line ends at 3900 and has
        // room to move.
        AreaFixture f({lines[0], lines[1], lines[2], lines[3], lines[4]}, {1000, 900, 4100, 3000});
        SplitAreasByLineHeight(f.areas);
        NormaliseSingleTabs(f.areas);
        for (size_t i = 0; i + 1 < lines.size(); ++i)
        {
            EXPECT_EQ(AsLine(lines[i]).m_tabs[0].position, 2730);
        }
        // A tab that is not moved keeps its exact 2680; the snapped 2664 serves for the comparison
        // and is not written back.
        EXPECT_EQ(AsLine(lines.back()).m_tabs[0].position, c.expected);
        EXPECT_EQ(AsLine(lines.back()).m_tabs[0].alignment, L_ALIGN_LEFT);
    }
}

TEST(IrregularParagraphs, AParagraphRunningOnIntoTheNextRectangleOfItsAreaIsJoined)
{
    // The first paragraph ends at the bottom of the area's narrow top; the second, wider one goes on right under it.
    struct Case
    {
        std::vector<_ZS_RECT> rects;
        bool joined;
        const char* what;
    } const cases[] = {
        {{{1000, 1000, 4000, 1480}, {1000, 1480, 6000, 4000}}, true, "from the first rectangle into the second"},
        {{{1000, 1480, 6000, 4000}, {1000, 4000, 3000, 5000}}, true, "from outside the rectangles into the first"},
        {{{1000, 1000, 6000, 4000}}, false, "both in one rectangle"},
    };
    for (const Case& c : cases)
    {
        AreaFixture f({}, {1000, 1000, 6000, 5000});
        // Replaces the plain box set by the fixture with the same outer box made up of the case's
        // rectangles.
        f.area->m_shape.Assign({1000, 1000, 6000, 5000}, c.rects);
        const VimaPtr first =
            ParaOf({Line("aaaa bbbb cccc dddd ", 1000, 1000), Line("aaaa bbbb cccc dddd ", 1000, 1240)}, f.area);
        ParaOf({Line("eeeeeeee ffffffff gggggggg hhhhhhhh iii ", 1000, 1480),
                Line("eeeeeeee ffffffff gggggggg hhhhhhhh iii ", 1000, 1720)},
               f.area);
        // The spacing matches the 240 between the lines, and the second paragraph follows at that
        // same distance. It is set before the end lines are worked out and the paragraphs joined.
        static_cast<FmtPara&>(*first).m_Format.lineSpacing = 240;
        SetParagraphEndLines(f.area);
        IrrergularParas(f.areas);
        ASSERT_EQ(f.area->Children().size(), c.joined ? 1u : 2u) << c.what;
        if (c.joined)
        {
            EXPECT_EQ(first->Children().size(), 4u) << c.what;
            // The stored line count has to follow the joined lines, not just the list of children.
            EXPECT_EQ(AsPara(first).m_numLines, 4) << c.what;
        }
    }
}
