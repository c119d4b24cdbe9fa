#include "Formatter/DFormat/Tokens/DFCharClasses.h"
#include "Formatter/DFormat/Tokens/DFNumberParse.h"

#include <algorithm>

namespace
{

bool IsSeparator(const CNumberConventions& c, uint16_t code)
{
    const auto mark = static_cast<char16_t>(code);
    return c.decimalMarks.Contains(mark) || c.groupMarks.Contains(mark) || c.signMarks.Contains(mark);
}

// The letter after the mark where an amount written after it begins: past a space and a sign.
int AfterMark(NumberLetters& l, int last, const CNumberConventions& c)
{
    const int n = l.Count();
    int i = last + 1;
    auto overSkips = [&]
    {
        while (i < n && l.IsSkip(i))
            ++i;
    };
    overSkips();
    if (i < n && l.Code(i) == u' ')
    {
        l.Skip(i);
        ++i;
        overSkips();
    }
    if (i < n && (l.Code(i) == u' ' || c.signMarks.Contains(static_cast<char16_t>(l.Code(i)))))
    {
        ++i;
        overSkips();
    }
    return i;
}

// The letter before the mark where an amount written before it ends.
int BeforeMark(NumberLetters& l, int first, int lastEnd, const CNumberConventions& c)
{
    int i = first - 1;
    auto overSkips = [&]
    {
        while (i > lastEnd && l.IsSkip(i))
            --i;
    };
    overSkips();
    if (i > lastEnd && l.Code(i) == u' ')
    {
        l.Skip(i);
        --i;
        overSkips();
    }
    if (i >= lastEnd && i >= 0 && (l.Code(i) == u' ' || c.signMarks.Contains(static_cast<char16_t>(l.Code(i)))))
    {
        --i;
        overSkips();
    }
    return i;
}

// The first digit of the amount that ends at or before from: the walk passes digits, separators and skips.
int FirstDigitOfAmount(const NumberLetters& l, int from, int lastEnd, const CNumberConventions& c)
{
    int first = from;
    for (int j = from >= l.Count() ? l.Count() - 1 : from; j >= lastEnd && j >= 0; --j)
    {
        const uint16_t code = l.Code(j);
        if (code >= u'0' && code <= u'9')
            first = j;
        else if (!l.IsSkip(j) && !IsSeparator(c, code))
            break;
    }
    return first;
}

} // namespace

CCurrencyFinder::CCurrencyFinder()
{
    for (const char16_t* mark : {u"FT", u"$", u"\u00A3", u"\u20AC"})
        AddKeyword(DF_KEYWORD{mark, OnKeyword});
}

int CCurrencyFinder::OnKeyword(DF_PLETTER, DF_PLETTER letters, int lastEnd, int len, DF_MATCHING& m,
                               const CDFToken& prototype, TokenList& out)
{
    const int first = m.first;
    const int last = m.last;
    // The mark's letters are skipped by the number steps, in a view of the letters: the caller's stay as they are.
    NumberLetters view(letters, len);
    for (int i = first; i <= last; ++i)
        view.Skip(i);
    const auto conventions = CNumberFinder::Conventions();
    TokenList found;
    int result = 0;
    for (bool markBefore : {true, false})
    {
        const int i = markBefore ? AfterMark(view, last, conventions) : BeforeMark(view, first, lastEnd, conventions);
        m.last = FirstDigitOfAmount(view, i, lastEnd, conventions);
        result = ReadNumber(view, lastEnd, m, prototype, found);
        if (result != 0)
            break;
    }
    if (result == 0)
        return 0;
    int high = 0;
    for (auto& token : found)
    {
        auto amount = CloneAs<CDFNumberToken>(*token);
        if (amount == nullptr)
            continue;
        amount->low = std::min(first, token->low);
        amount->high = std::max(last + 1, token->high);
        amount->unit = *m.word;
        high = std::max(high, amount->high);
        out.push_back(std::move(amount));
    }
    return high;
}

const CCurrencyFinder& CurrencyFinder()
{
    static const CCurrencyFinder finder;
    return finder;
}

const CWordsFinder* CDFAmountToken::GetFinder() const
{
    return &CurrencyFinder();
}
