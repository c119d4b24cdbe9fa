#include "Formatter/DFormat/Tokens/DFDateFinder.h"

#include "Formatter/DFormat/Tokens/DFCharClasses.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>

namespace
{

// The patterns of the process, in list order, indexed by the separator that ends their first element. A table
// is never changed once published: adaptation publishes a new one, and a search keeps the one it read.
struct PatternTable
{
    std::vector<std::shared_ptr<const CDatePattern>> patterns;
    std::map<std::u16string, std::vector<const CDatePattern*>> byFirstSeparator;
};

std::shared_ptr<const PatternTable> MakeTable(std::vector<std::shared_ptr<const CDatePattern>> patterns)
{
    auto table = std::make_shared<PatternTable>();
    table->patterns = std::move(patterns);
    for (const auto& pattern : table->patterns)
        if (!pattern->elements.empty())
            table->byFirstSeparator[pattern->elements.front().separator].push_back(pattern.get());
    return table;
}

class PatternStore
{
public:
    std::shared_ptr<const PatternTable> Table() const
    {
        const std::lock_guard lock(m_mutex);
        return m_table;
    }

    void Install(const bool* adapt, const std::vector<CDatePattern>* patterns)
    {
        const std::lock_guard lock(m_mutex);
        if (adapt != nullptr)
            m_adapt = *adapt;
        if (patterns != nullptr)
        {
            std::vector<std::shared_ptr<const CDatePattern>> list;
            for (const auto& pattern : *patterns)
                list.push_back(std::make_shared<const CDatePattern>(pattern));
            m_table = MakeTable(std::move(list));
            m_promoted = 0;
        }
    }

    // Puts a copy of the pattern at the front of the list, in place of the copy that an earlier date of the same
    // pattern put there.
    void Promote(const CDatePattern& pattern)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_adapt || m_table == nullptr)
            return;
        auto list = m_table->patterns;
        const auto promotedEnd = list.begin() + static_cast<std::ptrdiff_t>(m_promoted);
        const auto same = std::find_if(
            list.begin(), promotedEnd,
            [&](const auto& copy) { return !DatePatternLess(*copy, pattern) && !DatePatternLess(pattern, *copy); });
        if (same != promotedEnd)
            list.erase(same);
        else
            ++m_promoted;
        list.insert(list.begin(), std::make_shared<const CDatePattern>(pattern));
        m_table = MakeTable(std::move(list));
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const PatternTable> m_table = MakeTable({});
    size_t m_promoted = 0; // the copies at the front of the list
    bool m_adapt = true;
};

PatternStore& Patterns()
{
    static PatternStore store;
    return store;
}

// Values of digit texts saturate here, far above any bound a kind sets.
constexpr int ValueCap = 1'000'000;
// Element texts longer than the longest word of a vocabulary cannot be a name.
constexpr int MaxNameLength = 12;
constexpr int MaxSmallField = 255; // fields kept in 8 bits

// One running attempt of one pattern.
struct CDateMatch
{
    uint16_t found = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int weekday = 0;
    int ampm = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int tenths = 0;
    int position = 0;
    // The current element's text, upper case; only its first MaxNameLength characters are kept.
    std::array<char16_t, MaxNameLength> text{};
    int length = 0;
    int value = 0;
    bool allDigits = true;
    const CDatePattern* pattern = nullptr;
    size_t element = 0;
    bool alive = true;

    const CDatePatternElement& Current() const { return pattern->elements[element]; }
    std::u16string Text() const { return {text.data(), static_cast<size_t>(std::min(length, MaxNameLength))}; }
};

struct Letters
{
    DF_PLETTER upper;
    DF_PLETTER letters;
    int count;

    bool IsBreak(int i) const { return (LetterAt(letters, count, i).flags & DF_BREAK) != 0; }
    bool IsSkip(int i) const { return (LetterAt(letters, count, i).flags & DF_SKIP) != 0; }
    // No letter from i on may join an element that began at s over a break.
    bool BreakBefore(int i, int s) const { return i != s && IsBreak(i - 1); }
};

// The bound of a digit kind's value, the number of digits it needs (0: any), and whether a value below 10 must
// be written with one digit.
struct DigitRule
{
    int max;
    int digits;
    bool singleBelowTen;
};

