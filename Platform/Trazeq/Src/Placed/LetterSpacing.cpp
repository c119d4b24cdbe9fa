// A paragraph's one letter spacing, and the bound its lines on the page set on it.
#include "Placed/LetterSpacing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace trazeq
{
namespace
{
// Each letter's spacing, 0 where no run covers it.
std::vector<int32_t> SpacingOfLetters(std::span<const SpacedLetters> runs, std::span<const LineRoom> lines)
{
    int32_t count = 0;
    for (const SpacedLetters& run : runs)
        count = std::max(count, run.letters.high);
    for (const LineRoom& line : lines)
        count = std::max(count, line.letters.high);
    std::vector<int32_t> spacing(static_cast<size_t>(count), 0);
    for (const SpacedLetters& run : runs)
        for (int32_t i = std::max(run.letters.low, 0); i < run.letters.high; ++i)
            spacing[static_cast<size_t>(i)] = run.spacing;
    return spacing;
}

// The mean of the letters' spacings to the nearest unit; none where every letter has the same.
std::optional<int32_t> MeanSpacing(std::span<const SpacedLetters> runs)
{
    int64_t letters = 0;
    int64_t total = 0; // letter units, summed over the letters
    bool varies = false;
    for (const SpacedLetters& run : runs)
    {
        const int32_t count = run.letters.high - run.letters.low;
        varies = varies || (letters > 0 && run.spacing * letters != total);
        letters += count;
        total += int64_t{run.spacing} * count;
    }
    if (!varies || letters <= 0)
        return std::nullopt;
    return static_cast<int32_t>(total >= 0 ? (total + letters / 2) / letters : -((-total + letters / 2) / letters));
}

// The widest spacing at which the line still ends within its measure. A word processor moves every letter after a
// line's first by the spacing, so the line's letters at their own spacings and its room, shared among those
// letters, give it. None for a line of one letter, which no spacing widens.
std::optional<double> WidestFitting(const std::vector<int32_t>& spacing, const LineRoom& line)
{
    const int32_t moved = line.letters.high - line.letters.low - 1;
    if (line.letters.low < 0 || moved < 1)
        return std::nullopt;
    int64_t total = line.room;
    for (int32_t i = line.letters.low + 1; i < line.letters.high; ++i)
        total += spacing[static_cast<size_t>(i)];
    return static_cast<double>(total) / moved;
}
} // namespace

std::optional<int32_t> FittingLetterSpacing(std::span<const SpacedLetters> runs, std::span<const LineRoom> lines)
{
    const std::optional<int32_t> mean = MeanSpacing(runs);
    if (!mean)
        return std::nullopt;
    const std::vector<int32_t> spacing = SpacingOfLetters(runs, lines);
    int32_t written = *mean;
    for (const LineRoom& line : lines)
        if (const std::optional<double> widest = WidestFitting(spacing, line))
            written = std::min(written, static_cast<int32_t>(std::floor(*widest)));
    return written;
}

} // namespace trazeq
