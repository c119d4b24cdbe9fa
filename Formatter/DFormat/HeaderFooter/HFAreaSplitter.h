// The splitting of one page's areas around listed paragraphs, shared by its two sources: the batches and
// stretches (HFSplitArea.cpp) and the areas, groups and zones split off them (HFSplitOff.cpp).
#pragma once

#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/HeaderFooter/HFStoreCalls.h"

#include <optional>
#include <vector>

// No letter range yet.
inline constexpr L_COUNTRANGE NO_RANGE{-1, -1};

// Where a new area, group and zone stand: just before the old ones, or just after them.
enum class SplitSide
{
    Before,
    After,
};

// The edge of a stretch whose space is cleared.
enum class SpaceEdge
{
    Before,
    After,
};

// The vertical extent of a stretch, y growing downwards.
struct SplitBand
{
    int32_t top = 0;
    int32_t bottom = 0;
};

// What one side of the split makes and moves.
struct SplitOff
{
    explicit SplitOff(SplitSide s) : side(s) {}

    SplitSide side;
    _ZS_OBJID newAreaId{};
    _ZS_OBJID newGroupId{};
    _ZS_OBJID newZoneId{};
    std::optional<HeldOpen> areaOpen;
    std::optional<HeldOpen> groupOpen;
    std::optional<HeldOpen> zoneOpen;
    _ZS_OBJID lastMoved{};  // in the new area
    _ZS_OBJID lastListed{}; // in the new group
};

// The area being split around a stretch, read before anything leaves it.
struct SplitSource
{
    _ZS_OBJID areaId{};
    _ZS_OBJID zoneId{};    // null for an area that no zone gave
    _ZS_OBJID areaGroup{}; // the area group that lists the area's objects
    _ZS_OBJID parentId{};  // the area's container
    L_OBJTYPE parentType{};
    VimaShape areaShape;
    VimaShape zoneShape;
};

// One SplitArea call over one page: the (area group, parent) pairs it hands back, the page-level objects whose
// areas it split, and where the next area sent to the destination goes.
class CAreaSplitter
{
public:
    CAreaSplitter(CDocFormatter& formatter, CDFPageRecord& page, TObjPairStore& handled, DFIdSet& changedObjects,
                  _ZS_OBJID destId, _ZS_OBJID insertAfter)
        : m_lastError(formatter.m_lastError), m_page(page), m_handled(handled), m_changedObjects(changedObjects),
          m_destId(destId), m_insertAfter(insertAfter)
    {
    }

