// Writing one cross reference into a paragraph of a stored page.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

// Opens the paragraph, adds a cross reference to it, gives that its text range and URL, then
// closes both, the cross reference first. The two flags follow what is open at each moment, so
// that after a failure the handlers close only what was reached, end the operation and raise an
// error to the caller.
void CDocFormatter::AddNewCrossRef(_ZS_OBJID paraId, const TExternalReference& ref)
{
    DF_OPERATION(op, "CDocFormatter::AddNewCrossRef(const L_OBJID paraId, const TExternalReference &ref)");
    _ZE_ERROR lastError = ZE_OK;
    bool paraOpen = false;
    bool crossRefOpen = false;
    _ZS_OBJID crossrefId{};
    try
    {
        DF_MUST(op, lastError, L_LPOpenLPara(paraId));
        paraOpen = true;
        crossrefId = DF_MUST_ADD(op, lastError, L_LPAddLCrossRef(paraId));
        crossRefOpen = true;
        DF_MUST(op, lastError, L_LCRSetRange(crossrefId, ref.textRange));
        DF_MUST(op, lastError, L_LCRSetURL(crossrefId, ref.url.c_str()));
        DF_MUST(op, lastError, L_LCRCloseLCrossRef(crossrefId));
        // Cleared before the paragraph is closed: if that close fails, the handler must not close
        // the cross reference a second time.
        crossRefOpen = false;
        DF_MUST(op, lastError, L_LPCloseLPara(paraId));
        op.End();
        return;
    }
    catch (const _ZE_ERROR&)
    {
        if (paraOpen)
            DF_MUST(op, lastError, L_LPCloseLPara(paraId));
        if (crossRefOpen)
            DF_MUST(op, lastError, L_LCRCloseLCrossRef(crossrefId));
        op.End();
        op.Raise("Zelto Error !");
    }
    catch (...)
    {
        if (paraOpen)
            DF_MUST(op, lastError, L_LPCloseLPara(paraId));
        if (crossRefOpen)
            DF_MUST(op, lastError, L_LCRCloseLCrossRef(crossrefId));
        op.End();
        op.Raise("Internal Error !");
    }
}
