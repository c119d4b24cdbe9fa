// The steps the page operations borrow from the editing and header/footer code.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/Editing/ObjectEditor.h"

// A page that leaves the document gives up its share of the document header and footer: the page leaves their
// page sets in the cache. The header's own article on the virtual page stays until the header/footer step runs.
void CDocFormatter::RemoveDocHeader(_ZS_OBJID pageId, _ZS_OBJID /*virtualPhysPageId*/)
{
    const _ZS_OBJID article = m_logDoc->GetPageHeader(pageId);
    if (!IsNullId(article))
        m_logDoc->RemoveHeader(article, pageId);
}

void CDocFormatter::RemoveDocFooter(_ZS_OBJID pageId, _ZS_OBJID /*virtualPhysPageId*/)
{
    const _ZS_OBJID article = m_logDoc->GetPageFooter(pageId);
    if (!IsNullId(article))
        m_logDoc->RemoveFooter(article, pageId);
}

void CDocFormatter::SetParentGroup(TObjPairStore& objList, int newGroupType, const std::set<int>& replaceTypes,
                                   const std::set<int>& keepTypes)
{
    CObjectEditor(m_lastError).SetParentGroup(objList, newGroupType, replaceTypes, keepTypes);
}
