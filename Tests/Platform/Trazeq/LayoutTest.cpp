// The converter writes a document that looks like its page: rule lines go with the text as paragraph borders,
// lines keep the page's pitch, and objects keep their places on the page.
#include "Converter.h"
#include "DocxParts.h"

#include "Zelto/Zelto.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A letter-size logical page with inch margins, built object by object at the places the page has them.
class LayoutTest : public ::testing::Test
{
protected:
    static constexpr _ZS_SIZE PAGE{12240, 15840};
    static constexpr int32_t MARGIN = 1440;

    void SetUp() override
    {
        m_header = L_NewZeltoPage(("*layout-test-" + std::to_string(++s_pages)).c_str(), L_ZP_CREATE);
        L_PPGSetPageSize(L_PGAddEmptyPhysicalPage(m_header), PAGE);
        m_page = L_PGAddLogicalPage(m_header);
        L_LPGSetPageSize(m_page, PAGE);
        L_LPGSetMargin(m_page, {MARGIN, MARGIN, MARGIN, MARGIN});
        m_body = L_LARTAddLGroup(L_LPGAddLArticle(m_page));
        L_LGSetType(m_body, L_GT_BODY);
    }
    void TearDown() override
    {
        L_CloseZeltoPage(m_header);
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    _ZS_OBJID Area(_ZS_RECT box, _ZS_OBJID parent = {})
    {
        const _ZS_OBJID area = IsNullId(parent) ? L_LPGAddLArea(m_page) : L_LCOLAddLArea(parent);
        L_LASetShape(area, Box(box));
        return area;
    }

    // A paragraph of one line, or of as many as the word has '|' (each ends a line), in an area of the same box
    // unless one is given.
    // Where its lines are inked, the first stands on the baseline given and each next one a pitch lower; the
    // letters are of the size given, in hundredths of a point.
    struct Ink
    {
        int32_t baseline = 0;
        int32_t pitch = 0;
        int32_t size = 1200;
    };

    _ZS_OBJID Para(_ZS_RECT box, const std::u16string& word, _ZS_PARAFORMAT format = {}, _ZS_OBJID area = {},
                   std::optional<Ink> ink = {})
    {
        if (IsNullId(area))
            area = Area(box);
        const _ZS_OBJID para = L_LAAddLPara(area);
        Fill(para, box, word, format, ink);
        L_LGAddLParaId(m_body, para);
        return para;
    }

    // Gives a paragraph its letters, its box and its format.
    void Fill(_ZS_OBJID para, _ZS_RECT box, const std::u16string& word, _ZS_PARAFORMAT format, std::optional<Ink> ink)
    {
        std::vector<_ZS_LETTER> letters;
        int32_t baseline = ink ? ink->baseline : 0;
        int32_t left = box.left;
        for (const char16_t code : word + u" ")
        {
            _ZS_LETTER letter{};
            letter.code = code == u'|' ? u' ' : code;
            letter.makeUp = code == u'|' ? L_MAKEUP_LINE_END : 0;
            if (ink && letter.code != u' ')
            {
                const int32_t height = ink->size / 8; // a capital's height in twips, about
                letter = {left, baseline - height, left + height / 2, baseline, letter.code};
                letter.baseline = static_cast<int16_t>(height);
                left += height / 2;
            }
            if (code == u'|')
            {
                baseline += ink ? ink->pitch : 0;
                left = box.left;
            }
            letters.push_back(letter);
        }
        letters.back().makeUp |= L_MAKEUP_LINE_END;
        L_LPGAddLetters(m_page, letters.data(), static_cast<int32_t>(letters.size()));
        if (ink)
        {
            _ZS_CHARFORMAT size{};
            size.set = L_CF_FONTSIZE;
            size.fontSize = ink->size;
            L_LPGSetCharFormat(m_page, {m_letters, m_letters + static_cast<int32_t>(letters.size())}, size);
        }
        L_LPSetTextRegion(para, {m_letters, m_letters + static_cast<int32_t>(letters.size())});
        m_letters += static_cast<int32_t>(letters.size());
        L_LPSetShape(para, Box(box));
        L_LPSetParFormat(para, format);
    }

    // A framed object at the box, holding an area as large with a paragraph of the word in it.
    void Framed(_ZS_RECT box, const std::u16string& word)
    {
        const _ZS_OBJID frame = L_LPGAddLFramed(m_page);
        L_LFRSetShape(frame, Box(box));
        const _ZS_OBJID area = L_LFRAddLArea(frame);
        L_LASetShape(area, Box(box));
        Para(box, word, {}, area);
    }

    // A table of the body at the box, of rows and columns of these heights and widths.
    _ZS_OBJID Table(_ZS_RECT box, const std::vector<int32_t>& heights, const std::vector<int32_t>& widths)
    {
        const _ZS_OBJID table = L_LAAddLTable(Area(box));
        L_LTSetShape(table, Box(box));
        L_LTSetRows(table, static_cast<int32_t>(heights.size()), heights.data());
        L_LTSetCols(table, static_cast<int32_t>(widths.size()), widths.data());
        L_LGAddLTableId(m_body, table);
        return table;
    }

    _ZS_OBJID Picture(_ZS_RECT box)
    {
        const _ZS_OBJID picture = L_LAAddLPic(Area(box));
        L_LPISetShape(picture, Box(box));
        L_LGAddLPictureId(m_body, picture);
        return picture;
    }

    void Rule(_ZS_POINT start, _ZS_POINT end, int32_t width = 20)
    {
        const _ZS_OBJID rule = L_LPGAddLRuleLine(m_page);
        L_LRLSetPosition(rule, start, end);
        L_LRLSetLineAttr(rule, {L_LS_SOLID, width, 0});
    }

    pugi::xml_node Body()
    {
        fs::create_directories(m_folder);
        const fs::path file = m_folder / "layout.docx";
        EXPECT_EQ(m_write(3, m_header, file.c_str()), TRAZEQ_OK);
        m_parts = DocxParts(file);
        EXPECT_TRUE(m_document.load_string(m_parts["word/document.xml"].c_str()));
        return m_document.child("w:document").child("w:body");
    }

    // Starts again on a page of its own, for one more case of a test.
    void NewPage()
    {
        TearDown();
        m_letters = 0;
        SetUp();
    }

    // The converted body's paragraphs, one word each: its text, "picture" where it has none, after "frame " where
    // it stands in a frame.
    std::vector<std::string> BodyParagraphs()
    {
        std::vector<std::string> words;
        for (const auto& p : m_document.select_nodes("/w:document/w:body/w:p"))
        {
            std::string text = TextUnder(p.node());
            if (!text.empty() && text.back() == ' ')
                text.pop_back();
            words.push_back((p.node().child("w:pPr").child("w:framePr") ? "frame " : "") +
                            (text.empty() ? std::string("picture") : text));
        }
        return words;
    }

    // The paragraph of the converted body whose text is the word. A missing paragraph fails the test, so that a
    // check that something is absent from it cannot pass for want of the paragraph itself.
    pugi::xml_node ParagraphOf(const std::string& word)
    {
        for (const auto& t : m_document.child("w:document").child("w:body").select_nodes(".//w:p[.//w:t]"))
        {
            const std::string text = TextUnder(t.node());
            if (text == word + " " || text == word)
                return t.node();
        }
        ADD_FAILURE() << "no paragraph reads \"" << word << "\"";
        return {};
    }

    static inline int s_pages = 0;
    WriteToFileFunction m_write = LoadWriter(3);
    fs::path m_folder = fs::temp_directory_path() / ("trazeq-layout-" + std::to_string(getpid()));
    _ZS_OBJID m_header{}, m_page{}, m_body{};
    int32_t m_letters = 0;
    std::map<std::string, std::string> m_parts;
    pugi::xml_document m_document;
};

_ZS_PARAFORMAT Spaced(int32_t before, int32_t after)
{
    _ZS_PARAFORMAT format{};
    format.set = L_PF_SPACEBEFORE | L_PF_SPACEAFTER;
    format.spaceBefore = before;
    format.spaceAfter = after;
    return format;
}

_ZS_PARAFORMAT Pitched(int32_t type, int32_t pitch, int32_t before = 0, int32_t after = 0)
{
    _ZS_PARAFORMAT format = Spaced(before, after);
    format.set |= L_PF_LINESPACING;
    format.lineSpacingType = type;
    format.lineSpacing = pitch;
    return format;
}

int Attribute(pugi::xml_node node, const char* name)
{
    return node.attribute(name).as_int(-1);
}

// The height of the empty line right above the paragraph, 0 where a paragraph with text stands there.
int EmptyLineAbove(pugi::xml_node paragraph)
{
    const pugi::xml_node above = paragraph.previous_sibling("w:p");
    return !above || above.child("w:r") ? 0 : Attribute(above.child("w:pPr").child("w:spacing"), "w:line");
}

// A measured baseline pitch stands exact whatever kind of spacing the page formatter named; without one the kind's
// own proportion is written.
TEST_F(LayoutTest, LinesKeepThePagesPitch)
{
    struct Case
    {
        int32_t type;
        int32_t pitch;
        int wantedLine;
        const char* wantedRule;
    } cases[] = {
        {L_LST_SINGLE, 216, 216, "exact"},  {L_LST_ONEANDHALF, 300, 300, "exact"}, {L_LST_DOUBLE, 500, 500, "exact"},
        {L_LST_EXACTLY, 756, 756, "exact"}, {L_LST_ATLEAST, 396, 396, "atLeast"},  {L_LST_SINGLE, 0, 240, "auto"},
        {L_LST_DOUBLE, 0, 480, "auto"},
    };
    int32_t top = MARGIN;
    for (const Case& c : cases)
    {
        _ZS_PARAFORMAT format{};
        format.set = L_PF_LINESPACING;
        format.lineSpacingType = c.type;
        format.lineSpacing = c.pitch;
        Para({MARGIN, top, 6000, top + 300}, u"line" + std::u16string(1, u'a' + (&c - cases)), format);
        top += 400;
    }
    Body();
    for (const Case& c : cases)
    {
        const auto spacing = ParagraphOf("line" + std::string(1, 'a' + (&c - cases))).child("w:pPr").child("w:spacing");
        EXPECT_EQ(Attribute(spacing, "w:line"), c.wantedLine) << c.type << " " << c.pitch;
        EXPECT_STREQ(spacing.attribute("w:lineRule").value(), c.wantedRule) << c.type << " " << c.pitch;
    }
}

// A paragraph of several lines stands at its own pitch on the page, its box's height over its lines, where the
// page formatter rounded it to its style's step; a measure far from the rounded pitch is not taken, and a pitch
// given as a lower bound stays one.
TEST_F(LayoutTest, ParagraphsOfSeveralLinesKeepTheirMeasuredPitch)
{
    struct Case
    {
        const char16_t* text;
        int32_t height;
        int32_t type;
        int wanted;
        const char* rule;
    } cases[] = {
        {u"four|lines|of|text", 1200, L_LST_SINGLE, 300, "exact"}, {u"two|lines", 580, L_LST_EXACTLY, 290, "exact"},
        {u"far|apart", 3000, L_LST_SINGLE, 288, "exact"},          {u"one", 300, L_LST_SINGLE, 288, "exact"},
        {u"at|least", 700, L_LST_ATLEAST, 350, "atLeast"},
    };
    int32_t top = MARGIN;
    for (const Case& c : cases)
    {
        _ZS_PARAFORMAT format{};
        format.set = L_PF_LINESPACING;
        format.lineSpacingType = c.type;
        format.lineSpacing = 288;
        Para({MARGIN, top, 6000, top + c.height}, c.text, format);
        top += c.height + 200;
    }
    Body();
    for (const Case& c : cases)
    {
        std::string text;
        for (const char16_t* code = c.text; *code; ++code)
            text += *code == u'|' ? ' ' : static_cast<char>(*code);
        const auto spacing = ParagraphOf(text).child("w:pPr").child("w:spacing");
        EXPECT_EQ(Attribute(spacing, "w:line"), c.wanted) << text;
        EXPECT_STREQ(spacing.attribute("w:lineRule").value(), c.rule) << text;
    }
}

// A rule between two paragraphs is a border of the nearer one, at the gap the page has, and the room the border
// takes comes off that side's spacing, so that the text below stays where it was.
TEST_F(LayoutTest, RulesBetweenParagraphsBecomeBordersOfTheNearerOne)
{
    Para({MARGIN, 1440, 9000, 1740}, u"title", Spaced(0, 200));
    Rule({MARGIN, 1820}, {9000, 1820});                      // 80 below the title, 400 above the text
    Para({MARGIN, 2220, 9000, 2520}, u"text", Spaced(0, 0)); // the gap above it is the area's
    Rule({MARGIN, 2900}, {9000, 2900}, 40);                  // 380 below the text, 100 above the note
    Para({MARGIN, 3000, 9000, 3300}, u"note", Spaced(60, 0));
    Body();

    const auto title = ParagraphOf("title").child("w:pPr");
    const auto bottom = title.child("w:pBdr").child("w:bottom");
    EXPECT_STREQ(bottom.attribute("w:val").value(), "single");
    EXPECT_EQ(Attribute(bottom, "w:space"), 4) << "80 twips, in points";
    EXPECT_EQ(Attribute(bottom, "w:sz"), 8) << "a point, in eighths";
    EXPECT_EQ(Attribute(title.child("w:spacing"), "w:after"), 200 - 80 - 20);
    EXPECT_FALSE(title.child("w:pBdr").child("w:top"));
    EXPECT_LT(title.child("w:pBdr").offset_debug(), title.child("w:spacing").offset_debug()) << "schema order";

    const auto note = ParagraphOf("note").child("w:pPr");
    EXPECT_EQ(Attribute(note.child("w:pBdr").child("w:top"), "w:space"), 5);
    EXPECT_EQ(Attribute(note.child("w:pBdr").child("w:top"), "w:sz"), 16);
    // The note's own 60 and its area's gap of 480 before it, less the border's 100 and its width of 40.
    EXPECT_EQ(Attribute(note.child("w:spacing"), "w:before"), 60 + 480 - 100 - 40);
    EXPECT_FALSE(ParagraphOf("text").child("w:pPr").child("w:pBdr"));
    EXPECT_EQ(m_parts["word/document.xml"].find("v:line"), std::string::npos) << "no rule is drawn";
}

// Where a paragraph's own spacing is smaller than the border's room, the neighbour on that side gives the rest.
TEST_F(LayoutTest, ABorderTakesWhatItsParagraphCannotGiveFromTheNeighbour)
{
    Para({MARGIN, 1440, 9000, 1740}, u"upper", Spaced(0, 0));
    Rule({MARGIN, 1800}, {9000, 1800});
    Para({MARGIN, 2000, 9000, 2300}, u"lower", Spaced(300, 0));
    Body();
    EXPECT_TRUE(ParagraphOf("upper").child("w:pPr").child("w:pBdr").child("w:bottom"));
    EXPECT_EQ(Attribute(ParagraphOf("upper").child("w:pPr").child("w:spacing"), "w:after"), 0);
    // 60 to the rule (3 points) and its 20: the lower paragraph's 300 and its area's 260 give 80 of them.
    EXPECT_EQ(Attribute(ParagraphOf("lower").child("w:pPr").child("w:spacing"), "w:before"), 300 + 260 - 80);
}

// Rows ruled one under another carry their rules between them as well, since a word processor joins the borders of
// neighbouring paragraphs that agree.
TEST_F(LayoutTest, ARunOfRuledParagraphsShowsEveryRule)
{
    for (int row = 0; row < 3; ++row)
    {
        const int32_t top = 2000 + row * 400;
        Para({MARGIN, top, 9000, top + 300}, u"row" + std::u16string(1, u'a' + row));
        Rule({MARGIN, top + 340}, {9000, top + 340});
    }
    Body();
    for (const char* row : {"rowa", "rowb", "rowc"})
    {
        const auto borders = ParagraphOf(row).child("w:pPr").child("w:pBdr");
        EXPECT_TRUE(borders.child("w:bottom")) << row;
        EXPECT_STREQ(borders.child("w:between").attribute("w:val").value(), "single") << row;
        EXPECT_EQ(borders.last_child(), borders.child("w:between")) << "between comes last";
    }
}

// A rule that no paragraph can carry (an upright one, one across a picture, one far from every paragraph) is drawn,
// held by the flow's paragraph above it and placed from that paragraph's top, where a word processor has it: at
// the top of its space before (here the 63 points down from the first paragraph); a frame's paragraph holds none.
TEST_F(LayoutTest, RulesNoParagraphCanCarryAreDrawnFromTheParagraphAbove)
{
    Para({MARGIN, 1440, 5000, 1740}, u"first");
    Para({MARGIN, 3000, 5000, 3300}, u"second");
    Picture({6000, 3000, 9000, 6000});
    Rule({5500, 3000}, {5500, 4000});   // upright, beside the second paragraph
    Rule({5800, 4500}, {9500, 4500});   // across the picture
    Rule({MARGIN, 9000}, {5000, 9000}); // far below everything
    Framed({MARGIN, 8000, 5000, 8500}, u"framed");
    Body();

    const auto lines = ParagraphOf("second").select_nodes(".//v:line");
    ASSERT_EQ(lines.size(), 3U) << m_parts["word/document.xml"];
    EXPECT_EQ(m_document.select_nodes("//v:line").size(), 3U);
    EXPECT_STREQ(lines[0].node().attribute("from").value(), "275.000000pt,63.000000pt");
    EXPECT_STREQ(lines[0].node().attribute("to").value(), "275.000000pt,113.000000pt");
    EXPECT_NE(std::string(lines[0].node().attribute("style").value()).find("mso-position-vertical-relative:text"),
              std::string::npos);
    EXPECT_STREQ(lines[1].node().attribute("from").value(), "290.000000pt,138.000000pt");
    EXPECT_STREQ(lines[2].node().attribute("from").value(), "72.000000pt,363.000000pt");
    EXPECT_FALSE(ParagraphOf("framed").select_node(".//v:line"));
    EXPECT_FALSE(ParagraphOf("first").select_node(".//v:line"));
    EXPECT_FALSE(m_document.select_node("//w:pBdr"));
}
} // namespace

