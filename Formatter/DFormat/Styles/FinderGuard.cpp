/*
 * Runs a release callback and turns what it throws into a warning, with the text chosen by the
 * type caught.
 */
#include "Formatter/DFormat/Styles/FinderGuard.h"

#include "Vima/Core/DFError.h"
#include "Zelto/ZeltoTypes.h"

void ReleaseGuarded(void (*release)(void*), void* owner, const FinderFailureTexts& texts) noexcept
{
    try
    {
        release(owner);
    }
    catch (const _ZE_ERROR&)
    {
        DF_WARNING(DF_STEP_FAILED, texts.storeError);
    }
    catch (const CDFError&)
    {
        DF_WARNING(DF_STEP_FAILED, texts.internalError);
    }
    catch (...)
    {
        // In a noexcept function, an exception not caught here would terminate the process.
        DF_WARNING(DF_STEP_FAILED, texts.otherError);
    }
}
