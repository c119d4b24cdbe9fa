// The mirror of a framed object: a block of the page with a border, a background and a distance kept from the
// surrounding text, anchored to another object and holding its own layout (areas, columns, multi-columns, nested
// framed objects and rule lines).
//
// The store keeps a logical page's framed objects in two lists; m_extra says that this one belongs to the page's
// extra list. The flag is cleared when the object is created, inserted or moved under another framed object.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Vima/Logical/VimaAnchor.h"

class VimaLFramed : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LFRAMED;

    explicit VimaLFramed(const VimaPtr& parent);
    ~VimaLFramed() override;

    tagVN GetType() const override { return NODE_TYPE; }
    void ReleaseTree() override;
    void ResolveAnchor() override;
    void SaveAnchor() override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void Unsupported() override;

    _ZS_BORDER m_border{};
    uint32_t m_backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    // The anchored-to object; its node is m_anchor.m_node.
    VimaAnchor m_anchor;
    VimaShape m_origShape;
    // One of the logical page's extra framed objects.
    bool m_extra = false;
    _ZS_DISTFROMTEXT m_distfromtext{};

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
