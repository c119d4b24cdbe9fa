// The names the text dumps give colours (0x00BBGGRR words and the store's two default markers) and script
// positions, shared by the physical font's and the text run's dumps.
#pragma once

#include <cstdint>

// "Black", "White", "Red", "Green", "Blue", "Yellow", "Ciclamen", "LightBlue", "DefForeground", "DefBackground";
// "WHO NOWS?" for any other value.
const char* VimaColorName(uint32_t color);
// "NONE", "SUBSCRIPT", "SUPERSCRIPT", "L_SU_DROPCAP"; "WHO NOWS?" for any other value.
const char* VimaSubSuperScriptName(int32_t position);
