// Document headers and footers through the converter: each record's article becomes a header or footer part, the
// pages it shows on refer to it (odd and even apart), page-number fields become PAGE fields, and what a document
// header stands for leaves the body only on the pages it is shown on.
#include "Converter.h"
#include "DocxParts.h"

#include "Zelto/Zelto.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A paragraph in an area of its own with its letters appended to the page's (count letters so far), listed in
// the group; a '|' ends a line.
_ZS_OBJID Paragraph(_ZS_OBJID logical, _ZS_OBJID group, const std::u16string& text, int32_t& count)
{
    std::vector<_ZS_LETTER> letters;
    for (const char16_t code : text)
    {
        _ZS_LETTER letter{};
        letter.code = code == u'|' ? u' ' : code;
        letter.makeUp = code == u'|' ? L_MAKEUP_LINE_END : 0;
        letters.push_back(letter);
    }
    letters.back().makeUp |= L_MAKEUP_LINE_END;
    L_LPGAddLetters(logical, letters.data(), static_cast<int32_t>(letters.size()));
    const _ZS_OBJID area = L_LPGAddLArea(logical);
    const _ZS_OBJID para = L_LAAddLPara(area);
    L_LPSetTextRegion(para, {count, count + static_cast<int32_t>(text.size())});
    count += static_cast<int32_t>(text.size());
    L_LGAddLParaId(group, para);
    return para;
}

_ZS_OBJID Group(_ZS_OBJID article, int32_t type)
{
    const _ZS_OBJID group = L_LARTAddLGroup(article);
    L_LGSetType(group, type);
    return group;
}
} // namespace

class HeadersFootersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_storage = L_NewZeltoStorage("converter headers test");
        m_document = L_SAddNewLogicalDocument(m_storage);
        const _ZS_OBJID virtualPage = L_SAddNewVirtualPage(m_storage, "*virtual");
        L_PGAddEmptyPhysicalPage(virtualPage);
        m_virtual = L_PGAddLogicalPage(virtualPage);
        // Pages 1 to 3 carry their running title in a document header group; page 4 still has one, though no
        // header is shown on it any more.
        for (int n = 1; n <= 4; ++n)
        {
            const _ZS_OBJID page = L_DDAddPage(m_document, ("*page" + std::to_string(n)).c_str());
            L_PGAddEmptyPhysicalPage(page);
            const _ZS_OBJID logical = L_PGAddLogicalPage(page);
            L_LPGSetPageSize(logical, {12240, 15840});
            const _ZS_OBJID article = L_LPGAddLArticle(logical);
            int32_t letters = 0;
            m_titles.push_back(Paragraph(logical, Group(article, L_GT_DOC_HEADER), u"Running Title", letters));
            m_bodies.push_back(
                Paragraph(logical, Group(article, L_GT_BODY), u"Body of page " + std::u16string(1, u'0' + n), letters));
            m_pages.push_back(logical);
        }
    }
    void TearDown() override
    {
        L_CloseZeltoStorage(m_storage);
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    // A document header or footer record whose article on the virtual page holds one paragraph.
    _ZS_OBJID Record(bool header, int32_t whereVisible, const std::u16string& text, const std::vector<int>& pages)
    {
        return Record(header, whereVisible, std::vector<std::u16string>{text}, pages).front();
    }

    // The same with a paragraph for each text.
    std::vector<_ZS_OBJID> Record(bool header, int32_t whereVisible, const std::vector<std::u16string>& texts,
                                  const std::vector<int>& pages)
    {
        const _ZS_OBJID article = L_LPGAddLArticle(m_virtual);
        const _ZS_OBJID group = Group(article, header ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER);
        std::vector<_ZS_OBJID> paras;
        for (const std::u16string& text : texts)
            paras.push_back(Paragraph(m_virtual, group, text, m_virtualLetters));
        const _ZS_OBJID record = header ? L_DDAddHdr(m_document) : L_DDAddFooter(m_document);
        L_DHFSetWhereVisible(record, whereVisible);
        L_DHFSetLArticleId(record, article);
        for (const int n : pages)
            L_DHFAddLLogicalPage(record, m_pages[n - 1]);
        return paras;
    }

    pugi::xml_document Xml(const std::string& part)
    {
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_string(m_parts[part].c_str())) << part;
        return xml;
    }

    // The text of the part that the page's section refers to by the reference kind.
    std::string Shown(const pugi::xml_document& document, size_t page, const char* element, const char* kind)
    {
        const pugi::xpath_node_set sections = document.select_nodes("//w:sectPr");
        EXPECT_LT(page, sections.size());
        const std::string query = std::string(element) + "[@w:type='" + kind + "']";
        const pugi::xml_node reference = sections[page].node().select_node(query.c_str()).node();
        const std::string id = reference.attribute("r:id").value();
        pugi::xml_document relations;
        relations.load_string(m_parts["word/_rels/document.xml.rels"].c_str());
        const std::string target =
            relations.select_node(("//Relationship[@Id='" + id + "']").c_str()).node().attribute("Target").value();
        return TextUnder(Xml("word/" + target));
    }

    // Starts again with a document of its own, for one more case of a test.
    void Restart()
    {
        TearDown();
        m_pages.clear();
        m_titles.clear();
        m_bodies.clear();
        m_virtualLetters = 0;
        m_parts.clear();
        SetUp();
    }

    static void Place(_ZS_OBJID para, _ZS_RECT box) { L_LPSetShape(para, Box(box)); }

    // Places the paragraph at the box in its area, set so.
    static void PlaceInArea(_ZS_OBJID para, _ZS_RECT area, _ZS_RECT box, int32_t alignment)
    {
        Place(para, box);
        _ZS_OBJID parent{};
        L_LOGetParentId(para, &parent);
        L_LASetShape(parent, Box(area));
        _ZS_PARAFORMAT format{};
        format.set = L_PF_ALIGNMENT;
        format.alignment = alignment;
        L_LPSetParFormat(para, format);
    }

    // The paragraph carries the rule on the edge, as far from its text as the gap, across the whole text width.
    static void ExpectRuleCarried(pugi::xml_node paragraph, const char* edge, int32_t gap)
    {
        const pugi::xml_node border = paragraph.child("w:pPr").child("w:pBdr").child(edge);
        ASSERT_TRUE(border) << edge;
        EXPECT_EQ(border.attribute("w:space").as_int(), gap / 20);
        EXPECT_EQ(paragraph.child("w:pPr").child("w:ind").attribute("w:left").as_int(-1), 0);
        EXPECT_EQ(paragraph.child("w:pPr").child("w:ind").attribute("w:right").as_int(-1), 0);
    }

    // A rule across the page's text width, at the height given.
    static void AddRule(_ZS_OBJID page, int32_t y)
    {
        const _ZS_OBJID line = L_LPGAddLRuleLine(page);
        L_LRLSetPosition(line, {1440, y}, {10800, y});
        L_LRLSetLineAttr(line, {L_LS_SOLID, 20, 0});
    }

    // The header or footer part whose name begins so and that holds the text.
    pugi::xml_document Part(const std::string& prefix, const std::string& text)
    {
        for (const auto& [name, xml] : m_parts)
            if (name.rfind(prefix, 0) == 0 && xml.find(text) != std::string::npos)
                return Xml(name);
        return pugi::xml_document{};
    }

    void Convert()
    {
        fs::create_directories(m_folder);
        ASSERT_EQ(m_write(2, m_document, (m_folder / "doc.docx").c_str()), TRAZEQ_OK);
        m_parts = DocxParts(m_folder / "doc.docx");
    }

    WriteToFileFunction m_write = LoadWriter(2);
    fs::path m_folder = fs::temp_directory_path() / ("trazeq-headers-" + std::to_string(getpid()));
    _ZS_OBJID m_storage{}, m_document{}, m_virtual{};
    int32_t m_virtualLetters = 0;
    std::vector<_ZS_OBJID> m_pages;
    std::vector<_ZS_OBJID> m_titles; // each page's own copy of its running title
    std::vector<_ZS_OBJID> m_bodies; // each page's body paragraph
    std::map<std::string, std::string> m_parts;
};

