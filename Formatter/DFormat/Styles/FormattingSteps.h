// The four document-wide formatting steps: the units in which paragraph formats are rounded and compared.
//
// One set for the process. The host sets the steps while no formatting runs; the style clustering reads them at
// every use, so a change takes effect at the next distance or representative computed. Reads and writes are
// atomic words, so a read never sees half a value.
#pragma once

#include <cstdint>

// The steps as the host hands them over: a mask of the fields that hold a value, then the four steps.
struct TDefaultValues
{
    uint8_t mask = 0;
    int32_t indentStep = 0;      // first-line, left and right indents and tab positions, in page units
    int32_t spaceStep = 0;       // space before and after a paragraph, in page units
    int32_t lineSpacingStep = 0; // line spacing, in page units
    int32_t extraStep = 0;       // the drop cap's distance from the text, in page units
};

// Mask bits of TDefaultValues: which steps a call sets.
enum TDefaultValuesMask : uint8_t
{
    DV_INDENT_STEP = 0x1,
    DV_SPACE_STEP = 0x2,
    DV_LINESPACING_STEP = 0x4,
    DV_EXTRA_STEP = 0x8,
};

// The steps the process starts with, in page units.
inline constexpr int32_t DEFAULT_INDENT_STEP = 36;
inline constexpr int32_t DEFAULT_SPACE_STEP = 36;
inline constexpr int32_t DEFAULT_LINESPACING_STEP = 12;
inline constexpr int32_t DEFAULT_EXTRA_STEP = 12;

// The current steps, read together.
struct FormattingSteps
{
    int32_t indent;
    int32_t space;
    int32_t lineSpacing;
    int32_t extra;
};

// Sets each step whose mask bit is set and leaves the others; other mask bits do nothing. Any value is taken,
// 0 and below included: the page formatter reads a step of 0 as "do not round".
void SetFormattingSteps(const TDefaultValues& values);

// The current steps as set, 0 and below included.
FormattingSteps CurrentFormattingSteps();

// A step as the style clustering divides and rounds by it: a step of 0 or below would divide by zero, so it
// counts as 1 there.
int32_t UsableStep(int32_t step);

// The value rounded to the nearest multiple of the step, halves away from zero (step 36: 17 gives 0, 18 gives 36,
// -18 gives -36). The step must be above 0.
int32_t SnapToStep(int32_t value, int32_t step);
