// The mirror of a logical table: its grid (rows, columns, sizes, the cell at each position, the line of each
// cell edge), its indents and spacing, and the physical tables it was built from. Its children are its cells.
//
// Stands in an area. The grid's counts and sizes come from the first Read only; a later Read keeps them. Save
// writes the sizes before the cells, so that the store has the cells the cells' Save takes or merges. Store
// failures are logged and the operation goes on; a physical table the tree does not hold keeps its id.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Vima/Core/VimaTableGrid.h"
#include "Vima/Logical/VimaLCell.h"

#include <list>
#include <utility>
#include <vector>

using VimaTableGrid = VimaTableGridOf<VimaLCell>;

class VimaLTable : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LTABLE;

    explicit VimaLTable(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void ReleaseTree() override;
    void Read() override;
    void LoadChildren(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void WriteAttributes() override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    // Each grows the matching indent or spacing; the shape stays.
    void ExtendLeft(int32_t distance) override { m_leftIndent += distance; }
    void ExtendRight(int32_t distance) override { m_rightIndent += distance; }
    void ExtendTop(int32_t distance) override { m_spaceBefore += distance; }
    void ExtendBottom(int32_t distance) override { m_spaceAfter += distance; }
    void Draw(VimaDrawStyle& style, int32_t depth, int32_t index) override;

    int32_t m_type = 0;
    int32_t m_render = 1;
    int32_t m_alignment = 1;
    int32_t m_leftIndent = 0;
    int32_t m_rightIndent = 0;
    int32_t m_spaceBefore = 0;
    int32_t m_spaceAfter = 0;
    VimaTableGrid m_grid;
    // The physical tables the table was built from; an entry is null for one the tree does not hold.
    std::list<VimaPtr> m_pTables;
    std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>> m_pTableIds;
    std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>> m_cellIds;
    // Ids of physical tables that were read but are not in the tree; written back as read.
    std::vector<_ZS_OBJID> m_unloadedPTableIds;

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    struct CloseAtEnd;
    void ReadGridSizes();
    void ReadCellsAndBorders();
    void WriteBorders();
};
