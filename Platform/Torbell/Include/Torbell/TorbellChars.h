// Character classes, code-page conversions and UTF-8 of the engine library. Locale-free; safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#if defined(FORMATTER_BUILDING_PLATFORM)
#define TORBELL_API __attribute__((visibility("default")))
#else
#define TORBELL_API
#endif

namespace torbell
{

// Replaces the code in place with its upper-case form when that is one code unit; else leaves it.
TORBELL_API void UpperCaseInPlace(uint16_t* code);
// 1 for a letter or digit of any script; 0 for space, punctuation, '_' and 0.
TORBELL_API int IsLetterOrDigit(uint16_t code);
// 1 only for '0'..'9', so that code - 0x30 is the value.
TORBELL_API int IsDigit(uint16_t code);
// 1 for an upper-case letter, else 0.
TORBELL_API int IsUpperCase(uint16_t code);
// 1 for a lower-case letter, else 0.
TORBELL_API int IsLowerCase(uint16_t code);
// One bit per script, the same for both cases; 0 for digits, '-' and space.
TORBELL_API uint32_t ScriptClass(uint16_t code);

// The code as one byte of a Windows code page, trying 1252 first; charset receives the code page's charset
// number. Gives 128 when no code page holds the character.
inline constexpr int NO_BYTE_FOR_CODE = 128;
TORBELL_API int CodeToByte(uint16_t code, int* charset);
// ANSI (code page 1252) text to UTF-16 and back; characters outside the code page become '?'.
TORBELL_API std::u16string AnsiToWide(const std::string& text);
TORBELL_API std::string WideToAnsi(const std::u16string& text);

// Which codes UTF-8 text keeps: all of them, or only those that XML 1.0 can hold (it holds no control but tab,
// line feed and carriage return, and neither U+FFFE nor U+FFFF).
enum class Utf8Codes
{
    All,
    XmlOnly,
};
// UTF-16 code units as UTF-8. A surrogate without its partner becomes U+FFFD.
TORBELL_API std::string Utf8(std::u16string_view text, Utf8Codes codes = Utf8Codes::All);

} // namespace torbell
