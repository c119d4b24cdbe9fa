// The header/footer step's entry points on the page map, filled in by the header/footer step.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/HeaderFooter/HFCandidates.h"

void CDocFormatter::FindPossibleHeaderFooters(CDFPageRecord& page)
{
    DF_OPERATION(op, "CDocFormatter::FindPossibleHeaderFooters");
    FindHeaderFooterCandidates(page);
    op.End();
}

void CDocFormatter::FormatHeaderFooter()
{
    DF_OPERATION(op, "CDocFormatter::FormatHeaderFooter");
    op.End();
}
