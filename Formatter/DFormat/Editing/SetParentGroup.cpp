// Regrouping: giving the group that holds a set of objects a requested group type.
//
// The walk always works on the front (object, container) pair. A group whose members are all listed takes the new
// type itself, is wrapped in a new group that keeps its old type, or stands for its members one level up; a group
// with unlisted members is split so that the listed stretch has a group of its own, which the next step handles
// as a whole; a group held directly by an article is wrapped into a new group of the new type. Each group's
// members are read once, before anything moves, because moving its first members out can empty and delete it.
#include "Formatter/DFormat/Editing/ObjectEditor.h"

#include "Formatter/DFormat/Editing/EditStep.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr const char* REGROUP_NAME = "CDocFormatter::SetParentGroup";
constexpr const char* NOT_A_CONTAINER = "Internal Error - Unable to set the parent group's type";
constexpr const char* NO_MEMBERS = "Internal Error ! Can't found paragraph !!!";
constexpr const char* NOT_A_MEMBER = "Internal Error - The Object can't found in Parent's child list";

bool IsListed(TObjPairStore& objList, _ZS_OBJID obj, _ZS_OBJID container)
{
    TObjPairStore::iterator pos;
    return objList.Lookup(ObjIdPair{obj, container}, pos);
}

// Takes the front pair off the list. A pair that the list could not erase would be walked for ever.
void DropFront(const EditStep& step, TObjPairStore& objList)
{
    const size_t before = objList.size();
    objList.Erase(objList.begin());
    if (objList.size() == before)
        step.Raise("the work list holds a pair twice");
}

void DropPair(TObjPairStore& objList, _ZS_OBJID obj, _ZS_OBJID container)
{
    TObjPairStore::iterator pos;
    if (objList.Lookup(ObjIdPair{obj, container}, pos))
        objList.Erase(pos);
}

// A listed member that moved to another group is listed with that group, in its old place.
void Relist(TObjPairStore& objList, _ZS_OBJID obj, _ZS_OBJID from, _ZS_OBJID to)
{
    TObjPairStore::iterator pos;
    if (!objList.Lookup(ObjIdPair{obj, from}, pos))
        return;
    pos->second = to;
    objList.UpdateKey(pos);
}
} // namespace

void CObjectEditor::SetParentGroup(TObjPairStore& objList, int newGroupType, const std::set<int>& replaceTypes,
                                   const std::set<int>& keepTypes)
{
    EDIT_STEP(step, REGROUP_NAME);
    try
    {
        while (!objList.empty())
        {
            switch (L_GetObjType(objList.begin()->second))
            {
            case L_OT_LGROUP:
                RegroupGroupStep(step, objList, newGroupType, replaceTypes, keepTypes);
                break;
            case L_OT_LARTICLE:
                RegroupArticleStep(step, objList, newGroupType);
                break;
            default:
                step.Warn(NOT_A_CONTAINER);
                DropFront(step, objList);
                break;
            }
        }
    }
    catch (_ZE_ERROR)
    {
        step.Warn("Zelto Error - Unable to set the parent group's type");
    }
    catch (const CDFError&)
    {
        step.Warn("DocFormatter Internal Error - Unable to set the parent group's type");
    }
    catch (...)
    {
        step.Warn("Internal Error - Unable to set the parent group's type");
    }
    step.End();
}

std::vector<_ZS_OBJID> CObjectEditor::MembersOf(const EditStep& step, _ZS_OBJID parentId)
{
    std::vector<_ZS_OBJID> members;
    // NOLINTNEXTLINE(modernize-use-nullptr): the call is posted as the store's text reads it
    EDIT_MUST(step, m_lastError, L_LGInitLGrouplikeIterator(parentId, NULL, L_FALSE));
    for (;;)
    {
        _ZS_OBJID groupLikeId{};
        L_OBJTYPE objType{};
        // NOLINTNEXTLINE(modernize-use-nullptr): the call is posted as the store's text reads it
        EDIT_MUST(step, m_lastError, L_LGNextLGrouplikeId(parentId, &groupLikeId, &objType, NULL));
        if (IsNullId(groupLikeId))
            return members;
        members.push_back(groupLikeId);
    }
}

_ZS_OBJID CObjectEditor::InsertGroupAfter(const EditStep& step, _ZS_OBJID parentParentId, _ZS_OBJID after)
{
    if (L_GetObjType(parentParentId) == L_OT_LGROUP)
        return EDIT_MUST_ADD(step, m_lastError, L_LGInsertLGroup(parentParentId, after));
    return EDIT_MUST_ADD(step, m_lastError, L_LARTInsertLGroup(parentParentId, after));
}

void CObjectEditor::RegroupGroupStep(const EditStep& step, TObjPairStore& objList, int newGroupType,
                                     const std::set<int>& replaceTypes, const std::set<int>& keepTypes)
{
    const ObjIdPair front = *objList.begin();
    const _ZS_OBJID parentId = front.second;
    EDIT_MUST(step, m_lastError, L_LGOpenLGroup(parentId));
    HeldOpen parent(parentId, L_LGCloseLGroup);
    int32_t l_groupType = 0;
    EDIT_MUST(step, m_lastError, L_LGGetType(parentId, &l_groupType));
    if (l_groupType == newGroupType)
        DropFront(step, objList);
    else
    {
        const std::vector<_ZS_OBJID> members = MembersOf(step, parentId);
        const bool covered =
            std::all_of(members.begin(), members.end(), [&](_ZS_OBJID m) { return IsListed(objList, m, parentId); });
        if (covered)
            RegroupWholeGroup(step, objList, parentId, l_groupType, members, newGroupType, replaceTypes, keepTypes);
        else
            SplitGroup(step, objList, front, l_groupType, members);
    }
    // A split that moved every member out has emptied the group, and the move deleted it.
    if (L_GetObjType(parentId) == L_OT_NONE)
    {
        parent.Forget();
        return;
    }
    parent.Release();
    EDIT_MUST(step, m_lastError, L_LGCloseLGroup(parentId));
}

