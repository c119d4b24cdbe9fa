#include "Formatter/DFormat/Tokens/DFUrlFinder.h"

#include "Formatter/DFormat/Tokens/DFCharClasses.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace
{

struct Scheme
{
    std::u16string_view keyword;
    DF_PATH_VALIDATOR validator;
    std::u16string_view prefix;
};

constexpr std::array<Scheme, 9> Schemes = {{
    {u"HTTP://", ValidateGenericPath, u"http://"},
    {u"FTP://", ValidateGenericPath, u"ftp://"},
    {u"FILE://", ValidateGenericPath, u"file://"},
    {u"PROSPERO://", ValidateGenericPath, u"prospero://"},
    {u"\\\\", ValidateGenericPath, u"\\\\"},
    {u"GOPHER://", ValidateGopherPath, u"gopher://"},
    {u"NNTP://", ValidateNntpPath, u"nntp://"},
    {u"TELNET://", ValidateTelnetPath, u"telnet://"},
    {u"WAIS://", ValidateWaisPath, u"wais://"},
}};

// Host names that begin an address by themselves, even after a "." or "@".
constexpr std::array<std::u16string_view, 2> HostPrefixes = {u"WWW", u"FTP"};
// The tail word after a "." or "@" is read up to this many letters past its start.
constexpr int TailWordReach = 3;
// Above this many labels a bare address needs no known top-level word.
constexpr int BareAddressMinLabels = 6;

bool IsBreakAt(DF_PLETTER letters, int len, int i)
{
    return (LetterAt(letters, len, i).flags & DF_BREAK) != 0;
}

bool IsSkipAt(DF_PLETTER letters, int len, int i)
{
    return (LetterAt(letters, len, i).flags & DF_SKIP) != 0;
}

template <int Row>
int SchemeAction(DF_PLETTER upper, DF_PLETTER letters, int, int len, DF_MATCHING& m, const CDFToken& prototype,
                 TokenList& out)
{
    CUrlToken work;
    work.low = m.first;
    if (ParseUrl(upper, letters, len, m, work, Schemes[Row].validator, 0) == 0)
        return 0;
    auto t = CloneAs<CUrlToken>(prototype);
    if (t == nullptr)
        return 0;
    t->low = work.low;
    t->high = work.high;
    t->url = std::u16string(Schemes[Row].prefix) + work.url;
    out.push_back(std::move(t));
    return work.high;
}

// Reads the address after a mail keyword up to a break, a second space or a letter that no path holds; one space
// is allowed before a ".". The address text leaves out spaces and skipped letters.
int ReadMailAddress(DF_PLETTER letters, int len, DF_MATCHING& m, const CDFToken& prototype, TokenList& out,
                    std::u16string_view prefix)
{
    if (LetterAt(letters, len, m.last + 1).code == u' ' && !IsBreakAt(letters, len, m.last + 1))
        ++m.last;
    bool pendingSpace = false;
    bool empty = true;
    int i = m.last + 1;
    for (; !IsBreakAt(letters, len, i); ++i)
    {
        if (IsSkipAt(letters, len, i))
            continue;
        const uint16_t c = letters[i].code;
        if (c == u' ' && !pendingSpace)
        {
            pendingSpace = true;
            continue;
        }
        if (!IsPathChar(c) || (pendingSpace && c != u'.'))
            break;
        pendingSpace = false;
        empty = false;
    }
    if (pendingSpace)
        --i;
    if (empty)
        return 0;
    auto t = CloneAs<CUrlToken>(prototype);
    if (t == nullptr)
        return 0;
    t->low = m.first;
    t->high = i;
    t->url = prefix;
    for (int j = m.last + 1; j < i; ++j)
        if (!IsSkipAt(letters, len, j) && letters[j].code != u' ')
            t->url.push_back(static_cast<char16_t>(letters[j].code));
    out.push_back(std::move(t));
    return i;
}

int MailAction(DF_PLETTER, DF_PLETTER letters, int, int len, DF_MATCHING& m, const CDFToken& prototype, TokenList& out)
{
    return ReadMailAddress(letters, len, m, prototype, out, u"mailto:");
}

int NewsAction(DF_PLETTER, DF_PLETTER letters, int, int len, DF_MATCHING& m, const CDFToken& prototype, TokenList& out)
{
    return ReadMailAddress(letters, len, m, prototype, out, u"news:");
}

// The first letters after a "." or "@", upper case, up to a full stop or a letter no host holds.
std::u16string TailWord(DF_PLETTER upper, DF_PLETTER letters, int len, int tail)
{
    std::u16string word;
    for (int i = tail; i <= tail + TailWordReach && !IsBreakAt(letters, len, i); ++i)
    {
        if (IsSkipAt(letters, len, i))
            continue;
        const uint16_t c = letters[i].code;
        if (c == u'.' || !(IsLetterOrDigitChar(c) || IsTailChar(c)))
            break;
        word.push_back(static_cast<char16_t>(upper[i].code));
    }
    return word;
}

bool IsHostPrefix(const std::u16string& word)
{
    return std::ranges::any_of(HostPrefixes, [&](std::u16string_view prefix) { return word == prefix; });
}

std::u16string_view BarePrefix(int found, const std::u16string& url)
{
    if ((found & URL_HAS_PASSWORD) != 0)
        return u"ftp://";
    if ((found & URL_HAS_USER) != 0)
        return u"mailto:";
    if (url.find(u"ftp.") != std::u16string::npos)
        return u"ftp://";
    if (url.find(u"gopher") != std::u16string::npos)
        return u"gopher://";
    return u"http://";
}

// Scans back from from, down to lastEnd, for the letter before an address: a "." after another one, or a letter
// that no address holds. With resumeAt, the scan gives nothing once it passes that letter.
std::optional<int> ScanAddressStart(DF_PLETTER letters, int from, int lastEnd, int resumeAt)
{
    uint16_t later = 0;
    for (int j = from; j > lastEnd - 1; --j)
    {
        if (resumeAt >= 0 && j < resumeAt)
            return std::nullopt;
        const uint16_t c = letters[j].code;
        if (c == u'.' && later == u'.')
            return j + 1;
        if (!IsLetterOrDigitChar(c) && (!IsTailChar(c) || c == u'(' || c == u')' || c == u','))
            return j;
        later = c;
    }
    if (resumeAt >= 0 && lastEnd - 1 < resumeAt)
        return std::nullopt;
    return lastEnd - 1;
}

// Where the address around the keyword at k begins: at a host prefix after it, else as far back as the letters
// of an address reach. -1 when there is none.
int BareAddressStart(DF_PLETTER upper, DF_PLETTER letters, int lastEnd, int len, DF_MATCHING& m)
{
    const int k = m.first;
    const int tail = LetterAt(letters, len, k + 1).code == u' ' ? k + 2 : k + 1;
    if (IsHostPrefix(TailWord(upper, letters, len, tail)))
        return tail;
    if (k == 0)
        return -1;
    auto& memo = *m.memo;
    // A scan that reaches the letter where the last one began goes on as that one did.
    const bool resumes = memo.scanBound == lastEnd && memo.scanFrom >= 0 && memo.scanFrom <= k - 1;
    const auto found = ScanAddressStart(letters, k - 1, lastEnd, resumes ? memo.scanFrom : -1);
    if (found.has_value() || !resumes)
        memo.scanResult = found.value_or(lastEnd - 1);
    memo.scanFrom = k - 1;
    memo.scanBound = lastEnd;
    return memo.scanResult + 1;
}

int BareAddressAction(DF_PLETTER upper, DF_PLETTER letters, int lastEnd, int len, DF_MATCHING& m,
                      const CDFToken& prototype, TokenList& out)
{
    const int start = BareAddressStart(upper, letters, lastEnd, len, m);
    // The same start reads the same letters: an address refused there is refused again.
    if (start < 0 || start == m.memo->refusedStart)
        return 0;
    m.first = start;
    m.last = start - 1;
    CUrlToken work;
    work.low = start;
    const int found = ParseUrl(upper, letters, len, m, work, ValidateGenericPath, BareAddressMinLabels);
    if (found == 0)
    {
        m.memo->refusedStart = start;
        return 0;
    }
    auto t = CloneAs<CUrlToken>(prototype);
    if (t == nullptr)
        return 0;
    t->low = work.low;
    t->high = work.high;
    t->url = std::u16string(BarePrefix(found, work.url)) + work.url;
    out.push_back(std::move(t));
    return work.high;
}

} // namespace

