// The converter on logical pages built through the store: what the formatter found arrives as the word
// processor's own constructs, the XML is well formed for any letter codes, and the same page gives the same bytes.
#include "Converter.h"
#include "DocxParts.h"

#include "Zelto/Zelto.h"
#include "Zelto/ZeltoLog.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A page with the kinds of object the formatter makes: a styled paragraph with a bold run and a cross reference,
// a two-column section with a separator, a framed area, a table with a merged cell and a picture whose page
// image is missing. Letters include codes that XML cannot hold.
class ConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_header = L_NewZeltoPage("*converter-test", L_ZP_CREATE);
        const _ZS_OBJID physical = L_PGAddEmptyPhysicalPage(m_header);
        L_PPGSetPageSize(physical, {12240, 15840});
        const _ZS_OBJID image = L_PPGAddPImage(physical);
        L_PISetFileImage(image, "missing-scan.png", 0);
        m_page = L_PGAddLogicalPage(m_header);
        L_LPGSetPageSize(m_page, {12240, 15840});
        L_LPGSetMargin(m_page, {1000, 1000, 1200, 1200});
        const _ZS_OBJID article = L_LPGAddLArticle(m_page);
        m_body = L_LARTAddLGroup(article);
        L_LGSetType(m_body, L_GT_BODY);

        const _ZS_OBJID style = L_LPGAddLParaStyle(m_page);
        L_LPSSetStyleName(style, u"Body Text");
        _ZS_PARAFORMAT justified{};
        justified.set = L_PF_ALIGNMENT;
        justified.alignment = L_ALIGN_JUSTIFIED;
        L_LPSSetParFormat(style, justified);

        const _ZS_OBJID area = L_LPGAddLArea(m_page);
        const _ZS_OBJID para = Paragraph(area, u"Bold see www.example.org ok\x0001\xD800|");
        L_LPSetLParaStyle(para, style);
        _ZS_CHARFORMAT bold{};
        bold.set = L_CF_FONTSTYLE;
        bold.fontStyle = L_FS_BOLD;
        L_LPSetCharFormat(para, {0, 4}, bold);
        _ZS_CHARFORMAT marked{};
        marked.set = L_CF_UNDERLINE | L_CF_SUBSUPERSCRIPT | L_CF_FOREGROUNDCOLOR;
        marked.underline = L_UL_DOUBLE;
        marked.subSuperScript = L_SU_SUPERSCRIPT;
        marked.foregroundColor = 0x000000FF;
        L_LPSetCharFormat(para, {25, 27}, marked);
        const _ZS_OBJID link = L_LPAddLCrossRef(para);
        L_LCRSetURL(link, u"www.example.org");
        L_COUNTRANGE region{};
        L_LPGetTextRegion(para, &region);
        L_LCRSetRange(link, {region.low + 9, region.low + 24});

        const _ZS_OBJID multi = L_LPGAddLMultiColumn(m_page);
        for (int c = 0; c < 2; ++c)
        {
            const _ZS_OBJID column = L_LMCOLAddLColumn(multi);
            _ZS_RECT box{1200 + c * 5000, 3000, 5800 + c * 5000, 9000};
            L_LCOLSetShape(column, Box(box));
            Paragraph(L_LCOLAddLArea(column), c == 0 ? u"left column|" : u"right column|");
        }
        L_LMCOLAddLRuleLine(multi);

        const _ZS_OBJID frame = L_LPGAddLFramed(m_page);
        _ZS_RECT frameBox{8000, 10000, 11000, 11000};
        L_LFRSetShape(frame, Box(frameBox));
        Paragraph(L_LFRAddLArea(frame), u"in a frame|");

        const _ZS_OBJID tableArea = L_LPGAddLArea(m_page);
        const _ZS_OBJID table = L_LAAddLTable(tableArea);
        const int32_t heights[] = {300, 300};
        const int32_t widths[] = {2000, 2000, 2000};
        L_LTSetRows(table, 2, heights);
        L_LTSetCols(table, 3, widths);
        const _ZS_OBJID merged = L_LTMergeLCells(table, 0, 0, 0, 1);
        L_LCSetBackgroundColor(merged, 0x00FF0000);
        Letters(u"wide cell|");
        const _ZS_OBJID cellPara = L_LCAddLPara(merged);
        L_LPSetTextRegion(cellPara, {m_letters - 10, m_letters});
        L_LGAddLTableId(m_body, table);

        const _ZS_OBJID picture = L_LAAddLPic(tableArea);
        _ZS_RECT pictureBox{1200, 12000, 4000, 14000};
        L_LPISetShape(picture, Box(pictureBox));
        L_LPISetImage(picture, image, Box(pictureBox));
        L_LGAddLPictureId(m_body, picture);
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& r)
            {
                if (r.event == ZeltoLogEvent::Error)
                    m_errors.emplace_back(r.text);
            });
    }
    void TearDown() override
    {
        ZeltoSetLogReceiver({});
        L_CloseZeltoPage(m_header);
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    void Letters(const std::u16string& text)
    {
        std::vector<_ZS_LETTER> letters;
        for (const char16_t code : text)
        {
            if (code == u'|')
            {
                letters.back().makeUp |= L_MAKEUP_LINE_END;
                continue;
            }
            _ZS_LETTER letter{};
            letter.code = code;
            letters.push_back(letter);
        }
        L_LPGAddLetters(m_page, letters.data(), static_cast<int32_t>(letters.size()));
        m_letters += static_cast<int32_t>(letters.size());
    }

    _ZS_OBJID Paragraph(_ZS_OBJID area, const std::u16string& text)
    {
        const int32_t low = m_letters;
        Letters(text + u" ");
        const _ZS_OBJID para = L_LAAddLPara(area);
        L_LPSetTextRegion(para, {low, m_letters});
        L_LGAddLParaId(m_body, para);
        return para;
    }

    std::map<std::string, std::string> Convert(const std::string& name = "out.docx")
    {
        fs::create_directories(m_folder);
        EXPECT_EQ(m_write(1, m_header, (m_folder / name).c_str()), TRAZEQ_OK);
        return DocxParts(m_folder / name);
    }

    WriteToFileFunction m_write = LoadWriter(1);
    fs::path m_folder = fs::temp_directory_path() / ("trazeq-test-" + std::to_string(getpid()));
    _ZS_OBJID m_header{}, m_page{}, m_body{};
    int32_t m_letters = 0;
    std::vector<std::string> m_errors;
};

