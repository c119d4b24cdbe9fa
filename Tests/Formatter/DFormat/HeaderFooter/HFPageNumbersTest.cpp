/*
 * Drives the page-number steps of the consolidation one by one on drawn pages. CollectPageNumbers
 * fills a page's m_pageNumbers from the digit runs of its lines, and CheckPageNumber compares two
 * pages and records the runs that step in m_matchedNumbers, which stays null until something
 * matches. HidePageNumbers then cuts the matched digits out of the line texts, and
 * RestorePageNumbers puts them back. The steps depend on that order, so the helpers collect on
 * every page before two pages are compared. Results are compared as short strings, which show
 * side, value and place at once.
 */
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"

#include "HFTestPages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// Writes a number as its side, its value and its half-open character range, so the 12 of a footer
// "Page 12" reads "f12[5,7)". Numbers come out in the set's own order, which the expected strings
// rely on: "h3[5,6)f40[0,2)" has the header first.
std::string Describe(const PageNumberSet& numbers)
{
    std::ostringstream out;
    for (const PageNumber& n : numbers)
        out << (n.isHeader ? "h" : "f") << n.value << "[" << n.first << "," << n.end << ")";
    return out.str();
}

// Keeps two states apart: "none" means the page has no matched set at all, while an empty string
// means it has a set with nothing left in it. The last test relies on the difference after a
// restore.
std::string Matched(const CPageCandidates& page)
{
    return page.m_matchedNumbers ? Describe(*page.m_matchedNumbers) : "none";
}

// Two pages, each with one footer line.
struct TwoFooters
{
    // Numbers are collected on both pages here, so a test can go straight to CheckPageNumber.
    TwoFooters(const std::u16string& first, const std::u16string& second)
    {
        AddLines(doc.Page(1).m_footerParas, {{11, first, 3000, 3050, L_GT_DOC_FOOTER}});
        AddLines(doc.Page(2).m_footerParas, {{21, second, 3000, 3050, L_GT_DOC_FOOTER}});
        hf = std::make_unique<CHeaderFooterConsolidation>(doc.order, &doc.pages);
        for (CPageCandidates& page : hf->m_pages)
            hf->CollectPageNumbers(page);
    }
    CPageCandidates& First() { return hf->m_pages[0]; }
    CPageCandidates& Second() { return hf->m_pages[1]; }

    // hf works on the pages inside doc through the pointer it was given, so doc is declared first
    // and is destroyed last.
    TestDocument doc;
    std::unique_ptr<CHeaderFooterConsolidation> hf;
};

TEST(HeaderFooterPageNumbers, DigitRunsOutsideDatesAreCollected)
{
    const struct
    {
        std::u16string text;
        const char* numbers;
    } cases[] = {
        {u"Page 12", "f12[5,7)"},
        {u"3 of 12", "f3[0,1)f12[5,7)"},
        // Every run is kept, each at its own place of the line.
        {u"7 and 7", "f7[0,1)f7[6,7)"},
        // A date's digits count no pages, its last digit included.
        {u"1/15/2003", ""},
        {u"1/15/2003 Page 4", "f4[15,16)"},
        // Long runs wrap in 32 bits: 2^32 + 1 reads as 1.
        {u"4294967297", "f1[0,10)"},
        // Only the digits 0 to 9 count.
        {u"Page \u0663", ""},
    };
    for (const auto& c : cases)
    {
        // Only the first page is looked at; the second is there because the helper builds two.
        TwoFooters pages(c.text, u"");
        EXPECT_EQ(Describe(pages.First().m_pageNumbers), c.numbers);
        EXPECT_TRUE(pages.First().m_prepared);
    }
}

// The distance may be one or two, up or down. 12 beside 14 matches, 12 beside 15 is too far, and
// 12 beside 12 does not step.
TEST(HeaderFooterPageNumbers, NumbersMatchOneOrTwoApartInEitherDirection)
{
    const struct
    {
        std::u16string first;
        std::u16string second;
        bool match;
    } cases[] = {
        {u"Page 12", u"Page 13", true}, {u"Page 13", u"Page 12", true},  {u"Page 12", u"Page 14", true},
        {u"Page 14", u"Page 12", true}, {u"Page 12", u"Page 15", false}, {u"Page 12", u"Page 12", false},
    };
    for (const auto& c : cases)
    {
        TwoFooters pages(c.first, c.second);
        EXPECT_EQ(pages.hf->CheckPageNumber(pages.First(), pages.Second()), c.match);
        // Skips the five characters of "Page ", so "Page 12" gives "f12". The fixed range [5,7)
        // below holds because each text in the table has that prefix and a two-digit number.
        const std::string first = "f" + std::to_string(std::stoi(std::string(c.first.begin() + 5, c.first.end())));
        EXPECT_EQ(Matched(pages.First()), c.match ? first + "[5,7)" : "none");
    }
}

