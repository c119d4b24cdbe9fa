/*
 * Checks the search for addresses in page letters, both over a stretch of letters with excluded
 * ranges and paragraph by paragraph with a rule for line ends. PageLetters makes one letter per
 * character, so the expected ranges can be counted in the string; they run from the first letter
 * to one past the last.
 */
#include "Formatter/DFormat/Tokens/DFCrossref.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr uint16_t InnerLineEnd = 0x0002;
constexpr uint16_t ParagraphEnd = 0x0004;

// Page letters from text: "\n" is the letter that ends a line inside a paragraph.
std::vector<_ZS_LETTER> PageLetters(const std::u16string& text)
{
    std::vector<_ZS_LETTER> letters;
    for (char16_t c : text)
    {
        _ZS_LETTER letter;
        letter.code = c;
        if (c == u'\n')
        {
            letter.code = u'\r';
            letter.makeUp = InnerLineEnd;
        }
        letters.push_back(letter);
    }
    return letters;
}

// Each code unit is cut to one char, which is enough for the ASCII addresses used here.
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

TEST(ExternalReferences, FindsAddressesAtPageIndices)
{
    const auto letters = PageLetters(u"xx see www.example.com. Next");
    std::vector<TExternalReference> found;
    // The search starts at letter 3, but the range counts from the start of the array: the address
    // begins at 7, not 4, and its 15 letters end at 22, before the full stop.
    EXPECT_EQ(FindExternalReferences(letters.data(), static_cast<int>(letters.size()), {}, &found, 3), 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(Narrow(found[0].url), "http://www.example.com");
    EXPECT_EQ(found[0].textRange, (L_COUNTRANGE{7, 22}));
}

TEST(ExternalReferences, LeavesOutExcludedRanges)
{
    const auto letters = PageLetters(u"ann@bob.de cat@dog.uk ");
    const int count = static_cast<int>(letters.size());
    std::vector<TExternalReference> found;
    // One excluded letter inside the first address (0 to 10) takes out the whole of it; the
    // second, 11 to 21, stays.
    EXPECT_EQ(FindExternalReferences(letters.data(), count, {L_COUNTRANGE{2, 3}}, &found), 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].textRange, (L_COUNTRANGE{11, 21}));
    found.clear();
    // A range that only touches an address leaves it in.
    EXPECT_EQ(FindExternalReferences(letters.data(), count, {L_COUNTRANGE{10, 11}}, &found), 0);
    EXPECT_EQ(found.size(), 2u);
    // Excluded ranges that overlap each other keep out every address either one reaches: a short range inside a
    // long one does not hide the long one's end.
    found.clear();
    EXPECT_EQ(FindExternalReferences(letters.data(), count, {L_COUNTRANGE{0, 14}, L_COUNTRANGE{1, 3}}, &found), 0);
    EXPECT_TRUE(found.empty());
    // The same two ranges the other way round: the result must not depend on their order.
    EXPECT_EQ(FindExternalReferences(letters.data(), count, {L_COUNTRANGE{1, 3}, L_COUNTRANGE{0, 14}}, &found), 0);
    EXPECT_TRUE(found.empty());
}

TEST(ExternalReferences, TabsAndParagraphEndsEndAnAddress)
{
    auto letters = PageLetters(u"go www.exam\tple.com x");
    std::vector<TExternalReference> found;
    FindExternalReferences(letters.data(), static_cast<int>(letters.size()), {}, &found);
    // The tab is letter 11, so a result may end there or start at 12, but not span it.
    for (const auto& reference : found)
        EXPECT_TRUE(reference.textRange.high <= 11 || reference.textRange.low >= 12) << Narrow(reference.url);
    letters = PageLetters(u"go www.site.org x");
    // Letter 8 is the "i" of "site", so the paragraph ends in the middle of the address.
    letters[8].makeUp = ParagraphEnd;
    found.clear();
    FindExternalReferences(letters.data(), static_cast<int>(letters.size()), {}, &found);
    EXPECT_TRUE(found.empty());
}

TEST(ParagraphCrossRefs, LineEndJoinsInLeftAlignedParagraphsOnly)
{
    const auto letters = PageLetters(u"Visit www.exam\nple.com now. Visit www.exam\nple.com now.");
    const std::vector<ParagraphLetters> paragraphs{{L_COUNTRANGE{0, 27}, LineEndRule::Joins},
                                                   {L_COUNTRANGE{28, 55}, LineEndRule::Breaks}};
    const auto found = FindParagraphCrossRefs(letters, paragraphs);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].paragraph, 0u);
    EXPECT_EQ(Narrow(found[0].url), "http://www.example.com");
    EXPECT_EQ(found[0].range, (L_COUNTRANGE{6, 22}));
    // In the centred paragraph the line end cuts the address: only what follows it reads as one.
    EXPECT_EQ(found[1].paragraph, 1u);
    EXPECT_EQ(Narrow(found[1].url), "http://ple.com");
    EXPECT_EQ(found[1].range, (L_COUNTRANGE{43, 50}));
}

TEST(ParagraphCrossRefs, SkipsOnlyTheParagraphWhoseRangeIsOutside)
{
    const auto letters = PageLetters(u"ann@bob.de x");
    const std::vector<ParagraphLetters> paragraphs{
        {L_COUNTRANGE{-1, -1}}, {L_COUNTRANGE{2, 900}}, {L_COUNTRANGE{5, 2}}, {L_COUNTRANGE{0, 12}}};
    const auto found = FindParagraphCrossRefs(letters, paragraphs);
    ASSERT_EQ(found.size(), 1u);
    // The index is that of the input list, so the three skipped paragraphs still count: a negative
    // range, one running past the 12 letters, and one whose end lies before its start.
    EXPECT_EQ(found[0].paragraph, 3u);
    EXPECT_EQ(Narrow(found[0].url), "mailto:ann@bob.de");
}

TEST(ParagraphCrossRefs, AlignmentDecidesTheLineEndRule)
{
    _ZS_PARAFORMAT format;
    // No alignment bit is set yet, and without it the rule falls back to joining.
    EXPECT_EQ(LineEndRuleOf(format), LineEndRule::Joins);
    format.set = L_PF_ALIGNMENT;
    format.alignment = L_ALIGN_CENTERED;
    EXPECT_EQ(LineEndRuleOf(format), LineEndRule::Breaks);
    format.alignment = L_ALIGN_RIGHT;
    EXPECT_EQ(LineEndRuleOf(format), LineEndRule::Breaks);
    format.alignment = L_ALIGN_JUSTIFIED;
    EXPECT_EQ(LineEndRuleOf(format), LineEndRule::Joins);
}
