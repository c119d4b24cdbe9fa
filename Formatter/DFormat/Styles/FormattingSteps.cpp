/*
 * Holds four process-wide step values in separate atomics, written one by one under a mask and
 * read back as a plain struct, and supplies the rounding that uses them. Relaxed ordering ties no
 * step to another, so the four belong together only when no set overlaps the read.
 */
#include "Formatter/DFormat/Styles/FormattingSteps.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace
{
std::atomic<int32_t> g_indentStep{DEFAULT_INDENT_STEP};
std::atomic<int32_t> g_spaceStep{DEFAULT_SPACE_STEP};
std::atomic<int32_t> g_lineSpacingStep{DEFAULT_LINESPACING_STEP};
std::atomic<int32_t> g_extraStep{DEFAULT_EXTRA_STEP};

void SetIf(uint8_t mask, uint8_t bit, std::atomic<int32_t>& step, int32_t value)
{
    if (mask & bit)
        step.store(value, std::memory_order_relaxed);
}
} // namespace

void SetFormattingSteps(const TDefaultValues& values)
{
    SetIf(values.mask, DV_INDENT_STEP, g_indentStep, values.indentStep);
    SetIf(values.mask, DV_SPACE_STEP, g_spaceStep, values.spaceStep);
    SetIf(values.mask, DV_LINESPACING_STEP, g_lineSpacingStep, values.lineSpacingStep);
    SetIf(values.mask, DV_EXTRA_STEP, g_extraStep, values.extraStep);
}

FormattingSteps CurrentFormattingSteps()
{
    return {g_indentStep.load(std::memory_order_relaxed), g_spaceStep.load(std::memory_order_relaxed),
            g_lineSpacingStep.load(std::memory_order_relaxed), g_extraStep.load(std::memory_order_relaxed)};
}

int32_t UsableStep(int32_t step)
{
    return step > 0 ? step : 1;
}

int32_t SnapToStep(int32_t value, int32_t step)
{
    const double ratio = static_cast<double>(value) / step;
    // Each sign has its own formula: floor(ratio + 0.5) alone would take -18 at step 36 to 0,
    // whereas floor(0.5 + 0.5) = 1, negated, gives -36. The product stays a double, so the range
    // can be checked before the cast.
    double snapped = value > 0 ? std::floor(ratio + 0.5) * step : -(std::floor(0.5 - ratio) * step);
    // A value read from a page near the ends of the range would round past them: it takes the nearest multiple
    // that a page unit can hold.
    if (snapped > std::numeric_limits<int32_t>::max())
        snapped -= step;
    else if (snapped < std::numeric_limits<int32_t>::min())
        snapped += step;
    return static_cast<int32_t>(snapped);
}
