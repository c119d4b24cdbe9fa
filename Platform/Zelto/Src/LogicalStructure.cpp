// Articles and groups, the reading structure of a logical page. A group owns its nested groups and lists them
// among its paragraphs, tables and pictures, so its one member list gives the reading order of all of them.
#include "LogicalKinds.h"

using namespace Zelto;

namespace
{

// A new nested group: owned by the group and listed after `after` among its members (null: first).
_ZS_OBJID AddNestedGroup(const _ZS_OBJID& groupId, const _ZS_OBJID* after)
{
    std::scoped_lock lock(StoreLock());
    LGroup* group = nullptr;
    if (Resolve(groupId, group) != ZE_OK)
        return L_NULL_ID;
    if (after != nullptr && !IsNullId(*after) && Find(*after) == nullptr)
        return L_NULL_ID;
    Object* added = Adopt(*group->page, std::make_unique<LGroup>(), &group->groups);
    if (added == nullptr)
        return L_NULL_ID;
    added->openCount = 1;
    if (after == nullptr)
        group->members.Append(added->id);
    else
        group->members.InsertAfter(added->id, *after);
    return added->id;
}

// Listing a paragraph, table or picture: the id must name a living object of that kind.
template <class Member>
_ZE_ERROR ListMember(const _ZS_OBJID& groupId, const _ZS_OBJID* after, const _ZS_OBJID& member)
{
    return Write<LGroup>(groupId,
                         [&](LGroup& group)
                         {
                             Member* object = nullptr;
                             if (const _ZE_ERROR error = Resolve(member, object); error != ZE_OK)
                                 return error;
                             if (group.members.Contains(member))
                                 return ZE_OK;
                             if (after == nullptr)
                                 group.members.Append(member);
                             else
                                 group.members.InsertAfter(member, *after);
                             return ZE_OK;
                         });
}

template <class Member>
_ZE_ERROR UnlistMember(const _ZS_OBJID& groupId, const _ZS_OBJID& member)
{
    return Write<LGroup>(groupId,
                         [&](LGroup& group)
                         {
                             Member* object = nullptr;
                             if (const _ZE_ERROR error = Resolve(member, object); error != ZE_OK)
                                 return error;
                             group.members.Remove(member);
                             return ZE_OK;
                         });
}

} // namespace

// ---- Articles ----------------------------------------------------------------------------------------------------

_ZE_ERROR L_LARTOpenLArticle(_ZS_OBJID article)
{
    return Open<LArticle>(article);
}
_ZE_ERROR L_LARTCloseLArticle(_ZS_OBJID article)
{
    return Close<LArticle>(article);
}
_ZE_ERROR L_LARTDeleteLArticle(_ZS_OBJID article)
{
    return Delete<LArticle>(article);
}
_ZE_ERROR L_LARTSave(_ZS_OBJID article)
{
    return Detach<LArticle>(article);
}
_ZS_OBJID L_LARTAddLArticle(_ZS_OBJID article)
{
    return Add<LArticle>(article, &LArticle::grouplikes);
}
_ZS_OBJID L_LARTAddLGroup(_ZS_OBJID article)
{
    return Add<LGroup>(article, &LArticle::grouplikes);
}

_ZS_OBJID L_LARTInsertlArticle(_ZS_OBJID article, _ZS_OBJID after)
{
    return AddAfter<LArticle>(article, &LArticle::grouplikes, after);
}
_ZS_OBJID L_LARTInsertLGroup(_ZS_OBJID article, _ZS_OBJID after)
{
    return AddAfter<LGroup>(article, &LArticle::grouplikes, after);
}
_ZE_ERROR L_LARTInsertThisLArticle(_ZS_OBJID article, _ZS_OBJID after)
{
    return MoveHere<LArticle>(article, &LArticle::grouplikes, after);
}
_ZE_ERROR L_LARTInsertThisLGroup(_ZS_OBJID article, _ZS_OBJID after)
{
    return MoveHere<LGroup>(article, &LArticle::grouplikes, after);
}
_ZE_ERROR L_LARTGetNumberOfLGrouplike(_ZS_OBJID article, int32_t* count)
{
    return CountList(article, count, &LArticle::grouplikes);
}
_ZE_ERROR L_LARTInitLGrouplikeIterator(_ZS_OBJID article, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(article, LWALK_GROUPLIKES, &LArticle::grouplikes, backwards);
}
_ZE_ERROR L_LARTNextLGrouplikeId(_ZS_OBJID article, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED)
{
    return NextInList<LArticle>(article, LWALK_GROUPLIKES, child, type);
}

