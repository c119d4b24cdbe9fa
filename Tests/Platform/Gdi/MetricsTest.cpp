#include "GdiTestSupport.h"

#include <cstdlib>

using Metrics = StandInFaces;

// A 12 pt face in twips: the Windows ascent and descent of the face, scaled and rounded, and nothing synthesised.
TEST_F(Metrics, TwelvePointFacesInTwips)
{
    struct Case
    {
        const char* face;
        LONG height, ascent, descent, internalLeading;
        BYTE pitchAndFamily;
    };
    // Each row agrees with itself: for Arial 217 + 51 = 268, and 268 - 28 = 240, the em asked for.
    // TMPF_FIXED_PITCH is set for faces of variable pitch, as the Windows flag means the opposite
    // of its name, so Courier New goes without it.
    const Case cases[] = {
        {"Arial", 268, 217, 51, 28, FF_SWISS | TMPF_VECTOR | TMPF_TRUETYPE | TMPF_FIXED_PITCH},
        {"Times New Roman", 266, 214, 52, 26, FF_ROMAN | TMPF_VECTOR | TMPF_TRUETYPE | TMPF_FIXED_PITCH},
        {"Courier New", 272, 200, 72, 32, FF_MODERN | TMPF_VECTOR | TMPF_TRUETYPE},
    };
    Display display;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.face);
        const auto metrics = display.Metrics(Font(c.face, -TWELVE_POINTS));
        ASSERT_TRUE(metrics);
        EXPECT_EQ(metrics->tmHeight, c.height);
        EXPECT_EQ(metrics->tmAscent, c.ascent);
        EXPECT_EQ(metrics->tmDescent, c.descent);
        EXPECT_EQ(metrics->tmInternalLeading, c.internalLeading);
        EXPECT_EQ(metrics->tmOverhang, 0);
        EXPECT_EQ(metrics->tmWeight, FW_NORMAL);
        EXPECT_EQ(metrics->tmPitchAndFamily, c.pitchAndFamily);
        EXPECT_EQ(metrics->tmCharSet, ANSI_CHARSET);
    }
    // The mapping mode changes logical units only; the device still reports its own 96 pixels an
    // inch.
    EXPECT_EQ(GetDeviceCaps(display.dc(), LOGPIXELSX), 96);
}

// The font mapper searches for a magnification at which the em comes back exactly: it must at every height.
TEST_F(Metrics, EmComesBackExactlyAtEveryHeight)
{
    Display display;
    for (const char* face : {"Arial", "Times New Roman", "Courier New"})
        for (const LONG weight : {FW_NORMAL, FW_BOLD})
            for (LONG em = 1; em <= 17040; em += em < 100 ? 1 : 97)
            {
                // The last argument ties italic to bold, so the two weights cover the regular and
                // the bold italic face. The em grows by 1 up to 100 and by 97 from there, which
                // keeps the sweep short while still meeting many different roundings.
                const auto metrics = display.Metrics(Font(face, -em, weight, weight == FW_BOLD));
                ASSERT_TRUE(metrics) << face;
                ASSERT_EQ(metrics->tmHeight - metrics->tmInternalLeading, em) << face << " at " << em;
                ASSERT_EQ(metrics->tmAscent + metrics->tmDescent, metrics->tmHeight);
            }
}

// Unhinted and linear: ten times the em gives ten times every metric and width, within the rounding.
TEST_F(Metrics, ScaleLinearly)
{
    Display display;
    for (const char* face : {"Arial", "Times New Roman", "Courier New"})
    {
        SCOPED_TRACE(face);
        const auto small = display.Metrics(Font(face, -173));
        const auto large = display.Metrics(Font(face, -1730));
        ASSERT_TRUE(small && large);
        // The small value is off by at most 0.5 from rounding, which ten times makes 5, and the
        // large one adds at most 0.5 more. A whole-number difference within 5.5 is at most 5.
        EXPECT_LE(std::abs(large->tmAscent - 10 * small->tmAscent), 5);
        EXPECT_LE(std::abs(large->tmDescent - 10 * small->tmDescent), 5);
        EXPECT_LE(std::abs(large->tmAveCharWidth - 10 * small->tmAveCharWidth), 5);
        const auto smallWidths = display.Widths(Font(face, -173));
        const auto largeWidths = display.Widths(Font(face, -1730));
        ASSERT_TRUE(smallWidths && largeWidths);
        for (int byte = 0x20; byte < 0x7F; ++byte)
        {
            EXPECT_LE(std::abs((*largeWidths)[byte].abcA - 10 * (*smallWidths)[byte].abcA), 5) << byte;
            // The advance is compared as one sum, so the tolerance holds for A + B + C together
            // and not for each part.
            EXPECT_LE(std::abs(Advance((*largeWidths)[byte]) - 10 * Advance((*smallWidths)[byte])), 5) << byte;
        }
    }
}

