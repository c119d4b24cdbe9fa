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

namespace
{

// The drawing numbers of a page change: the new shape, the zone shape, then the pieces upward.
constexpr int DRAWING_NEW_SHAPE = 1;
constexpr int DRAWING_ZONE_SHAPE = 2;
constexpr int DRAWING_FIRST_PIECE = 3;

// A new shape with a rectangle and a positive bounding coordinate, of a type other than ignore, becomes zones;
// anything else only cuts.
bool BuildsZones(const VimaShape& newShape, int32_t zoneType)
{
    return !ShapeIsEmpty(newShape) && zoneType != L_ZT_IGNORE;
}

// What a page change takes from the page: the cut shape, the zones under it that are cut, and the areas beside it
// whose zones it misses, in the order the map gives them.
struct PageChangeTargets
{
    VimaShape cut;
    std::list<VimaPtr> cutZones;
    std::list<VimaPtr> nearAreas;
};

// The zones that a new zone takes in: those of its own type under the cut shape when merging, and the zone the
// command changes when the cut shape overlaps it. Other zones under the cut shape are cut; the areas whose
// rectangles meet it while their zones miss it are cut back.
void SortZonesUnderCut(const CRTNeighbourMap& map, int32_t zoneType, bool merge, const VimaTypedPtr<VimaPZone>& given,
                       CRTZoneChange& main, PageChangeTargets& targets)
{
    for (const auto& item : map.GetItems())
    {
        if (!ShapesMeet(item->m_shape, targets.cut))
            continue;
        const VimaTypedPtr<VimaPZone> zone = ZoneOfItem(item->m_node);
        if (!zone)
            continue;
        if (!ShapesOverlap(zone->m_shape, targets.cut))
            targets.nearAreas.push_back(item->m_node);
        else if ((merge && SameZoneType(zone->m_zoneType, zoneType)) || (given && zone == given))
        {
            main.AddOldZone(zone);
            main.AddOldArea(zone->m_pArea);
        }
        else
            targets.cutZones.push_back(zone);
    }
}

// The zones under the cut shape when nothing is built: each zone it overlaps with positive area is cut.
std::list<VimaPtr> ZonesOverlapping(const CRTNeighbourMap& map, const VimaShape& cut)
{
    std::list<VimaPtr> zones;
    RODNeighbourMap::ItemList found;
    map.FindOverlappingItems(cut, found, ROD_ITEM_ANY, true);
    for (const auto& item : found)
        if (const VimaTypedPtr<VimaPZone> zone = ZoneOfItem((*item)->m_node); zone && ShapesOverlap(zone->m_shape, cut))
            zones.push_back(zone);
    return zones;
}

// The shape the new zones are cut from: the merged zones' rectangles, then the new shape's.
VimaShape ZoneShape(const CRTZoneChange& main, const VimaShape& newShape, bool merge)
{
    VimaShape zoneShape;
    if (merge)
        for (const VimaPtr& old : main.m_oldZones)
            for (const _ZS_RECT& r : old->m_shape.Rects())
                zoneShape.AddRect(r);
    for (const _ZS_RECT& r : newShape.Rects())
        zoneShape.AddRect(r);
    return zoneShape;
}

// A new zone for the piece, of the command's type, with the attributes of the first zone it takes in and the
// page image when it has none; it gets its area later.
void MakeZone(CRTZoneChange& main, const VimaShape& piece, int32_t zoneType, int32_t contents, const VimaPtr& physPage)
{
    const VimaTypedPtr<VimaPZone> made(main.NewZone());
    if (!main.m_oldZones.empty())
        made->CopyAttributes(main.m_oldZones.front());
    if (!made->m_pImage)
        made->m_pImage = GetPageImage(physPage);
    made->m_shape = piece;
    made->m_zoneType = zoneType;
    if (contents != L_ZC_KEEP)
        made->m_zoneContents = contents;
}

} // namespace

void CRTPageFormatter::ChangePhysPage(const VimaShape& newShape, int32_t zoneType, int32_t contents, bool merge,
                                      const VimaShape* cutShape, const std::list<VimaPtr>* zonesToRemove,
                                      const VimaTypedPtr<VimaPZone>* givenZone)
{
    RT_LOG(Log(), RTLogKind::Plain) << "Begin ChangePhysPage";
    PageChangeTrace trace(m_log.get());
    trace.Show(DRAWING_NEW_SHAPE, newShape);
    if (zonesToRemove)
        for (const VimaPtr& zone : *zonesToRemove)
            if (zone && zone->GetType() == VN_PZONE)
                RemoveZone(zone, true);
    const VimaTypedPtr<VimaPZone> given = givenZone ? *givenZone : VimaTypedPtr<VimaPZone>();

    CRTNeighbourMap map;
    AddAreasToMap(map);
    CRTZoneChangeList records;
    const UnplacedGuard unplaced(records, m_undoList);
    PageChangeTargets targets;
    const bool builds = BuildsZones(newShape, zoneType);
    if (builds)
    {
        if (cutShape)
            targets.cut = *cutShape;
        CRTZoneChange main;
        SortZonesUnderCut(map, zoneType, merge, given, main, targets);
        main.m_state = ZONE_CHANGE_NEW_ZONES;
        const VimaShape zoneShape = ZoneShape(main, newShape, merge);
        trace.Show(DRAWING_ZONE_SHAPE, zoneShape);
        int drawing = DRAWING_FIRST_PIECE;
        for (const VimaShape& piece : VerticalPieces(zoneShape))
        {
            trace.Show(drawing++, piece);
            if (!ShapeIsEmpty(piece))
                MakeZone(main, piece, zoneType, contents, m_physPage);
        }
        records.push_back(main);
    }
    else if (cutShape && !ShapeIsEmpty(*cutShape))
    {
        targets.cut = *cutShape;
        targets.cutZones = ZonesOverlapping(map, *cutShape);
    }
    CarryOutZoneChanges(records, targets.cut, targets.cutZones, targets.nearAreas, builds);
}

void CRTPageFormatter::CarryOutZoneChanges(CRTZoneChangeList& records, const VimaShape& cut,
                                           const std::list<VimaPtr>& cutZones, const std::list<VimaPtr>& nearAreas,
                                           bool withMainRecord)
{
    RT_LOG(Log(), RTLogKind::Plain) << "Before RemoveShapeFromZones";
    AddZoneChanges(records, cutZones, ZONE_CHANGE_CUT_ZONE, false, nullptr);
    RemoveShapeFromZones(records, cut);

    RT_LOG(Log(), RTLogKind::Plain) << "Before RecognizeZones";
    RecognizeZones(records);

    RT_LOG(Log(), RTLogKind::Plain) << "Before RemoveShapeFromAreas";
    // The areas give up what the new zones cover; with none built, what the cut shape covers.
    VimaShape areaCut = cut;
    if (withMainRecord)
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
