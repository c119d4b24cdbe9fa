/*
 * Maps a colour word to a string literal by exact match, without looking for the nearest colour.
 * The two default markers must differ from the eight plain colours, or the case labels would
 * clash.
 */
#include "Vima/Physical/VimaColorName.h"

#include "Zelto/ZeltoTypes.h"

const char* VimaColorName(uint32_t color)
{
    switch (color)
    {
    case 0x000000:
        return "Black";
    case 0xFFFFFF:
        return "White";
    case 0x0000FF:
        return "Red";
    case 0x00FF00:
        return "Green";
    case 0xFF0000:
        return "Blue";
    case 0x00FFFF:
        return "Yellow";
    case 0xFF00FF:
        return "Ciclamen";
    case 0xFFFF00:
        return "LightBlue";
    case L_COLOR_DEFAULT_FOREGROUND:
        return "DefForeground";
    case L_COLOR_DEFAULT_BACKGROUND:
        return "DefBackground";
    default:
        return "WHO NOWS?";
    }
}