TEST_F(HeadersFootersTest, OddAndEvenHeadersAndAPageNumberFooterArriveAsTheWordProcessorsOwn)
{
    // The store pads odd and even lists with their partner pages.
    Record(true, L_WHERE_ODDPAGE, u"Odd Title", {1, 2, 3, 4});
    Record(true, L_WHERE_EVENPAGE, u"Even Title", {1, 2});
    const _ZS_OBJID footer = Record(false, L_WHERE_EVERYWHERE, u"Page 1", {1, 2, 3});
    const _ZS_OBJID field = L_LPAddLFieldCode(footer, {5, 6});
    L_LFCSetType(field, L_FC_PAGENUMBER);
    Convert();

    const pugi::xml_document document = Xml("word/document.xml");
    EXPECT_NE(m_parts["word/settings.xml"].find("evenAndOddHeaders"), std::string::npos);
    EXPECT_EQ(Shown(document, 0, "w:headerReference", "default"), "Odd Title");
    EXPECT_EQ(Shown(document, 1, "w:headerReference", "even"), "Even Title");
    EXPECT_EQ(Shown(document, 2, "w:headerReference", "default"), "Odd Title");
    EXPECT_EQ(Shown(document, 3, "w:headerReference", "default"), "");
    for (size_t page = 0; page < 3; ++page)
        EXPECT_EQ(Shown(document, page, "w:footerReference", "default"), "Page 1");
    EXPECT_EQ(Shown(document, 3, "w:footerReference", "default"), "");

    bool pageField = false;
    for (const auto& [name, xml] : m_parts)
        if (name.rfind("word/footer", 0) == 0 && xml.find("PAGE") != std::string::npos)
            pageField = true;
    EXPECT_TRUE(pageField);
    // The pages show no number of their own, so the document counts them from 1.
    EXPECT_FALSE(document.select_node("//w:pgNumType"));

    // The page's own copy of the title leaves the body where a header is shown, and stays on the page without.
    const std::string body = TextUnder(document.child("w:document").child("w:body"));
    EXPECT_EQ(body, "Body of page 1Body of page 2Body of page 3Running TitleBody of page 4");
}

// A page-number field stands over the digits the page shows; the document counts its pages so that the first page
// with a number shows it, though the pages before show none.
TEST_F(HeadersFootersTest, PagesAreCountedFromTheNumberTheFirstNumberedPageShows)
{
    const _ZS_OBJID footer = Record(false, L_WHERE_EVERYWHERE, u"Page 65", {2, 3, 4});
    L_LFCSetType(L_LPAddLFieldCode(footer, {5, 7}), L_FC_PAGENUMBER);
    for (int n = 2; n <= 4; ++n)
    {
        // Each page's own copy of its footer, its number a field over its digits.
        int32_t letters = static_cast<int32_t>(std::u16string(u"Running TitleBody of page 1").size());
        const _ZS_OBJID article = L_LPGAddLArticle(m_pages[n - 1]);
        const _ZS_OBJID own = Paragraph(m_pages[n - 1], Group(article, L_GT_DOC_FOOTER),
                                        u"Page 6" + std::u16string(1, u'2' + n), letters);
        L_LFCSetType(L_LPAddLFieldCode(own, {5, 7}), L_FC_PAGENUMBER);
    }
    Convert();

    const pugi::xml_document document = Xml("word/document.xml");
    const pugi::xpath_node_set sections = document.select_nodes("//w:sectPr");
    ASSERT_EQ(sections.size(), 4U);
    EXPECT_EQ(sections[0].node().child("w:pgNumType").attribute("w:start").as_int(), 63);
    for (size_t page = 1; page < sections.size(); ++page)
        EXPECT_FALSE(sections[page].node().child("w:pgNumType")) << page;
}

// Each page's section properties end the page's last paragraph, and the last page's close the body, however many
// pages come before.
TEST_F(HeadersFootersTest, EachPagesSectionEndsItsLastParagraph)
{
    Convert();
    const pugi::xml_document document = Xml("word/document.xml");
    const pugi::xml_node body = document.child("w:document").child("w:body");
    std::vector<std::string> ended;
    for (const pugi::xml_node& paragraph : body.children("w:p"))
        if (paragraph.child("w:pPr").child("w:sectPr"))
            ended.push_back(TextUnder(paragraph));
    EXPECT_EQ(ended, (std::vector<std::string>{"Body of page 1", "Body of page 2", "Body of page 3"}));
    EXPECT_STREQ(body.last_child().name(), "w:sectPr");
    EXPECT_EQ(TextUnder(body), "Running TitleBody of page 1Running TitleBody of page 2Running TitleBody of page "
                               "3Running TitleBody of page 4");
}

