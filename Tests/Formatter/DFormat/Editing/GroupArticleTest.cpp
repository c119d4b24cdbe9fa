// Filing paragraphs under a typed group article, and collecting a group's paragraphs, pictures and tables.
#include "EditingFixture.h"

#include "Formatter/DFormat/DocFormatter/DFPageRecord.h"
#include "Vima/Core/DFError.h"

namespace
{
// Records fills in nothing but the ids; the groupId of each record is left for CreateGroupArticle
// to write, which is why the tests read the same list again after the call.
class GroupArticleTest : public EditingTest
{
protected:
    CDFParaList Records(const std::vector<_ZS_OBJID>& paras)
    {
        CDFParaList list;
        for (const _ZS_OBJID p : paras)
        {
            CDFParaRecord record;
            record.id = p;
            list.Add(record);
        }
        return list;
    }
};

TEST_F(GroupArticleTest, EachRunOfParagraphsInOneAreaGetsAnAreaGroup)
{
    const _ZS_OBJID areaA = Area(m_page);
    const _ZS_OBJID areaB = Area(m_page);
    // A braced list is evaluated from left to right, so a, b and d enter areaA in that order, with
    // c of areaB between them in the list.
    const std::vector<std::pair<_ZS_OBJID, char>> names = {
        {Para(areaA), 'a'}, {Para(areaA), 'b'}, {Para(areaB), 'c'}, {Para(areaA), 'd'}};
    CDFParaList list = Records({names[0].first, names[1].first, names[2].first, names[3].first});

    const _ZS_OBJID article = m_editor.CreateGroupArticle(list, m_page, L_NULL_ID, L_GT_DOC_HEADER);

    ASSERT_EQ(L_GetObjType(article), L_OT_LARTICLE);
    EXPECT_EQ(ParentOf(article), m_page);
    // a and b share areaA and one group; c changes the area and starts a second. d is back in
    // areaA but does not rejoin the first group, because only neighbours in the list are joined.
    EXPECT_EQ(Outline(article, names), "article[15[17[a b] 17[c] 17[d]]]");
    const std::vector<_ZS_OBJID> areaGroups = Members(ArticleChildren(article).front());
    std::vector<_ZS_OBJID> recorded;
    for (const CDFParaRecord& r : list)
        recorded.push_back(r.groupId);
    EXPECT_EQ(recorded, (std::vector<_ZS_OBJID>{areaGroups[0], areaGroups[0], areaGroups[1], areaGroups[2]}));

    // A given article is opened and closed again, and receives a second typed group.
    const int32_t opensBefore = ZeltoOpenCount(article);
    // c already belongs to a group under the header and is filed again under the footer; the first
    // entry stays.
    CDFParaList more = Records({names[2].first});
    EXPECT_EQ(m_editor.CreateGroupArticle(more, m_page, article, L_GT_DOC_FOOTER), article);
    EXPECT_EQ(ZeltoOpenCount(article), opensBefore);
    EXPECT_EQ(Outline(article, names), "article[15[17[a b] 17[c] 17[d]] 16[17[c]]]");
}

TEST_F(GroupArticleTest, AnEmptyListMakesNothingAndAParagraphOutsideAnAreaFails)
{
    const _ZS_OBJID article = Article();
    CDFParaList empty;
    // The result is null even though an existing article was passed in, and that article gains no
    // typed group.
    EXPECT_TRUE(IsNullId(m_editor.CreateGroupArticle(empty, m_page, article, L_GT_DOC_HEADER)));
    EXPECT_TRUE(ArticleChildren(article).empty());

    // A group lies in no area: its parent chain ends before one is met.
    const _ZS_OBJID para = Para(Area(m_page));
    const _ZS_OBJID group = Group(article, L_GT_BODY, L_LARTAddLGroup);
    // The valid paragraph comes first, so the failure strikes when part of the list is already
    // filed.
    CDFParaList list = Records({para, group});
    try
    {
        m_editor.CreateGroupArticle(list, m_page, article, L_GT_DOC_HEADER);
        ADD_FAILURE() << "a group was filed as a paragraph";
    }
    catch (_ZE_ERROR error)
    {
        EXPECT_EQ(error, ZE_BAD_PLACE);
    }
    // Nothing is rolled back on the throw: the first record still names the group it received.
    EXPECT_FALSE(IsNullId(list.begin()->groupId)) << "the paragraph before the failure keeps its group";
}

TEST_F(GroupArticleTest, CollectingWalksNestedGroupsInPlace)
{
    const _ZS_OBJID area = Area(m_page);
    const _ZS_OBJID p1 = Para(area);
    const _ZS_OBJID p2 = Para(area);
    const _ZS_OBJID picture = Closed(L_LAAddLPic(area), L_LPICloseLPicture);
    const _ZS_OBJID article = Article();
    const _ZS_OBJID g = Group(article, L_GT_BODY, L_LARTAddLGroup);
    EXPECT_EQ(L_LGAddLParaId(g, p1), ZE_OK);
    const _ZS_OBJID h = Group(g, L_GT_AREA);
    EXPECT_EQ(L_LGAddLPictureId(h, picture), ZE_OK);
    const _ZS_OBJID empty = Group(g, L_GT_AREA);
    EXPECT_EQ(L_LGAddLParaId(g, p2), ZE_OK);

    // The list starts with an entry to show that collecting appends to it. The entry pairs p2 with
    // another group, so finding p2 under g later is not treated as a repeat.
    std::list<TObjInGroup> found = {{p2, empty}};
    m_editor.GetParPicTablesFromGroup(g, found);

    // Each object is paired with the group that directly holds it. h is entered where it stands
    // among g's members, so its picture falls between p1 and p2, and the empty group adds nothing.
    EXPECT_EQ(found, (std::list<TObjInGroup>{{p2, empty}, {p1, g}, {picture, h}, {p2, g}}));
}

TEST_F(GroupArticleTest, AStoreFailureWhileCollectingIsRaisedAsTheFormattersOwnError)
{
    std::list<TObjInGroup> found;
    try
    {
        // m_page is a valid object of the wrong kind, which makes the store's group calls fail.
        m_editor.GetParPicTablesFromGroup(m_page, found);
        ADD_FAILURE() << "a logical page was walked as a group";
    }
    catch (const CDFError& error)
    {
        EXPECT_EQ(error.m_code, DF_STEP_FAILED);
    }
    // The errors must be taken here, or TearDown would report them as unexpected. Two are logged,
    // and the formatter's own message comes last.
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors.back(), "ERROR : CDocFormatter::GetParPicTablesFromGroup : Zelto Error !");
}
} // namespace
