// The character classes the token finders use, for Latin, Greek and Cyrillic letters: enough for the tests.
#include "Torbell/TorbellChars.h"

namespace
{

bool IsLatin1Letter(uint16_t c)
{
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the letters.
    return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

bool IsAsciiLetter(uint16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsLatinLetter(uint16_t c)
{
    return IsAsciiLetter(c) || IsLatin1Letter(c) || (c >= 0x100 && c <= 0x17F);
}

bool IsGreekLetter(uint16_t c)
{
    return c >= 0x391 && c <= 0x3C9;
}

bool IsCyrillicLetter(uint16_t c)
{
    return c >= 0x410 && c <= 0x44F;
}

} // namespace

namespace torbell
{

// Most pairs lie 0x20 apart, as 0xE9 to 0xC9; from 0x100 to 0x17F an odd code goes to the even one
// before it, as 0x101 to 0x100. Other codes stay as they are.
void UpperCaseInPlace(uint16_t* code)
{
    const uint16_t c = *code;
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9) ||
        (c >= 0x430 && c <= 0x44F))
        *code = static_cast<uint16_t>(c - 0x20);
    else if (c >= 0x100 && c <= 0x17F && (c & 1) != 0)
        *code = static_cast<uint16_t>(c - 1);
}

int IsLetterOrDigit(uint16_t code)
{
    return IsDigit(code) || IsLatinLetter(code) || IsGreekLetter(code) || IsCyrillicLetter(code);
}

int IsDigit(uint16_t code)
{
    return code >= '0' && code <= '9';
}

int IsUpperCase(uint16_t code)
{
    uint16_t upper = code;
    UpperCaseInPlace(&upper);
    // Digits are unchanged by upper-casing too, so they have to be ruled out by name.
    return IsLetterOrDigit(code) && !IsDigit(code) && upper == code && IsLowerCase(code) == 0 &&
           !(code == 0xDF || code == 0xFF);
}

int IsLowerCase(uint16_t code)
{
    uint16_t upper = code;
    UpperCaseInPlace(&upper);
    // 0xDF and 0xFF are lower case without a capital in this mapping, so comparing with the
    // upper-cased code would miss them.
    return upper != code || code == 0xDF || code == 0xFF;
}

// Each script has its own bit, so classes can be combined in a mask; digits and punctuation give
// 0.
uint32_t ScriptClass(uint16_t code)
{
    if (IsLatinLetter(code))
        return 1;
    if (IsGreekLetter(code))
        return 2;
    if (IsCyrillicLetter(code))
        return 4;
    return 0;
}

} // namespace torbell
