/*
 * Reduces measured values to one typical figure and takes the line and word measures built on it.
 * The two medians defined here sort their own copies, so the caller's order survives. The step and
 * line measures collect a list and hand it to the shared Median, whose 0 for an empty list becomes
 * their answer when nothing was measured.
 */
#include "Statistics.h"

namespace quib
{

double GroupedMedian(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double half = static_cast<double>(values.size()) / 2;
    const int median = values[values.size() / 2];
    const auto first = std::lower_bound(values.begin(), values.end(), median);
    const auto last = std::upper_bound(values.begin(), values.end(), median);
    const double below = static_cast<double>(first - values.begin());
    // For 3, 3, 4, 4, 4 the median is 4, two values lie below it and three equal it: 3.5 + (2.5 -
    // 2) / 3 gives about 3.67.
    return median - 0.5 + (half - below) / static_cast<double>(last - first);
}

std::optional<double> WeightedMedian(std::vector<std::pair<double, size_t>> ratios)
{
    std::sort(ratios.begin(), ratios.end());
    size_t total = 0;
    for (const auto& r : ratios)
        total += r.second;
    size_t seen = 0;
    // With weights 1 and 3 the total is 4, and only the second ratio brings the doubled sum to it.
    // At exactly half the weight the lower ratio wins.
    for (const auto& [ratio, weight] : ratios)
        if ((seen += weight) * 2 >= total)
            return ratio;
    return std::nullopt;
}

int MedianStep(const std::vector<int>& positions)
{
    std::vector<int> steps;
    for (size_t i = 1; i < positions.size(); ++i)
        steps.push_back(positions[i] - positions[i - 1]);
    return Median(std::move(steps));
}

int LineStep(const RecZone& zone, LineEdge edge)
{
    std::vector<int> levels;
    for (const RecLine& line : zone.lines)
        levels.push_back(edge == LineEdge::Top ? line.box.top : line.baseline);
    if (edge == LineEdge::Top)
        std::sort(levels.begin(), levels.end());
    return MedianStep(levels);
}

double XHeight(const WordLook& look, double lowPerHigh)
{
    if (look.lowCount > 0)
        return look.lowSize;
    if (look.highCount > 0)
        return look.highSize * lowPerHigh;
    return 0;
}

int XHeight(const RecLine& line, bool (*counts)(const RecWord&))
{
    std::vector<int> heights;
    for (const RecWord& word : line.words)
        if ((counts == nullptr || counts(word)) && word.look.lowCount > 0)
            heights.push_back(word.look.lowSize);
    return Median(std::move(heights));
}

} // namespace quib
