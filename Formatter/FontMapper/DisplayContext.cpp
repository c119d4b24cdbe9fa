/*
 * Measures faces by selecting fonts into a device context set to twips and reading back their text
 * metrics. SelectFont does the swapping for the other methods and owns the font it last selected.
 * GetScale, SelectScaledFont and IsNarrowFace go through it, so after them the context may hold a
 * different font than before; a GetScale answered from the cache leaves the selection alone.
 */
#include "Formatter/FontMapper/DisplayContext.h"

#include "Formatter/FontMapper/FontMapLog.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace fontmap
{
namespace
{
// The magnified em may not exceed this many logical units.
constexpr int32_t LARGEST_SCALED_EM = 17040;
// The scale search starts from the display's pixels per inch over this resolution.
constexpr int32_t REFERENCE_DPI = 300;
constexpr size_t SCALE_CACHE_STEP = 32;
constexpr int32_t HEIGHTS_PER_SCALE_ENTRY = 10;
constexpr double NARROW_ASPECT = 2.7;

// The smaller term of the reduced fraction of the display's resolution over the reference one.
int32_t StartingScale(int32_t dpi)
{
    // At 96 pixels per inch the divisor is 12, the fraction 8/25 and the result 8; at 600 the
    // fraction is 2/1 and the result 1.
    const int32_t divisor = std::gcd(dpi, REFERENCE_DPI);
    if (divisor == 0)
    {
        FONTMAP_DIVIDE_BY_ZERO();
        return 0;
    }
    return std::min(dpi / divisor, REFERENCE_DPI / divisor);
}
} // namespace

DisplayContext::DisplayContext(const char* device)
    : m_dc(device == nullptr ? CreateDCA("DISPLAY", nullptr, nullptr, nullptr)
                             : CreateDCA(nullptr, device, nullptr, nullptr))
{
    if (m_dc == nullptr)
        throw static_cast<unsigned long>(GetLastError());
    m_previousMapMode = SetMapMode(m_dc, MM_TWIPS);
    m_logPixelsX = GetDeviceCaps(m_dc, LOGPIXELSX);
    m_originalFont = GetCurrentObject(m_dc, OBJ_FONT);
}

DisplayContext::~DisplayContext()
{
    // GDI cannot properly delete a font that is still selected, so the original goes back before
    // m_font is deleted.
    SelectObject(m_dc, m_originalFont);
    if (m_font != nullptr)
        DeleteObject(m_font);
    if (m_previousMapMode != 0)
        SetMapMode(m_dc, m_previousMapMode);
    DeleteDC(m_dc);
}

bool DisplayContext::SelectFont(const LOGFONTA& font)
{
    HFONT created = CreateFontIndirectA(&font);
    if (created == nullptr)
        return false;
    // The new font replaces the old one in the context before the old one is deleted. If creation
    // failed above, the previous font is still selected and owned.
    SelectObject(m_dc, created);
    if (m_font != nullptr)
        DeleteObject(m_font);
    m_font = created;
    return true;
}

int32_t DisplayContext::GetScale(const LOGFONTA& font)
{
    const int32_t height = std::abs(font.lfHeight);
    const auto entry = static_cast<size_t>(height / HEIGHTS_PER_SCALE_ENTRY);
    // Slots grow in steps of 32 (entry 40 gives 64), and 0 marks one not yet measured. Heights 140
    // to 149 share entry 14, so the first of them measured sets the scale for the rest.
    if (entry + 1 > m_scales.size())
        m_scales.resize((entry + SCALE_CACHE_STEP) & ~(SCALE_CACHE_STEP - 1), 0);
    if (m_scales[entry] != 0)
        return m_scales[entry];
    if (height == 0)
        return 0;
    int32_t k = StartingScale(m_logPixelsX);
    if (k == 0)
    {
        // No resolution to start from: measure unmagnified.
        FONTMAP_DIVIDE_BY_ZERO();
        k = 1;
    }
    for (; static_cast<int64_t>(k) * height <= LARGEST_SCALED_EM; ++k)
    {
        LOGFONTA scaled = font;
        // A negative lfHeight asks GDI for an em height, not a cell height. For height 200 and k 8
        // it asks for 1600, and a measured em of 1600 to 1607 passes, as the division truncates.
        scaled.lfHeight = -(k * height);
        TEXTMETRICA metrics{};
        if (SelectFont(scaled) && GetTextMetricsA(m_dc, &metrics) &&
            (metrics.tmHeight - metrics.tmInternalLeading) / k == height)
            break;
    }
    // Without a match, k is the first value whose product passes the limit (86 for height 200),
    // and it is cached like a match.
    m_scales[entry] = k;
    return k;
}

bool DisplayContext::SelectScaledFont(const LOGFONTA& font)
{
    LOGFONTA scaled = font;
    scaled.lfHeight = font.lfHeight * GetScale(font);
    return SelectFont(scaled);
}

bool DisplayContext::IsNarrowFace(const LOGFONTA& font)
{
    TEXTMETRICA metrics{};
    if (!SelectFont(font) || !GetTextMetricsA(m_dc, &metrics))
        return false;
    if (metrics.tmAveCharWidth == 0)
    {
        FONTMAP_DIVIDE_BY_ZERO();
        return false;
    }
    return static_cast<double>(metrics.tmAscent) / metrics.tmAveCharWidth > NARROW_ASPECT;
}

} // namespace fontmap
