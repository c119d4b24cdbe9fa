// The mirror of a column: a vertical band of the page's layout holding areas and rule lines.
//
// Stands on the logical page, in a multi-column or in a framed object. Keeps its original shape beside the current
// one. Saving a stored column opens and rewrites it, so a column saved twice is stored once.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"

class VimaLColumn : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LCOLUMN;

    explicit VimaLColumn(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void Unsupported() override;

    VimaShape m_origShape;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
