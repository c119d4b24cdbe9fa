// Single-byte Windows code pages: tables built once from the converters, read without a lock afterwards.
#include "Torbell/TorbellChars.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <array>
#include <map>
#include <mutex>

namespace torbell
{
namespace
{

struct CodePage
{
    const char* converterName;
    int charset; // the GDI character-set number that fonts of this code page declare
};

// 1252 first, then the other code pages in the order of the font matcher's character classes.
constexpr std::array<CodePage, 6> CODE_PAGES{{
    {"windows-1252", 0},   // ANSI
    {"windows-1250", 238}, // Central European
    {"windows-1253", 161}, // Greek
    {"windows-1254", 162}, // Turkish
    {"windows-1257", 186}, // Baltic
    {"windows-1251", 204}, // Cyrillic
}};

constexpr char REPLACEMENT_BYTE = '?';

struct CodePageTable
{
    std::map<char16_t, uint8_t> toByte;
    std::array<char16_t, 256> toWide{};
    std::array<bool, 256> defined{};
};

CodePageTable BuildTable(const char* converterName)
{
    CodePageTable table;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &status);
    if (U_FAILURE(status))
        return table;
    // Stop at undefined bytes rather than substitute, so that only round-trip mappings enter the table.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int byte = 0; byte < 256; ++byte)
    {
        const char in = static_cast<char>(byte);
        UChar out[4] = {};
        status = U_ZERO_ERROR;
        ucnv_reset(converter);
        const int32_t length = ucnv_toUChars(converter, out, 4, &in, 1, &status);
        if (U_FAILURE(status) || length != 1)
            continue;
        table.toWide[byte] = out[0];
        table.defined[byte] = true;
        table.toByte.emplace(out[0], static_cast<uint8_t>(byte));
    }
    ucnv_close(converter);
    return table;
}

const std::array<CodePageTable, CODE_PAGES.size()>& Tables()
{
    static const auto tables = []
    {
        std::array<CodePageTable, CODE_PAGES.size()> built;
        for (size_t i = 0; i < CODE_PAGES.size(); ++i)
            built[i] = BuildTable(CODE_PAGES[i].converterName);
        return built;
    }();
    return tables;
}

const CodePageTable& Ansi()
{
    return Tables()[0];
}

} // namespace

int CodeToByte(uint16_t code, int* charset)
{
    const auto& tables = Tables();
    for (size_t i = 0; i < tables.size(); ++i)
    {
        const auto found = tables[i].toByte.find(static_cast<char16_t>(code));
        // The byte 128 is the answer "no code page holds it", so a code page that puts a character there (the euro
        // sign of 1252) cannot give it; the next one that holds the character does.
        if (found == tables[i].toByte.end() || found->second == NO_BYTE_FOR_CODE)
            continue;
        if (charset != nullptr)
            *charset = CODE_PAGES[i].charset;
        return found->second;
    }
    return NO_BYTE_FOR_CODE;
}

std::u16string AnsiToWide(const std::string& text)
{
    const auto& table = Ansi();
    std::u16string wide;
    wide.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<uint8_t>(c);
        wide.push_back(table.defined[byte] ? table.toWide[byte] : static_cast<char16_t>(REPLACEMENT_BYTE));
    }
    return wide;
}

std::string WideToAnsi(const std::u16string& text)
{
    const auto& table = Ansi();
    std::string ansi;
    ansi.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t unit = text[i];
        // A surrogate pair is one character outside the code page: one '?' for both halves.
        if (U16_IS_LEAD(unit) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1]))
            ++i;
        const auto found = table.toByte.find(unit);
        ansi.push_back(found != table.toByte.end() ? static_cast<char>(found->second) : REPLACEMENT_BYTE);
    }
    return ansi;
}

} // namespace torbell
