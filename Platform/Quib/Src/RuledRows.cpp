#include "RuledRows.h"

#include <algorithm>
#include <cstdlib>

namespace quib
{
namespace
{

constexpr size_t MIN_RULES = 3;         // rules that rule a table across
constexpr int SAME_END_PER_INCH = 30;   // rules whose ends lie this close end alike
constexpr int MIN_GUTTER_PER_INCH = 12; // white between two columns through every row, at least
constexpr int MAX_ROW_PER_INCH = 1;     // a row of a table is at most an inch tall; more is a body of text

bool SameEnds(const RuleLine& a, const RuleLine& b, int slack)
{
    return std::abs(a.x1 - b.x1) <= slack && std::abs(a.x2 - b.x2) <= slack;
}

// The stacks of rules with the same ends, top to bottom, of MIN_RULES or more.
std::vector<std::vector<RuleLine>> Stacks(const std::vector<RuleLine>& lines, int slack)
{
    std::vector<RuleLine> across;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(across),
                 [](const RuleLine& r) { return r.y1 == r.y2; });
    std::stable_sort(across.begin(), across.end(), [](const RuleLine& a, const RuleLine& b) { return a.y1 < b.y1; });
    std::vector<std::vector<RuleLine>> stacks;
    std::vector<bool> used(across.size(), false);
    for (size_t i = 0; i < across.size(); ++i)
    {
        if (used[i])
            continue;
        std::vector<RuleLine> stack{across[i]};
        for (size_t j = i + 1; j < across.size(); ++j)
            if (!used[j] && SameEnds(across[i], across[j], slack))
            {
                stack.push_back(across[j]);
                used[j] = true;
            }
        if (stack.size() >= MIN_RULES)
            stacks.push_back(std::move(stack));
    }
    return stacks;
}

// The x of the middle of every white gutter at least `least` wide that runs down the whole box, the box's own
// margins left out.
std::vector<int> Gutters(PIX* ink, const PixelBox& box, int least)
{
    std::vector<int> gutters;
    const PixPtr crop = Crop(ink, box);
    if (!crop)
        return gutters;
    NUMA* counts = pixCountPixelsByColumn(crop.get());
    if (counts == nullptr)
        return gutters;
    int start = -1;
    bool seenInk = false;
    for (int x = 0; x < numaGetCount(counts); ++x)
    {
        l_float32 v = 0;
        numaGetFValue(counts, x, &v);
        if (v == 0 && start < 0)
            start = x;
        if (v != 0)
        {
            if (seenInk && start >= 0 && x - start >= least)
                gutters.push_back(box.left + (start + x) / 2);
            seenInk = true;
            start = -1;
        }
    }
    numaDestroy(&counts);
    return gutters;
}

// The grid of a stack of rules, when a row of text stands between every two of them and gutters part its
// columns.
std::optional<Grid> GridOf(PIX* ink, const std::vector<RuleLine>& stack, int dpi)
{
    const int left = std::min_element(stack.begin(), stack.end(), [](auto& a, auto& b) { return a.x1 < b.x1; })->x1;
    const int right = std::max_element(stack.begin(), stack.end(), [](auto& a, auto& b) { return a.x2 < b.x2; })->x2;
    Grid grid;
    int tallest = 0;
    for (size_t i = 0; i + 1 < stack.size(); ++i)
    {
        const int top = stack[i].y1 + (stack[i].width + 1) / 2;
        const int bottom = stack[i + 1].y1 - (stack[i + 1].width + 1) / 2;
        if (bottom - top > dpi / MAX_ROW_PER_INCH || InkBox(ink, {left, top, right, bottom}).Empty())
            return std::nullopt;
        tallest = std::max(tallest, bottom - top);
    }
    const std::vector<int> gutters =
        Gutters(ink, {left, stack.front().y1, right, stack.back().y1}, dpi / MIN_GUTTER_PER_INCH);
    if (gutters.empty())
        return std::nullopt;
    // The header row stands above the first rule, as tall as a row at most, and its text keeps to the columns; a
    // caption above a table ruled on top runs across them.
    const int firstTop = stack.front().y1 - (stack.front().width + 1) / 2;
    const PixelBox above{left, std::max(0, firstTop - tallest), right, firstTop};
    const PixelBox header = InkBox(ink, above);
    grid.topRuled =
        header.Empty() || std::ranges::any_of(gutters,
                                              [&](int x) {
                                                  return !InkBox(ink, {x - 1, above.top, x + 1, above.bottom}).Empty();
                                              });
    if (!grid.topRuled)
        grid.rows.push_back(std::max(0, header.top - (firstTop - header.bottom)));
    for (const RuleLine& r : stack)
        grid.rows.push_back(r.y1);
    grid.cols.push_back(left);
    grid.cols.insert(grid.cols.end(), gutters.begin(), gutters.end());
    grid.cols.push_back(right);
    grid.ruledDown = false;
    for (int r = 0; r + 1 < static_cast<int>(grid.rows.size()); ++r)
        for (int c = 0; c + 1 < static_cast<int>(grid.cols.size()); ++c)
            grid.cells.push_back({r, r, c, c});
    return grid;
}

} // namespace

std::vector<Grid> TablesRuledAcross(PIX* ink, const PixelBox& region, int dpi, std::vector<RuleLine>& lines)
{
    std::vector<Grid> grids;
    for (const std::vector<RuleLine>& stack : Stacks(lines, std::max(2, dpi / SAME_END_PER_INCH)))
        if (std::optional<Grid> grid = GridOf(ink, stack, dpi); grid)
        {
            const PixelBox box = Intersection(grid->Box(), region);
            std::erase_if(lines,
                          [&](const RuleLine& r)
                          {
                              return r.y1 == r.y2 && r.y1 >= box.top && r.y1 <= box.bottom &&
                                     std::ranges::any_of(stack, [&](const RuleLine& s) { return s.y1 == r.y1; });
                          });
            grids.push_back(std::move(*grid));
        }
    return grids;
}

} // namespace quib
