// The areas, area groups and zones split off an area before and after a stretch of its objects: where they are
// inserted, what they copy of the old ones, and how the old area and zone shrink to the stretch.
#include "Formatter/DFormat/HeaderFooter/HFAreaSplitter.h"

namespace
{
// The sibling just before old in a container's order, read from the first child on; null when old is first.
template <class Next>
_ZS_OBJID Preceding(_ZS_OBJID old, Next next)
{
    // Stays null until the walk has passed one sibling. For children A, B, C, old = C gives B and
    // old = A gives null.
    _ZS_OBJID lastId{};
    // The caller must have started the store iterator, because next only advances it. The null id
    // ends the walk too, so an old that is not among the children gives the last child.
    for (_ZS_OBJID tempId = next(); !IsNullId(tempId) && ObjIdNotEqual(tempId, old); tempId = next())
        lastId = tempId;
    return lastId;
}

// A shape split off before the stretch keeps what lies above the band, one split off after it what lies below.
VimaShape CutToSide(VimaShape shape, SplitSide side, const SplitBand& band)
{
    // The shape came in by value, so the caller's copy stays whole and can be cut again for the
    // other side. With a band from 300 to 500, Before keeps what is above 300 and After what is
    // below 500.
    if (side == SplitSide::Before)
        shape.KeepAbove(band.top);
    else
        shape.KeepBelow(band.bottom);
    return shape;
}

// The old area keeps the band that the stretch covers.
VimaShape CutToBand(VimaShape shape, const SplitBand& band)
{
    // These are the same two edges that CutToSide uses, with the directions swapped: the first
    // call drops what lies above the band, the second what lies below it. The old shape and the
    // two split-off shapes therefore meet at the band's edges.
    shape.KeepBelow(band.top);
    shape.KeepAbove(band.bottom);
    return shape;
}
} // namespace

// The insert calls take the sibling that the new area goes behind. Going after the old area needs
// no search, while going before it means finding the old area's predecessor first. Each kind of
// parent has its own iterator and insert call, hence the three branches.
_ZS_OBJID CAreaSplitter::InsertSplitArea(_ZS_OBJID areaId, _ZS_OBJID parentOfAreaId, L_OBJTYPE parentType, bool before)
{
    _ZS_OBJID tempId{};
    L_OBJTYPE objType{};
    _ZS_OBJID lastId = areaId;
    if (parentType == L_OT_LCOLUMN)
    {
        if (before)
        {
            DF_MUST_PLAIN(m_lastError, L_LCOLInitLAreaIterator(parentOfAreaId, nullptr, L_FALSE));
            lastId =
                Preceding(areaId,
                          [&]
                          {
                              // The lambda hands the id over through tempId. Preceding stops at
                              // the null id, so the walk relies on the store giving that id once
                              // the children run out.
                              DF_MUST_PLAIN(m_lastError, L_LCOLNextLAreaId(parentOfAreaId, &tempId, &objType, nullptr));
                              return tempId;
                          });
        }
        // A null id from the insert is raised as ZE_BAD_PLACE, so the callers can use the result
        // without testing it.
        return HF_MUST_PLAIN_ADD(m_lastError, L_LCOLInsertLArea(parentOfAreaId, lastId));
    }
    if (parentType == L_OT_LFRAMED)
    {
        if (before)
        {
            DF_MUST_PLAIN(m_lastError, L_LFRInitLArealikeIterator(parentOfAreaId, nullptr, L_FALSE));
            lastId = Preceding(areaId,
                               [&]
                               {
                                   DF_MUST_PLAIN(m_lastError,
                                                 L_LFRNextLArealikeId(parentOfAreaId, &tempId, &objType, nullptr));
                                   return tempId;
                               });
        }
        return HF_MUST_PLAIN_ADD(m_lastError, L_LFRInsertLArea(parentOfAreaId, lastId));
    }
    // No test of parentType guards this last case: a parent that is neither a column nor a frame
    // is handled as a logical page.
    if (before)
    {
        DF_MUST_PLAIN(m_lastError, L_LPGInitArealikeIterator(parentOfAreaId, nullptr, L_FALSE));
        lastId =
            Preceding(areaId,
                      [&]
                      {
                          DF_MUST_PLAIN(m_lastError, L_LPGNextArealikeId(parentOfAreaId, &tempId, &objType, nullptr));
                          return tempId;
                      });
    }
    return HF_MUST_PLAIN_ADD(m_lastError, L_LPGInsertLArea(parentOfAreaId, lastId));
}

