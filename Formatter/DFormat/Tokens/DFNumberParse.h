// The number parse over a view of the letters, shared by the number and currency finders.
#pragma once

#include "Formatter/DFormat/Tokens/DFNumberFinder.h"

// The caller's letters, seen with a few more letters skipped: the currency finder steps over its mark this way
// without writing to the caller's letters.
class NumberLetters
{
public:
    static constexpr size_t MaxExtraSkips = 16;

    NumberLetters(DF_PLETTER letters, int count) : m_letters(letters), m_count(count) {}

    int Count() const { return m_count; }
    uint16_t Code(int i) const { return LetterAt(m_letters, m_count, i).code; }
    bool IsBreak(int i) const { return (Flags(i) & DF_BREAK) != 0; }
    bool IsLineEnd(int i) const { return (Flags(i) & DF_LINEEND) != 0; }
    // A skip letter is skipped and no break.
    bool IsSkip(int i) const { return (Flags(i) & (DF_SKIP | DF_BREAK)) == DF_SKIP; }
    void Skip(int i)
    {
        if (m_extra < MaxExtraSkips)
            m_skipped[m_extra++] = i;
    }

private:
    uint32_t Flags(int i) const
    {
        uint32_t flags = LetterAt(m_letters, m_count, i).flags;
        for (size_t k = 0; k < m_extra; ++k)
            if (m_skipped[k] == i)
                flags |= DF_SKIP;
        return flags;
    }

    DF_PLETTER m_letters;
    int m_count;
    std::array<int, MaxExtraSkips> m_skipped{};
    size_t m_extra = 0;
};

// Reads a number at the digit m.last; appends its token and returns its high, or 0.
int ReadNumber(const NumberLetters& letters, int lastEnd, DF_MATCHING& m, const CDFToken& prototype, TokenList& out);
