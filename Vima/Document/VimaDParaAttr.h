// The mirror of a document paragraph attribute set: one paragraph format of the document and the document
// paragraph style it belongs to. Page paragraphs refer to it by id.
//
// A child of the logical document, which loads it; the document cache creates one with the null id, fills it and
// saves it at once so that its id is valid. Failures of opening and reading are logged and thrown as _ZE_ERROR;
// those of the writes are logged only. Used by one thread at a time.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Core/VimaParaFormat.h"
#include "Vima/Document/VimaDocStore.h"

class VimaDParaStyle;
using VimaDParaStylePtr = VimaTypedPtr<VimaDParaStyle>;

class VimaDParaAttr : public VimaNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_DPARAATTR;

    explicit VimaDParaAttr(const VimaPtr& parent);
    ~VimaDParaAttr() override;
    // A document holds one attribute set per paragraph, so the sets come from a pool of their own, where the
    // sets a load makes lie together in the order they were made and the walks over them read memory in order.
    // Any thread may make or free one.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    tagVN GetType() const override { return NODE_TYPE; }
    const char* GetClassName() const override { return "DParaAttr"; }
    // Read, then registration when something was read; the filter is not consulted.
    void Load(VimaLoadFilter filter) override;
    // Creates the object under the document (parentId) when it has no id, then writes the format and the style;
    // nothing when neither changed since the store last had them.
    void Save(_ZS_OBJID parentObjId, tagVN parentType) override;
    void DumpNode(FILE* file) override;

    // Fills the format and the style from the store (the style as the registry holds it, null when absent);
    // false when the id is null.
    virtual bool Read();

    VimaParaFormat m_paraFormat;
    VimaDParaStylePtr m_paraStyle;
    // The weight the document cache gives the set when it creates it; never stored.
    int32_t m_weight = 0;

private:
    // The object's values taken into the state given: a new record, or a check against the stored one.
    VimaStoreState StoreState(VimaStoreState state = VimaStoreState()) const;

    VimaStoreState m_storedState;
};

using VimaDParaAttrPtr = VimaTypedPtr<VimaDParaAttr>;
