#include "Placed/Ink.h"

#include "Tolerances.h"

#include "Zelto/Zelto.h"

#include <cmath>

namespace trazeq
{
namespace
{
constexpr double CHANNEL_MAX = 255.0;
// sRGB's curve: the channel value below which it is linear, its slope there, and its power above.
constexpr double LINEAR_BELOW = 0.04045;
constexpr double LINEAR_SLOPE = 12.92;
constexpr double CURVE_OFFSET = 0.055;
constexpr double CURVE_POWER = 2.4;
// The weights of red, green and blue in the light a colour gives, and the flare added to both sides of a contrast.
constexpr double RED_WEIGHT = 0.2126;
constexpr double GREEN_WEIGHT = 0.7152;
constexpr double BLUE_WEIGHT = 0.0722;
constexpr double FLARE = 0.05;
constexpr uint32_t CHANNEL_MASK = 0xFF;
constexpr int GREEN_SHIFT = 8;
constexpr int BLUE_SHIFT = 16;

double Linear(uint32_t channel)
{
    const double c = static_cast<double>(channel & CHANNEL_MASK) / CHANNEL_MAX;
    return c <= LINEAR_BELOW ? c / LINEAR_SLOPE : std::pow((c + CURVE_OFFSET) / (1.0 + CURVE_OFFSET), CURVE_POWER);
}

// The light the colour gives, from 0 (black) to 1 (white).
double Luminance(uint32_t colour)
{
    return RED_WEIGHT * Linear(colour) + GREEN_WEIGHT * Linear(colour >> GREEN_SHIFT) +
           BLUE_WEIGHT * Linear(colour >> BLUE_SHIFT);
}
} // namespace

bool VanishesOnPaper(uint32_t colour)
{
    if (IsAutoColour(colour))
        return false;
    const double contrast = (1.0 + FLARE) / (Luminance(colour) + FLARE);
    return contrast < PAPER_CONTRAST_LEAST;
}

uint32_t InkOn(uint32_t colour, uint32_t ground)
{
    return IsAutoColour(ground) && VanishesOnPaper(colour) ? L_COLOR_DEFAULT_FOREGROUND : colour;
}

} // namespace trazeq
