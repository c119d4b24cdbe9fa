// The mirror of a logical rule line: a drawn line from a start to an end point, with its line attribute and status
// bits, anchored to another object of the page, naming the physical rule lines it was made from.
//
// Stands on the logical page, in a column, a multi-column or a framed object; has no children. A rule line that has
// a store object is opened and rewritten by Save, so saving a page again never adds a second line. Physical rule
// lines that the tree did not load keep the ids that were read and are written back.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Vima/Logical/VimaAnchor.h"

#include <vector>

class VimaLRuleLine : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LRULELINE;

    explicit VimaLRuleLine(const VimaPtr& parent);
    ~VimaLRuleLine() override;

    tagVN GetType() const override { return NODE_TYPE; }
    void ReleaseTree() override;
    void Load(VimaLoadFilter filter) override;
    void ResolveAnchor() override;
    void SaveAnchor() override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void WriteAttributes() override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override {}
    void Unsupported() override;

    // Whether the line runs across the page (its two y values are equal).
    bool IsHorizontal() const { return m_startPosition.y == m_endPosition.y; }

    _ZS_LINEATTR m_lineAttr{};
    _ZS_POINT m_startPosition{-1, -1};
    _ZS_POINT m_endPosition{-1, -1};
    // The anchored-to object; its node is m_anchor.m_node.
    VimaAnchor m_anchor;
    uint32_t m_statusBits = 0;
    // The physical rule lines the line was made from, in store order.
    std::vector<VimaPtr> m_pRuleLines;
    // Ids of physical rule lines that were read but are not in the tree; written back as read.
    std::vector<_ZS_OBJID> m_unloadedRuleLineIds;

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    void ReadPhysicalRuleLines();
    void WritePhysicalRuleLines();
    void WriteAnchorNowOrLater();
};
