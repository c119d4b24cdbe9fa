/*
 * Turns stored letter records into the finders' letters, runs the address search on them and hands
 * back the finds as ranges in the caller's indices. FindExternalReferences searches one stretch
 * and drops addresses that meet a taken range; FindParagraphCrossRefs searches one paragraph at a
 * time under that paragraph's line end rule. Both go through MapLetters and FindAddresses, whose
 * positions count from the start of the run, so each path adds its own offset afterwards.
 */
#include "Formatter/DFormat/Tokens/DFCrossref.h"

#include "Formatter/DFormat/Tokens/DFTokenErrors.h"
#include "Formatter/DFormat/Tokens/DFUrlFinder.h"
#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include <iterator>
#include <map>

namespace
{

constexpr const char* CrossrefSource = "Formatter/DFormat/DFCrossref";
constexpr DF_FAILURE_TEXTS ExternalReferenceFailures{"DocFdformatter Zelto Error !!!",
                                                     "DocFormatter Internal Error !!!",
                                                     "DocFormatter Generic Error !!!", CrossrefSource};

// makeUp bits of a letter record as the address search reads them.
constexpr uint16_t MakeUpLineEnd = 0x0001;      // the last letter of a text line
constexpr uint16_t MakeUpInnerLineEnd = 0x0002; // a line end inside a paragraph
constexpr uint16_t MakeUpHardEnds = 0x003C;     // paragraph, column, zone and page ends
constexpr uint16_t TabCode = 9;
constexpr uint16_t FirstPrintableCode = 32;

// Yields one letter per record, those flagged as skipped included, so a position in the mapped run
// is also a position in the records.
std::vector<DF_LETTER> MapLetters(std::span<const _ZS_LETTER> letters, LineEndRule rule, const char* entry)
{
    try
    {
        std::vector<DF_LETTER> mapped;
        mapped.reserve(letters.size());
        for (const auto& letter : letters)
            mapped.push_back(MapLetter(letter, rule));
        return mapped;
    }
    catch (const std::bad_alloc&)
    {
        RaiseOutOfMemory(entry, CrossrefSource, __LINE__);
    }
}

// The addresses of a run of mapped letters, ordered by position, with ranges relative to the run.
TokenList FindAddresses(const std::vector<DF_LETTER>& letters, int& result)
{
    const CUrlToken prototype;
    const std::vector<const CDFToken*> kinds{&prototype};
    TokenList tokens;
    result = FindTokens(letters.data(), static_cast<int>(letters.size()), kinds, tokens, 0, false);
    return tokens;
}

// Letter ranges that no reported address may share a letter with. Ranges that overlap are held as their union, so
// that the one range before a position is the only one that can reach over it.
class TakenRanges
{
public:
    bool Overlaps(const L_COUNTRANGE& range) const
    {
        // The range starting at or after low overlaps if it starts before high; the one before it
        // overlaps if it ends after low. With 5 to 10 taken, 8 to 12 overlaps, but 10 to 12 does
        // not, since high is exclusive.
        auto next = m_ranges.lower_bound(range.low);
        if (next != m_ranges.end() && next->first < range.high)
            return true;
        return next != m_ranges.begin() && std::prev(next)->second > range.low;
    }
    void Take(const L_COUNTRANGE& range)
    {
        int low = range.low;
        int high = range.high;
        // Absorbs each held range that the new one overlaps. With 2 to 5 and 8 to 10 held, taking
        // 4 to 9 steps back to 2, erases both and stores 2 to 10. Ranges that merely touch stay
        // separate.
        auto next = m_ranges.lower_bound(low);
        if (next != m_ranges.begin() && std::prev(next)->second > low)
            --next;
        while (next != m_ranges.end() && next->first < high)
        {
            low = std::min(low, next->first);
            high = std::max(high, next->second);
            next = m_ranges.erase(next);
        }
        m_ranges.emplace(low, high);
    }

private:
    std::map<int, int> m_ranges; // low to high, apart from each other
};

std::u16string UrlOf(const CDFToken& token)
{
    const auto* url = dynamic_cast<const CUrlToken*>(&token);
    return url != nullptr ? url->url : std::u16string();
}

bool LiesWithin(const L_COUNTRANGE& range, size_t count)
{
    // The first two tests show that high is not negative, which the cast to an unsigned type
    // relies on.
    return range.low >= 0 && range.low <= range.high && static_cast<size_t>(range.high) <= count;
}

void SearchParagraph(std::span<const _ZS_LETTER> letters, const ParagraphLetters& paragraph, size_t index,
                     std::vector<ParagraphCrossRef>& found)
{
    // The range must have passed LiesWithin, as subspan does not check it. Cutting out the
    // paragraph's own letters is what keeps an address from running into the next one.
    const auto own = letters.subspan(paragraph.range.low, paragraph.range.high - paragraph.range.low);
    int result = 0;
    for (const auto& token : FindAddresses(MapLetters(own, paragraph.lineEnds, "FindPageCrossRefs"), result))
        if (token->GetFinder() == &UrlFinder())
            found.push_back(ParagraphCrossRef{
                index, L_COUNTRANGE{token->low + paragraph.range.low, token->high + paragraph.range.low},
                UrlOf(*token)});
}

} // namespace

