// Letter codes as text that XML can hold.
#pragma once

#include <cstdint>
#include <string>

namespace trazeq
{
// UTF-8 of UTF-16 code units. A lone surrogate becomes U+FFFD; codes that XML 1.0 cannot hold (controls other
// than tab, line feed and carriage return, U+FFFE, U+FFFF) are left out.
std::string Utf8(std::u16string_view text);
// One code unit or a pair; the same rules.
void AppendUtf8(std::string& out, char32_t code);
bool IsXmlChar(char32_t code);
// An identifier made of the letters and digits of a name, for style ids.
std::string IdentifierOf(const std::string& name);
// 0x00BBGGRR as "RRGGBB".
std::string HexColour(uint32_t colour);
// A colour whose top byte is set stands for one of the store's defaults (foreground, background), not for a
// colour of its own.
inline constexpr uint32_t DEFAULT_COLOUR_MARK = 0xFF000000;
inline bool IsDefaultColour(uint32_t colour)
{
    return (colour & DEFAULT_COLOUR_MARK) != 0;
}
} // namespace trazeq
