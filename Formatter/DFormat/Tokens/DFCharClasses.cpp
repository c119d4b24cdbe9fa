/*
 * Answers which class a character code belongs to, by looking it up in a fixed set of punctuation
 * or by asking torbell about letters and digits. The wider tests combine the two, letters and
 * digits first and then the matching set. No state is kept, so an answer depends on the code
 * alone.
 */
#include "Formatter/DFormat/Tokens/DFCharClasses.h"

#include "Torbell/TorbellChars.h"

#include <string_view>

namespace
{

bool In(std::u16string_view set, uint16_t c)
{
    return c != 0 && set.find(static_cast<char16_t>(c)) != std::u16string_view::npos;
}

// Each set holds the whole of the one above it; a character added to one must go into those below
// to keep that.
constexpr std::u16string_view SafeChars = u"-_.+";
constexpr std::u16string_view UnreservedChars = u"-_.+$!*'(),";
constexpr std::u16string_view TailChars = u"-_.+$!*'(),:";
constexpr std::u16string_view UrlChars = u"-_.+$!*'(),%?&=@;:~";
constexpr std::u16string_view PathChars = u"-_.+$!*'(),%?&=@;:~/\\";

} // namespace

bool IsSafeChar(uint16_t c)
{
    return In(SafeChars, c);
}

bool IsUnreservedExtra(uint16_t c)
{
    return In(UnreservedChars, c);
}

bool IsTailChar(uint16_t c)
{
    return In(TailChars, c);
}

bool IsUrlExtra(uint16_t c)
{
    return In(UrlChars, c);
}

bool IsPathExtra(uint16_t c)
{
    return In(PathChars, c);
}

bool IsLetterOrDigitChar(uint16_t c)
{
    return torbell::IsLetterOrDigit(c) != 0;
}

bool IsUnreservedChar(uint16_t c)
{
    return IsLetterOrDigitChar(c) || IsUnreservedExtra(c);
}

bool IsUrlChar(uint16_t c)
{
    return IsLetterOrDigitChar(c) || IsUrlExtra(c);
}

bool IsHostChar(uint16_t c)
{
    return IsLetterOrDigitChar(c) || IsSafeChar(c);
}

bool IsPathChar(uint16_t c)
{
    return IsLetterOrDigitChar(c) || IsPathExtra(c);
}

bool IsLabelChar(uint16_t c)
{
    return IsLetterOrDigitChar(c) || c == u'-';
}

bool IsDigitChar(uint16_t c)
{
    return torbell::IsDigit(c) != 0;
}

bool IsSlash(uint16_t c)
{
    return c == u'/' || c == u'\\';
}

uint16_t UpperCased(uint16_t c)
{
    // Changes the by-value parameter, so the caller's letter stays as it was.
    torbell::UpperCaseInPlace(&c);
    return c;
}