constexpr int NoBound = ValueCap;

bool DigitRuleOf(int kind, DigitRule& rule)
{
    switch (kind)
    {
    case DE_TENTHS:
        rule = {9, 0, false};
        return true;
    case DE_SECOND:
    case DE_MINUTE:
        rule = {59, 0, true};
        return true;
    case DE_SECOND_2:
    case DE_MINUTE_2:
        rule = {59, 2, false};
        return true;
    case DE_HOUR_12:
    case DE_MONTH:
        rule = {12, 0, true};
        return true;
    case DE_HOUR_12_2:
    case DE_MONTH_2:
        rule = {12, 2, false};
        return true;
    case DE_HOUR_24:
        rule = {24, 0, true};
        return true;
    case DE_HOUR_24_2:
        rule = {24, 2, false};
        return true;
    case DE_DAY:
        rule = {MaxSmallField, 0, true};
        return true;
    case DE_DAY_2:
    case DE_YEAR_2:
        rule = {NoBound, 2, false};
        return true;
    case DE_YEAR_4:
        rule = {NoBound, 4, false};
        return true;
    default:
        return false;
    }
}

bool IsNameKind(int kind)
{
    return kind == DE_AMPM || kind == DE_MONTH_ABBREVIATION || kind == DE_MONTH_NAME || kind == DE_WEEKDAY;
}

// False once the element's text can no longer satisfy its kind, whatever letters follow.
bool CanStillAccept(const CDateMatch& match)
{
    const int kind = match.Current().kind;
    if (IsNameKind(kind))
        return match.length <= MaxNameLength;
    DigitRule rule{};
    if (!DigitRuleOf(kind, rule))
        return true;
    return match.allDigits && match.value <= rule.max && (rule.digits == 0 || match.length <= rule.digits);
}

bool AcceptDigits(const CDateMatch& match, const DigitRule& rule)
{
    constexpr int Ten = 10;
    if (!match.allDigits || match.value > rule.max)
        return false;
    if (rule.digits != 0)
        return match.length == rule.digits;
    return !(rule.singleBelowTen && match.value < Ten && match.length != 1);
}

// Applies the element's kind to its text; sets the field it reads.
bool AcceptElement(CDateMatch& match)
{
    const int kind = match.Current().kind;
    const CDateKeywords* words = match.pattern->vocabulary;
    int number = 0;
    DigitRule rule{};
    if (DigitRuleOf(kind, rule) && !AcceptDigits(match, rule))
        return false;
    switch (kind)
    {
    case DE_AMPM:
        if (words == nullptr || !words->FindAmPmText(match.Text(), number))
            return false;
        match.ampm = number - 1;
        match.found |= DF_DATE_AMPM;
        return true;
    case DE_TENTHS:
        match.tenths = match.value;
        match.found |= DF_DATE_TENTHS;
        return true;
    case DE_SECOND:
    case DE_SECOND_2:
        match.second = match.value;
        match.found |= DF_DATE_SECOND;
        return true;
    case DE_MINUTE:
    case DE_MINUTE_2:
        match.minute = match.value;
        match.found |= DF_DATE_MINUTE;
        return true;
    case DE_HOUR_12:
    case DE_HOUR_12_2:
    case DE_HOUR_24:
    case DE_HOUR_24_2:
    case DE_HOURS:
        match.hour = match.value;
        match.found |= DF_DATE_HOUR;
        return true;
    case DE_MONTH:
    case DE_MONTH_2:
        match.month = match.value;
        match.found |= DF_DATE_MONTH;
        return true;
    case DE_MONTH_ABBREVIATION:
    case DE_MONTH_NAME:
    {
        const bool known =
            words != nullptr && (kind == DE_MONTH_NAME ? words->FindMonthName(match.Text(), number)
                                                       : words->FindMonthAbbreviation(match.Text(), number));
        if (!known)
            return false;
        match.month = number;
        match.found |= DF_DATE_MONTH;
        return true;
    }
    case DE_DAY:
    case DE_DAY_2:
        match.day = match.value;
        match.found |= DF_DATE_DAY;
        return true;
    case DE_WEEKDAY:
        if (words == nullptr || !words->FindWeekdayName(match.Text(), number))
            return false;
        match.weekday = number - 1;
        match.found |= DF_DATE_WEEKDAY;
        return true;
    case DE_YEAR_2:
    case DE_YEAR_4:
        match.year = match.value;
        match.found |= DF_DATE_YEAR;
        return true;
    default:
        return false;
    }
}

