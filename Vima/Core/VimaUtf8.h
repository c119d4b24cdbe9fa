// UTF-8 text of the store's UTF-16 strings, for the text dumps. An unpaired surrogate becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

std::string ToUtf8(std::u16string_view text);
// A null string is empty.
inline std::string ToUtf8(const char16_t* text)
{
    return text == nullptr ? std::string() : ToUtf8(std::u16string_view(text));
}
