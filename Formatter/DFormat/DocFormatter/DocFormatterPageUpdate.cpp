// A page the formatter holds that changed in the store is read again into its own record: its document header
// and footer paragraphs first go back to ordinary header and footer groups, and what the old reading lent the
// document and the new one no longer finds is given back.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/DocFormatter/DFReader.h"

#include <algorithm>
#include <optional>
#include <set>

namespace
{
// Group types that a regrouped header or footer group may simply take over, and those an enclosing group keeps.
const std::set<int> RETYPED_GROUPS{L_GT_NONE, L_GT_PAGE_HEADER, L_GT_PAGE_FOOTER};
const std::set<int> KEPT_GROUPS{L_GT_DOC_HEADER, L_GT_DOC_FOOTER};

// A group id that the store no longer gives as a group of the type is dropped.
void DropUnlessGroupOfType(_ZS_OBJID& group, int type)
{
    if (IsNullId(group))
        return;
    int32_t stored = 0;
    if (L_GetObjType(group) != L_OT_LGROUP || L_LGGetType(group, &stored) != ZE_OK || stored != type)
        group = L_NULL_ID;
}

// What a reading of the page lent the document.
struct PageLends
{
    std::vector<_ZS_OBJID> fonts;
    std::vector<_ZS_OBJID> charStyles;
    std::map<_ZS_OBJID, int, ObjIdOrder> paraStyles;
    std::map<VimaPtr, int, VimaCreationOrder> paraAttrs;
    VimaIdSet attributedParas;
};

PageLends TakeLends(CDFPageRecord& page)
{
    PageLends lends{std::move(page.m_fonts), std::move(page.m_charStyles), std::move(page.m_paraStyleTextLength),
                    std::move(page.m_paraAttrTextLength), std::move(page.m_attributedParas)};
    page.m_fonts.clear();
    page.m_charStyles.clear();
    page.m_paraStyleTextLength.clear();
    page.m_paraAttrTextLength.clear();
    page.m_attributedParas.clear();
    page.m_articles.Clear();
    return lends;
}

void GiveBackLends(CDFPageRecord& page, PageLends& lends)
{
    page.m_fonts = std::move(lends.fonts);
    page.m_charStyles = std::move(lends.charStyles);
    page.m_paraStyleTextLength = std::move(lends.paraStyles);
    page.m_paraAttrTextLength = std::move(lends.paraAttrs);
    page.m_attributedParas = std::move(lends.attributedParas);
}

bool Lists(const std::vector<_ZS_OBJID>& ids, const _ZS_OBJID& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A lent font or character style that the cache no longer maps was deleted in the store, which unlinked it from
// its document object there. A document object left so without page objects goes as it would had the formatter
// unlinked the last one, unless a current style still names it.
void RemoveDocFontsLeftEmpty(CLogDoc& doc)
{
    std::vector<VimaDFontPtr> empty;
    for (const VimaDFontPtr& font : doc.m_fonts)
        if (font->m_lFontIds.empty() && std::none_of(doc.m_charStyles.begin(), doc.m_charStyles.end(),
                                                     [&](const VimaDCharStylePtr& s) { return s->m_Font == font; }))
            empty.push_back(font);
    for (VimaDFontPtr& font : empty)
        doc.RemoveDFont(font);
}

void RemoveDocCharStylesLeftEmpty(CLogDoc& doc)
{
    std::vector<VimaDCharStylePtr> empty;
    for (const VimaDCharStylePtr& style : doc.m_charStyles)
        if (style->m_lCharStyleIds.empty() &&
            std::none_of(doc.m_paraStyles.begin(), doc.m_paraStyles.end(),
                         [&](const VimaDParaStylePtr& p) { return p->m_charStyle == style; }))
            empty.push_back(style);
    for (VimaDCharStylePtr& style : empty)
        doc.RemoveCharStyle(style);
}

// Fonts, styles and attributes that the old reading lent and the new one no longer finds are given back, so a
// font deleted from the page leaves the document with its last page; the rest stay linked.
void ReturnGoneLends(CLogDoc& doc, const CDFPageRecord& page, const PageLends& lends)
{
    bool deletedCharStyle = false;
    bool deletedFont = false;
    for (const auto& [attr, textLength] : lends.paraAttrs)
        if (!page.m_paraAttrTextLength.contains(attr))
            doc.RemoveParaAttr(VimaDParaAttrPtr(attr));
    for (const auto& [styleId, textLength] : lends.paraStyles)
        if (!page.m_paraStyleTextLength.contains(styleId) && doc.m_dParaStyleByLId.contains(styleId))
            doc.RemoveLParaStyle(styleId);
    for (const _ZS_OBJID& charStyleId : lends.charStyles)
        if (!Lists(page.m_charStyles, charStyleId))
        {
            if (doc.m_dCharStyleByLId.contains(charStyleId))
                doc.RemoveLCharStyle(charStyleId);
            else
                deletedCharStyle = true;
        }
    if (deletedCharStyle)
        RemoveDocCharStylesLeftEmpty(doc);
    for (const _ZS_OBJID& fontId : lends.fonts)
        if (!Lists(page.m_fonts, fontId))
        {
            if (doc.m_dFontByLId.contains(fontId))
                doc.RemoveLFont(fontId);
            else
                deletedFont = true;
        }
    if (deletedFont)
        RemoveDocFontsLeftEmpty(doc);
}
} // namespace

void CDocFormatter::RegisterToUpdatePageData(_ZS_OBJID pageId)
{
    DF_OPERATION(op, "CDocFormatter::RegisterToUpdatePageData(const L_OBJID objId)");
    m_pagesToUpdate.insert(pageId);
    op.End();
}

// The set stays filled while the pages are read, so each update knows its page was registered. Reading pages
// again changes no page set of a document header or footer and resets no mode word, so the headers and footers
// are looked up once for the batch, and one forced once stays forced for the rest of it.
void CDocFormatter::UpdatePagesData()
{
    DF_OPERATION(op, "CDocFormatter::UpdatePagesData");
    struct BatchMemo
    {
        explicit BatchMemo(CDocFormatter& formatter) : m_formatter(formatter)
        {
            if (!m_formatter.m_pagesToUpdate.empty())
                m_formatter.m_batchRelatives.emplace(m_formatter.LookUpRelatives());
        }
        ~BatchMemo() { m_formatter.m_batchRelatives.reset(); }
        BatchMemo(const BatchMemo&) = delete;
        BatchMemo& operator=(const BatchMemo&) = delete;
        CDocFormatter& m_formatter;
    } memo(*this);
    const DFIdSet pages = m_pagesToUpdate;
    for (const _ZS_OBJID& pageId : pages)
        UpdatePageData(pageId);
    m_pagesToUpdate.clear();
    op.End();
}

void CDocFormatter::RegroupDocGroup(const DFOperation& op, _ZS_OBJID group, int newGroupType)
{
    TObjPairStore objList;
    DF_MUST(op, m_lastError, L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE));
    _ZS_OBJID groupLikeId{};
    L_OBJTYPE objType{};
    DF_MUST(op, m_lastError, L_LGNextLGrouplikeId(group, &groupLikeId, &objType, nullptr));
    while (!IsNullId(groupLikeId))
    {
        objList.FindOrAdd(ObjIdPair{groupLikeId, group});
        DF_MUST(op, m_lastError, L_LGNextLGrouplikeId(group, &groupLikeId, &objType, nullptr));
    }
    SetParentGroup(objList, newGroupType, RETYPED_GROUPS, KEPT_GROUPS);
}

