// Removing a document header or footer from the virtual page: the paragraphs under its article, the areas that
// held them, and the article itself or, when the article is to be filled again, its direct sub-articles and
// groups. The logical document's records of the header stay with the callers.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/Editing/EditStep.h"
#include "Formatter/DFormat/Editing/ObjectEditor.h"

#include <deque>
#include <list>
#include <set>

namespace
{
constexpr const char* REMOVE_NAME = "CDocFormatter::RemoveDocHeaderFooter";

using AreaSet = std::set<_ZS_OBJID, ObjIdOrder>;

// The area that holds an object. The walk is the parent walk of the static helpers: its store results are its
// own, and a chain that runs out before an area fails as a misplaced object.
_ZS_OBJID AreaHolding(_ZS_OBJID objId)
{
    _ZE_ERROR walkError = ZE_OK;
    _ZS_OBJID parentId = objId;
    for (;;)
    {
        DF_MUST_PLAIN(walkError, L_LOGetParentId(parentId, &parentId));
        const L_OBJTYPE type = L_GetObjType(parentId);
        if (type == L_OT_LAREA)
            return parentId;
        if (type == L_OT_NONE)
        {
            DF_LOG("End");
            throw ZE_BAD_PLACE;
        }
    }
}

// Breadth first over the article and its sub-articles: every paragraph, picture and table under their groups.
std::list<TObjInGroup> ObjectsUnder(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID docHeaderFooterArticle)
{
    std::list<TObjInGroup> objects;
    CObjectEditor editor(lastError);
    std::deque<_ZS_OBJID> articles{docHeaderFooterArticle};
    while (!articles.empty())
    {
        const _ZS_OBJID articleId = articles.front();
        DF_MUST(op, lastError, L_LARTOpenLArticle(articleId));
        HeldOpen article(articleId, L_LARTCloseLArticle);
        _ZS_OBJID grouplikeId{};
        L_OBJTYPE objType{};
        DF_MUST(op, lastError, L_LARTInitLGrouplikeIterator(articleId, nullptr, L_FALSE));
        DF_MUST(op, lastError, L_LARTNextLGrouplikeId(articleId, &grouplikeId, &objType, nullptr));
        while (!IsNullId(grouplikeId))
        {
            if (objType == L_OT_LARTICLE)
                articles.push_back(grouplikeId);
            else if (objType == L_OT_LGROUP)
                editor.GetParPicTablesFromGroup(grouplikeId, objects);
            DF_MUST(op, lastError, L_LARTNextLGrouplikeId(articleId, &grouplikeId, &objType, nullptr));
        }
        articles.pop_front();
        article.Release();
        DF_MUST(op, lastError, L_LARTCloseLArticle(articleId));
    }
    return objects;
}

// Deletes the article's direct sub-articles and groups. Each deletion restarts the walk, so that the next child
// met is the first one left; a child of any other kind is stepped over and stays.
void EmptyArticle(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID docHeaderFooterArticle)
{
    _ZS_OBJID grouplikeId{};
    L_OBJTYPE objType{};
    DF_MUST(op, lastError, L_LARTInitLGrouplikeIterator(docHeaderFooterArticle, nullptr, L_FALSE));
    DF_MUST(op, lastError, L_LARTNextLGrouplikeId(docHeaderFooterArticle, &grouplikeId, &objType, nullptr));
    while (!IsNullId(grouplikeId))
    {
        const bool deleted = objType == L_OT_LARTICLE || objType == L_OT_LGROUP;
        if (objType == L_OT_LARTICLE)
            DF_MUST(op, lastError, L_LARTDeleteLArticle(grouplikeId));
        else if (objType == L_OT_LGROUP)
            DF_MUST(op, lastError, L_LGDeleteLGroup(grouplikeId));
        if (deleted)
            DF_MUST(op, lastError, L_LARTInitLGrouplikeIterator(docHeaderFooterArticle, nullptr, L_FALSE));
        DF_MUST(op, lastError, L_LARTNextLGrouplikeId(docHeaderFooterArticle, &grouplikeId, &objType, nullptr));
    }
}
} // namespace

// Paragraphs go before the groups and articles that list them, and the areas last, once every paragraph that lay
// in them is gone. A picture or table goes with its area.
void CDocFormatter::RemoveDocHeaderFooter(_ZS_OBJID docHeaderFooterArticle, _ZS_OBJID physPageId, bool deleteArticle)
{
    DF_OPERATION(op, REMOVE_NAME);
    DF_MUST(op, m_lastError, L_LARTOpenLArticle(docHeaderFooterArticle));
    HeldOpen article(docHeaderFooterArticle, L_LARTCloseLArticle);

    AreaSet areas;
    for (const auto& [objId, groupId] : ObjectsUnder(op, m_lastError, docHeaderFooterArticle))
    {
        areas.insert(AreaHolding(objId));
        if (L_GetObjType(objId) == L_OT_LPARA)
            RemovePara(objId, physPageId);
    }

    if (!deleteArticle)
        EmptyArticle(op, m_lastError, docHeaderFooterArticle);
    article.Release();
    DF_MUST(op, m_lastError, L_LARTCloseLArticle(docHeaderFooterArticle));
    if (deleteArticle)
        DF_MUST(op, m_lastError, L_LARTDeleteLArticle(docHeaderFooterArticle));

    for (auto area : areas)
        DF_MUST(op, m_lastError, L_LADeleteLArea(area));
    op.End();
}
