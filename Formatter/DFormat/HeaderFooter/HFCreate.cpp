// Creating one document header or footer for a set of pages that share it.
//
// On every page that takes part, the page's decided lines move into its document header (footer) group, the
// marked lines that were not decided go back to its body group, each in areas of their own, and the page numbers
// in the decided lines become page-number fields. The lines of one page, the model page, are then copied onto the
// virtual page, where they fill the header's (footer's) article. A footer is placed from the page's bottom, so
// its copied lines stand a page height higher than on their page.
//
// Moves delete the containers they empty, a page's own body, header or footer group among them: a group id of
// the page record is tested before it is used, and a page without a live group to stand beside takes the article
// of the lines it moves.
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"
#include "Formatter/DFormat/HeaderFooter/HFLineKinds.h"
#include "Formatter/DFormat/HeaderFooter/HFStoreCalls.h"

#include <map>

namespace
{
// The lines of one page that move, as (paragraph, group) pairs.
struct PageMoves
{
    TObjPairStore toBody;
    TObjPairStore toHeader;
    TObjPairStore toFooter;
};

// A paragraph made on the virtual page; the editor files it under its area group.
struct CopiedPara
{
    _ZS_OBJID id{};
    _ZS_OBJID groupId{};
};

// A group that a move deleted is no group of the page any more.
void DropGone(_ZS_OBJID& group)
{
    if (!IsNullId(group) && L_GetObjType(group) != L_OT_LGROUP)
        group = L_NULL_ID;
}

void DropGoneGroups(CDFPageRecord& page)
{
    DropGone(page.m_bodygroup);
    DropGone(page.m_headergroup);
    DropGone(page.m_footergroup);
}

// The article of the page's group; without one, the article of the first area group that moves.
_ZS_OBJID ArticleOf(_ZS_OBJID group, const TObjPairStore& moving)
{
    if (IsNullId(group) && !moving.empty())
        group = moving.begin()->first;
    return CDocFormatter::FindAncestorOfType(group, L_OT_LARTICLE);
}

CDFParaRecord* CandidateRecord(CDFPageRecord& page, _ZS_OBJID paraId)
{
    const auto header = page.m_headerParas.Find(paraId);
    if (header != page.m_headerParas.end())
        return &*header;
    const auto footer = page.m_footerParas.Find(paraId);
    return footer == page.m_footerParas.end() ? nullptr : &*footer;
}

// Decided lines go to the document header (footer) and take its group type unless they are marked; marked lines
// that were not decided go back to the body with their type; the rest stay where they are, unmarked.
PageMoves SortLines(bool isHeader, HeaderFooterPage& entry, CDFPageRecord& page)
{
    PageMoves moves;
    CDFParaList& lines = isHeader ? page.m_headerParas : page.m_footerParas;
    for (CDFParaRecord& line : lines)
    {
        if (entry.paragraphs.Find(line.id) != entry.paragraphs.end())
        {
            (isHeader ? moves.toHeader : moves.toFooter).FindOrAdd({line.id, line.groupId});
            if (!IsMarkedLine(line))
                line.groupType = isHeader ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER;
        }
        else if (IsMarkedLine(line))
            moves.toBody.FindOrAdd({line.id, line.groupId});
        else
            line.groupType = L_GT_NONE;
    }
    return moves;
}

// Moves the handled area groups into the group, each after the one before it; one already in place stays.
void MoveAreaGroups(CObjectEditor& editor, const TObjPairStore& handled, _ZS_OBJID group, _ZS_OBJID insertAfter)
{
    for (const ObjIdPair& pair : handled)
    {
        if (ObjIdNotEqual(insertAfter, pair.first))
            editor.MoveObject(pair.second, group, insertAfter, pair.first);
        insertAfter = pair.first;
    }
}

// The page-number ranges of the page: ranges that overlap count as one.
using PageNumberRanges = std::set<std::pair<int32_t, int32_t>, TextRangeBefore>;

// The lowest stored range that overlaps the key, or null.
const std::pair<int32_t, int32_t>* OverlappingRange(const PageNumberRanges& ranges, const L_COUNTRANGE& key)
{
    const auto found = ranges.lower_bound({key.low, key.high});
    if (found == ranges.end() || key.high <= found->first)
        return nullptr;
    return &*found;
}
} // namespace

