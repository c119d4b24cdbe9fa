// The search for a page's header and footer candidate lines, on its page record.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/HeaderFooter/HFCandidates.h"

void CDocFormatter::FindPossibleHeaderFooters(CDFPageRecord& page)
{
    DF_OPERATION(op, "CDocFormatter::FindPossibleHeaderFooters");
    FindHeaderFooterCandidates(page);
    op.End();
}
