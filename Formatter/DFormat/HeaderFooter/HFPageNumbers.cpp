// Page numbers: digit runs of the candidate lines whose values step by one or two from page to page. Their
// digits are cut out of the texts while the lines are compared, so that "Page 7" and "Page 8" read alike.
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"

#include "Formatter/DFormat/HeaderFooter/HFLineKinds.h"
#include "Formatter/DFormat/Tokens/DFDateFinder.h"
#include "Formatter/DFormat/Tokens/DFWordsFinder.h"
#include "Torbell/TorbellChars.h"
#include "Vima/Core/DFError.h"

#include <algorithm>
#include <new>
#include <vector>

namespace
{
// A date token whose extent marks digits that count no pages.
class CDateRangeToken : public CDFDateToken
{
public:
    std::unique_ptr<CDFToken> Clone() const override { return std::make_unique<CDateRangeToken>(*this); }
};

// The differences at which two numbers count as neighbouring page numbers, in the order they are tried.
constexpr int32_t PAGE_NUMBER_STEPS[] = {-1, +1, -2, +2};
// Matched numbers a page keeps: one for its header and one for its footer.
constexpr size_t MAX_MATCHED_NUMBERS = 2;

// Whether the range set holds a range with low <= k < high.
bool IsInRange(const TextRangeSet& ranges, int32_t k)
{
    const auto it = ranges.lower_bound({k, k + 1});
    return it != ranges.end() && it->first <= k;
}

void CollectNumbers(const CDFParaRecord& para, bool isHeader, int32_t line, PageNumberSet& numbers)
{
    TextRangeSet dates;
    CHeaderFooterConsolidation::GetNonPageNumberRanges(para, dates);
    bool open = false;
    int32_t start = 0;
    int32_t place = 0;
    uint32_t value = 0; // long runs wrap
    const auto length = static_cast<int32_t>(para.text.size());
    for (int32_t k = 0; k < length; ++k)
    {
        const char16_t c = para.text[static_cast<size_t>(k)];
        const int32_t pos = para.textRange.low + k;
        // The engine's digit test admits '0' to '9' only, so that the code less '0' is the digit's value.
        if (torbell::IsDigit(c) != 0 && !IsInRange(dates, k))
        {
            if (!open)
            {
                open = true;
                start = pos;
                value = 0;
            }
            value = value * 10U + static_cast<uint32_t>(c - u'0');
        }
        else if (open)
        {
            numbers.insert({static_cast<int32_t>(value), start, pos, isHeader, place++, line});
            open = false;
        }
    }
    if (open)
        numbers.insert({static_cast<int32_t>(value), start, para.textRange.low + length, isHeader, place, line});
}

// The side's candidate lines from the page's edge inwards: the header's from the top down, the footer's from the
// bottom up. A page number is matched at its line's place in this order, which holds on a page with one more line
// nearer its body, and whatever order its marked and possible lines were listed in.
std::vector<const CDFParaRecord*> FromTheEdge(const CDFParaList& lines, bool isHeader)
{
    std::vector<const CDFParaRecord*> ordered;
    for (const CDFParaRecord& line : lines)
        ordered.push_back(&line);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [isHeader](const CDFParaRecord* a, const CDFParaRecord* b)
                     { return isHeader ? a->rect.top < b->rect.top : a->rect.bottom > b->rect.bottom; });
    return ordered;
}

PageNumberSet& MatchedSet(CPageCandidates& page)
{
    if (!page.m_matchedNumbers)
    {
        try
        {
            page.m_matchedNumbers = std::make_unique<PageNumberSet>();
        }
        catch (const std::bad_alloc&)
        {
            RaiseOutOfMemory("CHeaderFooterConsolidation::CheckPageNumber");
        }
    }
    return *page.m_matchedNumbers;
}

void KeepMatched(PageNumberSet& matched, const PageNumber& number)
{
    if (matched.size() < MAX_MATCHED_NUMBERS)
        matched.insert(number);
}

// Cuts the characters whose letters lie in a number range out of the paragraph's text, saving the text first.
void CutNumbers(CDFParaRecord& para, const TextRangeSet& numbers,
                std::map<_ZS_OBJID, std::u16string, ObjIdOrder>& savedTexts)
{
    const size_t length = para.text.size();
    size_t i = 0;
    int32_t pos = para.textRange.low;
    for (size_t step = 0; step < length; ++step, ++pos)
    {
        if (IsInRange(numbers, pos))
        {
            savedTexts.try_emplace(para.id, para.text);
            para.text.erase(i, 1);
        }
        else
            ++i;
    }
}

