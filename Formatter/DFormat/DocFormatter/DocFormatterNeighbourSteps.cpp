// The steps the page operations borrow from the editing and header/footer code.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/Editing/ObjectEditor.h"

// A page that leaves its document header (footer) leaves the header's page set; the header that no page shows
// any more goes from the virtual page, article and all.
void CDocFormatter::RemoveDocHeader(_ZS_OBJID pageId, _ZS_OBJID virtualPhysPageId)
{
    DF_OPERATION(op, "CDocFormatter::RemoveDocHeader");
    const _ZS_OBJID article = m_logDoc->GetPageHeader(pageId);
    if (!IsNullId(article))
    {
        m_logDoc->RemoveHeader(article, pageId);
        if (!m_logDoc->FindHeaderFooter(article))
            RemoveDocHeaderFooter(article, virtualPhysPageId, true);
    }
    op.End();
}

void CDocFormatter::RemoveDocFooter(_ZS_OBJID pageId, _ZS_OBJID virtualPhysPageId)
{
    DF_OPERATION(op, "CDocFormatter::RemoveDocFooter");
    const _ZS_OBJID article = m_logDoc->GetPageFooter(pageId);
    if (!IsNullId(article))
    {
        m_logDoc->RemoveFooter(article, pageId);
        if (!m_logDoc->FindHeaderFooter(article))
            RemoveDocHeaderFooter(article, virtualPhysPageId, true);
    }
    op.End();
}

void CDocFormatter::SetParentGroup(TObjPairStore& objList, int newGroupType, const std::set<int>& replaceTypes,
                                   const std::set<int>& keepTypes)
{
    CObjectEditor(m_lastError).SetParentGroup(objList, newGroupType, replaceTypes, keepTypes);
}