// Pages whose footers are the given lines, one list of lines a page; footer ids are 10n+k.
struct FooterPages
{
    explicit FooterPages(const std::vector<std::vector<std::u16string>>& footers)
    {
        for (uint32_t n = 1; n <= footers.size(); ++n)
        {
            int32_t top = 3000;
            uint32_t k = 0;
            for (const std::u16string& line : footers[n - 1])
            {
                // k grows before it is used, so the first line of page 2 has id 21 and the next
                // 22. Each line is 50 high and starts 60 below the one before, which makes the
                // last text of a list the one nearest the foot of the page.
                AddLines(doc.Page(n).m_footerParas, {{10 * n + ++k, line, top, top + 50, L_GT_DOC_FOOTER}});
                top += 60;
            }
        }
        hf = std::make_unique<CHeaderFooterConsolidation>(doc.order, &doc.pages);
        for (CPageCandidates& page : hf->m_pages)
            hf->CollectPageNumbers(page);
        // Only neighbours are compared, in page order: three pages give the pairs 1-2 and 2-3, so
        // the middle page takes part twice. Writing i + 1 on the left keeps the unsigned bound
        // from wrapping when there are no pages.
        for (size_t i = 0; i + 1 < hf->m_pages.size(); ++i)
            hf->CheckPageNumber(hf->m_pages[i], hf->m_pages[i + 1]);
    }
    // The member hides the free function of the same name, hence the leading :: in the call below.
    std::string Matched() const
    {
        std::string all;
        for (const CPageCandidates& page : hf->m_pages)
            all += (all.empty() ? "" : " ") + ::Matched(page);
        return all;
    }

    TestDocument doc;
    std::unique_ptr<CHeaderFooterConsolidation> hf;
};

