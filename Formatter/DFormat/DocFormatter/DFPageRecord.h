// What the document formatter keeps about one page: its paragraphs, groups, columns, fonts and styles, as the
// store readers deliver them, and the page's state and mode words.
#pragma once

#include "Formatter/DFormat/Editing/ObjectEditor.h"
#include "Formatter/DFormat/Tokens/DFCrossref.h"
#include "Vima/Core/VimaNode.h"
#include "Vima/Document/VimaIdSet.h"
#include "Vima/Geometry/CKeyedList.h"
#include "Vima/Geometry/ObjectIds.h"
#include "Zelto/Zelto.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One paragraph of a page; keyed by its id.
struct CDFParaRecord
{
    _ZS_OBJID id{};
    int groupType = 0;
    _ZS_RECT rect{};
    std::u16string text;
    uint16_t runCount = 1; // runs that open a line or a paragraph; at least 1
    L_COUNTRANGE textRange{};
    _ZS_OBJID groupId{};
    _ZS_OBJID lParaStyleId{};
    _ZS_OBJID dParaAttrId{};
};
using CDFParaList = CKeyedList<_ZS_OBJID, CDFParaRecord>;

// The rectangle that nothing widened yet: widening by it changes nothing.
inline constexpr _ZS_RECT DF_EMPTY_CONTENT_RECT{INT32_MAX, INT32_MAX, 0, 0};

struct CDFColumnRecord
{
    std::vector<_ZS_OBJID> areas;
    _ZS_RECT shapeRect{};
    _ZS_RECT contentRect{};
    _ZS_OBJID objId{};
};

struct CDFMColumnRecord
{
    std::vector<CDFColumnRecord> columns;
    _ZS_RECT shapeRect{};
    _ZS_RECT contentRect{};
    _ZS_OBJID objId{};
};

// Page state bits that belong to the formatter alone and never reach the store.
inline constexpr uint32_t PAGESTATE_TO_FORMAT = 0x40000000;
inline constexpr uint32_t PAGESTATE_WORKED_UP = 0x80000000;
inline constexpr uint32_t INTERNAL_PAGESTATE = PAGESTATE_TO_FORMAT | PAGESTATE_WORKED_UP;
// Stored page state bits the formatter reads or sets.
inline constexpr uint32_t PAGESTATE_CROSSREFS_DONE = 0x2;
inline constexpr uint32_t PAGESTATE_STYLES_DONE = 0x4;
inline constexpr uint32_t PAGESTATE_HDRFTR_DONE = 0x8;

// Bits of the options word, and of each page's mode word.
inline constexpr uint32_t DF_OPTION_STYLES = 0x1;
inline constexpr uint32_t DF_OPTION_STYLES_ALT = 0x2;
inline constexpr uint32_t DF_OPTION_HDRFTR = 0x4;
inline constexpr uint32_t DF_OPTION_CROSSREFS = 0x8;
inline constexpr uint32_t DF_OPTION_MARGINS = 0x10;
inline constexpr uint32_t DF_OPTION_ANY_STYLES = DF_OPTION_STYLES | DF_OPTION_STYLES_ALT;

struct CDFPageRecord
{
    _ZS_OBJID m_pageId{};
    CDFParaList m_headerParas;
    CDFParaList m_footerParas;
    _ZS_OBJID m_footergroup{};
    _ZS_OBJID m_headergroup{};
    _ZS_OBJID m_bodygroup{};
    _ZS_OBJID m_physicalPage{};
    _ZS_OBJID m_logicalPage{};
    std::map<_ZS_OBJID, _ZS_OBJID, ObjIdOrder> m_areaZones; // area id to the zone that gave it
    CDFParaList m_paragraphs;
    TObjIdStore m_articles;
    std::vector<_ZS_OBJID> m_fonts; // duplicates kept
    std::vector<_ZS_OBJID> m_charStyles;
    std::map<_ZS_OBJID, int, ObjIdOrder> m_paraStyleTextLength; // letters per page paragraph style
    // Letters per document paragraph attribute, ordered by the attributes' creation.
    std::map<VimaPtr, int, VimaCreationOrder> m_paraAttrTextLength;
    // The paragraphs that refer to those attributes, so that withdrawing them can clear the references.
    VimaIdSet m_attributedParas;
    std::vector<CDFMColumnRecord> m_mcolumns;
    _ZS_RECT m_textRect{};
    _ZS_RECT m_origTextRect{};
    _ZS_MARGIN m_margin{}; // top, bottom, right, left
    _ZS_SIZE m_pagesize{};
    int32_t m_pageIndex = 0; // 1-based place in the document's page list
    uint32_t m_pagestate = 0;
    uint32_t m_mode = 0;
};
