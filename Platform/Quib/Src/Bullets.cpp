#include "Bullets.h"

#include "Statistics.h"

#include <algorithm>

namespace quib
{
namespace
{

constexpr char16_t BULLET = 0x2022;
constexpr double MIN_DISC_FILL = 0.65;    // of its box that a disc covers; a full one covers a quarter of pi
constexpr double MAX_DISC_ASPECT = 1.4;   // width over height, either way
constexpr int MIN_DISC_PIXELS = 4;        // across; smaller is a speck
constexpr double MAX_DISC_HEIGHT = 0.75;  // of the line's height: a bullet is no taller than its capitals
constexpr double MIN_CENTRE_RISE = 0.35;  // x-heights that a bullet's centre stands above the baseline; a period's
                                          // stands a fifth of one
constexpr double X_HEIGHT_OF_LINE = 0.45; // of the line's height, where no word shows the x-height
constexpr double MAX_BULLET_GAP = 2;      // line heights from an unread bullet to the line's first word

double InkFill(PIX* ink, const PixelBox& box)
{
    const PixPtr crop = Crop(ink, box);
    l_float32 fill = 0;
    if (!crop || pixForegroundFraction(crop.get(), &fill) != 0)
        return 0;
    return fill;
}

int XHeightOrEstimate(const RecLine& line)
{
    const int measured = XHeight(line);
    return measured > 0 ? measured : static_cast<int>(X_HEIGHT_OF_LINE * line.box.Height());
}

// A solid round blot of one piece of ink, no taller than the line's capitals, whose centre floats well above the
// baseline: a bullet, whatever the engine read it as. A filled square, a letter o and a period are not one.
bool IsDisc(PIX* ink, const RecLine& line, const PixelBox& b)
{
    if (b.Width() < MIN_DISC_PIXELS || b.Height() < MIN_DISC_PIXELS || b.Width() > MAX_DISC_ASPECT * b.Height() ||
        b.Height() > MAX_DISC_ASPECT * b.Width())
        return false;
    if (line.box.Height() > 0 && b.Height() > MAX_DISC_HEIGHT * line.box.Height())
        return false;
    const PixPtr crop = Crop(ink, b);
    if (!crop || PieceBoxes(crop.get(), 0, 0).size() != 1)
        return false;
    const int baseline = line.BaselineAt(b.CentreX());
    return baseline - b.CentreY() >= MIN_CENTRE_RISE * XHeightOrEstimate(line) && InkFill(ink, b) >= MIN_DISC_FILL;
}

// The ink left of the line's first word, level with the line and within reach, when it is one piece alone: a
// disc among other ink there is the last word of a column beside, not a bullet.
std::optional<PixelBox> InkBefore(PIX* ink, const RecLine& line)
{
    const PixelBox& first = line.words.front().box;
    const int reach = static_cast<int>(MAX_BULLET_GAP * line.box.Height());
    const PixelBox page{0, 0, static_cast<int>(pixGetWidth(ink)), static_cast<int>(pixGetHeight(ink))};
    const PixelBox room = Intersection({first.left - reach, line.box.top, first.left, line.box.bottom}, page);
    const PixPtr crop = Crop(ink, room);
    if (!crop)
        return std::nullopt;
    const std::vector<PixelBox> pieces = PieceBoxes(crop.get(), room.left, room.top);
    if (pieces.size() != 1)
        return std::nullopt;
    return pieces.front();
}

// An unread disc before the line becomes a bullet word of its own.
void AddUnreadBullet(PIX* ink, RecLine& line)
{
    if (line.words.empty())
        return;
    const std::optional<PixelBox> piece = InkBefore(ink, line);
    // A piece cut by the room's edges is part of something larger.
    if (!piece || piece->top <= line.box.top || piece->bottom >= line.box.bottom || !IsDisc(ink, line, *piece))
        return;
    RecWord bullet;
    bullet.letters.push_back({std::u16string(1, BULLET), *piece});
    bullet.box = *piece;
    bullet.look = line.words.front().look;
    bullet.look.underline = bullet.look.strikethrough = false;
    line.words.insert(line.words.begin(), std::move(bullet));
    line.box = Union(line.box, *piece);
}

} // namespace

void ReadBullets(PIX* ink, RecZone& zone)
{
    for (RecLine& line : zone.lines)
    {
        for (RecWord& word : line.words)
            if (IsDisc(ink, line, word.box))
            {
                word.letters.resize(1);
                word.letters.front().code = std::u16string(1, BULLET);
                word.letters.front().box = word.box;
            }
        AddUnreadBullet(ink, line);
    }
}

} // namespace quib
