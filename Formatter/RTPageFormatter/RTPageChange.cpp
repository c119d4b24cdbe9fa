// The physical page change every zone command ends in: the new shape becomes zones of its type, the zones and
// areas under the cut shape give it up, the new zones get areas and letters, the old zones are replaced in both
// pages, the shape is cut out of the logical objects and the new areas are widened and formatted.
#include "Formatter/RTPageFormatter/RTLookups.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Formatter/RTPageFormatter/RTZoneShapes.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>

namespace
{

// Where a page change shows its shapes: the log's drawing and dump objects, released when the change ends.
class PageChangeTrace final : private IShapeCanvas
{
public:
    explicit PageChangeTrace(const CRTAppLog* log)
        : m_drawing(log ? log->Drawing("ChangePhysPage") : nullptr),
          m_dump(log ? log->ObjDump("ChangePhysPageObjDump") : nullptr)
    {
    }
    ~PageChangeTrace()
    {
        if (m_drawing)
            m_drawing->Release();
        if (m_dump)
            m_dump->Release();
    }
    PageChangeTrace(const PageChangeTrace&) = delete;
    PageChangeTrace& operator=(const PageChangeTrace&) = delete;

    // Drawing number 1 is the new shape, 2 the zone shape, 3 on the pieces.
    void Show(int number, const VimaShape& shape)
    {
        if (m_drawing)
        {
            m_drawing->BeginDrawing(number);
            shape.Draw(this);
            m_drawing->EndDrawing();
        }
        if (m_dump)
        {
            shape.Dump(m_dump);
            m_dump->EndLine();
        }
    }

private:
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        m_drawing->DrawRect(left, top, right, bottom);
    }

    IAppLogDrawing* m_drawing;
    IObjDump* m_dump;
};

// Rectangles meet when they share columns (touching left and right edges count) and rows (touching top and
// bottom edges do not).
bool RectsMeet(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool ShapesMeet(const VimaShape& a, const VimaShape& b)
{
    return std::any_of(a.Rects().begin(), a.Rects().end(),
                       [&](const _ZS_RECT& r) {
                           return std::any_of(b.Rects().begin(), b.Rects().end(),
                                              [&](const _ZS_RECT& q) { return RectsMeet(r, q); });
                       });
}

// A new text zone of the second kind joins text zones; it does not work the other way round.
bool SameZoneType(int32_t existing, int32_t made)
{
    return existing == made || (existing == L_ZT_TEXT && made == L_ZT_TEXT_ALT);
}

// The zone of a map item's area, or null for anything else.
VimaTypedPtr<VimaPZone> ZoneOfItem(const VimaPtr& node)
{
    const VimaTypedPtr<VimaLArea> area(node);
    return area ? area->m_zone : VimaTypedPtr<VimaPZone>();
}

} // namespace

void UnlinkUnplaced(const VimaPtr& zone, const VimaPtr& area)
{
    const VimaTypedPtr<VimaPZone> pzone(zone);
    const VimaTypedPtr<VimaLArea> logArea(area);
    if (!pzone || !logArea || pzone->m_Parent || logArea->m_Parent)
        return;
    if (pzone->m_pArea == logArea)
        pzone->m_pArea.Reset();
    if (logArea->m_zone == pzone)
        logArea->m_zone.Reset();
}

UnplacedGuard::~UnplacedGuard()
{
    for (CRTZoneChange& record : m_records)
    {
        for (const VimaPtr& zone : record.m_newZones)
            Unlink(zone);
        for (const VimaPtr& area : record.m_newAreas)
            if (const VimaTypedPtr<VimaLArea> logArea(area); logArea)
                Unlink(logArea->m_zone);
    }
}

void UnplacedGuard::Unlink(const VimaPtr& zone) const
{
    const VimaTypedPtr<VimaPZone> pzone(zone);
    if (!pzone || m_undo.RefersTo(pzone) || m_undo.RefersTo(pzone->m_pArea))
        return;
    UnlinkUnplaced(pzone, pzone->m_pArea);
}

bool ShapeIsEmpty(const VimaShape& shape)
{
    const _ZS_RECT b = shape.GetBoundingRect();
    return shape.Count() == 0 || !(b.left > 0 || b.top > 0 || b.right > 0 || b.bottom > 0);
}

bool ShapesOverlap(const VimaShape& a, const VimaShape& b)
{
    VimaShape probe = a;
    return probe.Intersect(b, true);
}

void GetNodesShape(const std::list<VimaPtr>& nodes, VimaShape& out)
{
    out.Clear();
    for (const VimaPtr& node : nodes)
        if (node)
            for (const _ZS_RECT& r : node->m_shape.Rects())
                out.AddRect(r);
}

VimaPtr GetPageImage(const VimaPtr& physPage)
{
    return physPage ? physPage->FindChildByType(VN_PIMAGE) : VimaPtr();
}

