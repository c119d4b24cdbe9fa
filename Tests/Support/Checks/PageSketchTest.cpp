// Drawings laid out as recognised pages: the letters in store order, each line's end, and the zones.
#include "Tests/Support/PageSketch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
using namespace sketch;

// A failed lookup is recorded but does not stop the helper, because gtest's ASSERT macros cannot
// be used in a function that returns a value.
_ZS_OBJID PhysicalPage(_ZS_OBJID header)
{
    _ZS_OBJID page{};
    EXPECT_EQ(L_PGGetPhysicalPage(header, &page), ZE_OK);
    return page;
}

// The letters as one string, "/" for a line end; then each zone as its cell box (columns and rows of the drawing)
// and its letter range.
std::string Outline(_ZS_OBJID header)
{
    const _ZS_OBJID page = PhysicalPage(header);
    std::ostringstream out;
    _ZS_LETTER* letters = nullptr;
    int32_t count = 0;
    EXPECT_EQ(L_PPGGetLetters(page, &letters, &count), ZE_OK);
    // Only the line-end bit tells a line end from a word gap, since both carry the code of a
    // space.
    for (int32_t i = 0; i < count; ++i)
        out << ((letters[i].makeUp & L_MAKEUP_LINE_END) ? '/' : static_cast<char>(letters[i].code));
    EXPECT_EQ(L_PPGInitPZoneIterator(page, nullptr, false), ZE_OK);
    _ZS_OBJID zone{};
    // The walk stops at the first null id or the first error.
    while (L_PPGNextPZoneId(page, &zone, nullptr) == ZE_OK && !IsNullId(zone))
    {
        _ZS_SHAPE shape{};
        _ZS_RANGE range{};
        int32_t type = -1;
        EXPECT_EQ(L_PZOpenPZone(zone), ZE_OK);
        EXPECT_EQ(L_PZGetShape(zone, &shape), ZE_OK);
        EXPECT_EQ(L_PZGetRange(zone, &range), ZE_OK);
        EXPECT_EQ(L_PZGetType(zone, &type), ZE_OK);
        EXPECT_EQ(L_PZClosePZone(zone), ZE_OK);
        // Both edges fall on cell borders, so the divisions leave no remainder, and the right and
        // bottom edges are exclusive. A right edge at 2040 twips gives (2040 - 1440) / 120 = 5,
        // the column after the last letter of "Title".
        const _ZS_RECT& r = shape.boundingBox;
        out << " | " << (type == L_ZT_TEXT ? "text" : "other") << " cols " << (r.left - PAGE_MARGIN) / CELL_WIDTH << "-"
            << (r.right - PAGE_MARGIN) / CELL_WIDTH << " rows " << (r.top - PAGE_MARGIN) / LINE_HEIGHT << "-"
            << (r.bottom - PAGE_MARGIN) / LINE_HEIGHT << " letters " << range.low << "-" << range.high;
    }
    return out.str();
}
} // namespace

TEST(PageSketch, DrawingsBecomeLettersLinesAndZones)
{
    // In the last case "narrow" joins "wide one" and widens that block to columns 0-9. The "b"
    // then finds no block still ending on row 0 and starts its own, while "x" joins the first. So
    // "x" is stored before "b": 9 + 7 + 2 letters make 0-18, and "b" with its line end makes
    // 18-20.
    const struct
    {
        const char* drawing;
        const char* outline;
    } cases[] = {
        {"Title", "Title/ | text cols 0-5 rows 0-1 letters 0-6"},
        {"\nTitle", "Title/ | text cols 0-5 rows 0-1 letters 0-6"},
        {"one word", "one word/ | text cols 0-8 rows 0-1 letters 0-9"},
        {"left  right", "left/right/ | text cols 0-4 rows 0-1 letters 0-5 | text cols 6-11 rows 0-1 letters 5-11"},
        {"ab\ncd", "ab/cd/ | text cols 0-2 rows 0-2 letters 0-6"},
        {"ab\n\ncd", "ab/cd/ | text cols 0-2 rows 0-1 letters 0-3 | text cols 0-2 rows 2-3 letters 3-6"},
        {"ab\n   cd", "ab/cd/ | text cols 0-2 rows 0-1 letters 0-3 | text cols 3-5 rows 1-2 letters 3-6"},
        {" wide one\nnarrow  b\n   x", "wide one/narrow/x/b/ | text cols 0-9 rows 0-3 letters 0-18"
                                       " | text cols 8-9 rows 1-2 letters 18-20"},
    };
    for (const auto& c : cases)
    {
        const _ZS_OBJID header = PageFromSketch(c.drawing);
        // The drawing is printed on a mismatch to tell the cases apart, and the loop goes on to
        // the next one.
        EXPECT_EQ(Outline(header), c.outline) << c.drawing;
        EXPECT_EQ(L_CloseZeltoPage(header), ZE_OK);
    }
}

TEST(PageSketch, LettersSitInTheirCellsOnTheOneFontAndGapsSpanTheSpace)
{
    const _ZS_OBJID header = PageFromSketch("ag b");
    _ZS_LETTER* letters = nullptr;
    int32_t count = 0;
    ASSERT_EQ(L_PPGGetLetters(PhysicalPage(header), &letters, &count), ZE_OK);
    // Four drawn cells and the line-end letter; the indexing below relies on this count, hence
    // ASSERT.
    ASSERT_EQ(count, 5);
    const _ZS_LETTER& a = letters[0];
    const _ZS_LETTER& g = letters[1];
    const _ZS_LETTER& gap = letters[2];
    const _ZS_LETTER& b = letters[3];
    EXPECT_NE(a.font, 0U);
    EXPECT_EQ(g.font, a.font);
    EXPECT_EQ(b.font, a.font);
    EXPECT_EQ(gap.font, 0U);
    EXPECT_EQ(letters[4].font, 0U);
    // Inside its own cell, on one baseline; a descender reaches below it.
    EXPECT_GT(a.left, PAGE_MARGIN);
    // The ink of "a" runs from 1450 to 1550 twips inside the cell from 1440 to 1560.
    EXPECT_LT(a.right, PAGE_MARGIN + CELL_WIDTH);
    EXPECT_GE(a.top, PAGE_MARGIN);
    // The ink of "a" ends at 1620 twips, that of "g" 40 twips lower at 1660.
    EXPECT_GT(g.bottom, a.bottom);
    EXPECT_EQ(g.top, a.top);
    // The gap runs from the ink before it to the ink after it.
    EXPECT_EQ(gap.left, g.right);
    // "g" ends at 1670 twips and "b" starts at 1810, so the gap covers its own cell, 1680 to 1800,
    // and 10 twips on each side.
    EXPECT_EQ(gap.right, b.left);
    EXPECT_EQ(L_CloseZeltoPage(header), ZE_OK);
}