// A header stands at its own top on the page and the text begins below it; a footer the same from the page's
// bottom (its content stands a page height higher, as the document formatter places footers). A footer in two
// halves, a title at the left and the page number at the right, is one line set from the left with a right tab to
// the number's end, and keeps no space after it, which would lift it from where the page has it.
TEST_F(HeadersFootersTest, HeadersAndFootersStandWhereThePageHasThem)
{
    Place(Record(true, L_WHERE_EVERYWHERE, u"Running Title", {1, 2, 3}), {1440, 700, 10800, 1600});
    const _ZS_OBJID article = L_LPGAddLArticle(m_virtual);
    const _ZS_OBJID group = Group(article, L_GT_DOC_FOOTER);
    const int32_t height = 15840;
    // Each paragraph stands in an area: indents count from the page's text width.
    const auto placeInOwnArea = [&](_ZS_OBJID para, _ZS_RECT box)
    {
        Place(para, box);
        _ZS_OBJID area{};
        L_LOGetParentId(para, &area);
        L_LASetShape(area, Box(box));
    };
    // The title is centred in an area wider than itself.
    const _ZS_OBJID title = Paragraph(m_virtual, group, u"Journal of Things", m_virtualLetters);
    placeInOwnArea(title, {1440, 14000 - height, 6060, 14300 - height});
    Place(title, {2500, 14000 - height, 5000, 14300 - height});
    _ZS_PARAFORMAT spaced{};
    spaced.set = L_PF_SPACEAFTER | L_PF_ALIGNMENT;
    spaced.spaceAfter = 240;
    spaced.alignment = L_ALIGN_CENTERED;
    L_LPSetParFormat(title, spaced);
    placeInOwnArea(Paragraph(m_virtual, group, u"Page 1", m_virtualLetters),
                   {9800, 14000 - height, 10800, 14300 - height});
    const _ZS_OBJID footer = L_DDAddFooter(m_document);
    L_DHFSetWhereVisible(footer, L_WHERE_EVERYWHERE);
    L_DHFSetLArticleId(footer, article);
    for (const int n : {1, 2, 3})
        L_DHFAddLLogicalPage(footer, m_pages[n - 1]);
    // The third page's own copy of its running title stands higher than the model's: that page's header does too.
    Place(m_titles[2], {1440, 500, 10800, 1200});
    Convert();

    const pugi::xml_document document = Xml("word/document.xml");
    const pugi::xpath_node_set margins = document.select_nodes("//w:sectPr/w:pgMar");
    ASSERT_EQ(margins.size(), 4U);
    EXPECT_EQ(margins[2].node().attribute("w:header").as_int(), 500);
    EXPECT_EQ(margins[2].node().attribute("w:top").as_int(), 1440) << "the page's margin is below its header";
    for (size_t page = 0; page < 3; ++page)
    {
        const pugi::xml_node margin = margins[page].node();
        if (page == 2)
            continue;
        EXPECT_EQ(margin.attribute("w:header").as_int(), 700) << page;
        EXPECT_EQ(margin.attribute("w:top").as_int(), 1600) << page;
    }
    for (size_t page = 0; page < 3; ++page)
    {
        EXPECT_EQ(margins[page].node().attribute("w:footer").as_int(), height - 14300) << page;
        EXPECT_EQ(margins[page].node().attribute("w:bottom").as_int(), height - 14000) << page;
    }
    EXPECT_EQ(margins[3].node().attribute("w:header").as_int(), 720) << "a page without a header keeps half its margin";

    EXPECT_EQ(Shown(document, 0, "w:footerReference", "default"), "Journal of ThingsPage 1");
    pugi::xml_document part;
    for (const auto& [name, xml] : m_parts)
        if (name.rfind("word/footer", 0) == 0 && xml.find("Journal") != std::string::npos)
            part.load_string(xml.c_str());
    const pugi::xpath_node_set paragraphs = part.select_nodes("//w:p");
    ASSERT_EQ(paragraphs.size(), 1U) << "the two halves are one line";
    const pugi::xml_node line = paragraphs[0].node();
    EXPECT_STREQ(line.child("w:pPr").child("w:tabs").child("w:tab").attribute("w:val").value(), "right");
    EXPECT_EQ(line.child("w:pPr").child("w:tabs").child("w:tab").attribute("w:pos").as_int(), 10800 - 1440);
    EXPECT_TRUE(line.select_node("w:r/w:tab"));
    EXPECT_EQ(line.child("w:pPr").child("w:ind").attribute("w:right").as_int(), 0) << "the line reaches the number";
    EXPECT_EQ(line.child("w:pPr").child("w:ind").attribute("w:left").as_int(), 2500 - 1440)
        << "the line begins where its title stands";
    EXPECT_STREQ(line.child("w:pPr").child("w:jc").attribute("w:val").value(), "left")
        << "the halves stand at their places on a page of any width";
    EXPECT_EQ(line.child("w:pPr").child("w:spacing").attribute("w:after").as_int(-1), 0)
        << "the footer's text ends at its distance from the foot";
}

