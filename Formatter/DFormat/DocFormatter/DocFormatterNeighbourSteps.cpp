// The regrouping of paragraphs and the removal of a page's document header and footer belong to the editing and
// header/footer code. Until that code is linked in, these weak definitions stand for it: the page leaves the
// header's and footer's page sets in the cache, and no group is retyped. A definition elsewhere replaces them.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"

[[gnu::weak]] void CDocFormatter::RemoveDocHeader(_ZS_OBJID pageId, _ZS_OBJID /*virtualPhysPageId*/)
{
    const _ZS_OBJID article = m_logDoc->GetPageHeader(pageId);
    if (!IsNullId(article))
        m_logDoc->RemoveHeader(article, pageId);
}

[[gnu::weak]] void CDocFormatter::RemoveDocFooter(_ZS_OBJID pageId, _ZS_OBJID /*virtualPhysPageId*/)
{
    const _ZS_OBJID article = m_logDoc->GetPageFooter(pageId);
    if (!IsNullId(article))
        m_logDoc->RemoveFooter(article, pageId);
}

[[gnu::weak]] void CDocFormatter::SetParentGroup(TObjPairStore& objList, int /*newGroupType*/,
                                                 const std::set<int>& /*replaceTypes*/,
                                                 const std::set<int>& /*keepTypes*/)
{
    objList.Clear();
}
