// Shaded rows are the table's where the picture stands between the grid's outer rules, edge to edge, and those
// rules run from the grid to the picture without a break.
#include "ShadedRows.h"

#include "Reader.h"

#include <algorithm>
#include <cstdlib>

namespace quib
{
namespace
{

constexpr int ALIGN_PER_INCH = 30;        // a picture's edges stand this close to the grid's outer rules
constexpr int RULE_REACH_PER_INCH = 100;  // a rule's ink lies this close to its position, either side
constexpr double MIN_RULE_RUN = 0.95;     // of the rows between grid and picture that the rule's ink crosses
constexpr float MIN_TEXT_CONFIDENCE = 60; // the engine's mean confidence in the words of shaded rows

// The rows from top to bottom in which the ink crosses the column strip about x.
bool RunsDown(PIX* ink, int x, int top, int bottom, int dpi)
{
    if (bottom <= top)
        return true;
    const int reach = std::max(1, dpi / RULE_REACH_PER_INCH);
    const PixPtr strip = Crop(ink, {x - reach, top, x + reach + 1, bottom});
    if (!strip)
        return false;
    NUMA* rows = pixCountPixelsByRow(strip.get(), nullptr);
    if (rows == nullptr)
        return false;
    int crossed = 0;
    for (int y = 0; y < numaGetCount(rows); ++y)
    {
        l_float32 count = 0;
        numaGetFValue(rows, y, &count);
        crossed += count > 0 ? 1 : 0;
    }
    numaDestroy(&rows);
    return crossed >= MIN_RULE_RUN * (bottom - top);
}

// The picture is the grid's shaded rows: its sides stand on the grid's outer rules, and those rules run on from
// the grid to it.
bool IsShadedRows(PIX* pageInk, const Grid& grid, const PixelBox& picture, int dpi)
{
    if (!grid.ruledDown)
        return false;
    const int align = std::max(2, dpi / ALIGN_PER_INCH);
    const int left = grid.cols.front();
    const int right = grid.cols.back();
    if (std::abs(picture.left - left) > align || std::abs(picture.right - right) > align)
        return false;
    const int top = std::min(picture.bottom, grid.rows.front());
    const int bottom = std::max(picture.top, grid.rows.back());
    const int gapTop = picture.bottom <= grid.rows.front() ? picture.bottom : grid.rows.back();
    const int gapBottom = picture.bottom <= grid.rows.front() ? grid.rows.front() : picture.top;
    return top <= bottom && RunsDown(pageInk, left, gapTop, gapBottom, dpi) &&
           RunsDown(pageInk, right, gapTop, gapBottom, dpi);
}

// What the engine reads in the box as one block, when it reads it surely: none otherwise.
std::vector<RecZone> SureText(tesseract::TessBaseAPI& engine, PIX* ink, int dpi, const PixelBox& box)
{
    std::vector<RecZone> read;
    if (ReadRegion(engine, ink, dpi, box, Layout::OneBlock, nullptr, read) != QUIB_OK)
        return {};
    std::erase_if(read, [](const RecZone& z) { return z.kind == ZoneKind::Graphic || z.lines.empty(); });
    double confidence = 0;
    size_t letters = 0;
    for (const RecZone& zone : read)
        for (const RecLine& line : zone.lines)
            for (const RecWord& word : line.words)
            {
                confidence += static_cast<double>(word.confidence) * static_cast<double>(word.letters.size());
                letters += word.letters.size();
            }
    if (letters == 0 || confidence < MIN_TEXT_CONFIDENCE * static_cast<double>(letters))
        return {};
    for (RecZone& zone : read)
        zone.kind = ZoneKind::Text;
    return read;
}

} // namespace

void ReadShadedRows(tesseract::TessBaseAPI& engine, PIX* pageInk, const Rules& rules, int dpi,
                    std::vector<RecZone>& zones)
{
    std::vector<RecZone> read;
    std::erase_if(zones,
                  [&](const RecZone& zone)
                  {
                      if (zone.kind != ZoneKind::Graphic ||
                          std::ranges::none_of(rules.grids, [&](const Grid& grid)
                                               { return IsShadedRows(pageInk, grid, zone.box, dpi); }))
                          return false;
                      std::vector<RecZone> text = SureText(engine, rules.ink.get(), dpi, zone.box);
                      if (text.empty())
                          return false;
                      read.insert(read.end(), std::make_move_iterator(text.begin()),
                                  std::make_move_iterator(text.end()));
                      return true;
                  });
    zones.insert(zones.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}

} // namespace quib