void CObjectEditor::RegroupWholeGroup(const EditStep& step, TObjPairStore& objList, _ZS_OBJID parentId,
                                      int32_t l_groupType, const std::vector<_ZS_OBJID>& members, int newGroupType,
                                      const std::set<int>& replaceTypes, const std::set<int>& keepTypes)
{
    if (members.empty())
    {
        step.Warn(NO_MEMBERS);
        DropFront(step, objList);
        return;
    }
    for (const _ZS_OBJID m : members)
        DropPair(objList, m, parentId);
    if (replaceTypes.contains(l_groupType))
    {
        EDIT_MUST(step, m_lastError, L_LGSetType(parentId, newGroupType));
        return;
    }
    _ZS_OBJID parentParentId{};
    EDIT_MUST(step, m_lastError, L_LOGetParentId(parentId, &parentParentId));
    if (!keepTypes.contains(l_groupType))
    {
        // Neither replaced nor kept: the group stands for its members one level up.
        objList.FindOrAdd(ObjIdPair{parentId, parentParentId});
        return;
    }
    // The group takes the new type inside a new group that keeps the old one where the group stood.
    const _ZS_OBJID newGroupId = InsertGroupAfter(step, parentParentId, parentId);
    HeldOpen wrapper(newGroupId, L_LGCloseLGroup);
    EDIT_MUST(step, m_lastError, L_LGSetType(newGroupId, l_groupType));
    MoveObject(parentParentId, newGroupId, L_NULL_ID, parentId);
    wrapper.Release();
    EDIT_MUST(step, m_lastError, L_LGCloseLGroup(newGroupId));
    EDIT_MUST(step, m_lastError, L_LGSetType(parentId, newGroupType));
}

void CObjectEditor::SplitGroup(const EditStep& step, TObjPairStore& objList, ObjIdPair front, int32_t l_groupType,
                               const std::vector<_ZS_OBJID>& members)
{
    const _ZS_OBJID parentId = front.second;
    _ZS_OBJID parentParentId{};
    EDIT_MUST(step, m_lastError, L_LOGetParentId(parentId, &parentParentId));
    auto m = std::find(members.begin(), members.end(), front.first);
    if (m == members.end())
    {
        step.Warn(NOT_A_MEMBER);
        DropFront(step, objList);
        return;
    }
    // The listed stretch from the front object on goes to a first new group right after the group.
    const _ZS_OBJID firstGroupId = InsertGroupAfter(step, parentParentId, parentId);
    std::optional<HeldOpen> held;
    held.emplace(firstGroupId, L_LGCloseLGroup);
    EDIT_MUST(step, m_lastError, L_LGSetType(firstGroupId, l_groupType));
    _ZS_OBJID insertAfter{};
    for (; m != members.end() && IsListed(objList, *m, parentId); ++m)
    {
        MoveObject(parentId, firstGroupId, insertAfter, *m);
        Relist(objList, *m, parentId, firstGroupId);
        insertAfter = *m;
    }
    held->Release();
    EDIT_MUST(step, m_lastError, L_LGCloseLGroup(firstGroupId));
    if (m == members.end())
        return;
    // Whatever follows the stretch, listed or not, goes to a second new group after the first.
    const _ZS_OBJID insertAfterId = firstGroupId;
    const _ZS_OBJID secondGroupId = InsertGroupAfter(step, parentParentId, insertAfterId);
    held.emplace(secondGroupId, L_LGCloseLGroup);
    EDIT_MUST(step, m_lastError, L_LGSetType(secondGroupId, l_groupType));
    insertAfter = L_NULL_ID;
    for (; m != members.end(); ++m)
    {
        MoveObject(parentId, secondGroupId, insertAfter, *m);
        Relist(objList, *m, parentId, secondGroupId);
        insertAfter = *m;
    }
    held->Release();
    EDIT_MUST(step, m_lastError, L_LGCloseLGroup(secondGroupId));
}

void CObjectEditor::RegroupArticleStep(const EditStep& step, TObjPairStore& objList, int newGroupType)
{
    const ObjIdPair front = *objList.begin();
    EDIT_MUST(step, m_lastError, L_LARTOpenLArticle(front.second));
    HeldOpen article(front.second, L_LARTCloseLArticle);
    const _ZS_OBJID newGroupId = EDIT_MUST_ADD(step, m_lastError, L_LARTInsertLGroup(front.second, front.first));
    HeldOpen wrapper(newGroupId, L_LGCloseLGroup);
    EDIT_MUST(step, m_lastError, L_LGSetType(newGroupId, newGroupType));
    DropFront(step, objList);
    MoveObject(front.second, newGroupId, L_NULL_ID, front.first);
    wrapper.Release();
    EDIT_MUST(step, m_lastError, L_LGCloseLGroup(newGroupId));
    article.Release();
    EDIT_MUST(step, m_lastError, L_LARTCloseLArticle(front.second));
}
