// Letters of zones: the letters of an existing area in reading order, and areas with letters for the new zones of
// a page change. A new zone lying inside an old one takes the old zone's letters; any other is recognised.
#include "Formatter/RTPageFormatter/RTAreaLetters.h"
#include "Formatter/RTPageFormatter/RTLetterRuns.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPZone.h"

namespace
{

// How much of a new zone may lie outside an old zone for it still to take the old zone's letters, square page
// units.
constexpr double MAX_AREA_OUTSIDE_OLD_ZONE = 200000.0;

// Zone types 4 and 7 hold text as well: the page formatter reads their letters as it reads a text zone's.
constexpr int32_t ZONE_TYPE_TEXT_FOURTH = 4;
constexpr int32_t ZONE_TYPE_TEXT_SEVENTH = 7;

// The zone types whose letters are copied from an old zone or recognised.
bool HasLetters(int32_t zoneType)
{
    switch (zoneType)
    {
    case L_ZT_TEXT:
    case L_ZT_TABLE:
    case L_ZT_TEXT_ALT:
    case L_ZT_AUTO:
    case ZONE_TYPE_TEXT_FOURTH:
    case ZONE_TYPE_TEXT_SEVENTH:
        return true;
    default:
        return false;
    }
}

double RectsArea(const VimaShape& shape)
{
    double area = 0.0;
    for (const _ZS_RECT& r : shape.Rects())
        if (r.right > r.left && r.bottom > r.top)
            area += static_cast<double>(r.right - r.left) * static_cast<double>(r.bottom - r.top);
    return area;
}

double AreaInside(const VimaShape& shape, const VimaShape& container)
{
    double inside = 0.0;
    for (const _ZS_RECT& r : shape.Rects())
        inside += container.GetIntersectionArea(r);
    return inside;
}

// A new area for the zone, linked both ways, with the zone's shape.
VimaTypedPtr<VimaLArea> NewAreaOf(const VimaTypedPtr<VimaPZone>& zone)
{
    const VimaTypedPtr<VimaLArea> area(VimaFactory::Create(VN_LAREA));
    area->InitFromZone(zone);
    area->m_shape = zone->m_shape;
    zone->m_pArea = area;
    area->m_zone = zone;
    return area;
}

// The letters of the area's content, in reading order, one text line after the other.
L_COUNTRANGE TextLinesOf(const VimaTypedPtr<VimaLArea>& area, LetterArray& pageLetters, LetterArray& out)
{
    area->m_Range = {-1, -1};
    _ZS_RANGE range{-1, -1};
    area->UpdateRange(&range, true);
    CRTLetterRuns runs(pageLetters);
    runs.Build(range);
    runs.CopyTextLines(out);
    return range;
}

} // namespace

void CRTPageFormatter::GetLetters(const VimaPtr& node, LetterArray& out)
{
    RT_LOG(Log(), RTLogKind::Plain) << "Begin CRTPageFormatter::GetLetters";
    const VimaTypedPtr<VimaLArea> area(node);
    if (!area)
    {
        RT_LOG(Log(), RTLogKind::Error) << "area == NULL";
        return;
    }
    if (area->m_Type == L_AREA_PICTURE)
    {
        // A picture's own letters are none: the image under it is read as text.
        const VimaTypedPtr<VimaPZone> zone = area->m_zone;
        if (!zone)
        {
            RT_LOG(Log(), RTLogKind::Error) << "zone == NULL";
            return;
        }
        std::list<VimaPtr> zones;
        std::list<VimaPtr> areas;
        RecognizeZone(zone->m_shape, L_ZT_TEXT, zone->m_pImage, zones, areas, zone->m_zoneContents);
        for (const VimaPtr& found : areas)
            out.Append(VimaTypedPtr<VimaLArea>(found)->m_letters.Letters());
        for (const VimaPtr& found : areas)
            found->ReleaseTree();
        for (const VimaPtr& found : zones)
            found->ReleaseTree();
        return;
    }
    CheckLetterRange(TextLinesOf(area, m_physPage->m_letterArray, out));
    RemoveBlankLines(out, true);
}

