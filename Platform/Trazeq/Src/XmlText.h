// Letter codes as text that XML can hold.
#pragma once

#include "Placed/Ink.h"

#include <string>

namespace trazeq
{
// UTF-8 of UTF-16 code units. A lone surrogate becomes U+FFFD; codes that XML 1.0 cannot hold (controls other
// than tab, line feed and carriage return, U+FFFE, U+FFFF) are left out.
std::string Utf8(std::u16string_view text);
// An identifier made of the letters and digits of a name, for style ids.
std::string IdentifierOf(const std::string& name);
// 0x00BBGGRR as "RRGGBB".
std::string HexColour(uint32_t colour);
} // namespace trazeq
