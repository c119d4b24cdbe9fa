#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include "Formatter/DFormat/Tokens/DFCharClasses.h"
#include "Formatter/DFormat/Tokens/DFTokenErrors.h"

#include <iterator>
#include <map>

namespace
{

constexpr const char* TokenizerSource = "Formatter/DFormat/DFTokenizer";

constexpr DF_FAILURE_TEXTS SearchFailures{"Zelto Error !!!", "Internal Error !!!", "Generic Error !!!",
                                          TokenizerSource};
constexpr DF_FAILURE_TEXTS FindTokensFailures{"DocFormatter Zelto Error !!!", "DocFormatter Internal Error !!!",
                                              "DocFormatter Generic Error !!!", TokenizerSource};

std::vector<DF_MATCHING> NewMatchRecords(const std::vector<DF_KEYWORD>& keywords)
{
    try
    {
        std::vector<DF_MATCHING> records;
        records.reserve(keywords.size());
        for (const auto& keyword : keywords)
            records.push_back(DF_MATCHING{&keyword.word, keyword.action, static_cast<int>(keyword.word.size())});
        return records;
    }
    catch (const std::bad_alloc&)
    {
        RaiseOutOfMemory("CWordsFinder::Search(const DF_PLETTER letters,int len)", TokenizerSource, __LINE__);
    }
}

// Moves the record on by one letter; true when the keyword is now complete.
bool Advance(DF_MATCHING& record, uint16_t code, int i)
{
    if (record.matched >= record.length)
    {
        // The keyword completed on the letter before and was refused: this letter begins no new match of it.
        record.matched = 0;
        return false;
    }
    if ((*record.word)[record.matched] != code)
    {
        // The letter that broke a match is not tried again as the keyword's first character.
        record.matched = 0;
        return false;
    }
    if (record.matched == 0)
        record.first = i;
    ++record.matched;
    return record.matched == record.length;
}

int CallHandler(DF_PLETTER upper, DF_PLETTER letters, int lastEnd, int len, DF_MATCHING& record,
                const CDFToken& prototype, TokenList& out)
{
    try
    {
        return record.action(upper, letters, lastEnd, len, record, prototype, out);
    }
    catch (...)
    {
        WarnHandlerFailed(TokenizerSource, __LINE__);
        return 0;
    }
}

void ResetAll(std::vector<DF_MATCHING>& records)
{
    for (auto& record : records)
        record.matched = 0;
}

std::vector<DF_LETTER> UpperCasedCopy(DF_PLETTER letters, int count)
{
    try
    {
        std::vector<DF_LETTER> upper(letters, letters + count);
        for (auto& letter : upper)
            letter.code = UpperCased(letter.code);
        return upper;
    }
    catch (const std::bad_alloc&)
    {
        RaiseOutOfMemory("FindTokens", TokenizerSource, __LINE__);
    }
}

// The tokens kept so far, disjoint, by their first letter.
class DisjointTokens
{
public:
    bool Overlaps(const CDFToken& token) const
    {
        auto next = m_tokens.lower_bound(token.low);
        if (next != m_tokens.end() && next->first < token.high)
            return true;
        return next != m_tokens.begin() && std::prev(next)->second->high > token.low;
    }
    void Keep(std::unique_ptr<CDFToken> token) { m_tokens.emplace(token->low, std::move(token)); }
    void MoveTo(TokenList& out)
    {
        for (auto& [low, token] : m_tokens)
            out.push_back(std::move(token));
        m_tokens.clear();
    }

private:
    std::map<int, std::unique_ptr<CDFToken>> m_tokens;
};

bool IsWithin(const CDFToken& token, int count)
{
    return token.low >= 0 && token.low < token.high && token.high <= count;
}

} // namespace

void CWordsFinder::AddKeyword(const DF_KEYWORD& keyword)
{
    m_keywords.push_back(keyword);
}

int CWordsFinder::Search(DF_PLETTER upper, DF_PLETTER letters, int len, const CDFToken& prototype, TokenList& out) const
{
    return RunAndWarn(SearchFailures, __LINE__, [&] { Scan(upper, letters, len, prototype, out); });
}

void CWordsFinder::Scan(DF_PLETTER upper, DF_PLETTER letters, int len, const CDFToken& prototype, TokenList& out) const
{
    auto records = NewMatchRecords(m_keywords);
    int lastEnd = 0;
    for (int i = 0; i < len; ++i)
    {
        for (auto& record : records)
        {
            if (!Advance(record, upper[i].code, i))
                continue;
            record.last = i;
            const int resume = CallHandler(upper, letters, lastEnd, len, record, prototype, out);
            if (resume == 0)
                continue;
            lastEnd = resume;
            record.matched = 0;
            if (resume - 1 > i)
            {
                // Letters inside an accepted token begin no keyword and continue none.
                i = resume - 1;
                ResetAll(records);
            }
            break;
        }
    }
}

int FindTokens(DF_PLETTER letters, int end, const std::vector<const CDFToken*>& kinds, TokenList& out, int begin,
               bool keepAll)
{
    int result = DF_RESULT_OK;
    const int failure = RunAndWarn(FindTokensFailures, __LINE__,
                                   [&]
                                   {
                                       const int count = end > begin ? end - begin : 0;
                                       const auto upper = UpperCasedCopy(letters, count);
                                       DisjointTokens kept;
                                       for (const CDFToken* prototype : kinds)
                                       {
                                           if (prototype == nullptr || prototype->GetFinder() == nullptr)
                                               continue;
                                           TokenList found;
                                           const int searched = prototype->GetFinder()->Search(
                                               upper.data(), letters, count, *prototype, found);
                                           if (result == DF_RESULT_OK)
                                               result = searched;
                                           for (auto& token : found)
                                           {
                                               if (keepAll)
                                                   out.push_back(std::move(token));
                                               else if (IsWithin(*token, count) && !kept.Overlaps(*token))
                                                   kept.Keep(std::move(token));
                                           }
                                       }
                                       kept.MoveTo(out);
                                   });
    return result != DF_RESULT_OK ? result : failure;
}