void Append(CDateMatch& match, const Letters& l, int i)
{
    constexpr int Ten = 10;
    if (match.length < MaxNameLength)
        match.text[match.length] = static_cast<char16_t>(l.upper[i].code);
    ++match.length;
    match.position = i;
    const uint16_t code = l.letters[i].code;
    if (IsDigitChar(code) && match.allDigits)
        match.value = std::min(match.value * Ten + (code - u'0'), ValueCap);
    else
        match.allDigits = false;
}

enum class Close
{
    NotHere,  // the element's separator is not at this letter
    Refused,  // the element's text breaks its kind
    Accepted, // the element is read; the match goes on with the next or is complete
};

// Length of the separator found at i, or -1 when it is not there.
int SeparatorAt(const std::u16string& separator, const Letters& l, int s, int i)
{
    size_t k = 0;
    int j = i;
    while (k < separator.size() && j < l.count && !l.BreakBefore(j, s))
    {
        if (l.IsSkip(j))
        {
            ++j;
            if (j >= l.count)
                return -1;
        }
        if (separator[k] != l.letters[j].code)
            return -1;
        ++j;
        ++k;
    }
    return k == separator.size() ? j - i : -1;
}

// The last element ends at the first letter from i that is no letter or digit, after a break or at the end. A
// break letter is still read: a date's last digit may carry the break.
bool EndsWord(const Letters& l, int s, int i)
{
    for (int j = i; j < l.count && !l.BreakBefore(j, s); ++j)
        if (!l.IsSkip(j))
            return !IsLetterOrDigitChar(l.letters[j].code);
    return true;
}

Close MatchPattern(const Letters& l, int s, int i, CDateMatch& match)
{
    const auto& separator = match.Current().separator;
    int consumed = 0;
    if (separator.empty())
    {
        if (!EndsWord(l, s, i))
            return Close::NotHere;
    }
    else if ((consumed = SeparatorAt(separator, l, s, i)) < 0)
        return Close::NotHere;
    if (match.length == 0 || !AcceptElement(match))
        return Close::Refused;
    match.length = 0;
    match.value = 0;
    match.allDigits = true;
    match.position = i + consumed;
    ++match.element;
    return Close::Accepted;
}

// The word in front of the separator at first: letters and digits back to a break or another letter.
int DateStart(const Letters& l, int first, int lastEnd)
{
    int j = first - 1;
    for (; j >= lastEnd; --j)
    {
        if (l.IsBreak(j))
            break;
        if (!l.IsSkip(j) && !IsLetterOrDigitChar(l.letters[j].code))
            break;
    }
    return j + 1;
}

class DateScan
{
public:
    DateScan(const Letters& l, int s, const CDFToken& prototype) : m_l(l), m_s(s), m_best(s), m_prototype(prototype) {}

    void Start(const std::vector<const CDatePattern*>& patterns)
    {
        for (const CDatePattern* pattern : patterns)
            m_matches.push_back(CDateMatch{.position = m_s, .pattern = pattern});
    }

    void Run()
    {
        int i = m_s;
        for (; i < m_l.count && !m_l.BreakBefore(i, m_s) && !m_matches.empty(); ++i)
        {
            for (auto& match : m_matches)
                if (match.position <= i)
                    StepMatch(match, i);
            std::erase_if(m_matches, [](const CDateMatch& match) { return !match.alive; });
        }
        CloseAt(i);
    }

    int Best() const { return m_best; }
    TokenList& Tokens() { return m_tokens; }

private:
    void StepMatch(CDateMatch& match, int i)
    {
        switch (MatchPattern(m_l, m_s, i, match))
        {
        case Close::NotHere:
            if (!m_l.IsSkip(i))
                Append(match, m_l, i);
            match.alive = CanStillAccept(match);
            break;
        case Close::Refused:
            match.alive = false;
            break;
        case Close::Accepted:
            if (match.element == match.pattern->elements.size())
                Complete(match, i);
            break;
        }
    }

