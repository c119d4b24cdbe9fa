// The records the font mapper works with: the recognised (physical) font as the store describes it, the range
// format that a matched range of letters gets, the face record of a logical font, letter-spacing segments and the
// text-run record that the run builder hands to the page.
//
// Heights and widths are in the units of the letter rectangles, which the mapper treats as twips; font sizes are
// in hundredths of a point, so a height h is a size of 5·h.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace fontmap
{

// The store's record of a recognised font: letter heights, stroke and style codes, but no face and no size.
struct PhysFontRecord
{
    int8_t smallCaps = 0;
    int8_t style = 0; // |style| 1 a serif face, 2 a sans-serif face, otherwise open
    uint16_t highLetterNumber = 0;
    uint16_t highLetterSize = 0;
    uint16_t lowLetterNumber = 0;
    uint16_t lowLetterSize = 0;
    int16_t width = 0; // -1 and 0 proportional, any other value fixed pitch
    uint32_t backgroundColor = 0xFFFFFF;
    uint32_t foregroundColor = 0;
    int8_t slant = 0;          // above 1 italic
    int8_t boldness = 0;       // non-zero bold
    int32_t underline = 0;     // 1 present
    int32_t strikethrough = 0; // 1 present
    int32_t subSuperScript = L_SU_NONE;
    int32_t invertedText = 0;
    int32_t language = 0;
};

inline constexpr char16_t BULLET_CODE = 0x2022;
inline constexpr char16_t SPACE_CODE = 0x0020;
inline constexpr char16_t TAB_CODE = 0x0009;

// Make-up bits of a letter that end a word.
inline constexpr uint16_t MAKEUP_WORD_END_MASK = 0x3b;
// Make-up bit that keeps a space from joining two words into one line run.
inline constexpr uint16_t MAKEUP_NO_JOIN = L_MAKEUP_LINE_END;

// A letter index that no range, logical font or format claims.
inline constexpr int32_t UNMATCHED = -1;
// A letter whose one-letter range was set aside to be matched with the face of its word's neighbour.
inline constexpr int32_t CANCELLED = -2;

// The glyph extents of a matched face: how far its cells reach beyond the letter boxes.
struct GlyphExtents
{
    int32_t up = 0;
    int32_t down = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t cellHeight = 0;
};

// The character format of one range of letters, with the extents of its face. Two are equal when their character
// formats are; the extents are not compared.
struct RangeFormat
{
    _ZS_CHARFORMAT format{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    GlyphExtents extents{};

    bool operator==(const RangeFormat& other) const { return format == other.format; }
};

inline constexpr int FACE_NAME_CHARS = 34;

// The face of a logical font: a wide name, family (0 none, 1 roman ... 5 decorative) and pitch (0, 1 fixed, 2
// variable).
struct FontAttrRecord
{
    std::array<char16_t, FACE_NAME_CHARS> faceName{};
    int32_t family = 0;
    int32_t pitch = 0;

    bool operator==(const FontAttrRecord&) const = default;
};

// One line whose letter spacing differs from its range's: the spacing and the letters [low, high).
struct SpacingSegment
{
    int32_t value = 0;
    int32_t low = 0;
    int32_t high = 0;
};
using SegmentList = std::list<SpacingSegment>;
using SharedSegments = std::shared_ptr<SegmentList>;

// A text run as the builder makes it; the page turns it into its mirror object.
struct TextRunRecord
{
    _ZS_RANGE range{-1, -1};
    _ZS_CHARFORMAT charFormat{};
    int32_t cellHeight = 0;
    int32_t expand2up = 0;
    int32_t expand2left = 0;
    int32_t expand2down = 0;
    int32_t expand2right = 0;
};

// The letters of the letter-spacing and measurement code: a view of the page's or area's letter array.
struct LetterSpan
{
    const _ZS_LETTER* letters = nullptr;
    int32_t count = 0;

    const _ZS_LETTER& operator[](int32_t i) const { return letters[i]; }
    int32_t IndexOf(const _ZS_LETTER* letter) const { return static_cast<int32_t>(letter - letters); }
};

} // namespace fontmap
