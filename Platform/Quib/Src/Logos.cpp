// Lettering is told from text by its ink and by how the engine reads it. A logo's lettering is set in the colours
// of its drawing, and its words are names, initials and marks that no dictionary holds; a coloured heading beside
// a picture reads as words, and black text as black.
#include "Logos.h"

#include "Statistics.h"

#include <algorithm>
#include <array>

namespace quib
{
namespace
{

constexpr int TONE_OVER_TEXT = 32;        // grey levels by which lettering in tone is lighter than the text's ink
constexpr double CORE_SHARE = 0.2;        // the darkest part of a word's ink pixels that tells its level
constexpr float MIN_SURE_CONFIDENCE = 60; // the engine's, 0 to 100: below it a reading is doubted
constexpr int MIN_BODY_LETTERS = 3;       // words of fewer letters tell the text's ink poorly
constexpr size_t GREY_LEVELS = 256;
constexpr size_t MAX_SAMPLED_WORDS = 64; // words whose ink tells the text's level
constexpr int MIN_MARK_PER_INCH = 40;    // a mark of pale lettering is at least 1/40 inch tall
constexpr int MAX_MARK_PER_INCH = 2;     // and at most half an inch
constexpr int MIN_DRAWING_PER_INCH = 4;  // a drawing that no tone area shows is at least 1/4 inch each way
constexpr int PALE_REACH_PER_INCH = 1;   // pale lettering stands within an inch of its picture
constexpr int EDGE_PER_INCH = 150;       // pale ink no wider than 1/150 inch is the blur along an edge

bool IsGraphic(const RecZone& zone)
{
    return zone.kind == ZoneKind::Graphic;
}

// The grey level under the darkest part of the word's ink: the level its letters are printed in, whatever the
// blur of their edges.
int CoreLevel(const PageBitmap& bitmap, const PixelBox& box)
{
    std::array<int, GREY_LEVELS> counts{};
    int total = 0;
    const PixelBox clipped = Intersection(box, {0, 0, bitmap.width, bitmap.height});
    const l_uint32* grey = pixGetData(bitmap.grey.get());
    const l_uint32* ink = pixGetData(bitmap.binary.get());
    const int greyWpl = pixGetWpl(bitmap.grey.get());
    const int inkWpl = pixGetWpl(bitmap.binary.get());
    for (int y = clipped.top; y < clipped.bottom; ++y)
        for (int x = clipped.left; x < clipped.right; ++x)
            if (GET_DATA_BIT(ink + static_cast<ptrdiff_t>(y) * inkWpl, x) != 0)
            {
                ++counts[GET_DATA_BYTE(grey + static_cast<ptrdiff_t>(y) * greyWpl, x)];
                ++total;
            }
    const int wanted = static_cast<int>(CORE_SHARE * total);
    int seen = 0;
    for (size_t level = 0; level < GREY_LEVELS; ++level)
        if ((seen += counts[level]) > wanted)
            return static_cast<int>(level);
    return static_cast<int>(GREY_LEVELS) - 1;
}

// The level of the page's text: the middle of the core levels of its words of a few letters, of an even sample of
// them on a long page.
int TextLevel(const PageBitmap& bitmap, const std::vector<RecZone>& zones)
{
    std::vector<const RecWord*> body;
    for (const RecZone& zone : zones)
        for (const RecLine& line : zone.lines)
            for (const RecWord& word : line.words)
                if (word.letters.size() >= MIN_BODY_LETTERS)
                    body.push_back(&word);
    const size_t step = std::max<size_t>(1, body.size() / MAX_SAMPLED_WORDS);
    std::vector<int> levels;
    for (size_t i = 0; i < body.size(); i += step)
        levels.push_back(CoreLevel(bitmap, body[i]->box));
    return Median(std::move(levels));
}

bool Doubted(const RecWord& word)
{
    return word.confidence < MIN_SURE_CONFIDENCE || !word.inDictionary;
}

// The boxes meet once the first is grown by the reach each way.
bool WithinReach(const PixelBox& picture, const PixelBox& word, int reach)
{
    return !Intersection({picture.left - reach, picture.top - reach, picture.right + reach, picture.bottom + reach},
                         word)
                .Empty();
}

// The word lies inside the picture: its centre does, and it stands within the picture's height, give or take half
// its own. A line of small lettering under a large one may reach past the large one's end.
bool Inside(const PixelBox& word, const PixelBox& picture)
{
    const int slack = word.Height() / 2;
    return picture.Holds(word.CentreX(), word.CentreY()) && word.top >= picture.top - slack &&
           word.bottom <= picture.bottom + slack;
}

struct WordPlace
{
    RecWord* word = nullptr;
    bool taken = false;
    bool inside = false; // taken as a word inside the picture
};

// The word goes on a line of small lettering inside the picture: level with a word taken as inside it, and
// closer to it than that word is tall.
bool BesideInside(const PixelBox& word, const std::vector<WordPlace>& words)
{
    return std::ranges::any_of(
        words,
        [&](const WordPlace& place)
        {
            const PixelBox& taken = place.word->box;
            const int gap = std::max(word.left - taken.right, taken.left - word.right);
            const int shared = std::min(word.bottom, taken.bottom) - std::max(word.top, taken.top);
            return place.inside && gap <= taken.Height() && 2 * shared >= std::min(word.Height(), taken.Height());
        });
}

std::vector<WordPlace> TextWords(std::vector<RecZone>& zones)
{
    std::vector<WordPlace> words;
    for (RecZone& zone : zones)
        if (!IsGraphic(zone))
            for (RecLine& line : zone.lines)
                for (RecWord& word : line.words)
                    words.push_back({&word, false});
    return words;
}

// Clears from the image of the region (from its corner) what the words and the pictures cover, so that only the
// rest is parted into pieces; true when anything is left.
bool ClearAccounted(PIX* image, const PixelBox& region, const std::vector<WordPlace>& words,
                    const std::vector<RecZone>& zones)
{
    const auto clear = [&](const PixelBox& b)
    {
        if (const PixelBox box = Intersection(b, region); !box.Empty())
            pixRasterop(image, box.left - region.left, box.top - region.top, box.Width(), box.Height(), PIX_CLR,
                        nullptr, 0, 0);
    };
    for (const WordPlace& w : words)
        clear(w.word->box);
    for (const RecZone& z : zones)
        if (IsGraphic(z))
            clear(z.box);
    l_int32 none = 1;
    return pixZero(image, &none) == 0 && none == 0;
}

// Marks of tone lighter than the threshold that keeps letters: off the paper, not in the ink, outside the words
// read and the pictures, of the heights of letters and wider than the blur along a letter's edge; in page pixels.
std::vector<PixelBox> PaleMarks(const PageBitmap& bitmap, PIX* offPaper, const PixelBox& region,
                                const std::vector<WordPlace>& words, const std::vector<RecZone>& zones,
                                const std::vector<PixelBox>& pictures)
{
    std::vector<PixelBox> marks;
    const int least = std::max(2, bitmap.dpi / MIN_MARK_PER_INCH);
    const int most = bitmap.dpi / MAX_MARK_PER_INCH;
    const int reach = bitmap.dpi / PALE_REACH_PER_INCH;
    const int edge = std::max(1, bitmap.dpi / EDGE_PER_INCH);
    for (const PixelBox& picture : pictures)
    {
        const PixelBox near = Intersection(
            {picture.left - reach, picture.top - reach, picture.right + reach, picture.bottom + reach}, region);
        const PixelBox local{near.left - region.left, near.top - region.top, near.right - region.left,
                             near.bottom - region.top};
        const PixPtr tone = Crop(offPaper, local);
        const PixPtr ink = Crop(bitmap.binary.get(), near);
        const PixPtr pale(tone && ink ? pixSubtract(nullptr, tone.get(), ink.get()) : nullptr);
        if (!pale || !ClearAccounted(pale.get(), near, words, zones))
            continue;
        for (const PixelBox& piece : PieceBoxes(pale.get(), near.left, near.top))
            if (piece.Height() >= least && piece.Height() <= most && piece.Width() > edge &&
                InkBox(bitmap.binary.get(), piece).Empty())
                marks.push_back(piece);
    }
    return marks;
}

// Grows the picture over its lettering, and then over the words inside it and the words that go on a line of
// its lettering; true when it took any.
bool TakeLettering(const PageBitmap& bitmap, int textLevel, PixelBox& picture, std::vector<WordPlace>& words,
                   std::vector<PixelBox> paleMarks)
{
    bool tookAny = false;
    int tallest = 0;
    for (bool took = true; took;)
    {
        took = false;
        std::erase_if(paleMarks,
                      [&](const PixelBox& mark)
                      {
                          if (!WithinReach(picture, mark, std::max(tallest, mark.Height())))
                              return false;
                          tallest = std::max(tallest, mark.Height());
                          picture = Union(picture, mark);
                          return took = tookAny = true;
                      });
        for (WordPlace& place : words)
        {
            const RecWord& word = *place.word;
            if (place.taken || !Doubted(word))
                continue;
            const bool over = picture.Holds(word.box.CentreX(), word.box.CentreY());
            const bool beside = WithinReach(picture, word.box, std::max(tallest, word.box.Height())) &&
                                CoreLevel(bitmap, word.box) >= textLevel + TONE_OVER_TEXT;
            if (over || beside)
            {
                place.taken = took = tookAny = true;
                tallest = std::max(tallest, word.box.Height());
                picture = Union(picture, InkBox(bitmap.binary.get(), word.box));
            }
        }
    }
    for (bool took = tookAny; took;)
    {
        took = false;
        for (WordPlace& place : words)
            if (!place.taken && (Inside(place.word->box, picture) || BesideInside(place.word->box, words)))
            {
                place.taken = place.inside = took = true;
                picture = Union(picture, InkBox(bitmap.binary.get(), place.word->box));
            }
    }
    return tookAny;
}

// The box holds the centre of a word that the engine reads surely: a shaded box, a banner or a shaded table row
// with text in it, whatever the colour of the text.
bool HoldsSureWord(const PixelBox& box, const std::vector<WordPlace>& words)
{
    return std::ranges::any_of(words,
                               [&](const WordPlace& place)
                               {
                                   const RecWord& word = *place.word;
                                   return !Doubted(word) && box.Holds(word.box.CentreX(), word.box.CentreY());
                               });
}

// Drawings that are no picture yet: pieces of the region's ink outside the words read and the pictures, at least a
// quarter of an inch each way, that hold no word the engine reads surely. A drawing of outlines or of parts is too
// thin for a tone area.
std::vector<PixelBox> UnreadDrawings(const PageBitmap& bitmap, const PixelBox& region,
                                     const std::vector<WordPlace>& words, const std::vector<RecZone>& zones)
{
    std::vector<PixelBox> drawings;
    const PixPtr left = Crop(bitmap.binary.get(), region);
    if (!left || !ClearAccounted(left.get(), region, words, zones))
        return drawings;
    const int least = bitmap.dpi / MIN_DRAWING_PER_INCH;
    for (const PixelBox& piece : PieceBoxes(left.get(), region.left, region.top))
        if (piece.Width() >= least && piece.Height() >= least && !HoldsSureWord(piece, words))
            drawings.push_back(piece);
    return drawings;
}

// The picture's bounds are those of what stands off the paper in its box: its tone and its ink.
PixelBox OffPaperBox(PIX* offPaper, const PixelBox& region, const PixelBox& box)
{
    const PixelBox inRegion = Intersection(box, region);
    const PixelBox local{inRegion.left - region.left, inRegion.top - region.top, inRegion.right - region.left,
                         inRegion.bottom - region.top};
    const PixelBox ink = InkBox(offPaper, local);
    if (ink.Empty())
        return box;
    return {ink.left + region.left, ink.top + region.top, ink.right + region.left, ink.bottom + region.top};
}

// The words taken into pictures leave their lines, and lines and text zones left empty go.
void DropTaken(const std::vector<WordPlace>& words, std::vector<RecZone>& zones)
{
    for (const WordPlace& place : words)
        if (place.taken)
            place.word->letters.clear();
    for (RecZone& zone : zones)
    {
        for (RecLine& line : zone.lines)
        {
            std::erase_if(line.words, [](const RecWord& w) { return w.letters.empty(); });
            if (line.words.empty())
                continue;
            line.box = {};
            for (const RecWord& w : line.words)
                line.box = Union(line.box, w.box);
        }
        std::erase_if(zone.lines, [](const RecLine& l) { return l.words.empty(); });
    }
    std::erase_if(zones, [](const RecZone& z) { return !IsGraphic(z) && z.lines.empty(); });
}

} // namespace

void JoinLettering(const PageBitmap& bitmap, const PixelBox& region, PIX* offPaper, std::vector<RecZone>& zones)
{
    std::vector<WordPlace> words = TextWords(zones);
    if (words.empty())
        return;
    std::vector<PixelBox> drawings = UnreadDrawings(bitmap, region, words, zones);
    if (drawings.empty() && std::ranges::none_of(zones, IsGraphic))
        return;
    // Of those, the drawings in tone or colour: their ink lighter than the text's.
    const int textLevel = TextLevel(bitmap, zones);
    std::erase_if(drawings, [&](const PixelBox& d) { return CoreLevel(bitmap, d) < textLevel + TONE_OVER_TEXT; });
    std::vector<PixelBox> pictures = drawings;
    for (const RecZone& zone : zones)
        if (IsGraphic(zone))
            pictures.push_back(zone.box);
    const std::vector<PixelBox> paleMarks = PaleMarks(bitmap, offPaper, region, words, zones, pictures);
    bool tookAny = false;
    for (RecZone& zone : zones)
        if (IsGraphic(zone) && TakeLettering(bitmap, textLevel, zone.box, words, paleMarks))
        {
            tookAny = true;
            zone.box = OffPaperBox(offPaper, region, zone.box);
        }
    for (const PixelBox& drawing : drawings)
        if (PixelBox picture = drawing; TakeLettering(bitmap, textLevel, picture, words, paleMarks))
        {
            tookAny = true;
            zones.push_back({ZoneKind::Graphic, OffPaperBox(offPaper, region, picture), {}, {}});
        }
    if (tookAny)
        DropTaken(words, zones);
}

} // namespace quib
