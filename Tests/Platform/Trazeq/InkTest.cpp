// The colour letters are written in, from the page's colour and the fill the document sets behind them.
#include "Placed/Ink.h"

#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

namespace trazeq
{
namespace
{
constexpr uint32_t WHITE = 0x00FFFFFF;
// Read from the high byte down: blue 64, green 3B, red 1F.
constexpr uint32_t NAVY = 0x00643B1F; // 0x00BBGGRR
// As a ground this means no fill is set, which differs from a white fill: white letters change on
// the first and stay white on the second.
constexpr uint32_t PAPER = L_COLOR_DEFAULT_BACKGROUND;

TEST(Ink, LettersThatWouldVanishOnPaperTakeTheAutomaticColourUnlessAFillIsSetBehindThem)
{
    struct Case
    {
        const char* what;
        uint32_t colour;
        uint32_t ground;
        uint32_t written;
    };
    // The greys F2 and BF bracket the point where a colour stops being replaced; yellow and orange
    // differ in green alone, FF against C0.
    const Case cases[] = {
        {"white on paper", WHITE, PAPER, L_COLOR_DEFAULT_FOREGROUND},
        {"a pale grey on paper", 0x00F2F2F2, PAPER, L_COLOR_DEFAULT_FOREGROUND},
        {"yellow on paper", 0x0000FFFF, PAPER, L_COLOR_DEFAULT_FOREGROUND},
        {"white on a navy cell", WHITE, NAVY, WHITE},
        {"white on a cell shaded white", WHITE, WHITE, WHITE},
        {"navy on paper", NAVY, PAPER, NAVY},
        {"a mid grey on paper", 0x00BFBFBF, PAPER, 0x00BFBFBF},
        {"an orange on paper", 0x0000C0FF, PAPER, 0x0000C0FF},
        {"the automatic colour", L_COLOR_DEFAULT_FOREGROUND, PAPER, L_COLOR_DEFAULT_FOREGROUND},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run names every failing row.
    for (const Case& c : cases)
        EXPECT_EQ(InkOn(c.colour, c.ground), c.written) << c.what;
}
} // namespace
} // namespace trazeq
