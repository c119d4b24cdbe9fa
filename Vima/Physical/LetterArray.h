// The letters of a page in memory: whole 36-byte store records, in page order. Every node of a page tree names its
// letters by index into the physical page's array; the page formatter keeps arrays of the same kind per area.
// A value class, used by one thread at a time.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <cstdint>
#include <span>
#include <vector>

// The flag word of a letter (susp1 in bits 0-7, susp2 in 8-15, makeUp in 16-31) and its line-end marks.
inline constexpr uint32_t LETTER_FLAG_LINE_END = 0x10000;
inline constexpr uint32_t LETTER_FLAG_ANY_LINE_END = 0x110000;

inline uint32_t LetterFlagWord(const _ZS_LETTER& letter)
{
    return uint32_t{letter.susp1} | (uint32_t{letter.susp2} << 8) | (uint32_t{letter.makeUp} << 16);
}

class LetterArray
{
public:
    int32_t NumberOfLetters() const { return static_cast<int32_t>(m_letters.size()); }
    bool Empty() const { return m_letters.empty(); }
    // The records, null when there are none: what the store's set call takes.
    const _ZS_LETTER* Data() const { return m_letters.empty() ? nullptr : m_letters.data(); }
    std::span<const _ZS_LETTER> Letters() const { return m_letters; }
    std::span<_ZS_LETTER> MutableLetters() { return m_letters; }
    _ZS_LETTER& operator[](int32_t index) { return m_letters[static_cast<size_t>(index)]; }
    const _ZS_LETTER& operator[](int32_t index) const { return m_letters[static_cast<size_t>(index)]; }

    void Append(std::span<const _ZS_LETTER> letters)
    {
        m_letters.insert(m_letters.end(), letters.begin(), letters.end());
    }
    void Append(const _ZS_LETTER& letter) { m_letters.push_back(letter); }
    // Replaces count letters from first on with the given run (which may be longer or shorter); the part past the
    // end of the array is clipped.
    void Replace(int32_t first, int32_t count, std::span<const _ZS_LETTER> letters);
    void Clear() { m_letters.clear(); }

    bool operator==(const LetterArray& other) const;

private:
    std::vector<_ZS_LETTER> m_letters;
};
