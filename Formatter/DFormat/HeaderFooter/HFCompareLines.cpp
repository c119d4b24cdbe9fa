// Comparing the header (footer) lines of two pages: a pair of first lines whose beginnings read alike, further
// lines of each page chosen to go with them, the chosen lines' texts joined in every allowed order and matched
// approximately. The first match found decides, and gives the pages their decided lines.
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"

#include "Formatter/DFormat/HeaderFooter/HFLineKinds.h"
#include "Formatter/DFormat/HeaderFooter/HFMatchTexts.h"

#include <algorithm>
#include <new>
#include <optional>
#include <set>

namespace
{
// More possible lines than a choice number can count are not chosen between (they are all taken).
constexpr size_t MAX_CHOICE_BITS = 62;
// Further lines that go with a first line, on each side.
constexpr size_t MAX_FURTHER_LINES = 3;
// Characters of two first lines that must read alike before further lines are chosen for them.
constexpr size_t PREFIX_LENGTH = 6;

struct SideLines
{
    CDFParaList* lines = nullptr;
    bool fixed = false; // the page's decided lines, in their decided order
};

SideLines LinesOf(CPageCandidates& page, bool header)
{
    CDFParaList* decided = header ? page.m_headerLines.get() : page.m_footerLines.get();
    if (decided != nullptr)
        return {decided, true};
    return {header ? &page.m_pageRecord->m_headerParas : &page.m_pageRecord->m_footerParas, false};
}

size_t CountPossible(const CDFParaList& lines)
{
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [](const CDFParaRecord& line) { return !IsMarkedLine(line); }));
}

// The further lines of one choice: every marked line, and every possible line whose bit of the choice is 0,
// up to three lines. Each possible line uses up its bit whether it is taken or not.
std::vector<LinePos> ChooseFurther(CDFParaList& lines, const LinePos& first, uint64_t choice, unsigned& bit)
{
    std::vector<LinePos> further;
    for (auto it = lines.begin(); it != lines.end(); ++it)
    {
        if (it == first)
            continue;
        bool take = further.size() < MAX_FURTHER_LINES;
        if (!IsMarkedLine(*it))
        {
            const bool chosen = bit >= MAX_CHOICE_BITS || ((choice >> bit) & 1U) == 0;
            ++bit;
            take = take && chosen;
        }
        if (take)
            further.push_back(it);
    }
    return further;
}

// The order number r of the lines, counted from the given order: orders of a, b, c come as abc, acb, bac,
// bca, cba, cab.
std::vector<LinePos> Order(const std::vector<LinePos>& lines, size_t r)
{
    std::vector<LinePos> order = lines;
    const size_t n = order.size();
    size_t d = 1;
    for (size_t m = 2; m <= n; ++m)
        d *= m;
    for (size_t p = 0; p + 1 < n; ++p)
    {
        d /= n - p;
        const size_t q = r / d;
        if (q != 0)
            std::swap(order[p], order[p + q]);
        r %= d;
    }
    return order;
}

size_t OrderCount(size_t n, bool fixed)
{
    if (fixed)
        return 1;
    size_t count = 1;
    for (size_t m = 2; m <= n; ++m)
        count *= m;
    return count;
}

std::u16string JoinedText(const LinePos& first, const std::vector<LinePos>& order)
{
    std::u16string text = first->text;
    for (const LinePos& line : order)
        text += line->text;
    return Squeeze(text);
}

bool IsBlank(const std::u16string& text)
{
    return std::all_of(text.begin(), text.end(), IsSpaceChar);
}

// Lines at the end that add nothing to the joined text are not taken as matched.
void AppendMatched(const LinePos& first, std::vector<LinePos> order, std::list<LinePos>& matched)
{
    while (!order.empty() && IsBlank(order.back()->text))
        order.pop_back();
    matched.push_back(first);
    matched.insert(matched.end(), order.begin(), order.end());
}

std::vector<const CDFParaRecord*> Records(const std::vector<LinePos>& lines)
{
    std::vector<const CDFParaRecord*> records;
    records.reserve(lines.size());
    for (const LinePos& line : lines)
        records.push_back(&*line);
    return records;
}

// Gives the page its decided lines of the side, unless it has them already; lines that were only possible
// now count as lines of a document header (footer).
void Decide(CPageCandidates& page, bool header, const std::list<LinePos>& matched)
{
    std::unique_ptr<CDFParaList>& decided = header ? page.m_headerLines : page.m_footerLines;
    if (decided)
        return;
    try
    {
        decided = std::make_unique<CDFParaList>();
        for (const LinePos& line : matched)
        {
            CDFParaRecord copy = *line;
            if (!IsHeaderFooterGroupType(copy.groupType))
                copy.groupType = header ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER;
            decided->FindOrAdd(copy);
        }
    }
    catch (const std::bad_alloc&)
    {
        RaiseOutOfMemory("CHeaderFooterConsolidation::CheckPages");
    }
}
// Two first lines are worth choosing further lines for when their first few characters read alike.
bool BeginAlike(CHeaderFooterConsolidation& consolidation, const CDFParaRecord& first, const CDFParaRecord& otherFirst)
{
    const size_t n = std::min({PREFIX_LENGTH, first.text.size(), otherFirst.text.size()});
    return consolidation.MatchTextsCached(Squeeze(first.text.substr(0, n)), Squeeze(otherFirst.text.substr(0, n)));
}

// One bit per possible line other than the two first lines.
uint64_t ChoiceCount(size_t possible, const CDFParaRecord& first, const CDFParaRecord& otherFirst)
{
    size_t bits = possible;
    bits -= IsMarkedLine(first) ? 0 : 1;
    bits -= IsMarkedLine(otherFirst) ? 0 : 1;
    return uint64_t{1} << std::min(bits, MAX_CHOICE_BITS);
}

