// The mirror of a document header or footer: its kind, the article that carries its content, where in the
// document it shows, its shape and the pages it is shown on.
//
// A child of the logical document, which loads it and calls its Save. The store links a header or footer to
// logical pages; the mirror keeps the ids of those pages' page headers and converts both ways. Store failures of
// reading the object and of writing its own values are logged and thrown as _ZE_ERROR; those of the page links
// are logged only. Used by one thread at a time.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Document/VimaDocStore.h"
#include "Zelto/ZeltoDocument.h"

class VimaDHdrFooter : public VimaNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_DHDRFOOTER;

    explicit VimaDHdrFooter(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    const char* GetClassName() const override { return "DHdrFooter"; }
    // Reads kind, article, visibility, shape and the pages; the filter is not consulted and no children are read.
    void Load(VimaLoadFilter filter) override;
    // Creates the object under the document (parentId) when it has no id, writes its values and makes the
    // store's page links equal m_pageIds. The parent type is not consulted.
    void Save(_ZS_OBJID parentObjId, tagVN parentType) override;
    void DumpNode(FILE* file) override;

    int32_t m_hdrfooter = L_HF_HEADER;           // L_HF_HEADER or L_HF_FOOTER
    int32_t m_wherevisible = L_WHERE_EVERYWHERE; // L_WHERE_FIRSTPAGE, _ODDPAGE, _EVENPAGE or _EVERYWHERE
    VimaIdSet m_pageIds;                         // page headers that show it now
    VimaIdSet m_storedPageIds;                   // the same as the store last had it
    _ZS_OBJID m_article{};                       // the logical article with the content

private:
    void LinkPage(_ZS_OBJID pageHeaderId);
    void UnlinkPage(_ZS_OBJID pageHeaderId);
};

using VimaDHdrFooterPtr = VimaTypedPtr<VimaDHdrFooter>;
