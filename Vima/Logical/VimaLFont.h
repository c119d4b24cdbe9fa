// The mirror of a page font: face name, family and pitch. Its local id is the font key its letters carry.
//
// Stands on the logical page, which loads fonts before character styles; has no children. Save creates it under
// the logical page whatever parent type it is given. The fields are public: the font mapper fills them before
// the page is saved. The document font derives from it.
#pragma once

#include "Vima/Core/VimaFontAttr.h"
#include "Vima/Core/VimaStoreProtocol.h"

class VimaLFont : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LFONT;

    explicit VimaLFont(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void Load(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void AddTo(const VimaPtr& parent) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void DumpNode(FILE* file) override;
    void DumpToObjDump(IObjDump* dump) override;

    VimaFontAttr m_fontAttr;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};

using VimaLFontPtr = VimaTypedPtr<VimaLFont>;
