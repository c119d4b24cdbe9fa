/*
 * Maps character sets to their code pages and uses ICU to turn each code page into a table of 256
 * Unicode characters. A table is decoded on first request and then kept under a mutex for later
 * calls.
 */
#include "CodePages.h"

#include <unicode/ucnv.h>

#include <map>
#include <mutex>
#include <string>

namespace gdi
{
namespace
{

constexpr CharsetInfo CHARSETS[] = {
    {ANSI_CHARSET, 1252, 1U << 0, "Western"},  {EASTEUROPE_CHARSET, 1250, 1U << 1, "Central European"},
    {GREEK_CHARSET, 1253, 1U << 3, "Greek"},   {TURKISH_CHARSET, 1254, 1U << 4, "Turkish"},
    {BALTIC_CHARSET, 1257, 1U << 7, "Baltic"}, {RUSSIAN_CHARSET, 1251, 1U << 2, "Cyrillic"},
};

// Decodes the bytes one by one, so that an undefined byte is seen as such instead of being replaced.
std::array<char16_t, 256> DecodeCodePage(int codePage)
{
    std::array<char16_t, 256> characters;
    characters.fill(NO_CHARACTER);
    UErrorCode status = U_ZERO_ERROR;
    const std::string name = "windows-" + std::to_string(codePage);
    UConverter* converter = ucnv_open(name.c_str(), &status);
    // A code page that ICU cannot open gives a table with every byte undefined, and the caller
    // caches that table like any other.
    if (U_FAILURE(status))
        return characters;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int byte = 0; byte < 256 && U_SUCCESS(status); ++byte)
    {
        const char source = static_cast<char>(byte);
        UChar target[4];
        UErrorCode byteStatus = U_ZERO_ERROR;
        const int32_t length = ucnv_toUChars(converter, target, 4, &source, 1, &byteStatus);
        // A byte that fails to decode, or does not give exactly one UTF-16 unit, keeps the
        // NO_CHARACTER it was filled with.
        if (U_SUCCESS(byteStatus) && length == 1)
            characters[byte] = target[0];
        ucnv_reset(converter);
    }
    ucnv_close(converter);
    return characters;
}

} // namespace

std::span<const CharsetInfo> MeasuredCharsets()
{
    return CHARSETS;
}

const CharsetInfo* FindCharset(BYTE charset)
{
    if (charset == DEFAULT_CHARSET)
        charset = ANSI_CHARSET;
    for (const CharsetInfo& info : CHARSETS)
        if (info.charset == charset)
            return &info;
    return nullptr;
}

// The reference outlives the lock: map entries do not move when others are added, and a table is
// not changed once stored.
const std::array<char16_t, 256>& CodePageCharacters(int codePage)
{
    static std::mutex mutex;
    static std::map<int, std::array<char16_t, 256>> tables;
    const std::lock_guard lock(mutex);
    auto found = tables.find(codePage);
    if (found == tables.end())
        found = tables.emplace(codePage, DecodeCodePage(codePage)).first;
    return found->second;
}

} // namespace gdi
