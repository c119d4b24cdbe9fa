// Filing paragraphs under a typed group article, and collecting the paragraphs, pictures and tables under a group.
#include "Formatter/DFormat/Editing/ObjectEditor.h"

#include "Formatter/DFormat/Editing/EditStep.h"

#include <optional>

namespace
{
constexpr const char* CREATE_NAME = "CDocFormatter::CreateGroupArticle";
constexpr const char* COLLECT_NAME = "CDocFormatter::GetParPicTablesFromGroup";

// The area that holds a paragraph; a chain that ends first fails as a misplaced object.
_ZS_OBJID AreaOf(const EditStep& step, _ZS_OBJID paraId)
{
    _ZS_OBJID parentId = paraId;
    for (;;)
    {
        const _ZE_ERROR result = L_LOGetParentId(parentId, &parentId);
        if (result != ZE_OK)
        {
            L_NewError(DF_LOG_MODULE, __FILE__, __LINE__, "L_LOGetParentId( parentId , &parentId )", result, L_NULL_ID,
                       DF_LOG_INDENT);
            throw result;
        }
        const L_OBJTYPE type = L_GetObjType(parentId);
        if (type == L_OT_LAREA)
            return parentId;
        if (type == L_OT_NONE)
        {
            step.End();
            throw ZE_BAD_PLACE;
        }
    }
}
} // namespace

_ZS_OBJID CObjectEditor::FileUnderGroupArticle(const std::vector<_ZS_OBJID>& paraIds, _ZS_OBJID logPageId,
                                               _ZS_OBJID articleId, int groupType, const GroupNoted& noted)
{
    EDIT_STEP(step, CREATE_NAME);
    if (paraIds.empty())
    {
        step.End();
        return L_NULL_ID;
    }
    _ZS_OBJID ArticleId = articleId;
    std::optional<HeldOpen> article;
    if (!IsNullId(ArticleId))
    {
        // A given article is opened here like a new one, so that the close at the end balances.
        EDIT_MUST(step, m_lastError, L_LARTOpenLArticle(ArticleId));
        article.emplace(ArticleId, L_LARTCloseLArticle);
    }
    _ZS_OBJID lastArticleGroupId{};
    _ZS_OBJID lastGroupId{};
    _ZS_OBJID runArea{};
    std::optional<HeldOpen> typedGroup;
    std::optional<HeldOpen> areaGroup;
    for (size_t index = 0; index < paraIds.size(); ++index)
    {
        const _ZS_OBJID area = AreaOf(step, paraIds[index]);
        if (IsNullId(runArea) || !ObjIdEqual(area, runArea))
        {
            if (IsNullId(ArticleId))
            {
                ArticleId = EDIT_MUST_ADD(step, m_lastError, L_LPGAddLArticle(logPageId));
                article.emplace(ArticleId, L_LARTCloseLArticle);
            }
            if (IsNullId(lastArticleGroupId))
            {
                lastArticleGroupId = EDIT_MUST_ADD(step, m_lastError, L_LARTAddLGroup(ArticleId));
                typedGroup.emplace(lastArticleGroupId, L_LGCloseLGroup);
                EDIT_MUST(step, m_lastError, L_LGSetType(lastArticleGroupId, groupType));
            }
            if (!IsNullId(lastGroupId))
            {
                areaGroup->Release();
                EDIT_MUST(step, m_lastError, L_LGCloseLGroup(lastGroupId));
            }
            lastGroupId = EDIT_MUST_ADD(step, m_lastError, L_LGAddLGroup(lastArticleGroupId));
            areaGroup.emplace(lastGroupId, L_LGCloseLGroup);
            EDIT_MUST(step, m_lastError, L_LGSetType(lastGroupId, L_GT_AREA));
            runArea = area;
        }
        EDIT_MUST(step, m_lastError, L_LGAddLParaId(lastGroupId, paraIds[index]));
        noted(index, lastGroupId);
    }
    areaGroup->Release();
    EDIT_MUST(step, m_lastError, L_LGCloseLGroup(lastGroupId));
    typedGroup->Release();
    EDIT_MUST(step, m_lastError, L_LGCloseLGroup(lastArticleGroupId));
    article->Release();
    EDIT_MUST(step, m_lastError, L_LARTCloseLArticle(ArticleId));
    step.End();
    return ArticleId;
}

void CObjectEditor::GetParPicTablesFromGroup(_ZS_OBJID objId, std::list<TObjInGroup>& parPicTables)
{
    EDIT_STEP(step, COLLECT_NAME);
    try
    {
        WalkGroupObjects(step, objId, parPicTables);
    }
    catch (_ZE_ERROR)
    {
        step.End();
        step.Raise("Zelto Error !");
    }
    step.End();
}

// A nested group is collected by its own call, so that its objects stand at its place in the list.
void CObjectEditor::WalkGroupObjects(const EditStep& step, _ZS_OBJID objId, std::list<TObjInGroup>& parPicTables)
{
    EDIT_MUST(step, m_lastError, L_LGOpenLGroup(objId));
    HeldOpen group(objId, L_LGCloseLGroup);
    int32_t l_groupType = 0;
    EDIT_MUST(step, m_lastError, L_LGGetType(objId, &l_groupType));
    // NOLINTNEXTLINE(modernize-use-nullptr): the call is posted as the store's text reads it
    EDIT_MUST(step, m_lastError, L_LGInitLGrouplikeIterator(objId, NULL, L_FALSE));
    for (;;)
    {
        _ZS_OBJID grouplikeId{};
        L_OBJTYPE objType{};
        // NOLINTNEXTLINE(modernize-use-nullptr): the call is posted as the store's text reads it
        EDIT_MUST(step, m_lastError, L_LGNextLGrouplikeId(objId, &grouplikeId, &objType, NULL));
        if (IsNullId(grouplikeId))
            break;
        if (objType == L_OT_LGROUP)
            GetParPicTablesFromGroup(grouplikeId, parPicTables);
        else if (objType == L_OT_LPARA || objType == L_OT_LPICTURE || objType == L_OT_LTABLE)
            parPicTables.emplace_back(grouplikeId, objId);
    }
    group.Release();
    EDIT_MUST(step, m_lastError, L_LGCloseLGroup(objId));
}
