// The single-byte character sets that faces are measured in, their Windows code pages, and the Unicode
// character of every byte.
#pragma once

#include "Gdi/Gdi.h"

#include <array>
#include <cstdint>
#include <span>

namespace gdi
{

struct CharsetInfo
{
    BYTE charset;
    int codePage;
    uint32_t codePageBit; // the code page's bit in a face's OS/2 code-page range
    const char* script;   // the name the enumeration gives the set
};

// The measured sets, in the order an enumeration over all of them reports a family.
std::span<const CharsetInfo> MeasuredCharsets();
// The set's entry; DEFAULT_CHARSET answers ANSI's. Null for a set that is not measured here.
const CharsetInfo* FindCharset(BYTE charset);

// A byte that the code page leaves undefined.
inline constexpr char16_t NO_CHARACTER = 0xFFFF;

// The Unicode character of each byte of the code page. Built once per code page; safe from any thread.
const std::array<char16_t, 256>& CodePageCharacters(int codePage);

} // namespace gdi