// A rule as wide as the page goes to the neighbour whose column is as wide, though the other one is nearer: a
// border is only as long as its paragraph's column. One that only narrower columns stand by is drawn whole.
TEST_F(LayoutTest, AWideRuleGoesToTheParagraphAsWideAsItself)
{
    Para({MARGIN, 1440, 10800, 1740}, u"byline");
    Rule({MARGIN, 2200}, {10800, 2200});
    Rule({MARGIN, 2900}, {10800, 2900}); // under the columns' paragraphs
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    for (int c = 0; c < 2; ++c)
    {
        const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
        _ZS_RECT box{MARGIN + c * 4800, 2300, MARGIN + c * 4800 + 4500, 6000};
        L_LCOLSetShape(column, Box(box));
        Para({box.left, 2300, box.right, 2600}, c == 0 ? u"left" : u"right", {}, Area(box, column));
    }
    Body();
    EXPECT_EQ(Attribute(ParagraphOf("byline").child("w:pPr").child("w:pBdr").child("w:bottom"), "w:space"), 23);
    for (const char* column : {"left", "right"})
        EXPECT_FALSE(ParagraphOf(column).child("w:pPr").child("w:pBdr")) << column;
    const auto drawn = m_document.select_nodes("//v:line");
    ASSERT_EQ(drawn.size(), 1U) << m_parts["word/document.xml"];
    EXPECT_STREQ(drawn.first().node().attribute("to").value(), "540.000000pt,30.000000pt");
}

// A page of rule lines alone holds them in its one empty paragraph, whose flow is the page's text width: a rule
// near the top margin is its border.
TEST_F(LayoutTest, APageOfRulesAloneCarriesThemInItsParagraph)
{
    Rule({MARGIN, 1500}, {10800, 1500});
    Body();
    EXPECT_TRUE(m_document.select_node("//w:pBdr/w:bottom")) << m_parts["word/document.xml"];
    EXPECT_FALSE(m_document.select_node("//v:line"));
}

// Areas of the page that stand side by side (a logo beside a title, a second column the page formatter left on
// the page, the cells of a row) are frames at their places, written before the first paragraph below them; the
// flow keeps its gaps as though they were not there.
TEST_F(LayoutTest, AreasSideBySideBecomeFramesAtTheirPlaces)
{
    Picture({1440, 1000, 2640, 2200});
    Para({2900, 1000, 10800, 1600}, u"title");
    Para({MARGIN, 2600, 10800, 3000}, u"lead");
    Para({MARGIN, 3200, 5800, 6000}, u"left");
    Para({6200, 3200, 10000, 6000}, u"right");
    Para({MARGIN, 6400, 10800, 6800}, u"after");
    Body();

    const auto title = ParagraphOf("title");
    EXPECT_FALSE(title.child("w:pPr").child("w:framePr")) << "text stays in the flow beside a picture";
    const auto logo = title.next_sibling("w:p");
    const auto logoFrame = logo.child("w:pPr").child("w:framePr");
    ASSERT_TRUE(logoFrame) << m_parts["word/document.xml"];
    for (const auto& [name, value] : {std::pair{"w:w", 1200}, {"w:h", 1200}, {"w:x", 1440}, {"w:y", 1000}})
        EXPECT_EQ(Attribute(logoFrame, name), value) << name;
    EXPECT_STREQ(logoFrame.attribute("w:vAnchor").value(), "page");
    EXPECT_EQ(logo.next_sibling("w:p"), ParagraphOf("lead"));

    const auto right = ParagraphOf("right");
    EXPECT_EQ(ParagraphOf("left").next_sibling("w:p"), right) << "written in reading order, below its top";
    const auto frame = right.child("w:pPr").child("w:framePr");
    EXPECT_EQ(Attribute(frame, "w:x"), 6200);
    EXPECT_EQ(Attribute(frame, "w:y"), 3200);
    EXPECT_EQ(Attribute(frame, "w:w"), 3800 + 3800 / 8) << "slack for a wider face";
    EXPECT_STREQ(frame.attribute("w:hAnchor").value(), "page");
    EXPECT_FALSE(ParagraphOf("left").child("w:pPr").child("w:framePr"));
    // The flow's gaps: the lead 1000 below the title's area (the logo aside), the last 400 below the left column.
    EXPECT_EQ(Attribute(ParagraphOf("lead").child("w:pPr").child("w:spacing"), "w:before"), 1000);
    EXPECT_EQ(Attribute(ParagraphOf("after").child("w:pPr").child("w:spacing"), "w:before"), 400);
}

// Text that wraps beside a picture has a shape of several rectangles, the upper ones beside the picture, and a box
// that reaches across it: the picture stands beside the text all the same, a frame at the picture's own place
// within its area, rather than a paragraph of the flow under all the text.
TEST_F(LayoutTest, APictureThatTextWrapsBesideIsAFrameAtItsPlace)
{
    _ZS_RECT rects[] = {{MARGIN, 1000, 7400, 3000}, {MARGIN, 3000, 10800, 5000}};
    const _ZS_OBJID text = L_LPGAddLArea(m_page);
    L_LASetShape(text, _ZS_SHAPE{{MARGIN, 1000, 10800, 5000}, 2, rects});
    Para({MARGIN, 1000, 7400, 2800}, u"wraps", {}, text);
    Para({MARGIN, 3100, 10800, 4900}, u"below", {}, text);
    _ZS_RECT inArea{7800, 1100, 10700, 2900};
    const _ZS_OBJID picture = L_LAAddLPic(Area({7500, 1000, 10800, 3000}));
    L_LPISetShape(picture, Box(inArea));
    L_LGAddLPictureId(m_body, picture);
    Body();

    const auto frames = m_document.select_nodes("//w:p/w:pPr/w:framePr");
    ASSERT_EQ(frames.size(), 1U) << m_parts["word/document.xml"];
    const auto frame = frames.first().node();
    for (const auto& [name, value] : {std::pair{"w:x", 7800}, {"w:y", 1100}, {"w:w", 2900}, {"w:h", 1800}})
        EXPECT_EQ(Attribute(frame, name), value) << name;
    for (const char* word : {"wraps", "below"})
        EXPECT_FALSE(ParagraphOf(word).child("w:pPr").child("w:framePr")) << word;
}

// A picture that lies on a text area (in the corner of an area whose title stands beside it, in a table's empty cell
// beside a title) is a frame at its place, written before the text beside it, rather than a paragraph of the flow
// under the whole area. The text of an area that reaches into the frame runs round it; the cells of a table keep
// their own lines, which a word processor would set below a frame they wrap round.
TEST_F(LayoutTest, APictureOnATextAreaStandsBesideItsText)
{
    const _ZS_OBJID text = Area({MARGIN, 1300, 10800, 6000});
    Para({2900, 1300, 8000, 1900}, u"title", {}, text);
    Para({MARGIN, 2600, 10800, 6000}, u"body", {}, text);
    Picture({1500, 1000, 2700, 2200});
    Body();
    EXPECT_EQ(BodyParagraphs(), (std::vector<std::string>{"frame picture", "title", "body"}))
        << m_parts["word/document.xml"];
    const auto frame = ParagraphOf("title").previous_sibling("w:p").child("w:pPr").child("w:framePr");
    for (const auto& [name, value] : {std::pair{"w:x", 1500}, {"w:y", 1000}, {"w:w", 1200}, {"w:h", 1200}})
        EXPECT_EQ(Attribute(frame, name), value) << name;
    EXPECT_STREQ(frame.attribute("w:wrap").value(), "around");

    NewPage();
    const _ZS_OBJID table = Table({MARGIN, 1000, 10800, 2600}, {1600}, {1600, 7760});
    _ZS_OBJID cell{};
    L_LTGetLCell(table, 0, 1, &cell);
    Fill(L_LCAddLPara(cell), {3100, 1200, 9000, 1800}, u"masthead", {}, {});
    Picture({1500, 1100, 2700, 2300});
    Body();
    const auto picture = m_document.select_nodes("//w:p/w:pPr/w:framePr");
    ASSERT_EQ(picture.size(), 1U) << m_parts["word/document.xml"];
    EXPECT_STREQ(picture.first().node().attribute("w:wrap").value(), "none");
    EXPECT_EQ(Attribute(picture.first().node(), "w:y"), 1100);
    EXPECT_EQ(ParagraphOf("masthead").parent().parent().parent(), m_document.select_node("//w:tbl").node());
}

