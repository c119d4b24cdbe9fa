// Editing the logical structure of one stored page: moving objects between containers, deleting the containers a
// move leaves empty, fitting container shapes to their children, filing paragraphs under a group article,
// collecting a group's objects and regrouping paragraphs by group type.
//
// Everything works on the store alone through its L_ calls; no page record and no mirror is read or changed. The
// editor writes the result of every store call it makes into the error value it was given (the document
// formatter's last store error). A failing store call is posted to the store's error log and thrown as its
// _ZE_ERROR; a refused move is thrown as ZE_BAD_PLACE without a post. Store changes made before a failure stay.
// Groups and articles opened by an operation are closed on every exit. One thread at a time, with no lock.
#pragma once

#include "Vima/Geometry/CKeyedList.h"
#include "Vima/Geometry/VimaShape.h"
#include "Zelto/Zelto.h"

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <utility>
#include <vector>

class DFOperation;
using EditStep = DFOperation;

// Object ids, each once, in the order they were added.
using TObjIdStore = CKeyedList<_ZS_OBJID, _ZS_OBJID>;
// (object, container) pairs keyed by the whole pair.
using TObjPairStore = CKeyedList<ObjIdPair, ObjIdPair>;
// An object collected from a group, with the group that holds it directly.
using TObjInGroup = std::pair<_ZS_OBJID, _ZS_OBJID>;

class CObjectEditor
{
public:
    explicit CObjectEditor(_ZE_ERROR& lastError) : m_lastError(lastError) {}

    // Moves obj out of sourceId into destId right after insertAfter (the null id: first place), then deletes the
    // containers the move emptied, from sourceId upwards. Areas, columns, multi-columns, frames and rule lines
    // move between page-level containers; paragraphs, tables and pictures between areas, or between groups by
    // their listed ids; groups between groups and articles; articles between articles. Any other move is
    // refused with ZE_BAD_PLACE before the store is changed.
    void MoveObject(_ZS_OBJID sourceId, _ZS_OBJID destId, _ZS_OBJID insertAfter, _ZS_OBJID obj);

    // Deletes obj when it is an emptied container, and so on up its parents. The walk stops at a container that
    // still holds something, at an empty frame that shows a border or a background of its own, and at any object
    // that is no area, column, multi-column, frame, group or article (the logical page above all).
    void MoveObject(_ZS_OBJID obj);

    // Cuts every frame, multi-column and column at and below obj back to the vertical extent of its children,
    // deepest first, and stores the result; a container is never enlarged, and one with no child that has a
    // shape keeps its own. containerShape, empty on entry, receives obj's shape: the stored one for a container
    // or an area, the rectangle between the end points for a rule line; any other object leaves it unchanged.
    void MoveObject(_ZS_OBJID obj, VimaShape& containerShape);

    // Gives the group that holds each listed (object, container) pair the type newGroupType: a group wholly in
    // the list is retyped when its type is in replaceTypes, wrapped in a new group of its old type when its type
    // is in keepTypes, and otherwise stands for its members one level up; a group only partly in the list is
    // split so that the listed stretch has a group of its own; a group directly under an article is wrapped into
    // a new group of newGroupType. Never throws: a failure ends the walk with a warning, and objList then keeps
    // the pairs not handled yet.
    void SetParentGroup(TObjPairStore& objList, int newGroupType, const std::set<int>& replaceTypes,
                        const std::set<int>& keepTypes);

    // Files the paragraphs, in list order, under one new group of groupType in the article ArticleId (made on
    // logPageId when null): one group of type L_GT_AREA for each run of consecutive paragraphs that lie in one
    // area. Each record's groupId is set to its area group. Returns the article, or the null id for an empty
    // list. The records are any keyed list of records with the fields id and groupId.
    template <class Record>
    _ZS_OBJID CreateGroupArticle(CKeyedList<_ZS_OBJID, Record>& paraList, _ZS_OBJID logPageId, _ZS_OBJID ArticleId,
                                 int groupType)
    {
        std::vector<Record*> records;
        std::vector<_ZS_OBJID> ids;
        for (Record& record : paraList)
        {
            records.push_back(&record);
            ids.push_back(record.id);
        }
        return FileUnderGroupArticle(ids, logPageId, ArticleId, groupType,
                                     [&](size_t index, _ZS_OBJID group) { records[index]->groupId = group; });
    }

    // Appends every paragraph, picture and table under the group objId, nested groups walked in place, each with
    // the group that holds it directly. A store failure leaves it as CDFError 34.
    void GetParPicTablesFromGroup(_ZS_OBJID objId, std::list<TObjInGroup>& parPicTables);

private:
    using GroupNoted = std::function<void(size_t index, _ZS_OBJID group)>;
    _ZS_OBJID FileUnderGroupArticle(const std::vector<_ZS_OBJID>& paraIds, _ZS_OBJID logPageId, _ZS_OBJID articleId,
                                    int groupType, const GroupNoted& noted);
    void WalkGroupObjects(const EditStep& step, _ZS_OBJID objId, std::list<TObjInGroup>& parPicTables);

    void FitContainer(const EditStep& step, _ZS_OBJID obj, L_OBJTYPE type, VimaShape& containerShape);

    // The steps of the regrouping walk; each handles the front pair of the list.
    void RegroupGroupStep(const EditStep& step, TObjPairStore& objList, int newGroupType,
                          const std::set<int>& replaceTypes, const std::set<int>& keepTypes);
    void RegroupWholeGroup(const EditStep& step, TObjPairStore& objList, _ZS_OBJID parentId, int32_t l_groupType,
                           const std::vector<_ZS_OBJID>& members, int newGroupType, const std::set<int>& replaceTypes,
                           const std::set<int>& keepTypes);
    void SplitGroup(const EditStep& step, TObjPairStore& objList, ObjIdPair front, int32_t l_groupType,
                    const std::vector<_ZS_OBJID>& members);
    void RegroupArticleStep(const EditStep& step, TObjPairStore& objList, int newGroupType);
    std::vector<_ZS_OBJID> MembersOf(const EditStep& step, _ZS_OBJID parentId);
    _ZS_OBJID InsertGroupAfter(const EditStep& step, _ZS_OBJID parentParentId, _ZS_OBJID after);

    _ZE_ERROR& m_lastError;
};