// Puts the saved texts back; the numbers of a line that is not among the decided lines are no page numbers.
void RestoreSide(CDFParaList& candidates, CDFParaList* decided,
                 const std::map<_ZS_OBJID, std::u16string, ObjIdOrder>& savedTexts, PageNumberSet& matched)
{
    for (CDFParaRecord& para : candidates)
    {
        const auto saved = savedTexts.find(para.id);
        if (saved == savedTexts.end())
            continue;
        para.text = saved->second;
        if (decided != nullptr && decided->Find(para.id) != decided->end())
            continue;
        std::erase_if(matched, [&](const PageNumber& number)
                      { return number.first >= para.textRange.low && number.end <= para.textRange.high; });
    }
}
} // namespace

void CHeaderFooterConsolidation::GetNonPageNumberRanges(const CDFParaRecord& para, TextRangeSet& ranges)
{
    std::vector<DF_LETTER> letters;
    try
    {
        letters.resize(para.text.size());
    }
    catch (const std::bad_alloc&)
    {
        RaiseOutOfMemory("CHeaderFooterConsolidation::GetNonPageNumberRanges");
    }
    for (size_t i = 0; i < letters.size(); ++i)
    {
        letters[i].code = para.text[i];
        letters[i].flags = para.text[i] == u'\n' ? DF_LINEEND | DF_SKIP : 0;
    }
    const CDateRangeToken prototype;
    TokenList tokens;
    FindTokens(letters.data(), static_cast<int>(letters.size()), {&prototype}, tokens, 0, false);
    // A token covers the letters low <= k < high.
    for (const auto& token : tokens)
        if (token->low < token->high)
            ranges.insert({token->low, token->high});
}

void CHeaderFooterConsolidation::CollectPageNumbers(CPageCandidates& page)
{
    if (page.m_prepared)
        return;
    page.m_prepared = true;
    for (const bool isHeader : {true, false})
    {
        int32_t line = 0;
        for (const CDFParaRecord* para :
             FromTheEdge(isHeader ? page.m_pageRecord->m_headerParas : page.m_pageRecord->m_footerParas, isHeader))
            CollectNumbers(*para, isHeader, line++, page.m_pageNumbers);
    }
}

bool CHeaderFooterConsolidation::CheckPageNumber(CPageCandidates& page, CPageCandidates& other)
{
    const PageNumberSet& source = page.m_matchedNumbers ? *page.m_matchedNumbers : page.m_pageNumbers;
    const PageNumberSet& target = other.m_matchedNumbers ? *other.m_matchedNumbers : other.m_pageNumbers;
    if (source.empty() || target.empty())
        return false;
    // Matching may add to page's own matched set while its numbers are read: copy them first.
    const PageNumberSet numbers = source;
    bool headerFound = false;
    bool footerFound = false;
    for (const PageNumber& number : numbers)
        for (const int32_t step : PAGE_NUMBER_STEPS)
        {
            const int64_t wanted = int64_t{number.value} + step;
            if (wanted < INT32_MIN || wanted > INT32_MAX)
                continue;
            // A page number stands at the same place of the same line on every page: a run elsewhere (the next
            // digits of a telephone number, or the line below) is no page number.
            const auto match =
                target.find({static_cast<int32_t>(wanted), 0, 0, number.isHeader, number.place, number.line});
            if (match == target.end())
                continue;
            bool& found = number.isHeader ? headerFound : footerFound;
            if (found)
                continue;
            found = true;
            const PageNumber matched = *match;
            KeepMatched(MatchedSet(page), number);
            KeepMatched(MatchedSet(other), matched);
        }
    return headerFound || footerFound;
}

void CHeaderFooterConsolidation::HidePageNumbers(CPageCandidates& page)
{
    page.m_pageNumbers.clear();
    if (!page.m_matchedNumbers)
        return;
    TextRangeSet numbers;
    for (const PageNumber& number : *page.m_matchedNumbers)
        if (number.first < number.end)
            numbers.insert({number.first, number.end});
    for (CDFParaRecord& para : page.m_pageRecord->m_headerParas)
        CutNumbers(para, numbers, m_savedTexts);
    for (CDFParaRecord& para : page.m_pageRecord->m_footerParas)
        CutNumbers(para, numbers, m_savedTexts);
}

void CHeaderFooterConsolidation::RestorePageNumbers(CPageCandidates& page) const
{
    if (!page.m_matchedNumbers)
        return;
    RestoreSide(page.m_pageRecord->m_headerParas, page.m_headerLines.get(), m_savedTexts, *page.m_matchedNumbers);
    RestoreSide(page.m_pageRecord->m_footerParas, page.m_footerLines.get(), m_savedTexts, *page.m_matchedNumbers);
}