// The document has one set of margins, the smallest of its pages' own; what a page's text stands inside them is
// the indent of its paragraphs.
TEST_F(HeadersFootersTest, PagesShareTheSmallestMarginsAndIndentTheirOwn)
{
    L_LPGSetMargin(m_pages[0], {1000, 1100, 1200, 1300});
    L_LPGSetMargin(m_pages[1], {1400, 900, 1000, 1500});
    L_LPGSetMargin(m_pages[2], {1400, 900, 1000, 1500});
    L_LPGSetMargin(m_pages[3], {1400, 900, 1000, 1500});
    // The body paragraph of the second page stands in an area at its own left margin.
    const _ZS_OBJID article = L_LPGAddLArticle(m_pages[1]);
    int32_t letters = 27; // the page's running title and body so far
    const _ZS_OBJID para = Paragraph(m_pages[1], Group(article, L_GT_BODY), u"Indented text", letters);
    _ZS_OBJID area{};
    L_LOGetParentId(para, &area);
    _ZS_RECT box{1500, 2000, 12240 - 1000, 2300};
    L_LASetShape(area, Box(box));
    Convert();

    const pugi::xml_document document = Xml("word/document.xml");
    for (const pugi::xpath_node& margin : document.select_nodes("//w:sectPr/w:pgMar"))
    {
        EXPECT_EQ(margin.node().attribute("w:top").as_int(), 1000);
        EXPECT_EQ(margin.node().attribute("w:bottom").as_int(), 900);
        EXPECT_EQ(margin.node().attribute("w:right").as_int(), 1000);
        EXPECT_EQ(margin.node().attribute("w:left").as_int(), 1300);
    }
    const pugi::xml_node indented =
        document.select_node("//w:p[w:r/w:t='Indented text']").node().child("w:pPr").child("w:ind");
    EXPECT_EQ(indented.attribute("w:left").as_int(), 1500 - 1300);
}

// A rule along the foot of a header, nearer to it than to the text, is the border of the header's last paragraph
// where every page that shows the header has it alike: it stays with the header whatever the text below does, and
// the text begins below it. A rule along a footer that one of its pages lacks stays drawn on the pages that have it.
TEST_F(HeadersFootersTest, ARuleAlongAHeaderOnEveryPageIsItsBorder)
{
    const int32_t height = 15840;
    Place(Record(true, L_WHERE_EVERYWHERE, u"Running Title", {1, 2, 3}), {1440, 1200, 10800, 1500});
    Place(Record(false, L_WHERE_EVERYWHERE, u"Footer text", {1, 2, 3}), {4000, 14000 - height, 8000, 14300 - height});
    for (int n = 0; n < 3; ++n)
    {
        Place(m_bodies[n], {1440, 2400, 10800, 2700});
        AddRule(m_pages[n], 1600);
        if (n < 2)
            AddRule(m_pages[n], 13900);
    }
    Convert();

    const pugi::xml_document header = Part("word/header", "Running Title");
    ExpectRuleCarried(header.child("w:hdr").last_child(), "w:bottom", 1600 - 1500);
    const pugi::xml_document footer = Part("word/footer", "Footer text");
    EXPECT_FALSE(footer.select_node("//w:pBdr")) << "one of the footer's pages has no rule along it";

    const pugi::xml_document document = Xml("word/document.xml");
    EXPECT_EQ(document.select_nodes("//w:body//w:pict").size(), 2U) << "the footer's two rules stay drawn";
    const pugi::xpath_node_set margins = document.select_nodes("//w:sectPr/w:pgMar");
    ASSERT_EQ(margins.size(), 4U);
    for (size_t page = 0; page < 3; ++page)
        EXPECT_EQ(margins[page].node().attribute("w:top").as_int(), 1600 + 10) << "the text begins below the rule";
}

