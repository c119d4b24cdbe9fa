// Letters as the token finders see them, and the abstract token that every finder fills.
//
// A finder reads a run of letters and appends tokens to a list that the caller owns. Tokens are plain values
// with a virtual clone: a prototype names the finder that searches for its kind and is cloned for every token
// found. Nothing here is shared between calls; a run of letters is read only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A hard break: no token runs over this letter (a tab, a paragraph or column end).
inline constexpr uint32_t DF_BREAK = 0x1;
// The last letter of a text line.
inline constexpr uint32_t DF_LINEEND = 0x2;
// A line-end letter whose code is a control code; finders step over it as if it were not there.
inline constexpr uint32_t DF_SKIP = 0x4;
// The flag bits that the finders write and read; the upper bits carry nothing.
inline constexpr uint32_t DF_FLAG_BITS = 0xFF;

struct DF_LETTER
{
    uint16_t code = 0; // UTF-16 code unit
    uint32_t flags = 0;
};
using DF_PLETTER = const DF_LETTER*;

// The letter at index i of a run of len letters; outside the run it reads as a hard break, so that a
// look-ahead past either end stops there.
inline DF_LETTER LetterAt(DF_PLETTER letters, int len, int i)
{
    if (i < 0 || i >= len)
        return DF_LETTER{0, DF_BREAK};
    return letters[i];
}

class CWordsFinder;

// The abstract token. low and high are indices into the run given to FindTokens, high exclusive.
class CDFToken
{
public:
    virtual ~CDFToken() = default;
    // The finder that searches for tokens of this class.
    virtual const CWordsFinder* GetFinder() const = 0;
    // A new token of the same class with the same field values.
    virtual std::unique_ptr<CDFToken> Clone() const = 0;

    int low = 0;
    int high = 0;

protected:
    CDFToken() = default;
    CDFToken(const CDFToken&) = default;
    CDFToken& operator=(const CDFToken&) = default;
};

using TokenList = std::vector<std::unique_ptr<CDFToken>>;

// Clones a prototype as its own class, for the handlers that fill a derived token's fields.
template <class Token>
std::unique_ptr<Token> CloneAs(const CDFToken& prototype)
{
    auto clone = prototype.Clone();
    if (dynamic_cast<Token*>(clone.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<Token>(static_cast<Token*>(clone.release()));
}
