// The mirror of a multi-column: a section of side-by-side columns (and rule lines between them). Its shape is the
// union of its columns' shapes; UpdateShape rebuilds it after a column has been removed or changed.
//
// Stands on the logical page or in a framed object.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"

class VimaLMultiColumn : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LMULTICOLUMN;

    explicit VimaLMultiColumn(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void Unsupported() override;
    // The shape becomes the union of the columns' rectangles: kept as they are when they stack, else made
    // disjoint. No store call; the next Save writes it.
    void UpdateShape() override;

    VimaShape m_origShape;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
