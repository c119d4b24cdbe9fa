/*
 * Finds labels such as "1.2.3" by a pattern: a list of slots, where a slot holds alternative
 * elements. AddPatterns puts the pattern in a process-wide store and derives the keywords from its
 * first slot, so the two change together. At a keyword the handler takes the stored pattern and
 * runs a scan that follows the possible readings side by side, letter by letter. The scan keeps
 * the readings that reach furthest and hands over a token for each, so an ambiguous label can
 * yield several.
 */
#include "Formatter/DFormat/Tokens/DFNumberingFinder.h"

#include "Formatter/DFormat/Tokens/DFCharClasses.h"

#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

namespace
{

constexpr std::u16string_view RomanLower = u"ivxlcdm";
constexpr std::u16string_view RomanUpper = u"IVXLCDM";
constexpr std::u16string_view RomanKeywords = u"CDILMVX"; // the upper-case letters in the order of their codes
constexpr int Alphabet = 26;

// Holds the pattern as an immutable object that Set replaces whole. A reader keeps the one it got
// alive and unchanged, so the lock is needed just for the pointer and not during a scan.
class PatternStore
{
public:
    std::shared_ptr<const CNumberingPattern> Get() const
    {
        const std::lock_guard lock(m_mutex);
        return m_pattern;
    }
    void Set(const CNumberingPattern& pattern)
    {
        const std::lock_guard lock(m_mutex);
        m_pattern = std::make_shared<const CNumberingPattern>(pattern);
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const CNumberingPattern> m_pattern = std::make_shared<const CNumberingPattern>();
};

// Built on first use, so a finder constructed during static initialisation can already use it.
PatternStore& Store()
{
    static PatternStore store;
    return store;
}

// The first slot is a bare number and the three after it demand a "." first. "1.2.3.4.5" therefore
// ends after the 4, since no slot is left for a fifth number.
CNumberingPattern MultiLevelDecimal()
{
    constexpr int Levels = 4;
    CNumberingPattern pattern;
    pattern.push_back({CNumberingElement{u"", NK_DECIMAL, 0, u""}});
    for (int level = 1; level < Levels; ++level)
        pattern.push_back({CNumberingElement{u".", NK_DECIMAL, 0, u""}});
    return pattern;
}

bool InSet(std::u16string_view set, uint16_t c)
{
    return set.find(static_cast<char16_t>(c)) != std::u16string_view::npos;
}

bool IsLowerLetter(uint16_t c)
{
    return c >= u'a' && c <= u'z';
}

bool IsUpperLetter(uint16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// Whether a letter can be one of a value of the kind.
bool KindTakes(int kind, uint16_t c)
{
    switch (kind)
    {
    case NK_DECIMAL:
        return c >= u'0' && c <= u'9';
    case NK_ROMAN_LOWER:
        return InSet(RomanLower, c);
    case NK_ROMAN_UPPER:
        return InSet(RomanUpper, c);
    case NK_LETTER_LOWER:
        return IsLowerLetter(c);
    case NK_LETTER_UPPER:
        return IsUpperLetter(c);
    default:
        return false;
    }
}

// One reading of the label in progress. It sits out the letters before position, collects the
// current element's letters in text and gains an entry when that element closes. The element
// pointer leads into the pattern, which must outlive the match.
struct CNumberingMatch
{
    int position = 0;
    std::vector<CNumberingElement> entries;
    std::u16string text;
    size_t slot = 0;
    const CNumberingElement* element = nullptr;
    bool alive = true;
};

struct Letters
{
    DF_PLETTER letters;
    int count;
    int first;

    uint32_t Flags(int i) const { return LetterAt(letters, count, i).flags; }
    bool IsSkip(int i) const { return (Flags(i) & DF_SKIP) != 0; }
    // A letter flagged as a break still belongs to the run; the one after it does not. The letter
    // before first lies outside the label, so its flag does not count.
    bool BreakBefore(int j) const { return j != first && (Flags(j - 1) & DF_BREAK) != 0; }

    // The number of letters the text takes from j, or -1 when it is not there.
    int TextAt(const std::u16string& text, int j) const
    {
        // The result counts skipped letters too: a "." behind one skipped letter gives 2. An empty
        // text gives 0, which is distinct from the -1 of a missing one.
        const int from = j;
        size_t k = 0;
        while (k < text.size() && j < count && !BreakBefore(j))
        {
            if (IsSkip(j) && ++j >= count)
                break;
            if (text[k] != letters[j].code)
                return -1;
            ++j;
            ++k;
        }
        return k == text.size() ? j - from : -1;
    }
};

// Needs a non-empty text, which Close checks first. The result keeps the low 16 bits, so decimal
// 65537 gives 1. A literal gives its own character.
uint16_t ValueOf(const CNumberingMatch& match)
{
    const int kind = match.element->kind;
    unsigned value = 0;
    if (kind == NK_DECIMAL)
        for (char16_t c : match.text)
            value = value * 10U + static_cast<unsigned>(c - u'0');
    else if (kind == NK_ROMAN_LOWER || kind == NK_ROMAN_UPPER)
    {
        std::string numeral;
        // The mask loses nothing, because KindTakes lets only ASCII Roman letters into the text.
        for (char16_t c : match.text)
            numeral.push_back(static_cast<char>(c & 0xFF));
        value = RomanToInt(numeral.c_str());
    }
    else if (kind == NK_LETTER_LOWER || kind == NK_LETTER_UPPER)
    {
        // Repeats count on by whole alphabets: "c" is 2 + 1 = 3 and "cc" is 3 + 26 = 29. The front
        // letter is enough, since TakeLetter admits only repeats of it.
        const char16_t base = kind == NK_LETTER_LOWER ? u'a' : u'A';
        value = static_cast<unsigned>(match.text.front() - base) + 1U +
                static_cast<unsigned>(Alphabet) * static_cast<unsigned>(match.text.size() - 1);
    }
    else
        return match.element->character;
    return static_cast<uint16_t>(value);
}

// Call Start, then Run, then read Best and Tokens. Letters, pattern and prototype are held by
// reference and must outlive the scan.
class LabelScan
{
public:
    LabelScan(const Letters& l, const CNumberingPattern& pattern, const CDFToken& prototype)
        : m_l(l), m_pattern(pattern), m_best(l.first), m_prototype(prototype)
    {
    }

    // A keyword that is the leading text is already consumed, so the value starts behind it.
    // Otherwise the keyword letter belongs to the value and is read again from first.
    void Start(const std::u16string& keyword, int last)
    {
        for (const auto& alternative : m_pattern.front())
        {
            CNumberingMatch match{.element = &alternative};
            if (!alternative.leading.empty() && alternative.leading == keyword)
                match.position = last + 1;
            else if (StartsOnLetter(alternative, keyword))
                match.position = m_l.first;
            else
                continue;
            m_matches.push_back(std::move(match));
        }
    }

    void Run()
    {
        int i = m_l.first;
        for (; i < m_l.count && !m_l.BreakBefore(i) && !m_matches.empty(); ++i)
        {
            // Matches that an alternative starts join from their own position on.
            for (size_t k = 0; k < m_matches.size(); ++k)
                if (m_matches[k].position <= i && !TakeLetter(m_matches[k], i))
                    Close(k, i);
            // Dead matches go only after the pass, because Close works by index and may append
            // matches during it.
            std::erase_if(m_matches, [](const CNumberingMatch& match) { return !match.alive; });
        }
        // At the end of the run no letter is left to refuse, so open elements are closed here,
        // such as the 2 of a "1.2" that ends the letters.
        for (size_t k = 0; k < m_matches.size(); ++k)
            if (m_matches[k].alive)
                Close(k, i);
        m_matches.clear();
    }

    int Best() const { return m_best; }
    TokenList& Tokens() { return m_tokens; }

private:
    bool StartsOnLetter(const CNumberingElement& alternative, const std::u16string& keyword) const
    {
        if (alternative.kind == NK_LITERAL)
            return keyword.size() == 1 && keyword[0] == alternative.character;
        if (alternative.kind == NK_DECIMAL)
            return keyword.size() == 1 && keyword[0] >= u'0' && keyword[0] <= u'9';
        // Roman and letter keywords are registered in upper case only, so the keyword cannot tell
        // "a" from "A"; the letter itself decides.
        return KindTakes(alternative.kind, m_l.letters[m_l.first].code);
    }

    // False means that the letter ends the element. Skipped letters pass without entering the
    // text. A literal takes one letter and a letter kind only repeats of its first, so "aa" goes
    // on while "ab" stops at the b.
    bool TakeLetter(CNumberingMatch& match, int i) const
    {
        if (m_l.IsSkip(i))
            return true;
        const uint16_t c = m_l.letters[i].code;
        const int kind = match.element->kind;
        bool takes = false;
        if (kind == NK_LITERAL)
            takes = match.text.empty() && c == match.element->character;
        else if (kind == NK_LETTER_LOWER || kind == NK_LETTER_UPPER)
            takes = KindTakes(kind, c) && (match.text.empty() || match.text.front() == c);
        else
            takes = KindTakes(kind, c);
        if (takes)
        {
            match.text.push_back(static_cast<char16_t>(c));
            match.position = i;
        }
        return takes;
    }

    // Closes the match's element at the first letter it did not take.
    void Close(size_t k, int i)
    {
        auto& match = m_matches[k];
        const int trailing = m_l.TextAt(match.element->trailing, i);
        if (trailing < 0 || match.text.empty())
        {
            match.alive = false;
            return;
        }
        auto entry = *match.element;
        // The entry is a copy of the pattern's element whose character field now carries the value
        // read.
        entry.character = ValueOf(match);
        match.entries.push_back(entry);
        // Cleared before NextElement, so that the copies made there also start their element
        // empty.
        match.text.clear();
        const int p = i + trailing;
        // In "1.2 " with the default pattern, the 1 closes at the "." and the match moves on to
        // position 2. The 2 closes at the space, where no "." follows, so the token gets entries 1
        // and 2 and high 3.
        if (++match.slot == m_pattern.size() || !NextElement(k, p))
        {
            // Indexed afresh: NextElement can grow the vector, after which the reference above
            // must not be used.
            m_matches[k].position = p;
            m_matches[k].alive = false;
            MakeToken(m_matches[k], i);
        }
    }

    // Moves the match on to the first alternative of its slot that fits at p; further ones start matches of
    // their own. False when none fits.
    bool NextElement(size_t k, int p)
    {
        bool fitted = false;
        const auto& slot = m_pattern[m_matches[k].slot];
        for (const auto& alternative : slot)
        {
            const int taken = alternative.leading.empty() ? 0 : m_l.TextAt(alternative.leading, p);
            if (taken < 0)
                continue;
            if (!fitted)
            {
                m_matches[k].element = &alternative;
                m_matches[k].position = p + taken;
                fitted = true;
                continue;
            }
            // The copy shares the entries and slot so far and differs only in element and
            // position. Run reaches it in the same pass.
            CNumberingMatch copy = m_matches[k];
            copy.element = &alternative;
            copy.position = p + taken;
            m_matches.push_back(std::move(copy));
        }
        return fitted;
    }

    void MakeToken(const CNumberingMatch& match, int i)
    {
        // Within a run i never falls, so a greater i means a longer label and the shorter ones are
        // dropped. Equal ends stay together: with lower-case Roman and letter alternatives in a
        // single slot, "i" gives a token with 1 and one with 9.
        if (i > m_best)
        {
            m_tokens.clear();
            m_best = i;
        }
        auto t = CloneAs<CDFNumberingToken>(m_prototype);
        if (t == nullptr)
            return;
        t->low = m_l.first;
        t->high = i;
        t->entries = match.entries;
        m_tokens.push_back(std::move(t));
    }

    const Letters& m_l;
    const CNumberingPattern& m_pattern;
    int m_best;
    const CDFToken& m_prototype;
    std::vector<CNumberingMatch> m_matches;
    TokenList m_tokens;
};

int OnLabelKeyword(DF_PLETTER, DF_PLETTER letters, int, int len, DF_MATCHING& m, const CDFToken& prototype,
                   TokenList& out)
{
    // This pointer keeps the pattern alive while matches point into it, even if AddPatterns
    // replaces the stored one meanwhile.
    const auto pattern = Store().Get();
    // Start reads the first slot, so an empty pattern has to leave here.
    if (pattern->empty())
        return 0;
    const Letters l{letters, len, m.first};
    LabelScan scan(l, *pattern, prototype);
    scan.Start(*m.word, m.last);
    scan.Run();
    if (scan.Tokens().empty())
        return 0;
    for (auto& token : scan.Tokens())
        out.push_back(std::move(token));
    return scan.Best();
}

} // namespace

// The pattern is shared, so constructing a finder sets it for other finders too.
CNumberingFinder::CNumberingFinder()
{
    const auto pattern = MultiLevelDecimal();
    AddPatterns(&pattern);
}

// Null changes nothing. An empty pattern is stored and leaves the finder without keywords.
void CNumberingFinder::AddPatterns(const CNumberingPattern* pattern)
{
    if (pattern == nullptr)
        return;
    Store().Set(*pattern);
    ClearKeywords();
    if (pattern->empty())
        return;
    // Several alternatives may be of one kind; the flags keep its letters from being registered
    // again.
    bool digits = false;
    bool roman = false;
    bool letters = false;
    for (const auto& alternative : pattern->front())
    {
        if (!alternative.leading.empty())
            AddKeyword(DF_KEYWORD{alternative.leading, OnLabelKeyword});
        else if (alternative.kind == NK_LITERAL)
            AddKeyword(DF_KEYWORD{std::u16string(1, static_cast<char16_t>(alternative.character)), OnLabelKeyword});
        else if (alternative.kind == NK_DECIMAL && !std::exchange(digits, true))
            for (char16_t c = u'0'; c <= u'9'; ++c)
                AddKeyword(DF_KEYWORD{std::u16string(1, c), OnLabelKeyword});
        else if ((alternative.kind == NK_ROMAN_LOWER || alternative.kind == NK_ROMAN_UPPER) &&
                 !std::exchange(roman, true))
            for (char16_t c : RomanKeywords)
                AddKeyword(DF_KEYWORD{std::u16string(1, c), OnLabelKeyword});
        else if ((alternative.kind == NK_LETTER_LOWER || alternative.kind == NK_LETTER_UPPER) &&
                 !std::exchange(letters, true))
            for (char16_t c = u'A'; c <= u'Z'; ++c)
                AddKeyword(DF_KEYWORD{std::u16string(1, c), OnLabelKeyword});
    }
}

CNumberingFinder& NumberingFinder()
{
    static CNumberingFinder finder;
    return finder;
}

const CWordsFinder* CDFNumberingToken::GetFinder() const
{
    return &NumberingFinder();
}

// Accepts both cases; other characters give 0 and so add nothing to a numeral.
int RomanDigitValue(char c)
{
    switch (c)
    {
    case 'I':
    case 'i':
        return 1;
    case 'V':
    case 'v':
        return 5;
    case 'X':
    case 'x':
        return 10;
    case 'L':
    case 'l':
        return 50;
    case 'C':
    case 'c':
        return 100;
    case 'D':
    case 'd':
        return 500;
    case 'M':
    case 'm':
        return 1000;
    default:
        return 0;
    }
}

// A digit before a greater one is subtracted: "XIV" runs 10, 9, 14. In "IV" the unsigned value
// wraps below zero for a moment and comes back to 4. The order of digits is not checked, and null
// or empty gives 0.
unsigned RomanToInt(const char* numeral)
{
    unsigned value = 0;
    for (; numeral != nullptr && *numeral != 0; ++numeral)
    {
        const auto digit = static_cast<unsigned>(RomanDigitValue(*numeral));
        const bool subtract = numeral[1] != 0 && RomanDigitValue(numeral[1]) > RomanDigitValue(*numeral);
        value = subtract ? value - digit : value + digit;
    }
    return value;
}