TEST_F(ConverterTest, FoundStructureArrivesAsWordProcessorConstructs)
{
    auto parts = Convert();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(parts["word/document.xml"].c_str())) << "well-formed for any letter codes";
    const auto body = doc.child("w:document").child("w:body");
    const std::string xml = parts["word/document.xml"];

    // The styled paragraph: its named style, a bold run, the address as a hyperlink.
    const auto first = body.child("w:p");
    EXPECT_STREQ(first.child("w:pPr").child("w:pStyle").attribute("w:val").value(), "BodyText");
    EXPECT_FALSE(first.child("w:pPr").child("w:jc")) << "the style's alignment is not repeated";
    EXPECT_TRUE(first.child("w:r").child("w:rPr").child("w:b"));
    EXPECT_STREQ(first.child("w:hyperlink").child("w:r").child("w:t").text().get(), "www.example.org");
    EXPECT_NE(parts["word/_rels/document.xml.rels"].find("http://www.example.org"), std::string::npos);
    EXPECT_NE(parts["word/styles.xml"].find("w:styleId=\"BodyText\""), std::string::npos);
    // The marked word: its underline, its raised position and its colour, red as the page's 0x00BBGGRR gives it.
    EXPECT_NE(xml.find("<w:color w:val=\"FF0000\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<w:u w:val=\"double\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<w:vertAlign w:val=\"superscript\"/>"), std::string::npos);

    // Two columns with a separator, a column break between them, in a section of their own.
    EXPECT_NE(xml.find("<w:cols w:num=\"2\" w:sep=\"1\""), std::string::npos);
    EXPECT_NE(xml.find("<w:br w:type=\"column\"/>"), std::string::npos);
    EXPECT_NE(xml.find("w:val=\"continuous\""), std::string::npos);
    // The framed area stands at its place on the page.
    EXPECT_NE(xml.find("w:hAnchor=\"page\" w:vAnchor=\"page\" w:x=\"8000\" w:y=\"10000\""), std::string::npos);
    // The merged cell spans two grid columns with its background.
    EXPECT_NE(xml.find("<w:gridSpan w:val=\"2\"/>"), std::string::npos);
    EXPECT_NE(xml.find("w:fill=\"0000FF\""), std::string::npos);
    EXPECT_NE(xml.find("wide cell"), std::string::npos);
    // The page size and margins.
    EXPECT_NE(xml.find("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"), std::string::npos);
    EXPECT_NE(xml.find("w:top=\"1000\" w:right=\"1200\""), std::string::npos);
}

