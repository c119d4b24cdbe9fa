// Small rules on recognised fonts: their representative letter height, the matcher's target built from it, and
// whether two of them look alike enough to be matched together.
#pragma once

#include "Formatter/FontMapper/FontMapPage.h"
#include "Formatter/FontMapper/FontMatcher.h"

namespace fontmap
{

int32_t EstimateLetterHeight(const PhysFontRecord& font);
Target MakeTarget(const PhysFontRecord& font);
// False when either number is 0 or both are equal; otherwise whether heights are more than 20 apart or style,
// width, slant or sub/superscript differ.
bool PFontsDiffer(const FontMapPage& page, uint32_t a, uint32_t b);

inline bool IsBold(const PhysFontRecord& font)
{
    return font.boldness != 0;
}
inline bool IsItalic(const PhysFontRecord& font)
{
    return font.slant > 1;
}
inline bool IsSubOrSuperscript(int32_t subSuperScript)
{
    return subSuperScript == L_SU_SUBSCRIPT || subSuperScript == L_SU_SUPERSCRIPT;
}

} // namespace fontmap
