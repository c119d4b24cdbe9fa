// The progress part of the document formatter: a running value reported to the caller's callback as a
// percentage of a total, and the stop that the callback can ask for.
//
// A stop (the callback's nonzero answer, or one asked for earlier and not yet cleared) leaves the report as the
// _ZE_ERROR value 1; every later report throws again until the caller clears m_canceled. Percentages are not
// clamped. Used on the formatting thread only; the callback runs inside the report.
#pragma once

#include "Formatter/FormatterApi.h"

#include <cstdint>

using DFProgressFunc = int (*)(int percent);

// The callback that never asks to stop; the document functions put it in place of a null one.
FORMATTER_API int DontDoAnything(int percent);

class CProgressed
{
public:
    void SetProgressValue(int value);
    void IncProgressValue(int delta);

    DFProgressFunc m_progressFunc = DontDoAnything;
    int m_progressTotal = 100; // the value that counts as 100 percent; never 0
    int m_progressValue = 0;
    bool m_canceled = false;

private:
    void Report(const char* name);
};
