// The mirror of a document font: a font of the whole document that stands for equal fonts of several pages, and
// the ids of those page fonts.
//
// A child of the logical document, which reads it with LoadAndRegister and calls its Save. The page fonts it
// stands for are kept twice: m_lFontIds as linked now (the document cache edits it) and m_storedLFontIds as the
// store last had them; Save links and unlinks the difference. Failures of opening, reading and of writing the
// name and family are logged and thrown as _ZE_ERROR; the others are logged only. One thread at a time.
#pragma once

#include "Vima/Document/VimaDocStore.h"
#include "Vima/Logical/VimaLFont.h"

class VimaDFont : public VimaLFont
{
public:
    static constexpr tagVN NODE_TYPE = VN_DFONT;

    explicit VimaDFont(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    const char* GetClassName() const override { return "DFont"; }
    VimaFailurePolicy FailurePolicy() const override { return VimaFailurePolicy::Throw; }
    // Creates the font under the document (parentId) when it has no id, writes it and reconciles the links;
    // nothing when neither its values nor its links changed since the store last had them.
    void Save(_ZS_OBJID parentObjId, tagVN parentType) override;
    // The node's block, then one id line per page font linked now.
    void Dump(FILE* file, int32_t depth, int32_t index) override;

    // Reads the font and registers it when it has an id.
    virtual void LoadAndRegister() { ReadAndRegister(*this); }
    // Name, family, pitch and linked page fonts; nothing for the null id.
    void Read() override;

    VimaIdSet m_storedLFontIds;
    VimaIdSet m_lFontIds;

private:
    // The object's values taken into the state given: a new record, or a check against the stored one.
    VimaStoreState StoreState(VimaStoreState state = VimaStoreState()) const;

    VimaStoreState m_storedState;
};

using VimaDFontPtr = VimaTypedPtr<VimaDFont>;
