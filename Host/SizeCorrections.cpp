#include "SizeCorrections.h"

#include "Torbell/TorbellSettingNames.h"
#include "Torbell/TorbellTunables.h"

namespace host
{
namespace
{
struct SizeCorrection
{
    const char* tunable;
    int value; // hundredths of a point taken off a mapped size of the class
};

// Measured by Scripts/measure-size-bias (Docs/Settings.md): up to 25 points the sizes the mapper finds are the
// page's, from page files and from this command's recognition alike; above, the mapper's own refinement of large
// heights sets them short, by a point at 26 to 32 points and five at 72, two at the class's median.
constexpr SizeCorrection SIZE_CORRECTIONS[] = {
    {torbell::FONT_SIZE_UNDER8.key, 0},
    {torbell::FONT_SIZE_TILL14.key, 0},
    {torbell::FONT_SIZE_TILL25.key, 0},
    {torbell::FONT_SIZE_BELOW25.key, -200},
};
} // namespace

void SupplySizeCorrections()
{
    for (const SizeCorrection& correction : SIZE_CORRECTIONS)
        torbell::SupplyTunable(correction.tunable, correction.value);
}
} // namespace host