void CRTPageFormatter::RecognizeZones(CRTZoneChangeList& records)
{
    RT_LOG(Log(), RTLogKind::Plain) << "Begin CRTPageFormatter::RecognizeZones";
    for (CRTZoneChange& record : records)
    {
        if (record.m_state & ZONE_CHANGE_HAS_LETTERS)
            continue;
        std::list<VimaPtr> zones;
        std::list<VimaPtr> areas;
        for (const VimaPtr& node : record.m_newZones)
            if (const VimaTypedPtr<VimaPZone> zone(node); zone)
                GiveZoneLetters(zone, record.m_oldZones, zones, areas);
        record.m_newZones.clear();
        record.m_newZone.Reset();
        for (const VimaPtr& zone : zones)
        {
            record.AddNewZone(zone);
            record.AddNewArea(VimaTypedPtr<VimaPZone>(zone)->m_pArea);
        }
        FitZonesToLetters(record, true);
        record.m_state |= ZONE_CHANGE_HAS_LETTERS;
    }
    RT_LOG(Log(), RTLogKind::Plain) << "End CRTPageFormatter::RecognizeZones";
}

void CRTPageFormatter::GiveZoneLetters(const VimaTypedPtr<VimaPZone>& zone, const std::list<VimaPtr>& oldZones,
                                       std::list<VimaPtr>& zones, std::list<VimaPtr>& areas)
{
    if (zone->m_zoneType == L_ZT_GRAPHIC)
    {
        areas.push_back(NewAreaOf(zone));
        zones.push_back(zone);
        return;
    }
    if (!HasLetters(zone->m_zoneType))
        return;
    for (const VimaPtr& old : oldZones)
        if (const VimaTypedPtr<VimaPZone> oldZone(old); oldZone && CopyLettersOfOldZone(zone, oldZone, zones, areas))
            return;
    RecognizeZone(zone->m_shape, zone->m_zoneType, zone->m_pImage, zones, areas, zone->m_zoneContents);
    RT_LOG(Log(), RTLogKind::Plain) << "Recognized";
}

// A new zone that lies inside the old one, all but a small part, takes the old zone's letters inside it.
bool CRTPageFormatter::CopyLettersOfOldZone(const VimaTypedPtr<VimaPZone>& zone, const VimaTypedPtr<VimaPZone>& oldZone,
                                            std::list<VimaPtr>& zones, std::list<VimaPtr>& areas)
{
    if (oldZone->m_zoneType == L_ZT_GRAPHIC)
        return false;
    if (RectsArea(zone->m_shape) - AreaInside(zone->m_shape, oldZone->m_shape) > MAX_AREA_OUTSIDE_OLD_ZONE)
        return false;
    const VimaTypedPtr<VimaLArea> oldArea(oldZone->m_pArea);
    if (!oldArea)
        return false;
    const VimaTypedPtr<VimaLArea> area = NewAreaOf(zone);
    CheckLetterRange(TextLinesOf(oldArea, m_physPage->m_letterArray, area->m_letters));
    KeepLettersInShape(area->m_letters, zone->m_shape);
    RemoveBlankLines(area->m_letters, true);
    area->m_Range = {0, area->m_letters.NumberOfLetters()};
    if (area->m_letters.Empty())
    {
        RT_LOG(Log(), RTLogKind::Error) << "No Recognized chars";
        zone->m_pArea.Reset();
        area->ReleaseTree();
        return false;
    }
    if (zone->m_zoneType == L_ZT_TABLE)
    {
        area->m_Type = L_AREA_TABLE;
        ParseTableZone(zone, area->m_letters);
    }
    areas.push_back(area);
    zones.push_back(zone);
    RT_LOG(Log(), RTLogKind::Plain) << "Copy chars instead of recognition";
    return true;
}
