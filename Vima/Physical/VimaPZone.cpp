/*
 * Mirrors a zone of the physical page and keeps its links to the page image, the logical area and
 * the physical table. Reading goes through the steps bound in DescribeStore: the type comes first
 * because it decides which contents are read, and the table id read there is what LoadChildren
 * later loads from. The image link is looked up at once, whereas the area link may have to wait in
 * the registry, on loading for ResolveAnchor and on saving for SaveAnchor. Save adds or opens the
 * zone, writes the attributes and then the table of a table zone.
 */
#include "Vima/Physical/VimaPZone.h"

#include "Vima/Core/DebugWindow.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/ZeltoNames.h"

VIMA_REGISTER_NODE(VimaPZone)

VimaPZone::~VimaPZone()
{
    m_pArea.Reset();
    m_pImage.Reset();
}

void VimaPZone::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PZOpenPZone(m_ownID)));
    table.Close(VIMA_CALL(L_PZClosePZone(m_ownID)));
    table.Field(m_zoneType, VIMA_GET_AS(int32_t, L_PZGetType(m_ownID, &value)),
                VIMA_CALL(L_PZSetType(m_ownID, m_zoneType)));
    table.Field(m_Origin, VIMA_GET_AS(int32_t, L_PZGetOrigin(m_ownID, &value)),
                VIMA_CALL(L_PZSetOrigin(m_ownID, m_Origin)));
    table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_PZGetShape(m_ownID, &value)),
                VIMA_CALL(L_PZSetShape(m_ownID, m_shape.AsStoreShape())));
    table.OnRead([this] { ReadLinks(); });
    table.OnWrite(
        [this]
        {
            // The image must already have its id here, which is why the page saves its images
            // before its zones. A zone without an image writes nothing.
            if (m_pImage)
                VIMA_CHECK(L_PZSetPImageId(m_ownID, m_pImage->m_ownID));
        });
    // This entry only reads: its write call does nothing but report success. The id is written by
    // the separate write step registered after the contents field.
    table.Field(m_appZoneID, VIMA_GET_AS(int32_t, L_PZGetAppZoneId(m_ownID, &value)), VIMA_CALL(ZE_OK));
    table.Field(m_backgroundColor, VIMA_GET_AS(uint32_t, L_PZGetBackgroundColor(m_ownID, &value)),
                VIMA_CALL(L_PZSetBackgroundColor(m_ownID, m_backgroundColor)));
    table.Field(m_zoneContents, VIMA_GET_AS(int32_t, L_PZGetContents(m_ownID, &value)),
                VIMA_CALL(L_PZSetContents(m_ownID, m_zoneContents)));
    table.OnWrite([this] { VIMA_CHECK(L_PZSetAppZoneId(m_ownID, m_appZoneID)); });
    // ReadContents branches on m_zoneType, so it is registered after the field that reads the
    // type.
    table.OnRead([this] { ReadContents(); });
    table.OnWrite([this] { WriteContents(); });
    table.OnWrite([this] { WriteAreaLink(); });
    // Save adds the zone itself; these places serve AddTo and InsertAfter, which take only a physical page.
    table.Place(VN_PHYSPAGE, VIMA_ADD(L_PPGAddPZone(parentId)), VIMA_ADD(L_PPGInsertPZone(parentId, afterId)),
                VIMA_PLACE_CALL(ZE_REFUSED));
    table.SavedChildren({VN_PTABLE});
    table.Remove(VIMA_CALL(L_PZDeletePZone(m_ownID)));
}

void VimaPZone::ReadLinks()
{
    _ZS_OBJID imageId{};
    // There is no deferral for the image: it has to be in the registry by now, which holds because
    // the page loads its images before its zones.
    if (VIMA_CHECK(L_PZGetPImageId(m_ownID, &imageId)) && m_registry)
        m_pImage = m_registry->Find(imageId);
    // A zone without an area, or one whose area id cannot be read, gets no entry in the page's
    // area map and no deferred lookup.
    if (!VIMA_CHECK(L_PZGetLAreaId(m_ownID, &m_areaId)) || IsNullId(m_areaId))
        return;
    m_pArea = m_registry ? m_registry->Find(m_areaId) : VimaPtr();
    // The logical page loads after the physical page: the area is found once the whole page is loaded.
    if (!m_pArea && m_registry)
        m_registry->DeferAnchorResolve(VimaPtr(this));
    // Feeds FindZoneByArea of the page. With emplace the first zone read for an area keeps the
    // entry when several zones name the same one.
    if (const VimaTypedPtr<VimaPhysPage> page = m_Parent)
        page->m_zoneByArea.emplace(m_areaId, VimaPtr(this));
}

void VimaPZone::ReadContents()
{
    if (HoldsText(m_zoneType))
    {
        VIMA_CHECK(L_PZGetRange(m_ownID, &m_Range));
        VIMA_CHECK(L_PZGetLanguage(m_ownID, &m_language));
    }
    else if (m_zoneType == L_ZT_TABLE)
    {
        VIMA_CHECK(L_PZGetRange(m_ownID, &m_Range));
        // Only the id is kept here; the table itself is built from it in LoadChildren.
        VIMA_CHECK(L_PZGetPTableId(m_ownID, &m_pTableId));
    }
}

// On a first save the logical page is written after the physical one, so the area usually has no
// id yet. The zone is then handed to the registry, and SaveAnchor writes the link once the area
// has been saved.
void VimaPZone::WriteAreaLink()
{
    if (m_pArea && !IsNullId(m_pArea->m_ownID))
    {
        m_areaId = m_pArea->m_ownID;
        VIMA_CHECK(L_PZSetLAreaId(m_ownID, m_areaId));
    }
    else if (m_registry)
        m_registry->DeferAnchorSave(VimaPtr(this));
}