// A page number steps with the pages at the same line and the same place in it (as many digit runs before it);
// runs that stay the same from page to page, or step only between different lines, are text.
TEST(HeaderFooterPageNumbers, NumbersMatchOnlyTheRunAtTheSameLineAndPlace)
{
    // Several rows hold values one apart that must not pair. In "Page 3 of 5" beside "Page 4 of
    // 5", the first page's total 5 is one from the second page's 4, but it is the second run of
    // its line and the 4 is the first. The telephone rows do the same with 1811 and 1812, either
    // at different places of one line or in different lines.
    const struct
    {
        const char* what;
        std::vector<std::vector<std::u16string>> footers;
        const char* matched;
    } cases[] = {
        {"telephone numbers in one line",
         {{u"(P) 704.896.1811 (F) 704.896.1812"}, {u"(P) 704.896.1811 (F) 704.896.1812"}},
         "none none"},
        {"telephone numbers in two lines",
         {{u"(P) 704.896.1811", u"(F) 704.896.1812"},
          {u"(P) 704.896.1811", u"(F) 704.896.1812"},
          {u"(P) 704.896.1811", u"(F) 704.896.1812"}},
         "none none none"},
        {"the trailing number of a journal footer",
         {{u"J. Int. Sci. Technol., 2017, 5(1), xx-xx 1"}, {u"J. Int. Sci. Technol., 2017, 5(1), xx-xx 2"}},
         "f1[41,42) f2[41,42)"},
        {"page 4 of 5", {{u"Page 4 of 5"}, {u"Page 5 of 5"}}, "f4[5,6) f5[5,6)"},
        {"page 3 of 5", {{u"Page 3 of 5"}, {u"Page 4 of 5"}}, "f3[5,6) f4[5,6)"},
        {"5 of 5 before 4 of 5", {{u"5 of 5"}, {u"4 of 5"}}, "f5[0,1) f4[0,1)"},
        {"a book from page 65", {{u"65"}, {u"66"}, {u"67"}}, "f65[0,2) f66[0,2) f67[0,2)"},
        {"a different place", {{u"12 Main Street 7"}, {u"8"}}, "none none"},
        // Lines are counted from the page's edge: a line nearer the body on one page leaves the number's line be.
        {"one more line above the number", {{u"A note", u"- 3 -"}, {u"- 4 -"}, {u"- 5 -"}}, "f3[2,3) f4[2,3) f5[2,3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FooterPages(c.footers).Matched(), c.matched) << c.what;
}

TEST(HeaderFooterPageNumbers, HeaderNumbersNeverMatchFooterNumbers)
{
    // 4 and 5 are one apart, so only their sides, header and footer, keep them from matching.
    TestDocument doc;
    AddLines(doc.Page(1).m_headerParas, {{11, u"Chapter 4", 100, 150, L_GT_DOC_HEADER}});
    AddLines(doc.Page(2).m_footerParas, {{21, u"5", 3000, 3050, L_GT_DOC_FOOTER}});
    CHeaderFooterConsolidation hf(doc.order, &doc.pages);
    hf.CollectPageNumbers(hf.m_pages[0]);
    hf.CollectPageNumbers(hf.m_pages[1]);
    EXPECT_FALSE(hf.CheckPageNumber(hf.m_pages[0], hf.m_pages[1]));
    EXPECT_EQ(hf.m_pages[0].m_matchedNumbers, nullptr);
}

TEST(HeaderFooterPageNumbers, APageKeepsAtMostTwoMatchedNumbers)
{
    TestDocument doc;
    AddLines(doc.Page(1).m_headerParas, {{11, u"Part 3", 100, 150, L_GT_DOC_HEADER}});
    AddLines(doc.Page(1).m_footerParas, {{12, u"40 41", 3000, 3050, L_GT_DOC_FOOTER}});
    AddLines(doc.Page(2).m_headerParas, {{21, u"Part 4", 100, 150, L_GT_DOC_HEADER}});
    AddLines(doc.Page(2).m_footerParas, {{22, u"41 42", 3000, 3050, L_GT_DOC_FOOTER}});
    CHeaderFooterConsolidation hf(doc.order, &doc.pages);
    for (CPageCandidates& page : hf.m_pages)
        hf.CollectPageNumbers(page);
    EXPECT_TRUE(hf.CheckPageNumber(hf.m_pages[0], hf.m_pages[1]));
    // One footer and one header match a call: the footer's first number 40 with 41, and 3 with 4.
    EXPECT_EQ(Matched(hf.m_pages[0]), "h3[5,6)f40[0,2)");
    EXPECT_EQ(Matched(hf.m_pages[1]), "h4[5,6)f41[0,2)");
    // Asking again in the other direction still answers true, but page 2 already has its two
    // numbers, so its set stays as it was and 42 is not added.
    EXPECT_TRUE(hf.CheckPageNumber(hf.m_pages[1], hf.m_pages[0]));
    EXPECT_EQ(Matched(hf.m_pages[1]), "h4[5,6)f41[0,2)");
}

TEST(HeaderFooterPageNumbers, HiddenDigitsComeBackAndStrayNumbersAreDropped)
{
    // Hiding leaves "Page " on both pages, so lines that differ only in their number become equal
    // for a comparison of texts. It also empties m_pageNumbers, while the matched set has to last
    // until the restore.
    TwoFooters pages(u"Page 12", u"Page 13");
    pages.hf->CheckPageNumber(pages.First(), pages.Second());
    pages.hf->HidePageNumbers(pages.First());
    pages.hf->HidePageNumbers(pages.Second());
    // A reference into the document's own list, so the checks below see the text change in place
    // as digits are hidden and restored.
    const CDFParaRecord& line = *pages.doc.pages[TestId(1)].m_footerParas.begin();
    EXPECT_EQ(line.text, u"Page ");
    EXPECT_TRUE(pages.First().m_pageNumbers.empty());

    // The first page decided its footer line; the second did not.
    pages.First().m_footerLines = std::make_unique<CDFParaList>();
    pages.First().m_footerLines->Add(line);
    pages.hf->RestorePageNumbers(pages.First());
    // This page has no decided footer lines. Its digits still return to the text, but its matched
    // number is dropped, leaving an empty set and not a null one.
    pages.hf->RestorePageNumbers(pages.Second());
    EXPECT_EQ(line.text, u"Page 12");
    EXPECT_EQ(pages.doc.pages[TestId(2)].m_footerParas.begin()->text, u"Page 13");
    EXPECT_EQ(Matched(pages.First()), "f12[5,7)");
    EXPECT_EQ(Matched(pages.Second()), "");
}
} // namespace
