/*
 * Reads a whole page image with Tesseract's LSTM engine and finds which of its words a ReadPage
 * does not account for. EngineWords turns the engine's pixel boxes into page twips and marks the
 * words that have ink under them; LostWords then holds each of them against the page's letters,
 * zones and rules. A word counts as kept by where it stands, not by its spelling, so one that the
 * module read differently is not lost. Both sides must therefore be in twips of the same sheet, at
 * SHEET_DPI.
 */
#include "EngineWords.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>

namespace quibtest
{
namespace
{

int32_t Twips(int pixels)
{
    // Multiplies first, since 1440 / 300 alone would be cut to 4; 7 pixels give 10080 / 300 = 33
    // twips, the fraction dropped.
    return pixels * 1440 / SHEET_DPI;
}

bool Holds(const _ZS_RECT& box, int32_t x, int32_t y)
{
    // The right and bottom edges lie outside, so a point on the border of two adjoining boxes is
    // in one of them only.
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

bool Meets(const _ZS_RECT& a, const _ZS_RECT& b)
{
    // Strict comparisons: boxes that merely touch do not meet, and a box without width or height
    // meets nothing.
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool IsSpace(const _ZS_LETTER& l)
{
    return l.code == u' ' || l.code == u'\t';
}

// A letter of the page stands on the word: their boxes meet. A word lost has no letter of the page where it stood.
bool Kept(const ReadPage& page, const EngineWord& word)
{
    return std::ranges::any_of(
        page.letters,
        [&](const _ZS_LETTER& l) {
            return !IsSpace(l) && l.right > l.left && Meets({l.left, l.top, l.right, l.bottom}, word.box);
        });
}

bool InPicture(const ReadPage& page, const EngineWord& word)
{
    // The centre decides, so a word that only overlaps a picture's edge is not excused by it.
    const int32_t x = (word.box.left + word.box.right) / 2;
    const int32_t y = (word.box.top + word.box.bottom) / 2;
    return std::ranges::any_of(page.zones,
                               [&](const ReadZone& z) { return z.type == L_ZT_GRAPHIC && Holds(z.box, x, y); });
}

// The engine reads a leader's marks as letters, and often the letters around them into the same word.
bool OnLeader(const ReadPage& page, const EngineWord& word)
{
    return std::ranges::any_of(
        page.letters,
        [&](const _ZS_LETTER& l) {
            // A space with a non-zero alt1 carries a leader's mark, and its box spans the leader.
            return IsSpace(l) && l.alt1 != 0 && Meets({l.left, l.top, l.right, l.bottom}, word.box);
        });
}

bool OnRule(const ReadPage& page, const EngineWord& word)
{
    // One other character, as in "a-b", is enough to keep the word from passing as a rule.
    if (word.text.find_first_not_of("_-") != std::string::npos)
        return false;
    return std::ranges::any_of(page.rules, [&](const _ZS_RECT& rule) { return Meets(rule, word.box); });
}

// Ink is darker than half white; the box is in pixels.
bool HasInk(PIX* grey, int left, int top, int right, int bottom)
{
    constexpr l_uint32 INK_LEVEL = 128;
    // The box is cut to the image, so one wholly outside it has no ink.
    for (int y = std::max(top, 0); y < std::min(bottom, static_cast<int>(pixGetHeight(grey))); ++y)
        for (int x = std::max(left, 0); x < std::min(right, static_cast<int>(pixGetWidth(grey))); ++x)
            if (l_uint32 v = 0; pixGetPixel(grey, x, y, &v) == 0 && v < INK_LEVEL)
                return true;
    return false;
}

} // namespace

std::vector<EngineWord> EngineWords(const std::filesystem::path& image)
{
    std::vector<EngineWord> words;
    tesseract::TessBaseAPI engine;
    if (engine.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
        return words;
    PIX* pix = pixRead(image.c_str());
    if (pix == nullptr)
        return words;
    PIX* grey = pixConvertTo8(pix, 0);
    engine.SetImage(pix);
    // Set after SetImage, as the resolution belongs to the image the engine holds.
    engine.SetSourceResolution(SHEET_DPI);
    if (engine.Recognize(nullptr) == 0)
        if (const std::unique_ptr<tesseract::ResultIterator> it(engine.GetIterator()); it)
            do
            {
                // The caller owns the text, an array from new[].
                const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
                int left = 0;
                int top = 0;
                int right = 0;
                int bottom = 0;
                if (text && it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                    words.push_back({text.get(),
                                     {Twips(left), Twips(top), Twips(right), Twips(bottom)},
                                     grey == nullptr || HasInk(grey, left, top, right, bottom)});
            } while (it->Next(tesseract::RIL_WORD));
    pixDestroy(&grey);
    pixDestroy(&pix);
    engine.End();
    return words;
}

std::vector<std::string> LostWords(const ReadPage& page, const std::vector<EngineWord>& read)
{
    std::vector<std::string> lost;
    // Lost texts keep the engine's reading order, and a text lost at two places is listed twice.
    for (const EngineWord& word : read)
        if (word.onInk && !Kept(page, word) && !InPicture(page, word) && !OnLeader(page, word) && !OnRule(page, word))
            lost.push_back(word.text);
    return lost;
}

} // namespace quibtest
