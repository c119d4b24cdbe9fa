// A leader is a row of at least a handful of like marks, dots or short dashes, on one level and evenly spaced,
// each standing alone: nothing lies above or below it as a letter's stem lies below the dot of an i.
#include "Leaders.h"

#include "Statistics.h"

#include "Zelto/ZeltoTypes.h"

#include <algorithm>

namespace quib
{
namespace
{

constexpr int MAX_MARK_PER_INCH = 30;    // a dot is at most 1/30 inch each way
constexpr int MAX_DASH_PER_INCH = 10;    // a dash is at most 1/10 inch long
constexpr int MAX_STEP_PER_INCH = 6;     // marks of one leader are at most 1/6 inch apart
constexpr size_t MIN_MARKS = 5;          // fewer marks are an ellipsis or punctuation
constexpr double MAX_STEP_SPREAD = 2;    // the widest step of a leader against its narrowest but one
constexpr int CLEAR_ROOM_IN_MARKS = 3;   // heights of the mark above and below that hold no other ink
constexpr int LEADER_REACH_IN_STEPS = 3; // a text this many steps of the marks away is the one led to

struct Mark
{
    PixelBox box;
    uint16_t kind = 0;
};

uint16_t KindOf(const PixelBox& b, int dpi)
{
    const int mark = std::max(2, dpi / MAX_MARK_PER_INCH);
    if (b.Height() > mark || b.Width() < 2)
        return 0;
    if (b.Width() <= mark && b.Width() <= 2 * b.Height() && b.Height() <= 2 * b.Width())
        return L_LEADER_DOTTED;
    if (b.Width() >= 2 * b.Height() && b.Width() <= std::max(mark, dpi / MAX_DASH_PER_INCH))
        return L_LEADER_HYPHENATED;
    return 0;
}

// Marks with no other ink straight above or below them, left to right.
std::vector<Mark> LoneMarks(const std::vector<PixelBox>& boxes, int dpi)
{
    std::vector<size_t> order(boxes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].left < boxes[b].left; });
    std::vector<Mark> marks;
    for (size_t k = 0; k < order.size(); ++k)
    {
        const PixelBox& b = boxes[order[k]];
        const uint16_t kind = KindOf(b, dpi);
        if (kind == 0)
            continue;
        const int room = CLEAR_ROOM_IN_MARKS * std::max(b.Height(), 2);
        const PixelBox column{b.left, b.top - room, b.right, b.bottom + room};
        bool alone = true;
        // Boxes are sorted by their left side: those that can overlap the column start before its right side.
        for (size_t j = 0; j < order.size() && alone; ++j)
        {
            const PixelBox& other = boxes[order[j]];
            if (other.left >= column.right)
                break;
            alone = j == k || Intersection(other, column).Empty();
        }
        if (alone)
            marks.push_back({b, kind});
    }
    return marks;
}

bool Continues(const Mark& last, const Mark& next, int maxStep)
{
    const int level = std::max(last.box.Height(), next.box.Height());
    return next.kind == last.kind && next.box.left > last.box.left && next.box.left - last.box.right <= maxStep &&
           std::abs(next.box.bottom - last.box.bottom) <= level;
}

int MarkStep(const std::vector<Mark>& run)
{
    std::vector<int> lefts;
    lefts.reserve(run.size());
    for (const Mark& mark : run)
        lefts.push_back(mark.box.left);
    return MedianStep(lefts);
}

bool EvenlySpaced(const std::vector<Mark>& run)
{
    std::vector<int> steps;
    for (size_t i = 1; i < run.size(); ++i)
        steps.push_back(run[i].box.left - run[i - 1].box.left);
    std::sort(steps.begin(), steps.end());
    return steps.back() <= MAX_STEP_SPREAD * std::max(1, steps[1]);
}

} // namespace

