// A frame drawn on the page: four border lines, a background colour and a frame type. Frames nest.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Zelto/ZeltoPhysical.h"

class VimaPFrame : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PFRAME;
    // The parent kinds a frame's Save tells apart: the physical page, or an outer frame.
    static constexpr tagVN ON_PAGE = static_cast<tagVN>(1);
    static constexpr tagVN IN_FRAME = VN_PFRAME;

    explicit VimaPFrame(const VimaPtr& parent) : VimaStoredNode(parent) {}
    tagVN GetType() const override { return NODE_TYPE; }

    // A frame directly on the page is added with the page's call, a nested one with its outer frame's; the frame
    // is closed before its nested frames are saved.
    void Save(_ZS_OBJID parentId, tagVN parentKind) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void AddTo(const VimaPtr& parent) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void DumpNode(FILE* file) override;

    _ZS_BORDER m_border{};
    uint32_t m_backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    int32_t m_frameType = 0;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