// A run's or a paragraph's properties stand first among its children, and no properties element is written empty:
// one that holds nothing is left out.
TEST_F(ConverterTest, PropertiesStandFirstAndNeverEmpty)
{
    auto parts = Convert();
    for (const char* part : {"word/document.xml", "word/styles.xml"})
    {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(parts[part].c_str())) << part;
        for (const char* path : {"//w:p/w:pPr", "//w:r/w:rPr", "//w:style/w:rPr"})
            for (const auto& found : doc.select_nodes(path))
            {
                const pugi::xml_node props = found.node();
                EXPECT_TRUE(props.first_child()) << part << ": an empty " << path;
                if (std::string(props.parent().name()) != "w:style")
                {
                    EXPECT_EQ(props.parent().first_child(), props) << part << ": " << path << " after other content";
                }
            }
    }
}

TEST_F(ConverterTest, MissingPageImageWarnsAndKeepsTheText)
{
    auto parts = Convert();
    EXPECT_NE(parts["word/document.xml"].find("right column"), std::string::npos);
    ASSERT_FALSE(m_errors.empty());
    EXPECT_NE(m_errors.back().find("picture"), std::string::npos);
}

// A letter of code 0 is a letter of the paragraph like any other, not the end of its text.
TEST_F(ConverterTest, TheTextOfAParagraphRunsToTheEndOfItsLetters)
{
    Paragraph(L_LPGAddLArea(m_page), std::u16string(u"cut\0here and on|", 16));
    EXPECT_NE(Convert()["word/document.xml"].find("here and on"), std::string::npos);
}

// A character beyond 16 bits is two letters of the paragraph and one character of the document.
TEST_F(ConverterTest, ACharacterBeyondSixteenBitsIsWrittenWhole)
{
    Paragraph(L_LPGAddLArea(m_page), u"smile \U0001F600 now|");
    EXPECT_NE(Convert()["word/document.xml"].find("smile \xF0\x9F\x98\x80 now"), std::string::npos);
}

TEST_F(ConverterTest, SamePageGivesSameBytes)
{
    Convert("a.docx");
    Convert("b.docx");
    const std::string a = ReadFile(m_folder / "a.docx");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(m_folder / "b.docx"));
    // The package is written beside the document under a temporary name and then renamed: none stays behind.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"a.docx", "b.docx"}));
}

