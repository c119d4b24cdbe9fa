// The places that moves and removals record: the nearest sibling before a node that is a layout object, an
// article or group, or of the node's own kind where that kind keeps a list of its own.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Vima/Core/VimaFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

// A parent holding children of the given kinds, in order, each named by its position.
class Siblings
{
public:
    Siblings(tagVN parentType, const std::vector<tagVN>& kinds) : m_parent(VimaFactory::Create(parentType))
    {
        for (tagVN kind : kinds)
            m_children.push_back(*m_parent->AddChild(VimaFactory::Create(kind)));
    }
    ~Siblings() { m_parent->ReleaseTree(); }
    Siblings(const Siblings&) = delete;
    Siblings& operator=(const Siblings&) = delete;

    const VimaPtr& operator[](size_t index) const { return m_children.at(index); }

    // The position of the found sibling, or "none".
    std::string Name(const VimaPtr& found) const
    {
        for (size_t index = 0; index < m_children.size(); ++index)
            if (m_children[index] == found)
                return std::to_string(index);
        return found ? "stranger" : "none";
    }

private:
    VimaPtr m_parent;
    std::vector<VimaPtr> m_children;
};

} // namespace

TEST(NeighbourLookups, EachFindsTheNearestQualifyingSiblingBefore)
{
    const CRTPageFormatter formatter(L_NULL_ID, nullptr);
    const Siblings page(VN_LOGPAGE,
                        {VN_LGROUP, VN_LAREA, VN_LARTICLE, VN_LCOLUMN, VN_LGROUP, VN_LPARA, VN_LPICTURE, VN_LPICTURE});
    const Siblings physical(VN_PHYSPAGE, {VN_PZONE, VN_PTABLE, VN_PFRAME, VN_PZONE, VN_PIMAGE, VN_PIMAGE});
    struct Case
    {
        const char* what;
        std::string found;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"layout: the first child has none", page.Name(formatter.GetPrevLayoutNode(page[0])), "none"},
        {"layout: only groups and articles before", page.Name(formatter.GetPrevLayoutNode(page[1])), "none"},
        {"layout: articles and groups are passed over", page.Name(formatter.GetPrevLayoutNode(page[5])), "3"},
        {"layout: a paragraph counts", page.Name(formatter.GetPrevLayoutNode(page[6])), "5"},
        {"group: areas and columns are passed over", page.Name(formatter.GetPrevGroupNode(page[4])), "2"},
        {"group: the first group has none", page.Name(formatter.GetPrevGroupNode(page[0])), "none"},
        {"same kind: a zone finds the zone before", physical.Name(formatter.GetPrevSameTypeNode(physical[3])), "0"},
        {"same kind: the first zone has none", physical.Name(formatter.GetPrevSameTypeNode(physical[0])), "none"},
        {"same kind: images keep no list of their own", physical.Name(formatter.GetPrevSameTypeNode(physical[5])),
         "none"},
        {"same kind: nor do pictures", page.Name(formatter.GetPrevSameTypeNode(page[7])), "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
}
