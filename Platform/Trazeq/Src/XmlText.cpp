/*
 * Turns store text, style names and colours into strings for XML, keeping no state between calls.
 */
#include "XmlText.h"

#include "Torbell/TorbellChars.h"

#include <cstdio>

namespace trazeq
{
std::string Utf8(std::u16string_view text)
{
    return torbell::Utf8(text, torbell::Utf8Codes::XmlOnly);
}

std::string IdentifierOf(const std::string& name)
{
    std::string id;
    for (const char c : name)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            id += c;
    return id.empty() ? std::string("Style") : id;
}

std::string HexColour(uint32_t colour)
{
    char text[8];
    // Red is the lowest byte, so 0x00C16305 gives "0563C1"; the top byte is ignored.
    std::snprintf(text, sizeof text, "%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

} // namespace trazeq