_ZS_OBJID CDocFormatter::FindAncestorOfType(_ZS_OBJID id, L_OBJTYPE type)
{
    _ZE_ERROR lastError = ZE_OK;
    _ZS_OBJID parentId = id;
    DF_MUST_PLAIN(lastError, L_LOGetParentId(parentId, &parentId));
    for (;;)
    {
        const L_OBJTYPE parentType = L_GetObjType(parentId);
        if (parentType == type)
            return parentId;
        if (parentType == L_OT_NONE)
        {
            DF_LOG("End");
            throw ZE_BAD_PLACE;
        }
        DF_MUST_PLAIN(lastError, L_LOGetParentId(parentId, &parentId));
    }
}

namespace
{
// The steps on the pages and on the virtual page, over one call's working data.
class DocHeaderFooterBuilder
{
public:
    DocHeaderFooterBuilder(const DFOperation& op, CDocFormatter& formatter, const HeaderFooterGroup& group)
        : m_op(op), m_formatter(formatter), m_lastError(formatter.m_lastError), m_isHeader(group.isHeader)
    {
    }

    void RestructurePage(CDFPageRecord* pPageInfo, PageMoves& moves, const HeaderFooterPage& entry)
    {
        DFIdSet changedObjects;
        MoveToBody(pPageInfo, moves.toBody, changedObjects);
        MoveToHeader(pPageInfo, moves.toHeader, changedObjects);
        MoveToFooter(pPageInfo, moves.toFooter, changedObjects);
        CObjectEditor editor(m_lastError);
        for (const _ZS_OBJID id : changedObjects)
        {
            // A later move may have emptied and so deleted an object whose areas were split.
            if (L_GetObjType(id) == L_OT_NONE)
                continue;
            VimaShape shape;
            editor.MoveObject(id, shape);
        }
        AddPageNumberFields(*pPageInfo, entry);
    }

