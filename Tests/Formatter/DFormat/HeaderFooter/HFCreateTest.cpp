// Building document headers and footers through the real store: the lines filed under the pages' header, footer
// and body groups, page-number fields, and the model page's lines copied onto the virtual page.
#include "HFCreateFixture.h"

// The page formatter gives every area its own area group; the title and the page number of each page are
// candidate lines of the side, the text below them is body.
class HFCreateGroupTest : public HFCreateTest
{
protected:
    struct Built
    {
        TestPage page;
        _ZS_OBJID title{}, text{}, number{};
    };
    // The title (possible line) and the text share one area; "Page N" stands in an area of its own.
    Built BuildPage(int n)
    {
        // One digit only, so n must be 0 to 9. That keeps the page at 16 letters: REPORT is {0,
        // 6}, Body {6, 10} and "Page N" {10, 16}.
        const std::u16string number = u"Page " + std::u16string(1, char16_t(u'0' + n));
        Built built{NewPage(u"REPORT" + std::u16string(u"Body") + number)};
        TestPage& page = built.page;
        // Title and text share both the area and its area group, so filing the title under a
        // header forces the formatter to split the two. The footer line needs no such split.
        const _ZS_OBJID area = Area(page, {1000, 500, 9000, 3000}, {0, 10});
        const _ZS_OBJID group = Group(page.body, L_GT_AREA);
        built.title = Para(page, area, group, {1000, 500, 9000, 900}, {0, 6});
        built.text = Para(page, area, group, {1000, 1000, 9000, 3000}, {6, 10});
        const _ZS_OBJID footerArea = Area(page, {5000, 15000, 7000, 15400}, {10, 16});
        const _ZS_OBJID footerGroup = Group(page.body, L_GT_AREA);
        built.number = Para(page, footerArea, footerGroup, {5000, 15000, 7000, 15400}, {10, 16});
        // L_GT_NONE marks a candidate as not yet decided; the tests look for the call to turn it
        // into the document header or footer type.
        Candidate(page, built.title, true, L_GT_NONE);
        Candidate(page, built.number, false, L_GT_NONE);
        return built;
    }
    static HeaderFooterPage Entry(const Built& built, bool header)
    {
        HeaderFooterPage entry;
        entry.pageId = built.page.header;
        entry.paragraphs.Add(header ? built.title : built.number);
        // The range counts in letters of the page, not of the paragraph: the line starts at 10 and
        // its digit is the sixth letter, hence 15 to 16.
        if (!header)
            entry.pageNumbers.insert(PageNumber{0, 15, 16, false});
        return entry;
    }
    // The one paragraph of the one area group of the one group of the article, and that group's type.
    static std::pair<_ZS_OBJID, int32_t> ArticleLine(_ZS_OBJID article)
    {
        // Uses EXPECT and early returns because gtest's ASSERT macros need a void function. A
        // missing group or paragraph gives a null id instead of an index past the end of an empty
        // list.
        const Ids groups = ArticleChildren(article);
        EXPECT_EQ(groups.size(), 1u);
        if (groups.size() != 1)
            return {};
        const Ids areaGroups = Members(groups[0]);
        EXPECT_EQ(areaGroups.size(), 1u);
        const Ids paras = areaGroups.empty() ? Ids{} : Members(areaGroups[0]);
        EXPECT_EQ(paras.size(), 1u);
        return {paras.empty() ? L_NULL_ID : paras[0], GroupType(groups[0])};
    }
};

