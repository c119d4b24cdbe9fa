// Shaded rows are the table's where the picture stands between the grid's outer rules, edge to edge, and those
// rules run from the grid to the picture without a break.
#include "ShadedRows.h"

#include "LightShades.h"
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
constexpr double MIN_SHADE_SOLID = 0.9;   // of a shade, its lettering included, that is solid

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

// The ink with the shades inside the box turned over: white lettering on a shade becomes dark lettering on
// paper, which the engine reads more surely than lettering that it must turn itself. A shade is a piece of ink
// that, its holes (the lettering) filled, is solid: a block a tenth of an inch wide either way covers nearly all
// of it, as it covers none of a letter's strokes. Dark lettering beside the shades stays as it is.
PixPtr TurnShades(PIX* ink, const PixelBox& box, int dpi)
{
    const PixPtr part = Crop(ink, box);
    PixPtr turned(part ? pixCopy(nullptr, ink) : nullptr);
    if (!turned)
        return nullptr;
    PIXA* found = nullptr;
    BOXA* boxes = pixConnComp(part.get(), &found, 8);
    const int least = std::max(1, dpi / MIN_SHADE_PER_INCH);
    for (int i = 0; boxes != nullptr && found != nullptr && i < boxaGetCount(boxes); ++i)
    {
        l_int32 x = 0;
        l_int32 y = 0;
        l_int32 w = 0;
        l_int32 h = 0;
        boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
        if (w < least || h < least)
            continue;
        PixPtr shade(pixaGetPix(found, i, L_CLONE));
        PixPtr filled(shade ? pixHolesByFilling(shade.get(), 4) : nullptr);
        if (!filled)
            continue;
        pixOr(filled.get(), filled.get(), shade.get());
        const PixPtr solid(pixOpenCompBrickExtendDwa(nullptr, filled.get(), least, least));
        l_int32 area = 0;
        l_int32 solidArea = 0;
        if (!solid || pixCountPixels(filled.get(), &area, nullptr) != 0 ||
            pixCountPixels(solid.get(), &solidArea, nullptr) != 0 || solidArea < MIN_SHADE_SOLID * area)
            continue;
        // Inside the shade every pixel turns over, the ink of a counter inside a white letter included.
        pixRasterop(turned.get(), box.left + x, box.top + y, w, h, PIX_SRC ^ PIX_DST, filled.get(), 0, 0);
    }
    boxaDestroy(&boxes);
    pixaDestroy(&found);
    return turned;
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

// The engine's picture can reach past the shade over a line that it also read as text: a word read again there
// is the word read before, where its centre stands in that word's box.
bool ReadBefore(const std::vector<RecZone>& zones, const RecWord& word)
{
    return std::ranges::any_of(zones,
                               [&](const RecZone& zone)
                               {
                                   return std::ranges::any_of(
                                       zone.lines,
                                       [&](const RecLine& line)
                                       {
                                           return std::ranges::any_of(
                                               line.words, [&](const RecWord& w)
                                               { return w.box.Holds(word.box.CentreX(), word.box.CentreY()); });
                                       });
                               });
}

void DropReadBefore(const std::vector<RecZone>& zones, std::vector<RecZone>& read)
{
    for (RecZone& zone : read)
    {
        for (RecLine& line : zone.lines)
        {
            std::erase_if(line.words, [&](const RecWord& w) { return ReadBefore(zones, w); });
            line.box = {};
            for (const RecWord& w : line.words)
                line.box = Union(line.box, w.box);
        }
        std::erase_if(zone.lines, [](const RecLine& line) { return line.words.empty(); });
    }
    std::erase_if(read, [](const RecZone& zone) { return zone.lines.empty(); });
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
                      const PixPtr lettering = TurnShades(rules.ink.get(), zone.box, dpi);
                      if (!lettering)
                          return false;
                      std::vector<RecZone> text = SureText(engine, lettering.get(), dpi, zone.box);
                      if (text.empty())
                          return false;
                      read.insert(read.end(), std::make_move_iterator(text.begin()),
                                  std::make_move_iterator(text.end()));
                      return true;
                  });
    DropReadBefore(zones, read);
    zones.insert(zones.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}

} // namespace quib
