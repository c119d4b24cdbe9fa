// A zone of the physical page: a region that recognition treated as one unit, with its type, origin, contents,
// language, background, the page image it lies on, its letter range and, for a table zone, the physical table.
// The zone also names the logical area made from it; that link is resolved through the tree's registry once the
// whole page is loaded, and written once the whole page is saved.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Zelto/ZeltoPhysical.h"

class VimaPZone : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PZONE;
    explicit VimaPZone(const VimaPtr& parent) : VimaStoredNode(parent) {}
    ~VimaPZone() override;
    tagVN GetType() const override { return NODE_TYPE; }

    void ReleaseTree() override;
    void ResolveAnchor() override;
    void SaveAnchor() override;
    void Read() override;
    void LoadChildren(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentKind) override;
    void WriteAttributes() override;
    void Copy(const VimaPtr& source) override;
    // Takes over another zone's attributes and shape; keeps this zone's ids, range, area and table.
    void CopyAttributes(const VimaPtr& source);
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void Unsupported() override;
    void DrawLabel(IDebugWindow& window, float x, float y, int32_t depth, int32_t index) override;
    void DumpNode(FILE* file) override;

    // Zone types with letters, and the table zone.
    static bool HoldsText(int32_t zoneType) { return zoneType == L_ZT_TEXT || zoneType == L_ZT_TEXT_ALT; }

    int32_t m_zoneType = L_ZT_IGNORE;
    int32_t m_Origin = L_ZO_RECOGNITION;
    VimaPtr m_pImage;
    int32_t m_appZoneID = -1;
    int32_t m_language = -1;
    uint32_t m_backgroundColor = 0;
    int32_t m_zoneContents = L_ZC_DEFAULT;
    VimaPtr m_pArea; // the logical area made from the zone
    _ZS_OBJID m_pTableId{};
    _ZS_OBJID m_areaId{};

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    void ReadLinks();
    void ReadContents();
    void WriteContents();
    void WriteAreaLink();
};
