// The approximate text match that decides whether two candidate lines read as the same header or footer.
//
// Runs of equal characters are taken greedily, and each mismatch is bridged by skipping up to three characters
// in either text, cheapest skip first, within a cost of half the longer text. Skipping in the first text is
// cheaper than in the second, so the order of the texts matters. Characters are compared as they are (no case
// folding); only carriage returns, line feeds and tabs, which Squeeze removes, are ignored. Pure functions.
#pragma once

#include <string>

bool IsSpaceChar(char16_t c);
// The text without carriage returns, line feeds and tabs.
std::u16string Squeeze(const std::u16string& text);
// Whether the squeezed texts a and b match; a is the first text.
bool MatchTexts(const std::u16string& a, const std::u16string& b);