// Works like InsertSplitArea, but asks the store for the parent instead of being given it. The new
// group becomes a sibling of the old one, at the same depth of nesting.
_ZS_OBJID CAreaSplitter::InsertSplitGroup(_ZS_OBJID currentAreaGroup, bool before)
{
    _ZS_OBJID tempId{};
    L_OBJTYPE objType{};
    _ZS_OBJID parentId{};
    DF_MUST_PLAIN(m_lastError, L_LOGetParentId(currentAreaGroup, &parentId));
    _ZS_OBJID lastId = currentAreaGroup;
    if (L_GetObjType(parentId) == L_OT_LARTICLE)
    {
        if (before)
        {
            DF_MUST_PLAIN(m_lastError, L_LARTInitLGrouplikeIterator(parentId, nullptr, L_FALSE));
            lastId =
                Preceding(currentAreaGroup,
                          [&]
                          {
                              DF_MUST_PLAIN(m_lastError, L_LARTNextLGrouplikeId(parentId, &tempId, &objType, nullptr));
                              return tempId;
                          });
        }
        return HF_MUST_PLAIN_ADD(m_lastError, L_LARTInsertLGroup(parentId, lastId));
    }
    // A parent that is not an article is taken to be another group, so nested groups are split
    // within their own parent.
    if (before)
    {
        DF_MUST_PLAIN(m_lastError, L_LGInitLGrouplikeIterator(parentId, nullptr, L_FALSE));
        lastId = Preceding(currentAreaGroup,
                           [&]
                           {
                               DF_MUST_PLAIN(m_lastError, L_LGNextLGrouplikeId(parentId, &tempId, &objType, nullptr));
                               return tempId;
                           });
    }
    return HF_MUST_PLAIN_ADD(m_lastError, L_LGInsertLGroup(parentId, lastId));
}

// Zones are inserted directly in the physical page, so there is one iterator and one insert call
// and no parent type to tell apart.
_ZS_OBJID CAreaSplitter::InsertSplitZone(_ZS_OBJID zoneId, bool before)
{
    _ZS_OBJID tempId{};
    _ZS_OBJID lastId = zoneId;
    if (before)
    {
        DF_MUST_PLAIN(m_lastError, L_PPGInitPZoneIterator(m_page.m_physicalPage, nullptr, L_FALSE));
        lastId = Preceding(zoneId,
                           [&]
                           {
                               DF_MUST_PLAIN(m_lastError, L_PPGNextPZoneId(m_page.m_physicalPage, &tempId, nullptr));
                               return tempId;
                           });
    }
    return HF_MUST_PLAIN_ADD(m_lastError, L_PPGInsertPZone(m_page.m_physicalPage, lastId));
}

// Must run before FinishSplitOff, which fills the objects made here. Each hold is set up right
// after its insert, so if a later insert throws, what was already inserted still gets closed.
void CAreaSplitter::CreateSplitOff(SplitOff& off, const SplitSource& source)
{
    const bool before = off.side == SplitSide::Before;
    off.newAreaId = InsertSplitArea(source.areaId, source.parentId, source.parentType, before);
    off.areaOpen.emplace(off.newAreaId, L_LACloseLArea);
    off.newGroupId = InsertSplitGroup(source.areaGroup, before);
    off.groupOpen.emplace(off.newGroupId, L_LGCloseLGroup);
    // An area that no zone gave has no zone to split.
    if (IsNullId(source.zoneId))
        return;
    off.newZoneId = InsertSplitZone(source.zoneId, before);
    off.zoneOpen.emplace(off.newZoneId, L_PZClosePZone);
}

