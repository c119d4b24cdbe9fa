// Letters from text for the finder tests: "|" is a hard break, "~" a skipped line end.
#pragma once

#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include <string>
#include <vector>

// Every character, marks included, becomes exactly one letter, so token ranges can be counted off
// in the text: in "1|.2" the 2 is letter 3.
inline std::vector<DF_LETTER> Letters(const std::u16string& text)
{
    std::vector<DF_LETTER> letters;
    for (char16_t c : text)
    {
        if (c == u'|')
            letters.push_back(DF_LETTER{u'\t', DF_BREAK});
        else if (c == u'~')
            letters.push_back(DF_LETTER{u'\n', DF_LINEEND | DF_SKIP});
        else
            letters.push_back(DF_LETTER{static_cast<uint16_t>(c), 0});
    }
    return letters;
}

// Searches for one kind only, so no other kind can displace its tokens.
inline TokenList Find(const std::vector<DF_LETTER>& letters, const CDFToken& prototype, int* result = nullptr)
{
    TokenList tokens;
    const int found = FindTokens(letters.data(), static_cast<int>(letters.size()), {&prototype}, tokens);
    if (result != nullptr)
        *result = found;
    return tokens;
}

// Keeps the low byte of each code: exact for ASCII, shortened for others.
inline std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}
