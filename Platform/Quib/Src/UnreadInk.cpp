// A run is ink of letter size standing on one level with gaps no wider than its letters are tall: a word or a
// few. It is read as one block, and only what the engine reads with some confidence, outside every word that
// was read before, is kept, so that a speck or the fringe of a word already read adds nothing.
#include "UnreadInk.h"

#include "Reader.h"

#include <algorithm>

namespace quib
{
namespace
{

constexpr int MIN_LETTER_PER_INCH = 40;         // ink at least 1/40 inch tall may be a letter; less is a dot or a speck
constexpr int MAX_LETTER_PER_INCH = 2;          // and at most half an inch
constexpr int COVER_MARGIN_PER_INCH = 100;      // a line's box covers the ink this close above and below it
constexpr double LINE_REACH_IN_HEIGHTS = 0.5;   // and this many of its heights before and after it
constexpr double MIN_LEVEL_SHARE = 0.5;         // of the lower piece's height that two pieces of one run share
constexpr double MAX_GAP_IN_HEIGHTS = 1;        // a gap wider than the run's height ends it
constexpr double READ_MARGIN_IN_HEIGHTS = 0.25; // room around a run for the engine to see its edges
constexpr float MIN_CONFIDENCE = 40;            // the engine's, 0 to 100: below it a reading of stray ink is noise
constexpr double MIN_BLOT_FILL = 0.65;          // of its box that a bullet's blot covers
constexpr double MAX_BLOT_ASPECT = 1.4;         // width over height, either way
constexpr int RULE_REACH_PER_INCH = 60;         // a rule's ink and its edges lie this close to its middle

// The boxes along the rules: what the rules' removal left of their ink, a sliver of a rule or of its edge, is
// the rule's, not letters. A table ruled only across has no rules down its columns, and one may have none above it.
std::vector<PixelBox> RuleBoxes(const Rules& rules, int dpi)
{
    const int reach = std::max(1, dpi / RULE_REACH_PER_INCH);
    std::vector<PixelBox> boxes;
    const auto across = [&](int y, int left, int right) { boxes.push_back({left, y - reach, right, y + reach + 1}); };
    const auto down = [&](int x, int top, int bottom) { boxes.push_back({x - reach, top, x + reach + 1, bottom}); };
    for (const Grid& grid : rules.grids)
    {
        for (size_t r = grid.topRuled ? 0 : 1; r < grid.rows.size(); ++r)
            across(grid.rows[r], grid.cols.front() - reach, grid.cols.back() + reach + 1);
        if (grid.ruledDown)
            for (const int x : grid.cols)
                down(x, grid.rows.front() - reach, grid.rows.back() + reach + 1);
    }
    for (const PixelBox& frame : rules.frames)
    {
        across(frame.top, frame.left - reach, frame.right + reach);
        across(frame.bottom, frame.left - reach, frame.right + reach);
        down(frame.left, frame.top - reach, frame.bottom + reach);
        down(frame.right, frame.top - reach, frame.bottom + reach);
    }
    for (const RuleLine& line : rules.lines)
    {
        const int half = line.width / 2 + reach;
        boxes.push_back({std::min(line.x1, line.x2) - half, std::min(line.y1, line.y2) - half,
                         std::max(line.x1, line.x2) + half + 1, std::max(line.y1, line.y2) + half + 1});
    }
    return boxes;
}

// The boxes that account for ink: the pictures, the leaders, the rules and the lines read, each line grown along
// by half its height and across a little, since the engine's boxes are rough: a word's box can stand a letter off
// its ink.
std::vector<PixelBox> AccountedBoxes(const Rules& rules, const std::vector<Leader>& leaders,
                                     const std::vector<RecZone>& zones, int dpi)
{
    const int margin = std::max(1, dpi / COVER_MARGIN_PER_INCH);
    std::vector<PixelBox> boxes = RuleBoxes(rules, dpi);
    for (const RecZone& zone : zones)
    {
        if (zone.kind == ZoneKind::Graphic)
            boxes.push_back(zone.box);
        for (const RecLine& line : zone.lines)
        {
            PixelBox box = line.box;
            for (const RecWord& word : line.words)
                box = Union(box, word.box);
            const int along = static_cast<int>(LINE_REACH_IN_HEIGHTS * box.Height());
            boxes.push_back({box.left - along, box.top - margin, box.right + along, box.bottom + margin});
        }
    }
    for (const Leader& leader : leaders)
        boxes.push_back(
            {leader.box.left - margin, leader.box.top - margin, leader.box.right + margin, leader.box.bottom + margin});
    return boxes;
}

// The pieces of the region's ink that touch nothing accounted for. The boxes are cleared from the ink first, so
// that only the little ink left is parted into pieces; a piece that a box cut leaves parts that border it.
std::vector<PixelBox> UnaccountedPieces(PIX* ink, const PixelBox& region, const std::vector<PixelBox>& accounted)
{
    const PixPtr left = Crop(ink, region);
    if (!left)
        return {};
    for (const PixelBox& b : accounted)
        if (const PixelBox box = Intersection(b, region); !box.Empty())
            pixRasterop(left.get(), box.left - region.left, box.top - region.top, box.Width(), box.Height(), PIX_CLR,
                        nullptr, 0, 0);
    l_int32 empty = 1;
    if (pixZero(left.get(), &empty) != 0 || empty != 0)
        return {};
    std::vector<PixelBox> pieces = PieceBoxes(left.get(), region.left, region.top);
    std::erase_if(pieces,
                  [&](const PixelBox& piece)
                  {
                      const PixelBox grown{piece.left - 1, piece.top - 1, piece.right + 1, piece.bottom + 1};
                      return std::ranges::any_of(accounted, [&](const PixelBox& box)
                                                 { return !Intersection(grown, box).Empty(); });
                  });
    return pieces;
}

bool SameLevel(const PixelBox& a, const PixelBox& b)
{
    const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return shared >= MIN_LEVEL_SHARE * std::min(a.Height(), b.Height());
}

// The letter-sized pieces gathered into runs along their lines, left to right.
std::vector<PixelBox> Runs(std::vector<PixelBox> pieces, int dpi)
{
    const int least = std::max(2, dpi / MIN_LETTER_PER_INCH);
    const int most = dpi / MAX_LETTER_PER_INCH;
    std::erase_if(pieces, [&](const PixelBox& p) { return p.Height() < least || p.Height() > most; });
    std::sort(pieces.begin(), pieces.end(), [](const PixelBox& a, const PixelBox& b) { return a.left < b.left; });
    std::vector<PixelBox> runs;
    for (const PixelBox& piece : pieces)
    {
        const auto joins = [&](const PixelBox& run)
        {
            const int gap = piece.left - run.right;
            return SameLevel(run, piece) && gap <= MAX_GAP_IN_HEIGHTS * std::max(run.Height(), piece.Height());
        };
        if (const auto run = std::find_if(runs.rbegin(), runs.rend(), joins); run != runs.rend())
            *run = Union(*run, piece);
        else
            runs.push_back(piece);
    }
    return runs;
}

// A solid round blot alone: a bullet, which the bullets read from its shape.
bool IsLoneBlot(PIX* ink, const PixelBox& run)
{
    if (run.Width() > MAX_BLOT_ASPECT * run.Height() || run.Height() > MAX_BLOT_ASPECT * run.Width())
        return false;
    const PixPtr crop = Crop(ink, run);
    l_float32 fill = 0;
    return crop && PieceBoxes(crop.get(), 0, 0).size() == 1 && pixForegroundFraction(crop.get(), &fill) == 0 &&
           fill >= MIN_BLOT_FILL;
}

bool CoversCentre(const std::vector<RecZone>& zones, const PixelBox& box)
{
    return std::ranges::any_of(zones,
                               [&](const RecZone& zone)
                               {
                                   if (zone.kind == ZoneKind::Graphic)
                                       return zone.box.Holds(box.CentreX(), box.CentreY());
                                   return std::ranges::any_of(
                                       zone.lines,
                                       [&](const RecLine& line)
                                       {
                                           return std::ranges::any_of(
                                               line.words, [&](const RecWord& w)
                                               { return w.box.Holds(box.CentreX(), box.CentreY()); });
                                       });
                               });
}

// The engine's reading of the run, without what it doubts and what was read before.
std::vector<RecZone> ReadRun(tesseract::TessBaseAPI& engine, PIX* ink, int dpi, const PixelBox& run,
                             const PixelBox& region, const std::vector<RecZone>& zones)
{
    const int room = static_cast<int>(READ_MARGIN_IN_HEIGHTS * run.Height());
    const PixelBox box = Intersection({run.left - room, run.top - room, run.right + room, run.bottom + room}, region);
    std::vector<RecZone> read;
    if (ReadRegion(engine, ink, dpi, box, Layout::OneBlock, nullptr, read) != QUIB_OK)
        return {};
    for (RecZone& zone : read)
    {
        zone.kind = ZoneKind::Text;
        for (RecLine& line : zone.lines)
            std::erase_if(line.words, [&](const RecWord& w)
                          { return w.letters.empty() || w.confidence < MIN_CONFIDENCE || CoversCentre(zones, w.box); });
        std::erase_if(zone.lines, [](const RecLine& line) { return line.words.empty(); });
    }
    std::erase_if(read, [](const RecZone& zone) { return zone.lines.empty(); });
    return read;
}

} // namespace

void ReadUnreadInk(tesseract::TessBaseAPI& engine, const Rules& rules, int dpi, const PixelBox& region,
                   const std::vector<Leader>& leaders, std::vector<RecZone>& zones)
{
    PIX* ink = rules.ink.get();
    std::vector<RecZone> found;
    for (const PixelBox& run : Runs(UnaccountedPieces(ink, region, AccountedBoxes(rules, leaders, zones, dpi)), dpi))
        if (!IsLoneBlot(ink, run))
            for (RecZone& zone : ReadRun(engine, ink, dpi, run, region, zones))
                found.push_back(std::move(zone));
    zones.insert(zones.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

} // namespace quib
