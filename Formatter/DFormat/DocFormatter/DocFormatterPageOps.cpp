// The page operations and document steps that build on the page map. These entry points hold the page map's
// side of each operation; the style step, the header/footer step and the page insertion, removal, reordering and
// re-reading fill them in.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/HeaderFooter/HFCandidates.h"

void CDocFormatter::RegisterToUpdatePageData(_ZS_OBJID pageId)
{
    m_pagesToUpdate.insert(pageId);
}

void CDocFormatter::UpdatePagesData()
{
    DF_OPERATION(op, "CDocFormatter::UpdatePagesData");
    const DFIdSet pages = std::move(m_pagesToUpdate);
    m_pagesToUpdate.clear();
    for (const _ZS_OBJID& pageId : pages)
        UpdatePageData(pageId);
    op.End();
}

void CDocFormatter::UpdatePageData(_ZS_OBJID /*pageId*/)
{
    DF_OPERATION(op, "CDocFormatter::UpdatePageData");
    op.End();
}

void CDocFormatter::FormatStyle()
{
    DF_OPERATION(op, "CDocFormatter::FormatStyle");
    op.End();
}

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

_ZS_OBJID CDocFormatter::InsertPage(const char* /*streamname*/, _ZS_OBJID /*insertPageId*/)
{
    DF_OPERATION(op, "CDocFormatter::InsertPage");
    op.End();
    return L_NULL_ID;
}

void CDocFormatter::RemovePage(_ZS_OBJID objId)
{
    DF_OPERATION(op, "CDocFormatter::RemovePage");
    m_pages.erase(objId);
    m_unreadPages.erase(objId);
    op.End();
}

void CDocFormatter::RemovePageData(_ZS_OBJID objId)
{
    DF_OPERATION(op, "CDocFormatter::RemovePageData(const L_OBJID\tobjId)");
    m_pages.erase(objId);
    op.End();
}

void CDocFormatter::ChangePageOrder(_ZS_OBJID /*page1*/, _ZS_OBJID /*page2*/)
{
    DF_OPERATION(op, "CDocFormatter::ChangePageOrder");
    op.End();
}

void CDocFormatter::MovePage(_ZS_OBJID /*page1*/, _ZS_OBJID /*page2*/)
{
    DF_OPERATION(op, "CDocFormatter::MovePage");
    op.End();
}
