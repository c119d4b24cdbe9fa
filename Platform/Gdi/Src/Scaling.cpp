/*
 * Turns a logical font record into a face and an em, then scales the face's font units to that em.
 * Resolve comes first; the face, em and character set it finds are what ScaledMetrics and
 * ScaledWidths are called with. Both round through ScaleUnits and derive some values from rounded
 * ones, so that sums such as ascent plus descent hold exactly in whole logical units.
 */
#include "Scaling.h"

#include "Catalogue.h"

#include <algorithm>
#include <limits>

namespace gdi
{
namespace
{

constexpr LONG BOLD_REQUEST = 550;    // a weight above this asks for the family's bold style
constexpr int DEFAULT_EM_POINTS = 12; // the em of a font whose lfHeight is 0
constexpr int TWIPS_PER_POINT = 20;
constexpr int PIXELS_PER_INCH = 96;
constexpr int POINTS_PER_INCH = 72;
constexpr int DIGITIZED_ASPECT = 96; // the resolution glyphs are designed for, both ways
constexpr BYTE FIRST_CHARACTER = 0x20;
constexpr BYTE LAST_CHARACTER = 0xFF;
constexpr BYTE DEFAULT_CHARACTER = 0x1F;
constexpr BYTE BREAK_CHARACTER = 0x20;

int DefaultEm(int mapMode)
{
    // Gives 12 * 20 = 240 in MM_TWIPS and 12 * 96 / 72 = 16 in other modes. Multiplying first
    // keeps the integer division exact.
    return mapMode == MM_TWIPS ? DEFAULT_EM_POINTS * TWIPS_PER_POINT
                               : DEFAULT_EM_POINTS * PIXELS_PER_INCH / POINTS_PER_INCH;
}

// A negative height is the em; a positive one is the cell, ascent plus descent.
int EmOf(const LOGFONTA& font, const FaceUnits& units, int mapMode)
{
    if (font.lfHeight < 0)
        return -font.lfHeight;
    if (font.lfHeight == 0)
        return DefaultEm(mapMode);
    // With 2048 units per em and a cell of 2400, a height of 24 gives an em of 20 (20.48 rounded).
    return ScaleUnits(units.unitsPerEm, font.lfHeight, units.CellHeight());
}

BYTE TextMetricPitchAndFamily(BYTE pitchAndFamily)
{
    const BYTE family = pitchAndFamily & 0xF0;
    const bool variable = (pitchAndFamily & 0x0F) == VARIABLE_PITCH;
    // TMPF_FIXED_PITCH means the opposite of its name in Windows: the bit is set for variable
    // pitch. So 0x22 becomes 0x27, and the fixed 0x31 becomes 0x36.
    return family | TMPF_VECTOR | TMPF_TRUETYPE | (variable ? TMPF_FIXED_PITCH : 0);
}

} // namespace

std::optional<ResolvedFont> Resolve(const ContextState& context)
{
    const LOGFONTA& font = context.font;
    const Family* family = FindListedFamily(font.lfFaceName);
    if (family == nullptr)
    {
        SetLastError(ERROR_NOT_FOUND);
        return std::nullopt;
    }
    const CharsetInfo* charset = FindCharset(font.lfCharSet);
    if (charset == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    // A weight of 550 still gets the regular style; 551 asks for bold.
    const FaceRecord& face = ChooseStyle(*family, font.lfWeight > BOLD_REQUEST, font.lfItalic != 0);
    return ResolvedFont{&face, charset, EmOf(font, face.units, context.mapMode)};
}

LONG ScaleUnits(int64_t fontUnits, int em, int unitsPerEm)
{
    if (unitsPerEm <= 0)
        return 0;
    const int64_t product = fontUnits * em;
    const int64_t half = unitsPerEm / 2;
    // Integer division cuts towards zero, so negative values are mirrored to round alike: 3 / 2
    // gives 2 and -3 / 2 gives -2.
    const int64_t scaled = product >= 0 ? (product + half) / unitsPerEm : -((-product + half) / unitsPerEm);
    return static_cast<LONG>(
        std::clamp<int64_t>(scaled, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

TEXTMETRICA ScaledMetrics(const FaceRecord& face, int em, const LOGFONTA& font, BYTE charset)
{
    const FaceUnits& units = face.units;
    const int upm = units.unitsPerEm;
    TEXTMETRICA metrics{};
    metrics.tmAscent = ScaleUnits(units.winAscent, em, upm);
    metrics.tmDescent = ScaleUnits(units.winDescent, em, upm);
    // Adding the rounded parts keeps the height consistent. At em 20 of 2048, 1900 and 500 give 19
    // + 5 = 24, while scaling their sum of 2400 would give 23.
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmInternalLeading = metrics.tmHeight - em;
    metrics.tmExternalLeading = ScaleUnits(units.externalLeading, em, upm);
    metrics.tmAveCharWidth = ScaleUnits(units.averageWidth, em, upm);
    metrics.tmMaxCharWidth = ScaleUnits(units.maximumAdvance, em, upm);
    metrics.tmWeight = units.weight;
    metrics.tmOverhang = 0;
    metrics.tmDigitizedAspectX = DIGITIZED_ASPECT;
    metrics.tmDigitizedAspectY = DIGITIZED_ASPECT;
    metrics.tmFirstChar = FIRST_CHARACTER;
    metrics.tmLastChar = LAST_CHARACTER;
    metrics.tmDefaultChar = DEFAULT_CHARACTER;
    metrics.tmBreakChar = BREAK_CHARACTER;
    metrics.tmItalic = units.italic ? 1 : 0;
    metrics.tmUnderlined = font.lfUnderline != 0 ? 1 : 0;
    metrics.tmStruckOut = font.lfStrikeOut != 0 ? 1 : 0;
    metrics.tmPitchAndFamily = TextMetricPitchAndFamily(units.pitchAndFamily);
    metrics.tmCharSet = charset;
    return metrics;
}

ABC ScaledWidths(const GlyphWidths& widths, int em, int unitsPerEm)
{
    const LONG a = ScaleUnits(widths.a, em, unitsPerEm);
    const LONG b = ScaleUnits(widths.b, em, unitsPerEm);
    // C takes up the rounding difference. At em 10 of 1000, widths of 50, 50 and 50 give A 1, B 1
    // and an advance of 2, so C is 0; rounding C by itself would make the sum 3.
    const LONG advance = ScaleUnits(int64_t{widths.a} + widths.b + widths.c, em, unitsPerEm);
    return ABC{a, static_cast<UINT>(b), advance - a - b};
}

} // namespace gdi
