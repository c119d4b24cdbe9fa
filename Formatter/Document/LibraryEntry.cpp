// The library entry and the process-wide formatting steps.
#include "Formatter/DFormat/Styles/PreferredParaFormats.h"
#include "Formatter/Document/DocumentSection.h"

#include <cstdlib>

namespace
{
void DetachAtExit()
{
    DllMain(nullptr, DF_PROCESS_DETACH, nullptr);
}
} // namespace

// Handlers registered with atexit run before the static objects that existed when they were registered are
// destroyed, so registering after the first formatter exists frees a left-over section while the store and the
// map of formatter managers still stand.
void FreeSectionAtExit()
{
    static const bool registered = std::atexit(DetachAtExit) == 0;
    static_cast<void>(registered);
}

int DllMain(void* /*instance*/, unsigned long reason, void* /*reserved*/)
{
    if (reason != DF_PROCESS_DETACH)
        return 1;
    try
    {
        g_preferredParaFormats.clear();
        DocumentSection& section = CurrentSection();
        // The formatter's destructor closes its pages, unregisters its client and closes the logical document.
        section.formatter.reset();
        section.reader.reset();
    }
    catch (const _ZE_ERROR&)
    {
        DF_WARNING(DF_STEP_FAILED, "DocFormatter Zelto Error !!!");
        return 0;
    }
    catch (const CDFError&)
    {
        DF_WARNING(DF_STEP_FAILED, "DocFormatter Internal Error !!!");
        return 0;
    }
    catch (...)
    {
        DF_WARNING(DF_STEP_FAILED, "DocFormatter Generic Error !!!");
        return 0;
    }
    return 1;
}

DFORMAT_ERROR SetDefaultFormattingValues(TDefaultValues values)
{
    SetFormattingSteps(values);
    return DF_SUCCESS;
}
