// Regrouping listed paragraphs by group type: retyping, wrapping, climbing to the article and splitting.
#include "EditingFixture.h"

#include <set>

namespace
{
// What a page's data update asks for header paragraphs.
constexpr int HEADER_TYPE = L_GT_HEADER;
// A group of one of these types may take the new type itself, or be split so that only the listed
// stretch takes it.
const std::set<int> UPDATE_REPLACES = {L_GT_NONE, L_GT_PAGE_HEADER, L_GT_PAGE_FOOTER};
// A group of one of these types keeps its type, and the new group is put inside it, around the
// paragraphs.
const std::set<int> UPDATE_KEEPS = {L_GT_DOC_HEADER, L_GT_DOC_FOOTER};

// Four paragraphs, a to d, stand in one area for the whole test, while the article can be replaced
// for each case. Outlines name a group by its type number with its content in brackets, so 5[b c]
// is a group of type 5 listing b and c.
class RegroupTest : public EditingTest
{
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        m_area = Area(m_page);
        for (char name : std::string("abcd"))
            m_names.emplace_back(Para(m_area), name);
        m_article = Article();
    }
    // The letter gives the index, so 'c' reads entry 2. Only a to d have an entry.
    _ZS_OBJID P(char name) const { return m_names[static_cast<size_t>(name - 'a')].first; }
    // A group of the type in the article listing the named paragraphs.
    _ZS_OBJID GroupOf(int type, const std::string& names)
    {
        const _ZS_OBJID group = Group(m_article, type, L_LARTAddLGroup);
        // EXPECT is used because ASSERT needs a function that returns void.
        for (char n : names)
            EXPECT_EQ(L_LGAddLParaId(group, P(n)), ZE_OK);
        return group;
    }
    // Each pair is the paragraph first, then the group that lists it.
    static TObjPairStore Pairs(const std::vector<std::pair<_ZS_OBJID, _ZS_OBJID>>& pairs)
    {
        TObjPairStore list;
        for (const auto& [obj, container] : pairs)
            list.Add(ObjIdPair{obj, container});
        return list;
    }
    std::string Tree() const { return Outline(m_article, m_names); }

    _ZS_OBJID m_area{};
    _ZS_OBJID m_article{};
    std::vector<std::pair<_ZS_OBJID, char>> m_names;
};

TEST_F(RegroupTest, ASplitRetypesOnlyTheListedStretchAndKeepsTheTextOrder)
{
    struct Case
    {
        const char* listed;
        const char* outline;
    };
    // The group starts as 0[a b c d]. Listing b and c cuts it into three, listing a and b needs
    // only two parts, and listing b and d gives two separate groups of type 5 because c lies
    // between them and keeps type 0.
    for (const Case c : {Case{"bc", "article[0[a] 5[b c] 0[d]]"}, Case{"ab", "article[5[a b] 0[c d]]"},
                         Case{"bd", "article[0[a] 5[b] 0[c] 5[d]]"}})
    {
        SCOPED_TRACE(c.listed);
        // A fresh article for each row keeps the groups of earlier rows out of Tree(), although
        // the same four paragraphs are listed again.
        m_article = Article();
        const _ZS_OBJID group = GroupOf(L_GT_NONE, "abcd");
        std::vector<std::pair<_ZS_OBJID, _ZS_OBJID>> pairs;
        // All pairs name the group as it was before the call. In the "bd" row the two paragraphs
        // nevertheless end in different groups, so the walk has to cope with a split made by an
        // earlier pair.
        for (const char* n = c.listed; *n != '\0'; ++n)
            pairs.emplace_back(P(*n), group);
        TObjPairStore list = Pairs(pairs);

        m_editor.SetParentGroup(list, HEADER_TYPE, UPDATE_REPLACES, UPDATE_KEEPS);

        EXPECT_EQ(Tree(), c.outline);
        // The call uses up the caller's list, so a list cannot be passed a second time.
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(Paralikes(m_area), (std::vector<_ZS_OBJID>{P('a'), P('b'), P('c'), P('d')}));
    }
}

TEST_F(RegroupTest, AWholeGroupIsRetypedWrappedOrClimbsToItsArticle)
{
    struct Case
    {
        const char* what;
        int groupType;
        int newType;
        std::set<int> replaces, keeps;
        const char* outline;
    };
    // Type 15 is retyped to 18 when the replace set holds it, but stays and receives an inner
    // group 5 when the keep set holds it. Type 17 is in neither set, so the walk climbs to the
    // article and the new group 18 encloses the old one. Type 5 is in neither set either, yet is
    // left as it is because it already has the type asked for.
    for (const Case& c : {
             Case{"removal retypes a document header",
                  L_GT_DOC_HEADER,
                  L_GT_PAGE_HEADER,
                  {L_GT_DOC_HEADER},
                  {},
                  "article[18[a b]]"},
             Case{"update wraps a document header", L_GT_DOC_HEADER, HEADER_TYPE, UPDATE_REPLACES, UPDATE_KEEPS,
                  "article[15[5[a b]]]"},
             Case{"an area group climbs and is wrapped",
                  L_GT_AREA,
                  L_GT_PAGE_HEADER,
                  {L_GT_DOC_HEADER},
                  {},
                  "article[18[17[a b]]]"},
             Case{"the type asked for already", HEADER_TYPE, HEADER_TYPE, UPDATE_REPLACES, UPDATE_KEEPS,
                  "article[5[a b]]"},
         })
    {
        SCOPED_TRACE(c.what);
        m_article = Article();
        const _ZS_OBJID group = GroupOf(c.groupType, "ab");
        TObjPairStore list = Pairs({{P('a'), group}, {P('b'), group}});

        m_editor.SetParentGroup(list, c.newType, c.replaces, c.keeps);

        EXPECT_EQ(Tree(), c.outline);
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(RegroupTest, APairThatCannotBeHandledIsDroppedWithAWarningAndTheWalkGoesOn)
{
    const _ZS_OBJID group = GroupOf(L_GT_NONE, "ab");
    const _ZS_OBJID other = GroupOf(L_GT_NONE, "cd");
    // The first pair names an area where a group is needed, and the second names a group that does
    // not list a. Each costs one warning. The last two cover the whole of their group, which is
    // retyped from 0 to 5 without a split.
    TObjPairStore list = Pairs({{P('c'), m_area}, {P('a'), other}, {P('a'), group}, {P('b'), group}});

    m_editor.SetParentGroup(list, HEADER_TYPE, UPDATE_REPLACES, UPDATE_KEEPS);

    EXPECT_EQ(TakeErrors(),
              (std::vector<std::string>{"WARNING: Internal Error - Unable to set the parent group's type",
                                        "WARNING: Internal Error - The Object can't found in Parent's child list"}));
    // The group named by the failed second pair keeps its type and both its members.
    EXPECT_EQ(Tree(), "article[5[a b] 0[c d]]");
    EXPECT_TRUE(list.empty());
}
} // namespace