// A first line in its side's lines.
struct FirstLine
{
    const SideLines& side;
    LinePos line;
};

// The lines of a choice that matched, on each side, in their matched order.
struct SideMatch
{
    std::list<LinePos> mine;
    std::list<LinePos> theirs;
};

// Tries the choices of further lines for a pair of first lines in order; the first whose texts match wins.
// Choices that take the same lines on both sides compare alike: each pair of line sets is compared once.
std::optional<SideMatch> MatchSomeChoice(CHeaderFooterConsolidation& consolidation, const FirstLine& mine,
                                         const FirstLine& theirs, size_t possible)
{
    const uint64_t choices = ChoiceCount(possible, *mine.line, *theirs.line);
    std::set<std::pair<std::vector<const CDFParaRecord*>, std::vector<const CDFParaRecord*>>> tried;
    for (uint64_t choice = 0; choice < choices; ++choice)
    {
        unsigned bit = 0;
        const std::vector<LinePos> rest = ChooseFurther(*mine.side.lines, mine.line, choice, bit);
        if (!CHeaderFooterConsolidation::IsContiguous(mine.line, rest, *mine.side.lines))
            continue;
        const std::vector<LinePos> otherRest = ChooseFurther(*theirs.side.lines, theirs.line, choice, bit);
        if (!CHeaderFooterConsolidation::IsContiguous(theirs.line, otherRest, *theirs.side.lines))
            continue;
        if (!tried.emplace(Records(rest), Records(otherRest)).second)
            continue;
        SideMatch match;
        LinePos first = mine.line;
        LinePos otherFirst = theirs.line;
        if (consolidation.CompareLines(first, rest, mine.side.fixed, otherFirst, otherRest, theirs.side.fixed,
                                       match.mine, match.theirs))
            return match;
    }
    return std::nullopt;
}
} // namespace

bool CHeaderFooterConsolidation::MatchTextsCached(const std::u16string& a, const std::u16string& b)
{
    auto key = std::make_pair(a, b);
    const auto found = m_matchCache.find(key);
    if (found != m_matchCache.end())
        return found->second;
    const bool matched = MatchTexts(a, b);
    m_matchCache.emplace(std::move(key), matched);
    return matched;
}

bool CHeaderFooterConsolidation::IsContiguous(const LinePos& first, const std::vector<LinePos>& rest,
                                              const CDFParaList& lines)
{
    if (rest.size() + 1 == lines.size())
        return true;
    int32_t top = first->rect.top;
    int32_t bottom = first->rect.bottom;
    for (const LinePos& line : rest)
    {
        top = std::min(top, line->rect.top);
        bottom = std::max(bottom, line->rect.bottom);
    }
    for (const auto& it : lines)
    {
        const bool chosen =
            &it == &*first || std::any_of(rest.begin(), rest.end(), [&](const LinePos& line) { return &*line == &it; });
        if (!chosen && it.rect.top > top && it.rect.bottom < bottom)
            return false;
    }
    return true;
}

bool CHeaderFooterConsolidation::CompareLines(LinePos& first, const std::vector<LinePos>& rest, bool fixedOrder,
                                              LinePos& otherFirst, const std::vector<LinePos>& otherRest,
                                              bool otherFixedOrder, std::list<LinePos>& matched,
                                              std::list<LinePos>& otherMatched)
{
    try
    {
        if (rest.size() != otherRest.size())
            fixedOrder = otherFixedOrder = false;
        const size_t orders = OrderCount(rest.size(), fixedOrder);
        const size_t otherOrders = OrderCount(otherRest.size(), otherFixedOrder);
        std::vector<std::u16string> otherTexts;
        for (size_t r = 0; r < otherOrders; ++r)
            otherTexts.push_back(JoinedText(otherFirst, Order(otherRest, r)));
        for (size_t r = 0; r < orders; ++r)
        {
            const std::vector<LinePos> order = Order(rest, r);
            const std::u16string text = JoinedText(first, order);
            for (size_t s = 0; s < otherOrders; ++s)
                if (MatchTextsCached(text, otherTexts[s]))
                {
                    AppendMatched(first, order, matched);
                    AppendMatched(otherFirst, Order(otherRest, s), otherMatched);
                    return true;
                }
        }
        return false;
    }
    catch (const std::bad_alloc&)
    {
        RaiseOutOfMemory(nullptr);
    }
}

bool CHeaderFooterConsolidation::CheckPages(CPageCandidates* page, CPageCandidates* other, bool header)
{
    CPagePairMap& pairs = header ? m_headerPairs : m_footerPairs;
    if (const bool* known = pairs.Lookup(page, other))
        return *known;
    const SideLines mine = LinesOf(*page, header);
    const SideLines theirs = LinesOf(*other, header);
    const size_t possible = CountPossible(*mine.lines) + CountPossible(*theirs.lines);

    for (auto first = mine.lines->begin(); first != mine.lines->end(); ++first)
        for (auto otherFirst = theirs.lines->begin(); otherFirst != theirs.lines->end(); ++otherFirst)
        {
            if (!BeginAlike(*this, *first, *otherFirst))
                continue;
            if (auto match = MatchSomeChoice(*this, {mine, first}, {theirs, otherFirst}, possible))
            {
                pairs.Add(page, other, true);
                Decide(*page, header, match->mine);
                Decide(*other, header, match->theirs);
                return true;
            }
        }
    pairs.Add(page, other, false);
    return false;
}
