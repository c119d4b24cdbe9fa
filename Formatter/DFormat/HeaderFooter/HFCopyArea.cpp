// The area that stands on the virtual page for an area of a page whose lines a document header or footer copies:
// an empty text area with the source's background colour. Its shape comes later, from the lines copied into it.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/HeaderFooter/HFStoreCalls.h"

_ZS_OBJID CDocFormatter::CopyAreaToThisPage(_ZS_OBJID AreaId, _ZS_OBJID logPageId)
{
    DF_OPERATION(op, "CDocFormatter::CopyAreaToThisPage");
    DF_MUST(op, m_lastError, L_LAOpenLArea(AreaId));
    HeldOpen source(AreaId, L_LACloseLArea);
    const _ZS_OBJID newAreaId = DF_MUST_ADD(op, m_lastError, L_LPGAddLArea(logPageId));
    HeldOpen copy(newAreaId, L_LACloseLArea);
    // Whatever the source area is, the copy holds text; a refused property leaves the store's default.
    try
    {
        uint32_t aColor = 0;
        DF_MUST(op, m_lastError, L_LAGetBackgroundColor(AreaId, &aColor));
        DF_MUST(op, m_lastError, L_LASetBackgroundColor(newAreaId, aColor));
        DF_MUST(op, m_lastError, L_LASetType(newAreaId, L_AREA_TEXT));
    }
    catch (const _ZE_ERROR&)
    {
        op.Warn("Zelto Error - Unable to Copy an area to a page");
    }
    catch (const CDFError&)
    {
        op.Warn("DocFormatter Internal Error - Unable to Copy an area to a page");
    }
    catch (...)
    {
        op.Warn("Internal Error - Unable to Copy an area to a page");
    }
    copy.Release();
    DF_MUST(op, m_lastError, L_LACloseLArea(newAreaId));
    source.Release();
    DF_MUST(op, m_lastError, L_LACloseLArea(AreaId));
    op.End();
    return newAreaId;
}