// Letters the page drew white keep their colour on the fill the document sets behind them (a shaded cell), and take
// the automatic one where the document sets none, so that they show on paper: a banner whose box the page file does
// not hold.
TEST_F(LayoutTest, LettersDrawnWhiteShowOnPaperAndStayWhiteOnTheirFill)
{
    constexpr uint32_t WHITE = 0x00FFFFFF;
    constexpr uint32_t NAVY = 0x00643B1F;
    _ZS_CHARFORMAT white{};
    white.set = L_CF_FOREGROUNDCOLOR;
    white.foregroundColor = WHITE;
    const _ZS_OBJID table = Table({MARGIN, 1000, 10800, 2000}, {500, 500}, {9360});
    for (const auto& [row, word, fill] : {std::tuple{0, u"shaded", NAVY}, {1, u"unshaded", L_COLOR_DEFAULT_BACKGROUND}})
    {
        _ZS_OBJID cell{};
        L_LTGetLCell(table, row, 0, &cell);
        L_LCSetBackgroundColor(cell, fill);
        const int32_t first = m_letters;
        Fill(L_LCAddLPara(cell), {MARGIN, 1100 + 500 * row, 6000, 1400 + 500 * row}, word, {}, {});
        L_LPGSetCharFormat(m_page, {first, m_letters}, white);
    }
    const int32_t first = m_letters;
    Para({MARGIN, 2400, 10800, 2800}, u"banner");
    L_LPGSetCharFormat(m_page, {first, m_letters}, white);
    Body();
    const auto colour = [&](const char* word)
    { return std::string(ParagraphOf(word).select_node(".//w:r/w:rPr/w:color").node().attribute("w:val").value()); };
    EXPECT_EQ(colour("shaded"), "FFFFFF");
    for (const char* word : {"unshaded", "banner"})
        EXPECT_NE(colour(word), "FFFFFF") << word << "\n" << m_parts["word/document.xml"];
}

// A picture and its caption that stand in one frame, a framed object or an area beside the text, are written as one
// frame, the picture's paragraph as far below the frame's top as the page has it: a frame of its own at the
// picture's box would leave the caption's frame at the top, over the picture.
TEST_F(LayoutTest, APictureAndItsCaptionShareTheirFrame)
{
    Para({MARGIN, 2000, 6500, 6000}, u"beside");
    _ZS_RECT boxed{7000, 2000, 10800, 6000};
    _ZS_RECT boxedPicture{7100, 2200, 10700, 5000};
    _ZS_RECT boxedCaption{7100, 5100, 10700, 5900};
    const _ZS_OBJID frame = L_LPGAddLFramed(m_page);
    L_LFRSetShape(frame, Box(boxed));
    const _ZS_OBJID pictureArea = L_LFRAddLArea(frame);
    L_LASetShape(pictureArea, Box(boxedPicture));
    const _ZS_OBJID picture = L_LAAddLPic(pictureArea);
    L_LPISetShape(picture, Box(boxedPicture));
    L_LGAddLPictureId(m_body, picture);
    const _ZS_OBJID captionArea = L_LFRAddLArea(frame);
    L_LASetShape(captionArea, Box(boxedCaption));
    Para({7100, 5200, 10700, 5800}, u"boxed", {}, captionArea);
    // An area beside the text that holds a picture over its caption.
    Para({MARGIN, 7000, 6500, 11000}, u"next");
    const _ZS_RECT side{7000, 7000, 10800, 11000};
    const _ZS_OBJID sideArea = Area(side);
    _ZS_RECT sidePictureBox{7000, 7300, 10800, 10000};
    const _ZS_OBJID sidePicture = L_LAAddLPic(sideArea);
    L_LPISetShape(sidePicture, Box(sidePictureBox));
    L_LGAddLPictureId(m_body, sidePicture);
    Para({7000, 10200, 10800, 11000}, u"open", {}, sideArea);
    Body();

    for (const auto& [caption, top, pictureTop] : {std::tuple{"boxed", boxed.top, 2200}, {"open", side.top, 7300}})
    {
        const pugi::xml_node captionFrame = ParagraphOf(caption).child("w:pPr").child("w:framePr");
        const pugi::xml_node pictureParagraph = ParagraphOf(caption).previous_sibling("w:p");
        const pugi::xml_node pictureFrame = pictureParagraph.child("w:pPr").child("w:framePr");
        ASSERT_TRUE(captionFrame && pictureFrame) << caption << "\n" << m_parts["word/document.xml"];
        EXPECT_EQ(Attribute(captionFrame, "w:y"), top) << caption;
        for (const char* name : {"w:x", "w:y", "w:w", "w:h"})
            EXPECT_EQ(Attribute(pictureFrame, name), Attribute(captionFrame, name)) << caption << " " << name;
        EXPECT_STREQ(pictureFrame.attribute("w:hRule").value(), captionFrame.attribute("w:hRule").value());
        EXPECT_EQ(Attribute(pictureParagraph.child("w:pPr").child("w:spacing"), "w:before"), pictureTop - top)
            << caption;
    }
}

// A picture under a heading in their frame stands the page's gap below the heading's space after; one under a
// table, which a word processor floats on its own, keeps a frame of its own at its box.
TEST_F(LayoutTest, WhatStandsAboveAPictureInItsFrameDecidesItsPlace)
{
    Para({MARGIN, 2000, 6500, 11000}, u"beside");
    const auto framed = [&](_ZS_RECT box)
    {
        const _ZS_OBJID frame = L_LPGAddLFramed(m_page);
        L_LFRSetShape(frame, Box(box));
        return frame;
    };
    const auto pictureIn = [&](_ZS_OBJID frame, _ZS_RECT box)
    {
        const _ZS_OBJID area = L_LFRAddLArea(frame);
        L_LASetShape(area, Box(box));
        const _ZS_OBJID picture = L_LAAddLPic(area);
        L_LPISetShape(picture, Box(box));
        L_LGAddLPictureId(m_body, picture);
    };
    _ZS_RECT headed{7000, 2000, 10800, 6000};
    const _ZS_OBJID first = framed(headed);
    _ZS_RECT headingBox{7100, 2100, 10700, 2400};
    const _ZS_OBJID headingArea = L_LFRAddLArea(first);
    L_LASetShape(headingArea, Box(headingBox));
    Para(headingBox, u"heading", Spaced(0, 100), headingArea);
    pictureIn(first, {7100, 2700, 10700, 5800});

    _ZS_RECT tabled{7000, 7000, 10800, 11000};
    const _ZS_OBJID second = framed(tabled);
    _ZS_RECT tableBox{7100, 7100, 10700, 8000};
    const _ZS_OBJID tableArea = L_LFRAddLArea(second);
    L_LASetShape(tableArea, Box(tableBox));
    const _ZS_OBJID table = L_LAAddLTable(tableArea);
    L_LTSetShape(table, Box(tableBox));
    const int32_t heights[] = {900};
    const int32_t widths[] = {3600};
    L_LTSetRows(table, 1, heights);
    L_LTSetCols(table, 1, widths);
    L_LGAddLTableId(m_body, table);
    pictureIn(second, {7100, 8300, 10700, 10800});
    Body();

    const pugi::xml_node heading = ParagraphOf("heading");
    const pugi::xml_node underHeading = heading.next_sibling("w:p");
    for (const char* name : {"w:x", "w:y", "w:w", "w:h"})
        EXPECT_EQ(Attribute(underHeading.child("w:pPr").child("w:framePr"), name),
                  Attribute(heading.child("w:pPr").child("w:framePr"), name))
            << name;
    EXPECT_EQ(Attribute(underHeading.child("w:pPr").child("w:spacing"), "w:before"), 2700 - (2400 + 100));

    const pugi::xml_node underTable = m_document.select_node("//w:tbl").node().next_sibling("w:p");
    const pugi::xml_node own = underTable.child("w:pPr").child("w:framePr");
    for (const auto& [name, value] : {std::pair{"w:x", 7100}, {"w:y", 8300}, {"w:w", 3600}, {"w:h", 2500}})
        EXPECT_EQ(Attribute(own, name), value) << name << "\n" << m_parts["word/document.xml"];
}

// Areas side by side that the page's reading order reaches after the text below them would stand after that text
// in the flow: they stand at their places as frames, written before it. Read in their place, the first of a row
// stays in the flow; an area alone keeps its place in the reading order.
TEST_F(LayoutTest, AreasSideBySideReadAfterTheTextBelowStandAtTheirPlaces)
{
    const auto text = [&](_ZS_RECT box, const std::u16string& word) { Para(box, word); };
    const auto picture = [&](_ZS_RECT box) { Picture(box); };
    const auto rowAbove = [&] { text({MARGIN, 1440, 10800, 2400}, u"above"); };
    const auto row = [&]
    {
        picture({MARGIN, 2600, 5000, 4800});
        picture({6000, 2600, 10800, 4800});
    };
    const auto below = [&] { text({MARGIN, 5000, 10800, 6000}, u"below"); };
    const struct
    {
        const char* name;
        std::function<void()> build; // in reading order
        std::vector<std::string> written;
    } cases[] = {
        {"a row read after the text below",
         [&] { rowAbove(), below(), row(); },
         {"above", "frame picture", "frame picture", "below"}},
        {"a row read in its place",
         [&] { rowAbove(), row(), below(); },
         {"above", "picture", "frame picture", "below"}},
        {"a picture alone read late",
         [&] {
             rowAbove(), below(), picture({MARGIN, 2600, 5000, 4800});
         },
         {"above", "below", "picture"}},
        {"a row of text read after the picture below",
         [&]
         {
             picture({MARGIN, 3000, 10800, 5000});
             text({MARGIN, 1440, 5000, 2400}, u"left");
             text({6000, 1440, 10800, 2400}, u"right");
         },
         {"frame left", "frame right", "picture"}},
    };
    for (const auto& c : cases)
    {
        NewPage();
        c.build();
        Body();
        EXPECT_EQ(BodyParagraphs(), c.written) << c.name << "\n" << m_parts["word/document.xml"];
    }
}

// A frame grows no farther than the next area of its band: the cells of a row keep their order across.
TEST_F(LayoutTest, AFramesSlackStopsAtItsNeighbour)
{
    Para({MARGIN, 2000, 3000, 2300}, u"item");
    Para({5000, 2000, 6000, 2300}, u"spring");
    Para({6050, 2000, 7000, 2300}, u"autumn");
    Body();
    EXPECT_EQ(Attribute(ParagraphOf("spring").child("w:pPr").child("w:framePr"), "w:w"), 1000 + 50);
    EXPECT_EQ(Attribute(ParagraphOf("autumn").child("w:pPr").child("w:framePr"), "w:w"), 950 + 950 / 8);
    EXPECT_FALSE(ParagraphOf("item").child("w:pPr").child("w:framePr"));
}

// Letter spacing is one value for the paragraph, the mean over its letters: a line's stretch of its own would fall
// on other words once the text reflows, and the most frequent value would leave the text narrower or wider than
// its lines on the page.
TEST_F(LayoutTest, AParagraphTakesTheMeanLetterSpacingOfItsLetters)
{
    struct Stretch
    {
        L_COUNTRANGE range;
        int32_t spacing; // letter units
    };
    const struct
    {
        std::string text;
        std::vector<Stretch> stretches;
        int64_t written;
    } cases[] = {
        // Each paragraph ends with the space that closes its line.
        {"widely spaced words", {{{0, 13}, 20}, {{13, 16}, 0}, {{16, 19}, 40}}, 19}, // (260 + 120) / 20
        {"mostly plain words", {{{0, 12}, 0}, {{12, 15}, 30}, {{15, 18}, 40}}, 11},  // 210 / 19, to the nearest
        {"mostly tight lines", {{{0, 12}, 0}, {{12, 18}, -5}}, -2},                  // -30 / 19, to the nearest
    };
    int32_t top = 2000;
    for (const auto& c : cases)
    {
        const _ZS_OBJID para = Para({MARGIN, top, 9000, top + 300}, std::u16string(c.text.begin(), c.text.end()));
        for (const Stretch& stretch : c.stretches)
        {
            _ZS_CHARFORMAT format{};
            format.set = L_CF_CHARSPACING;
            format.charSpacing = stretch.spacing;
            L_LPSetCharFormat(para, stretch.range, format);
        }
        top += 600;
    }
    Body();
    for (const auto& c : cases)
    {
        const auto runs = ParagraphOf(c.text).select_nodes("w:r");
        ASSERT_GE(runs.size(), c.stretches.size()) << c.text;
        for (const auto& run : runs)
            EXPECT_EQ(Attribute(run.node().child("w:rPr").child("w:spacing"), "w:val"), c.written) << c.text;
    }
}

// A justified paragraph's last line reads looser than its full lines, but the mean of its letters' spacings would
// set each full line wider than the measure the document gives it, and its last word on the next line. The
// paragraph takes no more than lets each line fit: its full lines are 20 letters of 75 twips after their first
// letter, at the spacing 0, and each case's area leaves them the room given.
TEST_F(LayoutTest, EveryFullLineFitsItsMeasureAtTheWrittenSpacing)
{
    constexpr int32_t LINE = 20 * 75; // a full line's letters; its space between two words has no ink
    const struct
    {
        char16_t name;
        int32_t room; // twips, of the measure beyond each full line
        int64_t written;
    } cases[] = {
        {u'a', 0, 0},   // 300 twips past the measure at the mean, 7
        {u'b', 100, 5}, // 100 / 20, and 140 past it at the mean
        {u'c', 400, 7}, // the mean, 140 within the room
    };
    int32_t top = 2000;
    for (const auto& c : cases)
    {
        const std::u16string half(10, c.name);
        const std::u16string text = half + u" bbbbbbbbbb|cccccccccc dddddddddd|eeeee";
        const _ZS_OBJID para =
            Para({MARGIN, top, MARGIN + LINE + c.room, top + 900}, text, {}, {}, Ink{top + 200, 300});
        for (const auto& [range, spacing] : {std::pair{L_COUNTRANGE{0, 44}, 0}, std::pair{L_COUNTRANGE{44, 50}, 60}})
        {
            _ZS_CHARFORMAT format{};
            format.set = L_CF_CHARSPACING;
            format.charSpacing = spacing;
            L_LPSetCharFormat(para, range, format);
        }
        top += 1200;
    }
    Body();
    for (const auto& c : cases)
    {
        const std::u16string half(10, c.name);
        const std::string word(half.begin(), half.end());
        for (const auto& run : ParagraphOf(word + " bbbbbbbbbb cccccccccc dddddddddd eeeee").select_nodes("w:r"))
        {
            const pugi::xml_node spacing = run.node().child("w:rPr").child("w:spacing");
            EXPECT_EQ(spacing ? Attribute(spacing, "w:val") : 0, c.written) << word; // none is the default, 0
        }
    }
}