// ---- Groups ------------------------------------------------------------------------------------------------------

_ZE_ERROR L_LGOpenLGroup(_ZS_OBJID group)
{
    return Open<LGroup>(group);
}
_ZE_ERROR L_LGCloseLGroup(_ZS_OBJID group)
{
    return Close<LGroup>(group);
}
_ZE_ERROR L_LGDeleteLGroup(_ZS_OBJID group)
{
    return Delete<LGroup>(group);
}
_ZE_ERROR L_LGSave(_ZS_OBJID group)
{
    return Detach<LGroup>(group);
}
_ZE_ERROR L_LGGetType(_ZS_OBJID group, int32_t* type)
{
    return GetField(group, type, &LGroup::groupType);
}
_ZE_ERROR L_LGSetType(_ZS_OBJID group, int32_t type)
{
    return SetField(group, type, &LGroup::groupType);
}
_ZE_ERROR L_LGGetLevel(_ZS_OBJID group, int32_t* level)
{
    return GetField(group, level, &LGroup::level);
}
_ZE_ERROR L_LGSetLevel(_ZS_OBJID group, int32_t level)
{
    return SetField(group, level, &LGroup::level);
}
_ZS_OBJID L_LGAddLGroup(_ZS_OBJID group)
{
    return AddNestedGroup(group, nullptr);
}
_ZS_OBJID L_LGInsertLGroup(_ZS_OBJID group, _ZS_OBJID after)
{
    return AddNestedGroup(group, &after);
}
_ZE_ERROR L_LGInsertThisLGroup(_ZS_OBJID group, _ZS_OBJID after)
{
    return MoveHere<LGroup>(group, &LGroup::groups, after);
}

_ZE_ERROR L_LGAddLParaId(_ZS_OBJID group, _ZS_OBJID para)
{
    return ListMember<LPara>(group, nullptr, para);
}
_ZE_ERROR L_LGAddLTableId(_ZS_OBJID group, _ZS_OBJID table)
{
    return ListMember<LTable>(group, nullptr, table);
}
_ZE_ERROR L_LGAddLPictureId(_ZS_OBJID group, _ZS_OBJID picture)
{
    return ListMember<LPicture>(group, nullptr, picture);
}
_ZE_ERROR L_LGInsertLParaId(_ZS_OBJID group, _ZS_OBJID after, _ZS_OBJID para)
{
    return ListMember<LPara>(group, &after, para);
}
_ZE_ERROR L_LGInsertLTableId(_ZS_OBJID group, _ZS_OBJID after, _ZS_OBJID table)
{
    return ListMember<LTable>(group, &after, table);
}
_ZE_ERROR L_LGInsertLPictureId(_ZS_OBJID group, _ZS_OBJID after, _ZS_OBJID picture)
{
    return ListMember<LPicture>(group, &after, picture);
}
_ZE_ERROR L_LGDeleteLParaId(_ZS_OBJID group, _ZS_OBJID para)
{
    return UnlistMember<LPara>(group, para);
}
_ZE_ERROR L_LGDeleteLTableId(_ZS_OBJID group, _ZS_OBJID table)
{
    return UnlistMember<LTable>(group, table);
}
_ZE_ERROR L_LGDeleteLPictureId(_ZS_OBJID group, _ZS_OBJID picture)
{
    return UnlistMember<LPicture>(group, picture);
}

_ZE_ERROR L_LGGetNumberOfLGrouplike(_ZS_OBJID group, int32_t* count)
{
    if (!Need(count))
        return ZE_BAD_ARGUMENT;
    return Read<LGroup>(group,
                        [&](LGroup& g)
                        {
                            *count = 0;
                            for (const _ZS_OBJID& member : g.members.Items())
                                *count += Find(member) != nullptr ? 1 : 0;
                        });
}
_ZE_ERROR L_LGInitLGrouplikeIterator(_ZS_OBJID group, L_ITERFILTER, L_BOOL backwards)
{
    return InitLinks(group, LWALK_GROUPLIKES, &LGroup::members, backwards);
}
_ZE_ERROR L_LGNextLGrouplikeId(_ZS_OBJID group, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED)
{
    if (!Need(child))
        return ZE_BAD_ARGUMENT;
    return Write<LGroup>(group,
                         [&](LGroup& g)
                         {
                             int32_t kind = L_OT_NONE;
                             const _ZE_ERROR error = NextListed(g, LWALK_GROUPLIKES, child, &kind);
                             if (type != nullptr)
                                 *type = static_cast<L_OBJTYPE>(kind);
                             return error;
                         });
}
