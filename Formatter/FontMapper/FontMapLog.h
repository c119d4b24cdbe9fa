// The font mapper's entries in the store's log, under the module "FontMapper".
#pragma once

#include <cstdint>

namespace fontmap
{

// One entry with a text, and a number after it when one is given.
void MapLog(const char* sourceFile, int line, const char* text);
void MapLog(const char* sourceFile, int line, const char* text, int32_t value);
// A division that met a zero divisor; the measurement goes on without it.
void MapDivideByZero(const char* sourceFile, int line);

} // namespace fontmap

#define FONTMAP_LOG(...) ::fontmap::MapLog(__FILE__, __LINE__, __VA_ARGS__)
#define FONTMAP_DIVIDE_BY_ZERO() ::fontmap::MapDivideByZero(__FILE__, __LINE__)
