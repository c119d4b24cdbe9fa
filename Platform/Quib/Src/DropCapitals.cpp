// A drop capital stands left of its paragraph's first lines and is at least two of their steps tall; its top
// is level with the first line's, and the lines beside it start right of it.
#include "DropCapitals.h"

#include "Reader.h"
#include "Statistics.h"

namespace quib
{
namespace
{

constexpr double MIN_DROP_IN_LINES = 1.8; // a drop capital is this many line steps tall at least
constexpr double MAX_DROP_IN_LINES = 6;   // and at most this many
constexpr double TOP_SLACK_IN_LINES = 0.5;
constexpr int MIN_LINES_BESIDE = 2; // the first line and one more stand beside it

bool Within(const PixelBox& inner, const PixelBox& outer)
{
    return Intersection(inner, outer) == inner;
}

// Whether a word other than the engine's own reading of the letter overlaps it.
bool CoversWord(const std::vector<RecZone>& zones, const PixelBox& letter, int slack)
{
    const PixelBox grown{letter.left - slack, letter.top - slack, letter.right + slack, letter.bottom + slack};
    for (const RecZone& zone : zones)
        for (const RecLine& line : zone.lines)
            for (const RecWord& word : line.words)
                if (!Intersection(word.box, letter).Empty() && !Within(word.box, grown))
                    return true;
    return false;
}

// The engine may have read the letter as a word of some line; it is read again on its own.
void DropReadings(std::vector<RecZone>& zones, const PixelBox& letter, int slack)
{
    const PixelBox grown{letter.left - slack, letter.top - slack, letter.right + slack, letter.bottom + slack};
    for (RecZone& zone : zones)
        for (RecLine& line : zone.lines)
            if (std::erase_if(line.words, [&](const RecWord& w) { return Within(w.box, grown); }) > 0)
            {
                PixelBox box;
                for (const RecWord& w : line.words)
                    box = Union(box, w.box);
                line.baseline = line.BaselineAt(box.CentreX());
                line.box = box;
            }
}

// The tallest piece of ink in the room left of the first line.
std::optional<PixelBox> TallestInk(PIX* ink, const PixelBox& room)
{
    const PixelBox page{0, 0, static_cast<int>(pixGetWidth(ink)), static_cast<int>(pixGetHeight(ink))};
    const PixelBox clipped = Intersection(room, page);
    if (clipped.Empty())
        return std::nullopt;
    const PixPtr crop = Crop(ink, clipped);
    if (!crop)
        return std::nullopt;
    std::optional<PixelBox> tallest;
    for (const PixelBox& piece : PieceBoxes(crop.get(), clipped.left, clipped.top))
        if (!tallest || piece.Height() > tallest->Height())
            tallest = piece;
    return tallest;
}

// The drop capital beside the zone's line `first`, which stands indented by it.
std::optional<PixelBox> DropCapitalAt(PIX* ink, const std::vector<RecZone>& zones, const RecZone& zone, size_t first,
                                      int step)
{
    const RecLine& line = zone.lines[first];
    if (line.words.empty())
        return std::nullopt;
    const int start = line.words.front().box.left;
    if (start - zone.box.left < step)
        return std::nullopt;
    const int maxHeight = static_cast<int>(MAX_DROP_IN_LINES * step);
    const PixelBox room{start - maxHeight, line.box.top - step / 2, start, line.box.top + maxHeight};
    const std::optional<PixelBox> letter = TallestInk(ink, room);
    if (!letter || letter->Height() < MIN_DROP_IN_LINES * step || letter->right >= start ||
        std::abs(letter->top - line.box.top) > TOP_SLACK_IN_LINES * step || CoversWord(zones, *letter, step / 2))
        return std::nullopt;
    // The lines beside it start right of it.
    int beside = 0;
    const int slack = step / 2;
    for (size_t i = first; i < zone.lines.size() && zone.lines[i].box.top < letter->bottom; ++i)
    {
        const std::vector<RecWord>& words = zone.lines[i].words;
        const auto text = std::find_if(words.begin(), words.end(),
                                       [&](const RecWord& w) {
                                           return !Within(w.box, {letter->left - slack, letter->top - slack,
                                                                  letter->right + slack, letter->bottom + slack});
                                       });
        if (text == words.end())
            continue;
        if (text->box.left <= letter->right)
            return std::nullopt;
        ++beside;
    }
    return beside >= MIN_LINES_BESIDE ? letter : std::nullopt;
}

// Reads the letter on its own and puts it before the line's first word, which follows it without a space.
void AddDropCapital(tesseract::TessBaseAPI& engine, PIX* ink, int dpi, const PixelBox& box, RecZone& zone,
                    RecLine& line)
{
    std::vector<RecZone> read;
    if (ReadRegion(engine, ink, dpi, box, Layout::OneLetter, nullptr, read) != QUIB_OK || read.empty() ||
        read.front().lines.empty() || read.front().lines.front().words.empty())
        return;
    RecWord word = read.front().lines.front().words.front();
    // Told that it reads one letter, the engine may still give it twice over.
    word.letters.resize(1);
    word.box = box;
    word.letters.front().box = box;
    word.look.dropCapital = true;
    line.words.front().attached = true;
    line.words.insert(line.words.begin(), std::move(word));
    zone.box = Union(zone.box, box);
}

} // namespace

void AddDropCapitals(tesseract::TessBaseAPI& engine, PIX* ink, int dpi, std::vector<RecZone>& zones)
{
    for (RecZone& zone : zones)
    {
        const int step = LineStep(zone, LineEdge::Top);
        if (zone.kind != ZoneKind::Text || step <= 0)
            continue;
        for (size_t first = 0; first < zone.lines.size(); ++first)
            if (const std::optional<PixelBox> box = DropCapitalAt(ink, zones, zone, first, step); box)
            {
                DropReadings(zones, *box, step / 2);
                AddDropCapital(engine, ink, dpi, *box, zone, zone.lines[first]);
            }
    }
    for (RecZone& zone : zones)
        std::erase_if(zone.lines, [](const RecLine& l) { return l.words.empty(); });
    std::erase_if(zones, [](const RecZone& z) { return z.kind != ZoneKind::Graphic && z.lines.empty(); });
}

} // namespace quib
