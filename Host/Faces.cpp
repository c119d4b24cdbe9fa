#include "Faces.h"

#include "Formatter/FontMapper/FontNames.h"
#include "Gdi/Gdi.h"

#include <cstring>
#include <string>

namespace host
{
namespace
{
// Office faces that the recommended list leaves out.
constexpr const char* OFFICE_FACES[] = {"Calibri", "Cambria"};

int IgnoreFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM)
{
    return 0;
}

// The installed faces are read before any page, while the memory is whole: the face library reads its
// configuration on the first listing, and does not survive an allocation that fails inside it.
void ReadInstalledFaces()
{
    HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!dc)
        return;
    LOGFONTA font{};
    font.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc, &font, IgnoreFace, 0, 0);
    DeleteDC(dc);
}

void Offer(const char* face)
{
    std::string name(face);
    AddFontMapFontName(name.data());
}
} // namespace

void OfferFaces()
{
    ReadInstalledFaces();
    ClearAllFontMapFontNames();
    for (const char* face = RecommendedFonts(); *face != '\0'; face += std::strlen(face) + 1)
        Offer(face);
    for (const char* face : OFFICE_FACES)
        Offer(face);
}
} // namespace host
