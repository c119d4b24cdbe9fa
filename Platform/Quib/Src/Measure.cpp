// Measurements on the ink of one word at a time. Stroke width is the usual width of the ink's horizontal runs; slant
// is the shear that makes the ink's columns narrowest; a serif is a stem whose foot is much wider than its
// middle.
#include "Measure.h"

#include "Statistics.h"
#include "WordSpaces.h"

#include <bit>
#include <cmath>
#include <cwctype>
#include <numbers>

namespace quib
{
namespace
{

constexpr double MAX_SLANT_DEGREES = 24;        // steeper is not type
constexpr double COARSE_SLANT_STEP_DEGREES = 6; // of the first sweep
constexpr double SLANT_STEP_DEGREES = 2;        // of the second, beside the first's best
// Steps of the first sweep each way of upright, and of the second between two of the first's.
constexpr int COARSE_SLANT_STEPS = static_cast<int>(MAX_SLANT_DEGREES / COARSE_SLANT_STEP_DEGREES);
constexpr int FINE_SLANT_STEPS = static_cast<int>(COARSE_SLANT_STEP_DEGREES / SLANT_STEP_DEGREES);
constexpr double SERIF_FOOT_RATIO = 1.8;   // foot width over stem width of a serif stem
constexpr double SANS_FOOT_RATIO = 1.3;    // at most this for a plain stem
constexpr int MIN_SERIF_LETTER_HEIGHT = 8; // pixels; a smaller letter has no foot to tell
constexpr int STEM_ROW_PARTS = 4;          // the stem is read a quarter of the letter's height above its foot
constexpr int SHADE_RING_PARTS = 6;        // the ring about a word in which a shade is looked for: a sixth of its
constexpr int MIN_SHADE_RING = 2;          // height, and at least two pixels
constexpr double MIN_SHADE_RING_INK = 0.9; // of the ring that a shade covers

// The usual length of the ink's horizontal runs: the width of upright stems and of the sides of round letters,
// which most rows of a word cross; the long runs of bars, serifs and the tops of bowls are too few to move it.
// Unlike the ink's area over its outline it does not grow with the length of a stem or with dots.
double UsualRun(PIX* word)
{
    std::vector<int> runs;
    const int w = pixGetWidth(word);
    const int h = pixGetHeight(word);
    const l_uint32* data = pixGetData(word);
    const int wpl = pixGetWpl(word);
    for (int y = 0; y < h; ++y)
    {
        const l_uint32* row = data + static_cast<ptrdiff_t>(y) * wpl;
        int run = 0;
        for (int x = 0; x <= w; ++x)
            if (x < w && GET_DATA_BIT(row, x) != 0)
                ++run;
            else if (run > 0)
                runs.push_back(run), run = 0;
    }
    return GroupedMedian(std::move(runs));
}

// Sum of squared column counts: highest when upright strokes stand in few columns. The columns are counted row by
// row over the set bits of each word of pixels, since a slant is swept over every word of the page.
double ColumnPeakiness(PIX* word)
{
    constexpr int BITS_PER_WORD = 32;
    const int w = pixGetWidth(word);
    const int h = pixGetHeight(word);
    const int wpl = pixGetWpl(word);
    const l_uint32* data = pixGetData(word);
    std::vector<int> columns(static_cast<size_t>(w), 0);
    for (int y = 0; y < h; ++y)
    {
        const l_uint32* row = data + static_cast<ptrdiff_t>(y) * wpl;
        for (int i = 0; i < wpl; ++i)
            // The leftmost pixel of a word is its highest bit.
            for (l_uint32 bits = row[i]; bits != 0; bits &= bits - 1)
                if (const int x = i * BITS_PER_WORD + BITS_PER_WORD - 1 - std::countr_zero(bits); x < w)
                    ++columns[static_cast<size_t>(x)];
    }
    double sum = 0;
    for (const int count : columns)
        sum += static_cast<double>(count) * count;
    return sum;
}

// The column peakiness of the word sheared by the angle; the shear that uprights an italic's strokes has its
// sign turned, so that a right lean is positive.
double PeakinessAt(PIX* padded, int height, double degrees)
{
    if (degrees == 0)
        return ColumnPeakiness(padded);
    const double radians = degrees * std::numbers::pi / 180;
    PixPtr sheared(pixHShear(nullptr, padded, height - 1, static_cast<l_float32>(radians), L_BRING_IN_WHITE));
    return sheared ? ColumnPeakiness(sheared.get()) : 0;
}

// The shear, as horizontal shift per unit of height, that stands the word's strokes upright: the best of a
// coarse sweep of the slants, then of the fine steps beside it.
double Slant(PIX* word)
{
    const int h = pixGetHeight(word);
    const int pad = h;
    PixPtr padded(pixAddBorderGeneral(word, pad, pad, 0, 0, 0));
    if (!padded)
        return 0;
    double best = PeakinessAt(padded.get(), h, 0);
    double bestDegrees = 0;
    const auto tryAt = [&](double degrees)
    {
        if (const double peak = PeakinessAt(padded.get(), h, degrees); peak > best)
            best = peak, bestDegrees = degrees;
    };
    for (int step = 1; step <= COARSE_SLANT_STEPS; ++step)
    {
        tryAt(step * COARSE_SLANT_STEP_DEGREES);
        tryAt(-step * COARSE_SLANT_STEP_DEGREES);
    }
    const double coarse = bestDegrees;
    for (int step = 1; step < FINE_SLANT_STEPS; ++step)
        for (const double degrees : {coarse - step * SLANT_STEP_DEGREES, coarse + step * SLANT_STEP_DEGREES})
            if (std::abs(degrees) <= MAX_SLANT_DEGREES)
                tryAt(degrees);
    return -std::tan(bestDegrees * std::numbers::pi / 180);
}

// Letters drawn of diagonals lean either way in every face; they say nothing of the slant, and their strokes
// cross a row on the slope, wider than a stem.
bool IsDiagonalLetter(char16_t code)
{
    static constexpr std::u16string_view diagonals = u"vwxyzkAKVWXYZ/\\7";
    return diagonals.find(code) != std::u16string_view::npos;
}

// Letters with upright stems: neither diagonal letters nor punctuation, whose dots are as wide as they are tall.
bool HasStems(char16_t code)
{
    return !IsDiagonalLetter(code) && std::iswalnum(static_cast<wint_t>(code)) != 0;
}

// The word's ink without the letters that the test refuses.
PixPtr InkOfLetters(PIX* word, const RecWord& letters, bool (*keep)(char16_t))
{
    PixPtr kept(pixCopy(nullptr, word));
    if (!kept)
        return kept;
    for (const RecLetter& letter : letters.letters)
        if (letter.code.size() == 1 && !keep(letter.code[0]))
            pixRasterop(kept.get(), letter.box.left - letters.box.left, 0, letter.box.Width(), pixGetHeight(word),
                        PIX_CLR, nullptr, 0, 0);
    return kept;
}

// Letters whose strokes show the slant: those with stems, less the digits drawn of curves, whose shapes lean either
// way in upright faces; a number of such digits, or its comma, alone would read as italic.
bool IsUpright(char16_t code)
{
    static constexpr std::u16string_view roundDigits = u"0235689";
    return HasStems(code) && roundDigits.find(code) == std::u16string_view::npos;
}

// Letters of one stem on the baseline, whose foot is told by the ink's extent across its foot row: a serif, or an
// italic's curl.
bool IsStemLetter(char16_t code)
{
    return code == u'l' || code == u'I' || code == u'i';
}

// Letters of upright stems that stand on the baseline with nothing but a serif at their feet, told by the widest
// run of ink across their foot rows. An italic's stems end in curls or in nothing, so they tell only upright
// faces.
bool IsUprightStemLetter(char16_t code)
{
    static constexpr std::u16string_view stems = u"hmnrHTFP";
    return stems.find(code) != std::u16string_view::npos;
}

// The extent of ink along a row of the letter, or its longest run.
int RowInk(PIX* letter, int y, bool widestRun)
{
    const int w = pixGetWidth(letter);
    int first = -1;
    int last = -1;
    int widest = 0;
    int run = 0;
    for (int x = 0; x < w; ++x)
    {
        l_uint32 v = 0;
        pixGetPixel(letter, x, y, &v);
        run = v != 0 ? run + 1 : 0;
        widest = std::max(widest, run);
        if (v != 0)
        {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (widestRun)
        return widest;
    return first < 0 ? 0 : last - first + 1;
}

// +1 for a stem with a foot, -1 for a plain one, 0 when the letter does not tell.
int SerifVote(PIX* ink, const RecLetter& letter, bool widestRun)
{
    const PixPtr crop = Crop(ink, letter.box);
    if (!crop || letter.box.Height() < MIN_SERIF_LETTER_HEIGHT)
        return 0;
    const int h = letter.box.Height();
    const int stem = RowInk(crop.get(), h * (STEM_ROW_PARTS - 1) / STEM_ROW_PARTS - 1, widestRun);
    const int foot = std::max(RowInk(crop.get(), h - 1, widestRun), RowInk(crop.get(), h - 2, widestRun));
    if (stem == 0)
        return 0;
    const double ratio = static_cast<double>(foot) / stem;
    return ratio >= SERIF_FOOT_RATIO ? 1 : ratio <= SANS_FOOT_RATIO ? -1 : 0;
}

// The word's ink as glyphs: connected pieces, with pieces standing over one another (dots, accents) joined.
std::vector<PixelBox> Glyphs(PIX* ink, const PixelBox& box)
{
    const PixPtr crop = Crop(ink, box);
    if (!crop)
        return {};
    std::vector<PixelBox> glyphs = PieceBoxes(crop.get(), box.left, box.top);
    std::sort(glyphs.begin(), glyphs.end(), [](const PixelBox& a, const PixelBox& b) { return a.left < b.left; });
    std::vector<PixelBox> joined;
    for (const PixelBox& g : glyphs)
    {
        if (!joined.empty())
        {
            PixelBox& last = joined.back();
            const int overlap = std::min(last.right, g.right) - std::max(last.left, g.left);
            if (overlap * 2 > std::min(last.Width(), g.Width()))
            {
                last = Union(last, g);
                continue;
            }
        }
        joined.push_back(g);
    }
    return joined;
}

// Where the ink falls into as many glyphs as the word has letters, each letter takes its glyph's box: the
// engine's own letter boxes are only rough.
void FitLettersToGlyphs(PIX* ink, RecWord& word)
{
    const std::vector<PixelBox> glyphs = Glyphs(ink, word.box);
    if (glyphs.size() != word.letters.size())
        return;
    for (size_t i = 0; i < glyphs.size(); ++i)
        word.letters[i].box = glyphs[i];
    word.look.glyphBoxes = true;
}

void MeasureWord(PIX* ink, RecWord& word)
{
    // Every measure is set afresh, so that a word measured again (each part of a word parted at a space) is
    // measured on its own letters alone.
    word.look.stemSerifVotes = word.look.footSerifVotes = word.look.stemLetters = 0;
    word.look.stroke = 0;
    word.look.slant = 0;
    std::vector<int> high;
    std::vector<int> low;
    for (const RecLetter& letter : word.letters)
    {
        if (letter.code.size() != 1)
            continue;
        if (IsHighLetter(letter.code[0]))
            high.push_back(letter.box.Height());
        else if (IsLowLetter(letter.code[0]))
            low.push_back(letter.box.Height());
        if (IsStemLetter(letter.code[0]))
            word.look.stemSerifVotes += SerifVote(ink, letter, false);
        else if (IsUprightStemLetter(letter.code[0]))
            word.look.footSerifVotes += SerifVote(ink, letter, true);
        word.look.stemLetters += HasStems(letter.code[0]) ? 1 : 0;
    }
    word.look.highSize = Median(high);
    word.look.highCount = static_cast<int>(high.size());
    word.look.lowSize = Median(low);
    word.look.lowCount = static_cast<int>(low.size());
    if (const PixPtr crop = Crop(ink, word.box); crop)
    {
        if (const PixPtr stems = InkOfLetters(crop.get(), word, HasStems); stems)
            word.look.stroke = UsualRun(stems.get());
        // A word without a letter that shows the slant stands upright, and costs no sweep.
        if (std::ranges::any_of(word.letters,
                                [](const RecLetter& l) { return l.code.size() != 1 || IsUpright(l.code[0]); }))
            word.look.slant = Slant(InkOfLetters(crop.get(), word, IsUpright).get());
    }
}

// The word's letters brought to their ink and the word measured on it, in the ink's own coordinates.
void MeasureOnInk(PIX* ink, RecWord& word)
{
    for (RecLetter& letter : word.letters)
        letter.box = InkBox(ink, letter.box);
    std::erase_if(word.letters, [](const RecLetter& letter) { return letter.box.Empty(); });
    word.box = InkBox(ink, word.box);
    for (const RecLetter& letter : word.letters)
        word.box = Union(word.box, letter.box);
    FitLettersToGlyphs(ink, word);
    MeasureWord(ink, word);
}

// White lettering stands on a shade: the ink all round its word's box is the shade's. The ring is looked at from
// its top row down, and a word on paper is told by the paper above it.
bool IsOnShade(PIX* ink, const PixelBox& box)
{
    const int ring = std::max(MIN_SHADE_RING, box.Height() / SHADE_RING_PARTS);
    const PixelBox page{0, 0, pixGetWidth(ink), pixGetHeight(ink)};
    const PixelBox outer = Intersection({box.left - ring, box.top - ring, box.right + ring, box.bottom + ring}, page);
    const PixelBox inner = Intersection(box, page);
    const int64_t area = int64_t{outer.Width()} * outer.Height() - int64_t{inner.Width()} * inner.Height();
    if (area <= 0)
        return false;
    const auto allowed = static_cast<int64_t>((1 - MIN_SHADE_RING_INK) * static_cast<double>(area));
    int64_t paper = 0;
    const int wpl = pixGetWpl(ink);
    for (int y = outer.top; y < outer.bottom; ++y)
    {
        const l_uint32* row = pixGetData(ink) + static_cast<ptrdiff_t>(y) * wpl;
        const bool besideWord = y >= inner.top && y < inner.bottom;
        for (int x = outer.left; x < outer.right; ++x)
        {
            if (besideWord && x == inner.left)
                x = inner.right;
            if (x < outer.right && GET_DATA_BIT(row, x) == 0 && ++paper > allowed)
                return false;
        }
    }
    return true;
}

void Move(RecWord& word, int dx, int dy)
{
    const auto move = [&](PixelBox& b) { b = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}; };
    move(word.box);
    for (RecLetter& letter : word.letters)
        move(letter.box);
}

// White lettering is measured on its own strokes, the shade's ink about them turned to paper: the engine's box of
// a thin white letter (l, I) holds no ink of the shade's at all.
void MeasureOnShade(PIX* ink, RecWord& word)
{
    PixelBox box = word.box;
    for (const RecLetter& letter : word.letters)
        box = Union(box, letter.box);
    PixPtr strokes = Crop(ink, box);
    if (!strokes)
        return MeasureOnInk(ink, word);
    pixInvert(strokes.get(), strokes.get());
    Move(word, -box.left, -box.top);
    MeasureOnInk(strokes.get(), word);
    Move(word, box.left, box.top);
}

void Measure(PIX* ink, RecWord& word)
{
    if (IsOnShade(ink, word.box))
        MeasureOnShade(ink, word);
    else
        MeasureOnInk(ink, word);
}

} // namespace

bool IsHighLetter(char16_t code)
{
    return (code >= u'A' && code <= u'Z' && code != u'Q' && code != u'J') || (code >= u'0' && code <= u'9') ||
           code == u'b' || code == u'd' || code == u'h' || code == u'k' || code == u'l';
}

bool IsLowLetter(char16_t code)
{
    static constexpr std::u16string_view lows = u"acemnorsuvwxz";
    return lows.find(code) != std::u16string_view::npos;
}

void MeasureZone(PIX* ink, RecZone& zone)
{
    for (RecLine& line : zone.lines)
    {
        for (RecWord& word : line.words)
            Measure(ink, word);
        std::erase_if(line.words, [](const RecWord& word) { return word.letters.empty(); });
        // The parts of a word that held a missed space are measured on their own letters.
        for (const size_t part : SplitAtSpaces(line))
            Measure(ink, line.words[part]);
        line.box = {};
        for (const RecWord& word : line.words)
            line.box = Union(line.box, word.box);
    }
    std::erase_if(zone.lines, [](const RecLine& line) { return line.words.empty(); });
    if (!zone.lines.empty())
    {
        PixelBox box;
        for (const RecLine& line : zone.lines)
            box = Union(box, line.box);
        zone.box = box;
    }
}

} // namespace quib
