// The mirror of a field code: a letter range of a paragraph (page letter indices) that stands for a field, such
// as a page number, of the given field-code type.
//
// Stands in a paragraph; has no children. Save adds a new field code with its range to the paragraph whatever
// parent type it is given; a stored field code cannot be deleted on its own.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"

class VimaLFieldCode : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LFIELDCODE;

    explicit VimaLFieldCode(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void Load(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void AddTo(const VimaPtr& parent) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;

    uint32_t m_fieldCodeType = 0;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
