// The display context and the font objects selected into it.
#include "Gdi/Gdi.h"

#include "Handles.h"

#include <cstdlib>
#include <cstring>

namespace
{

constexpr int DISPLAY_PIXELS_PER_INCH = 96;
constexpr LONG MAXIMUM_FONT_HEIGHT = 1'000'000; // logical units

bool IsDisplay(const char* name)
{
    return name != nullptr && std::strcmp(name, "DISPLAY") == 0;
}

} // namespace

HDC CreateDCA(const char* driver, const char* device, const char* /*port*/, const void* /*mode*/)
{
    // The device counts only when the driver is null: another driver name is refused even with
    // device "DISPLAY".
    if (!IsDisplay(driver) && !(driver == nullptr && IsDisplay(device)))
    {
        gdi::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return gdi::NewContext();
}

BOOL DeleteDC(HDC dc)
{
    if (gdi::DeleteContext(dc))
        return 1;
    gdi::SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

int SetMapMode(HDC dc, int mode)
{
    if (mode != MM_TEXT && mode != MM_TWIPS)
    {
        gdi::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The result is tested for presence, not for its value, and a refused mode has already
    // returned above without touching the context.
    if (const auto before = gdi::ChangeMapMode(dc, mode))
        return *before;
    gdi::SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

int GetDeviceCaps(HDC dc, int index)
{
    // The context is read only to learn whether the handle is alive.
    if (!gdi::ReadContext(dc))
    {
        gdi::SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // An unknown index answers 0 without setting an error code, unlike the 0 for a bad handle.
    return index == LOGPIXELSX || index == LOGPIXELSY ? DISPLAY_PIXELS_PER_INCH : 0;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind)
{
    if (kind != OBJ_FONT)
    {
        gdi::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HGDIOBJ font = gdi::SelectedFont(dc);
    if (font == nullptr)
        gdi::SetLastError(ERROR_INVALID_HANDLE);
    return font;
}

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    // The height is widened before its sign is dropped, since the lowest 32-bit value has no
    // positive counterpart in 32 bits. Both signs share the limit: -1,000,000 passes and
    // -1,000,001 is refused.
    if (font == nullptr || std::labs(static_cast<long>(font->lfHeight)) > MAXIMUM_FONT_HEIGHT)
    {
        gdi::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LOGFONTA copy = *font;
    copy.lfFaceName[LF_FACESIZE - 1] = '\0'; // a name that fills the field is cut, never read past
    return gdi::NewFont(copy);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    if (const auto before = gdi::SelectFont(dc, object))
        return *before;
    gdi::SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
    // A font still in use and an unknown handle both answer 0; only the error code tells the
    // caller which it was.
    switch (gdi::DeleteFont(object))
    {
    case gdi::Deletion::Deleted:
        return 1;
    case gdi::Deletion::StillSelected:
        gdi::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    case gdi::Deletion::Unknown:
        break;
    }
    gdi::SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}