// The state, halves, size, margins and zones as page intake reads them, into the emptied record; the formatter's
// own state bits stay, also when the reading fails part way.
void CDocFormatter::ReadPageAgain(const DFOperation& op, CDFPageRecord& page)
{
    const uint32_t internal = page.m_pagestate & INTERNAL_PAGESTATE;
    try
    {
        ReadPageData(op, page);
    }
    catch (...)
    {
        page.m_pagestate |= internal;
        throw;
    }
    page.m_pagestate |= internal;
}

void CDocFormatter::UpdatePageData(_ZS_OBJID pageId)
{
    DF_OPERATION(op, "CDocFormatter::UpdatePageData");
    const auto it = m_pages.find(pageId);
    if (it == m_pages.end())
    {
        op.End();
        return;
    }
    CDFPageRecord& page = it->second;
    std::optional<PageLends> lends;
    try
    {
        OpenPage(pageId);
        if (page.m_mode & DF_OPTION_HDRFTR)
            OpenPage(m_virtualPageId);
        FindRelativePages(pageId, TObjIdStore(), m_options);
        const bool registered = m_pagesToUpdate.contains(pageId);

        _ZS_OBJID virtualPhysPageId{};
        DF_MUST(op, m_lastError, L_PGGetPhysicalPage(m_virtualPageId, &virtualPhysPageId));
        DF_MUST(op, m_lastError, L_PPGOpenLPhysicalPage(virtualPhysPageId));
        DropUnlessGroupOfType(page.m_headergroup, L_GT_DOC_HEADER);
        DropUnlessGroupOfType(page.m_footergroup, L_GT_DOC_FOOTER);
        if (registered && !IsNullId(page.m_headergroup))
            RegroupDocGroup(op, page.m_headergroup, L_GT_HEADER);
        if (registered && !IsNullId(page.m_footergroup))
            RegroupDocGroup(op, page.m_footergroup, L_GT_FOOTER);
        DF_MUST(op, m_lastError, L_PPGCloseLPhysicalPage(virtualPhysPageId));

        page.m_areaZones.clear();
        page.m_footergroup = page.m_headergroup = page.m_bodygroup = L_NULL_ID;
        page.m_footerParas.Clear();
        page.m_headerParas.Clear();
        page.m_paragraphs.Clear();
        page.m_mcolumns.clear();
        lends = TakeLends(page);
        ReadPageAgain(op, page);
        CDFReaderPageHeader reader(this, pageId);
        reader.Process();
        ReturnGoneLends(*m_logDoc, page, *lends);
    }
    catch (const _ZE_ERROR&)
    {
        if (lends)
            GiveBackLends(page, *lends);
        op.Warn("Zelto Error ! - Ignored ");
    }
    catch (const CDFError&)
    {
        if (lends)
            GiveBackLends(page, *lends);
        op.Warn("DocFormatter Internal Error !!! - Ignored ");
    }
    op.End();
}
