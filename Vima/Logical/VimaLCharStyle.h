// The mirror of a page character style: a name, a character format and the page font it uses.
//
// Stands on the logical page, which loads it after the fonts, so that m_lFont is found in the page's registry.
// Save writes the font's current id when the font is held (a page saved under a new header renews font ids), and
// otherwise the id that was read, so a font the tree did not load keeps its link. No children. The document
// character style derives from it.
#pragma once

#include "Vima/Core/VimaCharFormat.h"
#include "Vima/Core/VimaStoreProtocol.h"

#include <string>

class VimaLCharStyle : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LCHARSTYLE;

    explicit VimaLCharStyle(const VimaPtr& parent);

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

    // The font id that Save writes: the held font's current id, else m_fontId.
    _ZS_OBJID CurrentFontId() const;

    std::u16string m_styleName;
    _ZS_OBJID m_fontId{};
    VimaCharFormat m_charFormat;
    // The page font with id m_fontId, looked up when the style is read; null when the tree does not hold it.
    VimaPtr m_lFont;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};

using VimaLCharStylePtr = VimaTypedPtr<VimaLCharStyle>;
