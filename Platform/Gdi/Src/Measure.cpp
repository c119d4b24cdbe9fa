// Metrics and glyph widths of the font selected in a context.
#include "Gdi/Gdi.h"

#include "Scaling.h"

namespace
{

std::optional<gdi::ContextState> ContextOrError(HDC dc)
{
    auto context = gdi::ReadContext(dc);
    if (!context)
        gdi::SetLastError(ERROR_INVALID_HANDLE);
    return context;
}

} // namespace

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics)
{
    if (metrics == nullptr)
    {
        gdi::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // ContextOrError and Resolve set the thread's error themselves when they return nothing, so
    // the plain 0 is enough here.
    const auto context = ContextOrError(dc);
    if (!context)
        return 0;
    const auto font = gdi::Resolve(*context);
    if (!font)
        return 0;
    *metrics = gdi::ScaledMetrics(*font->face, font->em, context->font, font->charset->charset);
    return 1;
}

BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths)
{
    // The upper bound keeps the index inside the 256-entry table; UINT needs no test for negative
    // values.
    if (widths == nullptr || first > last || last > 255)
    {
        gdi::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto context = ContextOrError(dc);
    if (!context)
        return 0;
    const auto font = gdi::Resolve(*context);
    if (!font)
        return 0;
    const auto table = gdi::FaceWidths(*font->face, font->charset->codePage);
    if (!table)
    {
        gdi::SetLastError(ERROR_CAN_NOT_COMPLETE);
        return 0;
    }
    // The caller's array starts at first, not at byte 0: for 65 to 67 the entries 0, 1 and 2 are
    // filled, so it needs last - first + 1 entries.
    for (UINT byte = first; byte <= last; ++byte)
        widths[byte - first] = gdi::ScaledWidths((*table)[byte], font->em, font->face->units.unitsPerEm);
    return 1;
}
