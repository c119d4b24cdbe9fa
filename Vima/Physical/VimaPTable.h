// The table of a table zone and its cells. The table keeps its grid: origin, row heights, column widths, the cell
// covering each position and the line of every cell edge. A cell spans an inclusive range of rows and columns.
//
// The store lays out single cells from the rows and columns it is given, so saving a table writes rows and
// columns first; a new cell then takes the stored cell at its position, and a spanning one is made by merging.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Vima/Core/VimaTableGrid.h"
#include "Zelto/ZeltoPhysical.h"

#include <vector>

class VimaPCell : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PCELL;
    explicit VimaPCell(const VimaPtr& parent) : VimaStoredNode(parent) {}
    tagVN GetType() const override { return NODE_TYPE; }

    void Load(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentObjId, tagVN parentKind) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override { VimaNode::DeleteChildren(); }
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override { VimaNode::InsertAfter(parent, sibling); }
    void AddTo(const VimaPtr& parent) override { VimaNode::AddTo(parent); }
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override { VimaNode::MoveAfter(parent, sibling); }
    void GetRanges(int32_t& colLow, int32_t& colHigh, int32_t& rowLow, int32_t& rowHigh) const;

    _ZS_RANGE m_rowRange{-1, -1}; // inclusive
    _ZS_RANGE m_colRange{-1, -1}; // inclusive
    int32_t m_firstRow = -1;      // the ranges' low ends as read from the store
    int32_t m_firstCol = -1;
    uint32_t m_backgroundColor = L_COLOR_DEFAULT_BACKGROUND;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};

using VimaPTableGrid = VimaTableGridOf<VimaPCell>;

class VimaPTable : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PTABLE;
    explicit VimaPTable(const VimaPtr& parent) : VimaStoredNode(parent) {}
    ~VimaPTable() override;
    tagVN GetType() const override { return NODE_TYPE; }

    void ReleaseTree() override;
    void Read() override;
    void LoadChildren(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentKind) override;
    void WriteAttributes() override;
    void Copy(const VimaPtr& source) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void Unsupported() override;
    void Draw(VimaDrawStyle& style, int32_t depth, int32_t index) override;

    VimaPTableGrid m_grid;
    int32_t m_type = 0;

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    void ReadSizes();
    void ReadCellsAndBorders(int32_t rows, int32_t cols);
};
