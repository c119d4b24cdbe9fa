/*
 * Searches letters for keywords and collects the tokens their handlers make. FindTokens makes one
 * upper-cased copy of the letters and runs the finder of each prototype over it in turn; Scan
 * moves every keyword's record on letter by letter and calls the handler of a completed keyword.
 * The handler's return value tells Scan where to resume. Unless all tokens are wanted,
 * DisjointTokens keeps those that overlap none kept earlier. Search and FindTokens both run under
 * RunAndWarn, so a failure becomes a warning and a result code.
 */
#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include "Formatter/DFormat/Tokens/DFCharClasses.h"
#include "Formatter/DFormat/Tokens/DFTokenErrors.h"

#include <algorithm>
#include <iterator>

namespace
{

constexpr const char* TokenizerSource = "Formatter/DFormat/DFTokenizer";

// The two sets of texts let the log tell a failure inside one finder's search from one in
// FindTokens around it.
constexpr DF_FAILURE_TEXTS SearchFailures{"Zelto Error !!!", "Internal Error !!!", "Generic Error !!!",
                                          TokenizerSource};
constexpr DF_FAILURE_TEXTS FindTokensFailures{"DocFormatter Zelto Error !!!", "DocFormatter Internal Error !!!",
                                              "DocFormatter Generic Error !!!", TokenizerSource};

// The match records of one search, with the memo of each handler that its keywords share.
struct MatchRecords
{
    // Each record points into memos and at a word in the finder's keyword list, so both must stay
    // in place during the search. Moving this struct keeps those addresses; a copy's records would
    // still point at the source's memos.
    std::vector<DF_MATCHING> records;
    std::vector<DF_HANDLER_MEMO> memos; // by handler, in the order of their first keywords; never resized
};

MatchRecords NewMatchRecords(const std::vector<DF_KEYWORD>& keywords)
{
    try
    {
        // Keywords with the same action share one memo. The address finder's "@" and "." do, so a
        // start refused at one is known at the other.
        std::vector<DF_ACTION> handlers;
        for (const auto& keyword : keywords)
            if (std::find(handlers.begin(), handlers.end(), keyword.action) == handlers.end())
                handlers.push_back(keyword.action);
        MatchRecords made;
        // Sized before any record takes the address of a memo.
        made.memos.resize(handlers.size());
        made.records.reserve(keywords.size());
        for (const auto& keyword : keywords)
        {
            const auto handler = std::find(handlers.begin(), handlers.end(), keyword.action) - handlers.begin();
            made.records.push_back(DF_MATCHING{.word = &keyword.word,
                                               .action = keyword.action,
                                               .length = static_cast<int>(keyword.word.size()),
                                               .memo = &made.memos[static_cast<size_t>(handler)]});
        }
        return made;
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
    // For "NEWS:" beginning at letter 12, first becomes 12 and the fifth match, at letter 16,
    // completes the keyword.
    if (record.matched == 0)
        record.first = i;
    ++record.matched;
    return record.matched == record.length;
}

// A handler that throws counts as one that refused: the result 0 lets the scan go on with the next
// keyword. Tokens it had already added to out stay there.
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

// The copy has the same indexes and flags as the original; only the codes change. Handlers can
// therefore compare in upper and take the text from letters at the same position.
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

// The tokens kept so far, disjoint, by their first letter. A finder's tokens are checked against those of the
// finders before it and against its own kept before them, and merged in when the finder is done, so that keeping
// a page's tokens reads each kept one a few times per finder.
class DisjointTokens
{
public:
    bool Overlaps(const CDFToken& token) const { return Overlaps(m_kept, token) || Overlaps(m_finders, token); }
    // The token must have passed Overlaps first, as nothing is checked here.
    void Keep(std::unique_ptr<CDFToken> token)
    {
        // Braces evaluate from left to right, so low and high are read before the token is moved
        // away.
        Entry entry{token->low, token->high, std::move(token)};
        // Tokens that arrive in text order are simply appended; one that begins earlier is
        // inserted at its place, because Overlaps searches this list by halving.
        if (m_finders.empty() || m_finders.back().low < entry.low)
            m_finders.push_back(std::move(entry));
        else
            m_finders.insert(std::upper_bound(m_finders.begin(), m_finders.end(), entry.low, LowBefore{}),
                             std::move(entry));
    }
    // Takes in the tokens kept from the finder that ran last.
    void EndFinder()
    {
        // Kept as an offset, since the insertion may reallocate and invalidate iterators. Both
        // halves are already sorted by low, which inplace_merge requires.
        const auto middle = static_cast<std::ptrdiff_t>(m_kept.size());
        m_kept.insert(m_kept.end(), std::make_move_iterator(m_finders.begin()),
                      std::make_move_iterator(m_finders.end()));
        m_finders.clear();
        std::inplace_merge(m_kept.begin(), m_kept.begin() + middle, m_kept.end(), LowBefore{});
    }
    // Hands the tokens over in text order, whichever finder they came from, and leaves the object
    // empty.
    void MoveTo(TokenList& out)
    {
        EndFinder();
        for (auto& entry : m_kept)
            out.push_back(std::move(entry.token));
        m_kept.clear();
    }

private:
    struct Entry
    {
        int low = 0;
        int high = 0;
        std::unique_ptr<CDFToken> token;
    };
    // The three forms serve three algorithms: merging compares two entries, upper_bound passes the
    // position first and lower_bound passes it second.
    struct LowBefore
    {
        bool operator()(const Entry& a, const Entry& b) const { return a.low < b.low; }
        bool operator()(int low, const Entry& b) const { return low < b.low; }
        bool operator()(const Entry& a, int low) const { return a.low < low; }
    };

    static bool Overlaps(const std::vector<Entry>& entries, const CDFToken& token)
    {
        // The entries are sorted and disjoint, so only the neighbours on either side of token.low
        // can overlap. high is one past the last letter: with 0 to 5 and 10 to 15 kept, a token
        // from 5 to 10 fits between them, while one from 4 to 6 meets the first.
        const auto next = std::lower_bound(entries.begin(), entries.end(), token.low, LowBefore{});
        if (next != entries.end() && next->low < token.high)
            return true;
        return next != entries.begin() && std::prev(next)->high > token.low;
    }

    std::vector<Entry> m_kept;
    std::vector<Entry> m_finders; // the last finder's, kept while it runs
};

// Also refuses an empty token. With a count of 10, 8 to 10 is accepted and 10 to 10 is not.
bool IsWithin(const CDFToken& token, int count)
{
    return token.low >= 0 && token.low < token.high && token.high <= count;
}

} // namespace

void CWordsFinder::AddKeyword(const DF_KEYWORD& keyword)
{
    // The order of adding matters: Scan tries the keywords in this order at each letter, and the
    // first whose handler accepts wins.
    m_keywords.push_back(keyword);
}

int CWordsFinder::Search(DF_PLETTER upper, DF_PLETTER letters, int len, const CDFToken& prototype, TokenList& out) const
{
    // Tokens added to out before a failure remain there.
    return RunAndWarn(SearchFailures, __LINE__, [&] { Scan(upper, letters, len, prototype, out); });
}

void CWordsFinder::Scan(DF_PLETTER upper, DF_PLETTER letters, int len, const CDFToken& prototype, TokenList& out) const
{
    auto made = NewMatchRecords(m_keywords);
    auto& records = made.records;
    // The end of the last accepted token, which handlers receive so that a scan backwards can stop
    // there.
    int lastEnd = 0;
    for (int i = 0; i < len; ++i)
    {
        for (auto& record : records)
        {
            if (!Advance(record, upper[i].code, i))
                continue;
            // Set anew at each completion, because handlers may move first and last in the record.
            record.last = i;
            const int resume = CallHandler(upper, letters, lastEnd, len, record, prototype, out);
            if (resume == 0)
                continue;
            // resume is one past the token's last letter. If a keyword completes at letter 11 and
            // the handler returns 20, i becomes 19 and the loop goes on at 20.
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
                                       // An end at or before begin gives 0, and the finders then
                                       // scan nothing.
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
                                           // The first failure is the one reported; later finders
                                           // still run, and what the failed one had found is still
                                           // used.
                                           if (result == DF_RESULT_OK)
                                               result = searched;
                                           for (auto& token : found)
                                           {
                                               // With keepAll, tokens go out finder by finder,
                                               // without the range and overlap checks.
                                               if (keepAll)
                                                   out.push_back(std::move(token));
                                               else if (IsWithin(*token, count) && !kept.Overlaps(*token))
                                                   kept.Keep(std::move(token));
                                           }
                                           // The order of kinds is thus their priority: a token
                                           // from 10 to 20 of an earlier finder shuts out a later
                                           // finder's from 15 to 30.
                                           kept.EndFinder();
                                       }
                                       // Reached only when nothing threw: after a failure in this
                                       // body, the disjoint tokens are not delivered.
                                       kept.MoveTo(out);
                                   });
    // A finder's own failure takes precedence over one raised around the searches.
    return result != DF_RESULT_OK ? result : failure;
}
