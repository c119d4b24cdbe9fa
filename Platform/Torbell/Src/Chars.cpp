// Character classes from the Unicode character database, independent of the process locale.
#include "Torbell/TorbellChars.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <array>
#include <utility>

namespace torbell
{
namespace
{

// Scripts that get a class bit of their own, in bit order. A script that is not listed shares the last bit, so
// two labels in two unlisted scripts compare equal; that only matters for scripts that no address uses.
constexpr std::array SCRIPT_BITS{
    USCRIPT_LATIN,    USCRIPT_GREEK,  USCRIPT_CYRILLIC,   USCRIPT_ARMENIAN, USCRIPT_HEBREW,    USCRIPT_ARABIC,
    USCRIPT_SYRIAC,   USCRIPT_THAANA, USCRIPT_DEVANAGARI, USCRIPT_BENGALI,  USCRIPT_GURMUKHI,  USCRIPT_GUJARATI,
    USCRIPT_ORIYA,    USCRIPT_TAMIL,  USCRIPT_TELUGU,     USCRIPT_KANNADA,  USCRIPT_MALAYALAM, USCRIPT_SINHALA,
    USCRIPT_THAI,     USCRIPT_LAO,    USCRIPT_TIBETAN,    USCRIPT_MYANMAR,  USCRIPT_GEORGIAN,  USCRIPT_HANGUL,
    USCRIPT_ETHIOPIC, USCRIPT_KHMER,  USCRIPT_MONGOLIAN,  USCRIPT_HIRAGANA, USCRIPT_KATAKANA,  USCRIPT_BOPOMOFO,
    USCRIPT_HAN,
};
static_assert(SCRIPT_BITS.size() == 31, "one bit is kept for the scripts without a bit of their own");
constexpr uint32_t OTHER_SCRIPT_BIT = 1U << 31;

} // namespace

void UpperCaseInPlace(uint16_t* code)
{
    if (code == nullptr)
        return;
    // Surrogate halves are no characters by themselves; a mapping that leaves the basic plane would need two units.
    if (U16_IS_SURROGATE(*code))
        return;
    const UChar32 upper = u_toupper(*code);
    if (upper <= 0xFFFF && !U16_IS_SURROGATE(upper))
        *code = static_cast<uint16_t>(upper);
}

int IsLetterOrDigit(uint16_t code)
{
    if (U16_IS_SURROGATE(code))
        return 0;
    return u_isalpha(code) || u_charType(code) == U_DECIMAL_DIGIT_NUMBER ? 1 : 0;
}

int IsDigit(uint16_t code)
{
    return code >= '0' && code <= '9' ? 1 : 0;
}

int IsUpperCase(uint16_t code)
{
    return !U16_IS_SURROGATE(code) && u_isupper(code) ? 1 : 0;
}

int IsLowerCase(uint16_t code)
{
    return !U16_IS_SURROGATE(code) && u_islower(code) ? 1 : 0;
}

uint32_t ScriptClass(uint16_t code)
{
    if (U16_IS_SURROGATE(code))
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(code, &status);
    // Digits, spaces, hyphens and other shared marks belong to no script, so they never make two labels differ.
    if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN)
        return 0;
    for (size_t bit = 0; bit < SCRIPT_BITS.size(); ++bit)
        if (SCRIPT_BITS[bit] == script)
            return 1U << bit;
    return OTHER_SCRIPT_BIT;
}

} // namespace torbell
