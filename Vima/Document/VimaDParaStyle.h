// The mirror of a document paragraph style: a style of the whole document that stands for equal paragraph styles
// of several pages, the document character style it uses, its state and the ids of the page styles.
//
// A child of the logical document, which reads it after the character styles, so that m_charStyle is found in
// the registry. The linked page styles are kept twice, as for the document font; after the links are saved,
// every linked page style takes the document style's name, which is how a name reaches the pages. Failures of
// opening, reading, and of writing the format and the character style are logged and thrown as _ZE_ERROR; the
// others are logged only. One thread at a time.
#pragma once

#include "Vima/Document/VimaDCharStyle.h"
#include "Vima/Document/VimaDocStore.h"
#include "Vima/Logical/VimaLParaStyle.h"

class VimaDParaStyle : public VimaLParaStyle
{
public:
    static constexpr tagVN NODE_TYPE = VN_DPARASTYLE;

    explicit VimaDParaStyle(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    const char* GetClassName() const override { return "DParaStyle"; }
    VimaFailurePolicy FailurePolicy() const override { return VimaFailurePolicy::Throw; }
    void ReleaseTree() override;
    // Creates the style under the document (parentId) when it has no id, writes it, reconciles the links and
    // renames the linked page styles; nothing when neither its values nor its links changed since the store last
    // had them.
    void Save(_ZS_OBJID parentObjId, tagVN parentType) override;

    virtual void LoadAndRegister() { ReadAndRegister(*this); }
    // Character style, format, name, state and linked page styles; nothing for the null id.
    void Read() override;

    // The document character style; the page class's m_charStyle stays null in a document style.
    VimaDCharStylePtr m_charStyle;
    VimaIdSet m_storedLParaStyleIds;
    VimaIdSet m_lParaStyleIds;
    int32_t m_state = 1; // the store's state code; 1 for a style the formatter makes
    // The sum of the weights of the paragraph attributes that use the style; kept by the document cache.
    int32_t m_weight = 0;

private:
    // The object's values taken into the state given: a new record, or a check against the stored one.
    VimaStoreState StoreState(VimaStoreState state = VimaStoreState()) const;

    VimaStoreState m_storedState;
};

using VimaDParaStylePtr = VimaTypedPtr<VimaDParaStyle>;
