// A rule line found on the page: its line attribute, where recognition first saw it and where it stands now, and
// status bits. Its shape is the one rectangle from its start to its end.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Zelto/ZeltoPhysical.h"

class VimaPRuleLine : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PRULELINE;
    explicit VimaPRuleLine(const VimaPtr& parent) : VimaStoredNode(parent) {}
    tagVN GetType() const override { return NODE_TYPE; }

    void Read() override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void AddTo(const VimaPtr& parent) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;

    _ZS_LINEATTR m_LineAttr{L_LS_NOLINE, 0, 0};
    _ZS_POINT m_StartOrigPosition{};
    _ZS_POINT m_EndOrigPosition{};
    _ZS_POINT m_StartPosition{};
    _ZS_POINT m_EndPosition{};
    uint32_t m_StatusBits = 0;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