// Stacked areas of the one-column flow keep the gaps between them: the page formatter measures a paragraph's own
// space before from the top of its area, so the converter adds the distance from the area above.
TEST_F(ConverterTest, GapsBetweenStackedAreasBecomeSpaceBefore)
{
    _ZS_OBJID header = L_NewZeltoPage("*stacked-areas", L_ZP_CREATE);
    L_PPGSetPageSize(L_PGAddEmptyPhysicalPage(header), {12240, 15840});
    m_page = L_PGAddLogicalPage(header);
    L_LPGSetPageSize(m_page, {12240, 15840});
    L_LPGSetMargin(m_page, {1000, 1000, 1200, 1200});
    m_body = L_LARTAddLGroup(L_LPGAddLArticle(m_page));
    m_letters = 0;
    struct Case
    {
        _ZS_RECT area;
        int32_t ownSpaceBefore;
        const char* wanted; // the space before written, or null for none
    };
    Case cases[] = {
        {{1200, 1000, 10000, 2000}, 72, "72"},   // at the top margin: only its own space
        {{1200, 2600, 10000, 3600}, 144, "744"}, // 600 below the area above
        {{1200, 3600, 10000, 4000}, 0, nullptr}, // touching the area above
        {{1200, 5000, 10000, 6000}, 0, "1000"},
    };
    for (Case& c : cases)
    {
        const _ZS_OBJID area = L_LPGAddLArea(m_page);
        L_LASetShape(area, Box(c.area));
        const _ZS_OBJID para = Paragraph(area, u"text|");
        _ZS_PARAFORMAT format{};
        format.set = c.ownSpaceBefore ? uint32_t{L_PF_SPACEBEFORE} : 0u;
        format.spaceBefore = c.ownSpaceBefore;
        L_LPSetParFormat(para, format);
    }
    std::swap(header, m_header);
    auto parts = Convert("stacked.docx");
    std::swap(header, m_header);
    L_CloseZeltoPage(header);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(parts["word/document.xml"].c_str()));
    auto paragraph = doc.child("w:document").child("w:body").child("w:p");
    for (const Case& c : cases)
    {
        ASSERT_TRUE(paragraph);
        const auto before = paragraph.child("w:pPr").child("w:spacing").attribute("w:before");
        if (c.wanted)
            EXPECT_STREQ(before.value(), c.wanted) << c.area.top;
        else
            EXPECT_FALSE(before) << c.area.top;
        paragraph = paragraph.next_sibling("w:p");
    }
}

