// A selected font made concrete: the face it resolves to, its em in logical units, and its metrics and widths
// scaled linearly from font units.
#pragma once

#include "CodePages.h"
#include "FaceFile.h"
#include "Handles.h"

#include <optional>

namespace gdi
{

struct ResolvedFont
{
    const FaceRecord* face = nullptr;
    const CharsetInfo* charset = nullptr;
    int em = 0; // logical units
};

// The face and em of the context's selected font; nothing, with the error set, when its name is not listed or
// its character set is not measured here.
std::optional<ResolvedFont> Resolve(const ContextState& context);

// A length in font units at the em, rounded to the nearest logical unit (halves away from zero).
LONG ScaleUnits(int64_t fontUnits, int em, int unitsPerEm);

// The metrics of the face at the em, with the underline and strike-out of the record.
TEXTMETRICA ScaledMetrics(const FaceRecord& face, int em, const LOGFONTA& font, BYTE charset);

// Widths at the em; A + B + C stays the rounded advance.
ABC ScaledWidths(const GlyphWidths& widths, int em, int unitsPerEm);

} // namespace gdi