    // Where the scan stopped, matches in their last element close once more; the others end unfinished.
    void CloseAt(int i)
    {
        for (auto& match : m_matches)
            if (match.Current().separator.empty() && MatchPattern(m_l, m_s, i, match) == Close::Accepted)
                Complete(match, i);
        m_matches.clear();
    }

    void Complete(CDateMatch& match, int i)
    {
        match.alive = false;
        constexpr int YearKnown = 1;
        constexpr int MonthKnown = 2;
        constexpr int DayKnown = 4;
        const int mask = ((match.found & DF_DATE_YEAR) != 0 ? YearKnown : 0) |
                         ((match.found & DF_DATE_MONTH) != 0 ? MonthKnown : 0) |
                         ((match.found & DF_DATE_DAY) != 0 ? DayKnown : 0);
        if (!IsValidDate(match.year, match.month, match.day, mask) || i < m_best)
            return;
        MakeToken(match, i);
    }

    void MakeToken(const CDateMatch& match, int i)
    {
        if (i > m_best)
        {
            // A longer reading replaces the shorter ones made so far.
            m_tokens.clear();
            m_best = i;
        }
        auto t = CloneAs<CDFDateToken>(m_prototype);
        if (t == nullptr)
            return;
        t->low = m_s;
        t->high = i;
        t->found = match.found;
        t->year = match.year;
        t->month = static_cast<uint8_t>(match.month);
        t->day = static_cast<uint8_t>(match.day);
        t->weekday = static_cast<uint8_t>(match.weekday);
        t->ampm = static_cast<uint8_t>(match.ampm);
        t->hour = match.hour;
        t->minute = static_cast<uint8_t>(match.minute);
        t->second = static_cast<uint8_t>(match.second);
        t->tenths = static_cast<uint8_t>(match.tenths);
        t->pattern = *match.pattern;
        m_tokens.push_back(std::move(t));
        Patterns().Promote(*match.pattern);
    }

    const Letters& m_l;
    int m_s;
    int m_best;
    const CDFToken& m_prototype;
    std::vector<CDateMatch> m_matches;
    TokenList m_tokens;
};

int OnDateKeyword(DF_PLETTER upper, DF_PLETTER letters, int lastEnd, int len, DF_MATCHING& m, const CDFToken& prototype,
                  TokenList& out)
{
    const Letters l{upper, letters, len};
    const int s = DateStart(l, m.first, lastEnd);
    m.first = s;
    // The table read here stays alive for the whole scan, whatever adaptation publishes meanwhile.
    const auto table = Patterns().Table();
    const auto starting = table->byFirstSeparator.find(*m.word);
    if (starting == table->byFirstSeparator.end())
        return 0;
    DateScan scan(l, s, prototype);
    scan.Start(starting->second);
    scan.Run();
    if (scan.Tokens().empty())
        return 0;
    for (auto& token : scan.Tokens())
        out.push_back(std::move(token));
    return scan.Best();
}

} // namespace

CDateFinder::CDateFinder()
{
    std::vector<CDatePattern> patterns;
    constexpr int Groups = 4;
    for (int group = 0; group < Groups; ++group)
        BuildDatePatterns(patterns, group, EnglishDateWords());
    const bool adapt = true;
    SetPatterns(&adapt, &patterns);
}

void CDateFinder::SetPatterns(const bool* adapt, const std::vector<CDatePattern>* patterns)
{
    Patterns().Install(adapt, patterns);
    std::set<std::u16string> separators;
    for (const auto& pattern : Patterns().Table()->patterns)
        for (const auto& element : pattern->elements)
            if (!element.separator.empty())
                separators.insert(element.separator);
    ClearKeywords();
    for (const auto& separator : separators)
        AddKeyword(DF_KEYWORD{separator, OnDateKeyword});
}

CDateFinder& DateFinder()
{
    static CDateFinder finder;
    return finder;
}

const CWordsFinder* CDFDateToken::GetFinder() const
{
    return &DateFinder();
}