CUrlFinder::CUrlFinder()
{
    auto addScheme = [this](int row, DF_ACTION action) {
        AddKeyword(DF_KEYWORD{std::u16string(Schemes[row].keyword), action});
    };
    addScheme(0, SchemeAction<0>);
    addScheme(1, SchemeAction<1>);
    addScheme(2, SchemeAction<2>);
    addScheme(3, SchemeAction<3>);
    addScheme(4, SchemeAction<4>);
    addScheme(5, SchemeAction<5>);
    AddKeyword(DF_KEYWORD{u"MAILTO:", MailAction});
    AddKeyword(DF_KEYWORD{u"E-MAIL:", MailAction});
    AddKeyword(DF_KEYWORD{u"EMAIL:", MailAction});
    AddKeyword(DF_KEYWORD{u"MAIL:", MailAction});
    AddKeyword(DF_KEYWORD{u"NEWS:", NewsAction});
    AddKeyword(DF_KEYWORD{u"@", BareAddressAction});
    AddKeyword(DF_KEYWORD{u".", BareAddressAction});
    addScheme(6, SchemeAction<6>);
    addScheme(7, SchemeAction<7>);
    addScheme(8, SchemeAction<8>);
}

const CUrlFinder& UrlFinder()
{
    static const CUrlFinder finder;
    return finder;
}

const CWordsFinder* CUrlToken::GetFinder() const
{
    return &UrlFinder();
}

int FindAddressStart(DF_PLETTER letters, int from, int lastEnd)
{
    return ScanAddressStart(letters, from, lastEnd, -1).value_or(lastEnd - 1);
}