// Indents and tab stops count from the paragraph's own area on the page; the document counts them from the flow,
// the page's text width or the column, so the area's distance from the flow's edges joins them, and the style's
// stops that no longer stand are cleared. The lines are set from the right, where the right indent places them. The
// last column of a section ends at the text's right in the document, short of which its box ends on the page.
TEST_F(LayoutTest, IndentsAndTabsCountFromTheAreasOwnEdges)
{
    const _ZS_OBJID style = L_LPGAddLParaStyle(m_page);
    L_LPSSetStyleName(style, u"Tabbed");
    _ZS_TABSTOP styleStop{500, L_ALIGN_LEFT, L_LEADER_NOT};
    _ZS_PARAFORMAT styleFormat{};
    styleFormat.set = L_PF_TABS;
    styleFormat.numberOfTab = 1;
    styleFormat.tabs = &styleStop;
    L_LPSSetParFormat(style, styleFormat);

    _ZS_TABSTOP stop{1000, L_ALIGN_RIGHT, L_LEADER_NOT};
    _ZS_PARAFORMAT format{};
    format.set = L_PF_ALIGNMENT | L_PF_LEFTINDENT | L_PF_RIGHTINDENT | L_PF_TABS;
    format.alignment = L_ALIGN_RIGHT;
    format.leftIndent = 100;
    format.rightIndent = 50;
    format.numberOfTab = 1;
    format.tabs = &stop;
    L_LPSetLParaStyle(Para({2000, 1440, 9000, 1740}, u"page", format), style);

    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    for (int c = 0; c < 2; ++c)
    {
        const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
        _ZS_RECT box{MARGIN + c * 4800, 3000, MARGIN + c * 4800 + 4500, 8000};
        L_LCOLSetShape(column, Box(box));
        _ZS_RECT inset{box.left + 300, 3000, box.right - 200, 4000};
        Para(inset, c == 0 ? u"left" : u"right", format, Area(inset, column));
    }

    const _ZS_OBJID frame = L_LPGAddLFramed(m_page);
    _ZS_RECT frameBox{7000, 9000, 10000, 10000};
    L_LFRSetShape(frame, Box(frameBox));
    const _ZS_OBJID framed = L_LFRAddLArea(frame);
    _ZS_RECT inFrame{7200, 9000, 9900, 10000};
    L_LASetShape(framed, Box(inFrame));
    Para(inFrame, u"framed", format, framed);
    Body();

    struct Case
    {
        const char* word;
        int left, right, tab;
    } cases[] = {
        {"page", 100 + (2000 - MARGIN), 50 + (10800 - 9000), 1000 + (2000 - MARGIN)},
        {"left", 100 + 300, 50 + 200, 1000 + 300},
        {"right", 100 + 300, 50 + 200 + (10800 - (MARGIN + 4800 + 4500)), 1000 + 300},
        {"framed", 100 + 200, 50 + 100, 1000 + 200},
    };
    for (const Case& c : cases)
    {
        const auto pPr = ParagraphOf(c.word).child("w:pPr");
        EXPECT_EQ(Attribute(pPr.child("w:ind"), "w:left"), c.left) << c.word;
        EXPECT_EQ(Attribute(pPr.child("w:ind"), "w:right"), c.right) << c.word;
        EXPECT_EQ(Attribute(pPr.select_node("w:tabs/w:tab[@w:val='right']").node(), "w:pos"), c.tab) << c.word;
    }
    const auto cleared = ParagraphOf("page").child("w:pPr").select_node("w:tabs/w:tab[@w:val='clear']").node();
    EXPECT_EQ(Attribute(cleared, "w:pos"), 500) << "the style's stop";
}

// A section's columns stand where the page has them: a word processor sets them from the margins, so the first
// column reaches from the text's left to its box's right and the last from its box's left to the text's right,
// and what stands in them is indented from those edges as far as the page has it inside.
TEST_F(LayoutTest, ASectionsColumnsStandWhereThePageHasThem)
{
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    const _ZS_RECT boxes[] = {{MARGIN + 300, 3000, MARGIN + 4500, 8000}, {MARGIN + 4800, 3000, MARGIN + 9000, 8000}};
    for (_ZS_RECT box : boxes)
    {
        const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
        L_LCOLSetShape(column, Box(box));
        box.bottom = 4000;
        _ZS_PARAFORMAT right{};
        right.set = L_PF_ALIGNMENT;
        right.alignment = L_ALIGN_RIGHT;
        Para(box, box.left == boxes[0].left ? u"left" : u"right", right, Area(box, column));
    }
    Body();
    const auto columns = m_document.select_nodes("//w:sectPr/w:cols/w:col");
    ASSERT_EQ(columns.size(), 2U);
    EXPECT_EQ(Attribute(columns[0].node(), "w:w"), 4500);
    EXPECT_EQ(Attribute(columns[0].node(), "w:space"), 300);
    EXPECT_EQ(Attribute(columns[1].node(), "w:w"), 10800 - (MARGIN + 4800));
    EXPECT_EQ(Attribute(ParagraphOf("left").child("w:pPr").child("w:ind"), "w:left"), 300);
    EXPECT_EQ(Attribute(ParagraphOf("right").child("w:pPr").child("w:ind"), "w:right"), 10800 - (MARGIN + 9000));
}

// The page formatter counts indents in steps from its area's edges, which reading order grows into the free space
// around the text; a justified paragraph keeps to its lines' ink instead, where its lines start and its full lines
// end, so that it is no wider than the page sets it. One within a step of the text's edges, which many lines show
// better than its own few, stands at those edges, its right a full line's side bearing beyond the ink (a
// twenty-fifth of the letters' 240-twip em is 9). One set from the left, whose measure its own lines do not show,
// ends where the text's justified lines show it (its letters' em is 200 twips, their bearing 8); a centred one and
// one of one line keep the page formatter's indents.
TEST_F(LayoutTest, AParagraphsEdgesKeepToItsLinesInk)
{
    const _ZS_OBJID column = L_LMCOLAddLColumn(L_LPGAddLMultiColumn(m_page));
    _ZS_RECT grown{MARGIN, 2000, 3100, 9000};
    L_LCOLSetShape(column, Box(grown));
    const _ZS_OBJID area = Area(grown, column); // grown out beyond its text
    constexpr int32_t FULL_LINE = 20 * 75;      // twenty letters of 75 twips
    const auto format = [](int32_t alignment)
    {
        _ZS_PARAFORMAT f = Pitched(L_LST_EXACTLY, 240);
        f.set |= L_PF_ALIGNMENT;
        f.alignment = alignment;
        return f;
    };
    const std::u16string lines = u" bbbbbbbbbb|cccccccccc dddddddddd|eeeee";
    const struct
    {
        char16_t name;
        int32_t inside; // where its lines start, from the text's left
        int32_t alignment;
        int32_t size;
        int32_t left, first, right; // as written
    } cases[] = {
        {u'a', 80, L_ALIGN_JUSTIFIED, 1200, 40, 40, 10800 - (MARGIN + 80 + FULL_LINE) - 9},
        {u'k', 40, L_ALIGN_JUSTIFIED, 1200, 40, 0, 10800 - (MARGIN + 80 + FULL_LINE) - 9}, // ends 40 short of the text
        {u'l', 120, L_ALIGN_LEFT, 1000, 120, 0, 10800 - (MARGIN + 80 + FULL_LINE) - 8},    // smaller letters
        {u'm', 80, L_ALIGN_CENTERED, 1200, 0, 0, 10800 - 3100},
    };
    int32_t top = 2000;
    for (const auto& c : cases)
    {
        Para({MARGIN + c.inside, top, 3100, top + 900}, std::u16string(10, c.name) + lines, format(c.alignment), area,
             Ink{top + 200, 240, c.size});
        top += 1000;
    }
    Para({MARGIN + 80, top, 3100, top + 300}, u"one", format(L_ALIGN_JUSTIFIED), area, Ink{top + 200, 240});
    Body();
    for (const auto& c : cases)
    {
        const std::string word(10, static_cast<char>(c.name));
        const auto ind = ParagraphOf(word + " bbbbbbbbbb cccccccccc dddddddddd eeeee").child("w:pPr").child("w:ind");
        EXPECT_EQ(ind.attribute("w:left").as_int(0), c.left) << word;
        EXPECT_EQ(ind.attribute("w:firstLine").as_int(0), c.first) << word;
        EXPECT_EQ(ind.attribute("w:right").as_int(0), c.right) << word;
    }
    EXPECT_EQ(ParagraphOf("one").child("w:pPr").child("w:ind").attribute("w:left").as_int(0), 0);
}

// A paragraph of one line set from the left ends where its line ends on the page; a word processor whose face
// sets it a hair wider must not break it in two, so it runs on to the flow's edge. Where the right indent places
// the line (set from the right or centred, by the paragraph or its style) or breaks the lines of a longer
// paragraph, it stays; so it does in a frame, whose width already leaves room.
TEST_F(LayoutTest, AOneLineParagraphSetFromTheLeftKeepsItsLineWhole)
{
    const auto format = [](std::optional<int32_t> alignment)
    {
        _ZS_PARAFORMAT f{};
        f.set = L_PF_RIGHTINDENT | (alignment ? uint32_t{L_PF_ALIGNMENT} : 0U);
        f.alignment = alignment.value_or(0);
        f.rightIndent = 3000;
        return f;
    };
    const _ZS_OBJID style = L_LPGAddLParaStyle(m_page);
    L_LPSSetStyleName(style, u"Set right");
    L_LPSSetParFormat(style, format(L_ALIGN_RIGHT));
    Para({MARGIN, 1440, 6000, 1740}, u"left", format(L_ALIGN_LEFT));
    Para({MARGIN, 2000, 6000, 2300}, u"justified", format(L_ALIGN_JUSTIFIED));
    Para({MARGIN, 2300, 6000, 2600}, u"unset", format({}));
    Para({MARGIN, 2600, 6000, 3200}, u"two|lines", format(L_ALIGN_LEFT));
    Para({MARGIN, 3400, 6000, 3700}, u"right", format(L_ALIGN_RIGHT));
    Para({MARGIN, 4000, 6000, 4300}, u"centred", format(L_ALIGN_CENTERED));
    L_LPSetLParaStyle(Para({MARGIN, 4600, 6000, 4900}, u"styled", format({})), style);
    const _ZS_OBJID frame = L_LPGAddLFramed(m_page);
    _ZS_RECT frameBox{MARGIN, 8000, 6000, 8300};
    L_LFRSetShape(frame, Box(frameBox));
    const _ZS_OBJID framed = L_LFRAddLArea(frame);
    L_LASetShape(framed, Box(frameBox));
    Para(frameBox, u"framed", format(L_ALIGN_LEFT), framed);
    Body();

    const std::tuple<const char*, int> cases[] = {
        {"left", 0},
        {"justified", 0},
        {"unset", 0},
        {"two lines", 3000 + (10800 - 6000)},
        {"right", 3000 + (10800 - 6000)},
        {"centred", 3000 + (10800 - 6000)},
        {"styled", 3000 + (10800 - 6000)},
        {"framed", 3000},
    };
    for (const auto& [text, right] : cases)
        EXPECT_EQ(Attribute(ParagraphOf(text).child("w:pPr").child("w:ind"), "w:right"), right) << text;
}

// A centred line of its own whose indents reach just to its ink, as a footer's in an area as tight as its text, is
// given the lesser indent's room on both sides, so that its letters' advances keep it on one line about its centre.
TEST_F(LayoutTest, AOneLineCentredParagraphWidensAboutItsCentre)
{
    _ZS_PARAFORMAT format{};
    format.set = L_PF_ALIGNMENT | L_PF_LEFTINDENT | L_PF_RIGHTINDENT;
    format.alignment = L_ALIGN_CENTERED;
    format.leftIndent = 1800;
    format.rightIndent = 1750;
    Para({MARGIN, 1440, 10800, 1740}, u"centred", format);
    Para({MARGIN, 2000, 10800, 2600}, u"two|lines", format);
    Body();

    const std::tuple<const char*, int, int> cases[] = {{"centred", 50, 0}, {"two lines", 1800, 1750}};
    for (const auto& [text, left, right] : cases)
    {
        const auto ind = ParagraphOf(text).child("w:pPr").child("w:ind");
        EXPECT_EQ(Attribute(ind, "w:left"), left) << text;
        EXPECT_EQ(Attribute(ind, "w:right"), right) << text;
    }
}