// A footer set centred carries the rule along its head, its indents moved to the rule's ends. A header's line of
// its own that would move with its indents is set from the end of the rule it stands at; one that stands at
// neither end nor the middle would move, and the rule stays drawn.
TEST_F(HeadersFootersTest, ARuleAlongAFooterIsItsBorderWhereItsTextStays)
{
    const int32_t height = 15840;
    const struct
    {
        _ZS_RECT box;
        int32_t alignment;
        const char* setAs; // the header's alignment once it carries its rule; none where it does not
    } cases[] = {
        {{7600, 1200, 10800, 1500}, L_ALIGN_CENTERED, "right"}, // the page formatter centred it in its area
        {{1440, 1200, 10800, 1500}, L_ALIGN_LEFT, "left"},
        {{4000, 1200, 8000, 1500}, L_ALIGN_LEFT, nullptr},
    };
    for (const auto& c : cases)
    {
        Restart();
        PlaceInArea(Record(true, L_WHERE_EVERYWHERE, u"Running Title", {1, 2, 3}), c.box, c.box, c.alignment);
        const _ZS_RECT footerBox{4000, 14000 - height, 8240, 14300 - height};
        PlaceInArea(Record(false, L_WHERE_EVERYWHERE, u"Footer text", {1, 2, 3}), footerBox, footerBox,
                    L_ALIGN_CENTERED);
        for (int n = 0; n < 3; ++n)
        {
            Place(m_bodies[n], {1440, 2400, 10800, 2700});
            AddRule(m_pages[n], 1600);
            AddRule(m_pages[n], 13900);
        }
        Convert();

        const pugi::xml_document footer = Part("word/footer", "Footer text");
        ExpectRuleCarried(footer.child("w:ftr").first_child(), "w:top", 14000 - 13900);
        const pugi::xml_document header = Part("word/header", "Running Title");
        const pugi::xml_node head = header.child("w:hdr").last_child();
        const char* name = c.setAs ? c.setAs : "drawn";
        EXPECT_EQ(static_cast<bool>(head.select_node("w:pPr/w:pBdr/w:bottom")), c.setAs != nullptr) << name;
        if (c.setAs)
        {
            EXPECT_STREQ(head.child("w:pPr").child("w:jc").attribute("w:val").value(), c.setAs);
        }
        const pugi::xml_document document = Xml("word/document.xml");
        EXPECT_EQ(document.select_nodes("//w:body//w:pict").size(), c.setAs ? 0U : 3U) << name;
        const pugi::xpath_node_set margins = document.select_nodes("//w:sectPr/w:pgMar");
        ASSERT_EQ(margins.size(), 4U);
        for (size_t page = 0; page < 3; ++page)
        {
            EXPECT_EQ(margins[page].node().attribute("w:bottom").as_int(), height - 13900 + 10)
                << "the text ends above the footer's rule";
            EXPECT_EQ(margins[page].node().attribute("w:top").as_int(), c.setAs ? 1610 : 1500) << name;
        }
    }
}

