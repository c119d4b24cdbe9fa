// A paragraph's one letter spacing. The page formatter measures letter spacing line by line of the page; once the
// text reflows, a line's value would fall on whatever stretch lands after it, so the paragraph is written with one
// value for every letter. Plain values in and out, no store and no XML.
#pragma once

#include "Zelto/Zelto.h"

#include <optional>
#include <span>

namespace trazeq
{

// Letters that share one letter spacing, in letter units (twips).
struct SpacedLetters
{
    L_COUNTRANGE letters{};
    int32_t spacing = 0;
};

// A line of the paragraph on the page: its letters from its first to its last with ink, and how much wider its
// measure is than the line as the page sets it, in twips.
struct LineRoom
{
    L_COUNTRANGE letters{};
    int32_t room = 0;
};

// The spacing of the paragraph's letters: the mean of its letters' spacings, so that its text stays as wide as its
// lines on the page (the most frequent value would drop the lines set looser or tighter than the rest), but no more
// than lets every line fit its measure at the spacings its letters have, so that no line is set wider than its
// measure and none of its words moves to the next line. Where a line holds the mean back, the value is rounded
// towards narrower. None where every letter has the same spacing.
std::optional<int32_t> FittingLetterSpacing(std::span<const SpacedLetters> runs, std::span<const LineRoom> lines);

} // namespace trazeq
