#include "Faces.h"

#include "Formatter/FontMapper/FontNames.h"

#include <cstring>
#include <string>

namespace host
{
namespace
{
// Office faces that the recommended list leaves out.
constexpr const char* OFFICE_FACES[] = {"Calibri", "Cambria"};

void Offer(const char* face)
{
    std::string name(face);
    AddFontMapFontName(name.data());
}
} // namespace

void OfferFaces()
{
    ClearAllFontMapFontNames();
    for (const char* face = RecommendedFonts(); *face != '\0'; face += std::strlen(face) + 1)
        Offer(face);
    for (const char* face : OFFICE_FACES)
        Offer(face);
}
} // namespace host
