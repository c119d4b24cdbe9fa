// The mirror of a cross reference: a letter range of a paragraph (page letter indices) that is a web or e-mail
// address, with the address text.
//
// Stands in a paragraph; has no children. Save and AddTo add a new reference to the paragraph (InsertAfter is
// AddTo: the store keeps references in text order); moving one is refused. A failed read of the address keeps the
// address the mirror held.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"

#include <string>

class VimaLCrossRef : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LCROSSREF;

    explicit VimaLCrossRef(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void Load(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void Unsupported() override;

    std::u16string m_URL;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