// Beside a frame, the word processor sets a line from the frame's edge, as the page formatter does for the lines it
// finds beside the frame; a first line that the page formatter measured from the area's edge, though it stands
// beside the frame in the document, is indented from the frame's edge instead.
TEST_F(LayoutTest, AFirstLineBesideAFrameIsIndentedFromTheFramesEdge)
{
    const _ZS_RECT frameBox{MARGIN, 4000, 4000, 7000};
    Framed(frameBox, u"boxed");

    const _ZS_OBJID area = Area({MARGIN, 3000, 10800, 8000});
    const auto indented = [](int32_t first, int32_t left)
    {
        _ZS_PARAFORMAT format = Pitched(L_LST_EXACTLY, 240);
        format.set |= L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT;
        format.firstLineIndent = first;
        format.leftIndent = left;
        return format;
    };
    // Above the frame, from the area's edge; beside it, its first line from the area's edge and the rest from the
    // frame's; beside it, all from the frame's.
    Para({MARGIN, 3100, 10800, 3800}, u"above|it", indented(400, 0), area, Ink{3300, 240});
    Para({4200, 3900, 10800, 5000}, u"first|beside", indented(2752, 200), area, Ink{4100, 240});
    Para({4200, 5000, 10800, 5900}, u"all|beside", indented(200, 200), area, Ink{5200, 240});
    // In an area of its own beside the frame: its edge lies beyond the frame, which does not set its lines.
    Para({4200, 6100, 10800, 6900}, u"own|area", indented(0, 0), Area({4200, 6100, 10800, 6900}), Ink{6300, 240});
    Body();

    struct Case
    {
        const char* text;
        int first;
    } cases[] = {
        {"above it", 400}, {"first beside", 2752 - (frameBox.right - MARGIN)}, {"all beside", 200}, {"own area", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Attribute(ParagraphOf(c.text).child("w:pPr").child("w:ind"), "w:firstLine"), c.first) << c.text;
}

// A dropped capital stands in its frame as large as the page has it, at its distance from the text; the page
// formatter keeps its size in the paragraph's format and gives its letter the size of the text after it.
TEST_F(LayoutTest, ADroppedCapitalKeepsItsSizeAndItsDistance)
{
    _ZS_PARAFORMAT format{};
    format.set = L_PF_DROPCAP;
    format.dropCapType = L_DROP_DROPPED;
    format.sizeInLine = 3;
    format.dropCapDistance = 96;
    format.charNumber = 1;
    format.dropCapExtra = 4300;
    Para({MARGIN, 1440, 10800, 2200}, u"Three|lines|dropped", format, {}, Ink{1680, 240, 1000});
    const pugi::xml_node body = Body();
    const pugi::xml_node drop = body.child("w:p");
    const pugi::xml_node frame = drop.child("w:pPr").child("w:framePr");
    EXPECT_STREQ(frame.attribute("w:dropCap").value(), "drop");
    EXPECT_EQ(Attribute(frame, "w:lines"), 3);
    EXPECT_EQ(Attribute(frame, "w:hSpace"), 96);
    EXPECT_EQ(TextUnder(drop), "T");
    EXPECT_EQ(Attribute(drop.child("w:r").child("w:rPr").child("w:sz"), "w:val"), 43 * 2);
    const pugi::xml_node text = drop.next_sibling("w:p");
    EXPECT_EQ(Attribute(text.child("w:r").child("w:rPr").child("w:sz"), "w:val"), 10 * 2);
}

// A side area that stands below the top of the flow's last paragraph is written before that paragraph, which ends
// the page's section; a dropped capital stays right before its own paragraph, which it drops into.
TEST_F(LayoutTest, TheLastParagraphFollowsTheSideAreasBelowItsTopWithItsDroppedCapital)
{
    _ZS_PARAFORMAT format{};
    format.set = L_PF_DROPCAP;
    format.dropCapType = L_DROP_DROPPED;
    format.sizeInLine = 3;
    format.charNumber = 1;
    Para({MARGIN, 2000, 6500, 2800}, u"Three|lines|dropped", format, {}, Ink{2240, 240, 1000});
    Para({7000, 2400, 10800, 2800}, u"aside");
    const pugi::xml_node body = Body();
    std::vector<std::string> order;
    for (const pugi::xml_node child : body.children())
        order.push_back(child.child("w:pPr").child("w:framePr").attribute("w:dropCap") ? "drop"
                        : std::string_view(child.name()) == "w:p"                      ? TextUnder(child)
                                                                                       : child.name());
    EXPECT_EQ(order, (std::vector<std::string>{"aside", "drop", "hree lines dropped", "w:sectPr"}))
        << m_parts["word/document.xml"];
}

// The dropped capital's own character style enters the document's styles while the paragraph is written; the
// paragraph after it keeps its own paragraph style.
TEST_F(LayoutTest, ADroppedCapitalInACharacterStyleLeavesItsParagraphItsStyle)
{
    const _ZS_OBJID style = L_LPGAddLParaStyle(m_page);
    L_LPSSetStyleName(style, u"Opening");
    const _ZS_OBJID initial = L_LPGAddLCharStyle(m_page);
    L_LCSSetStyleName(initial, u"Initial");
    _ZS_CHARFORMAT bold{};
    bold.set = L_CF_FONTSTYLE;
    bold.fontStyle = L_FS_BOLD;
    L_LCSSetCharFormat(initial, bold);
    _ZS_PARAFORMAT format{};
    format.set = L_PF_DROPCAP;
    format.dropCapType = L_DROP_DROPPED;
    format.sizeInLine = 2;
    format.charNumber = 1;
    const _ZS_OBJID para = Para({MARGIN, 1440, 10800, 2200}, u"Two|lines", format);
    L_LPSetLParaStyle(para, style);
    L_LPSetLCharStyle(para, {0, 1}, initial);
    const pugi::xml_node drop = Body().child("w:p");
    EXPECT_STREQ(drop.child("w:r").child("w:rPr").child("w:rStyle").attribute("w:val").value(), "Initial");
    const pugi::xml_node text = drop.next_sibling("w:p");
    EXPECT_STREQ(text.child("w:pPr").child("w:pStyle").attribute("w:val").value(), "Opening");
}

// A picture right below a paragraph's last line stands as far below it as the page has it, and the caption under
// the picture has its first baseline as far below the picture's foot; each gap is written whole before the lower
// one, where word processors differ on how the spaces after and before add up.
TEST_F(LayoutTest, APictureAndItsCaptionStandWhereThePageHasThemBelowTheLinesAbove)
{
    Para({MARGIN, 1440, 10800, 1740}, u"above", Pitched(L_LST_EXACTLY, 300, 0, 40), {}, Ink{1680});
    const _ZS_OBJID picture = Picture({2000, 2140, 8000, 4000});
    L_LPISetSpaceBefore(picture, 100);
    L_LPISetSpaceAfter(picture, 60);
    Para({MARGIN, 4100, 10800, 4400}, u"caption", Pitched(L_LST_EXACTLY, 300), {}, Ink{4400});
    Body();
    const auto spacing = [&](pugi::xml_node paragraph, const char* name)
    { return Attribute(paragraph.child("w:pPr").child("w:spacing"), name); };
    const pugi::xml_node picturePara = ParagraphOf("above").next_sibling("w:p");
    EXPECT_EQ(spacing(ParagraphOf("above"), "w:after"), 0);
    EXPECT_EQ(spacing(picturePara, "w:before"), 2140 - (1680 + 60));
    EXPECT_EQ(spacing(picturePara, "w:after"), 0);
    EXPECT_EQ(spacing(ParagraphOf("caption"), "w:before"), 4400 - 4000 - 240);
}

// A picture's paragraph keeps the picture's spacing and its area's gap, indented from the flow's edges; a table's
// space above goes below the paragraph before it and its space after above the one after it, and it stands
// indented by its area's distance from the flow. The paragraph that closes a section after a table adds no line.
// An area that reaches lower than its last object holds room that the document does not: the gap down to the next
// area is measured from where that object ends, a picture at its foot, a paragraph at its last line.
TEST_F(LayoutTest, TheGapBelowAnAreaCountsFromItsLastObject)
{
    const _ZS_OBJID picture = L_LAAddLPic(Area({MARGIN, 1440, 10800, 4000}));
    _ZS_RECT pictureBox{2000, 1440, 8000, 3800};
    L_LPISetShape(picture, Box(pictureBox));
    L_LPISetSpaceAfter(picture, 60);
    L_LGAddLPictureId(m_body, picture);
    Para({MARGIN, 4040, 10800, 4240}, u"caption");
    _ZS_PARAFORMAT exact{};
    exact.set = L_PF_LINESPACING;
    exact.lineSpacingType = L_LST_EXACTLY;
    exact.lineSpacing = 240;
    Para({MARGIN, 5000, 10800, 5480}, u"two|lines", exact, Area({MARGIN, 5000, 10800, 5700}));
    Para({MARGIN, 5740, 10800, 6000}, u"next");
    Body();
    const auto before = [&](const std::string& word)
    { return Attribute(ParagraphOf(word).child("w:pPr").child("w:spacing"), "w:before"); };
    // The picture's space after goes into the gap before the caption, which the caption keeps whole.
    EXPECT_EQ(before("caption"), 4040 - 3800);
    EXPECT_EQ(Attribute(ParagraphOf("caption").previous_sibling("w:p").child("w:pPr").child("w:spacing"), "w:after"),
              0);
    EXPECT_EQ(before("next"), 5740 - 5480);
}

TEST_F(LayoutTest, PicturesAndTablesKeepTheirSpacingAndPlaces)
{
    Para({MARGIN, 1440, 10800, 1740}, u"above", Spaced(0, 40));
    const _ZS_OBJID picture = Picture({2000, 2140, 8000, 4000});
    L_LPISetSpaceBefore(picture, 100);
    L_LPISetSpaceAfter(picture, 60);
    Para({MARGIN, 4200, 10800, 4500}, u"between", Spaced(0, 80));

    _ZS_RECT tableBox{2000, 5000, 8000, 6000};
    const _ZS_OBJID table = L_LAAddLTable(Area(tableBox));
    L_LTSetShape(table, Box(tableBox));
    const int32_t heights[] = {500, 500};
    const int32_t widths[] = {3000, 3000};
    L_LTSetRows(table, 2, heights);
    L_LTSetCols(table, 2, widths);
    L_LTSetSpaceBefore(table, 60);
    L_LTSetSpaceAfter(table, 120);
    L_LGAddLTableId(m_body, table);
    Para({MARGIN, 6300, 10800, 6600}, u"below", Spaced(30, 0));
    _ZS_RECT lastBox{MARGIN, 7000, 8000, 8000};
    const _ZS_OBJID last = L_LAAddLTable(Area(lastBox));
    L_LTSetShape(last, Box(lastBox));
    L_LTSetRows(last, 2, heights);
    L_LTSetCols(last, 2, widths);
    L_LGAddLTableId(m_body, last);
    const auto body = Body();

    const auto picturePr = ParagraphOf("above").next_sibling("w:p").child("w:pPr");
    EXPECT_EQ(Attribute(picturePr.child("w:spacing"), "w:before"), 100 + 400) << "its own and its area's gap";
    EXPECT_EQ(Attribute(picturePr.child("w:spacing"), "w:after"), 0) << "kept before the paragraph below";
    EXPECT_EQ(Attribute(ParagraphOf("between").child("w:pPr").child("w:spacing"), "w:before"), 4200 - 4000);
    EXPECT_EQ(Attribute(picturePr.child("w:ind"), "w:left"), 2000 - MARGIN);
    EXPECT_EQ(Attribute(picturePr.child("w:ind"), "w:right"), 10800 - 8000);

    EXPECT_EQ(Attribute(ParagraphOf("between").child("w:pPr").child("w:spacing"), "w:after"), 80 + 500 + 60);
    const auto tblPr = body.child("w:tbl").child("w:tblPr");
    EXPECT_EQ(Attribute(tblPr.child("w:tblInd"), "w:w"), 2000 - MARGIN);
    EXPECT_EQ(Attribute(ParagraphOf("below").child("w:pPr").child("w:spacing"), "w:before"), 6300 - 6000)
        << "as far below the foot of the table's last row as the page has it, the table's space after within it";

    const auto closer = body.last_child().previous_sibling();
    ASSERT_STREQ(closer.name(), "w:p");
    EXPECT_STREQ(closer.previous_sibling().name(), "w:tbl");
    EXPECT_EQ(Attribute(closer.child("w:pPr").child("w:spacing"), "w:line"), 20);
    EXPECT_STREQ(closer.child("w:pPr").child("w:spacing").attribute("w:lineRule").value(), "exact");
}

// A cell's first paragraph stands as far below the top of its row as the page has its first baseline.
TEST_F(LayoutTest, ACellsFirstBaselineStandsWhereThePageHasItBelowTheRowsTop)
{
    _ZS_RECT tableBox{MARGIN, 2000, 6000, 2900};
    const _ZS_OBJID table = L_LAAddLTable(Area(tableBox));
    L_LTSetShape(table, Box(tableBox));
    const int32_t heights[] = {500, 400};
    const int32_t widths[] = {4560};
    L_LTSetRows(table, 2, heights);
    L_LTSetCols(table, 1, widths);
    L_LGAddLTableId(m_body, table);
    for (const auto& [row, word, baseline] : {std::tuple{0, u"head", 2350}, {1, u"row", 2700}})
    {
        _ZS_OBJID cell{};
        L_LTGetLCell(table, row, 0, &cell);
        Fill(L_LCAddLPara(cell), {MARGIN, baseline - 200, 6000, baseline + 40}, word, Pitched(L_LST_EXACTLY, 240),
             Ink{baseline});
    }
    Body();
    EXPECT_EQ(Attribute(ParagraphOf("head").child("w:pPr").child("w:spacing"), "w:before"), 2350 - 2000 - 192);
    EXPECT_EQ(Attribute(ParagraphOf("row").child("w:pPr").child("w:spacing"), "w:before"), 2700 - 2500 - 192);
}

// A cell's text keeps within the height of its row: where the space after its last paragraph would reach past the
// row's foot, and a word processor would make the row taller, the paragraph keeps only what the row leaves.
TEST_F(LayoutTest, ACellsTextKeepsWithinItsRow)
{
    _ZS_RECT tableBox{MARGIN, 2000, 6000, 2900};
    const _ZS_OBJID table = L_LAAddLTable(Area(tableBox));
    L_LTSetShape(table, Box(tableBox));
    const int32_t heights[] = {500, 400};
    const int32_t widths[] = {4560};
    L_LTSetRows(table, 2, heights);
    L_LTSetCols(table, 1, widths);
    L_LGAddLTableId(m_body, table);
    for (const auto& [row, word, baseline, after] : {std::tuple{0, u"fits", 2350, 60}, {1, u"reaches", 2700, 300}})
    {
        _ZS_OBJID cell{};
        L_LTGetLCell(table, row, 0, &cell);
        Fill(L_LCAddLPara(cell), {MARGIN, baseline - 200, 6000, baseline + 40}, word,
             Pitched(L_LST_EXACTLY, 240, 0, after), Ink{baseline});
    }
    Body();
    const auto spacing = [&](const char* word) { return ParagraphOf(word).child("w:pPr").child("w:spacing"); };
    EXPECT_EQ(Attribute(spacing("fits"), "w:after"), 60);
    const int32_t before = 2700 - 2500 - 192;
    EXPECT_EQ(Attribute(spacing("reaches"), "w:before"), before);
    EXPECT_EQ(Attribute(spacing("reaches"), "w:after"), 400 - before - 240);
}

// The bottom margin ends at the page's lowest ink, but a word processor moves a line whose foot falls below it to the
// next page: a page's bottom margin leaves room for its lowest line as the document sets it (an exact line reaches a
// fifth of its pitch below its baseline) and for the paragraph that closes a table at its foot.
TEST_F(LayoutTest, APagesBottomMarginLeavesRoomForItsLowestLine)
{
    constexpr int32_t TEXT_BOTTOM = PAGE.height - MARGIN;
    const auto bottomMargin = [&] { return Attribute(m_document.select_node("//w:pgMar").node(), "w:bottom"); };
    Para({MARGIN, TEXT_BOTTOM - 300, 10800, TEXT_BOTTOM}, u"reaches", Pitched(L_LST_EXACTLY, 300), {},
         Ink{TEXT_BOTTOM - 20});
    Body();
    EXPECT_EQ(bottomMargin(), MARGIN - (300 / 5 - 20));

    NewPage();
    Para({MARGIN, TEXT_BOTTOM - 300, 10800, TEXT_BOTTOM}, u"fits", Pitched(L_LST_EXACTLY, 300), {},
         Ink{TEXT_BOTTOM - 100});
    Body();
    EXPECT_EQ(bottomMargin(), MARGIN);

    NewPage();
    _ZS_RECT box{MARGIN, TEXT_BOTTOM - 500, 6000, TEXT_BOTTOM};
    const _ZS_OBJID table = L_LAAddLTable(Area(box));
    L_LTSetShape(table, Box(box));
    const int32_t heights[] = {500};
    const int32_t widths[] = {4560};
    L_LTSetRows(table, 1, heights);
    L_LTSetCols(table, 1, widths);
    L_LGAddLTableId(m_body, table);
    Body();
    EXPECT_EQ(bottomMargin(), MARGIN - 20);
}

// A table with no paragraph before it in its section, one that opens the page or follows another table, keeps the
// space above it in a paragraph of no text exactly that high.
TEST_F(LayoutTest, ATableWithNoParagraphAboveKeepsItsSpaceInASpacer)
{
    const int32_t heights[] = {500};
    const int32_t widths[] = {3000};
    for (const auto& [top, before, after] : {std::tuple{2000, 60, 120}, {3000, 0, 0}})
    {
        _ZS_RECT box{MARGIN, top, 4440, top + 500};
        const _ZS_OBJID table = L_LAAddLTable(Area(box));
        L_LTSetShape(table, Box(box));
        L_LTSetRows(table, 1, heights);
        L_LTSetCols(table, 1, widths);
        L_LTSetSpaceBefore(table, before);
        L_LTSetSpaceAfter(table, after);
        L_LGAddLTableId(m_body, table);
    }
    const auto body = Body();
    const auto first = body.child("w:tbl");
    const auto second = first.next_sibling("w:tbl");
    ASSERT_TRUE(second);
    for (const auto& [table, height] : {std::pair{first, 60 + 2000 - 1440}, {second, 120 + 3000 - 2500}})
    {
        const auto spacer = table.previous_sibling();
        ASSERT_STREQ(spacer.name(), "w:p");
        EXPECT_EQ(TextUnder(spacer), "");
        EXPECT_EQ(Attribute(spacer.child("w:pPr").child("w:spacing"), "w:line"), height);
        EXPECT_STREQ(spacer.child("w:pPr").child("w:spacing").attribute("w:lineRule").value(), "exact");
    }
}

// A multi-column of one column is the one-column flow: no section starts for it, its areas' gaps count from the
// area above, whichever multi-column that stands in, and their indents from the page's text width (a letter's date
// in a block at the right of the page).
TEST_F(LayoutTest, OneColumnMultiColumnsFlowOnInOneSection)
{
    Para({MARGIN, 1440, 10800, 1740}, u"page");
    constexpr int32_t RIGHT_BLOCK = 7000;
    for (int n = 0; n < 2; ++n)
    {
        const _ZS_OBJID column = L_LMCOLAddLColumn(L_LPGAddLMultiColumn(m_page));
        _ZS_RECT box{n == 0 ? MARGIN : RIGHT_BLOCK, 2000 + n * 1000, 10800, 2600 + n * 1000};
        L_LCOLSetShape(column, Box(box));
        Para(box, n == 0 ? u"first" : u"second", {}, Area(box, column));
    }
    Body();
    EXPECT_EQ(m_document.select_nodes("//w:sectPr").size(), 1U) << "the body's own, at its end";
    EXPECT_EQ(Attribute(ParagraphOf("first").child("w:pPr").child("w:spacing"), "w:before"), 2000 - 1740);
    EXPECT_EQ(Attribute(ParagraphOf("second").child("w:pPr").child("w:spacing"), "w:before"), 3000 - 2600);
    EXPECT_EQ(Attribute(ParagraphOf("second").child("w:pPr").child("w:ind"), "w:left"), RIGHT_BLOCK - MARGIN);
}

// Between two paragraphs of an area set at one pitch, the page's gap stands where their formats give less; a
// paragraph of another pitch (a heading) is no measure, and a larger space of its own is kept. Where the box above
// is a little deeper than its lines, the paragraph's top stands where the page has it below the lines above.
TEST_F(LayoutTest, ParagraphsOfOneAreaKeepThePagesGapsBetweenThem)
{
    const auto pitched = [](int32_t pitch, int32_t before, int32_t after)
    {
        _ZS_PARAFORMAT format = Spaced(before, after);
        format.set |= L_PF_LINESPACING;
        format.lineSpacingType = L_LST_EXACTLY;
        format.lineSpacing = pitch;
        return format;
    };
    const _ZS_OBJID area = Area({MARGIN, 1440, 10800, 5600});
    Para({MARGIN, 1440, 10800, 2040}, u"first|paragraph", pitched(300, 0, 40), area);
    Para({MARGIN, 2140, 10800, 2440}, u"second", pitched(300, 0, 0), area);   // 100 below, 40 of them given
    Para({MARGIN, 2640, 10800, 3140}, u"heading", pitched(500, 0, 0), area);  // another pitch
    Para({MARGIN, 3340, 10800, 3640}, u"third", pitched(300, 0, 0), area);    // below the heading
    Para({MARGIN, 3740, 10800, 4040}, u"fourth", pitched(300, 300, 0), area); // its own 300 is more
    Para({MARGIN, 4200, 10800, 4460}, u"fifth", pitched(252, 0, 0), area);    // boxes deeper than the pitch
    Para({MARGIN, 4460, 10800, 4720}, u"sixth", pitched(252, 0, 0), area);
    Para({MARGIN, 4800, 10800, 5200}, u"tall", pitched(252, 0, 0), area); // letters far taller than the pitch
    Para({MARGIN, 5300, 10800, 5560}, u"seventh", pitched(252, 0, 0), area);
    Body();
    const auto before = [&](const char* word)
    { return Attribute(ParagraphOf(word).child("w:pPr").child("w:spacing"), "w:before"); };
    EXPECT_EQ(before("second"), 100 - 40);
    EXPECT_EQ(before("heading"), 0);
    EXPECT_EQ(before("third"), 0);
    EXPECT_EQ(before("fourth"), 300);
    EXPECT_EQ(before("sixth"), 260 - 252); // its top 260 below the top of the line above
    EXPECT_EQ(before("seventh"), 100);     // the gap between the boxes
}

// Where the letters give their baselines, a paragraph's first baseline stands as far below the last one above as on
// the page, whatever the two pitches and the areas between: an exact line has its baseline four fifths down, a
// line of at least a height a descent above its foot. The whole gap is space before the lower paragraph, as word
// processors that add the two spaces and those that take the larger then agree.
TEST_F(LayoutTest, AParagraphsFirstBaselineStandsWhereThePageHasItBelowTheLastOneAbove)
{
    const _ZS_OBJID area = Area({MARGIN, 1440, 10800, 3500});
    Para({MARGIN, 1440, 10800, 1940}, u"heading", Pitched(L_LST_EXACTLY, 500, 0, 120), area, Ink{1840});
    // Two lines 300 apart in a box 330 a line deep; the page formatter gave 288.
    Para({MARGIN, 2100, 10800, 2760}, u"body|text", Pitched(L_LST_EXACTLY, 288), area, Ink{2340, 300});
    Para({MARGIN, 2900, 10800, 3400}, u"date", Pitched(L_LST_ATLEAST, 500), area, Ink{3300});
    Para({MARGIN, 3600, 10800, 3900}, u"below", Pitched(L_LST_EXACTLY, 300), {}, Ink{3700});
    // An empty line stands where the page has its box, and as deep; the paragraph under it below the text above.
    const _ZS_OBJID rest = Area({MARGIN, 3800, 10800, 4400});
    Para({MARGIN, 3800, 10800, 4000}, u"", Pitched(L_LST_EXACTLY, 288), rest, Ink{});
    Para({MARGIN, 4100, 10800, 4400}, u"last", Pitched(L_LST_EXACTLY, 300), rest, Ink{4300});
    Body();
    const auto spacing = [&](const char* word) { return ParagraphOf(word).child("w:pPr").child("w:spacing"); };
    EXPECT_EQ(Attribute(spacing("heading"), "w:after"), 0) << "its space after goes below";
    EXPECT_EQ(Attribute(spacing("body text"), "w:before"), (2340 - 1840) - (500 - 400) - 300 * 4 / 5);
    EXPECT_EQ(Attribute(spacing("body text"), "w:line"), 300) << "the baselines' pitch, not the box's";
    EXPECT_EQ(Attribute(spacing("date"), "w:before"), (3300 - 2640) - (300 - 240) - (500 - 240 / 5));
    EXPECT_STREQ(spacing("date").attribute("w:lineRule").value(), "atLeast");
    EXPECT_EQ(Attribute(spacing("below"), "w:before"), (3700 - 3300) - 240 / 5 - 300 * 4 / 5)
        << "from the line above in another area";
    const auto empty = ParagraphOf("last").previous_sibling("w:p").child("w:pPr").child("w:spacing");
    EXPECT_EQ(Attribute(empty, "w:before"), 3800 - (3700 + 300 / 5));
    EXPECT_EQ(Attribute(empty, "w:line"), 200);
    EXPECT_EQ(Attribute(spacing("last"), "w:before"), 4300 - 4000 - 300 * 4 / 5);
}

// An area read out of its place, above what the flow already holds, is written below it, its paragraphs as far
// apart as the page has them, whether they share its area or stand in one under it, read out of place too; the
// text that follows stands as far below the lowest text above it as the page has it, not below the area read out
// of place.
TEST_F(LayoutTest, TextAfterAnAreaReadOutOfPlaceStandsBelowTheLowestTextAbove)
{
    for (const bool oneArea : {true, false})
    {
        NewPage();
        Para({MARGIN, 1440, 10800, 1740}, u"first", Pitched(L_LST_EXACTLY, 300), {}, Ink{1680});
        Para({MARGIN, 3000, 10800, 3300}, u"low", Pitched(L_LST_EXACTLY, 300), {}, Ink{3240});
        const _ZS_OBJID high = oneArea ? Area({MARGIN, 2000, 10800, 2700}) : _ZS_OBJID{};
        Para({MARGIN, 2000, 10800, 2300}, u"high", Pitched(L_LST_EXACTLY, 300), high, Ink{2240});
        Para({MARGIN, 2400, 10800, 2700}, u"also", Pitched(L_LST_EXACTLY, 300), high, Ink{2640});
        Para({MARGIN, 3500, 10800, 3800}, u"next", Pitched(L_LST_EXACTLY, 300), {}, Ink{3740});
        Body();
        const auto before = [&](const char* word)
        { return Attribute(ParagraphOf(word).child("w:pPr").child("w:spacing"), "w:before"); };
        EXPECT_EQ(before("high"), 0) << oneArea;
        EXPECT_EQ(before("also"), (2640 - 2240) - 300 / 5 - 300 * 4 / 5) << oneArea;
        EXPECT_EQ(before("next"), 3500 - 3300) << oneArea;
    }
}

// Lines set at least so high that stand closer on the page keep the page's pitch exactly; lines that stand farther
// apart are set at least as far apart as the page has them, which a word processor would otherwise set at the
// bound where their letters fit in it.
TEST_F(LayoutTest, LinesSetAtLeastSoHighThatStandCloserKeepThePagesPitch)
{
    Para({MARGIN, 1440, 10800, 2200}, u"close|set|lines", Pitched(L_LST_ATLEAST, 288), {}, Ink{1640, 250});
    Para({MARGIN, 3000, 10800, 3800}, u"loose|set|lines", Pitched(L_LST_ATLEAST, 288), {}, Ink{3200, 300});
    Body();
    const auto close = ParagraphOf("close set lines").child("w:pPr").child("w:spacing");
    EXPECT_EQ(Attribute(close, "w:line"), 250);
    EXPECT_STREQ(close.attribute("w:lineRule").value(), "exact");
    const auto loose = ParagraphOf("loose set lines").child("w:pPr").child("w:spacing");
    EXPECT_EQ(Attribute(loose, "w:line"), 300);
    EXPECT_STREQ(loose.attribute("w:lineRule").value(), "atLeast");
}

// The first paragraph of an area stands as far below the area's top as the page has it, where its own space before
// gives less; lines set at least so high already hold that room above their letters.
TEST_F(LayoutTest, AnAreasFirstParagraphStandsWhereThePageHasItBelowTheAreasTop)
{
    const auto lines = [](int32_t type, int32_t before)
    {
        _ZS_PARAFORMAT format = Spaced(before, 0);
        format.set |= L_PF_LINESPACING;
        format.lineSpacingType = type;
        format.lineSpacing = 300;
        return format;
    };
    struct Case
    {
        const char16_t* word;
        int32_t type;
        int32_t before;
        int wanted;
    } cases[] = {
        {u"lower", L_LST_EXACTLY, 0, 160}, {u"spaced", L_LST_EXACTLY, 200, 200}, {u"atleast", L_LST_ATLEAST, 0, 0}};
    int32_t top = 1440;
    for (const Case& c : cases)
    {
        const _ZS_OBJID area = Area({MARGIN, top, 10800, top + 760});
        Para({MARGIN, top + 160, 10800, top + 460}, c.word, lines(c.type, c.before), area);
        Para({MARGIN, top + 460, 10800, top + 760}, std::u16string(c.word) + u"next", lines(c.type, 0), area);
        top += 760;
    }
    Body();
    for (const Case& c : cases)
    {
        const std::string word(c.word, c.word + std::char_traits<char16_t>::length(c.word));
        EXPECT_EQ(Attribute(ParagraphOf(word).child("w:pPr").child("w:spacing"), "w:before"), c.wanted) << word;
        EXPECT_EQ(Attribute(ParagraphOf(word + "next").child("w:pPr").child("w:spacing"), "w:before"), 0) << word;
    }
}

// A rule far shorter than the border its nearer paragraph would give it (one centred under a title, one over the
// notes at a page's foot) is drawn at its length, held by that paragraph from the top of its space before, above a
// top border it carries (for a paragraph below the rule, above that top, even beyond it), so that it keeps its
// distance from the paragraph as a border would. A rule more than half as long as the border stays a border.
TEST_F(LayoutTest, AShortRuleIsDrawnHeldByItsNearerParagraph)
{
    _ZS_PARAFORMAT centred{};
    centred.set = L_PF_ALIGNMENT;
    centred.alignment = L_ALIGN_CENTERED;
    Para({4000, 1440, 8240, 1740}, u"title", centred, Area({MARGIN, 1440, 10800, 1740}));
    Rule({5000, 1860}, {7240, 1860});
    Para({MARGIN, 2400, 10800, 4000}, u"body");
    // Close below a paragraph's space after, a rule stands above the top of the next one's space before.
    const _ZS_OBJID area = Area({MARGIN, 5000, 10800, 6700});
    Para({MARGIN, 5000, 10800, 6000}, u"spaced", Spaced(0, 300), area);
    Rule({MARGIN, 6250}, {4000, 6250});
    Para({MARGIN, 6400, 10800, 6700}, u"tight", {}, area);
    // A short rule over one that the paragraph below carries.
    Para({MARGIN, 8000, 10800, 9000}, u"above");
    Rule({MARGIN, 9500}, {3000, 9500});
    Rule({MARGIN, 9800}, {10800, 9800});
    Para({MARGIN, 9900, 10800, 10200}, u"bordered");
    Para({MARGIN, 11000, 10800, 11300}, u"wide");
    Rule({MARGIN, 11400}, {6500, 11400});
    Rule({MARGIN, 13000}, {4560, 13000});
    Para({MARGIN, 13100, 10800, 13500}, u"note");
    Body();

    const auto points = [](int32_t twips) { return std::to_string(twips / 20.0) + "pt"; };
    const struct
    {
        const char* word;
        int32_t top;
        _ZS_POINT start;
        bool aboveItsTop; // the rule stands above the top of the paragraph's space before
    } held[] = {{"title", 1440, {5000, 1860}, false},
                {"tight", 6400, {MARGIN, 6250}, true},
                {"bordered", 9900, {MARGIN, 9500}, false},
                {"note", 13100, {MARGIN, 13000}, false}};
    for (const auto& [word, top, start, aboveItsTop] : held)
    {
        const auto pPr = ParagraphOf(word).child("w:pPr");
        const auto lines = ParagraphOf(word).select_nodes(".//v:line");
        ASSERT_EQ(lines.size(), 1U) << word << "\n" << m_parts["word/document.xml"];
        const int before = std::max(0, Attribute(pPr.child("w:spacing"), "w:before"));
        const auto border = pPr.child("w:pBdr").child("w:top");
        const int room = border ? Attribute(border, "w:space") * 20 + 20 : 0;
        const int y = start.y - (top - before - room);
        EXPECT_EQ(lines.first().node().attribute("from").value(), points(start.x) + "," + points(y)) << word;
        EXPECT_EQ(y < 0, aboveItsTop) << word;
    }
    EXPECT_EQ(m_document.select_nodes("//v:line").size(), 4U);
    EXPECT_EQ(m_document.select_nodes("//w:pBdr").size(), 2U);
    EXPECT_TRUE(ParagraphOf("bordered").child("w:pPr").child("w:pBdr").child("w:top"));
    EXPECT_TRUE(ParagraphOf("wide").child("w:pPr").child("w:pBdr").child("w:bottom"));
}

// A drawn rule stands from the spacing that its paragraph keeps in the document: a picture keeps its own space
// before, whatever border the paragraph above it carries; and a short rule at the top of a column is held by the
// paragraph above the columns, since a word processor may measure a paragraph that begins with a break to the next
// column from the foot of the column before.
TEST_F(LayoutTest, DrawnRulesStandFromTheSpacingTheirParagraphKeeps)
{
    Para({MARGIN, 1440, 10800, 1740}, u"over");
    Rule({MARGIN, 1840}, {10800, 1840});
    const _ZS_OBJID picture = Picture({2000, 2000, 8000, 4000});
    L_LPISetSpaceBefore(picture, 300);
    Rule({5000, 2500}, {5000, 3500});

    Para({MARGIN, 5000, 10800, 5300}, u"head");
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    _ZS_RECT columns{MARGIN, 6000, 10800, 8000};
    L_LMCOLSetShape(multi, Box(columns));
    for (const auto& [box, word] :
         {std::pair{_ZS_RECT{MARGIN, 6000, 5700, 8000}, u"first"}, {_ZS_RECT{6300, 6000, 10800, 8000}, u"second"}})
    {
        const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
        _ZS_RECT shape = box;
        L_LCOLSetShape(column, Box(shape));
        Para({box.left, 6200, box.right, word == std::u16string(u"first") ? 7900 : 6600}, word, {}, Area(box, column));
    }
    Rule({6300, 6150}, {7500, 6150});
    Body();

    const auto pictureParagraph = ParagraphOf("over").next_sibling("w:p");
    const auto upright = pictureParagraph.select_node(".//v:line").node();
    ASSERT_TRUE(upright) << m_parts["word/document.xml"];
    const int before = Attribute(pictureParagraph.child("w:pPr").child("w:spacing"), "w:before");
    EXPECT_EQ(upright.attribute("from").value(),
              "250.000000pt," + std::to_string((2500 - (2000 - before)) / 20.0) + "pt");
    EXPECT_FALSE(ParagraphOf("second").select_node(".//v:line"));
    EXPECT_TRUE(ParagraphOf("head").select_node(".//v:line"));
}

// A border is as long as its paragraph's lines: a paragraph set from the left reaches as far right as the rule it
// carries; a centred one keeps its width, since reaching farther would move its text.
TEST_F(LayoutTest, AParagraphSetFromTheLeftReachesAsFarAsItsRule)
{
    const auto aligned = [](int32_t alignment)
    {
        _ZS_PARAFORMAT format{};
        format.set = L_PF_ALIGNMENT;
        format.alignment = alignment;
        return format;
    };
    Para({MARGIN, 2000, 4000, 2300}, u"left", aligned(L_ALIGN_LEFT));
    Rule({MARGIN, 2340}, {10800, 2340});
    Para({MARGIN, 3000, 4000, 3300}, u"centred", aligned(L_ALIGN_CENTERED));
    Rule({MARGIN, 3340}, {10800, 3340});
    // In areas as wide as the page: text that ends within its shorter rule, and text that reaches beyond it.
    Para({MARGIN, 4000, 6000, 4300}, u"within", aligned(L_ALIGN_LEFT), Area({MARGIN, 4000, 10800, 4300}));
    Rule({MARGIN, 4340}, {8000, 4340});
    Para({MARGIN, 5000, 9000, 5300}, u"beyond", aligned(L_ALIGN_JUSTIFIED), Area({MARGIN, 5000, 10800, 5300}));
    Rule({MARGIN, 5340}, {8000, 5340});
    // A rule that runs past the flow's edge, which the border stops at: as long as that border is, not more.
    Para({MARGIN, 6000, 10800, 6300}, u"past", aligned(L_ALIGN_LEFT));
    Rule({6200, 6340}, {10900, 6340});
    Body();
    for (const auto& [word, right] :
         {std::pair{"left", 0}, {"centred", 10800 - 4000}, {"within", 10800 - 8000}, {"beyond", 0}, {"past", 0}})
    {
        const auto pPr = ParagraphOf(word).child("w:pPr");
        EXPECT_TRUE(pPr.child("w:pBdr").child("w:bottom")) << word;
        EXPECT_EQ(pPr.child("w:ind").attribute("w:right").as_int(), right) << word; // none is 0
    }
}

// The gap down to a multi-column goes below the paragraph above it, the first column's top included, and each
// other column's first paragraph keeps what it has beyond the first's; a column that begins higher than the first
// lowers that gap to its own top, and the first column keeps the difference in an empty line above its first
// paragraph, which a word processor does not add to the other columns.
TEST_F(LayoutTest, ColumnsBeginBelowTheParagraphAboveThem)
{
    constexpr int32_t GAP = 560; // from the paragraph above down to the columns' top
    struct Case
    {
        std::string above, left, right;
        int32_t leftDrop, rightDrop; // of each column's first paragraph below the columns' top
        int leftLine, rightBefore;   // the empty line above the first column's first paragraph
    };
    const Case cases[] = {{"aboveone", "lower", "higher", 100, 150, 0, 50},
                          {"abovetwo", "first", "second", 150, 100, 50, 0}};
    const auto u16 = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
    int32_t top = 1440;
    for (const Case& c : cases)
    {
        Para({MARGIN, top, 10800, top + 300}, u16(c.above));
        const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
        const int32_t columnsTop = top + 300 + GAP;
        _ZS_RECT columns{MARGIN, columnsTop, 10800, columnsTop + 1000};
        L_LMCOLSetShape(multi, Box(columns));
        for (int n = 0; n < 2; ++n)
        {
            const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
            _ZS_RECT box{MARGIN + n * 4800, columnsTop, MARGIN + n * 4800 + 4500, columnsTop + 1000};
            L_LCOLSetShape(column, Box(box));
            const int32_t drop = n == 0 ? c.leftDrop : c.rightDrop;
            Para({box.left, columnsTop + drop, box.right, columnsTop + drop + 300}, u16(n == 0 ? c.left : c.right), {},
                 Area(box, column));
        }
        top = columnsTop + 1400;
    }
    Body();
    const auto spacing = [&](const std::string& word, const char* name)
    { return Attribute(ParagraphOf(word).child("w:pPr").child("w:spacing"), name); };
    for (const Case& c : cases)
    {
        EXPECT_EQ(spacing(c.above, "w:after"), GAP + std::min(c.leftDrop, c.rightDrop)) << c.above;
        EXPECT_EQ(spacing(c.left, "w:before"), 0) << c.above;
        EXPECT_EQ(EmptyLineAbove(ParagraphOf(c.left)), c.leftLine) << c.above;
        EXPECT_EQ(spacing(c.right, "w:before"), c.rightBefore) << c.above;
    }
}

// Where the letters give their baselines, every column's first paragraph is measured from the last line above the
// columns, so the column that begins higher gives the columns' top, whatever their boxes say, and the lower first
// column keeps the rest above its first paragraph.
TEST_F(LayoutTest, EveryColumnsFirstBaselineStandsBelowTheLastLineAboveTheColumns)
{
    Para({MARGIN, 1440, 10800, 1740}, u"title", Pitched(L_LST_EXACTLY, 300), {}, Ink{1680});
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    _ZS_RECT columns{MARGIN, 2000, 10800, 3000};
    L_LMCOLSetShape(multi, Box(columns));
    const int32_t baselines[] = {2400, 2300}; // the left one lower, both boxes at the columns' top
    for (int n = 0; n < 2; ++n)
    {
        const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
        _ZS_RECT box{MARGIN + n * 4800, 2000, MARGIN + n * 4800 + 4500, 3000};
        L_LCOLSetShape(column, Box(box));
        Para({box.left, 2000, box.right, 2300}, n == 0 ? u"left" : u"right", Pitched(L_LST_EXACTLY, 300),
             Area(box, column), Ink{baselines[n]});
    }
    Body();
    const auto spacing = [&](const char* word, const char* name)
    { return Attribute(ParagraphOf(word).child("w:pPr").child("w:spacing"), name); };
    const int32_t right = 2300 - 1680 - 60 - 240;
    EXPECT_EQ(spacing("title", "w:after"), right);
    EXPECT_EQ(spacing("left", "w:before"), 0);
    EXPECT_EQ(EmptyLineAbove(ParagraphOf("left")), 2400 - 2300);
    EXPECT_EQ(spacing("right", "w:before"), 0);
}

// The page's first paragraph, and the first of every column of the page's first section, stand as far below the
// top of the text as the page has their first baselines; a word processor sets every column below the first one's
// space, so the others keep what they have beyond it.
TEST_F(LayoutTest, FirstBaselinesStandWhereThePageHasThemBelowTheTopOfTheText)
{
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    _ZS_RECT columns{MARGIN, MARGIN, 10800, 3000};
    L_LMCOLSetShape(multi, Box(columns));
    const int32_t baselines[] = {MARGIN + 400, MARGIN + 700};
    for (int n = 0; n < 2; ++n)
    {
        const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
        _ZS_RECT box{MARGIN + n * 4800, MARGIN, MARGIN + n * 4800 + 4500, 3000};
        L_LCOLSetShape(column, Box(box));
        Para({box.left, MARGIN, box.right, MARGIN + 800}, n == 0 ? u"left" : u"right", Pitched(L_LST_EXACTLY, 300),
             Area(box, column), Ink{baselines[n]});
    }
    Body();
    const auto before = [&](const char* word)
    { return Attribute(ParagraphOf(word).child("w:pPr").child("w:spacing"), "w:before"); };
    EXPECT_EQ(before("left"), 400 - 300 * 4 / 5);
    EXPECT_EQ(before("right"), 700 - 400);
}

// A picture that opens a column stands as far below the top of the text as the page has it: a word processor sets
// every column below the first column's space, which the picture takes off its own.
TEST_F(LayoutTest, APictureThatOpensAColumnStandsBelowTheTopOfTheText)
{
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    _ZS_RECT columnsBox{MARGIN, MARGIN, 10800, 3000};
    L_LMCOLSetShape(multi, Box(columnsBox));
    _ZS_RECT boxes[2];
    _ZS_OBJID columns[2]{};
    for (int n = 0; n < 2; ++n)
    {
        boxes[n] = {MARGIN + n * 4800, MARGIN, MARGIN + n * 4800 + 4500, 3000};
        columns[n] = L_LMCOLAddLColumn(multi);
        L_LCOLSetShape(columns[n], Box(boxes[n]));
    }
    Para({boxes[0].left, MARGIN, boxes[0].right, MARGIN + 800}, u"left", Pitched(L_LST_EXACTLY, 300),
         Area(boxes[0], columns[0]), Ink{MARGIN + 400});
    _ZS_RECT pictureBox{boxes[1].left, MARGIN + 300, boxes[1].left + 2000, MARGIN + 1300};
    const _ZS_OBJID picture = L_LAAddLPic(Area(pictureBox, columns[1]));
    L_LPISetShape(picture, Box(pictureBox));
    L_LGAddLPictureId(m_body, picture);
    Body();
    const int32_t left = Attribute(ParagraphOf("left").child("w:pPr").child("w:spacing"), "w:before");
    // The picture's paragraph, which breaks to its column (the page names no image, so it holds no drawing).
    const pugi::xml_node pictured = m_document.select_node("//w:p[.//w:br[@w:type='column']]").node();
    EXPECT_EQ(left, 400 - 300 * 4 / 5);
    EXPECT_EQ(left + Attribute(pictured.child("w:pPr").child("w:spacing"), "w:before"), 300);
}

// Below a section that ends in a table, whose closing paragraph keeps no space after, a word processor sets every
// column below the first column's space, as at the page's top: the other columns take it off their own. Where the
// right column begins higher, the left one's empty line above it is the columns' first paragraph, and every column
// keeps its own space.
TEST_F(LayoutTest, ColumnsBelowATableBeginWhereThePageHasThem)
{
    for (const int32_t lower : {200, -200}) // how much lower the right column's text begins than the left's
    {
        NewPage();
        _ZS_RECT tableBox{MARGIN, MARGIN, 6000, MARGIN + 500};
        const _ZS_OBJID table = L_LAAddLTable(Area(tableBox));
        L_LTSetShape(table, Box(tableBox));
        const int32_t heights[] = {500};
        const int32_t widths[] = {4560};
        L_LTSetRows(table, 1, heights);
        L_LTSetCols(table, 1, widths);
        L_LGAddLTableId(m_body, table);
        const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
        _ZS_RECT columnsBox{MARGIN, 2200, 10800, 4000};
        L_LMCOLSetShape(multi, Box(columnsBox));
        for (int n = 0; n < 2; ++n)
        {
            _ZS_RECT box{MARGIN + n * 4800, 2200, MARGIN + n * 4800 + 4500, 4000};
            const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
            L_LCOLSetShape(column, Box(box));
            const int32_t top = 2600 + n * lower;
            Para({box.left, top, box.right, top + 300}, n == 0 ? u"left" : u"right", Pitched(L_LST_EXACTLY, 300),
                 Area(box, column));
        }
        Body();
        const auto before = [&](const char* word)
        { return Attribute(ParagraphOf(word).child("w:pPr").child("w:spacing"), "w:before"); };
        if (lower > 0)
        {
            EXPECT_GT(before("left"), 0);
            EXPECT_EQ(before("right"), lower);
            continue;
        }
        const pugi::xml_node empty = ParagraphOf("left").previous_sibling("w:p");
        ASSERT_FALSE(empty.child("w:r")) << m_parts["word/document.xml"];
        const int32_t emptyLine = Attribute(empty.child("w:pPr").child("w:spacing"), "w:line");
        EXPECT_EQ(Attribute(empty.child("w:pPr").child("w:spacing"), "w:before"), 0);
        EXPECT_GT(before("right"), 0);
        EXPECT_EQ(emptyLine + before("left") - before("right"), -lower);
    }
}

// A word processor ends a multi-column's section below its longest column: the paragraph under the columns stands
// as far below the lowest of their last lines as the page has it.
TEST_F(LayoutTest, TheTextBelowColumnsStandsBelowTheirLowestLine)
{
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    _ZS_RECT columns{MARGIN, MARGIN, 10800, 2500};
    L_LMCOLSetShape(multi, Box(columns));
    // The left column's text ends lower; the right one's area reaches lower than its text.
    const int32_t lastBaselines[] = {2400, 2100};
    const int32_t areaBottoms[] = {2460, 2650};
    for (int n = 0; n < 2; ++n)
    {
        const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
        _ZS_RECT box{MARGIN + n * 4800, MARGIN, MARGIN + n * 4800 + 4500, 2650};
        L_LCOLSetShape(column, Box(box));
        Para({box.left, MARGIN, box.right, lastBaselines[n] + 60}, n == 0 ? u"left|column" : u"right|column",
             Pitched(L_LST_EXACTLY, 300), Area({box.left, MARGIN, box.right, areaBottoms[n]}, column),
             Ink{lastBaselines[n] - 300, 300});
    }
    Para({MARGIN, 2700, 10800, 3000}, u"below", Pitched(L_LST_EXACTLY, 300), {}, Ink{2900});
    Body();
    EXPECT_EQ(Attribute(ParagraphOf("below").child("w:pPr").child("w:spacing"), "w:before"), 2900 - 2400 - 60 - 240);
}

// A table gives no line to measure from: where one ends a column lower than the other columns' text, the text
// below the columns keeps the page's gap from the lowest area.
TEST_F(LayoutTest, TheTextBelowColumnsKeepsItsGapBelowATableThatEndsThemLower)
{
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    _ZS_RECT columns{MARGIN, MARGIN, 10800, 2600};
    L_LMCOLSetShape(multi, Box(columns));
    _ZS_OBJID column = L_LMCOLAddLColumn(multi);
    _ZS_RECT left{MARGIN, MARGIN, MARGIN + 4500, 2160};
    L_LCOLSetShape(column, Box(left));
    Para(left, u"left", Pitched(L_LST_EXACTLY, 300), Area(left, column), Ink{2100});
    column = L_LMCOLAddLColumn(multi);
    _ZS_RECT right{MARGIN + 4800, MARGIN, 10800, 2600};
    L_LCOLSetShape(column, Box(right));
    const _ZS_OBJID table = L_LAAddLTable(Area(right, column));
    L_LTSetShape(table, Box(right));
    const int32_t heights[] = {1160};
    const int32_t widths[] = {4560};
    L_LTSetRows(table, 1, heights);
    L_LTSetCols(table, 1, widths);
    L_LGAddLTableId(m_body, table);
    Para({MARGIN, 2800, 10800, 3100}, u"below", Pitched(L_LST_EXACTLY, 300), {}, Ink{3000});
    Body();
    EXPECT_EQ(Attribute(ParagraphOf("below").child("w:pPr").child("w:spacing"), "w:before"), 2800 - 2600);
}

// A line of its own that the page formatter sets at least so high, and that stands closer below the line above
// than the head of such a line reaches, is set exactly so high that its baseline lands where the page has it, as
// long as its letters fit.
TEST_F(LayoutTest, ALineSetAtLeastSoHighThatStandsCloserBelowTheLineAboveIsSetExactly)
{
    Para({MARGIN, 1440, 10800, 1740}, u"title", Pitched(L_LST_EXACTLY, 300), {}, Ink{1680});
    // 248 below the title's foot: an exact line of 310 has its baseline there, and 12-point letters fit in it.
    Para({MARGIN, 1760, 10800, 2060}, u"close", Pitched(L_LST_ATLEAST, 400), {}, Ink{1680 + 60 + 248});
    // 150 below the foot of that line: too little for the letters.
    Para({MARGIN, 2080, 10800, 2300}, u"tight", Pitched(L_LST_ATLEAST, 400), {}, Ink{1988 + 62 + 150});
    Body();
    const auto spacing = [&](const char* word) { return ParagraphOf(word).child("w:pPr").child("w:spacing"); };
    EXPECT_EQ(Attribute(spacing("close"), "w:line"), 310);
    EXPECT_STREQ(spacing("close").attribute("w:lineRule").value(), "exact");
    EXPECT_EQ(Attribute(spacing("close"), "w:before"), 0);
    EXPECT_EQ(Attribute(spacing("tight"), "w:line"), 400);
    EXPECT_STREQ(spacing("tight").attribute("w:lineRule").value(), "atLeast");
    EXPECT_EQ(Attribute(spacing("tight"), "w:before"), 0);
}

// Areas side by side within one column of a multi-column are frames at their places too: one of them stays in the
// column's flow, and the columns themselves stand side by side as columns.
TEST_F(LayoutTest, AreasSideBySideInOneColumnBecomeFrames)
{
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
    _ZS_RECT columns{MARGIN, 2000, 10800, 6000};
    L_LMCOLSetShape(multi, Box(columns));
    std::vector<_ZS_OBJID> column;
    for (int n = 0; n < 2; ++n)
    {
        column.push_back(L_LMCOLAddLColumn(multi));
        _ZS_RECT box{MARGIN + n * 4800, 2000, MARGIN + n * 4800 + 4500, 6000};
        L_LCOLSetShape(column.back(), Box(box));
    }
    for (const auto& [box, word, in] : {std::tuple{_ZS_RECT{MARGIN, 2000, 2800, 2300}, u"key", 0},
                                        {{3000, 2000, 5940, 2300}, u"value", 0},
                                        {{MARGIN, 2500, 5940, 2800}, u"below", 0},
                                        {{6240, 2000, 10740, 2300}, u"other", 1}})
    {
        _ZS_RECT own = box;
        Para(own, word, {}, Area(own, column[in]));
    }
    Body();
    const auto framed = [&](const char* word)
    { return static_cast<bool>(ParagraphOf(word).child("w:pPr").child("w:framePr")); };
    EXPECT_TRUE(framed("value"));
    EXPECT_EQ(Attribute(ParagraphOf("value").child("w:pPr").child("w:framePr"), "w:x"), 3000);
    for (const char* word : {"key", "below", "other"})
        EXPECT_FALSE(framed(word)) << word;
}
