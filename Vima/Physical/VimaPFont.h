// A font of the physical page as recognition measured it. Letters name their font by its key, the local part of
// the font's id; the physical page keeps its fonts in a map by that key and renews the letters' keys when a save
// gives the fonts new ids.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Zelto/ZeltoPhysical.h"

class VimaPFont : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PFONT;
    explicit VimaPFont(const VimaPtr& parent) : VimaStoredNode(parent) {}
    tagVN GetType() const override { return NODE_TYPE; }

    // Reads the record without opening the font; the key follows the id.
    void Read() override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void Unsupported() override;
    void DumpNode(FILE* file) override;

    // The key that letters carry: the local part of the id, as last read or saved.
    uint32_t m_fontKey = 0;
    _ZS_PFONT m_pFont{};

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
