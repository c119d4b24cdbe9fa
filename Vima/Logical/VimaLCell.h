// The mirror of a logical table cell: the grid rows and columns it covers (inclusive), its content's alignments,
// inner margins, background and format text; its children are paragraphs and pictures.
//
// Stands in a table. A new cell is never added: Save takes the store's cell of its one grid position, or merges
// the positions it covers. The ranges are not written, as that position or merge fixes them. Cells go with their
// table, so Delete does nothing. A failed read keeps the value the mirror held.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"

#include <string>

class VimaLCell : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LCELL;

    explicit VimaLCell(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void Save(_ZS_OBJID parentObjId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void Delete() override {}
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void AddTo(const VimaPtr& parent) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;

    bool CoversOnePosition() const { return m_rowRange.low == m_rowRange.high && m_colRange.low == m_colRange.high; }

    int32_t m_vertalignment = 1;
    _ZS_RANGE m_rowRange{-1, -1};
    _ZS_RANGE m_colRange{-1, -1};
    int32_t m_leaderChar = 0;
    int32_t m_alignment = 1;
    int32_t m_cellType = 0;
    _ZS_MARGIN m_innerMargin{};
    uint32_t m_backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    std::u16string m_format;
    // The grid position the cell was built from (row, column); working fields of the page formatter.
    int32_t m_origRow = 0;
    int32_t m_origCol = 0;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
