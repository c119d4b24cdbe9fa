#include "ZoneJoins.h"

#include <algorithm>
#include <cstdlib>

namespace quib
{
namespace
{

constexpr double MAX_LEVEL_SHIFT = 0.25;   // line heights between the baselines of two parts of one line
constexpr double MIN_LEVEL_OVERLAP = 0.5;  // of the lower line's height that two parts of one line share
constexpr double MAX_LEVEL_GAP = 3;        // line heights across the gap between two parts of one line
constexpr double MAX_STACK_GAP = 2;        // line heights between two stacked blocks of one zone
constexpr double MAX_STACK_OVERLAP = 0.25; // line heights that two stacked blocks' boxes may overlap
constexpr double MAX_CAPTION_GAP = 2;      // line heights between a caption and its graphic
constexpr size_t MAX_CAPTION_LINES = 3;
constexpr double MAX_GAP_MISMATCH = 0.2; // of a zone's line pitch that a lone line's pitch may differ by

int Median(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

int LineHeight(const RecZone& zone)
{
    std::vector<int> heights;
    for (const RecLine& line : zone.lines)
        heights.push_back(line.box.Height());
    return Median(std::move(heights));
}

// The usual distance from one baseline to the next; 0 for a zone of one line.
int LinePitch(const RecZone& zone)
{
    std::vector<int> pitches;
    for (size_t i = 1; i < zone.lines.size(); ++i)
        pitches.push_back(zone.lines[i].baseline - zone.lines[i - 1].baseline);
    return Median(std::move(pitches));
}

bool IsText(const RecZone& zone)
{
    return zone.kind == ZoneKind::Text && !zone.lines.empty();
}

bool Overlap(const PixelBox& a, const PixelBox& b)
{
    return !Intersection(a, b).Empty();
}

bool SharesColumn(const PixelBox& a, const PixelBox& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left);
}

struct Pair
{
    size_t first = 0;
    size_t second = 0;
};

// The union of the pair meets nothing else on the page: no other zone, no table grid, no frame, no rule.
bool IsShapeFree(const Rules& rules, const std::vector<RecZone>& zones, Pair pair)
{
    const PixelBox shape = Union(zones[pair.first].box, zones[pair.second].box);
    for (size_t z = 0; z < zones.size(); ++z)
        if (z != pair.first && z != pair.second && Overlap(shape, zones[z].box))
            return false;
    for (const Grid& grid : rules.grids)
        if (Overlap(shape, grid.Box()))
            return false;
    for (const PixelBox& frame : rules.frames)
        if (Overlap(shape, frame))
            return false;
    for (const RuleLine& rule : rules.lines)
    {
        const PixelBox line{std::min(rule.x1, rule.x2), std::min(rule.y1, rule.y2), std::max(rule.x1, rule.x2) + 1,
                            std::max(rule.y1, rule.y2) + 1};
        if (Overlap(shape, line))
            return false;
    }
    return true;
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

// A text zone of a few lines that a graphic stands just above or below, in its column.
bool IsCaption(const std::vector<RecZone>& zones, const RecZone& zone)
{
    if (zone.lines.size() > MAX_CAPTION_LINES)
        return false;
    const double reach = MAX_CAPTION_GAP * LineHeight(zone);
    return std::any_of(zones.begin(), zones.end(),
                       [&](const RecZone& graphic)
                       {
                           if (graphic.kind != ZoneKind::Graphic || !SharesColumn(graphic.box, zone.box))
                               return false;
                           const int gap =
                               std::max(zone.box.top - graphic.box.bottom, graphic.box.top - zone.box.bottom);
                           return gap <= reach;
                       });
}

// No text of the zone's column stands above it (upwards) or below it.
bool IsEndOfText(const std::vector<RecZone>& zones, const RecZone& zone, bool upwards)
{
    return std::none_of(zones.begin(), zones.end(),
                        [&](const RecZone& other)
                        {
                            return &other != &zone && IsText(other) && SharesColumn(other.box, zone.box) &&
                                   (upwards ? other.box.bottom <= zone.box.top : other.box.top >= zone.box.bottom);
                        });
}

// A line alone at the top or the foot of the text is a running head or foot unless it keeps the line pitch of
// the zone it would join.
bool KeepsPitch(const std::vector<RecZone>& zones, const RecZone& upper, const RecZone& lower)
{
    const auto lone = [&](const RecZone& zone, bool upwards)
    { return zone.lines.size() == 1 && IsEndOfText(zones, zone, upwards); };
    const RecZone* neighbour = lone(upper, true) ? &lower : lone(lower, false) ? &upper : nullptr;
    if (neighbour == nullptr)
        return true;
    const int pitch = LinePitch(*neighbour);
    const int gap = lower.lines.front().baseline - upper.lines.back().baseline;
    return pitch > 0 && std::abs(gap - pitch) <= MAX_GAP_MISMATCH * pitch;
}

bool StandStacked(const std::vector<RecZone>& zones, const RecZone& upper, const RecZone& lower)
{
    const int height = std::min(LineHeight(upper), LineHeight(lower));
    const int gap = lower.box.top - upper.box.bottom;
    return upper.box.top < lower.box.top && SharesColumn(upper.box, lower.box) && gap <= MAX_STACK_GAP * height &&
           gap >= -MAX_STACK_OVERLAP * height && !IsCaption(zones, upper) && !IsCaption(zones, lower) &&
           KeepsPitch(zones, upper, lower);
}

std::optional<Pair> StackedPair(const Rules& rules, const std::vector<RecZone>& zones)
{
    for (size_t a = 0; a < zones.size(); ++a)
        for (size_t b = 0; b < zones.size(); ++b)
            if (a != b && IsText(zones[a]) && IsText(zones[b]) && StandStacked(zones, zones[a], zones[b]) &&
                IsShapeFree(rules, zones, {a, b}))
                return Pair{a, b};
    return std::nullopt;
}

void JoinStacked(RecZone& upper, RecZone lower)
{
    upper.lines.insert(upper.lines.end(), lower.lines.begin(), lower.lines.end());
    upper.box = Union(upper.box, lower.box);
}

template <typename Find, typename Join>
void JoinAll(const Rules& rules, std::vector<RecZone>& zones, Find find, Join join)
{
    while (const std::optional<Pair> pair = find(rules, zones))
    {
        join(zones[pair->first], std::move(zones[pair->second]));
        zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(pair->second));
    }
}

} // namespace

void JoinZones(const Rules& rules, std::vector<RecZone>& zones)
{
    JoinAll(rules, zones, LevelPair, JoinLevel);
    JoinAll(rules, zones, StackedPair, JoinStacked);
}

} // namespace quib