    void CopyModelPage(CDFPageRecord& page, const HeaderFooterPage& entry, _ZS_OBJID physPageId, _ZS_OBJID logPageId,
                       VimaShape& outline, _ZS_OBJID& docHeaderFooterArticle)
    {
        if (!IsNullId(docHeaderFooterArticle))
            m_formatter.RemoveDocHeaderFooter(docHeaderFooterArticle, physPageId, false);
        outline.Clear();
        std::map<_ZS_OBJID, _ZS_OBJID, ObjIdOrder> copiedAreas;
        std::map<_ZS_OBJID, VimaShape, ObjIdOrder> areaShapes;
        CKeyedList<_ZS_OBJID, CopiedPara> newParas;
        const int32_t h = page.m_pagesize.height;
        for (const _ZS_OBJID p : entry.paragraphs)
        {
            const CDFParaRecord* record = CandidateRecord(page, p);
            const _ZS_OBJID area = CDocFormatter::FindAncestorOfType(p, L_OT_LAREA);
            auto copied = copiedAreas.find(area);
            if (copied == copiedAreas.end())
            {
                copied = copiedAreas.emplace(area, m_formatter.CopyAreaToThisPage(area, logPageId)).first;
                areaShapes.emplace(copied->second, VimaShape());
            }
            const _ZS_OBJID newArea = copied->second;
            const int32_t yOffset = m_isHeader ? 0 : -h;
            const _ZS_OBJID newPara = m_formatter.CopyParaToThisPage(p, newArea, physPageId, logPageId, 0, yOffset);
            if (record != nullptr)
            {
                const _ZS_RECT& r = record->rect;
                areaShapes[newArea].AddRect({r.left, r.top + yOffset, r.right, r.bottom + yOffset});
            }
            newParas.Add({newPara, L_NULL_ID});
        }
        for (auto copiedAreaIt = areaShapes.begin(); copiedAreaIt != areaShapes.end(); ++copiedAreaIt)
        {
            DF_MUST(m_op, m_lastError, L_LASetShape(copiedAreaIt->first, copiedAreaIt->second.AsStoreShape()));
            outline.AddRect(copiedAreaIt->second.GetBoundingRect());
        }
        docHeaderFooterArticle = CObjectEditor(m_lastError)
                                     .CreateGroupArticle(newParas, logPageId, docHeaderFooterArticle,
                                                         m_isHeader ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER);
    }

private:
    // Marked lines that were not decided go back to the body: first in it before a document header, last in it
    // before a document footer.
    void MoveToBody(CDFPageRecord* pPageInfo, TObjPairStore& toBody, DFIdSet& changedObjects)
    {
        if (toBody.empty())
            return;
        m_formatter.SplitArea(pPageInfo, toBody, changedObjects, L_NULL_ID, L_NULL_ID);
        DropGoneGroups(*pPageInfo);
        std::optional<HeldOpen> body;
        _ZS_OBJID tempId{};
        if (IsNullId(pPageInfo->m_bodygroup))
        {
            if (!IsNullId(pPageInfo->m_footergroup))
            {
                tempId = ArticleOf(pPageInfo->m_footergroup, toBody);
                pPageInfo->m_bodygroup = DF_MUST_ADD(m_op, m_lastError, L_LARTInsertLGroup(tempId, L_NULL_ID));
            }
            else
            {
                tempId = ArticleOf(pPageInfo->m_headergroup, toBody);
                pPageInfo->m_bodygroup = DF_MUST_ADD(m_op, m_lastError, L_LARTAddLGroup(tempId));
            }
            body.emplace(pPageInfo->m_bodygroup, L_LGCloseLGroup);
            DF_MUST(m_op, m_lastError, L_LGSetType(pPageInfo->m_bodygroup, L_GT_BODY));
            DF_MUST(m_op, m_lastError, L_LGSetLevel(pPageInfo->m_bodygroup, 0));
        }
        else
        {
            DF_MUST(m_op, m_lastError, L_LGOpenLGroup(pPageInfo->m_bodygroup));
            body.emplace(pPageInfo->m_bodygroup, L_LGCloseLGroup);
        }
        _ZS_OBJID insertAfter{};
        if (!m_isHeader)
        {
            L_OBJTYPE type{};
            DF_MUST(m_op, m_lastError, L_LGInitLGrouplikeIterator(pPageInfo->m_bodygroup, nullptr, L_TRUE));
            L_LGNextLGrouplikeId(pPageInfo->m_bodygroup, &insertAfter, &type, nullptr);
        }
        CObjectEditor editor(m_lastError);
        MoveAreaGroups(editor, toBody, pPageInfo->m_bodygroup, insertAfter);
        body->Release();
        DF_MUST(m_op, m_lastError, L_LGCloseLGroup(pPageInfo->m_bodygroup));
    }

