/*
 * Edits and compares a page's run of letter records. Both operations work on whole records, so no
 * field of a letter is interpreted here.
 */
#include "Vima/Physical/LetterArray.h"

#include <algorithm>
#include <cstring>

void LetterArray::Replace(int32_t first, int32_t count, std::span<const _ZS_LETTER> letters)
{
    const auto size = static_cast<int64_t>(m_letters.size());
    const int64_t from = std::clamp<int64_t>(first, 0, size);
    // The sum is taken in 64 bits, so first + count cannot overflow. With 10 letters, first 8 and
    // count 5 give from 8 and to 10; a negative count removes nothing and only inserts.
    const int64_t to = std::clamp<int64_t>(int64_t{from} + std::max(count, 0), from, size);
    m_letters.erase(m_letters.begin() + from, m_letters.begin() + to);
    m_letters.insert(m_letters.begin() + from, letters.begin(), letters.end());
}

bool LetterArray::operator==(const LetterArray& other) const
{
    // The records cross the store unchanged, reserved bytes included, so they compare as bytes.
    return m_letters.size() == other.m_letters.size() &&
           (m_letters.empty() ||
            std::memcmp(m_letters.data(), other.m_letters.data(), m_letters.size() * sizeof(_ZS_LETTER)) == 0);
}
