// The live device contexts and fonts, by handle, and the calling thread's last error.
#pragma once

#include "Gdi/Gdi.h"

#include <cstdint>
#include <mutex>
#include <optional>

namespace gdi
{

// What a measuring call needs of a context: its map mode and a copy of the selected font's record.
struct ContextState
{
    int mapMode = MM_TEXT;
    LOGFONTA font{};
};

// Sets the calling thread's error code.
void SetLastError(DWORD code);

HDC NewContext();
bool DeleteContext(HDC dc);
std::optional<ContextState> ReadContext(HDC dc);
// The mode before, or nothing for an unknown context.
std::optional<int> ChangeMapMode(HDC dc, int mode);
HGDIOBJ SelectedFont(HDC dc);
// The font before, or nothing for an unknown context or font.
std::optional<HGDIOBJ> SelectFont(HDC dc, HGDIOBJ font);

HFONT NewFont(const LOGFONTA& font);
enum class Deletion
{
    Deleted,
    Unknown,
    StillSelected,
};
Deletion DeleteFont(HGDIOBJ font);

} // namespace gdi
