#include "Bullets.h"

namespace quib
{
namespace
{

constexpr char16_t BULLET = 0x2022;
constexpr double MIN_DISC_FILL = 0.65;  // of its box that a disc covers; a full one covers a quarter of pi
constexpr double MAX_DISC_ASPECT = 1.4; // width over height, either way
constexpr int MIN_DISC_PIXELS = 4;      // across; smaller is a speck
constexpr double MIN_RISE = 0.25;       // of its height that a bullet stands above the baseline; a period sits on it

double InkFill(PIX* ink, const PixelBox& box)
{
    const PixPtr crop = Crop(ink, box);
    l_float32 fill = 0;
    if (!crop || pixForegroundFraction(crop.get(), &fill) != 0)
        return 0;
    return fill;
}

bool IsDisc(PIX* ink, const RecLine& line, const RecWord& word)
{
    const PixelBox& b = word.box;
    if (word.letters.size() != 1 || b.Width() < MIN_DISC_PIXELS || b.Height() < MIN_DISC_PIXELS ||
        b.Width() > MAX_DISC_ASPECT * b.Height() || b.Height() > MAX_DISC_ASPECT * b.Width())
        return false;
    // A disc no taller than the line's small letters; a filled square or a letter o is not one.
    if (line.box.Height() > 0 && b.Height() * 2 > line.box.Height())
        return false;
    const int baseline = line.BaselineAt(b.CentreX());
    return baseline - b.bottom >= MIN_RISE * b.Height() && InkFill(ink, b) >= MIN_DISC_FILL;
}

} // namespace

void ReadBullets(PIX* ink, RecZone& zone)
{
    for (RecLine& line : zone.lines)
        for (RecWord& word : line.words)
            if (IsDisc(ink, line, word))
                word.letters.front().code = std::u16string(1, BULLET);
}

} // namespace quib
