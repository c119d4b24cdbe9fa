/*
 * Mirrors one stored area with its attributes, shapes, anchor, zone link and paragraph-like
 * children. DescribeStore gathers in one table the store calls for reading, writing, placing and
 * removing the area, and LoadChildren turns the collected child ids into nodes. An anchor that
 * cannot be settled during the area's own load or save is finished later through ResolveAnchor and
 * SaveAnchor. The Extend methods change the area's own shape first and then hand the same distance
 * to its paragraphs, tables and pictures.
 */
#include "Vima/Logical/VimaLArea.h"

#include "Rekmon/AppLog.h"
#include "Vima/Core/DebugWindow.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Logical/VimaLPicture.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Physical/VimaPZone.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/Zelto.h"

#include <algorithm>

VIMA_REGISTER_NODE(VimaLArea)

namespace
{
// Values a new area takes from its zone for the formatters.
constexpr int32_t NEW_AREA_ZONE_ORIGIN = 2;
constexpr int32_t NEW_AREA_LANGUAGE = -2; // not known yet
constexpr int32_t NEW_AREA_ZONE_CONTENTS = 1;

// Selects the children that the Extend methods reach; children of other types keep their extent.
bool IsParalike(tagVN type)
{
    return type == VN_LPARA || type == VN_LTABLE || type == VN_LPICTURE;
}

// Which spacing of a child AddSpace changes.
enum class Spacing
{
    Before,
    After,
};

// Adds delta to the child's spacing, not below 0; true when the child has such a spacing and was changed.
bool AddSpacing(const VimaPtr& child, Spacing side, int32_t delta, bool skipStyledParagraph)
{
    // A spacing of 5 with delta -8 becomes 0, not -3. The child is still reported as changed when
    // the clamp leaves its value as it was.
    const auto add = [delta](int32_t& value) { value = std::max(0, value + delta); };
    if (const VimaTypedPtr<VimaLPara> para(child); para)
    {
        // Returning false keeps the untouched paragraph off the caller's list of changed nodes.
        if (skipStyledParagraph && para->m_paraStyle)
            return false;
        add(side == Spacing::Before ? para->m_Format.spaceBefore : para->m_Format.spaceAfter);
        return true;
    }
    if (const VimaTypedPtr<VimaLPicture> picture(child); picture)
    {
        add(side == Spacing::Before ? picture->m_spaceBefore : picture->m_spaceAfter);
        return true;
    }
    if (const VimaTypedPtr<VimaLTable> table(child); table)
    {
        add(side == Spacing::Before ? table->m_spaceBefore : table->m_spaceAfter);
        return true;
    }
    return false;
}
} // namespace

VimaLArea::VimaLArea(const VimaPtr& parent) : VimaStoredNode(parent) {}

VimaLArea::~VimaLArea() = default;

void VimaLArea::ReleaseTree()
{
    // The framed object releases its own tree before the pointer goes, since dropping the pointer
    // alone would leave that tree's links in place.
    if (m_framed)
        m_framed->ReleaseTree();
    m_framed.Reset();
    m_zone.Reset();
    m_srcImage.Reset();
    m_pGroup.Reset();
    // The flow and anchor links may point at areas of the same tree; a tree that kept them would never be freed.
    m_anchor.m_node.Reset();
    m_prevArea.Reset();
    m_nextArea.Reset();
    m_joinedZones.clear();
    // The base class part runs last, after the area's own links are gone.
    VimaStoredNode::ReleaseTree();
}