std::vector<Leader> TakeLeaders(PIX* ink, const std::vector<PixelBox>& pieces, int dpi)
{
    std::vector<Mark> marks = LoneMarks(pieces, dpi);
    const int maxStep = std::max(4, dpi / MAX_STEP_PER_INCH);
    std::vector<bool> used(marks.size(), false);
    std::vector<Leader> leaders;
    for (size_t i = 0; i < marks.size(); ++i)
    {
        if (used[i])
            continue;
        std::vector<size_t> run{i};
        for (size_t j = i + 1; j < marks.size() && marks[j].box.left - marks[run.back()].box.right <= maxStep; ++j)
            if (!used[j] && Continues(marks[run.back()], marks[j], maxStep))
                run.push_back(j);
        std::vector<Mark> chain;
        chain.reserve(run.size());
        for (const size_t k : run)
            chain.push_back(marks[k]);
        if (chain.size() < MIN_MARKS || !EvenlySpaced(chain))
            continue;
        Leader leader{{}, chain.front().kind, MarkStep(chain)};
        for (const size_t k : run)
        {
            used[k] = true;
            leader.box = Union(leader.box, marks[k].box);
            const PixelBox& b = marks[k].box;
            pixRasterop(ink, b.left, b.top, b.Width(), b.Height(), PIX_CLR, nullptr, 0, 0);
        }
        leaders.push_back(leader);
    }
    return leaders;
}

namespace
{

struct LinePlace
{
    size_t zone = 0;
    size_t line = 0;
};

// How far from its ends a leader still leads to a text: a few steps of its marks.
int Reach(const Leader& leader)
{
    return LEADER_REACH_IN_STEPS * leader.step + leader.box.Height();
}

bool Level(const RecLine& line, const PixelBox& leader)
{
    return !line.words.empty() && leader.bottom > line.box.top && leader.top < line.box.bottom;
}

// The line level with the leader that has text just before it, else none.
std::optional<LinePlace> LineBefore(const std::vector<RecZone>& zones, const Leader& leader)
{
    const int reach = leader.box.left - Reach(leader);
    std::optional<LinePlace> best;
    int bestEnd = 0;
    for (size_t z = 0; z < zones.size(); ++z)
        for (size_t l = 0; l < zones[z].lines.size(); ++l)
        {
            const RecLine& line = zones[z].lines[l];
            if (!Level(line, leader.box) || line.words.front().box.left >= leader.box.CentreX())
                continue;
            int end = 0;
            for (const RecWord& word : line.words)
                if (word.box.left < leader.box.CentreX())
                    end = std::max(end, word.box.right);
            if (end >= reach && (!best || end > bestEnd))
                best = LinePlace{z, l}, bestEnd = end;
        }
    return best;
}

// The line level with the leader whose text starts just after it, else none.
std::optional<LinePlace> LineAfter(const std::vector<RecZone>& zones, const Leader& leader)
{
    const int reach = leader.box.right + Reach(leader);
    std::optional<LinePlace> best;
    int bestStart = 0;
    for (size_t z = 0; z < zones.size(); ++z)
        for (size_t l = 0; l < zones[z].lines.size(); ++l)
        {
            const RecLine& line = zones[z].lines[l];
            if (!Level(line, leader.box))
                continue;
            const int start = line.words.front().box.left;
            if (start >= leader.box.CentreX() && start <= reach && (!best || start < bestStart))
                best = LinePlace{z, l}, bestStart = start;
        }
    return best;
}

RecWord* LedWord(RecLine& line, const Leader& leader)
{
    for (RecWord& word : line.words)
        if (word.box.left >= leader.box.CentreX())
            return &word;
    return nullptr;
}

// The words of `led` go to the end of `line`, whose baseline keeps its course.
void Join(RecLine& line, RecLine& led)
{
    const PixelBox box = Union(line.box, led.box);
    line.baseline = line.BaselineAt(box.CentreX());
    line.box = box;
    line.words.insert(line.words.end(), led.words.begin(), led.words.end());
    led.words.clear();
}

} // namespace

void PlaceLeaders(const std::vector<Leader>& leaders, std::vector<RecZone>& zones)
{
    for (const Leader& leader : leaders)
    {
        const std::optional<LinePlace> before = LineBefore(zones, leader);
        if (!before)
            continue;
        RecLine& line = zones[before->zone].lines[before->line];
        if (LedWord(line, leader) == nullptr)
            if (const std::optional<LinePlace> after = LineAfter(zones, leader); after)
            {
                Join(line, zones[after->zone].lines[after->line]);
                zones[before->zone].box = Union(zones[before->zone].box, line.box);
            }
        if (RecWord* word = LedWord(line, leader); word != nullptr)
            word->leaderBefore = leader.kind;
    }
    for (RecZone& zone : zones)
        std::erase_if(zone.lines, [](const RecLine& l) { return l.words.empty(); });
    std::erase_if(zones, [](const RecZone& z) { return z.kind != ZoneKind::Graphic && z.lines.empty(); });
}

} // namespace quib
