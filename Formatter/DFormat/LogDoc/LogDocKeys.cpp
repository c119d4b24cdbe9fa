/*
 * Defines the orderings that let fonts, character styles and paragraph styles serve as keys in
 * sorted tables. Each style compares the object it names first and turns to its format only when
 * both name the same one.
 */
#include "Formatter/DFormat/LogDoc/LogDocKeys.h"

#include "Formatter/DFormat/Styles/ParaFormatRecord.h"

#include <array>
#include <tuple>

namespace
{
// The character fields in mask order, each widened so that signed and unsigned fields compare as they are.
std::array<int64_t, 9> CharFields(const _ZS_CHARFORMAT& f)
{
    return {f.fontSize,        f.fontStyle,       f.underline, f.strikeThrough, f.subSuperScript,
            f.foregroundColor, f.backgroundColor, f.language,  f.charSpacing};
}
} // namespace

bool FontOrder::operator()(const Font& a, const Font& b) const
{
    return std::tie(a.family, a.pitch, a.name) < std::tie(b.family, b.pitch, b.name);
}

bool CharFormatLess(const _ZS_CHARFORMAT& a, const _ZS_CHARFORMAT& b)
{
    const auto maskA = static_cast<uint32_t>(a.set);
    const auto maskB = static_cast<uint32_t>(b.set);
    // Past this point the masks are equal, so maskA speaks for both sides.
    if (maskA != maskB)
        return maskA < maskB;
    const auto fieldsA = CharFields(a);
    const auto fieldsB = CharFields(b);
    // Bit i selects element i of CharFields, so the array must keep the mask's order. With mask 5,
    // only fontSize and underline are compared, and a difference in fontStyle is ignored.
    for (size_t i = 0; i < fieldsA.size(); ++i)
        if ((maskA & (1U << i)) != 0 && fieldsA[i] != fieldsB[i])
            return fieldsA[i] < fieldsB[i];
    return false;
}

bool CharacterStyle::operator<(const CharacterStyle& other) const
{
    if (font != other.font)
        return ObjectBefore(font, other.font);
    return CharFormatLess(charFormat, other.charFormat);
}

bool ParagraphStyle::operator<(const ParagraphStyle& other) const
{
    if (charStyle != other.charStyle)
        return ObjectBefore(charStyle, other.charStyle);
    return ParaFormatLess(paraFormat, other.paraFormat);
}
