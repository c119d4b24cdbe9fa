#include "ZoneJoins.h"

#include <algorithm>
#include <cstdlib>

namespace quib
{
namespace
{

constexpr double MAX_LEVEL_SHIFT = 0.25;  // line heights between the baselines of two parts of one line
constexpr double MIN_LEVEL_OVERLAP = 0.5; // of the lower line's height that two parts of one line share
constexpr double MAX_LEVEL_GAP = 3;       // line heights across the gap between two parts of one line

bool IsText(const RecZone& zone)
{
    return zone.kind == ZoneKind::Text && !zone.lines.empty();
}

bool Overlap(const PixelBox& a, const PixelBox& b)
{
    return !Intersection(a, b).Empty();
}

struct Pair
{
    size_t first = 0;
    size_t second = 0;
};

PixelBox BoxOf(const RuleLine& rule)
{
    return {std::min(rule.x1, rule.x2), std::min(rule.y1, rule.y2), std::max(rule.x1, rule.x2) + 1,
            std::max(rule.y1, rule.y2) + 1};
}

// The union of the pair meets nothing else on the page: no other zone, no table grid, no frame, no rule.
bool IsShapeFree(const Rules& rules, const std::vector<RecZone>& zones, Pair pair)
{
    const PixelBox shape = Union(zones[pair.first].box, zones[pair.second].box);
    for (size_t z = 0; z < zones.size(); ++z)
        if (z != pair.first && z != pair.second && Overlap(shape, zones[z].box))
            return false;
    const auto meets = [&](const PixelBox& box) { return Overlap(shape, box); };
    return std::ranges::none_of(rules.grids, [&](const Grid& grid) { return meets(grid.Box()); }) &&
           std::ranges::none_of(rules.frames, meets) &&
           std::ranges::none_of(rules.lines, [&](const RuleLine& rule) { return meets(BoxOf(rule)); });
}

void JoinLevel(RecZone& left, RecZone right)
{
    RecLine& line = left.lines.front();
    RecLine& more = right.lines.front();
    line.words.insert(line.words.end(), more.words.begin(), more.words.end());
    std::stable_sort(line.words.begin(), line.words.end(),
                     [](const RecWord& a, const RecWord& b) { return a.box.left < b.box.left; });
    const PixelBox box = Union(line.box, more.box);
    line.baseline = line.BaselineAt(box.CentreX());
    line.box = box;
    left.box = Union(left.box, right.box);
}

// Two one-line text zones that are parts of one line: level, sharing most of their height, close across.
bool StandLevel(const RecZone& left, const RecZone& right)
{
    if (left.lines.size() != 1 || right.lines.size() != 1)
        return false;
    const RecLine& a = left.lines.front();
    const RecLine& b = right.lines.front();
    const int height = std::min(a.box.Height(), b.box.Height());
    const int shared = std::min(a.box.bottom, b.box.bottom) - std::max(a.box.top, b.box.top);
    const int gap = b.box.left - a.box.right;
    return a.box.right <= b.box.left && gap <= MAX_LEVEL_GAP * height && shared >= MIN_LEVEL_OVERLAP * height &&
           std::abs(a.BaselineAt(b.box.left) - b.baseline) <= MAX_LEVEL_SHIFT * height;
}

std::optional<Pair> LevelPair(const Rules& rules, const std::vector<RecZone>& zones)
{
    for (size_t a = 0; a < zones.size(); ++a)
        for (size_t b = 0; b < zones.size(); ++b)
            if (a != b && IsText(zones[a]) && IsText(zones[b]) && StandLevel(zones[a], zones[b]) &&
                IsShapeFree(rules, zones, {a, b}))
                return Pair{a, b};
    return std::nullopt;
}

} // namespace

void JoinZones(const Rules& rules, std::vector<RecZone>& zones)
{
    while (const std::optional<Pair> pair = LevelPair(rules, zones))
    {
        JoinLevel(zones[pair->first], std::move(zones[pair->second]));
        zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(pair->second));
    }
}

} // namespace quib