// A cell's text stands where the page formatter measured it within the cell. A price on a decimal tab stop in a
// cell marked decimal keeps its stop and no tab: a word processor aligns a cell's text on its decimal stop by
// itself, and a tab would carry the number on to the next stop, past the cell's edge, onto a line of its own.
// Indents count from the cell's inner margins, which are written even where they are nothing, so that no word
// processor puts margins of its own there.
TEST_F(ConverterTest, CellTextKeepsItsPlaceInTheCell)
{
    _ZS_OBJID header = L_NewZeltoPage("*decimal-cells", L_ZP_CREATE);
    L_PPGSetPageSize(L_PGAddEmptyPhysicalPage(header), {12240, 15840});
    m_page = L_PGAddLogicalPage(header);
    m_body = L_LARTAddLGroup(L_LPGAddLArticle(m_page));
    m_letters = 0;
    const _ZS_OBJID table = L_LAAddLTable(L_LPGAddLArea(m_page));
    const int32_t heights[] = {300};
    const int32_t widths[] = {2000, 2000};
    L_LTSetRows(table, 1, heights);
    L_LTSetCols(table, 2, widths);
    L_LGAddLTableId(m_body, table);
    _ZS_TABSTOP stop{700, L_ALIGN_DECIMAL, L_LEADER_NOT};
    _ZS_PARAFORMAT onTab{};
    onTab.set = L_PF_TABS;
    onTab.numberOfTab = 1;
    onTab.tabs = &stop;
    for (int32_t column = 0; column < 2; ++column)
    {
        _ZS_OBJID cell{};
        L_LTGetLCell(table, 0, column, &cell);
        if (column == 0)
            L_LCSetAlignment(cell, L_ALIGN_DECIMAL);
        else
            L_LCSetInnerMargin(cell, {10, 20, 30, 40});
        Letters(u"12.50|");
        const _ZS_OBJID para = L_LCAddLPara(cell);
        L_LPSetTextRegion(para, {m_letters - 5, m_letters});
        L_LPSetParFormat(para, onTab);
    }
    std::swap(header, m_header);
    auto parts = Convert("decimal.docx");
    std::swap(header, m_header);
    L_CloseZeltoPage(header);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(parts["word/document.xml"].c_str()));
    const auto row = doc.child("w:document").child("w:body").child("w:tbl").child("w:tr");
    const auto decimal = row.child("w:tc").child("w:p");
    const auto margined = row.child("w:tc").next_sibling("w:tc").child("w:p");
    const auto stopOf = decimal.child("w:pPr").child("w:tabs").child("w:tab");
    EXPECT_STREQ(stopOf.attribute("w:val").value(), "decimal");
    EXPECT_EQ(stopOf.attribute("w:pos").as_int(), 700);
    for (const auto& paragraph : {decimal, margined})
    {
        EXPECT_FALSE(paragraph.child("w:r").child("w:tab"));
        EXPECT_STREQ(paragraph.child("w:r").child("w:t").text().get(), "12.50");
    }
    // The sides in the order the format has them; the cell's properties too, whose order it fixes.
    const auto names = [](pugi::xml_node parent)
    {
        std::vector<std::string> children;
        for (const auto& child : parent.children())
            children.emplace_back(child.name());
        return children;
    };
    const auto margins = [](pugi::xml_node p)
    {
        std::vector<int> sides;
        for (const auto& side : p.parent().child("w:tcPr").child("w:tcMar").children())
            sides.push_back(side.attribute("w:w").as_int());
        return sides;
    };
    const auto marginsOf = margined.parent().child("w:tcPr").child("w:tcMar");
    EXPECT_EQ(names(marginsOf), (std::vector<std::string>{"w:top", "w:left", "w:bottom", "w:right"}));
    EXPECT_EQ(names(margined.parent().child("w:tcPr")), (std::vector<std::string>{"w:tcW", "w:tcBorders", "w:tcMar"}));
    EXPECT_EQ(margins(decimal), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(margins(margined), (std::vector<int>{10, 40, 20, 30}));
}

TEST(ConverterCalls, RefusedCallsLeaveNoFile)
{
    const WriteToFileFunction write = LoadWriter(1);
    const fs::path target = fs::temp_directory_path() / ("trazeq-refused-" + std::to_string(getpid()) + ".docx");
    EXPECT_EQ(write(1, L_NULL_ID, target.c_str()), TRAZEQ_BAD_ARGUMENT);
    EXPECT_EQ(write(99, L_NULL_ID, target.c_str()), TRAZEQ_NO_CONVERTER);
    const _ZS_OBJID page = L_NewZeltoPage("*refused", L_ZP_CREATE);
    EXPECT_EQ(write(1, page, "/nonexistent-folder/out.docx"), TRAZEQ_WRITE_ERROR);
    L_CloseZeltoPage(page);
    EXPECT_FALSE(fs::exists(target));
}
} // namespace

