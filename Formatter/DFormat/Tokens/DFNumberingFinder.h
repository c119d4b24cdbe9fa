// The finder of numbering labels: decimal numbers of one or more levels (7, 2.1, 4.2.10), Roman numerals and
// letters, as lists and outlines number their items.
//
// A label follows a numbering pattern: a list of slots, each a list of alternative elements; an element is an
// optional leading text, a value of one kind and an optional trailing text. The pattern as built reads one to
// four decimal numbers joined by full stops. The pattern is process-wide and guarded; a search reads the one
// installed when it reached the label. Any thread may search.
#pragma once

#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include <cstdint>
#include <string>
#include <vector>

enum NumberingKind : int
{
    NK_LITERAL = 0,      // exactly the element's character
    NK_DECIMAL = 1,      // "0" to "9"
    NK_ROMAN_LOWER = 2,  // i v x l c d m
    NK_ROMAN_UPPER = 3,  // I V X L C D M
    NK_LETTER_LOWER = 4, // one letter a to z, once or repeated
    NK_LETTER_UPPER = 5, // one letter A to Z, once or repeated
};

struct CNumberingElement
{
    std::u16string leading;
    int kind = NK_DECIMAL;
    // The literal character of a NK_LITERAL element; in a found label, the element's value (its low 16 bits).
    uint16_t character = 0;
    std::u16string trailing;
};

using CNumberingSlot = std::vector<CNumberingElement>;
using CNumberingPattern = std::vector<CNumberingSlot>;

// A numbering label; entries hold the elements read, each with its value in character.
class CDFNumberingToken : public CDFToken
{
public:
    const CWordsFinder* GetFinder() const override;
    std::unique_ptr<CDFToken> Clone() const override { return std::make_unique<CDFNumberingToken>(*this); }

    std::vector<CNumberingElement> entries;
};

class CNumberingFinder : public CWordsFinder
{
public:
    CNumberingFinder();

    // Installs a copy of the pattern (not while a search runs) and makes the keywords those of its first slot.
    void AddPatterns(const CNumberingPattern* pattern);
};

CNumberingFinder& NumberingFinder();

// The value of one Roman letter of either case; 0 for any other character.
int RomanDigitValue(char c);
// The value of a Roman numeral, without checking its form: XIV 14, IIII 4, IC 99.
unsigned RomanToInt(const char* numeral);
