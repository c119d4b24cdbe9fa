// The statistics that recognition takes of its measures, and the measures of lines and words that several of its
// steps share. Pure functions of their arguments; lengths are pixels.
#pragma once

#include "Model.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace quib
{

// x-height over capital height of common text faces, for want of a body to measure it on.
inline constexpr double X_HEIGHT_PER_CAP = 0.69;

// The middle value: of an even count the upper of the two middle ones, so that it is always one of the values;
// 0 of none.
template <typename T>
T Median(std::vector<T> values)
{
    if (values.empty())
        return T{};
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The median of whole pixel counts, placed inside the count it falls on by the share of that count's values below
// it: a stem is only a few pixels wide, and the plain median would move in steps of a quarter of it.
double GroupedMedian(std::vector<int> values);

// The ratio in the middle when each one counts as often as its weight; none of no ratios.
std::optional<double> WeightedMedian(std::vector<std::pair<double, size_t>> ratios);

// The usual step from one position to the next, in the order given: the median of their differences; 0 for fewer
// than two positions.
int MedianStep(const std::vector<int>& positions);

// Where a line is measured from.
enum class LineEdge
{
    Top,      // the tops of the lines' boxes, taken from top to bottom
    Baseline, // the baselines, in the zone's order of lines
};

// The usual distance from one line of the zone to the next; 0 for a zone of one line.
int LineStep(const RecZone& zone, LineEdge edge);

// The x-height a word shows, or its estimate from its capitals at the given ratio; 0 when it shows neither.
double XHeight(const WordLook& look, double lowPerHigh = X_HEIGHT_PER_CAP);

// The usual x-height of the words of a line that show one, among those that `counts` accepts (all of them
// without it); 0 when none does.
int XHeight(const RecLine& line, bool (*counts)(const RecWord&) = nullptr);

} // namespace quib
