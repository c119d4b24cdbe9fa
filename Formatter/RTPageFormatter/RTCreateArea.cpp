// New areas made from a selection of areas: the selected areas' zones merge into one zone, one area of the asked
// kind is made from it with the selected areas' letters, the areas beside it give up what it covers, and the old
// zones and areas are replaced in both pages.
#include "Formatter/RTPageFormatter/RTGuarded.h"

#include "Formatter/RTPageFormatter/RTChangeCollector.h"
#include "Formatter/RTPageFormatter/RTLookups.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTZoneShapes.h"
#include "Vima/Geometry/CRectRegion.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>

namespace
{

// The zone type each area kind is made from.
int32_t ZoneTypeOfKind(int32_t kind)
{
    switch (kind)
    {
    case L_AREA_PICTURE:
        return L_ZT_GRAPHIC;
    case L_AREA_TABLE:
        return L_ZT_TABLE;
    default:
        return L_ZT_TEXT;
    }
}

// The main record's stages up to the area cut are done by the command itself.
constexpr int32_t NEW_AREA_RECORD = ZONE_CHANGE_ZONES_CUT | ZONE_CHANGE_HAS_LETTERS | ZONE_CHANGE_AREAS_CUT;

bool RectsMeet(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return RectsOverlapHorizontally(a, b) && RectsOverlapVertically(a, b);
}

// Whether a zone of the map outside the selection reaches any rectangle of the shape.
bool ReachesOtherZone(const CRTNeighbourMap& zones, const VimaShape& shape)
{
    return std::any_of(zones.GetItems().begin(), zones.GetItems().end(),
                       [&](const auto& item)
                       {
                           return item->m_kind == RT_ITEM_OTHER &&
                                  std::any_of(item->m_shape.Rects().begin(), item->m_shape.Rects().end(),
                                              [&](const _ZS_RECT& r)
                                              {
                                                  return std::any_of(shape.Rects().begin(), shape.Rects().end(),
                                                                     [&](const _ZS_RECT& q)
                                                                     { return RectsMeet(r, q); });
                                              });
                       });
}

// Non-overlapping rectangles, neighbours that continue each other joined.
void NormalizeUnion(VimaShape& shape)
{
    if (!shape.IsVerticalStack())
    {
        CRectRegion region;
        region.SetShape(shape);
        region.Normalize();
        region.GetShape(shape);
    }
    if (shape.Count() >= 2)
    {
        CRectRegion region;
        region.SetShape(shape);
        const size_t before = region.Count();
        region.MergeNeighbours();
        if (region.Count() != before)
            region.GetShape(shape);
    }
}

} // namespace

void CRTPageFormatter::CreateTextArea(const std::vector<_ZS_OBJID>& ids)
{
    CreateArea("CRTPageFormatter::CreateTextArea", ids, L_AREA_TEXT);
}

void CRTPageFormatter::CreatePictureArea(const std::vector<_ZS_OBJID>& ids)
{
    CreateArea("CRTPageFormatter::CreatePictureArea", ids, L_AREA_PICTURE);
}

void CRTPageFormatter::CreateTableArea(const std::vector<_ZS_OBJID>& ids)
{
    CreateArea("CRTPageFormatter::CreateTableArea", ids, L_AREA_TABLE);
}