// A positive height is the cell, zero is 12 points; the enumeration's height and em give the same face back.
TEST_F(Metrics, CellHeightDefaultHeightAndEnumeratedSize)
{
    Display display;
    // The em for a 300 cell is about 300 * 240 / 268 = 268.7, so rounding may leave the cell one
    // unit off.
    const auto cell = display.Metrics(Font("Arial", 300));
    ASSERT_TRUE(cell);
    EXPECT_LE(std::abs(cell->tmHeight - 300), 1);

    const auto twelve = display.Metrics(Font("Arial", -TWELVE_POINTS));
    const auto unset = display.Metrics(Font("Arial", 0));
    ASSERT_TRUE(twelve && unset);
    EXPECT_EQ(unset->tmHeight, twelve->tmHeight);

    LOGFONTA request = Font("Arial", 0);
    struct Seen
    {
        LOGFONTA font;
        NEWTEXTMETRICA metrics;
    } seen{};
    EnumFontFamiliesExA(
        display.dc(), &request,
        [](const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD, LPARAM data)
        {
            // For a TrueType face the metrics pointer leads to the larger NEWTEXTMETRICEXA record,
            // which makes this cast valid. Both records are copied out, so that the checks below
            // need no pointer from the callback.
            auto* out = reinterpret_cast<Seen*>(data);
            out->font = *font;
            out->metrics = reinterpret_cast<const NEWTEXTMETRICEXA*>(metrics)->ntmTm;
            return 0;
        },
        reinterpret_cast<LPARAM>(&seen), 0);
    // Stays zero if the callback did not run. A zero em would then ask for the default height and
    // compare the wrong size.
    ASSERT_GT(seen.metrics.ntmSizeEM, 0u);
    // The em is unsigned, so it is cast before the minus sign; negating it first would wrap.
    const auto atUnitsPerEm = display.Metrics(Font("Arial", -static_cast<LONG>(seen.metrics.ntmSizeEM)));
    ASSERT_TRUE(atUnitsPerEm);
    EXPECT_EQ(atUnitsPerEm->tmHeight, seen.font.lfHeight);
    EXPECT_EQ(atUnitsPerEm->tmHeight, seen.metrics.tmHeight);
    EXPECT_EQ(static_cast<UINT>(atUnitsPerEm->tmHeight), seen.metrics.ntmCellHeight);
}

// Weight 700 and italic pick the family's real styles, so the widths change with them.
TEST_F(Metrics, WeightAndItalicSelectTheRealStyles)
{
    struct Case
    {
        LONG weight;
        bool italic;
        LONG expectedWeight;
        BYTE expectedItalic;
    };
    const Case cases[] = {{FW_NORMAL, false, 400, 0},
                          {FW_BOLD, false, 700, 0},
                          {FW_NORMAL, true, 400, 1},
                          {FW_BOLD, true, 700, 1},
                          {FW_DONTCARE, false, 400, 0}};
    Display display;
    for (const char* face : {"Arial", "Times New Roman", "Courier New"})
    {
        // Ten times the size, 2400 twips, so that differences between styles are not lost in
        // rounding.
        const auto regular = display.Widths(Font(face, -TWELVE_POINTS * 10));
        ASSERT_TRUE(regular);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(c.weight) + (c.italic ? " italic" : ""));
            const LOGFONTA font = Font(face, -TWELVE_POINTS * 10, c.weight, c.italic);
            const auto metrics = display.Metrics(font);
            const auto widths = display.Widths(font);
            ASSERT_TRUE(metrics && widths);
            EXPECT_EQ(metrics->tmWeight, c.expectedWeight);
            EXPECT_EQ(metrics->tmItalic, c.expectedItalic);
            EXPECT_EQ(metrics->tmOverhang, 0);
            // Compares A, B and C of every byte, not just advances: in a fixed-pitch face the
            // styles can share an advance and still differ in their ink. The FW_DONTCARE row must
            // match regular, as it resolves to 400.
            const bool sameAsRegular = std::memcmp(widths->data(), regular->data(), sizeof(ABC) * 256) == 0;
            EXPECT_EQ(sameAsRegular, c.expectedWeight == 400 && c.expectedItalic == 0);
        }
    }
}