TEST_F(HFCreateGroupTest, TheModelPageIsCopiedAndEveryPageFilesItsTitleUnderItsDocumentHeader)
{
    Built first = BuildPage(1);
    Built second = BuildPage(2);
    // Clears the state so that only the first page is still to be formatted and becomes the model.
    // The second page must have its title filed all the same, which the loop below checks.
    second.page.record->m_pagestate = 0;
    HeaderFooterGroup group;
    group.isHeader = true;
    group.pages = {Entry(first, true), Entry(second, true)};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    ASSERT_FALSE(IsNullId(article));
    const auto [copy, type] = ArticleLine(article);
    EXPECT_EQ(type, L_GT_DOC_HEADER);
    EXPECT_EQ(TextOf(copy), u"REPORT");
    // A header keeps its page coordinates on the virtual page, unlike a footer.
    EXPECT_EQ(ParaRect(copy), (_ZS_RECT{1000, 500, 9000, 900}));
    // The copied area is fitted to the title alone; the area it shared on the page reached down to
    // 3000.
    EXPECT_EQ(AreaRect(ParentOf(copy)), (_ZS_RECT{1000, 500, 9000, 900}));
    ASSERT_EQ(outline.Count(), 1);
    EXPECT_EQ(outline.GetBoundingRect(), (_ZS_RECT{1000, 500, 9000, 900}));
    for (const Built* built : {&first, &second})
    {
        const CDFPageRecord& record = *built->page.record;
        const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{
            {built->title, "T"}, {built->text, "b"}, {built->number, "N"}};
        // The shared area has been split: the title now has an area of its own, placed ahead of
        // the one that keeps the text.
        EXPECT_EQ(AreasOutline(built->page.logical, names), "[T][b][N]");
        ASSERT_FALSE(IsNullId(record.m_headergroup));
        // The header group goes in front of the body group, so the article reads from the top of
        // the page down.
        EXPECT_EQ(ArticleChildren(built->page.article), (Ids{record.m_headergroup, built->page.body}));
        EXPECT_EQ(GroupsOutline(record.m_headergroup, names), "17[T]");
        // The page number is a candidate of the other side, so a header run leaves it in the body.
        EXPECT_EQ(GroupsOutline(built->page.body, names), "17[b]17[N]");
        EXPECT_EQ(record.m_headerParas.begin()->groupType, L_GT_DOC_HEADER);
    }
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateGroupTest, AFooterGetsItsPageNumberFieldOnceAndIsCopiedFromThePageBottom)
{
    Built only = BuildPage(7);
    HeaderFooterGroup group;
    group.isHeader = false;
    group.pages = {Entry(only, false)};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);
    const _ZS_OBJID firstArticle = article;
    // The same group is run again, now with an article that is not null. The page is still to be
    // formatted, so the copy is rebuilt and not skipped.
    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    // The second run empties the article it was given and fills it again.
    EXPECT_EQ(article, firstArticle);
    EXPECT_EQ(FieldCodes(only.number).size(), 1u);
    // The number's page range {15, 16} less the line's start at 10 gives {5, 6} within the
    // paragraph. After two runs there must still be a single field.
    EXPECT_EQ(FieldCodes(only.number).front(), (L_COUNTRANGE{5, 6}));
    const auto [copy, type] = ArticleLine(article);
    EXPECT_EQ(type, L_GT_DOC_FOOTER);
    EXPECT_EQ(TextOf(copy), u"Page 7");
    EXPECT_EQ(FieldCodes(copy), (std::vector<L_COUNTRANGE>{{5, 6}}));
    // Footer heights are measured from the bottom edge of the page: 15000 - 16000 = -1000 and
    // 15400 - 16000 = -600. The horizontal values stay as they were.
    EXPECT_EQ(ParaRect(copy), (_ZS_RECT{5000, -1000, 7000, -600}));
    // The same outline object went through both runs and must still describe just this one line.
    EXPECT_EQ(outline.GetBoundingRect(), (_ZS_RECT{5000, -1000, 7000, -600}));
    // One area after two runs shows that the first copy was taken away before the second was made.
    EXPECT_EQ(PageChildren(m_vLogical).size(), 1u);
    const CDFPageRecord& record = *only.page.record;
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{only.title, "T"}, {only.text, "b"}, {only.number, "N"}};
    EXPECT_EQ(GroupsOutline(record.m_footergroup, names), "17[N]");
    // A footer group comes after the body group, the reverse of a header.
    EXPECT_EQ(ArticleChildren(only.page.article), (Ids{only.page.body, record.m_footergroup}));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateGroupTest, AHeaderGroupThatTheBodyLinesEmptiedIsMadeAgain)
{
    Built built = BuildPage(1);
    TestPage& page = built.page;
    // The page's old document header holds only a line that is no longer decided.
    L_LARTOpenLArticle(page.article);
    const _ZS_OBJID oldHeader = L_LARTInsertLGroup(page.article, L_NULL_ID);
    L_LGSetType(oldHeader, L_GT_DOC_HEADER);
    L_LGCloseLGroup(oldHeader);
    L_LARTCloseLArticle(page.article);
    const _ZS_OBJID oldGroup = Group(oldHeader, L_GT_AREA);
    // The empty range {0, 0} gives the old line no letters of the page, so the ranges that
    // BuildPage laid out stay valid.
    const _ZS_OBJID oldArea = Area(page, {1000, 100, 9000, 400}, {0, 0});
    const _ZS_OBJID chapter = Para(page, oldArea, oldGroup, {1000, 100, 9000, 400}, {0, 0});
    // The line is a header candidate from before, but the entry below lists only the title. That
    // difference is what sends it back to the body.
    Candidate(page, chapter, true, L_GT_DOC_HEADER);
    page.record->m_headergroup = oldHeader;
    HeaderFooterGroup group;
    // isHeader is left at its default, which stands for the header side, as the header group
    // expected below shows.
    group.pages = {Entry(built, true)};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    // Moving its only line to the body empties the old group, which is then deleted. The record
    // must end up with the id of a new group, since the old one no longer names an object.
    EXPECT_FALSE(Exists(oldHeader));
    const CDFPageRecord& record = *page.record;
    ASSERT_TRUE(Exists(record.m_headergroup));
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{
        {built.title, "T"}, {built.text, "b"}, {built.number, "N"}, {chapter, "C"}};
    EXPECT_EQ(GroupsOutline(record.m_headergroup, names), "17[T]");
    // The returned line is put at the front of the body, ahead of the text, and keeps an area
    // group of its own.
    EXPECT_EQ(GroupsOutline(page.body, names), "17[C]17[b]17[N]");
    EXPECT_FALSE(IsNullId(article));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateGroupTest, APageThatTakesNoPartIsLeftAloneAndAWorkedUpPageOnlyGetsItsLinesKinds)
{
    Built idle = BuildPage(1);
    // With no mode set, the page is passed over entirely, even its candidate's type, although it
    // comes first in the group.
    idle.page.record->m_mode = 0;
    Built worked = BuildPage(2);
    // PAGESTATE_WORKED_UP is added to the format state, not put in its place. The page's areas and
    // groups must then stay untouched while its candidate still receives the decided type.
    worked.page.record->m_pagestate = PAGESTATE_TO_FORMAT | PAGESTATE_WORKED_UP;
    HeaderFooterGroup group;
    group.pages = {Entry(idle, true), Entry(worked, true)};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    for (const Built* built : {&idle, &worked})
    {
        const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{
            {built->title, "T"}, {built->text, "b"}, {built->number, "N"}};
        // Title and text still share one area, so neither page was split.
        EXPECT_EQ(AreasOutline(built->page.logical, names), "[Tb][N]");
        EXPECT_TRUE(IsNullId(built->page.record->m_headergroup));
    }
    EXPECT_EQ(idle.page.record->m_headerParas.begin()->groupType, L_GT_NONE);
    EXPECT_EQ(worked.page.record->m_headerParas.begin()->groupType, L_GT_DOC_HEADER);
    // The worked-up page is still the model.
    EXPECT_EQ(TextOf(ArticleLine(article).first), u"REPORT");
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, APageWithoutBodyHeaderOrFooterGroupMakesThemInTheArticleOfItsLines)
{
    TestPage page = NewPage(u"Tb");
    ASSERT_EQ(L_LGDeleteLGroup(page.body), ZE_OK);
    // The group was deleted in the store only; the record has to be cleared as well or it would
    // still name the deleted group.
    page.record->m_bodygroup = L_NULL_ID;
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 3000}, {0, 2});
    // The area group hangs directly under the article, so the formatter can reach the article from
    // the lines but finds no body group in between.
    const _ZS_OBJID areaGroup = Group(page.article, L_GT_AREA, L_LARTAddLGroup);
    const _ZS_OBJID title = Para(page, area, areaGroup, {1000, 1000, 9000, 1900}, {0, 1});
    const _ZS_OBJID text = Para(page, area, areaGroup, {1000, 2000, 9000, 3000}, {1, 2});
    Candidate(page, title, true, L_GT_NONE);
    HeaderFooterGroup group;
    HeaderFooterPage entry;
    entry.pageId = page.header;
    entry.paragraphs.Add(title);
    group.pages = {entry};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    const CDFPageRecord& record = *page.record;
    ASSERT_TRUE(Exists(record.m_headergroup));
    ASSERT_TRUE(Exists(record.m_bodygroup));
    const Ids children = ArticleChildren(page.article);
    // The new header and body groups come first, and the area group the lines came from stays
    // third, still holding the text.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], record.m_headergroup);
    EXPECT_EQ(children[1], record.m_bodygroup);
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{title, "T"}, {text, "b"}};
    EXPECT_EQ(GroupsOutline(record.m_headergroup, names), "17[T]");
    EXPECT_EQ(GroupsOutline(children[2], names), "b");
    EXPECT_FALSE(IsNullId(article));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, ALineOutsideAnyAreaGroupEndsTheCallWithAWarningAndLeavesNothingOpen)
{
    TestPage page = NewPage(u"Tb");
    const _ZS_OBJID area = Area(page, {1000, 1000, 9000, 3000}, {0, 2});
    // The title is listed directly in the body group, with no area group around it. The formatter
    // needs that area group to move the line, so the call has to give up here.
    const _ZS_OBJID title = Para(page, area, page.body, {1000, 1000, 9000, 1900}, {0, 1});
    Para(page, area, page.body, {1000, 2000, 9000, 3000}, {1, 2});
    Candidate(page, title, true, L_GT_NONE);
    HeaderFooterGroup group;
    HeaderFooterPage entry;
    entry.pageId = page.header;
    entry.paragraphs.Add(title);
    group.pages = {entry};
    VimaShape outline;
    _ZS_OBJID article{};
    m_expected = {"L_LGGetType(areaGroup, &type)",
                  "WARNING: Zelto Error - Unable to put a HeaderFooter to Zelto error"};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    std::vector<std::string> errors;
    for (const LoggedError& error : m_log.m_errors)
        errors.push_back(error.text);
    // Compares the whole list, order and number included, which is stricter than TearDown, where a
    // listed text may also be absent.
    EXPECT_EQ(errors, m_expected);
    // The failure comes before anything is built on the virtual page: no article is returned and
    // no area is left there.
    EXPECT_TRUE(IsNullId(article));
    EXPECT_TRUE(PageChildren(m_vLogical).empty());
    // The count has to balance on the error path too, so whatever was opened before the failure
    // must be closed on the way out.
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateGroupTest, TheModelIsThePageToFormatElseTheLastPageUnlessAnArticleIsTakenOver)
{
    Built a = BuildPage(1);
    Built b = BuildPage(2);
    Built c = BuildPage(3);
    // Only the middle page is left to be formatted. Being neither first nor last, it can be chosen
    // for its state alone.
    a.page.record->m_pagestate = 0;
    c.page.record->m_pagestate = 0;
    HeaderFooterGroup group;
    group.isHeader = false;
    group.pages = {Entry(a, false), Entry(b, false), Entry(c, false)};
    VimaShape outline;
    _ZS_OBJID fromMiddle{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, fromMiddle);
    // Now no page is to be formatted. With a null article the call still has to build one, and it
    // falls back on the last page.
    b.page.record->m_pagestate = 0;
    _ZS_OBJID fromLast{};
    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, fromLast);
    // Taken after both copies were made, so it holds the areas of the two articles.
    const Ids areas = PageChildren(m_vLogical);
    // A separate variable, because the call may write to the article it is given; fromLast stays
    // as the value to compare with.
    _ZS_OBJID takenOver = fromLast;
    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, takenOver);

    EXPECT_EQ(TextOf(ArticleLine(fromMiddle).first), u"Page 2");
    EXPECT_EQ(TextOf(ArticleLine(fromLast).first), u"Page 3");
    // No page is to be formatted and the article is given: the virtual page stays as it was.
    EXPECT_EQ(takenOver, fromLast);
    // Compares the ids in order and not just their number, so an area exchanged for another can
    // show up.
    EXPECT_EQ(PageChildren(m_vLogical), areas);
    EXPECT_EQ(TextOf(ArticleLine(takenOver).first), u"Page 3");
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, BodyLinesOfAPageWithOnlyAFooterGroupGetABodyGroupFirstInTheFooterArticle)
{
    TestPage page = NewPage(u"cN");
    ASSERT_EQ(L_LGDeleteLGroup(page.body), ZE_OK);
    page.record->m_bodygroup = L_NULL_ID;
    // A group that is neither body nor footer, placed before the footer to show where a new body
    // group is put in relation to it.
    const _ZS_OBJID other = Group(page.article, L_GT_NONE, L_LARTAddLGroup);
    const _ZS_OBJID footer = Group(page.article, L_GT_DOC_FOOTER, L_LARTAddLGroup);
    page.record->m_footergroup = footer;
    // The old footer holds a line that is no longer decided, and the page number, which is.
    const _ZS_OBJID chapterArea = Area(page, {1000, 14000, 9000, 14500}, {0, 1});
    // Each line gets an area group of its own inside the footer, so one can leave without the
    // other.
    const _ZS_OBJID chapter = Para(page, chapterArea, Group(footer, L_GT_AREA), {1000, 14000, 9000, 14500}, {0, 1});
    const _ZS_OBJID numberArea = Area(page, {1000, 15000, 9000, 15500}, {1, 2});
    const _ZS_OBJID number = Para(page, numberArea, Group(footer, L_GT_AREA), {1000, 15000, 9000, 15500}, {1, 2});
    Candidate(page, chapter, false, L_GT_DOC_FOOTER);
    Candidate(page, number, false, L_GT_DOC_FOOTER);
    HeaderFooterGroup group;
    group.isHeader = false;
    HeaderFooterPage entry;
    entry.pageId = page.header;
    // Both lines are footer candidates already, but only the number is listed here, so the chapter
    // line has to leave the footer.
    entry.paragraphs.Add(number);
    group.pages = {entry};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    const _ZS_OBJID body = page.record->m_bodygroup;
    // The body group is made on demand and put first in the article, even ahead of the unrelated
    // group. The footer keeps its id because it still holds the number.
    EXPECT_EQ(ArticleChildren(page.article), (Ids{body, other, footer}));
    EXPECT_EQ(GroupType(body), L_GT_BODY);
    const std::map<_ZS_OBJID, std::string, ObjIdOrder> names{{chapter, "c"}, {number, "N"}};
    EXPECT_EQ(GroupsOutline(body, names), "17[c]");
    EXPECT_EQ(GroupsOutline(footer, names), "17[N]");
    // The line now stands in the body, yet its candidate record keeps the footer type; the call
    // changes only where the line is filed.
    EXPECT_EQ(page.record->m_footerParas.Find(chapter)->groupType, L_GT_DOC_FOOTER);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

TEST_F(HFCreateTest, ALineWithTwoNumbersGetsOneFieldAndEachCopiedAreaAddsItsRectToTheOutline)
{
    // By index: A is 0, "12" is {2, 4}, "34" is {5, 7} and B is 7. The left line takes {0, 7} and
    // the right line {7, 8}.
    TestPage page = NewPage(u"A 12 34B");
    const _ZS_OBJID leftArea = Area(page, {1000, 500, 5000, 900}, {0, 7});
    const _ZS_OBJID left = Para(page, leftArea, Group(page.body, L_GT_AREA), {1000, 500, 5000, 900}, {0, 7});
    const _ZS_OBJID rightArea = Area(page, {6000, 500, 9000, 800}, {7, 8});
    const _ZS_OBJID right = Para(page, rightArea, Group(page.body, L_GT_AREA), {6000, 500, 9000, 800}, {7, 8});
    Candidate(page, left, true, L_GT_NONE);
    Candidate(page, right, true, L_GT_NONE);
    HeaderFooterGroup group;
    HeaderFooterPage entry;
    entry.pageId = page.header;
    entry.paragraphs.Add(left);
    entry.paragraphs.Add(right);
    // The higher number is inserted first, so the order of insertion cannot be what makes 12 win.
    entry.pageNumbers.insert(PageNumber{34, 5, 7, true});
    entry.pageNumbers.insert(PageNumber{12, 2, 4, true});
    group.pages = {entry};
    VimaShape outline;
    _ZS_OBJID article{};

    m_formatter->CreateDocHeaderFooter(group, m_vPhysical, m_vLogical, outline, article);

    // The lower number of the line gets the field.
    EXPECT_EQ(FieldCodes(left), (std::vector<L_COUNTRANGE>{{2, 4}}));
    EXPECT_TRUE(FieldCodes(right).empty());
    const Ids copies = PageChildren(m_vLogical);
    ASSERT_EQ(copies.size(), 2u);
    ASSERT_EQ(outline.Count(), 2);
    // The outline holds one rectangle per copied area, in the order of the areas on the virtual
    // page, and does not merge them into one box.
    EXPECT_EQ(outline.Rects()[0], AreaRect(copies[0]));
    EXPECT_EQ(outline.Rects()[1], AreaRect(copies[1]));
    EXPECT_EQ(AreaRect(copies[1]), (_ZS_RECT{6000, 500, 9000, 800}));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}