void CRTPageFormatter::CreateArea(const char* name, const std::vector<_ZS_OBJID>& ids, int32_t kind)
{
    Guarded(name,
            [&]
            {
                ChangeLogPage(ids, kind);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::ChangeLogPage(const std::vector<_ZS_OBJID>& ids, int32_t kind)
{
    RT_LOG(Log(), RTLogKind::Plain) << "CRTPageFormatter::ChangeLogPage";
    try
    {
        CRTNeighbourMap areaMap;
        CRTNeighbourMap zoneMap;
        AddAreasToMap(areaMap);
        AddZonesToMap(zoneMap);
        std::list<VimaPtr> selection;
        AddOfTypeInObjects(ids, selection, VN_LAREA);
        if (selection.empty() || (selection.size() == 1 && VimaTypedPtr<VimaLArea>(selection.front())->m_Type == kind))
            return;

        // The record lives in the list from the start, so that a new zone and area that never reach the page are
        // let go however the command ends.
        CRTZoneChangeList records(1);
        const UnplacedGuard unplaced(records, m_undoList);
        CRTZoneChange& main = records.front();
        VimaShape unionShape;
        for (const VimaPtr& node : selection)
        {
            const auto areaItem = areaMap.FindItem(node);
            if (areaItem == areaMap.End())
                continue;
            (*areaItem)->m_kind = RT_ITEM_LISTED;
            const VimaTypedPtr<VimaPZone> zone = VimaTypedPtr<VimaLArea>(node)->m_zone;
            if (!zone)
                continue;
            const auto zoneItem = zoneMap.FindItem(zone);
            if (zoneItem == zoneMap.End())
                continue;
            (*zoneItem)->m_kind = RT_ITEM_LISTED;
            main.AddOldZone(zone);
            main.AddOldArea(node);
            for (const _ZS_RECT& r : zone->m_shape.Rects())
                unionShape.AddRect(r);
        }
        const _ZS_RECT box = unionShape.GetBoundingRect();
        VimaShape boxShape;
        boxShape.SetRect(box.left, box.top, box.right, box.bottom);

        if (!ReachesOtherZone(zoneMap, boxShape))
            unionShape = boxShape;
        else if (kind == L_AREA_TABLE)
        {
            // A table is only made where its bounding rectangle reaches no other zone.
            AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_BAD_ATTRIBUTES));
            return;
        }
        else if (ReachesOtherZone(zoneMap, unionShape))
        {
            RT_LOG(Log(), RTLogKind::Error) << "\"Error Parameter\"";
            AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_BAD_ATTRIBUTES));
            return;
        }
        else
            NormalizeUnion(unionShape);
        if (ShapeIsEmpty(unionShape))
        {
            RT_LOG(Log(), RTLogKind::Error) << "\"Error Parameter\"";
            AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_BAD_ATTRIBUTES));
            return;
        }

        // Areas beside the new shape give up what it covers; one whose zone lies under it stops the command.
        RODNeighbourMap::ItemList reached;
        areaMap.FindOverlappingItems(unionShape, reached, RT_ITEM_OTHER, true);
        std::list<VimaPtr> neighbours;
        for (const auto& item : reached)
        {
            const VimaTypedPtr<VimaLArea> area((*item)->m_node);
            if (!area || !area->m_zone)
                continue;
            if (ShapesOverlap(area->m_zone->m_shape, unionShape))
            {
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_BAD_ATTRIBUTES));
                return;
            }
            neighbours.push_back(area);
        }

        MakeNewArea(main, unionShape, kind);
        main.m_state = NEW_AREA_RECORD;
        VimaShape cut;
        GetNodesShape(records.front().m_newAreas, cut);

        AddZoneChanges(records, neighbours, ZONE_CHANGE_NEAR_AREA, true, this);
        RemoveShapeFromAreas(records, cut);
        ReplaceZones(records);
        RemoveShapeFromObjs(m_logPage, &cut, false);
        WidenNewAreas(records);
        FormatAreas(records);
        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
    }
    catch (...)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"Unknow Error\"";
        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_HANDLER_FAILED));
    }
}

// The new zone takes the first old zone's attributes and the union shape; its area gets the old areas' letters,
// and a table its grid parsed from them.
void CRTPageFormatter::MakeNewArea(CRTZoneChange& main, const VimaShape& shape, int32_t kind)
{
    VimaPtr zoneNode;
    VimaPtr areaNode;
    main.NewZoneAndArea(zoneNode, areaNode);
    const VimaTypedPtr<VimaPZone> zone(zoneNode);
    const VimaTypedPtr<VimaLArea> area(areaNode);
    if (!main.m_oldZones.empty())
        zone->CopyAttributes(main.m_oldZones.front());
    if (!zone->m_pImage)
        zone->m_pImage = GetPageImage(m_physPage);
    zone->m_shape = shape;

    if (kind != L_AREA_PICTURE)
    {
        LetterArray gathered;
        for (const VimaPtr& old : main.m_oldAreas)
            GetLetters(old, gathered);
        area->m_letters.Clear();
        if (gathered.Empty())
            RT_LOG(Log(), RTLogKind::Error) << "No Recognized chars";
        // The new area reads its letters row by row across the old areas, as they stand side by side.
        CopyByRows(gathered, {0, gathered.NumberOfLetters()}, area->m_letters);
    }
    zone->m_zoneType = ZoneTypeOfKind(kind);
    area->InitFromZone(zone);
    area->m_Type = kind;
    area->m_shape = zone->m_shape;
    if (kind == L_AREA_TABLE)
        ParseTableZone(zone, area->m_letters);
}