void VimaLArea::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LAOpenLArea(m_ownID)));
    table.Close(VIMA_CALL(L_LACloseLArea(m_ownID)));
    table.Field(VIMA_CALL(L_LAGetType(m_ownID, &m_Type)), VIMA_CALL(L_LASetType(m_ownID, m_Type)));
    table.Field(VIMA_CALL(L_LAGetBackgroundColor(m_ownID, &m_backgroundColor)),
                VIMA_CALL(L_LASetBackgroundColor(m_ownID, m_backgroundColor)));
    // The write hands over a view of the mirror's own rectangles, so m_shape must not change
    // during the call.
    table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_LAGetShape(m_ownID, &value)),
                VIMA_CALL(L_LASetShape(m_ownID, m_shape.AsStoreShape())));
    table.Field(m_OShape, VIMA_GET_AS(_ZS_SHAPE, L_LAGetOriginalShape(m_ownID, &value)),
                VIMA_CALL(L_LASetOriginalShape(m_ownID, m_OShape.AsStoreShape())));
    table.Field(VIMA_CALL(L_LAGetDistanceFromText(m_ownID, &m_distfromtext)),
                VIMA_CALL(L_LASetDistanceFromText(m_ownID, m_distfromtext)));
    table.OnRead(
        [this]
        {
            _ZS_ANCHOR anchor{};
            // A failed read leaves m_anchor as it was, and the zone is looked up either way.
            // TakeStored may put this area on the registry's deferred list when the target is not
            // loaded yet.
            if (VIMA_CHECK(L_LAGetAnchor(m_ownID, &anchor)))
                m_anchor.TakeStored(anchor, *this);
            ReadZone();
        });
    table.OnWrite(
        [this]
        {
            // Nothing is written for an empty anchor, or for a target without an id; in the second
            // case SaveAnchor does the write later.
            if (!m_anchor.WriteNowOrDefer(*this))
                return;
            const _ZS_ANCHOR anchor = m_anchor.Record();
            VIMA_CHECK(L_LASetAnchor(m_ownID, anchor));
        });
    table.Children(VIMA_CALL(L_LAInitLParlikeIterator(m_ownID, nullptr, L_FALSE)),
                   VIMA_NEXT(L_LANextLParlikeId(m_ownID, &child, &type, nullptr)));
    table.SavedChildren({VN_LPARA, VN_LTABLE, VN_LPICTURE});
    // An area can sit under a logical page, a column or a framed object. Each parent type has its
    // own calls to append a new area, to insert one after a sibling and to put this existing one
    // in place.
    table.Place(VN_LOGPAGE, VIMA_ADD(L_LPGAddLArea(parentId)), VIMA_ADD(L_LPGInsertLArea(parentId, afterId)),
                VIMA_PLACE_CALL(L_LPGInsertThisLArea(parentId, afterId)));
    table.Place(VN_LCOLUMN, VIMA_ADD(L_LCOLAddLArea(parentId)), VIMA_ADD(L_LCOLInsertLArea(parentId, afterId)),
                VIMA_PLACE_CALL(L_LCOLInsertThisLArea(parentId, afterId)));
    table.Place(VN_LFRAMED, VIMA_ADD(L_LFRAddLArea(parentId)), VIMA_ADD(L_LFRInsertLArea(parentId, afterId)),
                VIMA_PLACE_CALL(L_LFRInsertThisLArea(parentId, afterId)));
    table.TakeOut(VIMA_CALL(L_LASave(m_ownID)));
    table.Remove(VIMA_CALL(L_LADeleteLArea(m_ownID)));
}

void VimaLArea::ReadZone()
{
    // The zone is the physical page's; an area outside a page tree, or one whose page has no physical page, has
    // none.
    m_zone.Reset();
    // The physical page hangs under the same page header as the logical side, so the search climbs
    // to the header and then goes down. The zone is found by this area's id, which must therefore
    // be set already.
    const VimaPtr header = GetAncestorOfType(VN_PAGEHEADER);
    const VimaTypedPtr<VimaPhysPage> page(header ? header->FindChildByType(VN_PHYSPAGE) : VimaPtr());
    if (!page)
        return;
    VimaPtr zone;
    page->FindZoneByArea(zone, m_ownID);
    m_zone = zone;
}

void VimaLArea::LoadChildren(VimaLoadFilter filter)
{
    // On a repeated load the old children first release their links, so that pointers among them
    // do not keep them alive after removal.
    for (const VimaPtr& child : Children())
        child->ReleaseTree();
    RemoveAllChildren();
    // After the load the list holds only the entries that the filter refused.
    std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>> refused;
    for (const auto& [storeType, id] : m_collectedChildren)
    {
        // An empty filter admits every child. Refused entries keep their type, id and relative
        // order.
        if (filter && !filter(L_OT_LAREA, storeType))
        {
            refused.emplace_back(storeType, id);
            continue;
        }
        const VimaPtr child = CreateChild(StoreTypeToVNType(storeType), id);
        child->Load(filter);
    }
    // Replaced only after the loop, which walks this same list. A second load sees only the
    // refused entries unless the list is collected anew.
    m_collectedChildren = std::move(refused);
}

