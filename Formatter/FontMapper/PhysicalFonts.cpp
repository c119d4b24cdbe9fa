#include "Formatter/FontMapper/PhysicalFonts.h"

#include <cstdlib>

namespace fontmap
{
namespace
{
// The smallest letter height the matcher works with (letter units).
constexpr int32_t SMALLEST_LETTER_HEIGHT = 40;
// Two fonts whose letter heights differ by more than this are matched apart (letter units).
constexpr int32_t ALIKE_HEIGHT_DIFFERENCE = 20;
// With this few capitals against ten times as many small letters the capital height is not representative.
constexpr int32_t FEW_CAPITALS = 4;
constexpr int32_t SMALL_LETTERS_PER_CAPITAL = 10;
} // namespace

int32_t EstimateLetterHeight(const PhysFontRecord& font)
{
    const int32_t highNumber = font.highLetterNumber;
    const int32_t lowNumber = font.lowLetterNumber;
    int32_t h = font.highLetterSize;
    if (font.smallCaps > 0 && highNumber + lowNumber != 0)
        h = (font.lowLetterSize * lowNumber + font.highLetterSize * highNumber) / (highNumber + lowNumber);
    else if ((highNumber == 0 || (highNumber < FEW_CAPITALS && highNumber <= lowNumber / SMALL_LETTERS_PER_CAPITAL)) &&
             font.lowLetterSize != 0)
        // Small letters stand about five sevenths of a capital high.
        h = font.lowLetterSize * 7 / 5;
    return h < SMALLEST_LETTER_HEIGHT + 1 ? SMALLEST_LETTER_HEIGHT : h;
}

Target MakeTarget(const PhysFontRecord& font)
{
    Target target;
    target.h = EstimateLetterHeight(font);
    target.third = target.h / 3;
    target.flags = (font.width != -1 && font.width != 0) ? TARGET_FIXED : TARGET_VARIABLE;
    if (font.slant >= 2)
        target.flags |= TARGET_ITALIC;
    if (std::abs(font.style) != 2)
        target.flags |= TARGET_SERIF;
    if (std::abs(font.style) != 1)
        target.flags |= TARGET_SANS;
    return target;
}

bool PFontsDiffer(const FontMapPage& page, uint32_t a, uint32_t b)
{
    if (a == 0 || b == 0 || a == b)
        return false;
    const PhysFontRecord* first = page.FindPFontOrFirst(a);
    const PhysFontRecord* second = page.FindPFontOrFirst(b);
    if (first == nullptr || second == nullptr)
        return first != second;
    return std::abs(EstimateLetterHeight(*first) - EstimateLetterHeight(*second)) > ALIKE_HEIGHT_DIFFERENCE ||
           first->style != second->style || first->width != second->width || first->slant != second->slant ||
           first->subSuperScript != second->subSuperScript;
}

} // namespace fontmap
