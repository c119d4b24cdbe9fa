// The measures the converter reads a page by: how a word processor sets a line, and how near two things on the
// page must stand to count as one. Lengths are in twips (a twentieth of a point) unless a name says otherwise;
// a name ending in _PARTS bounds a difference by that fraction of the thing it is measured against.
#pragma once

#include <cstdint>

namespace trazeq
{

inline constexpr int32_t TWIPS_PER_POINT = 20;
// The store gives a font's size in hundredths of a point.
inline constexpr int32_t FONT_SIZE_PER_POINT = 100;

// How a word processor sets a line. An exact line has its baseline four fifths of its height below its top, and
// a face's letters reach a fifth of its em below the baseline; a line a face sets at its own height is 23
// twentieths of the em (twentieths of an em, not twips) for the faces of recognised text.
inline constexpr int32_t FIFTHS = 5;
inline constexpr int32_t EXACT_ASCENT_FIFTHS = 4; // of an exact line's height, above its baseline
inline constexpr int32_t DESCENT_FIFTHS = 1;      // of the em, below the baseline
inline constexpr int32_t EM_TWENTIETHS = 20;
inline constexpr int32_t NATURAL_LINE_TWENTIETHS = 23; // a face's own line height, of its em

// A drop capital whose format gives no height drops over three lines: the height word processors give one by
// default, and the one most often printed.
inline constexpr int32_t DEFAULT_DROP_LINES = 3;

// A paragraph's box deeper than its lines at their pitch by at most an eighth of them still ends where its lines
// do: the page formatter's box takes in the ink of the last line's descenders, which is less than that.
inline constexpr int32_t DEEPER_BOX_PARTS = 8;
// Two paragraphs' lines stand at one pitch where their pitches differ by at most an eighth: the page
// formatter's rounding of a pitch to its style's steps stays within that.
inline constexpr int32_t SAME_PITCH_PARTS = 8;
// The pitch a paragraph's baselines give replaces the one its format rounded only within a quarter of that one:
// farther off, the baselines belong to letters of another size than the format's, and the format holds.
inline constexpr int32_t PITCH_NEAR_PARTS = 4;

// Two boxes stand side by side, on one band or one line of the page, where they overlap down the page over more
// than half the height of the shorter: lines of one band may stand a little higher or lower, lines of two bands
// overlap by no more than a descender.
inline constexpr int32_t SIDE_BY_SIDE_PARTS = 2;

// A frame is an eighth of its width wider than its area, so that a face a little wider than the page's does not
// wrap its lines; never past what stands to its right.
inline constexpr int32_t FRAME_SLACK_PARTS = 8;

// Letters are too pale to read on white paper where their contrast with it, as the ratio of the light of the two
// with a flare of a twentieth added to each, is below 5 to 4: white, and tints as pale as a grey of nine tenths white.
// Text for a reader asks for at least 3 to 1; the bound keeps every colour a page prints text in on paper.
inline constexpr double PAPER_CONTRAST_LEAST = 1.25;

// The most space a border keeps from its paragraph's text, in points: the largest a word processor stores. A rule
// farther from every paragraph is drawn.
inline constexpr int32_t MAX_BORDER_SPACE_POINTS = 31;
// A rule is horizontal when it rises less than a tenth of its length: a scan's skew is far less.
inline constexpr int32_t HORIZONTAL_SLOPE = 10;
// A paragraph carries a rule as its border when its column covers three quarters of the rule: a rule across a
// column reaches a little into the gutters beside it. A rule that no neighbour's column covers so is drawn.
inline constexpr int32_t SPAN_COVERED = 3;
inline constexpr int32_t SPAN_PARTS = 4;
// A paragraph carries a rule whose border would be at most twice as long; a shorter rule (under a centred title,
// over the notes at a page's foot) is drawn at its own length.
inline constexpr int32_t BORDER_PER_RULE = 2;

// Rules along headers and footers. Each is 3 pt, the width of a narrow space in text of 10 to 12 points: a shift a
// reader does not see, and several times a scan's rounding of an edge (a pixel at 300 dpi is under 5 twips).
// How far a rule's ends may fall short of a header's or footer's content and still run along it.
inline constexpr int32_t ALONG_REACH = 60;
// The most that a header's or footer's text may move for its border to reach the ends of its rule.
inline constexpr int32_t ALONG_MOVE = 60;
// How near a line of its own must stand to an end or the middle of its rule to be set from there. The middle is
// compared as the sum of the two edges, twice the middle, so its bound is twice as large.
inline constexpr int32_t ALONG_END_NEAR = 60;
inline constexpr int32_t ALONG_MIDDLE_NEAR_TWICE = 2 * ALONG_END_NEAR;
// How far apart the rules of two pages may stand along a header or footer that they share and still be one
// border of it: a point, what a scan's skew and rounding move a rule from page to page.
inline constexpr int32_t SAME_RULE = 20;

} // namespace trazeq