void VimaLArea::ResolveAnchor()
{
    m_anchor.Resolve(*this);
}

void VimaLArea::SaveAnchor()
{
    // Second half of the write that WriteNowOrDefer put off. If the target still has no id, the
    // store is left alone.
    if (!m_anchor.CanWriteDeferred())
        return;
    const _ZS_ANCHOR anchor = m_anchor.Record();
    // Keeps the mirror's id equal to the one being written, as WriteNowOrDefer does on the direct
    // path.
    m_anchor.m_id = anchor.id;
    VIMA_CHECK(L_LASetAnchor(m_ownID, anchor));
}

void VimaLArea::Save(_ZS_OBJID parentId, tagVN parentType)
{
    // A new area under any other parent goes on the logical page.
    if (parentType != VN_LCOLUMN && parentType != VN_LFRAMED)
        parentType = VN_LOGPAGE;
    VimaStoredNode::Save(parentId, parentType);
}

void VimaLArea::WriteAttributes()
{
    // Without an id there is no stored area that the set calls could address.
    if (!IsNullId(m_ownID))
        VimaStoredNode::WriteAttributes();
}

// A source of another type gives only what the base class copies. The copied anchor refers to the
// same target node as the source's. The zone, the framed object and the flow links are not taken
// over here.
void VimaLArea::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    const VimaTypedPtr<VimaLArea> area(source);
    if (!area)
        return;
    m_Type = area->m_Type;
    m_backgroundColor = area->m_backgroundColor;
    m_OShape = area->m_OShape;
    m_anchor = area->m_anchor;
}

void VimaLArea::Unsupported()
{
    throw ZE_REFUSED;
}

// Walks a snapshot of the child list, whose counted pointers keep the nodes alive, so a callback
// that alters the list cannot upset the loop.
template <class Extend>
void VimaLArea::ExtendParalikes(Extend extend)
{
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        if (IsParalike(child->GetType()))
            extend(*child);
}

void VimaLArea::ExtendLeft(int32_t distance)
{
    // The bounding rectangle and every rectangle move by the same amount, so they stay in step
    // without NormalizeBoundingRect. A left edge of 100 with distance 20 becomes 80; a negative
    // distance narrows the area.
    m_shape.BoundingRect().left -= distance;
    for (_ZS_RECT& rect : m_shape.MutableRects())
        rect.left -= distance;
    ExtendParalikes([distance](VimaNode& child) { child.ExtendLeft(distance); });
}

void VimaLArea::ExtendRight(int32_t distance)
{
    m_shape.ExtendRight(distance);
    ExtendParalikes([distance](VimaNode& child) { child.ExtendRight(distance); });
}

void VimaLArea::ExtendTop(int32_t distance)
{
    // The shape moves only its first rectangle, whereas the distance goes to every paragraph-like
    // child, not just the first.
    m_shape.ExtendTop(distance);
    ExtendParalikes([distance](VimaNode& child) { child.ExtendTop(distance); });
}

void VimaLArea::ExtendBottom(int32_t distance)
{
    m_shape.ExtendBottom(distance);
    ExtendParalikes([distance](VimaNode& child) { child.ExtendBottom(distance); });
}

void VimaLArea::AddSpaceBeforeFirst(int32_t delta, std::list<VimaPtr>& changed)
{
    if (delta == 0 || Children().empty())
        return;
    const VimaPtr& first = Children().front();
    // A first paragraph that has a style is passed over, so its spacing stays and it is not
    // listed.
    if (AddSpacing(first, Spacing::Before, delta, true))
        changed.push_back(first);
}

void VimaLArea::AddSpaceAfterLast(int32_t delta, std::list<VimaPtr>& changed)
{
    if (delta == 0 || Children().empty())
        return;
    const VimaPtr& last = Children().back();
    // Unlike the space before the first child, the space after the last one changes even for a
    // paragraph with a style.
    if (AddSpacing(last, Spacing::After, delta, false))
        changed.push_back(last);
}