// The range is the one for the split-off zone, and it has no effect when the source has no zone.
void CAreaSplitter::FinishSplitOff(SplitOff& off, const SplitSource& source, const SplitBand& band,
                                   const L_COUNTRANGE& range)
{
    CopyArea(off, source, band);
    if (!IsNullId(source.zoneId))
        CopyZone(off, source, band, range);
    // The type is set outright, whereas the level is taken from the old group.
    DF_MUST_PLAIN(m_lastError, L_LGSetType(off.newGroupId, L_GT_AREA));
    int32_t aLevel = 0;
    DF_MUST_PLAIN(m_lastError, L_LGGetLevel(source.areaGroup, &aLevel));
    DF_MUST_PLAIN(m_lastError, L_LGSetLevel(off.newGroupId, aLevel));
    CloseSplitOff(off);
}

// An area has two shapes, the present one and the original one. The first comes from source, the
// second is read from the store here, and both are cut at the same band so that they stay in step.
void CAreaSplitter::CopyArea(const SplitOff& off, const SplitSource& source, const SplitBand& band)
{
    const _ZS_OBJID areaId = source.areaId;
    const _ZS_OBJID newAreaId = off.newAreaId;
    int32_t aType = 0;
    DF_MUST_PLAIN(m_lastError, L_LAGetType(areaId, &aType));
    DF_MUST_PLAIN(m_lastError, L_LASetType(newAreaId, aType));
    VimaShape tempShape = CutToSide(source.areaShape, off.side, band);
    DF_MUST_PLAIN(m_lastError, L_LASetShape(newAreaId, tempShape.AsStoreShape()));
    _ZS_SHAPE aShape{};
    DF_MUST_PLAIN(m_lastError, L_LAGetOriginalShape(areaId, &aShape));
    tempShape = CutToSide(VimaShape(aShape), off.side, band);
    DF_MUST_PLAIN(m_lastError, L_LASetOriginalShape(newAreaId, tempShape.AsStoreShape()));
    _ZS_ANCHOR anAnchor{};
    DF_MUST_PLAIN(m_lastError, L_LAGetAnchor(areaId, &anAnchor));
    DF_MUST_PLAIN(m_lastError, L_LASetAnchor(newAreaId, anAnchor));
    uint32_t aColor = 0;
    DF_MUST_PLAIN(m_lastError, L_LAGetBackgroundColor(areaId, &aColor));
    DF_MUST_PLAIN(m_lastError, L_LASetBackgroundColor(newAreaId, aColor));
}

void CAreaSplitter::CopyZone(const SplitOff& off, const SplitSource& source, const SplitBand& band,
                             const L_COUNTRANGE& range)
{
    const _ZS_OBJID zoneId = source.zoneId;
    const _ZS_OBJID newZoneId = off.newZoneId;
    int32_t aZoneType = 0;
    DF_MUST_PLAIN(m_lastError, L_PZGetType(zoneId, &aZoneType));
    DF_MUST_PLAIN(m_lastError, L_PZSetType(newZoneId, aZoneType));
    int32_t aZoneOrigin = 0;
    DF_MUST_PLAIN(m_lastError, L_PZGetOrigin(zoneId, &aZoneOrigin));
    DF_MUST_PLAIN(m_lastError, L_PZSetOrigin(newZoneId, aZoneOrigin));
    const VimaShape tempShape = CutToSide(source.zoneShape, off.side, band);
    DF_MUST_PLAIN(m_lastError, L_PZSetShape(newZoneId, tempShape.AsStoreShape()));
    _ZS_OBJID anImageId{};
    DF_MUST_PLAIN(m_lastError, L_PZGetPImageId(zoneId, &anImageId));
    DF_MUST_PLAIN(m_lastError, L_PZSetPImageId(newZoneId, anImageId));
    // A low end of -1 stands for no range, and the new zone's range is then left alone.
    if (range.low != -1)
        DF_MUST_PLAIN(m_lastError, L_PZSetRange(newZoneId, range));
    int32_t aLang = 0;
    DF_MUST_PLAIN(m_lastError, L_PZGetLanguage(zoneId, &aLang));
    DF_MUST_PLAIN(m_lastError, L_PZSetLanguage(newZoneId, aLang));
    uint32_t aColor = 0;
    DF_MUST_PLAIN(m_lastError, L_PZGetBackgroundColor(zoneId, &aColor));
    DF_MUST_PLAIN(m_lastError, L_PZSetBackgroundColor(newZoneId, aColor));
    int32_t aContents = 0;
    DF_MUST_PLAIN(m_lastError, L_PZGetContents(zoneId, &aContents));
    DF_MUST_PLAIN(m_lastError, L_PZSetContents(newZoneId, aContents));
    int32_t anAppZoneId = 0;
    DF_MUST_PLAIN(m_lastError, L_PZGetAppZoneId(zoneId, &anAppZoneId));
    DF_MUST_PLAIN(m_lastError, L_PZSetAppZoneId(newZoneId, anAppZoneId));
    // This link is not copied from the old zone: the new zone must point to the area split off
    // with it.
    DF_MUST_PLAIN(m_lastError, L_PZSetLAreaId(newZoneId, off.newAreaId));
}

