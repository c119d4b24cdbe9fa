// The mirror of a logical area: a block of the page holding paragraphs, tables and pictures, placed on the logical
// page, in a column or in a framed object.
//
// Besides its stored fields an area carries working fields of the formatters, never loaded or saved: copies of the
// attributes of the zone it was made from, what the page formatter learnt of its text, its place in the text flow
// and its area group. ReleaseTree drops every counted link the area holds (anchor, zone, framed object, flow
// neighbours, joined zones, image, group), so no area outlives its tree.
//
// The extend operations grow one edge of the area while its text keeps its place on the page: each paragraph,
// table and picture takes the distance into its own indent or spacing.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Vima/Logical/VimaAnchor.h"
#include "Vima/Physical/LetterArray.h"
#include "Zelto/ZeltoLogicalLayout.h"

#include <list>
#include <vector>

class VimaPZone;
class VimaLFramed;

// Where an area stands relative to framed objects, as reading-order detection places it.
inline constexpr int32_t AREA_ON_PAGE = 0;
inline constexpr int32_t AREA_PLACED_IN_FRAME = 1;
inline constexpr int32_t AREA_RELEASED_FROM_FRAME = 2; // taken out of a page-sized framed object

class VimaLArea : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LAREA;

    explicit VimaLArea(const VimaPtr& parent);
    ~VimaLArea() override;

    tagVN GetType() const override { return NODE_TYPE; }
    void ReleaseTree() override;
    void ResolveAnchor() override;
    void SaveAnchor() override;
    void LoadChildren(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void WriteAttributes() override;
    void Copy(const VimaPtr& source) override;
    void Unsupported() override;
    void ExtendLeft(int32_t distance) override;
    void ExtendRight(int32_t distance) override;
    void ExtendTop(int32_t distance) override;
    void ExtendBottom(int32_t distance) override;
    void DrawLabel(IDebugWindow& window, float x, float y, int32_t depth, int32_t index) override;
    void DumpNode(FILE* file) override;
    void DumpToObjDump(IObjDump* dump) override;

    // Adds delta to the space before of the first child (not below 0) and records the child; a paragraph with a
    // paragraph style is left alone. Nothing for a delta of 0.
    void AddSpaceBeforeFirst(int32_t delta, std::list<VimaPtr>& changed);
    // The same with the space after of the last child, styled paragraphs included.
    void AddSpaceAfterLast(int32_t delta, std::list<VimaPtr>& changed);
    // Every rectangle of the children's shapes, bounded by their union.
    void GetChildrenShape(VimaShape& out) const;
    // A new area for a zone: type, background, working fields and both shapes from the zone. Nothing for a node
    // that is not a zone; the area and the zone are not linked.
    void InitFromZone(const VimaPtr& zone);
    // Text zones make text areas, table zones table areas, graphic zones picture areas; others leave the type.
    void SetTypeFromZoneType(int32_t zoneType);

    // ---- Stored ------------------------------------------------------------------------------------------------
    int32_t m_Type = L_AREA_TEXT;
    uint32_t m_backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    // The anchored-to object; its node is m_anchor.m_node.
    VimaAnchor m_anchor;
    // The zone of the physical page that belongs to the area, looked up when the area is read.
    VimaTypedPtr<VimaPZone> m_zone;

    // ---- Working fields of the formatters ------------------------------------------------------------------
    int32_t m_frameState = AREA_ON_PAGE;
    // Copies of the source zone's attributes.
    int32_t m_srcZoneType = 0;
    int32_t m_srcZoneOrigin = 0;
    VimaPtr m_srcImage;
    int32_t m_srcAppZoneId = 0;
    int32_t m_srcLanguage = 0;
    int32_t m_srcZoneContents = 0;
    // Most frequent font size of the area's text, hundredths of a point.
    int32_t m_mostAreaFontSize = 0;
    // How far the glyphs of the area's text reach beyond its shape (up and left 0 or less, down and right 0 or
    // more), page units.
    int32_t m_expand2up = 0;
    int32_t m_expand2down = 0;
    int32_t m_expand2left = 0;
    int32_t m_expand2right = 0;

    // ---- Stored ------------------------------------------------------------------------------------------------
    _ZS_DISTFROMTEXT m_distfromtext{};

    // ---- Working fields of the formatters ------------------------------------------------------------------
    uint8_t m_workingFlag = 0;
    // The areas before and after this one in the text flow (counted).
    VimaPtr m_prevArea;
    VimaPtr m_nextArea;
    // Zones joined into this area.
    std::list<VimaPtr> m_joinedZones;
    // A framed object held for the formatters.
    VimaTypedPtr<VimaLFramed> m_framed;

    // ---- Stored ------------------------------------------------------------------------------------------------
    // The original shape, which the store keeps beside the current one.
    VimaShape m_OShape;

    // ---- Working fields of the formatters ------------------------------------------------------------------
    // The area's own letters, copied in from the page's letters; never read from or written to the store.
    LetterArray m_letters;
    // The area group of the area.
    VimaPtr m_pGroup;
    // A block's usual baseline distance, page units.
    int32_t m_LineSpacing = 0;
    // A store alignment value found for the block (L_ALIGN_CENTERED, L_ALIGN_RIGHT, L_ALIGN_JUSTIFIED).
    int32_t m_Alignment = 0;

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    void ReadZone();
    template <class Extend>
    void ExtendParalikes(Extend extend);
};