LineEndRule LineEndRuleOf(const _ZS_PARAFORMAT& format)
{
    // The alignment field counts only when its bit in set is on; otherwise lines join.
    const bool aligned = (format.set & L_PF_ALIGNMENT) != 0;
    const bool apart = format.alignment == L_ALIGN_CENTERED || format.alignment == L_ALIGN_RIGHT;
    return aligned && apart ? LineEndRule::Breaks : LineEndRule::Joins;
}

DF_LETTER MapLetter(const _ZS_LETTER& letter, LineEndRule rule)
{
    DF_LETTER mapped{letter.code, 0};
    const bool innerLineEnd = (letter.makeUp & MakeUpInnerLineEnd) != 0;
    // A letter with makeUp 0x0002 and code 'a' gets DF_BREAK and DF_LINEEND under Breaks, but only
    // DF_LINEEND under Joins.
    if ((letter.makeUp & MakeUpHardEnds) != 0 || letter.code == TabCode ||
        (innerLineEnd && rule == LineEndRule::Breaks))
        mapped.flags |= DF_BREAK;
    if ((letter.makeUp & (MakeUpLineEnd | MakeUpInnerLineEnd)) != 0)
    {
        mapped.flags |= DF_LINEEND;
        // A control code at a line end is passed over, so an address can go on in the next line; a
        // printable letter there stays part of the text.
        if (letter.code < FirstPrintableCode)
            mapped.flags |= DF_SKIP;
    }
    return mapped;
}

int FindExternalReferences(const _ZS_LETTER* letters, int high, std::vector<L_COUNTRANGE> excluded,
                           std::vector<TExternalReference>* out, int low)
{
    // Null letters are accepted as long as the range is empty.
    if (out == nullptr || low < 0 || (letters == nullptr && high > low))
        return DF_RESULT_INTERNAL_ERROR;
    int result = DF_RESULT_OK;
    const int failure =
        RunAndWarn(ExternalReferenceFailures, __LINE__,
                   [&]
                   {
                       const auto count = high > low ? static_cast<size_t>(high - low) : 0;
                       // An empty search adds no offset, because letters may then be null.
                       const std::span<const _ZS_LETTER> searched(letters + (count > 0 ? low : 0), count);
                       const auto tokens =
                           FindAddresses(MapLetters(searched, LineEndRule::Joins, "FindExternalReferences"), result);
                       TakenRanges taken;
                       // Empty ranges are left out: a held 5 to 5 would make an address from 3 to
                       // 8 count as overlapping.
                       for (const auto& range : excluded)
                           if (range.low < range.high)
                               taken.Take(range);
                       // Tokens come in position order, so of two that overlap the earlier one is
                       // kept.
                       for (const auto& token : tokens)
                       {
                           const L_COUNTRANGE range{token->low + low, token->high + low};
                           if (taken.Overlaps(range))
                               continue;
                           out->push_back(TExternalReference{range, UrlOf(*token)});
                           taken.Take(range);
                       }
                   });
    // The search's own result is returned only if the run itself did not fail.
    return failure != DF_RESULT_OK ? failure : result;
}

std::vector<ParagraphCrossRef> FindParagraphCrossRefs(std::span<const _ZS_LETTER> letters,
                                                      std::span<const ParagraphLetters> paragraphs)
{
    std::vector<ParagraphCrossRef> found;
    for (size_t index = 0; index < paragraphs.size(); ++index)
    {
        const auto& paragraph = paragraphs[index];
        // Checked before the bounds, so an empty paragraph is passed over without a warning
        // wherever it lies.
        if (paragraph.range.low == paragraph.range.high)
            continue;
        if (!LiesWithin(paragraph.range, letters.size()))
        {
            WarnSkipped("FindPageCrossRefs : paragraph letters " + std::to_string(paragraph.range.low) + " to " +
                            std::to_string(paragraph.range.high) + " lie outside the " +
                            std::to_string(letters.size()) + " letters; paragraph skipped",
                        CrossrefSource, __LINE__);
            continue;
        }
        const size_t before = found.size();
        try
        {
            SearchParagraph(letters, paragraph, index, found);
        }
        catch (...)
        {
            // Drops what the failed paragraph had already added, so it contributes either all its
            // finds or none.
            found.resize(before);
            WarnSkipped("FindPageCrossRefs : the search of paragraph " + std::to_string(index) + " failed; skipped",
                        CrossrefSource, __LINE__);
        }
    }
    return found;
}
