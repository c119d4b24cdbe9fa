// The mirror of a document character style: a style of the whole document that stands for equal character
// styles of several pages, the document font it uses, and the ids of the page styles.
//
// A child of the logical document, which reads it after the fonts, so that m_Font is found in the registry. The
// linked page styles are kept twice, as for the document font. The inherited m_fontId follows m_Font's id; the
// inherited m_lFont stays null. Failures of opening, reading, and of writing the format and the font are logged
// and thrown as _ZE_ERROR; the others are logged only. One thread at a time.
#pragma once

#include "Vima/Document/VimaDFont.h"
#include "Vima/Document/VimaDocStore.h"
#include "Vima/Logical/VimaLCharStyle.h"

class VimaDCharStyle : public VimaLCharStyle
{
public:
    static constexpr tagVN NODE_TYPE = VN_DCHARSTYLE;

    explicit VimaDCharStyle(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    const char* GetClassName() const override { return "DCharStyle"; }
    VimaFailurePolicy FailurePolicy() const override { return VimaFailurePolicy::Throw; }
    void ReleaseTree() override;
    // Creates the style under the document (parentId) when it has no id, writes it and reconciles the links;
    // nothing when neither its values nor its links changed since the store last had them.
    void Save(_ZS_OBJID parentObjId, tagVN parentType) override;

    virtual void LoadAndRegister() { ReadAndRegister(*this); }
    // Format, font, name and linked page styles; nothing for the null id.
    void Read() override;

    VimaDFontPtr m_Font;
    VimaIdSet m_storedLCharStyleIds;
    VimaIdSet m_lCharStyleIds;

private:
    // The object's values taken into the state given: a new record, or a check against the stored one.
    VimaStoreState StoreState(VimaStoreState state = VimaStoreState()) const;

    VimaStoreState m_storedState;
};

using VimaDCharStylePtr = VimaTypedPtr<VimaDCharStyle>;
