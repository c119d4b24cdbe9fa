// The mirror of a paragraph's text line: a letter range (m_Range, page letter indices) and a bounding rectangle
// (the bounding rectangle of m_shape; the rectangle list is left as it is).
//
// Stands in a paragraph; has no children. Save adds a new line to the paragraph whatever parent type it is
// given. The page formatter's text line derives from it.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"

class VimaLTextLine : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LTEXTLINE;

    explicit VimaLTextLine(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void Load(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void DeleteChildren() override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void AddTo(const VimaPtr& parent) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    // The frame of the node dump is all a text line shows.
    void DumpNode(FILE*) override {}

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
