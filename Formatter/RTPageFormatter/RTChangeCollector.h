// The zone change record that the stages of the zone and area commands hand on to each other: the zones and
// areas one change retires and those that take their place. Also the letter copies these stages share: a range
// of the page's letters copied row by row, and the clean-up of blank lines.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/LetterArray.h"
#include "Vima/Physical/VimaPZone.h"

#include <list>

// Bits of CRTZoneChange::m_state: each says that one stage of a page change is done with the record, or has
// nothing to do for it.
inline constexpr int32_t ZONE_CHANGE_ZONES_CUT = 0x1;   // the old zones were cut and replaced by their pieces
inline constexpr int32_t ZONE_CHANGE_HAS_LETTERS = 0x2; // the new zones have their areas and letters
inline constexpr int32_t ZONE_CHANGE_AREAS_CUT = 0x4;   // the new areas were cut back
inline constexpr int32_t ZONE_CHANGE_REPLACED = 0x30;   // the old zones were replaced in both pages
inline constexpr int32_t ZONE_CHANGE_AREAS_FORMATTED = 0x100;

// The states records start with: the new zones of a command, a zone under the cut shape, an area beside the
// change, and an area split off a column.
inline constexpr int32_t ZONE_CHANGE_NEW_ZONES = ZONE_CHANGE_ZONES_CUT | ZONE_CHANGE_AREAS_CUT;
inline constexpr int32_t ZONE_CHANGE_CUT_ZONE = ZONE_CHANGE_HAS_LETTERS;
inline constexpr int32_t ZONE_CHANGE_NEAR_AREA = ZONE_CHANGE_ZONES_CUT | ZONE_CHANGE_HAS_LETTERS;
inline constexpr int32_t ZONE_CHANGE_SEPARATED = 0;

class CRTZoneChange
{
public:
    // Each Add appends; the single pointer holds the node while its list holds exactly one entry, else null.
    void AddOldZone(const VimaPtr& zone);
    void AddOldArea(const VimaPtr& area);
    void AddNewZone(const VimaPtr& zone);
    void AddNewArea(const VimaPtr& area);
    // A fresh zone mirror (no parent, null id) added as a new zone.
    VimaPtr NewZone();
    // A fresh zone and area, added as new and linked to each other.
    void NewZoneAndArea(VimaPtr& zone, VimaPtr& area);
    // Everything emptied and the state 0.
    void Clear();
    void ClearNew();
    // Takes the first entry of this very zone and of this very area out of the new lists; the single pointers
    // stay as they are.
    void RemoveNew(const VimaPtr& zone, const VimaPtr& area);

    std::list<VimaPtr> m_oldZones;
    std::list<VimaPtr> m_newZones;
    std::list<VimaPtr> m_oldAreas;
    std::list<VimaPtr> m_newAreas;
    VimaTypedPtr<VimaPZone> m_oldZone;
    VimaTypedPtr<VimaPZone> m_newZone;
    VimaTypedPtr<VimaLArea> m_oldArea;
    VimaTypedPtr<VimaLArea> m_newArea;
    int32_t m_state = 0;
};

using CRTZoneChangeList = std::list<CRTZoneChange>;

// Appends the letters of the range to out row by row: one run per line of letters, runs side by side at the same
// height joined into a row, each row left to right and ended by a blank with the line-end bit. Nothing for an
// empty array, an empty range or one beyond the letters.
void CopyByRows(LetterArray& letters, L_COUNTRANGE range, LetterArray& out);

// Line feeds and carriage returns become spaces; with remove, every line of blanks closed by a line-end letter
// is taken out. A last line without a line-end letter stays.
void RemoveBlankLines(LetterArray& letters, bool remove);
