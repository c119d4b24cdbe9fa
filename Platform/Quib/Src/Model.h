// What recognition finds on a page before it is written into the store. Lengths are pixels of the page image,
// from its top left corner.
#pragma once

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quib
{

struct PixelBox
{
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0; // exclusive

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The smallest box holding both; an empty box adds nothing.
inline PixelBox Union(const PixelBox& a, const PixelBox& b)
{
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

inline PixelBox Intersection(const PixelBox& a, const PixelBox& b)
{
    PixelBox box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return box.Empty() ? PixelBox{} : box;
}

struct PixDeleter
{
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

// The part of the image under the box; null for an empty box or when the box lies off the image.
inline PixPtr Crop(PIX* image, const PixelBox& box)
{
    if (box.Empty())
        return nullptr;
    BOX* clip = boxCreate(box.left, box.top, box.Width(), box.Height());
    PixPtr crop(pixClipRectangle(image, clip, nullptr));
    boxDestroy(&clip);
    return crop;
}

// The part of the image inside the region: the image itself, shared, when the region is all of it.
inline PixPtr Part(PIX* image, const PixelBox& region)
{
    if (region == PixelBox{0, 0, pixGetWidth(image), pixGetHeight(image)})
        return PixPtr(pixClone(image));
    return Crop(image, region);
}

// The ink's own box inside the box; empty when there is none.
inline PixelBox InkBox(PIX* ink, const PixelBox& box)
{
    const PixPtr crop = Crop(ink, box);
    BOX* found = nullptr;
    if (!crop || pixClipToForeground(crop.get(), nullptr, &found) != 0 || found == nullptr)
        return {};
    l_int32 x = 0;
    l_int32 y = 0;
    l_int32 w = 0;
    l_int32 h = 0;
    boxGetGeometry(found, &x, &y, &w, &h);
    boxDestroy(&found);
    return {box.left + x, box.top + y, box.left + x + w, box.top + y + h};
}

// The boxes of the ink's connected pieces (of eight neighbours), in the order the image gives them, each moved by
// (left, top): where the ink's own corner stands on the page.
inline std::vector<PixelBox> PieceBoxes(PIX* ink, int left, int top)
{
    std::vector<PixelBox> pieces;
    BOXA* boxes = pixConnComp(ink, nullptr, 8);
    for (int i = 0; boxes != nullptr && i < boxaGetCount(boxes); ++i)
    {
        l_int32 x = 0;
        l_int32 y = 0;
        l_int32 w = 0;
        l_int32 h = 0;
        boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
        pieces.push_back({left + x, top + y, left + x + w, top + y + h});
    }
    boxaDestroy(&boxes);
    return pieces;
}

// The boxes of the ink's pieces inside the region, on the page; none for an empty region.
inline std::vector<PixelBox> PieceBoxesIn(PIX* ink, const PixelBox& region)
{
    const PixPtr crop = Crop(ink, region);
    return crop ? PieceBoxes(crop.get(), region.left, region.top) : std::vector<PixelBox>{};
}

struct RecLetter
{
    std::u16string code; // one symbol; a few symbols take two units
    PixelBox box;        // the ink's
};

enum class ScriptPosition
{
    Normal,
    Sub,
    Super,
};

// What the font of a word looks like on the image.
struct WordLook
{
    int highSize = 0; // height of capitals, digits and ascenders, pixels; 0 when the word has none
    int highCount = 0;
    int lowSize = 0; // x-height, pixels; 0 when the word has no x-height letter
    int lowCount = 0;
    double stroke = 0;       // stroke width, pixels
    int stemLetters = 0;     // letters that show upright stems, on which the stroke is measured
    double slant = 0;        // horizontal shift per unit of height of the upright strokes
    int stemSerifVotes = 0;  // stems of l, I and i with feet or curls minus those without
    int footSerifVotes = 0;  // upright stems of other letters with feet minus those without
    double pitch = 0;        // letter advance where the letters keep one, pixels
    int pitchVotes = 0;      // 1 when the line keeps one pitch, -1 when it does not, 0 unknown
    int font = 0;            // index into the page's fonts, from 1
    bool glyphBoxes = false; // the letters' boxes are their glyphs' ink, not the engine's estimates
    bool dropCapital = false;
    bool underline = false;
    bool strikethrough = false;
    ScriptPosition position = ScriptPosition::Normal;
};

struct RecWord
{
    std::vector<RecLetter> letters;
    PixelBox box; // the union of the letters' ink
    WordLook look;
    uint16_t leaderBefore = 0; // the leader that fills the gap before the word (L_LEADER_...), 0 none
    bool attached = false;    // follows the word before without a space, as the rest of a word follows its drop capital
    float confidence = 100;   // the engine's, 0 to 100
    bool inDictionary = true; // the engine found the word in its dictionary
};

struct RecLine
{
    std::vector<RecWord> words;
    int baseline = 0; // y of the baseline at the line's middle
    double baselineSlope = 0;
    PixelBox box; // the union of the words
    int BaselineAt(int x) const { return baseline + static_cast<int>((x - box.CentreX()) * baselineSlope); }
};

enum class ZoneKind
{
    Text,
    Table,
    Graphic,
};

// A table's grid: the positions of its rules, top to bottom and left to right.
struct Grid
{
    std::vector<int> rows; // y of each horizontal rule, rows + 1 of them
    std::vector<int> cols; // x of each vertical rule
    // A cell spanning several positions: first and last row and column, inclusive.
    struct Span
    {
        int rowLow = 0, rowHigh = 0, colLow = 0, colHigh = 0;
    };
    std::vector<Span> cells; // every cell once, row by row
    bool ruledDown = true;   // rules stand between the columns and at the sides
    bool topRuled = true;    // a rule stands above the first row
    PixelBox Box() const { return {cols.front(), rows.front(), cols.back(), rows.back()}; }
    PixelBox CellBox(const Span& s) const
    {
        return {cols[s.colLow], rows[s.rowLow], cols[s.colHigh + 1], rows[s.rowHigh + 1]};
    }
};

struct RecZone
{
    ZoneKind kind = ZoneKind::Text;
    PixelBox box;
    std::vector<RecLine> lines; // for a table: cell after cell, lines of each cell
    std::optional<Grid> grid;
};

// A rule line outside any table grid.
struct RuleLine
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 0; // pixels
};

// A physical font as the page's words show it; sizes in pixels.
struct RecFont
{
    int highSize = 0;
    int highCount = 0;
    int lowSize = 0;
    int lowCount = 0;
    bool bold = false;
    bool italic = false;
    int pitch = 0; // pixels; 0 proportional
    int style = 0; // 0 unsure, 1 serif, 2 sans-serif
    bool dropCapital = false;
    bool underline = false;
    bool strikethrough = false;
    ScriptPosition position = ScriptPosition::Normal;
};

struct RecPage
{
    int dpi = 300;
    int width = 0;
    int height = 0;
    std::vector<RecZone> zones;
    std::vector<RuleLine> ruleLines;
    std::vector<RecFont> fonts;
};

} // namespace quib
