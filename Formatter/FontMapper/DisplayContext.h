// The display device context that the font mapper measures with, in twips, and the magnification at which a face
// is measured so that integer metrics keep their precision.
//
// One per mapping call; not shared between threads.
#pragma once

#include "Gdi/Gdi.h"

#include <cstdint>
#include <vector>

namespace fontmap
{

class DisplayContext
{
public:
    // The display when device is null. Throws the GDI error code (unsigned long) when no context is made.
    explicit DisplayContext(const char* device = nullptr);
    ~DisplayContext();
    DisplayContext(const DisplayContext&) = delete;
    DisplayContext& operator=(const DisplayContext&) = delete;

    HDC Handle() const { return m_dc; }
    bool SelectFont(const LOGFONTA& font);
    // The magnification k at which (tmHeight - tmInternalLeading) / k is the em exactly; cached by height / 10.
    int32_t GetScale(const LOGFONTA& font);
    bool SelectScaledFont(const LOGFONTA& font);
    // A face whose ascent is more than 2.7 times its average width.
    bool IsNarrowFace(const LOGFONTA& font);
    void ClearScaleCache() { m_scales.clear(); }

private:
    HDC m_dc = nullptr;
    int m_previousMapMode = 0;
    int m_logPixelsX = 0;
    HGDIOBJ m_originalFont = nullptr;
    HFONT m_font = nullptr;
    std::vector<int32_t> m_scales;
};

} // namespace fontmap
