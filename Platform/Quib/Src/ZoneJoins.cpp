#include "ZoneJoins.h"

#include "Statistics.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace quib
{
namespace
{

constexpr double MAX_LEVEL_SHIFT = 0.25;   // line heights between the baselines of two parts of one line
constexpr double MIN_LEVEL_OVERLAP = 0.5;  // of the lower line's height that two parts of one line share
constexpr double MAX_LEVEL_GAP = 3;        // line heights across the gap between two parts of one line
constexpr double MAX_PART_OVERHANG = 0.5;  // line heights by which a stretch of a zone's line may stand out of
                                           // the zone's box across, as the ink of a justified line's end does
constexpr double MAX_STACK_GAP = 2;        // line heights between two stacked blocks of one zone
constexpr double MAX_STACK_OVERLAP = 0.25; // line heights by which two stacked blocks' lines may overlap
constexpr double MAX_CAPTION_GAP = 2;      // line heights between a caption and its graphic
constexpr size_t MAX_CAPTION_LINES = 3;    // lines of a caption
constexpr double MAX_STEP_MISMATCH = 0.2;  // of a zone's line step by which a lone line's gap to it may differ

int LineHeight(const RecZone& zone)
{
    std::vector<int> heights;
    for (const RecLine& line : zone.lines)
        heights.push_back(line.box.Height());
    return Median(std::move(heights));
}

bool IsText(const RecZone& zone)
{
    return zone.kind == ZoneKind::Text && !zone.lines.empty();
}

bool Overlap(const PixelBox& a, const PixelBox& b)
{
    return !Intersection(a, b).Empty();
}

bool ShareColumn(const PixelBox& a, const PixelBox& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left);
}

bool ShareRows(const PixelBox& a, const PixelBox& b)
{
    return std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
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

// Two parts of one line: level, sharing most of the lower one's height, the second close to the right of the first.
bool AreLevel(const RecLine& a, const RecLine& b)
{
    const int height = std::min(a.box.Height(), b.box.Height());
    const int shared = std::min(a.box.bottom, b.box.bottom) - std::max(a.box.top, b.box.top);
    const int gap = b.box.left - a.box.right;
    return a.box.right <= b.box.left && gap <= MAX_LEVEL_GAP * height && shared >= MIN_LEVEL_OVERLAP * height &&
           std::abs(a.BaselineAt(b.box.left) - b.baseline) <= MAX_LEVEL_SHIFT * height;
}

// The line of the zone that the part continues, on either side. The part lies across within the zone's own box:
// the engine blocked apart a stretch of the zone's lines (after the wide spaces of justified lines), not a line
// of the column beside.
std::optional<size_t> LevelLine(const RecZone& zone, const RecLine& part)
{
    const double overhang = MAX_PART_OVERHANG * part.box.Height();
    if (part.box.left < zone.box.left - overhang || part.box.right > zone.box.right + overhang)
        return std::nullopt;
    for (size_t i = 0; i < zone.lines.size(); ++i)
        if (AreLevel(zone.lines[i], part) || AreLevel(part, zone.lines[i]))
            return i;
    return std::nullopt;
}

// Two lines stand in one band when they share most of the lower one's height.
bool ShareBand(const RecLine& a, const RecLine& b)
{
    const int shared = std::min(a.box.bottom, b.box.bottom) - std::max(a.box.top, b.box.top);
    return shared >= MIN_LEVEL_OVERLAP * std::min(a.box.Height(), b.box.Height());
}

// The part's lines continue lines of the zone: at least one does, and each that stands in a band of the zone's
// lines continues one of them.
bool ContinuesLines(const RecZone& zone, const RecZone& part)
{
    // Most pairs of a page stand in other rows or other columns.
    const double overhang = MAX_PART_OVERHANG * LineHeight(part);
    if (!ShareRows(zone.box, part.box) || part.box.left < zone.box.left - overhang ||
        part.box.right > zone.box.right + overhang)
        return false;
    bool any = false;
    for (const RecLine& line : part.lines)
    {
        const bool level = LevelLine(zone, line).has_value();
        if (!level && std::ranges::any_of(zone.lines, [&](const RecLine& l) { return ShareBand(l, line); }))
            return false;
        any = any || level;
    }
    return any;
}

void JoinLine(RecLine& line, const RecLine& more)
{
    line.words.insert(line.words.end(), more.words.begin(), more.words.end());
    std::stable_sort(line.words.begin(), line.words.end(),
                     [](const RecWord& a, const RecWord& b) { return a.box.left < b.box.left; });
    const PixelBox box = Union(line.box, more.box);
    line.baseline = line.BaselineAt(box.CentreX());
    line.box = box;
}

// The part's lines join the lines they continue; the others take their places among the zone's lines.
void JoinLevel(RecZone& zone, RecZone part)
{
    if (zone.lines.size() == 1 && part.lines.size() == 1)
        JoinLine(zone.lines.front(), part.lines.front());
    else
    {
        std::vector<RecLine> added;
        for (RecLine& line : part.lines)
            if (const std::optional<size_t> level = LevelLine(zone, line))
                JoinLine(zone.lines[*level], line);
            else
                added.push_back(std::move(line));
        zone.lines.insert(zone.lines.end(), added.begin(), added.end());
        std::stable_sort(zone.lines.begin(), zone.lines.end(),
                         [](const RecLine& a, const RecLine& b) { return a.baseline < b.baseline; });
    }
    zone.box = Union(zone.box, part.box);
}

void JoinStacked(RecZone& upper, RecZone lower)
{
    upper.lines.insert(upper.lines.end(), lower.lines.begin(), lower.lines.end());
    upper.box = Union(upper.box, lower.box);
}

// A text zone that continues the lines of another: the right part of a line alone in its zone, or stretches of
// lines of a zone of several lines that the engine blocked apart.
bool StandLevel(const std::vector<RecZone>& zones, Pair pair)
{
    const RecZone& zone = zones[pair.first];
    const RecZone& part = zones[pair.second];
    if (zone.lines.size() == 1 && part.lines.size() == 1)
        return AreLevel(zone.lines.front(), part.lines.front());
    return ContinuesLines(zone, part);
}

// The graphic stands within reach of the box: above or below it in its column, or beside it in its rows.
bool IsWithinReach(const PixelBox& graphic, const PixelBox& box, double reach)
{
    const bool across =
        ShareColumn(graphic, box) && std::max(box.top - graphic.bottom, graphic.top - box.bottom) <= reach;
    const bool along = ShareRows(graphic, box) && std::max(box.left - graphic.right, graphic.left - box.right) <= reach;
    return across || along;
}

// A text zone of a few lines with a graphic close above, below or beside it.
bool IsCaption(const std::vector<RecZone>& zones, const RecZone& zone)
{
    const double reach = MAX_CAPTION_GAP * LineHeight(zone);
    return zone.lines.size() <= MAX_CAPTION_LINES &&
           std::ranges::any_of(
               zones, [&](const RecZone& graphic)
               { return graphic.kind == ZoneKind::Graphic && IsWithinReach(graphic.box, zone.box, reach); });
}

enum class End
{
    Top,
    Foot,
};

// A line alone with no text of the page above it (at the top) or below it (at the foot).
bool IsLoneLineAt(const std::vector<RecZone>& zones, const RecZone& zone, End end)
{
    return zone.lines.size() == 1 &&
           std::ranges::none_of(zones,
                                [&](const RecZone& other)
                                {
                                    return &other != &zone && IsText(other) &&
                                           (end == End::Top ? other.box.bottom <= zone.box.top
                                                            : other.box.top >= zone.box.bottom);
                                });
}

// A line alone at the top or the foot of the text is a running head or foot, unless the gap from its baseline to
// its neighbour's nearest one is the neighbour's own line step.
bool KeepsRunningLinesApart(const std::vector<RecZone>& zones, const RecZone& upper, const RecZone& lower)
{
    const RecZone* neighbour = IsLoneLineAt(zones, upper, End::Top)    ? &lower
                               : IsLoneLineAt(zones, lower, End::Foot) ? &upper
                                                                       : nullptr;
    if (neighbour == nullptr)
        return true;
    const int step = LineStep(*neighbour, LineEdge::Baseline);
    const int gap = lower.lines.front().baseline - upper.lines.back().baseline;
    return step > 0 && std::abs(gap - step) <= MAX_STEP_MISMATCH * step;
}

// Two text zones stacked in one column, close: the upper one's last line a little above the lower one's first.
bool StandStacked(const std::vector<RecZone>& zones, Pair pair)
{
    const RecZone& upper = zones[pair.first];
    const RecZone& lower = zones[pair.second];
    const int height = std::min(LineHeight(upper), LineHeight(lower));
    const int gap = lower.lines.front().box.top - upper.lines.back().box.bottom;
    return upper.box.top < lower.box.top && ShareColumn(upper.box, lower.box) && gap <= MAX_STACK_GAP * height &&
           gap >= -MAX_STACK_OVERLAP * height && !IsCaption(zones, upper) && !IsCaption(zones, lower) &&
           KeepsRunningLinesApart(zones, upper, lower);
}

// Joins the first pair of text zones that stand so, and whose union meets nothing else, until none is left.
template <typename Stand, typename Join>
void JoinAll(const Rules& rules, std::vector<RecZone>& zones, Stand stand, Join join)
{
    const auto joinable = [&](Pair pair)
    {
        return pair.first != pair.second && IsText(zones[pair.first]) && IsText(zones[pair.second]) &&
               stand(zones, pair) && IsShapeFree(rules, zones, pair);
    };
    for (bool joined = true; joined;)
    {
        joined = false;
        for (size_t a = 0; a < zones.size() && !joined; ++a)
            for (size_t b = 0; b < zones.size() && !joined; ++b)
                if (joinable({a, b}))
                {
                    join(zones[a], std::move(zones[b]));
                    zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(b));
                    joined = true;
                }
    }
}

} // namespace

void JoinZones(const Rules& rules, std::vector<RecZone>& zones)
{
    JoinAll(rules, zones, StandLevel, JoinLevel);
    JoinAll(rules, zones, StandStacked, JoinStacked);
}

} // namespace quib
