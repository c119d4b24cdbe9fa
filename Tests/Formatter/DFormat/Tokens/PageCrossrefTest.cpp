// The page pass over mirror trees: paragraphs of areas get their addresses as cross-reference children.
#include "Formatter/DFormat/Tokens/DFPageCrossrefs.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLCrossRef.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint16_t InnerLineEnd = 0x0002;

// Page letters from text: "\n" is the letter that ends a line inside a paragraph.
std::vector<_ZS_LETTER> PageLetters(const std::u16string& text)
{
    // One letter per character, so an index into the text is also the index that the expected
    // ranges use.
    std::vector<_ZS_LETTER> letters;
    int32_t x = 100;
    for (char16_t c : text)
    {
        _ZS_LETTER letter;
        letter.code = c == u'\n' ? u'\r' : c;
        // The flag alone tells that a line ends here: the letters after it keep the same top and
        // bottom and go on to the right.
        letter.makeUp = c == u'\n' ? InnerLineEnd : 0;
        letter.left = x;
        letter.top = 100;
        letter.right = x + 90;
        letter.bottom = 300;
        x += 100;
        letters.push_back(letter);
    }
    return letters;
}

// The range is half-open and counts in the owner's letters, not from the start of the paragraph.
struct FoundRef
{
    std::string url;
    L_COUNTRANGE range;
    friend bool operator==(const FoundRef&, const FoundRef&) = default;
};

// Children of other types make the typed pointer test false and are passed over; the references
// keep the order of the children.
std::vector<FoundRef> CrossRefsOf(const VimaPtr& paragraph)
{
    std::vector<FoundRef> refs;
    for (const VimaPtr& child : paragraph->Children())
        if (const VimaTypedPtr<VimaLCrossRef> ref(child); ref)
            refs.push_back({std::string(ref->m_URL.begin(), ref->m_URL.end()), ref->m_Range});
    return refs;
}

// A paragraph under the area, over the letters [low, high), with the alignment given (0: none set).
VimaTypedPtr<VimaLPara> AddParagraph(const VimaPtr& area, int32_t low, int32_t high, int32_t alignment)
{
    const VimaTypedPtr<VimaLPara> paragraph(area->CreateChild(VN_LPARA, L_NULL_ID));
    paragraph->m_Range = {low, high};
    // With 0 the set bit stays clear, so the paragraph has no alignment at all rather than one of
    // value 0.
    if (alignment != 0)
    {
        paragraph->m_Format.set |= L_PF_ALIGNMENT;
        paragraph->m_Format.alignment = alignment;
    }
    return paragraph;
}

class PageCrossrefTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Only roots are listed; objects made with CreateChild belong to a tree and go with its
        // root.
        for (const VimaPtr& root : m_roots)
            root->ReleaseTree();
    }
    // Registering the object at once lets TearDown release it even when a failed ASSERT leaves the
    // test early.
    VimaPtr Root(tagVN type)
    {
        m_roots.push_back(VimaFactory::Create(type));
        return m_roots.back();
    }
    std::vector<VimaPtr> m_roots;
};
} // namespace

TEST_F(PageCrossrefTest, ALineEndJoinsAnAddressWhenLeftAlignedAndCutsItWhenCentred)
{
    const VimaTypedPtr<VimaPhysPage> page(Root(VN_PHYSPAGE));
    // The same sentence twice, 28 letters apart: the first address covers letters 6 to 21 with its
    // line end at 14, the second 34 to 49 with its line end at 42.
    page->m_letterArray.Append(PageLetters(u"Visit www.exam\nple.com now. Visit www.exam\nple.com now."));
    const VimaPtr area = Root(VN_LAREA);
    const VimaPtr left = AddParagraph(area, 0, 27, L_ALIGN_LEFT);
    const VimaPtr centred = AddParagraph(area, 28, 55, L_ALIGN_CENTERED);
    const std::list<VimaPtr> areas{area};
    FindPageCrossRefs(page, &areas);
    EXPECT_EQ(CrossRefsOf(left), (std::vector<FoundRef>{{"http://www.example.com", {6, 22}}}));
    EXPECT_EQ(CrossRefsOf(centred), (std::vector<FoundRef>{{"http://ple.com", {43, 50}}}));
}

