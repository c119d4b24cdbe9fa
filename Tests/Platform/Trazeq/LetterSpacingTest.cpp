// A paragraph's one letter spacing, on paragraphs of numbers: the lines the page sets and the room their measure
// leaves them, against the spacing a word processor sets them all at.
#include "Placed/LetterSpacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace trazeq
{
namespace
{
// A paragraph of lines that each hold `letters` letters after their first and a line end, all at the one spacing
// the line's entry gives, with the room the entry gives.
struct PageLine
{
    int32_t spacing = 0;
    int32_t room = 0;
};

std::optional<int32_t> Written(const std::vector<PageLine>& page, int32_t letters)
{
    std::vector<SpacedLetters> runs;
    std::vector<LineRoom> lines;
    int32_t low = 0;
    for (const PageLine& line : page)
    {
        runs.push_back({.letters = {low, low + letters + 2}, .spacing = line.spacing});
        lines.push_back({.letters = {low, low + letters + 1}, .room = line.room});
        low += letters + 2;
    }
    return FittingLetterSpacing(runs, lines);
}

// Each case is a paragraph of 60-letter lines. The looser lines of a justified paragraph read wider than its full
// lines' letters are: the mean would set a full line past its measure, and its last word on the next line.
TEST(LetterSpacing, NoLineIsSetWiderThanItsMeasure)
{
    const struct
    {
        const char* what;
        std::vector<PageLine> page;
        std::optional<int32_t> written;
    } cases[] = {
        {"every line leaves room: the mean", {{0, 1200}, {8, 600}, {10, 600}, {40, 2000}}, 15},
        {"a full line holds the mean back to its own", {{0, 0}, {8, 600}, {10, 600}, {40, 2000}}, 0},
        {"a line's room, shared among its letters", {{2, 300}, {8, 600}, {10, 600}, {40, 2000}}, 7},
        {"a tight line and its room", {{-3, 60}, {8, 0}, {40, 2000}}, -2},
        {"rounded down: room for all but a letter's unit is none", {{0, 59}, {8, 600}}, 0},
        {"room for a unit a letter", {{0, 60}, {8, 600}}, 1},
        {"a line past its measure sets the paragraph narrower", {{0, -120}, {4, 600}}, -2},
        {"one spacing throughout keeps it", {{6, 0}, {6, 0}}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.page, 60), c.written) << c.what;
}

// A line whose stretches the font mapper measured apart (its words set wider at a justified line's wide spaces)
// fits at the mean of its letters' spacings; a line of one letter, which no spacing widens, sets no bound.
TEST(LetterSpacing, ALineFitsAtTheMeanOfItsLettersSpacings)
{
    const std::vector<SpacedLetters> runs{
        {.letters = {0, 31}, .spacing = -1},
        {.letters = {31, 62}, .spacing = 1},   // a full line of two stretches
        {.letters = {62, 64}, .spacing = 30},  // a line of one letter
        {.letters = {64, 100}, .spacing = 12}, // a short last line
    };
    const std::vector<LineRoom> lines{
        {.letters = {0, 61}, .room = 0}, {.letters = {62, 63}, .room = 0}, {.letters = {64, 99}, .room = 3000}};
    EXPECT_EQ(FittingLetterSpacing(runs, lines), 0);
}

} // namespace
} // namespace trazeq
