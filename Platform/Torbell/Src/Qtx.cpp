/*
 * Looks up two module entries on the first call of Qtx and keeps the outcome, found or not, until
 * the process ends.
 */
#include "Torbell/TorbellModules.h"
#include "Torbell/TorbellQtx.h"

namespace torbell
{

const QtxEntries& Qtx()
{
    static const QtxEntries entries = []
    {
        QtxEntries found;
        void* address = nullptr;
        // Each entry is sought on its own, so one that is missing keeps its default without hiding
        // the other.
        if (RecGetAddr(QTX_MODULE_NAME, QTX_IS_PUNCT_ENTRY, &address) == TORBELL_OK)
            found.isPunct = reinterpret_cast<QtxIsPunctEntry>(address);
        if (RecGetAddr(QTX_MODULE_NAME, QTX_U2I_ENTRY, &address) == TORBELL_OK)
            found.u2i = reinterpret_cast<U2IEntry>(address);
        return found;
    }();
    return entries;
}

} // namespace torbell
