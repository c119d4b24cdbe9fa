// A paragraph's text as the converter reads it from the store: its letters' make-up, its runs with their
// formats, its links and its page-number fields.
#pragma once

#include "Docx.h"

#include <optional>
#include <string>
#include <vector>

namespace trazeq
{
// A letter that ends a line within its paragraph, where the next one begins without a paragraph's spacing: a
// carriage return, or a letter with this make-up bit.
inline constexpr uint16_t MAKEUP_FORCED_BREAK = 0x0002;
inline constexpr char16_t CODE_CARRIAGE_RETURN = 0x0D;

// A run of letters that share their format, face and character style.
struct TextRun
{
    L_COUNTRANGE range{};
    CharProps props;
    _ZS_OBJID charStyle{};
};

// A range of letters that is a link or a field.
struct Marked
{
    L_COUNTRANGE range{};
    std::string value; // the address of a cross reference; the instruction of a field
};

// A line of a paragraph on the page that holds letters with ink: its letters from its first to its last with ink, and
// the left edge of the first with ink and the right edge of the last, in twips.
struct InkedLine
{
    L_COUNTRANGE letters{};
    int32_t left = 0;
    int32_t right = 0;
};

// A paragraph's letters, and what lies over them.
struct Paragraph
{
    std::u16string text;
    std::vector<uint16_t> makeUp;
    std::vector<TextRun> runs;
    std::vector<Marked> links;
    std::vector<Marked> fields;
    // Its lines on the page, each ended by a line end or a forced break, and where the baselines of the first and
    // the last stand, in twips; none where those lines hold no letter with ink.
    int32_t lines = 0;
    std::optional<int32_t> firstBaseline;
    std::optional<int32_t> lastBaseline;
    std::vector<InkedLine> inkedLines;
};

// The paragraph is held open while it is read, so that the store lets go of its copies of the text and letters
// once they are copied here.
Paragraph ReadParagraph(_ZS_OBJID para, Docx& docx);

// The left edge of the paragraph's leftmost letter with ink and the right edge of its rightmost, in twips; none
// where it has no such letter.
std::optional<std::pair<int32_t, int32_t>> InkAcross(_ZS_OBJID para);

// The number that the paragraph's first page-number field stands over on its page; none where the field's letters
// are not digits, or the paragraph holds no such field.
std::optional<int32_t> ShownPageNumber(_ZS_OBJID para);
} // namespace trazeq