    // The group that lists the paragraph now: earlier splits may have moved it since the pair was made.
    _ZS_OBJID CurrentGroup(const ObjIdPair& listed);
    // The object of the area's own list that holds id: id itself, or the table whose cell holds it.
    _ZS_OBJID ObjectInArea(_ZS_OBJID id, _ZS_OBJID* area = nullptr);
    // Splits the batch's area around each stretch of the batch in turn and hands back its area groups.
    void SplitBatch(const TObjIdStore& batch, ObjIdPair areaGroup);

private:
    // Splits the area of the batch's first object around its first stretch; returns the batch objects that are
    // not in it, and the group that took the objects after it.
    std::vector<_ZS_OBJID> SplitStretch(const std::vector<_ZS_OBJID>& batch, _ZS_OBJID currentAreaGroup,
                                        _ZS_OBJID& afterGroup);
    // The old area's shape, and its zone's.
    void ReadShapes(SplitSource& source);
    // The area's next object in its own list, null past the last.
    _ZS_OBJID NextInArea(_ZS_OBJID areaId);
    // A paragraph of the area (not a table or picture) widens the range by its letters.
    void WidenByParagraph(L_COUNTRANGE& range, _ZS_OBJID paraLike);
    // Moves the objects from paraLike up to the stretch (or to the end) into a new area, group and zone on the
    // side, made for the first of them; returns the new group, or nothing when no object stood there.
    std::optional<_ZS_OBJID> SplitOffSide(const SplitSource& source, const std::vector<_ZS_OBJID>& stretch,
                                          const SplitBand& band, SplitSide side, _ZS_OBJID& paraLike);
    // Steps paraLike past the stretch, which stays in the old area; returns its letters' range.
    L_COUNTRANGE PassStretch(_ZS_OBJID areaId, const std::vector<_ZS_OBJID>& stretch, _ZS_OBJID& paraLike);
    // The area goes to the destination, after the one sent before it, unless it stands there already.
    void SendToDestination(const SplitSource& source);
    // The batch's objects that follow each other in the area from the first one met there, in the area's order.
    std::vector<_ZS_OBJID> StretchOf(_ZS_OBJID areaId, const std::vector<_ZS_OBJID>& batch);
    // The band starts inverted over the area and takes in each kept object's rectangle.
    SplitBand BandOf(const std::vector<_ZS_OBJID>& kept, const VimaShape& areaShape);
    // The object goes to the new area and to the new group, each after the one moved before it.
    void MoveOut(SplitOff& off, _ZS_OBJID areaId, _ZS_OBJID currentAreaGroup, _ZS_OBJID paraLike);
    // The group that lists the object: a paragraph's record names it; a table or picture, which has no record, is
    // looked for under the area group. Null when no group lists it.
    _ZS_OBJID ListingGroupOf(_ZS_OBJID paraLike, _ZS_OBJID currentAreaGroup);
    // The group at or under group that lists obj, depth first; null when none does.
    _ZS_OBJID ListingGroup(_ZS_OBJID group, _ZS_OBJID obj);
    // The paragraphs whose records follow the object's group: the paragraph itself, or a table's cell paragraphs.
    std::vector<_ZS_OBJID> ParagraphsOf(_ZS_OBJID paraLike);
    // Inserts the new area, group and zone beside the old ones, on the side's side of them; an area that no zone
    // gave gets no zone.
    void CreateSplitOff(SplitOff& off, const SplitSource& source);
    // The new area in the old one's container (a column, a framed area or the page), the new group in the old
    // one's parent (an article or a group), the new zone on the physical page: each just after the old one, or,
    // before it, just after the sibling that precedes it.
    _ZS_OBJID InsertSplitArea(_ZS_OBJID areaId, _ZS_OBJID parentOfAreaId, L_OBJTYPE parentType, bool before);
    _ZS_OBJID InsertSplitGroup(_ZS_OBJID currentAreaGroup, bool before);
    _ZS_OBJID InsertSplitZone(_ZS_OBJID zoneId, bool before);
    // The new area and zone copy the old ones, their shapes cut at the band's edge; the new group is an area group
    // at the old one's level.
    void FinishSplitOff(SplitOff& off, const SplitSource& source, const SplitBand& band, const L_COUNTRANGE& range);
    // The new area takes the old one's type, anchor and colour, and its shapes cut at the band.
    void CopyArea(const SplitOff& off, const SplitSource& source, const SplitBand& band);
    // The new zone takes the old one's settings and image, its shape cut at the band, the side's letter range
    // when it has one, and the new area.
    void CopyZone(const SplitOff& off, const SplitSource& source, const SplitBand& band, const L_COUNTRANGE& range);
    // Closes what the split-off opened, area, zone and group.
    void CloseSplitOff(SplitOff& off);
    // The old area and zone shrink to the band; the stretch loses its space above and below.
    void CutOldArea(const SplitSource& source, const SplitBand& band, const L_COUNTRANGE& newAreaRange,
                    const std::vector<_ZS_OBJID>& kept);
    // A table, picture or paragraph at the edge of the stretch loses its space on that edge.
    void ClearSpace(_ZS_OBJID paraLike, SpaceEdge edge);

    _ZE_ERROR& m_lastError;
    CDFPageRecord& m_page;
    TObjPairStore& m_handled;
    DFIdSet& m_changedObjects;
    _ZS_OBJID m_destId;
    _ZS_OBJID m_insertAfter;
};
