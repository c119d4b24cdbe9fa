// Zone change records, the records of a list of zones or areas, and the letter copies of the change stages.
#include "Formatter/RTPageFormatter/RTChangeCollector.h"

#include "Formatter/RTPageFormatter/RTLetterRuns.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Vima/Core/VimaFactory.h"

#include <algorithm>

namespace
{

// Keeps the old and new nodes of a zone change together and prepares the letters that new areas
// receive. For a list of zones or areas, one record is made per node that has both halves; on
// request it also gets a linked new zone and area, and with a formatter the new area is filled
// from the page's letters. The copy goes row by row first and is cleaned of blank lines after,
// because the clean-up finds lines by the line-end bits that the copy writes.
constexpr uint16_t CODE_TAB = 9;
constexpr uint16_t CODE_LINE_FEED = 10;
constexpr uint16_t CODE_CARRIAGE_RETURN = 13;
constexpr uint16_t CODE_SPACE = 0x20;

template <class Typed>
void Append(std::list<VimaPtr>& list, Typed& single, const VimaPtr& node)
{
    list.push_back(node);
    // Adding A to an empty list makes the single pointer A; adding B then makes it null, so code
    // that reads it must allow for several nodes.
    single = list.size() == 1 ? node : VimaPtr();
}

void EraseFirst(std::list<VimaPtr>& list, const VimaPtr& node)
{
    if (const auto pos = std::find(list.begin(), list.end(), node); pos != list.end())
        list.erase(pos);
}

bool IsBlank(uint16_t code)
{
    return code == CODE_SPACE || code == CODE_TAB || code == CODE_LINE_FEED || code == CODE_CARRIAGE_RETURN;
}

// The zone and area of a change: a zone with its area, or an area with its zone; null when either is missing.
bool ZoneAndArea(const VimaPtr& node, VimaTypedPtr<VimaPZone>& zone, VimaTypedPtr<VimaLArea>& area)
{
    // Both outputs are assigned from the same node and rely on the typed pointer being null for a
    // node of another type; this also wipes results of an earlier call.
    zone = node;
    area = node;
    if (zone)
        area = zone->m_pArea;
    else if (area)
        zone = area->m_zone;
    return zone && area;
}

} // namespace

void CRTZoneChange::AddOldZone(const VimaPtr& zone)
{
    Append(m_oldZones, m_oldZone, zone);
}

void CRTZoneChange::AddOldArea(const VimaPtr& area)
{
    Append(m_oldAreas, m_oldArea, area);
}

void CRTZoneChange::AddNewZone(const VimaPtr& zone)
{
    Append(m_newZones, m_newZone, zone);
}

void CRTZoneChange::AddNewArea(const VimaPtr& area)
{
    Append(m_newAreas, m_newArea, area);
}

VimaPtr CRTZoneChange::NewZone()
{
    VimaPtr zone = VimaFactory::Create(VN_PZONE);
    AddNewZone(zone);
    return zone;
}

void CRTZoneChange::NewZoneAndArea(VimaPtr& zone, VimaPtr& area)
{
    zone = NewZone();
    area = VimaFactory::Create(VN_LAREA);
    AddNewArea(area);
    VimaTypedPtr<VimaLArea>(area)->m_zone = zone;
    VimaTypedPtr<VimaPZone>(zone)->m_pArea = area;
}

void CRTZoneChange::Clear()
{
    m_oldZones.clear();
    m_oldAreas.clear();
    m_oldZone.Reset();
    m_oldArea.Reset();
    ClearNew();
    m_state = 0;
}

// The old nodes and the state stay, so the same record can be given other replacements.
void CRTZoneChange::ClearNew()
{
    m_newZones.clear();
    m_newAreas.clear();
    m_newZone.Reset();
    m_newArea.Reset();
}

void CRTZoneChange::RemoveNew(const VimaPtr& zone, const VimaPtr& area)
{
    EraseFirst(m_newZones, zone);
    EraseFirst(m_newAreas, area);
}

void CRTPageFormatter::AddZoneChanges(CRTZoneChangeList& records, const std::list<VimaPtr>& nodes, int32_t state,
                                      bool makeNew, CRTPageFormatter* formatter)
{
    CRTZoneChange work;
    for (const VimaPtr& node : nodes)
    {
        // One work record serves the whole loop, so it must be emptied here or nodes of the
        // previous record would leak into the next.
        work.Clear();
        VimaTypedPtr<VimaPZone> zone;
        VimaTypedPtr<VimaLArea> area;
        // A node without its partner gives no record, so the list may grow by fewer entries than
        // there are nodes.
        if (!ZoneAndArea(node, zone, area))
            continue;
        work.AddOldZone(zone);
        work.AddOldArea(area);
        work.m_state = state;
        if (makeNew)
        {
            VimaPtr newZone;
            VimaPtr newArea;
            work.NewZoneAndArea(newZone, newArea);
            VimaTypedPtr<VimaPZone>(newZone)->CopyAttributes(zone);
            const VimaTypedPtr<VimaLArea> made(newArea);
            made->InitFromZone(zone);
            if (formatter)
            {
                if (area->m_Type != L_AREA_PICTURE)
                {
                    // The old area's range is reset before UpdateRange, so that the range used for
                    // the copy does not start from stale bounds.
                    area->m_Range = {-1, -1};
                    _ZS_RANGE range{-1, -1};
                    area->UpdateRange(&range, true);
                    area->m_letters.Clear();
                    CopyByRows(formatter->m_physPage->m_letterArray, range, made->m_letters);
                    formatter->CheckLetterRange(range);
                    RemoveBlankLines(made->m_letters, true);
                }
                // The new area takes the old area's own shape, for pictures too; without a
                // formatter neither letters nor shape are copied here.
                made->m_shape = area->m_shape;
            }
        }
        // The list receives a copy of the record, whose pointers still name the same nodes.
        records.push_back(work);
    }
}

void CopyByRows(LetterArray& letters, L_COUNTRANGE range, LetterArray& out)
{
    CRTLetterRuns runs(letters);
    runs.Build(range);
    runs.CopyTextLines(out);
}

void RemoveBlankLines(LetterArray& letters, bool remove)
{
    int32_t lineStart = 0;
    bool blankLine = true;
    int32_t i = 0;
    while (i < letters.NumberOfLetters())
    {
        // A line starts right after a line-end letter, so the flag is judged anew there.
        if (i > 0 && i != lineStart && HasLineEnd(letters[i - 1]))
        {
            lineStart = i;
            blankLine = true;
        }
        _ZS_LETTER& letter = letters[i];
        if (!IsBlank(letter.code))
            blankLine = false;
        if (letter.code == CODE_LINE_FEED || letter.code == CODE_CARRIAGE_RETURN)
            letter.code = CODE_SPACE;
        if (remove && blankLine && HasLineEnd(letter))
        {
            // In A, blank with line end, blank, blank with line end, B, the second line starts at
            // 2 and closes at 3; two letters go and B moves to index 2.
            letters.Replace(lineStart, i - lineStart + 1, {});
            // Scanning resumes at the same start, so several blank lines in a row are all removed.
            i = lineStart;
            blankLine = true;
            continue;
        }
        ++i;
    }
}
