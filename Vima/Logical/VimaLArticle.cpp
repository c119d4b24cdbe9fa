#include "Vima/Logical/VimaLArticle.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLArticle)

VimaLArticle::VimaLArticle(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLArticle::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LARTOpenLArticle(m_ownID)));
    table.Close(VIMA_CALL(L_LARTCloseLArticle(m_ownID)));
    table.Children(VIMA_CALL(L_LARTInitLGrouplikeIterator(m_ownID, nullptr, L_FALSE)),
                   VIMA_NEXT(L_LARTNextLGrouplikeId(m_ownID, &child, &type, nullptr)));
    table.SavedChildren({VN_LARTICLE, VN_LGROUP});
    table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLArticle(parentId)), VIMA_ADD(L_LPGInsertLArticle(parentId, afterId)),
                VIMA_PLACE_CALL(L_LPGInsertThisLArticle(parentId, afterId)));
    table.Place(VN_LARTICLE, VIMA_ADD(L_LARTAddLArticle(parentId)), VIMA_ADD(L_LARTInsertlArticle(parentId, afterId)),
                VIMA_PLACE_CALL(L_LARTInsertThisLArticle(parentId, afterId)));
    table.TakeOut(VIMA_CALL(L_LARTSave(m_ownID)));
    table.Remove(VIMA_CALL(L_LARTDeleteLArticle(m_ownID)));
    table.RegisterOnSave();
}

void VimaLArticle::Save(_ZS_OBJID parentId, tagVN parentType)
{
    // The logical page saves its articles without naming itself; only an article parent nests the new one.
    if (parentType != VN_LARTICLE)
        parentType = VN_LOGPAGE;
    VimaStoredNode::Save(parentId, parentType);
}

void VimaLArticle::Unsupported()
{
    throw ZE_REFUSED;
}

void VimaLArticle::FindGroupOfType(int32_t groupType, VimaPtr& result)
{
    for (const VimaPtr& child : Children())
    {
        if (result)
            return;
        if (const VimaTypedPtr<VimaLArticle> article(child); article)
            article->FindGroupOfType(groupType, result);
        else if (const VimaTypedPtr<VimaLGroup> group(child); group)
            group->FindGroupOfType(groupType, result);
    }
}

void VimaLArticle::FindAreaGroup(const VimaPtr& item, VimaPtr& areaGroup, VimaPtr& previous)
{
    // The grouplike before a group that stands directly in the article is the article's child before it.
    VimaPtr before;
    for (const VimaPtr& child : Children())
    {
        if (areaGroup)
            return;
        if (const VimaTypedPtr<VimaLArticle> article(child); article)
            article->FindAreaGroup(item, areaGroup, previous);
        else if (const VimaTypedPtr<VimaLGroup> group(child); group)
        {
            if (group->m_groupType == L_GT_AREA)
            {
                std::list<VimaPtr> content;
                group->CollectGrouplikes(content);
                if (NodeListContains(content, item))
                {
                    areaGroup = child;
                    previous = before;
                    return;
                }
            }
            group->FindAreaGroup(item, areaGroup, &previous);
        }
        before = child;
    }
}
