// The finders of written numbers and currency amounts.
//
// The number finder reads a number at each digit: an optional sign (a leading or trailing minus, or parentheses),
// integer digits with optional grouping and an optional decimal mark with fraction digits. Which characters act as
// decimal mark, group mark and sign is not fixed: each comes from a list of candidates, and a backtracking parse
// picks the combination that reads the text. After every number, the conventions it used move to the front of
// their lists and become the defaults reported for the next. Those lists are process-wide and guarded; a search
// reads a copy of them at each number. The currency finder finds an amount beside "FT", "$", "£" or "€".
#pragma once

#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include <array>
#include <cstdint>
#include <string>

// An insertion-ordered set of a few distinct values, held in place so that copying a parse state allocates
// nothing. It holds at most Capacity values; further additions are ignored.
template <class T>
class COrderedSet
{
public:
    static constexpr size_t Capacity = 16;

    bool Contains(T value) const { return Find(value) < m_size; }
    bool Empty() const { return m_size == 0; }
    size_t Size() const { return m_size; }
    T First() const { return m_size > 0 ? m_values[0] : T{}; }
    void Clear() { m_size = 0; }
    void AddBack(T value)
    {
        if (!Contains(value) && m_size < Capacity)
            m_values[m_size++] = value;
    }
    void AddFront(T value)
    {
        Remove(value);
        if (m_size == Capacity)
            --m_size;
        for (size_t i = m_size; i > 0; --i)
            m_values[i] = m_values[i - 1];
        m_values[0] = value;
        ++m_size;
    }
    // True when the value was there.
    bool Remove(T value)
    {
        const size_t at = Find(value);
        if (at >= m_size)
            return false;
        for (size_t i = at; i + 1 < m_size; ++i)
            m_values[i] = m_values[i + 1];
        --m_size;
        return true;
    }
    void Only(T value)
    {
        m_size = 0;
        AddBack(value);
    }

private:
    size_t Find(T value) const
    {
        for (size_t i = 0; i < m_size; ++i)
            if (m_values[i] == value)
                return i;
        return m_size;
    }

    std::array<T, Capacity> m_values{};
    size_t m_size = 0;
};

// Group styles: 1 ungrouped; 2 groups of three digits; 3 groups of two digits (a last group of three allowed).
inline constexpr int DF_GROUP_NONE = 1;
inline constexpr int DF_GROUP_THREES = 2;
inline constexpr int DF_GROUP_TWOS = 3;
// Sign styles: 1 parentheses; 2 sign, space, number; 3 sign before the number; 4 sign after it; 5 number, space,
// sign.
inline constexpr int DF_SIGN_PARENTHESES = 1;
inline constexpr int DF_SIGN_SPACED_BEFORE = 2;
inline constexpr int DF_SIGN_BEFORE = 3;
inline constexpr int DF_SIGN_AFTER = 4;
inline constexpr int DF_SIGN_SPACED_AFTER = 5;

// The candidate conventions of numbers, most likely first.
struct CNumberConventions
{
    COrderedSet<char16_t> decimalMarks;
    COrderedSet<char16_t> groupMarks;
    COrderedSet<int> groupStyles;
    COrderedSet<char16_t> signMarks;
    COrderedSet<int> signStyles;
};

// The conventions as they are before any number was found: "." then "," as decimal mark, "," then ";" as group
// mark, all group and sign styles, "-" as sign.
CNumberConventions InitialNumberConventions();

// A number: its value (negative after a sign) and the conventions it was written in.
class CDFNumberToken : public CDFToken
{
public:
    const CWordsFinder* GetFinder() const override;
    std::unique_ptr<CDFToken> Clone() const override { return std::make_unique<CDFNumberToken>(*this); }

    double value = 0;
    char16_t decimalMark = 0;
    uint8_t fractionDigits = 0;
    char16_t groupMark = 0;
    int groupStyle = 0;
    char16_t signMark = 0; // 0 for parentheses
    int signStyle = 0;
    int form = 1;        // 2 when the number has fraction digits only, else 1
    std::u16string unit; // the currency mark of an amount
};

// An amount: a number beside a currency mark.
class CDFAmountToken : public CDFNumberToken
{
public:
    const CWordsFinder* GetFinder() const override;
    std::unique_ptr<CDFToken> Clone() const override { return std::make_unique<CDFAmountToken>(*this); }
};

class CNumberFinder : public CWordsFinder
{
public:
    CNumberFinder();

    // Replaces the adapt switch and each list that is given; the others stay.
    static void SetConventions(const bool* adapt, const COrderedSet<char16_t>* decimalMarks,
                               const COrderedSet<char16_t>* groupMarks, const COrderedSet<int>* groupStyles,
                               const COrderedSet<char16_t>* signMarks, const COrderedSet<int>* signStyles);
    static CNumberConventions Conventions();

    static int OnKeyword(DF_PLETTER upper, DF_PLETTER letters, int lastEnd, int len, DF_MATCHING& m,
                         const CDFToken& prototype, TokenList& out);
};

class CCurrencyFinder : public CWordsFinder
{
public:
    CCurrencyFinder();

    static int OnKeyword(DF_PLETTER upper, DF_PLETTER letters, int lastEnd, int len, DF_MATCHING& m,
                         const CDFToken& prototype, TokenList& out);
};

const CNumberFinder& NumberFinder();
const CCurrencyFinder& CurrencyFinder();