// Each hold is released before its explicit close. Otherwise the guard would close the object a
// second time, and the explicit call is the one whose failure is checked and thrown.
void CAreaSplitter::CloseSplitOff(SplitOff& off)
{
    off.areaOpen->Release();
    DF_MUST_PLAIN(m_lastError, L_LACloseLArea(off.newAreaId));
    // Without a source zone CreateSplitOff returns early and zoneOpen stays empty, so it must not
    // be dereferenced.
    if (!IsNullId(off.newZoneId))
    {
        off.zoneOpen->Release();
        DF_MUST_PLAIN(m_lastError, L_PZClosePZone(off.newZoneId));
    }
    off.groupOpen->Release();
    DF_MUST_PLAIN(m_lastError, L_LGCloseLGroup(off.newGroupId));
}

// The cuts start from the shapes held in source, not from what the store has now. kept must hold
// at least one object, since its front and back are read without a test.
void CAreaSplitter::CutOldArea(const SplitSource& source, const SplitBand& band, const L_COUNTRANGE& newAreaRange,
                               const std::vector<_ZS_OBJID>& kept)
{
    DF_MUST_PLAIN(m_lastError, L_LASetShape(source.areaId, CutToBand(source.areaShape, band).AsStoreShape()));
    if (!IsNullId(source.zoneId))
    {
        DF_MUST_PLAIN(m_lastError, L_PZSetShape(source.zoneId, CutToBand(source.zoneShape, band).AsStoreShape()));
        // As in CopyZone, -1 leaves the zone's present range standing.
        if (newAreaRange.low != -1)
            DF_MUST_PLAIN(m_lastError, L_PZSetRange(source.zoneId, newAreaRange));
    }
    // Just the outer edges of the stretch lose their space; the spacing between kept objects
    // stays. When one object is kept, it is both front and back and loses both spaces.
    ClearSpace(kept.front(), SpaceEdge::Before);
    ClearSpace(kept.back(), SpaceEdge::After);
    // What is entered as changed is the object that FindPageLevelObject gives for the area, not
    // the area's own id.
    m_changedObjects.insert(CDocFormatter::FindPageLevelObject(source.areaId));
}

// The store has separate space setters for tables, pictures and paragraphs, so the object's type
// has to be read first.
void CAreaSplitter::ClearSpace(_ZS_OBJID paraLike, SpaceEdge edge)
{
    const bool before = edge == SpaceEdge::Before;
    switch (L_GetObjType(paraLike))
    {
    case L_OT_LTABLE:
        if (before)
            DF_MUST_PLAIN(m_lastError, L_LTSetSpaceBefore(paraLike, 0));
        else
            DF_MUST_PLAIN(m_lastError, L_LTSetSpaceAfter(paraLike, 0));
        break;
    case L_OT_LPICTURE:
        if (before)
            DF_MUST_PLAIN(m_lastError, L_LPISetSpaceBefore(paraLike, 0));
        else
            DF_MUST_PLAIN(m_lastError, L_LPISetSpaceAfter(paraLike, 0));
        break;
    case L_OT_LPARA:
        if (before)
            DF_MUST_PLAIN(m_lastError, L_LPSetSpaceBefore(paraLike, 0));
        else
            DF_MUST_PLAIN(m_lastError, L_LPSetSpaceAfter(paraLike, 0));
        break;
    // Objects of other types keep their spacing, and this is not treated as an error.
    default:
        break;
    }
}
