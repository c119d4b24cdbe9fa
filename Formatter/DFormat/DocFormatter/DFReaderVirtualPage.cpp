/*
 * Fetches the virtual page id of a storage object; the stream name delivered with it is not kept.
 */
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/DocFormatter/DFReader.h"

_ZS_OBJID CDFReaderStorage::GetVirtualPage()
{
    _ZS_OBJID lvirtualPageId{};
    const char* lstreamname = nullptr;
    DF_MUST_PLAIN(m_lastError, L_SGetVirtualPage(m_objID, &lvirtualPageId, &lstreamname));
    return lvirtualPageId;
}