TEST_F(PageCrossrefTest, TheOwnerDecidesWhichLettersTheRangesIndex)
{
    const auto letters = PageLetters(u"see www.example.com. Next");
    // "see " takes letters 0 to 3 and the address 4 to 18; the full stop at 19 ends the sentence
    // and stays out.
    const std::vector<FoundRef> expected{{"http://www.example.com", {4, 19}}};
    {
        // An area's own letters.
        const VimaTypedPtr<VimaLArea> area(Root(VN_LAREA));
        area->m_letters.Append(letters);
        const VimaPtr paragraph = AddParagraph(area, 0, 25, 0);
        const std::list<VimaPtr> areas{area};
        FindPageCrossRefs(area, &areas);
        EXPECT_EQ(CrossRefsOf(paragraph), expected);
    }
    {
        // Any other owner: no paragraph is looked at.
        const VimaPtr logicalPage = Root(VN_LOGPAGE);
        const VimaTypedPtr<VimaLArea> area(Root(VN_LAREA));
        area->m_letters.Append(letters);
        const VimaPtr paragraph = AddParagraph(area, 0, 25, 0);
        const std::list<VimaPtr> areas{area};
        FindPageCrossRefs(logicalPage, &areas);
        // A null list of areas must be accepted too, and leaves the paragraph without references,
        // though this owner is an area with letters.
        FindPageCrossRefs(area, nullptr);
        EXPECT_TRUE(CrossRefsOf(paragraph).empty());
    }
}

TEST_F(PageCrossrefTest, EmptyAndOutsideRangesAreSkippedAloneAndNestedParagraphsAreNotSearchedTwice)
{
    const VimaTypedPtr<VimaPhysPage> page(Root(VN_PHYSPAGE));
    page->m_letterArray.Append(PageLetters(u"see www.example.com. Next"));
    const VimaPtr area = Root(VN_LAREA);
    const VimaPtr unset = AddParagraph(area, -1, -1, 0);
    // The page has 25 letters, so an end of 400 is outside. The whole paragraph is skipped, not
    // clipped to the letters that exist.
    const VimaPtr outside = AddParagraph(area, 10, 400, 0);
    const VimaPtr outer = AddParagraph(area, 0, 25, 0);
    // It covers the same letters as its parent; searching both would report the address twice.
    const VimaPtr inner = AddParagraph(outer, 0, 25, 0);
    // The null entry checks that the pass gets over a missing area.
    const std::list<VimaPtr> areas{area, nullptr};
    FindPageCrossRefs(page, &areas);
    EXPECT_TRUE(CrossRefsOf(unset).empty());
    EXPECT_TRUE(CrossRefsOf(outside).empty());
    EXPECT_EQ(CrossRefsOf(outer).size(), 1u);
    EXPECT_TRUE(CrossRefsOf(inner).empty());
}

TEST_F(PageCrossrefTest, CrossReferencesSurviveSaveAndReload)
{
    VimaObjectRegistry registry;
    const VimaTypedPtr<VimaPageHeader> header(Root(VN_PAGEHEADER));
    header->SetRegistry(&registry);
    header->m_physicalPage = header->CreateChild(VN_PHYSPAGE, L_NULL_ID);
    header->m_physicalPage->m_letterArray.Append(PageLetters(u"see www.example.com. Next"));
    header->m_physicalPage->m_PageSize = {12240, 15840};
    VimaPtr logicalPage;
    header->GetLogPage(logicalPage);
    // The area is created below the header's logical page, not as a root of its own, so that
    // saving the header takes it and its paragraph along.
    const VimaPtr area = logicalPage->CreateChild(VN_LAREA, L_NULL_ID);
    // Wide enough for all the letters: the last of the 25 starts at 100 + 24 * 100 = 2500 and ends
    // at 2590.
    area->m_shape.SetRect(100, 100, 3000, 300);
    AddParagraph(area, 0, 25, L_ALIGN_LEFT)->m_shape.SetRect(100, 100, 3000, 300);
    const std::list<VimaPtr> areas{area};
    FindPageCrossRefs(header->m_physicalPage, &areas);

    const _ZS_OBJID target = L_NewZeltoPage("*crossrefs", L_ZP_CREATE);
    ASSERT_FALSE(IsNullId(target));
    EXPECT_EQ(header->SaveToPageHeader(target), 0);

    // A second registry keeps the reloaded tree apart from the objects that were just saved, so
    // the check reads what the page holds.
    VimaObjectRegistry again;
    const VimaPtr reloaded(new VimaPageHeader(nullptr, target, &again, nullptr));
    // Built by its constructor and not through Root, so it has to be listed by hand for TearDown
    // to release it.
    m_roots.push_back(reloaded);
    const VimaPtr paragraph = reloaded->FindDescendantOfType(VN_LPARA);
    ASSERT_TRUE(paragraph);
    EXPECT_EQ(CrossRefsOf(paragraph), (std::vector<FoundRef>{{"http://www.example.com", {4, 19}}}));
    L_CloseZeltoPage(target);
}