// A rule along a header stays drawn where the part could not carry it for every page that shows it: a page of
// another width shares the header (the part's indents count from one text width), or shows a first-page header
// that cannot carry it, or has the rule in another colour; or where the part would move its text: a paragraph of
// two lines would break elsewhere, a line of two halves keeps its items at their tab stops. A first-page header
// that carries the rule takes it from the first page alone. A rule a little shorter than the header's text does
// not narrow its line.
TEST_F(HeadersFootersTest, ARuleAlongAHeaderStaysDrawnWhereThePartCannotCarryIt)
{
    enum class Case
    {
        WiderPage,
        FirstPageHeader,
        FirstPageCarries,
        OtherColour,
        TwoLines,
        TwoHalves,
        ShortRule
    };
    const struct
    {
        Case kind;
        bool carried; // by the every-page header
        size_t drawn; // rules left in the body
    } cases[] = {
        {Case::WiderPage, false, 3},   {Case::FirstPageHeader, true, 1}, {Case::FirstPageCarries, false, 2},
        {Case::OtherColour, false, 3}, {Case::TwoLines, false, 3},       {Case::TwoHalves, false, 3},
        {Case::ShortRule, true, 0},
    };
    for (const auto& c : cases)
    {
        Restart();
        const _ZS_RECT wide{1440, 1200, 10800, 1500};
        const _ZS_RECT narrow{4000, 1200, 8000, 1500}; // at neither end of the rule nor its middle
        if (c.kind == Case::WiderPage)
            L_LPGSetPageSize(m_pages[2], {15840, 12240});
        if (c.kind == Case::FirstPageHeader || c.kind == Case::FirstPageCarries)
        {
            const bool carries = c.kind == Case::FirstPageCarries;
            PlaceInArea(Record(true, L_WHERE_FIRSTPAGE, u"Cover Title", {1}), carries ? wide : narrow,
                        carries ? wide : narrow, L_ALIGN_LEFT);
        }
        if (c.kind == Case::TwoLines)
            PlaceInArea(Record(true, L_WHERE_EVERYWHERE, u"Running|Title", {1, 2, 3}), {1440, 1200, 5000, 1800},
                        {1440, 1200, 5000, 1800}, L_ALIGN_LEFT);
        else if (c.kind == Case::TwoHalves)
        {
            const std::vector<_ZS_OBJID> halves =
                Record(true, L_WHERE_EVERYWHERE, std::vector<std::u16string>{u"Running Title", u"Page 1"}, {1, 2, 3});
            PlaceInArea(halves[0], {1440, 1200, 6060, 1500}, {2500, 1200, 5000, 1500}, L_ALIGN_CENTERED);
            PlaceInArea(halves[1], {9800, 1200, 10800, 1500}, {9800, 1200, 10800, 1500}, L_ALIGN_RIGHT);
        }
        else
        {
            // Beside a first-page header that carries the rule, the header for every page cannot.
            const _ZS_RECT box = c.kind == Case::FirstPageCarries ? narrow : wide;
            PlaceInArea(Record(true, L_WHERE_EVERYWHERE, u"Running Title", {1, 2, 3}), box, box, L_ALIGN_LEFT);
        }
        for (int n = 0; n < 3; ++n)
        {
            Place(m_bodies[n], {1440, 2400, 10800, 2700});
            const int32_t y = c.kind == Case::TwoLines ? 1900 : 1600;
            const _ZS_OBJID line = L_LPGAddLRuleLine(m_pages[n]);
            L_LRLSetPosition(line, {1440, y}, {c.kind == Case::ShortRule ? 10760 : 10800, y});
            L_LRLSetLineAttr(line, {L_LS_SOLID, 20, c.kind == Case::OtherColour && n == 2 ? 0xFF0000U : 0U});
        }
        Convert();

        const pugi::xml_document header = Part("word/header", "Running");
        const pugi::xml_node last = header.child("w:hdr").last_child();
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(static_cast<bool>(last.select_node("w:pPr/w:pBdr/w:bottom")), c.carried) << kind;
        const pugi::xml_document document = Xml("word/document.xml");
        EXPECT_EQ(document.select_nodes("//w:body//w:pict | //w:body//w:pBdr").size(), c.drawn) << kind;
        if (c.kind == Case::ShortRule)
        {
            EXPECT_EQ(last.child("w:pPr").child("w:ind").attribute("w:right").as_int(-1), 0) << "as wide as the text";
        }
        if (c.kind == Case::TwoHalves)
        {
            EXPECT_EQ(last.child("w:pPr").child("w:ind").attribute("w:left").as_int(-1), 2500 - 1440);
        }
    }
}