    // The header lines' areas go to the front of the logical page and their area groups into the document header
    // group, which stands first in its article.
    void MoveToHeader(CDFPageRecord* pPageInfo, TObjPairStore& toHeader, DFIdSet& changedObjects)
    {
        if (toHeader.empty())
            return;
        m_formatter.SplitArea(pPageInfo, toHeader, changedObjects, pPageInfo->m_logicalPage, L_NULL_ID);
        DropGoneGroups(*pPageInfo);
        std::optional<HeldOpen> header;
        _ZS_OBJID tempId{};
        if (IsNullId(pPageInfo->m_headergroup))
        {
            if (IsNullId(pPageInfo->m_bodygroup))
            {
                // An untyped body group marks where the body goes.
                tempId = ArticleOf(pPageInfo->m_footergroup, toHeader);
                pPageInfo->m_bodygroup = DF_MUST_ADD(m_op, m_lastError, L_LARTInsertLGroup(tempId, L_NULL_ID));
                DF_MUST(m_op, m_lastError, L_LGCloseLGroup(pPageInfo->m_bodygroup));
            }
            else
                tempId = ArticleOf(pPageInfo->m_bodygroup, toHeader);
            pPageInfo->m_headergroup = DF_MUST_ADD(m_op, m_lastError, L_LARTInsertLGroup(tempId, L_NULL_ID));
            header.emplace(pPageInfo->m_headergroup, L_LGCloseLGroup);
            DF_MUST(m_op, m_lastError, L_LGSetType(pPageInfo->m_headergroup, L_GT_DOC_HEADER));
            DF_MUST(m_op, m_lastError, L_LGSetLevel(pPageInfo->m_headergroup, 0));
        }
        else
        {
            DF_MUST(m_op, m_lastError, L_LGOpenLGroup(pPageInfo->m_headergroup));
            header.emplace(pPageInfo->m_headergroup, L_LGCloseLGroup);
        }
        CObjectEditor editor(m_lastError);
        MoveAreaGroups(editor, toHeader, pPageInfo->m_headergroup, L_NULL_ID);
        header->Release();
        DF_MUST(m_op, m_lastError, L_LGCloseLGroup(pPageInfo->m_headergroup));
    }

    // The footer lines' areas follow the last object of the logical page, and their area groups go into the
    // document footer group, which stands last in its article.
    void MoveToFooter(CDFPageRecord* pPageInfo, TObjPairStore& toFooter, DFIdSet& changedObjects)
    {
        if (toFooter.empty())
            return;
        _ZS_OBJID tempId{};
        L_OBJTYPE objType{};
        DF_MUST(m_op, m_lastError, L_LPGInitArealikeIterator(pPageInfo->m_logicalPage, nullptr, L_TRUE));
        DF_MUST(m_op, m_lastError, L_LPGNextArealikeId(pPageInfo->m_logicalPage, &tempId, &objType, nullptr));
        m_formatter.SplitArea(pPageInfo, toFooter, changedObjects, pPageInfo->m_logicalPage, tempId);
        DropGoneGroups(*pPageInfo);
        std::optional<HeldOpen> footer;
        if (IsNullId(pPageInfo->m_footergroup))
        {
            if (IsNullId(pPageInfo->m_bodygroup))
            {
                tempId = ArticleOf(pPageInfo->m_headergroup, toFooter);
                pPageInfo->m_bodygroup = DF_MUST_ADD(m_op, m_lastError, L_LARTAddLGroup(tempId));
                DF_MUST(m_op, m_lastError, L_LGCloseLGroup(pPageInfo->m_bodygroup));
            }
            else
                tempId = ArticleOf(pPageInfo->m_bodygroup, toFooter);
            pPageInfo->m_footergroup = DF_MUST_ADD(m_op, m_lastError, L_LARTAddLGroup(tempId));
            footer.emplace(pPageInfo->m_footergroup, L_LGCloseLGroup);
            DF_MUST(m_op, m_lastError, L_LGSetType(pPageInfo->m_footergroup, L_GT_DOC_FOOTER));
            DF_MUST(m_op, m_lastError, L_LGSetLevel(pPageInfo->m_footergroup, 0));
        }
        else
        {
            DF_MUST(m_op, m_lastError, L_LGOpenLGroup(pPageInfo->m_footergroup));
            footer.emplace(pPageInfo->m_footergroup, L_LGCloseLGroup);
        }
        CObjectEditor editor(m_lastError);
        MoveAreaGroups(editor, toFooter, pPageInfo->m_footergroup, L_NULL_ID);
        footer->Release();
        DF_MUST(m_op, m_lastError, L_LGCloseLGroup(pPageInfo->m_footergroup));
    }

