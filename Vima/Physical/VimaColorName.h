// The names the text dumps give colours (0x00BBGGRR words and the store's two default markers).
#pragma once

#include <cstdint>

// "Black", "White", "Red", "Green", "Blue", "Yellow", "Ciclamen", "LightBlue", "DefForeground", "DefBackground";
// "WHO NOWS?" for any other value.
const char* VimaColorName(uint32_t color);
