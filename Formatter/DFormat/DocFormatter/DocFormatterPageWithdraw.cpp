// What a page lent the document is given back when the page leaves it or is to be read afresh: its share of the
// document header and footer, its paragraph attributes and the links of its styles and fonts.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

#include <set>

namespace
{
// An open logical or physical page, closed on every way out.
class HeldPage
{
public:
    using CloseCall = _ZE_ERROR (*)(_ZS_OBJID);
    HeldPage(_ZS_OBJID id, CloseCall close) : m_id(id), m_close(close) {}
    HeldPage(const HeldPage&) = delete;
    HeldPage& operator=(const HeldPage&) = delete;
    ~HeldPage()
    {
        if (m_held)
            m_close(m_id);
    }
    // For the checked close the caller makes itself.
    void Release() { m_held = false; }

private:
    _ZS_OBJID m_id;
    CloseCall m_close;
    bool m_held = true;
};

// Each listed page-level id once, in list order.
template <class Ids>
std::vector<_ZS_OBJID> OnceEach(const Ids& ids)
{
    std::set<_ZS_OBJID, ObjIdOrder> seen;
    std::vector<_ZS_OBJID> once;
    for (const _ZS_OBJID& id : ids)
        if (seen.insert(id).second)
            once.push_back(id);
    return once;
}

TObjPairStore PairsOf(const CDFParaList& paras)
{
    TObjPairStore pairs;
    for (const CDFParaRecord& para : paras)
        pairs.FindOrAdd(ObjIdPair{para.id, para.groupId});
    return pairs;
}

// The page's attributes go, and the links of its styles and fonts to the document's.
void WithdrawContributions(CLogDoc& document, CDFPageRecord& page)
{
    for (const auto& [attr, textLength] : page.m_paraAttrTextLength)
        document.RemoveParaAttr(VimaDParaAttrPtr(attr));
    page.m_paraAttrTextLength.clear();
    // Only linked ids are unlinked: a page that was never worked up lent nothing, and an id listed twice is
    // unlinked once.
    for (const auto& [styleId, textLength] : page.m_paraStyleTextLength)
        if (document.m_dParaStyleByLId.contains(styleId))
            document.RemoveLParaStyle(styleId);
    for (const _ZS_OBJID& charStyleId : OnceEach(page.m_charStyles))
        if (document.m_dCharStyleByLId.contains(charStyleId))
            document.RemoveLCharStyle(charStyleId);
    for (const _ZS_OBJID& fontId : OnceEach(page.m_fonts))
        if (document.m_dFontByLId.contains(fontId))
            document.RemoveLFont(fontId);
}
} // namespace

// The header and footer paragraphs of a page that leaves a document header or footer become ordinary header and
// footer paragraphs again; a page without one keeps its groups as they are, and so does a page only read afresh.
void CDocFormatter::WithdrawPage(const DFOperation& op, CDFPageRecord& page, DocGroups groups)
{
    const _ZS_OBJID objId = page.m_pageId;
    try
    {
        FindRelativePages(objId, TObjIdStore(), m_options);
        const auto it = m_pages.find(objId);
        DF_MUST(op, m_lastError, L_LPGOpenLLogicalPage(it->second.m_logicalPage));
        HeldPage logical(page.m_logicalPage, L_LPGCloseLLogicalPage);
        DF_MUST(op, m_lastError, L_PPGOpenLPhysicalPage(it->second.m_physicalPage));
        HeldPage physical(page.m_physicalPage, L_PPGCloseLPhysicalPage);
        _ZS_OBJID virtualPhysPageId{};
        DF_MUST(op, m_lastError, L_PGGetPhysicalPage(m_virtualPageId, &virtualPhysPageId));
        DF_MUST(op, m_lastError, L_PPGOpenLPhysicalPage(virtualPhysPageId));
        HeldPage virtualPhysical(virtualPhysPageId, L_PPGCloseLPhysicalPage);

        if (groups == DocGroups::Regroup)
        {
            if (!IsNullId(m_logDoc->GetPageHeader(objId)))
            {
                RemoveDocHeader(objId, virtualPhysPageId);
                TObjPairStore headerParas = PairsOf(page.m_headerParas);
                SetParentGroup(headerParas, L_GT_PAGE_HEADER, {L_GT_DOC_HEADER}, {});
            }
            if (!IsNullId(m_logDoc->GetPageFooter(objId)))
            {
                RemoveDocFooter(objId, virtualPhysPageId);
                TObjPairStore footerParas = PairsOf(page.m_footerParas);
                SetParentGroup(footerParas, L_GT_PAGE_FOOTER, {L_GT_DOC_FOOTER}, {});
            }
        }
        else
        {
            RemoveDocHeader(objId, virtualPhysPageId);
            RemoveDocFooter(objId, virtualPhysPageId);
            ClearParagraphAttributes(op, page);
        }

        virtualPhysical.Release();
        DF_MUST(op, m_lastError, L_PPGCloseLPhysicalPage(virtualPhysPageId));
        logical.Release();
        DF_MUST(op, m_lastError, L_LPGCloseLLogicalPage(it->second.m_logicalPage));
        physical.Release();
        DF_MUST(op, m_lastError, L_PPGCloseLPhysicalPage(it->second.m_physicalPage));
        WithdrawContributions(*m_logDoc, page);
    }
    catch (const _ZE_ERROR&)
    {
        op.Warn("Zelto Error ! - Ignored ");
    }
    catch (const CDFError&)
    {
        op.Warn("DocFormatter Internal Error !!! - Ignored ");
    }
}

// The page stays in the document and is read afresh, so its paragraphs must not keep references to attributes
// that are gone, and its styles must be consolidated again.
void CDocFormatter::ClearParagraphAttributes(const DFOperation& op, CDFPageRecord& page)
{
    for (const _ZS_OBJID& paraId : page.m_attributedParas)
        DF_MUST(op, m_lastError, L_LPSetDParaAttrId(paraId, L_NULL_ID));
    page.m_attributedParas.clear();
    uint32_t stored = 0;
    DF_MUST(op, m_lastError, L_PGGetPageState(page.m_pageId, &stored));
    DF_MUST(op, m_lastError, L_PGSetPageState(page.m_pageId, stored & ~PAGESTATE_STYLES_DONE));
}

void CDocFormatter::RemovePageData(_ZS_OBJID objId)
{
    DF_OPERATION(op, "CDocFormatter::RemovePageData(const L_OBJID\tobjId)");
    const auto it = m_pages.find(objId);
    if (it == m_pages.end())
    {
        op.End();
        return;
    }
    WithdrawPage(op, it->second, DocGroups::Keep);
    ErasePageRecord(objId);
    op.End();
}
