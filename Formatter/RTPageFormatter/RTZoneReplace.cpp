// Zone replacement: zones under a cut shape are replaced by their remaining pieces, areas beside a change are cut
// back, side-by-side areas of a column are split into records of their own, old zones give way to new ones and
// the new areas widen into the free space around them.
#include "Formatter/RTPageFormatter/RTAreaLetters.h"
#include "Formatter/RTPageFormatter/RTLetterRuns.h"
#include "Formatter/RTPageFormatter/RTLookups.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTZoneShapes.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <vector>

namespace
{

// A zone edge this close to its letters' box stays where it is, page units.
constexpr int32_t FIT_TOLERANCE = 1;

struct OpenStack
{
    std::vector<_ZS_RECT> rects;
    int32_t left = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Lowest bottom first; for equal bottoms the leftmost.
bool StackOrder(const OpenStack* a, const OpenStack* b)
{
    return a->bottom != b->bottom ? a->bottom > b->bottom : a->left < b->left;
}

// The box of the letters that have a rectangle; all 0 when none has.
_ZS_RECT LetterBox(const LetterArray& letters)
{
    _ZS_RECT box{};
    bool any = false;
    for (const _ZS_LETTER& letter : letters.Letters())
    {
        const _ZS_RECT r = LetterRect(letter);
        if (IsNullRect(r))
            continue;
        if (!any)
            box = r;
        else
            RectUnion(box, r);
        any = true;
    }
    return box;
}

// The shape gives up, edge by edge (left, right, top, bottom), what lies further than the tolerance outside the
// letters' box, each cut only while it keeps the shape one stack; its rectangles are joined where they continue.
void TrimToLetterBox(VimaShape& shape, const _ZS_RECT& box)
{
    _ZS_RECT z = shape.GetBoundingRect();
    if (z.left < box.left - FIT_TOLERANCE)
        shape.SubRect(MakeRect(z.left, z.top, box.left - FIT_TOLERANCE, z.bottom), true);
    z = shape.GetBoundingRect();
    if (z.right > box.right + FIT_TOLERANCE)
        shape.SubRect(MakeRect(box.right + FIT_TOLERANCE, z.top, z.right, z.bottom), true);
    z = shape.GetBoundingRect();
    if (z.top < box.top - FIT_TOLERANCE)
        shape.SubRect(MakeRect(z.left, z.top, z.right, box.top - FIT_TOLERANCE), true);
    z = shape.GetBoundingRect();
    if (z.bottom > box.bottom + FIT_TOLERANCE)
        shape.SubRect(MakeRect(z.left, box.bottom + FIT_TOLERANCE, z.right, z.bottom), true);
    if (shape.Count() < 2)
        return;
    CRectRegion region;
    region.SetShape(shape);
    region.MergeNeighbours();
    if (static_cast<int32_t>(region.Count()) != shape.Count())
        region.GetShape(shape);
}

// A new area beside a change is cut back to its zone's rows: what lies above or below its zone and reaches into
// the cut's rows goes, then the cut itself; beside the cut it keeps only what lies over its own zone.
void CutAreaBack(VimaLArea& area, const VimaShape& areaCut)
{
    const _ZS_RECT c = areaCut.GetBoundingRect();
    const VimaShape& zoneShape = area.m_zone->m_shape;
    const _ZS_RECT z = zoneShape.GetBoundingRect();
    VimaShape& shape = area.m_shape;
    _ZS_RECT a = shape.GetBoundingRect();
    if (z.top >= c.bottom)
    {
        if (a.top < z.top)
            shape.SubRect(MakeRect(a.left, a.top, a.right, z.top), false); // the zone lies below the cut
    }
    else if (z.top >= c.top && a.top < c.top)
        shape.SubRect(MakeRect(a.left, a.top, a.right, c.top), false); // the zone begins inside it
    a = shape.GetBoundingRect();
    if (z.bottom <= c.top)
    {
        if (z.bottom < a.bottom)
            shape.SubRect(MakeRect(a.left, z.bottom, a.right, a.bottom), false); // the zone lies above it
    }
    else if (z.bottom <= c.bottom && c.bottom < a.bottom)
        shape.SubRect(MakeRect(a.left, c.bottom, a.right, a.bottom), false);
    for (const _ZS_RECT& r : areaCut.Rects())
        shape.SubRect(r, false);
    CRectRegion region;
    for (const _ZS_RECT& q : shape.Rects())
    {
        VimaShape probe = zoneShape;
        if (q.top >= c.bottom || q.bottom <= c.top || IntersectRect(probe, q, true))
            region.AddRect(q, true, true);
    }
    region.GetShape(shape);
}

// The area's rectangles reach out to its bounding rectangle's sides where the map finds the space between free;
// whether any did.
bool WidenIntoFreeSpace(CRTNeighbourMap& map, const RODMapItem* item, VimaShape& shape)
{
    const _ZS_RECT bound = shape.GetBoundingRect();
    std::vector<_ZS_RECT>& rects = shape.MutableRects();
    bool changed = false;
    for (int index = 0; index < map.RectCount(); ++index)
    {
        const RODRectEntry& entry = map.RectEntry(index);
        if (entry.m_item != item || entry.m_rectIndex >= static_cast<int>(rects.size()))
            continue;
        _ZS_RECT& r = rects[static_cast<size_t>(entry.m_rectIndex)];
        const int32_t leftGap = r.left - bound.left;
        if (leftGap > 0 && leftGap <= entry.m_freeLeft)
        {
            r.left = bound.left;
            changed = true;
        }
        const int32_t rightGap = bound.right - r.right;
        if (rightGap > 0 && rightGap <= entry.m_freeRight)
        {
            r.right = bound.right;
            changed = true;
        }
    }
    return changed;
}

int32_t Width(const _ZS_RECT& r)
{
    return r.right - r.left;
}

int32_t Height(const _ZS_RECT& r)
{
    return r.bottom - r.top;
}

} // namespace

void GetVerticalStacks(const CRectRegion& region, std::list<VimaShape>& out)
{
    std::list<OpenStack> stacks; // in the order they were opened
    std::vector<OpenStack*> order;
    for (const _ZS_RECT& r : region.Rects())
    {
        OpenStack* taker = nullptr;
        for (OpenStack* stack : order)
        {
            if (stack->bottom < r.top)
                break;
            if (stack->bottom == r.top && r.right > stack->left && r.left < stack->right)
            {
                taker = stack;
                break;
            }
        }
        if (!taker)
        {
            taker = &stacks.emplace_back();
            order.push_back(taker);
        }
        taker->rects.push_back(r);
        taker->left = r.left;
        taker->right = r.right;
        taker->bottom = r.bottom;
        std::stable_sort(order.begin(), order.end(), StackOrder);
    }
    for (const OpenStack& stack : stacks)
    {
        VimaShape shape;
        for (const _ZS_RECT& r : stack.rects)
            shape.AddRect(r);
        out.push_back(shape);
    }
}

std::list<VimaShape> VerticalPieces(const VimaShape& shape)
{
    CRectRegion region;
    for (const _ZS_RECT& r : shape.Rects())
        region.AddRect(r, false, false);
    std::list<VimaShape> pieces;
    GetVerticalStacks(region, pieces);
    for (VimaShape& piece : pieces)
        piece.MergeRects();
    return pieces;
}

void CRTPageFormatter::FitZonesToLetters(CRTZoneChange& record, bool dropEmpty)
{
    for (const VimaPtr& node : std::list<VimaPtr>(record.m_newZones))
    {
        const VimaTypedPtr<VimaPZone> zone(node);
        if (!zone || zone->m_zoneType != L_ZT_TEXT)
            continue;
        const VimaTypedPtr<VimaLArea> area(zone->m_pArea);
        if (!area)
            continue;
        const _ZS_RECT box = LetterBox(area->m_letters);
        if (!IsNullRect(box))
            TrimToLetterBox(zone->m_shape, box);
        if (!dropEmpty)
            continue;
        // A zone left without shape or letters goes, and its area with it: nothing would place or show it.
        if (ShapeIsEmpty(zone->m_shape) || IsNullRect(box))
        {
            record.RemoveNew(zone, area);
            UnlinkUnplaced(zone, area);
        }
        else
            area->m_shape = zone->m_shape;
    }
}

void CRTPageFormatter::RemoveShapeFromZones(CRTZoneChangeList& records, const VimaShape& cutShape)
{
    for (CRTZoneChange& record : records)
    {
        if (record.m_state & ZONE_CHANGE_ZONES_CUT)
            continue;
        record.ClearNew();
        for (const VimaPtr& node : std::list<VimaPtr>(record.m_oldZones))
            if (const VimaTypedPtr<VimaPZone> zone(node); zone && VimaTypedPtr<VimaLArea>(zone->m_pArea))
                CutZone(record, zone, cutShape);
        FitZonesToLetters(record, true);
        record.m_state |= ZONE_CHANGE_ZONES_CUT;
    }
}

// The zone gives up the cut shape: each remaining vertical stack becomes a zone of its own with an area holding
// the old area's letters inside it. A zone with nothing left, or a table that would need a stack of several
// rectangles, gets no replacement and is retired with its record.
void CRTPageFormatter::CutZone(CRTZoneChange& record, const VimaTypedPtr<VimaPZone>& zone, const VimaShape& cutShape)
{
    const VimaTypedPtr<VimaLArea> oldArea(zone->m_pArea);
    VimaShape remaining = zone->m_shape;
    for (const _ZS_RECT& r : cutShape.Rects())
        remaining.SubRect(r, false);
    const std::list<VimaShape> pieces = VerticalPieces(remaining);
    if (pieces.empty())
        return;
    if (zone->m_zoneType == L_ZT_TABLE &&
        std::any_of(pieces.begin(), pieces.end(), [](const VimaShape& p) { return !ShapeIsEmpty(p) && p.Count() > 1; }))
        return;

    const auto replace = [&](const VimaShape& zoneShape, const VimaShape& areaShape, const VimaShape& letterShape)
    {
        VimaPtr zoneNode;
        VimaPtr areaNode;
        record.NewZoneAndArea(zoneNode, areaNode);
        const VimaTypedPtr<VimaPZone> newZone(zoneNode);
        const VimaTypedPtr<VimaLArea> newArea(areaNode);
        newZone->CopyAttributes(zone);
        newZone->m_shape = zoneShape;
        newArea->InitFromZone(zone);
        newArea->m_shape = areaShape;
        if (zone->m_zoneType == L_ZT_GRAPHIC)
            return;
        LettersFromOldArea(oldArea, newArea);
        KeepLettersInShape(newArea->m_letters, letterShape);
        RemoveBlankLines(newArea->m_letters, true);
        newArea->m_Range = {0, newArea->m_letters.NumberOfLetters()};
        if (newArea->m_letters.Empty())
        {
            RT_LOG(Log(), RTLogKind::Error) << "No Recognized chars";
            record.RemoveNew(newZone, newArea);
            UnlinkUnplaced(newZone, newArea);
            return;
        }
        if (newArea->m_Type == L_AREA_TABLE)
            ParseTableZone(newZone, newArea->m_letters);
    };

    if (pieces.size() > 1)
    {
        for (const VimaShape& piece : pieces)
            if (!ShapeIsEmpty(piece))
                replace(piece, piece, piece);
        return;
    }
    if (ShapeIsEmpty(remaining))
    {
        RemoveZone(zone, true);
        record.m_oldZones.remove(VimaPtr(zone));
        return;
    }
    replace(remaining, oldArea->m_shape, remaining);
}

// The page's letters of the old area's content, as the page holds them.
void CRTPageFormatter::LettersFromOldArea(const VimaTypedPtr<VimaLArea>& oldArea,
                                          const VimaTypedPtr<VimaLArea>& newArea)
{
    oldArea->m_Range = {-1, -1};
    _ZS_RANGE range{-1, -1};
    oldArea->UpdateRange(&range, true);
    CopyRange(m_physPage->m_letterArray, range, newArea->m_letters);
    CheckLetterRange(range);
}

void CRTPageFormatter::RemoveShapeFromAreas(CRTZoneChangeList& records, const VimaShape& areaCut)
{
    for (CRTZoneChange& record : records)
    {
        if (record.m_state & ZONE_CHANGE_AREAS_CUT)
            continue;
        for (const VimaPtr& node : record.m_newAreas)
            if (const VimaTypedPtr<VimaLArea> area(node); area && area->m_zone)
                CutAreaBack(*area, areaCut);
        record.m_state |= ZONE_CHANGE_AREAS_CUT;
    }
}

void CRTPageFormatter::SeparateAreasInColumn(CRTZoneChangeList& records)
{
    for (auto record = records.begin(); record != records.end(); ++record)
    {
        if (record->m_newArea || !record->m_oldArea || !record->m_oldArea->m_Parent ||
            record->m_oldArea->m_Parent->GetType() != VN_LCOLUMN)
            continue;
        record->m_newAreas.sort([](const VimaPtr& a, const VimaPtr& b)
                                { return a->m_shape.GetBoundingRect().top < b->m_shape.GetBoundingRect().top; });
        // Within a band of areas beside each other the largest stays; the others become records of their own.
        std::vector<VimaPtr> movedOut;
        VimaPtr main;
        int32_t mainWidth = 0;
        int32_t mainHeight = 0;
        int32_t bandBottom = 0;
        for (const VimaPtr& area : record->m_newAreas)
        {
            const _ZS_RECT r = area->m_shape.GetBoundingRect();
            if (!main || r.top >= bandBottom)
            {
                main = area;
                mainWidth = Width(r);
                mainHeight = Height(r);
                bandBottom = r.bottom;
                continue;
            }
            const bool larger = Width(r) > mainWidth || (Width(r) == mainWidth && Height(r) > mainHeight);
            if (!larger)
            {
                movedOut.push_back(area);
                continue;
            }
            movedOut.push_back(main);
            main = area;
            mainWidth = Width(r);
            mainHeight = Height(r);
        }
        for (const VimaPtr& area : movedOut)
        {
            const VimaPtr zone = VimaTypedPtr<VimaLArea>(area)->m_zone;
            CRTZoneChange separated;
            separated.AddNewZone(zone);
            separated.AddNewArea(area);
            separated.m_state = ZONE_CHANGE_SEPARATED;
            record->m_newAreas.remove(area);
            record->m_newZones.remove(zone);
            records.push_back(separated);
        }
    }
}

void CRTPageFormatter::ReplaceZones(CRTZoneChangeList& records)
{
    for (CRTZoneChange& record : records)
    {
        RebuildLogicalObjects(record.m_oldZones, record.m_newZones);
        record.m_state |= ZONE_CHANGE_REPLACED;
    }
}

void CRTPageFormatter::WidenNewAreas(CRTZoneChangeList& records) const
{
    CRTNeighbourMap map;
    AddAreasToMap(map);
    for (CRTZoneChange& record : records)
        for (const VimaPtr& area : record.m_newAreas)
        {
            const auto item = map.FindItem(area);
            if (item == map.End())
                continue;
            // The areas after this one see it widened.
            if (WidenIntoFreeSpace(map, item->get(), area->m_shape))
            {
                map.RemoveItemAndRebuild(area);
                map.AddItemAndRebuild(area->m_shape, area, RT_ITEM_LISTED);
            }
        }
}
