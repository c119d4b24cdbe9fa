// The mirror of a page paragraph style: a name, a paragraph format and the character style it uses.
//
// Stands on the logical page, which loads it after the character styles, so that m_charStyle is found in the
// page's registry. Save writes the held character style's current id; a character style the tree did not load
// keeps the id that was read. No children. The document paragraph style derives from it.
#pragma once

#include "Vima/Core/VimaParaFormat.h"
#include "Vima/Core/VimaStoreProtocol.h"

#include <string>

class VimaLParaStyle : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LPARASTYLE;

    explicit VimaLParaStyle(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void ReleaseTree() override;
    void Load(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void AddTo(const VimaPtr& parent) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void DumpNode(FILE* file) override;

    // The character-style id that Save writes.
    _ZS_OBJID CurrentCharStyleId() const;

    VimaParaFormat m_paraFormat;
    std::u16string m_styleName;
    VimaPtr m_charStyle;
    // The character style id that was read when the tree does not hold that style; null otherwise.
    _ZS_OBJID m_unloadedCharStyleId{};

protected:
    void DescribeStore(VimaStoreTable& table) override;
};

using VimaLParaStylePtr = VimaTypedPtr<VimaLParaStyle>;
