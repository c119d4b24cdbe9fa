// The path readers of the address parser, one per kind of scheme. Each starts at m.last, the letter after the
// slash that ends the host; a hard break ends every path and skipped letters are passed over.
#include "Formatter/DFormat/Tokens/DFCharClasses.h"
#include "Formatter/DFormat/Tokens/DFUrlToken.h"

namespace
{

bool IsBreak(DF_PLETTER letters, int len, int i)
{
    return (LetterAt(letters, len, i).flags & DF_BREAK) != 0;
}

bool IsSkipped(DF_PLETTER letters, int len, int i)
{
    return (LetterAt(letters, len, i).flags & DF_SKIP) != 0;
}

// Appends the letters from m.last on while accept says so; returns where it stopped.
template <class Accept>
int ReadWhile(DF_PLETTER letters, int len, int from, CUrlToken& t, Accept&& accept)
{
    int i = from;
    for (; !IsBreak(letters, len, i); ++i)
    {
        if (IsSkipped(letters, len, i))
            continue;
        const uint16_t c = letters[i].code;
        if (!accept(c))
            break;
        t.url.push_back(static_cast<char16_t>(c));
    }
    return i;
}

// A full stop at the end of a path ends the sentence, not the path.
void DropFinalFullStop(CUrlToken& t, int lastDot)
{
    if (!t.url.empty() && t.url.back() == u'.' && lastDot >= 0)
    {
        t.url.pop_back();
        t.high = lastDot;
    }
}

} // namespace

bool ValidateGenericPath(DF_PLETTER letters, int, int len, DF_MATCHING& m, CUrlToken& t)
{
    enum class Mode
    {
        AfterSlash,
        Plain,
        AfterSpace,
    };
    Mode mode = Mode::AfterSlash;
    int space = -1;
    int lastDot = -1;
    int i = m.last;
    for (; !IsBreak(letters, len, i); ++i)
    {
        if (IsSkipped(letters, len, i))
            continue;
        const uint16_t c = letters[i].code;
        if (mode == Mode::AfterSlash && !IsUrlChar(c))
            break;
        if (mode == Mode::AfterSpace && !IsSlash(c))
            break;
        if (mode == Mode::Plain && !IsUrlChar(c))
        {
            if (c == u' ')
            {
                mode = Mode::AfterSpace;
                space = i;
                continue;
            }
            if (!IsSlash(c))
                break;
            mode = Mode::AfterSlash;
        }
        else
            mode = Mode::Plain;
        if (c == u'.')
            lastDot = i;
        t.url.push_back(static_cast<char16_t>(c));
    }
    // A space that no slash followed is not part of the path.
    t.high = mode == Mode::AfterSpace ? space : i;
    DropFinalFullStop(t, lastDot);
    return true;
}

bool ValidateGopherPath(DF_PLETTER letters, int, int len, DF_MATCHING& m, CUrlToken& t)
{
    t.high = ReadWhile(letters, len, m.last, t, [](uint16_t c) { return IsPathChar(c); });
    return true;
}

bool ValidateTelnetPath(DF_PLETTER letters, int, int len, DF_MATCHING& m, CUrlToken&)
{
    int i = m.last;
    while (!IsBreak(letters, len, i) && IsSkipped(letters, len, i))
        ++i;
    // A telnet address takes no path.
    return IsBreak(letters, len, i) || !IsPathChar(letters[i].code);
}

bool ValidateNntpPath(DF_PLETTER letters, int, int len, DF_MATCHING& m, CUrlToken& t)
{
    int lastDot = -1;
    int i = ReadWhile(letters, len, m.last, t, [](uint16_t c) { return IsHostChar(c); });
    if (!t.url.empty() && t.url.back() == u'.')
        lastDot = i - 1;
    int digits = i + 1;
    while (!IsBreak(letters, len, digits) && IsSkipped(letters, len, digits))
        ++digits;
    const bool article = !IsBreak(letters, len, i) && IsSlash(letters[i].code) && !IsBreak(letters, len, digits) &&
                         IsDigitChar(letters[digits].code);
    if (article)
    {
        t.url.push_back(static_cast<char16_t>(letters[i].code));
        i = ReadWhile(letters, len, i + 1, t, [](uint16_t c) { return IsDigitChar(c); });
        lastDot = -1;
    }
    t.high = i;
    DropFinalFullStop(t, lastDot);
    return true;
}

bool ValidateWaisPath(DF_PLETTER letters, int, int len, DF_MATCHING& m, CUrlToken& t)
{
    enum class Phase
    {
        Database,
        Type,
        Search,
    };
    Phase phase = Phase::Database;
    t.high = ReadWhile(letters, len, m.last, t,
                       [&](uint16_t c)
                       {
                           if (phase == Phase::Database && (c == u'/' || c == u'?'))
                               phase = c == u'/' ? Phase::Type : Phase::Search;
                           else if (phase == Phase::Type && c == u'/')
                               phase = Phase::Search;
                           else
                               return IsUnreservedChar(c);
                           return true;
                       });
    return true;
}
