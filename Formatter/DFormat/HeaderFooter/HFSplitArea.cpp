// Splitting areas around listed paragraphs, so that the lines of a document header or footer, and the lines that
// go back to the body, stand in areas, area groups and zones of their own.
//
// Listed paragraphs whose groups lie in one area group form a batch. The batch's objects that follow each other
// in their area form a stretch: what stands in the area before the stretch moves to a new area placed just
// before it, what stands after it to a new area placed just after, and the stretch keeps the old area, cut to
// the band that the stretch covers. A batch whose objects are not all neighbours in the area is split stretch by
// stretch, so that no other object stays in an area that leaves the body and nothing changes its order. A line
// in a table cell stands for its table, which is the object of the area's own list.
#include "Formatter/DFormat/HeaderFooter/HFAreaSplitter.h"

#include <algorithm>

namespace
{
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
} // namespace

_ZS_OBJID CAreaSplitter::CurrentGroup(const ObjIdPair& listed)
{
    for (CDFParaList* list : {&m_page.m_paragraphs, &m_page.m_headerParas, &m_page.m_footerParas})
    {
        const auto record = list->Find(listed.first);
        if (record != list->end() && !IsNullId(record->groupId))
            return record->groupId;
    }
    return listed.second;
}

_ZS_OBJID CAreaSplitter::ObjectInArea(_ZS_OBJID id, _ZS_OBJID* area)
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

void CAreaSplitter::SplitBatch(const TObjIdStore& batch, ObjIdPair areaGroup)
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

std::vector<_ZS_OBJID> CAreaSplitter::SplitStretch(const std::vector<_ZS_OBJID>& batch, _ZS_OBJID currentAreaGroup,
                                                   _ZS_OBJID& afterGroup)
{
    SplitSource source;
    source.areaGroup = currentAreaGroup;
    ObjectInArea(batch.front(), &source.areaId);
    const auto zone = m_page.m_areaZones.find(source.areaId);
    source.zoneId = zone == m_page.m_areaZones.end() ? L_NULL_ID : zone->second;

    DF_MUST_PLAIN(m_lastError, L_LAOpenLArea(source.areaId));
    HeldOpen areaOpen(source.areaId, L_LACloseLArea);
    ReadShapes(source);

    const std::vector<_ZS_OBJID> stretch = StretchOf(source.areaId, batch);
    std::vector<_ZS_OBJID> kept; // the stretch in batch order
    std::vector<_ZS_OBJID> rest;
    for (const _ZS_OBJID id : batch)
        (Holds(stretch, id) ? kept : rest).push_back(id);
    const SplitBand band = BandOf(kept, source.areaShape);

    DF_MUST_PLAIN(m_lastError, L_LOGetParentId(source.areaId, &source.parentId));
    source.parentType = L_GetObjType(source.parentId);

    DF_MUST_PLAIN(m_lastError, L_LAInitLParlikeIterator(source.areaId, nullptr, L_FALSE));
    _ZS_OBJID paraLike = NextInArea(source.areaId);
    const std::optional<_ZS_OBJID> beforeGroup = SplitOffSide(source, stretch, band, SplitSide::Before, paraLike);
    const L_COUNTRANGE keptRange = PassStretch(source.areaId, stretch, paraLike);
    const std::optional<_ZS_OBJID> newAfterGroup = SplitOffSide(source, stretch, band, SplitSide::After, paraLike);
    if (newAfterGroup)
        afterGroup = *newAfterGroup;
    if (beforeGroup || newAfterGroup)
        CutOldArea(source, band, keptRange, kept);
    areaOpen.Release();
    DF_MUST_PLAIN(m_lastError, L_LACloseLArea(source.areaId));

    SendToDestination(source);
    return rest;
}

void CAreaSplitter::ReadShapes(SplitSource& source)
{
    _ZS_SHAPE tempShape{};
    DF_MUST_PLAIN(m_lastError, L_LAGetShape(source.areaId, &tempShape));
    source.areaShape = tempShape;
    if (IsNullId(source.zoneId))
        return;
    DF_MUST_PLAIN(m_lastError, L_PZGetShape(source.zoneId, &tempShape));
    source.zoneShape = tempShape;
}

_ZS_OBJID CAreaSplitter::NextInArea(_ZS_OBJID areaId)
{
    _ZS_OBJID paraLike{};
    L_OBJTYPE objType{};
    DF_MUST_PLAIN(m_lastError, L_LANextLParlikeId(areaId, &paraLike, &objType, nullptr));
    return paraLike;
}

void CAreaSplitter::WidenByParagraph(L_COUNTRANGE& range, _ZS_OBJID paraLike)
{
    if (L_GetObjType(paraLike) != L_OT_LPARA)
        return;
    const auto record = m_page.m_paragraphs.Find(paraLike);
    if (record != m_page.m_paragraphs.end())
        Widen(range, record->textRange);
}

std::optional<_ZS_OBJID> CAreaSplitter::SplitOffSide(const SplitSource& source, const std::vector<_ZS_OBJID>& stretch,
                                                     const SplitBand& band, SplitSide side, _ZS_OBJID& paraLike)
{
    SplitOff off(side);
    L_COUNTRANGE range = NO_RANGE;
    while (!IsNullId(paraLike) && !Holds(stretch, paraLike))
    {
        if (IsNullId(off.newAreaId))
            CreateSplitOff(off, source);
        MoveOut(off, source.areaId, source.areaGroup, paraLike);
        WidenByParagraph(range, paraLike);
        paraLike = NextInArea(source.areaId);
    }
    if (IsNullId(off.newAreaId))
        return std::nullopt;
    FinishSplitOff(off, source, band, range);
    if (!IsNullId(off.newZoneId))
        m_page.m_areaZones[off.newAreaId] = off.newZoneId;
    m_changedObjects.insert(CDocFormatter::FindPageLevelObject(off.newAreaId));
    return off.newGroupId;
}

