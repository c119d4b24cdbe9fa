// Splitting areas around listed paragraphs, so that the lines of a document header or footer, and the lines that
// go back to the body, stand in areas, area groups and zones of their own.
//
// Listed paragraphs whose groups lie in one area group form a batch. The batch's objects that follow each other
// in their area form a stretch: what stands in the area before the stretch moves to a new area placed just
// before it, what stands after it to a new area placed just after, and the stretch keeps the old area, cut to
// the band that the stretch covers. A batch whose objects are not all neighbours in the area is split stretch by
// stretch, so that no other object stays in an area that leaves the body and nothing changes its order. A line
// in a table cell stands for its table, which is the object of the area's own list.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/HeaderFooter/HFStoreCalls.h"

#include <algorithm>
#include <vector>

namespace
{
// No letter range yet.
constexpr L_COUNTRANGE NO_RANGE{-1, -1};

// Where a new area, group and zone stand: just before the old ones, or just after them.
enum class Side
{
    Before,
    After,
};

// The vertical extent of a stretch, y growing downwards.
struct Band
{
    int32_t top = 0;
    int32_t bottom = 0;
};

// What one side of the split makes and moves.
struct SplitOff
{
    explicit SplitOff(Side s) : side(s) {}

    Side side;
    _ZS_OBJID newAreaId{};
    _ZS_OBJID newGroupId{};
    _ZS_OBJID newZoneId{};
    std::optional<HeldOpen> areaOpen;
    std::optional<HeldOpen> groupOpen;
    std::optional<HeldOpen> zoneOpen;
    _ZS_OBJID lastMoved{};  // in the new area
    _ZS_OBJID lastListed{}; // in the new group
};

bool Holds(const std::vector<_ZS_OBJID>& ids, _ZS_OBJID id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The letters of a paragraph of the stretch widen the range.
void Widen(L_COUNTRANGE& range, const L_COUNTRANGE& letters)
{
    if (range.low == -1)
    {
        range = letters;
        return;
    }
    range.low = std::min(range.low, letters.low);
    range.high = std::max(range.high, letters.high);
}

void SetGroupId(CDFParaList& list, _ZS_OBJID paraId, _ZS_OBJID groupId)
{
    const auto record = list.Find(paraId);
    if (record != list.end())
        record->groupId = groupId;
}

class AreaSplitter
{
public:
    AreaSplitter(CDocFormatter& formatter, CDFPageRecord& page, TObjPairStore& handled, DFIdSet& changedObjects,
                 _ZS_OBJID destId, _ZS_OBJID insertAfter)
        : m_lastError(formatter.m_lastError), m_page(page), m_handled(handled), m_changedObjects(changedObjects),
          m_destId(destId), m_insertAfter(insertAfter)
    {
    }

    // The group that lists the paragraph now: earlier splits may have moved it since the pair was made.
    _ZS_OBJID CurrentGroup(const ObjIdPair& listed)
    {
        for (CDFParaList* list : {&m_page.m_paragraphs, &m_page.m_headerParas, &m_page.m_footerParas})
        {
            const auto record = list->Find(listed.first);
            if (record != list->end() && !IsNullId(record->groupId))
                return record->groupId;
        }
        return listed.second;
    }

    // The object of the area's own list that holds id: id itself, or the table whose cell holds it.
    _ZS_OBJID ObjectInArea(_ZS_OBJID id, _ZS_OBJID* area = nullptr)
    {
        _ZS_OBJID child = id;
        _ZS_OBJID parentId = id;
        for (;;)
        {
            DF_MUST_PLAIN(m_lastError, L_LOGetParentId(parentId, &parentId));
            const L_OBJTYPE type = L_GetObjType(parentId);
            if (type == L_OT_LAREA)
            {
                if (area != nullptr)
                    *area = parentId;
                return child;
            }
            if (type == L_OT_NONE)
            {
                DF_LOG("End");
                throw ZE_BAD_PLACE;
            }
            child = parentId;
        }
    }

    void SplitBatch(const TObjIdStore& batch, ObjIdPair areaGroup)
    {
        std::vector<_ZS_OBJID> rest(batch.begin(), batch.end());
        while (!rest.empty())
        {
            _ZS_OBJID afterGroup{};
            rest = SplitStretch(rest, areaGroup.first, afterGroup);
            m_handled.FindOrAdd(areaGroup);
            // The objects after the stretch went with everything else after it into the new group after it.
            if (!IsNullId(afterGroup))
                areaGroup.first = afterGroup;
        }
    }

private:
    // Splits the area of the batch's first object around its first stretch; returns the batch objects that are
    // not in it, and the group that took the objects after it.
    std::vector<_ZS_OBJID> SplitStretch(const std::vector<_ZS_OBJID>& batch, _ZS_OBJID currentAreaGroup,
                                        _ZS_OBJID& afterGroup)
    {
        _ZS_OBJID areaId{};
        ObjectInArea(batch.front(), &areaId);
        const auto zone = m_page.m_areaZones.find(areaId);
        const _ZS_OBJID zoneId = zone == m_page.m_areaZones.end() ? L_NULL_ID : zone->second;

        DF_MUST_PLAIN(m_lastError, L_LAOpenLArea(areaId));
        HeldOpen areaOpen(areaId, L_LACloseLArea);
        _ZS_SHAPE tempShape{};
        DF_MUST_PLAIN(m_lastError, L_LAGetShape(areaId, &tempShape));
        const VimaShape areaShape(tempShape);
        VimaShape zoneShape;
        if (!IsNullId(zoneId))
        {
            DF_MUST_PLAIN(m_lastError, L_PZGetShape(zoneId, &tempShape));
            zoneShape = tempShape;
        }

        std::vector<_ZS_OBJID> stretch, rest;
        for (const _ZS_OBJID id : StretchOf(areaId, batch))
            stretch.push_back(id);
        std::vector<_ZS_OBJID> kept; // the stretch in batch order
        for (const _ZS_OBJID id : batch)
            (Holds(stretch, id) ? kept : rest).push_back(id);
        const Band band = BandOf(kept, areaShape);

        _ZS_OBJID parentOfAreaId{};
        DF_MUST_PLAIN(m_lastError, L_LOGetParentId(areaId, &parentOfAreaId));
        const L_OBJTYPE parentType = L_GetObjType(parentOfAreaId);

        DF_MUST_PLAIN(m_lastError, L_LAInitLParlikeIterator(areaId, NULL, L_FALSE));
        _ZS_OBJID paraLike{};
        L_OBJTYPE objType{};
        DF_MUST_PLAIN(m_lastError, L_LANextLParlikeId(areaId, &paraLike, &objType, NULL));
        bool split = false;
        L_COUNTRANGE newAreaRange = NO_RANGE;
        for (const int phase : {0, 1, 2})
        {
            const bool keeps = phase == 1;
            SplitOff off(phase == 0 ? Side::Before : Side::After);
            L_COUNTRANGE range = NO_RANGE;
            while (!IsNullId(paraLike) && Holds(stretch, paraLike) == keeps)
            {
                if (!keeps)
                {
                    if (IsNullId(off.newAreaId))
                    {
                        CreateSplitOff(off, areaId, parentOfAreaId, parentType, currentAreaGroup, zoneId);
                        split = true;
                    }
                    MoveOut(off, areaId, currentAreaGroup, paraLike);
                }
                if (L_GetObjType(paraLike) == L_OT_LPARA)
                {
                    const auto record = m_page.m_paragraphs.Find(paraLike);
                    if (record != m_page.m_paragraphs.end())
                        Widen(range, record->textRange);
                }
                DF_MUST_PLAIN(m_lastError, L_LANextLParlikeId(areaId, &paraLike, &objType, NULL));
            }
            if (!IsNullId(off.newAreaId))
            {
                FinishSplitOff(off, areaId, zoneId, currentAreaGroup, areaShape, zoneShape, band, range);
                if (!IsNullId(off.newZoneId))
                    m_page.m_areaZones[off.newAreaId] = off.newZoneId;
                m_changedObjects.insert(CDocFormatter::FindPageLevelObject(off.newAreaId));
                if (off.side == Side::After)
                    afterGroup = off.newGroupId;
            }
            if (keeps)
                newAreaRange = range;
        }
        if (split)
            CutOldArea(areaId, zoneId, areaShape, zoneShape, band, newAreaRange, kept);
        areaOpen.Release();
        DF_MUST_PLAIN(m_lastError, L_LACloseLArea(areaId));

        if (!IsNullId(m_destId) && ObjIdNotEqual(m_insertAfter, areaId))
        {
            CObjectEditor(m_lastError).MoveObject(parentOfAreaId, m_destId, m_insertAfter, areaId);
            m_insertAfter = areaId;
        }
        return rest;
    }

    // The batch's objects that follow each other in the area from the first one met there, in the area's order.
    std::vector<_ZS_OBJID> StretchOf(_ZS_OBJID areaId, const std::vector<_ZS_OBJID>& batch)
    {
        std::vector<_ZS_OBJID> stretch;
        DF_MUST_PLAIN(m_lastError, L_LAInitLParlikeIterator(areaId, NULL, L_FALSE));
        _ZS_OBJID paraLike{};
        L_OBJTYPE objType{};
        DF_MUST_PLAIN(m_lastError, L_LANextLParlikeId(areaId, &paraLike, &objType, NULL));
        while (!IsNullId(paraLike))
        {
            if (Holds(batch, paraLike))
                stretch.push_back(paraLike);
            else if (!stretch.empty())
                break;
            DF_MUST_PLAIN(m_lastError, L_LANextLParlikeId(areaId, &paraLike, &objType, NULL));
        }
        return stretch;
    }

    // The band starts inverted over the area and takes in each kept object's rectangle.
    Band BandOf(const std::vector<_ZS_OBJID>& kept, const VimaShape& areaShape)
    {
        Band band{areaShape.GetBoundingRect().bottom, areaShape.GetBoundingRect().top};
        for (auto it = kept.begin(); it != kept.end(); ++it)
        {
            _ZS_RECT rect{};
            _ZS_SHAPE tempShape{};
            switch (L_GetObjType(*it))
            {
            case L_OT_LPARA:
            {
                const auto record = m_page.m_paragraphs.Find(*it);
                if (record != m_page.m_paragraphs.end())
                    rect = record->rect;
                else
                {
                    DF_MUST_PLAIN(m_lastError, L_LPGetShape(*it, &tempShape));
                    rect = tempShape.boundingBox;
                }
                break;
            }
            case L_OT_LPICTURE:
                DF_MUST_PLAIN(m_lastError, L_LPIGetShape(*it, &tempShape));
                rect = tempShape.boundingBox;
                break;
            case L_OT_LTABLE:
                DF_MUST_PLAIN(m_lastError, L_LTGetShape(*it, &tempShape));
                rect = tempShape.boundingBox;
                break;
            default:
                continue;
            }
            band.top = std::min(band.top, rect.top);
            band.bottom = std::max(band.bottom, rect.bottom);
        }
        return band;
    }

    // The sibling just before old in a container's order, read from the first child on; null when old is first.
    template <class Next>
    static _ZS_OBJID Preceding(_ZS_OBJID old, Next next)
    {
        _ZS_OBJID lastId{};
        for (_ZS_OBJID tempId = next(); !IsNullId(tempId) && ObjIdNotEqual(tempId, old); tempId = next())
            lastId = tempId;
        return lastId;
    }

    void CreateSplitOff(SplitOff& off, _ZS_OBJID areaId, _ZS_OBJID parentOfAreaId, L_OBJTYPE parentType,
                        _ZS_OBJID currentAreaGroup, _ZS_OBJID zoneId)
    {
        const bool before = off.side == Side::Before;
        _ZS_OBJID tempId{};
        L_OBJTYPE objType{};
        _ZS_OBJID lastId = areaId;
        if (parentType == L_OT_LCOLUMN)
        {
            if (before)
            {
                DF_MUST_PLAIN(m_lastError, L_LCOLInitLAreaIterator(parentOfAreaId, NULL, L_FALSE));
                lastId = Preceding(areaId,
                                   [&]
                                   {
                                       DF_MUST_PLAIN(m_lastError,
                                                     L_LCOLNextLAreaId(parentOfAreaId, &tempId, &objType, NULL));
                                       return tempId;
                                   });
            }
            off.newAreaId = HF_MUST_PLAIN_ADD(m_lastError, L_LCOLInsertLArea(parentOfAreaId, lastId));
        }
        else if (parentType == L_OT_LFRAMED)
        {
            if (before)
            {
                DF_MUST_PLAIN(m_lastError, L_LFRInitLArealikeIterator(parentOfAreaId, NULL, L_FALSE));
                lastId = Preceding(areaId,
                                   [&]
                                   {
                                       DF_MUST_PLAIN(m_lastError,
                                                     L_LFRNextLArealikeId(parentOfAreaId, &tempId, &objType, NULL));
                                       return tempId;
                                   });
            }
            off.newAreaId = HF_MUST_PLAIN_ADD(m_lastError, L_LFRInsertLArea(parentOfAreaId, lastId));
        }
        else
        {
            if (before)
            {
                DF_MUST_PLAIN(m_lastError, L_LPGInitArealikeIterator(parentOfAreaId, NULL, L_FALSE));
                lastId = Preceding(areaId,
                                   [&]
                                   {
                                       DF_MUST_PLAIN(m_lastError,
                                                     L_LPGNextArealikeId(parentOfAreaId, &tempId, &objType, NULL));
                                       return tempId;
                                   });
            }
            off.newAreaId = HF_MUST_PLAIN_ADD(m_lastError, L_LPGInsertLArea(parentOfAreaId, lastId));
        }
        off.areaOpen.emplace(off.newAreaId, L_LACloseLArea);

        _ZS_OBJID parentId{};
        DF_MUST_PLAIN(m_lastError, L_LOGetParentId(currentAreaGroup, &parentId));
        lastId = currentAreaGroup;
        if (L_GetObjType(parentId) == L_OT_LARTICLE)
        {
            if (before)
            {
                DF_MUST_PLAIN(m_lastError, L_LARTInitLGrouplikeIterator(parentId, NULL, L_FALSE));
                lastId =
                    Preceding(currentAreaGroup,
                              [&]
                              {
                                  DF_MUST_PLAIN(m_lastError, L_LARTNextLGrouplikeId(parentId, &tempId, &objType, NULL));
                                  return tempId;
                              });
            }
            off.newGroupId = HF_MUST_PLAIN_ADD(m_lastError, L_LARTInsertLGroup(parentId, lastId));
        }
        else
        {
            if (before)
            {
                DF_MUST_PLAIN(m_lastError, L_LGInitLGrouplikeIterator(parentId, NULL, L_FALSE));
                lastId =
                    Preceding(currentAreaGroup,
                              [&]
                              {
                                  DF_MUST_PLAIN(m_lastError, L_LGNextLGrouplikeId(parentId, &tempId, &objType, NULL));
                                  return tempId;
                              });
            }
            off.newGroupId = HF_MUST_PLAIN_ADD(m_lastError, L_LGInsertLGroup(parentId, lastId));
        }
        off.groupOpen.emplace(off.newGroupId, L_LGCloseLGroup);

        // An area that no zone gave has no zone to split.
        if (IsNullId(zoneId))
            return;
        lastId = zoneId;
        if (before)
        {
            DF_MUST_PLAIN(m_lastError, L_PPGInitPZoneIterator(m_page.m_physicalPage, NULL, L_FALSE));
            lastId = Preceding(zoneId,
                               [&]
                               {
                                   DF_MUST_PLAIN(m_lastError, L_PPGNextPZoneId(m_page.m_physicalPage, &tempId, NULL));
                                   return tempId;
                               });
        }
        off.newZoneId = HF_MUST_PLAIN_ADD(m_lastError, L_PPGInsertPZone(m_page.m_physicalPage, lastId));
        off.zoneOpen.emplace(off.newZoneId, L_PZClosePZone);
    }

    // The object goes to the new area and to the new group, each after the one moved before it.
    void MoveOut(SplitOff& off, _ZS_OBJID areaId, _ZS_OBJID currentAreaGroup, _ZS_OBJID paraLike)
    {
        CObjectEditor editor(m_lastError);
        editor.MoveObject(areaId, off.newAreaId, off.lastMoved, paraLike);
        off.lastMoved = paraLike;
        const _ZS_OBJID listing = ListingGroupOf(paraLike, currentAreaGroup);
        if (IsNullId(listing))
            return;
        editor.MoveObject(listing, off.newGroupId, off.lastListed, paraLike);
        off.lastListed = paraLike;
        for (const _ZS_OBJID paraId : ParagraphsOf(paraLike))
            for (CDFParaList* list : {&m_page.m_paragraphs, &m_page.m_headerParas, &m_page.m_footerParas})
                SetGroupId(*list, paraId, off.newGroupId);
    }

    // The group that lists the object: a paragraph's record names it; a table or picture, which has no record, is
    // looked for under the area group. Null when no group lists it.
    _ZS_OBJID ListingGroupOf(_ZS_OBJID paraLike, _ZS_OBJID currentAreaGroup)
    {
        const auto record = m_page.m_paragraphs.Find(paraLike);
        if (record != m_page.m_paragraphs.end() && L_GetObjType(record->groupId) == L_OT_LGROUP)
            return record->groupId;
        return ListingGroup(currentAreaGroup, paraLike);
    }

    _ZS_OBJID ListingGroup(_ZS_OBJID group, _ZS_OBJID obj)
    {
        std::vector<_ZS_OBJID> subGroups;
        DF_MUST_PLAIN(m_lastError, L_LGInitLGrouplikeIterator(group, NULL, L_FALSE));
        _ZS_OBJID tempId{};
        L_OBJTYPE objType{};
        DF_MUST_PLAIN(m_lastError, L_LGNextLGrouplikeId(group, &tempId, &objType, NULL));
        while (!IsNullId(tempId))
        {
            if (tempId == obj)
                return group;
            if (objType == L_OT_LGROUP)
                subGroups.push_back(tempId);
            DF_MUST_PLAIN(m_lastError, L_LGNextLGrouplikeId(group, &tempId, &objType, NULL));
        }
        for (const _ZS_OBJID subGroup : subGroups)
            if (const _ZS_OBJID found = ListingGroup(subGroup, obj); !IsNullId(found))
                return found;
        return L_NULL_ID;
    }

    // The paragraphs whose records follow the object's group: the paragraph itself, or a table's cell paragraphs.
    std::vector<_ZS_OBJID> ParagraphsOf(_ZS_OBJID paraLike)
    {
        if (L_GetObjType(paraLike) != L_OT_LTABLE)
            return {paraLike};
        std::vector<_ZS_OBJID> paras;
        _ZS_OBJID cellId{};
        DF_MUST_PLAIN(m_lastError, L_LTInitLCellIterator(paraLike));
        DF_MUST_PLAIN(m_lastError, L_LTNextLCell(paraLike, &cellId));
        while (!IsNullId(cellId))
        {
            _ZS_OBJID paraId{};
            L_OBJTYPE objType{};
            DF_MUST_PLAIN(m_lastError, L_LCInitLParalikeIterator(cellId, NULL, L_FALSE));
            DF_MUST_PLAIN(m_lastError, L_LCNextLParalikeId(cellId, &paraId, &objType, NULL));
            while (!IsNullId(paraId))
            {
                paras.push_back(paraId);
                DF_MUST_PLAIN(m_lastError, L_LCNextLParalikeId(cellId, &paraId, &objType, NULL));
            }
            DF_MUST_PLAIN(m_lastError, L_LTNextLCell(paraLike, &cellId));
        }
        return paras;
    }

    // The new area and zone copy the old ones, their shapes cut at the band's edge; the new group is an area group
    // at the old one's level.
    void FinishSplitOff(SplitOff& off, _ZS_OBJID areaId, _ZS_OBJID zoneId, _ZS_OBJID currentAreaGroup,
                        const VimaShape& areaShape, const VimaShape& zoneShape, const Band& band,
                        const L_COUNTRANGE& range)
    {
        const auto cut = [&](VimaShape shape)
        {
            if (off.side == Side::Before)
                shape.KeepAbove(band.top);
            else
                shape.KeepBelow(band.bottom);
            return shape;
        };
        const _ZS_OBJID newAreaId = off.newAreaId;
        const _ZS_OBJID newZoneId = off.newZoneId;
        const _ZS_OBJID newGroupId = off.newGroupId;

        int32_t aType = 0;
        DF_MUST_PLAIN(m_lastError, L_LAGetType(areaId, &aType));
        DF_MUST_PLAIN(m_lastError, L_LASetType(newAreaId, aType));
        VimaShape tempShape = cut(areaShape);
        DF_MUST_PLAIN(m_lastError, L_LASetShape(newAreaId, tempShape.AsStoreShape()));
        _ZS_SHAPE aShape{};
        DF_MUST_PLAIN(m_lastError, L_LAGetOriginalShape(areaId, &aShape));
        tempShape = cut(VimaShape(aShape));
        DF_MUST_PLAIN(m_lastError, L_LASetOriginalShape(newAreaId, tempShape.AsStoreShape()));
        _ZS_ANCHOR anAnchor{};
        DF_MUST_PLAIN(m_lastError, L_LAGetAnchor(areaId, &anAnchor));
        DF_MUST_PLAIN(m_lastError, L_LASetAnchor(newAreaId, anAnchor));
        uint32_t aColor = 0;
        DF_MUST_PLAIN(m_lastError, L_LAGetBackgroundColor(areaId, &aColor));
        DF_MUST_PLAIN(m_lastError, L_LASetBackgroundColor(newAreaId, aColor));

        if (!IsNullId(zoneId))
        {
            int32_t aZoneType = 0;
            DF_MUST_PLAIN(m_lastError, L_PZGetType(zoneId, &aZoneType));
            DF_MUST_PLAIN(m_lastError, L_PZSetType(newZoneId, aZoneType));
            int32_t aZoneOrigin = 0;
            DF_MUST_PLAIN(m_lastError, L_PZGetOrigin(zoneId, &aZoneOrigin));
            DF_MUST_PLAIN(m_lastError, L_PZSetOrigin(newZoneId, aZoneOrigin));
            tempShape = cut(zoneShape);
            DF_MUST_PLAIN(m_lastError, L_PZSetShape(newZoneId, tempShape.AsStoreShape()));
            _ZS_OBJID anImageId{};
            DF_MUST_PLAIN(m_lastError, L_PZGetPImageId(zoneId, &anImageId));
            DF_MUST_PLAIN(m_lastError, L_PZSetPImageId(newZoneId, anImageId));
            if (range.low != -1)
                DF_MUST_PLAIN(m_lastError, L_PZSetRange(newZoneId, range));
            int32_t aLang = 0;
            DF_MUST_PLAIN(m_lastError, L_PZGetLanguage(zoneId, &aLang));
            DF_MUST_PLAIN(m_lastError, L_PZSetLanguage(newZoneId, aLang));
            DF_MUST_PLAIN(m_lastError, L_PZGetBackgroundColor(zoneId, &aColor));
            DF_MUST_PLAIN(m_lastError, L_PZSetBackgroundColor(newZoneId, aColor));
            int32_t aContents = 0;
            DF_MUST_PLAIN(m_lastError, L_PZGetContents(zoneId, &aContents));
            DF_MUST_PLAIN(m_lastError, L_PZSetContents(newZoneId, aContents));
            int32_t anAppZoneId = 0;
            DF_MUST_PLAIN(m_lastError, L_PZGetAppZoneId(zoneId, &anAppZoneId));
            DF_MUST_PLAIN(m_lastError, L_PZSetAppZoneId(newZoneId, anAppZoneId));
            DF_MUST_PLAIN(m_lastError, L_PZSetLAreaId(newZoneId, newAreaId));
        }
        DF_MUST_PLAIN(m_lastError, L_LGSetType(newGroupId, L_GT_AREA));
        int32_t aLevel = 0;
        DF_MUST_PLAIN(m_lastError, L_LGGetLevel(currentAreaGroup, &aLevel));
        DF_MUST_PLAIN(m_lastError, L_LGSetLevel(newGroupId, aLevel));

        off.areaOpen->Release();
        DF_MUST_PLAIN(m_lastError, L_LACloseLArea(newAreaId));
        if (!IsNullId(newZoneId))
        {
            off.zoneOpen->Release();
            DF_MUST_PLAIN(m_lastError, L_PZClosePZone(newZoneId));
        }
        off.groupOpen->Release();
        DF_MUST_PLAIN(m_lastError, L_LGCloseLGroup(newGroupId));
    }

    // The old area and zone shrink to the band; the stretch loses its space above and below.
    void CutOldArea(_ZS_OBJID areaId, _ZS_OBJID zoneId, const VimaShape& areaShape, const VimaShape& zoneShape,
                    const Band& band, const L_COUNTRANGE& newAreaRange, const std::vector<_ZS_OBJID>& kept)
    {
        VimaShape tempShape = areaShape;
        tempShape.KeepBelow(band.top);
        tempShape.KeepAbove(band.bottom);
        DF_MUST_PLAIN(m_lastError, L_LASetShape(areaId, tempShape.AsStoreShape()));
        if (!IsNullId(zoneId))
        {
            tempShape = zoneShape;
            tempShape.KeepBelow(band.top);
            tempShape.KeepAbove(band.bottom);
            DF_MUST_PLAIN(m_lastError, L_PZSetShape(zoneId, tempShape.AsStoreShape()));
            if (newAreaRange.low != -1)
                DF_MUST_PLAIN(m_lastError, L_PZSetRange(zoneId, newAreaRange));
        }
        auto it = kept.begin();
        switch (L_GetObjType(*it))
        {
        case L_OT_LTABLE:
            DF_MUST_PLAIN(m_lastError, L_LTSetSpaceBefore(*it, 0));
            break;
        case L_OT_LPICTURE:
            DF_MUST_PLAIN(m_lastError, L_LPISetSpaceBefore(*it, 0));
            break;
        case L_OT_LPARA:
            DF_MUST_PLAIN(m_lastError, L_LPSetSpaceBefore(*it, 0));
            break;
        default:
            break;
        }
        it = std::prev(kept.end());
        switch (L_GetObjType(*it))
        {
        case L_OT_LTABLE:
            DF_MUST_PLAIN(m_lastError, L_LTSetSpaceAfter(*it, 0));
            break;
        case L_OT_LPICTURE:
            DF_MUST_PLAIN(m_lastError, L_LPISetSpaceAfter(*it, 0));
            break;
        case L_OT_LPARA:
            DF_MUST_PLAIN(m_lastError, L_LPSetSpaceAfter(*it, 0));
            break;
        default:
            break;
        }
        m_changedObjects.insert(CDocFormatter::FindPageLevelObject(areaId));
    }

    _ZE_ERROR& m_lastError;
    CDFPageRecord& m_page;
    TObjPairStore& m_handled;
    DFIdSet& m_changedObjects;
    _ZS_OBJID m_destId;
    _ZS_OBJID m_insertAfter;
};
} // namespace

void CDocFormatter::SplitArea(CDFPageRecord* pagePtr, TObjPairStore& objectList, DFIdSet& changedObjects,
                              _ZS_OBJID destId, _ZS_OBJID insertAfter)
{
    const TObjPairStore listed = objectList;
    objectList.Clear();
    AreaSplitter splitter(*this, *pagePtr, objectList, changedObjects, destId, insertAfter);
    TObjIdStore batch;
    ObjIdPair previous{};
    for (auto cursor = listed.begin();;)
    {
        const bool atEnd = cursor == listed.end();
        if (atEnd && batch.empty())
            return;
        ObjIdPair current{};
        if (!atEnd)
            FindAreaGroup(splitter.CurrentGroup(*cursor), current.first, current.second);
        if (ObjIdNotEqual(current.first, previous.first))
        {
            if (!batch.empty())
                splitter.SplitBatch(batch, previous);
            batch.Clear();
            previous = current;
        }
        if (!atEnd)
        {
            batch.FindOrAdd(splitter.ObjectInArea(cursor->first));
            ++cursor;
        }
    }
}

void CDocFormatter::FindAreaGroup(_ZS_OBJID groupId, _ZS_OBJID& areaGroup, _ZS_OBJID& areaGroupParent)
{
    areaGroup = groupId;
    int32_t type = 0;
    DF_MUST_PLAIN(m_lastError, L_LGGetType(areaGroup, &type));
    DF_MUST_PLAIN(m_lastError, L_LOGetParentId(areaGroup, &areaGroupParent));
    while (type != L_GT_AREA)
    {
        areaGroup = areaGroupParent;
        DF_MUST_PLAIN(m_lastError, L_LOGetParentId(areaGroup, &areaGroupParent));
        DF_MUST_PLAIN(m_lastError, L_LGGetType(areaGroup, &type));
    }
}

_ZS_OBJID CDocFormatter::FindPageLevelObject(_ZS_OBJID id)
{
    _ZE_ERROR lastError = ZE_OK;
    _ZS_OBJID parentId{};
    DF_MUST_PLAIN(lastError, L_LOGetParentId(id, &parentId));
    while (L_GetObjType(parentId) != L_OT_LOGPAGE)
    {
        id = parentId;
        DF_MUST_PLAIN(lastError, L_LOGetParentId(parentId, &parentId));
    }
    return id;
}
