#include "GdiTestSupport.h"

using Widths = StandInFaces;

// Each set's bytes are read through its own code page: an accented or foreign letter is drawn on the Latin
// letter it is built from, so it shares that letter's advance, and the same byte means another letter in
// another set.
TEST_F(Widths, BytesAreReadThroughTheCharsetsCodePage)
{
    struct Case
    {
        BYTE charset;
        int byte;
        char lookAlike; // the ANSI letter of the same advance
    };
    const Case cases[] = {
        {EASTEUROPE_CHARSET, 0xE8, 'c'}, // c with caron
        {EASTEUROPE_CHARSET, 0x8A, 'S'}, // S with caron
        {EASTEUROPE_CHARSET, 0xF8, 'r'}, // r with caron
        {ANSI_CHARSET, 0xE8, 'e'},       // e with grave
        {RUSSIAN_CHARSET, 0xC0, 'A'},    // capital A
        {RUSSIAN_CHARSET, 0xEE, 'o'},    // small o
        {GREEK_CHARSET, 0xC1, 'A'},      // capital alpha
        {TURKISH_CHARSET, 0xDE, 'S'},    // S with cedilla
        {BALTIC_CHARSET, 0xD0, 'S'},     // S with caron
    };
    Display display;
    const auto ansi = display.Widths(Font("Arial", -2048));
    ASSERT_TRUE(ansi);
    ASSERT_NE(Advance((*ansi)['c']), Advance((*ansi)['e']));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.charset) + " byte " + std::to_string(c.byte));
        const auto widths = display.Widths(Font("Arial", -2048, FW_NORMAL, false, c.charset));
        ASSERT_TRUE(widths);
        EXPECT_EQ(Advance((*widths)[c.byte]), Advance((*ansi)[static_cast<unsigned char>(c.lookAlike)]));
    }
}

// The widths describe the glyph: ink starts at A, is B wide, and A + B + C is the pen's advance, the same
// advance for every glyph of the fixed-pitch face.
TEST_F(Widths, InkAndAdvance)
{
    Display display;
    const auto mono = display.Widths(Font("Courier New", -TWELVE_POINTS));
    const auto sans = display.Widths(Font("Arial", -TWELVE_POINTS));
    ASSERT_TRUE(mono && sans);
    for (int byte = 0x21; byte < 0x7F; ++byte)
        EXPECT_EQ(Advance((*mono)[byte]), Advance((*mono)['M'])) << byte;
    EXPECT_EQ((*sans)[' '].abcB, 0u);
    EXPECT_GT(Advance((*sans)[' ']), 0);
    EXPECT_GT((*sans)['W'].abcB, (*sans)['i'].abcB);
    EXPECT_LT((*sans)['j'].abcA, (*sans)['i'].abcA); // the descender of j reaches back under the letter before
}

// A part of the table comes back at the offset of its first byte; ranges past a byte or reversed are refused.
TEST_F(Widths, RangesOfBytes)
{
    Display display;
    const auto all = display.Widths(Font("Times New Roman", -TWELVE_POINTS));
    ASSERT_TRUE(all);
    ABC part[3]{};
    ASSERT_TRUE(GetCharABCWidthsA(display.dc(), 'x', 'z', part));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Advance(part[i]), Advance((*all)['x' + i]));

    struct Bad
    {
        UINT first, last;
        bool nullBuffer;
    };
    for (const Bad bad : {Bad{0, 256, false}, Bad{10, 9, false}, Bad{0, 255, true}})
    {
        ABC widths[257]{};
        EXPECT_FALSE(GetCharABCWidthsA(display.dc(), bad.first, bad.last, bad.nullBuffer ? nullptr : widths));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

// Bytes that a code page leaves undefined get the face's missing-glyph widths, all alike.
TEST_F(Widths, UndefinedBytesGetTheMissingGlyph)
{
    Display display;
    const auto greek = display.Widths(Font("Arial", -2048, FW_NORMAL, false, GREEK_CHARSET));
    ASSERT_TRUE(greek);
    const ABC missing = (*greek)[0xD2]; // undefined in the Greek code page
    EXPECT_GT(missing.abcB, 0u);
    EXPECT_EQ(Advance((*greek)[0xFF]), Advance(missing)); // undefined too
    EXPECT_EQ((*greek)[0xFF].abcB, missing.abcB);
    EXPECT_NE(Advance((*greek)[0xD3]), Advance(missing)); // capital sigma
}