L_COUNTRANGE CAreaSplitter::PassStretch(_ZS_OBJID areaId, const std::vector<_ZS_OBJID>& stretch, _ZS_OBJID& paraLike)
{
    L_COUNTRANGE range = NO_RANGE;
    while (!IsNullId(paraLike) && Holds(stretch, paraLike))
    {
        WidenByParagraph(range, paraLike);
        paraLike = NextInArea(areaId);
    }
    return range;
}

void CAreaSplitter::SendToDestination(const SplitSource& source)
{
    if (IsNullId(m_destId) || !ObjIdNotEqual(m_insertAfter, source.areaId))
        return;
    CObjectEditor(m_lastError).MoveObject(source.parentId, m_destId, m_insertAfter, source.areaId);
    m_insertAfter = source.areaId;
}

std::vector<_ZS_OBJID> CAreaSplitter::StretchOf(_ZS_OBJID areaId, const std::vector<_ZS_OBJID>& batch)
{
    std::vector<_ZS_OBJID> stretch;
    DF_MUST_PLAIN(m_lastError, L_LAInitLParlikeIterator(areaId, nullptr, L_FALSE));
    _ZS_OBJID paraLike{};
    L_OBJTYPE objType{};
    DF_MUST_PLAIN(m_lastError, L_LANextLParlikeId(areaId, &paraLike, &objType, nullptr));
    while (!IsNullId(paraLike))
    {
        if (Holds(batch, paraLike))
            stretch.push_back(paraLike);
        else if (!stretch.empty())
            break;
        DF_MUST_PLAIN(m_lastError, L_LANextLParlikeId(areaId, &paraLike, &objType, nullptr));
    }
    return stretch;
}

SplitBand CAreaSplitter::BandOf(const std::vector<_ZS_OBJID>& kept, const VimaShape& areaShape)
{
    SplitBand band{areaShape.GetBoundingRect().bottom, areaShape.GetBoundingRect().top};
    for (auto it : kept)
    {
        _ZS_RECT rect{};
        _ZS_SHAPE tempShape{};
        switch (L_GetObjType(it))
        {
        case L_OT_LPARA:
        {
            const auto record = m_page.m_paragraphs.Find(it);
            if (record != m_page.m_paragraphs.end())
                rect = record->rect;
            else
            {
                DF_MUST_PLAIN(m_lastError, L_LPGetShape(it, &tempShape));
                rect = tempShape.boundingBox;
            }
            break;
        }
        case L_OT_LPICTURE:
            DF_MUST_PLAIN(m_lastError, L_LPIGetShape(it, &tempShape));
            rect = tempShape.boundingBox;
            break;
        case L_OT_LTABLE:
            DF_MUST_PLAIN(m_lastError, L_LTGetShape(it, &tempShape));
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

void CAreaSplitter::MoveOut(SplitOff& off, _ZS_OBJID areaId, _ZS_OBJID currentAreaGroup, _ZS_OBJID paraLike)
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

_ZS_OBJID CAreaSplitter::ListingGroupOf(_ZS_OBJID paraLike, _ZS_OBJID currentAreaGroup)
{
    const auto record = m_page.m_paragraphs.Find(paraLike);
    if (record != m_page.m_paragraphs.end() && L_GetObjType(record->groupId) == L_OT_LGROUP)
        return record->groupId;
    return ListingGroup(currentAreaGroup, paraLike);
}

_ZS_OBJID CAreaSplitter::ListingGroup(_ZS_OBJID group, _ZS_OBJID obj)
{
    std::vector<_ZS_OBJID> subGroups;
    DF_MUST_PLAIN(m_lastError, L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE));
    _ZS_OBJID tempId{};
    L_OBJTYPE objType{};
    DF_MUST_PLAIN(m_lastError, L_LGNextLGrouplikeId(group, &tempId, &objType, nullptr));
    while (!IsNullId(tempId))
    {
        if (tempId == obj)
            return group;
        if (objType == L_OT_LGROUP)
            subGroups.push_back(tempId);
        DF_MUST_PLAIN(m_lastError, L_LGNextLGrouplikeId(group, &tempId, &objType, nullptr));
    }
    for (const _ZS_OBJID subGroup : subGroups)
        if (const _ZS_OBJID found = ListingGroup(subGroup, obj); !IsNullId(found))
            return found;
    return L_NULL_ID;
}

std::vector<_ZS_OBJID> CAreaSplitter::ParagraphsOf(_ZS_OBJID paraLike)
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
        DF_MUST_PLAIN(m_lastError, L_LCInitLParalikeIterator(cellId, nullptr, L_FALSE));
        DF_MUST_PLAIN(m_lastError, L_LCNextLParalikeId(cellId, &paraId, &objType, nullptr));
        while (!IsNullId(paraId))
        {
            paras.push_back(paraId);
            DF_MUST_PLAIN(m_lastError, L_LCNextLParalikeId(cellId, &paraId, &objType, nullptr));
        }
        DF_MUST_PLAIN(m_lastError, L_LTNextLCell(paraLike, &cellId));
    }
    return paras;
}

void CDocFormatter::SplitArea(CDFPageRecord* pagePtr, TObjPairStore& objectList, DFIdSet& changedObjects,
                              _ZS_OBJID destId, _ZS_OBJID insertAfter)
{
    const TObjPairStore listed = objectList;
    objectList.Clear();
    CAreaSplitter splitter(*this, *pagePtr, objectList, changedObjects, destId, insertAfter);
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