    // Each decided line gets one page-number field, over the lowest matched number in it, unless a field code of
    // the line covers part of that number already.
    void AddPageNumberFields(CDFPageRecord& page, const HeaderFooterPage& entry)
    {
        PageNumberRanges ranges;
        for (const PageNumber& number : entry.pageNumbers)
            ranges.insert({number.first, number.end});
        for (const _ZS_OBJID id : entry.paragraphs)
        {
            const CDFParaRecord* record = CandidateRecord(page, id);
            if (record == nullptr)
                continue;
            const auto* found = OverlappingRange(ranges, record->textRange);
            if (found == nullptr)
                continue;
            const L_COUNTRANGE r{found->first, found->second};
            const int32_t low = record->textRange.low;
            const CopiedPara temppara{id, L_NULL_ID};
            DF_MUST(m_op, m_lastError, L_LPOpenLPara(temppara.id));
            HeldOpen para(temppara.id, L_LPCloseLPara);
            DF_MUST(m_op, m_lastError, L_LPInitLFieldCodeIterator(temppara.id, nullptr, L_FALSE));
            bool covered = false;
            for (;;)
            {
                L_COUNTRANGE range{};
                _ZS_OBJID fieldCodeId{};
                DF_MUST(m_op, m_lastError, L_LPNextLFieldCode(temppara.id, &range, &fieldCodeId, nullptr));
                if (IsNullId(fieldCodeId))
                    break;
                range = {range.low + low, range.high + low};
                if (!IsRangeBefore(r, range) && !IsRangeBefore(range, r))
                {
                    covered = true;
                    break;
                }
            }
            if (!covered)
            {
                const L_COUNTRANGE fieldrange{r.low - low, r.high - low};
                const _ZS_OBJID fieldCodeId =
                    DF_MUST_ADD(m_op, m_lastError, L_LPAddLFieldCode(temppara.id, fieldrange));
                HeldOpen field(fieldCodeId, L_LFCCloseLFieldCode);
                DF_MUST(m_op, m_lastError, L_LFCSetType(fieldCodeId, L_FC_PAGENUMBER));
                field.Release();
                DF_MUST(m_op, m_lastError, L_LFCCloseLFieldCode(fieldCodeId));
            }
            para.Release();
            DF_MUST(m_op, m_lastError, L_LPCloseLPara(temppara.id));
        }
    }

    const DFOperation& m_op;
    CDocFormatter& m_formatter;
    _ZE_ERROR& m_lastError;
    bool m_isHeader;
};
} // namespace

void CDocFormatter::CreateDocHeaderFooter(HeaderFooterGroup& group, _ZS_OBJID physPageId, _ZS_OBJID logPageId,
                                          VimaShape& outline, _ZS_OBJID& docHeaderFooterArticle)
{
    DF_OPERATION(op, "CDocFormatter::CreateDocHeaderFooter()");
    if (group.pages.empty())
    {
        docHeaderFooterArticle = L_NULL_ID;
        op.End();
        return;
    }
    try
    {
        DocHeaderFooterBuilder builder(op, *this, group);
        bool modelDone = false;
        for (auto entry = group.pages.begin(); entry != group.pages.end(); ++entry)
        {
            const auto found = m_pages.find(entry->pageId);
            if (found == m_pages.end())
                continue;
            CDFPageRecord& page = found->second;
            if ((page.m_mode & DF_OPTION_HDRFTR) == 0)
                continue;
            PageMoves moves = SortLines(group.isHeader, *entry, page);
            // A page worked up before keeps its structure; only its lines' kinds follow the new decision.
            if ((page.m_pagestate & PAGESTATE_WORKED_UP) == 0)
                builder.RestructurePage(&page, moves, *entry);
            // The model is the first page to be formatted, else the last page when no header is taken over.
            const bool isModel = (!modelDone && (page.m_pagestate & PAGESTATE_TO_FORMAT) != 0) ||
                                 (std::next(entry) == group.pages.end() && IsNullId(docHeaderFooterArticle));
            if (!isModel)
                continue;
            modelDone = true;
            builder.CopyModelPage(page, *entry, physPageId, logPageId, outline, docHeaderFooterArticle);
        }
    }
    catch (const _ZE_ERROR&)
    {
        op.Warn("Zelto Error - Unable to put a HeaderFooter to Zelto error");
    }
    catch (...)
    {
        op.Warn("Internal Error - Unable to put a HeaderFooter to Zelto error");
    }
    op.End();
}