// Paragraphs that the page formatter marked bulleted are list items: the bullet and its tab become the label of a
// list that items of the same bullet share; a typed bullet on a paragraph not so marked stays its text.
TEST_F(ConverterTest, BulletedParagraphsAreItemsOfOneList)
{
    _ZS_OBJID header = L_NewZeltoPage("*bullets", L_ZP_CREATE);
    L_PPGSetPageSize(L_PGAddEmptyPhysicalPage(header), {12240, 15840});
    m_page = L_PGAddLogicalPage(header);
    m_body = L_LARTAddLGroup(L_LPGAddLArticle(m_page));
    m_letters = 0;
    _ZS_TABSTOP stop{720, L_ALIGN_LEFT, L_LEADER_NOT};
    const auto bulleted = [&](int32_t left)
    {
        _ZS_PARAFORMAT f{};
        f.set = L_PF_ALIGNMENT | L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT | L_PF_BULLET | L_PF_TABS;
        f.alignment = L_ALIGN_LEFT;
        f.firstLineIndent = -360;
        f.leftIndent = left;
        f.bulletChar = L_BULC_CHAR1;
        f.bulletNumber = 2;
        f.bulletType = L_BULT_BULLET;
        f.bulletSpace = L_BULS_TAB;
        f.numberOfTab = 1;
        f.tabs = &stop;
        return f;
    };
    const _ZS_OBJID area = L_LPGAddLArea(m_page);
    struct Item
    {
        const char16_t* text;
        int32_t left; // 0: not bulleted
    };
    for (const Item& item : {Item{u"\u2022\tfirst item|", 720}, Item{u"\u2022\tsecond item|", 720},
                             Item{u"\u2022\tdeeper item|", 1080}, Item{u"\u2022\ttyped only|", 0}})
    {
        const _ZS_OBJID para = Paragraph(area, item.text);
        if (item.left > 0)
            L_LPSetParFormat(para, bulleted(item.left));
        _ZS_CHARFORMAT small{};
        small.set = L_CF_FONTSIZE;
        small.fontSize = 800;
        L_LPSetCharFormat(para, {0, 1}, small);
    }
    std::swap(header, m_header);
    auto parts = Convert("bullets.docx");
    std::swap(header, m_header);
    L_CloseZeltoPage(header);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(parts["word/document.xml"].c_str()));
    std::vector<int> lists;
    std::vector<std::string> texts;
    for (const auto& p : doc.child("w:document").child("w:body").children("w:p"))
    {
        const auto numPr = p.child("w:pPr").child("w:numPr");
        lists.push_back(numPr.child("w:numId").attribute("w:val").as_int());
        if (numPr)
        {
            EXPECT_EQ(numPr.child("w:ilvl").attribute("w:val").as_int(), 0);
        }
        std::string text;
        for (const auto& r : p.children("w:r"))
            for (const auto& part : r.children())
                text += std::string(part.name()) == "w:tab" ? "\t" : part.text().get();
        texts.push_back(text);
    }
    EXPECT_EQ(lists, (std::vector<int>{1, 1, 2, 0}));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"first item ", "second item ", "deeper item ", "\xE2\x80\xA2\ttyped only "}));

    pugi::xml_document numbering;
    ASSERT_TRUE(numbering.load_string(parts["word/numbering.xml"].c_str()));
    const auto root = numbering.child("w:numbering");
    std::map<int, pugi::xml_node> levels;
    for (const auto& abstract : root.children("w:abstractNum"))
        levels[abstract.attribute("w:abstractNumId").as_int()] = abstract.child("w:lvl");
    using Def = std::tuple<std::string, std::string, int, int, int>; // format, text, left, hanging, tab
    std::vector<Def> defined;
    for (const auto& num : root.children("w:num"))
    {
        const auto level = levels[num.child("w:abstractNumId").attribute("w:val").as_int()];
        const auto ind = level.child("w:pPr").child("w:ind");
        defined.emplace_back(level.child("w:numFmt").attribute("w:val").value(),
                             level.child("w:lvlText").attribute("w:val").value(), ind.attribute("w:left").as_int(),
                             ind.attribute("w:hanging").as_int(),
                             level.child("w:pPr").child("w:tabs").child("w:tab").attribute("w:pos").as_int());
        EXPECT_STREQ(level.child("w:suff").attribute("w:val").value(), "tab");
        EXPECT_EQ(level.child("w:rPr").child("w:sz").attribute("w:val").as_int(), 16) << "the bullet's own size";
    }
    EXPECT_EQ(defined, (std::vector<Def>{{"bullet", "\xE2\x80\xA2", 720, 360, 720},
                                         {"bullet", "\xE2\x80\xA2", 1080, 360, 720}}));
    EXPECT_NE(parts["word/_rels/document.xml.rels"].find("Target=\"numbering.xml\""), std::string::npos);
    EXPECT_NE(parts["[Content_Types].xml"].find("/word/numbering.xml"), std::string::npos);
}