void VimaLArea::GetChildrenShape(VimaShape& out) const
{
    // Clearing first means that children without rectangles leave out as the unset shape. The
    // rectangles follow child order and are neither merged nor stacked.
    out.Clear();
    for (const VimaPtr& child : Children())
        for (const _ZS_RECT& rect : child->m_shape.Rects())
            out.AddRect(rect);
}

void VimaLArea::SetTypeFromZoneType(int32_t zoneType)
{
    switch (zoneType)
    {
    case L_ZT_TEXT:
        m_Type = L_AREA_TEXT;
        break;
    case L_ZT_TABLE:
        m_Type = L_AREA_TABLE;
        break;
    case L_ZT_GRAPHIC:
        m_Type = L_AREA_PICTURE;
        break;
    // Any other zone type leaves m_Type at its previous value.
    default:
        break;
    }
}

void VimaLArea::InitFromZone(const VimaPtr& zonePtr)
{
    const VimaTypedPtr<VimaPZone> zone(zonePtr);
    // A null pointer or a node of another type leaves the area entirely unchanged.
    if (!zone)
        return;
    SetTypeFromZoneType(zone->m_zoneType);
    m_backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    m_srcZoneType = zone->m_zoneType;
    m_srcZoneOrigin = NEW_AREA_ZONE_ORIGIN;
    m_srcImage = zone->m_pImage;
    m_srcAppZoneId = 0;
    m_srcLanguage = NEW_AREA_LANGUAGE;
    m_srcZoneContents = NEW_AREA_ZONE_CONTENTS;
    m_mostAreaFontSize = 0;
    m_expand2up = m_expand2down = m_expand2left = m_expand2right = 0;
    m_workingFlag = 0;
    m_framed.Reset();
    // Both shapes start as the zone's outline. The Extend methods alter only m_shape, so m_OShape
    // keeps the original. The link m_zone is not set here; ReadZone does that.
    m_OShape = zone->m_shape;
    m_shape = zone->m_shape;
}

void VimaLArea::DrawLabel(IDebugWindow& window, float x, float y, int32_t depth, int32_t index)
{
    DrawLetterCountLabel(window, x, y, depth, index);
}

void VimaLArea::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    std::fprintf(file, " VimaLArea\n");
    std::fprintf(file, "  Type: %s\n", L_GetAreaTypeName(m_Type));
    std::fprintf(file, "  Background color: %d\n", static_cast<int32_t>(m_backgroundColor));
    std::fprintf(file, "  Number of letter: %d\n", m_letters.NumberOfLetters());
    std::fprintf(file, "Begin Letter Array\n");
    std::fprintf(file,
                 " Ind:Code, Code,   Alt1,   Alt2,   ( left,   top, right,bottom),BaseLi,Susp,Susp,makeUp font\n");
    for (int32_t i = 0; i < m_letters.NumberOfLetters(); ++i)
    {
        const _ZS_LETTER& l = m_letters[i];
        // The character column shows only the low byte of the code, so 0x0141 prints as 'A'; the
        // hexadecimal column next to it has the full value.
        std::fprintf(file, "%4d: '%c', 0x%04x, 0x%04x, 0x%04x, (%5d, %5d; %5d, %5d), %5d, %3d, %3d, 0x%02x, %3d\n", i,
                     static_cast<char>(l.code), unsigned{l.code}, unsigned{l.alt1}, unsigned{l.alt2}, l.left, l.top,
                     l.right, l.bottom, int{l.baseline}, int{l.susp1}, int{l.susp2}, static_cast<unsigned>(l.makeUp),
                     static_cast<int>(l.font));
    }
    std::fprintf(file, "End Letter Array\n");
}

void VimaLArea::DumpToObjDump(IObjDump* dump)
{
    if (!dump)
        return;
    dump->BeginObject("VimaLArea");
    // The base class fields go inside this object, so the call must stay between BeginObject and
    // EndObject.
    VimaNode::DumpToObjDump(dump);
    dump->WriteString("Type", L_GetAreaTypeName(m_Type));
    dump->WriteInt("Background color", static_cast<int32_t>(m_backgroundColor));
    dump->EndObject();
}
