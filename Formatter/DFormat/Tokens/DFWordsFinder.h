// The keyword word finder that every token finder shares, and FindTokens, the entry the rest of the system calls.
//
// A finder holds keywords, each with a handler. Search walks a run of upper-cased letters, and wherever a keyword's
// characters occur it hands the place to the keyword's handler, which builds a token or refuses. The keyword lists
// are filled when a finder is built and only read afterwards, so one finder may search on several threads at once;
// every search keeps its match records in the call.
#pragma once

#include "Formatter/DFormat/Tokens/DFLetter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// What a handler may remember between its calls within one search (for instance where a refused parse began, so
// that the same parse is not run again). A search keeps one for each handler, shared by the keywords that call it,
// since a handler reads the letters the same way whichever of its keywords completed; new when a search starts.
struct DF_HANDLER_MEMO
{
    // A parse state at one letter: what the address parser's future steps depend on.
    struct ParseStep
    {
        int state = -1;
        int labelBegin = 0;
        int labelEnd = 0;
    };

    // The letters a label spans, high exclusive.
    struct LabelSpan
    {
        int begin = 0;
        int end = 0;
    };
    // Label bounds as the table of dead ends holds them: written before they are read, so left unset when made.
    struct DeadBounds
    {
        int begin;
        int end;
    };
    // How a parse goes on from the "@" after a user name: what it reads from there on does not depend on where the
    // address began, unless a space follows the "@". What the user part adds is only a label before the host's
    // and the length of the address text.
    struct HostOutcome
    {
        bool known = false; // false when a space follows the "@"
        int state = -1;
        size_t labelCount = 0;
        std::vector<LabelSpan> lastLabels; // the last three at most
        size_t textLength = 0;             // of the address text from the "@" on
        bool hasPath = false;
    };

    int scanFrom = -1;
    int scanBound = -1;
    int scanResult = -1;
    int refusedStart = -1;
    // By letter, a parse state from which an earlier parse read on and found no address, its state and its label
    // bounds apart, so that the look-up at every letter a parse reads mostly reads the small table of states; the
    // bounds of a letter are read only where a state was marked. Empty until needed.
    static constexpr int8_t NoDeadState = -1;
    std::vector<int8_t> deadStates;
    std::unique_ptr<DeadBounds[]> deadBounds;
    // By letter, where a run of the letters that a user name or password may hold ends, -1 where not read yet;
    // empty until needed.
    std::vector<int> userRunEnds;
    // The skipped letters, in order; read once, when first needed.
    std::vector<int> skipped;
    bool skippedRead = false;
    // By the position of the "@", once a parse has read on from it.
    std::map<int, HostOutcome> hosts;
};

struct DF_MATCHING;

// A keyword's handler. Called when the keyword's last character matched at index m.last (its first at m.first).
// upper holds the upper-cased codes the keyword matched on, letters the caller's letters at the same places;
// lastEnd is where the last accepted token of this search ended, below which no token may start. To accept, a
// handler appends clones of the prototype to out and returns the index where the search goes on (above 0); to
// refuse it returns 0 and appends nothing.
using DF_ACTION = int (*)(DF_PLETTER upper, DF_PLETTER letters, int lastEnd, int len, DF_MATCHING& m,
                          const CDFToken& prototype, TokenList& out);

struct DF_KEYWORD
{
    std::u16string word;
    DF_ACTION action = nullptr;
};

// The match record of one keyword during one search.
struct DF_MATCHING
{
    const std::u16string* word = nullptr;
    DF_ACTION action = nullptr;
    int length = 0;  // characters in the keyword
    int matched = 0; // characters matched so far
    int last = 0;    // index of the letter that completed the keyword
    int first = 0;   // index of the letter where the current match began
    // The memo of the keyword's handler for this search.
    DF_HANDLER_MEMO* memo = nullptr;
};

// Results of a search and of FindTokens, the codes of the document functions.
inline constexpr int DF_RESULT_OK = 0;
inline constexpr int DF_RESULT_STORE_ERROR = 7;
inline constexpr int DF_RESULT_INTERNAL_ERROR = 38;

class CWordsFinder
{
public:
    CWordsFinder() = default;
    CWordsFinder(const CWordsFinder&) = delete;
    CWordsFinder& operator=(const CWordsFinder&) = delete;

    // Appends a keyword; keywords with letters are given in upper case. The order of addition is the order in
    // which the keywords are tried at each letter.
    void AddKeyword(const DF_KEYWORD& keyword);
    void ClearKeywords() { m_keywords.clear(); }

    // Matches the keywords against the first len letters of upper and calls their handlers. Returns 0 when it ran
    // to the end, 7 after a store error, 38 after any other; a failing handler is warned about and counts as a
    // refusal. Tokens already appended stay in out.
    int Search(DF_PLETTER upper, DF_PLETTER letters, int len, const CDFToken& prototype, TokenList& out) const;

private:
    void Scan(DF_PLETTER upper, DF_PLETTER letters, int len, const CDFToken& prototype, TokenList& out) const;

    std::vector<DF_KEYWORD> m_keywords;
};

// Searches letters[begin, end) for the tokens of every prototype in kinds, in list order, and appends them to out:
// with keepAll every token as found; otherwise without overlaps (a token that shares a letter with one kept before
// is dropped) and ordered by position. Token ranges are relative to the searched letters. Returns 0, or the first
// failure of a search (7 or 38); the tokens found stay in out either way.
int FindTokens(DF_PLETTER letters, int end, const std::vector<const CDFToken*>& kinds, TokenList& out, int begin = 0,
               bool keepAll = false);
