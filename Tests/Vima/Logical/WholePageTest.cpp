// A page with everything at once, physical and logical, through the real store: saved under another page header
// and loaded again, it reads back the same tree with new ids and font keys and leaves no object open.
#include "Tests/Support/LoadedPage.h"
#include "Tests/Support/PageSketch.h"
#include "Tests/Support/StoredPages.h"
#include "Tests/Support/TreeOutline.h"
#include "Vima/Physical/VimaPFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using IdSet = std::set<std::tuple<int32_t, int32_t, uint32_t>>;

void CollectIds(const VimaNode& node, IdSet& ids)
{
    if (!IsNullId(node.m_ownID))
        ids.emplace(node.m_ownID.section, node.m_ownID.page, node.m_ownID.localId);
    for (const VimaPtr& child : node.Children())
        CollectIds(*child, ids);
}

// For each letter, the position among the page's children of the font it names (-1 for none).
std::vector<int32_t> LetterFonts(const VimaPhysPage& page)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < page.m_letterArray.NumberOfLetters(); ++i)
    {
        VimaPtr font;
        if (page.m_letterArray[i].font)
            page.FindPFont(font, page.m_letterArray[i].font);
        const auto& children = page.Children();
        const auto at = std::find(children.begin(), children.end(), font);
        out.push_back(font && at != children.end() ? static_cast<int32_t>(std::distance(children.begin(), at)) : -1);
    }
    return out;
}

std::set<uint32_t> FontKeys(const VimaPhysPage& page)
{
    std::set<uint32_t> keys;
    for (const auto& [key, font] : page.m_fontMap)
        keys.insert(key);
    return keys;
}
} // namespace

TEST(WholePage, SavedUnderAnotherHeaderReloadsEqualWithNewIdsAndFontKeysAndNothingOpen)
{
    // Merged cells (physical and logical), nested frames (both kinds), groups, runs and forward anchors.
    const _ZS_OBJID source = PageFromSketch(R"(
Title
Body text runs on     Second block
to a second line.     beside it.)");
    AddPhysicalObjects(source);
    AddLayout(source);
    AddText(source);
    const _ZS_OBJID target = L_NewZeltoPage("*whole-page-target", L_ZP_CREATE);
    const int32_t openObjects = ZeltoOpenObjectCount();
    std::string before;
    IdSet oldIds;
    std::set<uint32_t> oldKeys;
    std::vector<int32_t> oldFonts;
    {
        LoadedPage first(source);
        ASSERT_EQ(first.failures, 0);
        before = TreeOutline(*first.header);
        // Both forward anchors resolved: area A to the outer frame, the rule line to area D.
        EXPECT_NE(before.find("p.1.3 anchor 1:p.1.4\n"), std::string::npos) << before;
        EXPECT_NE(before.find("p.1.5.0.1 anchor 2:p.1.6\n"), std::string::npos) << before;
        CollectIds(*first.header, oldIds);
        oldKeys = FontKeys(first.Page());
        oldFonts = LetterFonts(first.Page());
        ASSERT_EQ(oldFonts.front(), 1) << "the title names the late font";
        ASSERT_EQ(first.header->SaveToPageHeader(target), 0);
        EXPECT_EQ(first.registry->StoreFailures(), 0);
        EXPECT_EQ(ZeltoOpenObjectCount(), openObjects);
    }
    {
        LoadedPage second(target);
        ASSERT_EQ(second.failures, 0);
        EXPECT_EQ(TreeOutline(*second.header), before);
        IdSet newIds;
        CollectIds(*second.header, newIds);
        for (const auto& id : newIds)
            EXPECT_FALSE(oldIds.contains(id)) << "id kept: " << std::get<2>(id);
        EXPECT_EQ(newIds.size(), oldIds.size());
        EXPECT_NE(FontKeys(second.Page()), oldKeys);
        EXPECT_EQ(LetterFonts(second.Page()), oldFonts);
        EXPECT_EQ(ZeltoOpenObjectCount(), openObjects);
    }
    EXPECT_EQ(ZeltoOpenObjectCount(), openObjects);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
    EXPECT_EQ(L_CloseZeltoPage(target), ZE_OK);
}