void CRTPageFormatter::ChangePhysPage(const VimaShape& newShape, int32_t zoneType, int32_t contents, bool merge,
                                      const VimaShape* cutShape, const std::list<VimaPtr>* zonesToRemove,
                                      const VimaTypedPtr<VimaPZone>* givenZone)
{
    RT_LOG(Log(), RTLogKind::Plain) << "Begin ChangePhysPage";
    PageChangeTrace trace(m_log.get());
    trace.Show(1, newShape);
    if (zonesToRemove)
        for (const VimaPtr& zone : *zonesToRemove)
            if (zone && zone->GetType() == VN_PZONE)
                RemoveZone(zone, true);
    const VimaTypedPtr<VimaPZone> given = givenZone ? *givenZone : VimaTypedPtr<VimaPZone>();

    CRTNeighbourMap map;
    AddAreasToMap(map);

    CRTZoneChangeList records;
    const UnplacedGuard unplaced(records, m_undoList);
    std::list<VimaPtr> cutZones;
    std::list<VimaPtr> nearAreas;
    VimaShape cut;
    bool mainMade = false;
    if (!ShapeIsEmpty(newShape) && zoneType != L_ZT_IGNORE)
    {
        if (cutShape)
            cut = *cutShape;
        CRTZoneChange main;
        for (const auto& item : map.GetItems())
        {
            if (!ShapesMeet(item->m_shape, cut))
                continue;
            const VimaTypedPtr<VimaPZone> zone = ZoneOfItem(item->m_node);
            if (!zone)
                continue;
            if (!ShapesOverlap(zone->m_shape, cut))
                nearAreas.push_back(item->m_node);
            else if ((merge && SameZoneType(zone->m_zoneType, zoneType)) || (given && zone == given))
            {
                main.AddOldZone(zone);
                main.AddOldArea(zone->m_pArea);
            }
            else
                cutZones.push_back(zone);
        }

        VimaShape zoneShape;
        if (merge)
            for (const VimaPtr& old : main.m_oldZones)
                for (const _ZS_RECT& r : old->m_shape.Rects())
                    zoneShape.AddRect(r);
        main.m_state = ZONE_CHANGE_NEW_ZONES;
        for (const _ZS_RECT& r : newShape.Rects())
            zoneShape.AddRect(r);
        trace.Show(2, zoneShape);

        CRectRegion region;
        for (const _ZS_RECT& r : zoneShape.Rects())
            region.AddRect(r, false, false);
        std::list<VimaShape> pieces;
        GetVerticalStacks(region, pieces);
        int drawing = 3;
        for (VimaShape& piece : pieces)
        {
            piece.MergeRects();
            trace.Show(drawing++, piece);
            if (ShapeIsEmpty(piece))
                continue;
            const VimaTypedPtr<VimaPZone> made(main.NewZone());
            if (!main.m_oldZones.empty())
                made->CopyAttributes(main.m_oldZones.front());
            if (!made->m_pImage)
                made->m_pImage = GetPageImage(m_physPage);
            made->m_shape = piece;
            made->m_zoneType = zoneType;
            if (contents != L_ZC_KEEP)
                made->m_zoneContents = contents;
        }
        records.push_back(main);
        mainMade = true;
    }
    else if (cutShape && !ShapeIsEmpty(*cutShape))
    {
        cut = *cutShape;
        RODNeighbourMap::ItemList found;
        map.FindOverlappingItems(*cutShape, found, ROD_ITEM_ANY, true);
        for (const auto& item : found)
            if (const VimaTypedPtr<VimaPZone> zone = ZoneOfItem((*item)->m_node);
                zone && ShapesOverlap(zone->m_shape, *cutShape))
                cutZones.push_back(zone);
    }

    RT_LOG(Log(), RTLogKind::Plain) << "Before RemoveShapeFromZones";
    AddZoneChanges(records, cutZones, ZONE_CHANGE_CUT_ZONE, false, nullptr);
    RemoveShapeFromZones(records, cut);

    RT_LOG(Log(), RTLogKind::Plain) << "Before RecognizeZones";
    RecognizeZones(records);

    RT_LOG(Log(), RTLogKind::Plain) << "Before RemoveShapeFromAreas";
    VimaShape areaCut = cut;
    if (mainMade)
        GetNodesShape(records.front().m_newZones, areaCut);
    AddZoneChanges(records, nearAreas, ZONE_CHANGE_NEAR_AREA, true, this);
    RemoveShapeFromAreas(records, areaCut);
    SeparateAreasInColumn(records);

    RT_LOG(Log(), RTLogKind::Plain) << "Before ReplaceZones";
    ReplaceZones(records);

    RT_LOG(Log(), RTLogKind::Plain) << "Before RemoveShapeFromObjs";
    RemoveShapeFromObjs(m_logPage, &areaCut, false);
    WidenNewAreas(records);

    RT_LOG(Log(), RTLogKind::Plain) << "Before FormatAreas";
    FormatAreas(records);
}