void VimaPZone::Read()
{
    // ReadLinks can return early when its call fails, and ResolveAnchor trusts this id, so a value
    // from an earlier read must not survive.
    m_areaId = L_NULL_ID;
    VimaStoredNode::Read();
}

void VimaPZone::LoadChildren(VimaLoadFilter filter)
{
    if (filter && !filter(L_OT_PZONE, L_OT_PTABLE))
        return;
    // The old table is released before it is taken out of the child list, so loading again never
    // leaves two tables under the zone.
    for (const VimaPtr& child : Children())
        child->ReleaseTree();
    RemoveAllChildren();
    // A zone that is not a table zone has no table id unless one was set earlier, and ends here
    // without a child.
    if (IsNullId(m_pTableId))
        return;
    // The table and its cells are loaded whatever the caller's filter.
    CreateChild(VN_PTABLE, m_pTableId)->Load(nullptr);
}

void VimaPZone::Save(_ZS_OBJID parentId, tagVN parentKind)
{
    bool opened = true; // an add leaves the new object open
    if (IsNullId(m_ownID))
    {
        // The add needs the parent's id. If it fails, the zone stays without an id and neither its
        // attributes nor its table are written.
        m_ownID = VIMA_CHECK_ADD(L_PPGAddPZone(parentId));
        if (IsNullId(m_ownID))
            return;
        RegisterInPage();
    }
    else
        opened = Run(VimaStoreTable::Step::Open).Opened();
    (void)parentKind;
    WriteAttributes();
    if (m_zoneType == L_ZT_TABLE)
    {
        // The table hangs on the zone's id, so it is saved after the zone exists and before the
        // zone is closed. A table child of a zone whose type is no longer the table type is not
        // written.
        if (const VimaPtr table = FindChildByType(VN_PTABLE))
            table->Save(m_ownID, VN_NODE);
    }
    if (opened)
        Run(VimaStoreTable::Step::Close);
}

void VimaPZone::WriteContents()
{
    // What a zone's type lets it keep is written with its other attributes, so that a zone whose type an undo
    // gives back reads back as it was: a text zone's range and language, a table zone's range (read with it, so
    // a round trip would otherwise lose it).
    if (!HoldsText(m_zoneType) && m_zoneType != L_ZT_TABLE)
        return;
    // A negative end means that no range was set. For example, {-1, -1} is skipped, while {0, 0}
    // is a valid range of one letter and is written.
    if (m_Range.low >= 0 && m_Range.high >= 0)
        VIMA_CHECK(L_PZSetRange(m_ownID, m_Range));
    if (HoldsText(m_zoneType))
        VIMA_CHECK(L_PZSetLanguage(m_ownID, m_language));
}

void VimaPZone::WriteAttributes()
{
    Run(VimaStoreTable::Step::WriteFields);
}

void VimaPZone::ReleaseTree()
{
    // Area and image are not children of the zone, so releasing the children would not drop these
    // two references.
    m_pArea.Reset();
    m_pImage.Reset();
    VimaNode::ReleaseTree();
}

void VimaPZone::ResolveAnchor()
{
    // With an id the registry decides, and an area that it does not hold gives a null link.
    // Without an id the present link is left alone.
    if (!IsNullId(m_areaId))
        m_pArea = m_registry ? m_registry->Find(m_areaId) : VimaPtr();
}

void VimaPZone::SaveAnchor()
{
    // An area that still has no id was not stored, so there is nothing to link to.
    if (!m_pArea || IsNullId(m_pArea->m_ownID))
        return;
    m_areaId = m_pArea->m_ownID;
    VIMA_CHECK(L_PZSetLAreaId(m_ownID, m_areaId));
}

// Unlike CopyAttributes, this takes over the link to the logical area but not the link to the page
// image. The copy then refers to the same area node as the source.
void VimaPZone::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaPZone> zone = source; zone && zone.Get() != this)
    {
        m_zoneType = zone->m_zoneType;
        m_Origin = zone->m_Origin;
        m_appZoneID = zone->m_appZoneID;
        m_language = zone->m_language;
        m_backgroundColor = zone->m_backgroundColor;
        m_zoneContents = zone->m_zoneContents;
        m_pArea = zone->m_pArea;
    }
}

void VimaPZone::CopyAttributes(const VimaPtr& source)
{
    const VimaTypedPtr<VimaPZone> zone = source;
    if (!zone || zone.Get() == this)
        return;
    m_Origin = zone->m_Origin;
    m_pImage = zone->m_pImage;
    m_appZoneID = zone->m_appZoneID;
    m_language = zone->m_language;
    m_backgroundColor = zone->m_backgroundColor;
    m_zoneContents = zone->m_zoneContents;
    m_zoneType = zone->m_zoneType;
    m_shape = zone->m_shape;
}

void VimaPZone::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_REFUSED;
}

void VimaPZone::Unsupported()
{
    throw ZE_REFUSED;
}

void VimaPZone::DrawLabel(IDebugWindow& window, float x, float y, int32_t depth, int32_t index)
{
    DrawLetterCountLabel(window, x, y, depth, index);
}

void VimaPZone::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    std::fprintf(file, " VimaPZone\n");
    std::fprintf(file, "  Zone Type: %s\n", L_GetZoneTypeName(m_zoneType));
    std::fprintf(file, "  Zone Origin: %s\n", L_GetZoneOriginName(m_Origin));
    std::fprintf(file, "  App Zone Id: %d\n", m_appZoneID);
    std::fprintf(file, "  Language: %s\n", L_GetLanguageName(m_language));
    std::fprintf(file, "  Background color: %d\n", static_cast<int>(m_backgroundColor));
    std::fprintf(file, "  Contents: %s\n", L_GetZoneContentsName(m_zoneContents));
}
