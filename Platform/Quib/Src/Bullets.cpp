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
constexpr double MIN_CLEAR_LEFT = 1;      // x-heights of paper that an unread bullet keeps on its left; the
                                          // letters of a word stand closer than that
// Before the engine reads: a disc opens the text after it when it stands at most half an inch before it, at least
// half its own width away (the dot of an i or a j stands close to the next letter), with its foot a quarter of
// its height above that letter's (a period stands on the baseline) and no ink level with it for two of that
// letter's heights before it (a middle dot follows a word).
constexpr int MAX_OPENING_GAP_PER_INCH = 2;
constexpr double MIN_OPENING_GAP = 0.5;
constexpr double MIN_FOOT_RISE = 0.25;
constexpr double CLEAR_BEFORE_IN_HEIGHTS = 2;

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

bool IsRoundBox(const PixelBox& b)
{
    return b.Width() >= MIN_DISC_PIXELS && b.Height() >= MIN_DISC_PIXELS && b.Width() <= MAX_DISC_ASPECT * b.Height() &&
           b.Height() <= MAX_DISC_ASPECT * b.Width();
}

// A solid round blot of one piece of ink, no taller than the line's capitals, whose centre floats well above the
// baseline: a bullet, whatever the engine read it as. A filled square, a letter o and a period are not one.
bool IsDisc(PIX* ink, const RecLine& line, const PixelBox& b)
{
    if (!IsRoundBox(b))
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

// A bullet word of the disc before the line's word at `at`, which it takes its look from.
void InsertBullet(RecLine& line, size_t at, const PixelBox& disc)
{
    RecWord bullet;
    bullet.letters.push_back({std::u16string(1, BULLET), disc});
    bullet.box = disc;
    bullet.look = line.words[at].look;
    bullet.look.underline = bullet.look.strikethrough = false;
    line.words.insert(line.words.begin() + static_cast<std::ptrdiff_t>(at), std::move(bullet));
    line.box = Union(line.box, disc);
}

// A bullet opens its line: paper lies to its left. Ink close before a round mark makes it the end of a word, as
// the period that closes a line of the column beside, whose baseline need not be level with this line's.
bool StandsClear(PIX* ink, const RecLine& line, const PixelBox& piece)
{
    const int clearance = static_cast<int>(MIN_CLEAR_LEFT * XHeightOrEstimate(line));
    const PixelBox page{0, 0, static_cast<int>(pixGetWidth(ink)), static_cast<int>(pixGetHeight(ink))};
    const PixelBox left = Intersection({piece.left - clearance, line.box.top, piece.left, line.box.bottom}, page);
    return left.Empty() || InkBox(ink, left).Empty();
}

// An unread disc before the line becomes a bullet word of its own.
void AddUnreadBullet(PIX* ink, RecLine& line)
{
    if (line.words.empty())
        return;
    const std::optional<PixelBox> piece = InkBefore(ink, line);
    // A piece cut by the room's edges is part of something larger.
    if (!piece || piece->top <= line.box.top || piece->bottom >= line.box.bottom || !IsDisc(ink, line, *piece) ||
        !StandsClear(ink, line, *piece))
        return;
    InsertBullet(line, 0, *piece);
}

// The nearest piece after the disc whose height takes in the disc's middle, within reach: the first letter of the
// text that the disc would open. The pieces are sorted by their left sides, the disc's at `at`.
std::optional<PixelBox> LetterAfter(const std::vector<PixelBox>& pieces, size_t at, int reach)
{
    const PixelBox& disc = pieces[at];
    for (size_t i = at + 1; i < pieces.size() && pieces[i].left <= disc.right + reach; ++i)
        if (pieces[i].left >= disc.right && pieces[i].top <= disc.CentreY() && disc.CentreY() < pieces[i].bottom)
            return pieces[i];
    return std::nullopt;
}

// A solid disc that opens the text after it: it floats above that text's first letter, stands apart from it, and
// is the only ink from two of that letter's heights before it up to the letter, over the letter's height.
bool OpensText(PIX* ink, const PixelBox& region, const std::vector<PixelBox>& pieces, size_t at, int reach)
{
    const PixelBox& disc = pieces[at];
    if (!IsRoundBox(disc))
        return false;
    const std::optional<PixelBox> letter = LetterAfter(pieces, at, reach);
    if (!letter || letter->Height() <= disc.Height() || letter->left - disc.right < MIN_OPENING_GAP * disc.Width() ||
        letter->bottom - disc.bottom < MIN_FOOT_RISE * disc.Height())
        return false;
    const int before = static_cast<int>(CLEAR_BEFORE_IN_HEIGHTS * letter->Height());
    const PixelBox room =
        Intersection(Union(disc, {disc.left - before, letter->top, letter->left, letter->bottom}), region);
    // Most marks follow letters of their word: a piece whose left side stands in the room shows it at once.
    for (size_t i = at; i-- > 0 && pieces[i].left >= room.left;)
        if (pieces[i].bottom > room.top && pieces[i].top < room.bottom)
            return false;
    if (InkFill(ink, disc) < MIN_DISC_FILL)
        return false;
    const PixPtr crop = Crop(ink, room);
    return crop && PieceBoxes(crop.get(), room.left, room.top).size() == 1;
}

struct WordPlace
{
    RecZone* zone = nullptr;
    RecLine* line = nullptr;
    size_t word = 0;
};

// The word that the disc stands right before, in a line level with it, the nearest within reach; none beyond.
std::optional<WordPlace> WordAfter(std::vector<RecZone>& zones, const PixelBox& disc, int reach)
{
    std::optional<WordPlace> best;
    int bestGap = reach + 1;
    for (RecZone& zone : zones)
        for (RecLine& line : zone.lines)
        {
            if (line.box.top > disc.CentreY() || disc.CentreY() >= line.box.bottom)
                continue;
            for (size_t i = 0; i < line.words.size(); ++i)
                if (const int gap = line.words[i].box.left - disc.right;
                    gap >= 0 && (i == 0 || line.words[i - 1].box.right <= disc.left))
                {
                    if (gap < bestGap)
                        best = WordPlace{&zone, &line, i}, bestGap = gap;
                    break;
                }
        }
    return best;
}

} // namespace

std::vector<PixelBox> TakeBullets(PIX* ink, const PixelBox& region, std::vector<PixelBox> pieces, int dpi)
{
    std::ranges::sort(pieces, {}, &PixelBox::left);
    const int reach = dpi / MAX_OPENING_GAP_PER_INCH;
    std::vector<PixelBox> bullets;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (OpensText(ink, region, pieces, i, reach))
            bullets.push_back(pieces[i]);
    for (const PixelBox& b : bullets)
        pixRasterop(ink, b.left, b.top, b.Width(), b.Height(), PIX_CLR, nullptr, 0, 0);
    return bullets;
}

void ReturnBulletInk(PIX* ink, PIX* page, const std::vector<PixelBox>& bullets)
{
    for (const PixelBox& b : bullets)
        pixRasterop(ink, b.left, b.top, b.Width(), b.Height(), PIX_SRC | PIX_DST, page, b.left, b.top);
}

void PlaceBullets(const std::vector<PixelBox>& bullets, int dpi, std::vector<RecZone>& zones)
{
    for (const PixelBox& disc : bullets)
        if (const std::optional<WordPlace> place = WordAfter(zones, disc, dpi / MAX_OPENING_GAP_PER_INCH); place)
        {
            InsertBullet(*place->line, place->word, disc);
            place->zone->box = Union(place->zone->box, disc);
        }
}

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
