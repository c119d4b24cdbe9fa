#include "Formatter/DFormat/DocFormatter/CProgressed.h"

#include "Formatter/DFormat/DocFormatter/DFOperation.h"

int DontDoAnything(int /*percent*/)
{
    return 0;
}

void CProgressed::SetProgressValue(int value)
{
    m_progressValue = value;
    Report("CProgressed::SetProgressValue");
}

void CProgressed::IncProgressValue(int delta)
{
    m_progressValue += delta;
    Report("CProgressed::IncProgressValue");
}

// The callback hears every report, also after a stop; the stop is then thrown again.
void CProgressed::Report(const char* name)
{
    DF_OPERATION(op, name);
    const int total = m_progressTotal != 0 ? m_progressTotal : 1;
    const int percent = static_cast<int>(static_cast<int64_t>(m_progressValue) * 100 / total);
    const int answer = m_progressFunc ? m_progressFunc(percent) : 0;
    if (answer != 0 || m_canceled)
    {
        m_canceled = true;
        throw DF_STOP_REQUESTED;
    }
    op.End();
}
