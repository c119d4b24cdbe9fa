// The readers of a page's articles, groups, tables, cells, paragraphs, cross references and containers.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFReader.h"
#include "Formatter/DFormat/DocFormatter/DFReaderWalk.h"

namespace
{
// Group types of the kinds that lie in a header or a footer.
bool IsHeaderKind(int type)
{
    // The three header kinds are alike for paragraphs and tables, but only L_GT_DOC_HEADER is also
    // reported through AddInterestGroup.
    return type == L_GT_HEADER || type == L_GT_DOC_HEADER || type == L_GT_PAGE_HEADER;
}
bool IsFooterKind(int type)
{
    return type == L_GT_FOOTER || type == L_GT_DOC_FOOTER || type == L_GT_PAGE_FOOTER;
}
} // namespace

// ---- Article ------------------------------------------------------------------------------------------------

void CDFReaderArticle::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LARTOpenLArticle(m_objID)); });
}
void CDFReaderArticle::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LARTCloseLArticle(m_objID)); });
}

void CDFReaderArticle::Read()
{
    DF_OPERATION(op, "CDFReaderArticle::Read()");
    // A throw inside this walk ends it with a warning, so the groups filed before it stay filed. A
    // nested reader guards its own Read, so a failure in a child's walk does not stop this one.
    GuardedWalk(
        op,
        [&]
        {
            _ZS_OBJID grouplikeId{};
            L_OBJTYPE objType = L_OT_NONE;
            // The calls share no iterator handle, only m_objID, so Init has to come before the
            // first Next. An article without children yields a null id at once and the loop body
            // never runs.
            DF_MUST(op, m_lastError, L_LARTInitLGrouplikeIterator(m_objID, nullptr, L_FALSE));
            DF_MUST(op, m_lastError, L_LARTNextLGrouplikeId(m_objID, &grouplikeId, &objType, nullptr));
            while (!IsNullId(grouplikeId))
            {
                // Nested articles are walked on the spot, depth first, under the same page id.
                // Objects that are neither articles nor groups are passed over.
                if (objType == L_OT_LARTICLE)
                    CDFReaderArticle(m_formatter, grouplikeId, m_pageID).Process();
                else if (objType == L_OT_LGROUP)
                    CDFReaderGroup(m_formatter, grouplikeId, m_pageID, 0).Process();
                // This step also runs for the skipped types; were it tied to the branches above,
                // an object of another type would keep the loop on the same id for ever.
                DF_MUST(op, m_lastError, L_LARTNextLGrouplikeId(m_objID, &grouplikeId, &objType, nullptr));
            }
        },
        "Intrenal Error !");
    // Reached after a broken walk as well, since GuardedWalk turns the exception into a warning.
    op.End();
}

void CDFReaderArticle::Work()
{
    // AddPageArticle looks the page up by this id and records nothing when the formatter holds no
    // record for it.
    m_formatter->AddPageArticle(m_pageID, m_objID);
}

// ---- Group --------------------------------------------------------------------------------------------------

void CDFReaderGroup::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LGOpenLGroup(m_objID)); });
}
void CDFReaderGroup::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LGCloseLGroup(m_objID)); });
}

// A group of the body, header or footer kinds governs the paragraphs below it; any other keeps the type it
// inherited. A table outside headers and footers hands its paragraphs over as ungrouped table paragraphs.
void CDFReaderGroup::Read()
{
    DF_OPERATION(op, "CDFReaderGroup::Read()");
    GuardedWalk(op,
                [&]
                {
                    // The type has to be known before the children are walked, because they
                    // receive m_groupType. If it cannot be read, the walk ends here and none of
                    // the group's children are handled.
                    int32_t l_grouptype = 0;
                    DF_MUST(op, m_lastError, L_LGGetType(m_objID, &l_grouptype));
                    // These three kinds have a slot of their own in the page record. Each slot
                    // holds one id, so a second body group on the same page replaces the first.
                    if (l_grouptype == L_GT_BODY || l_grouptype == L_GT_DOC_HEADER || l_grouptype == L_GT_DOC_FOOTER)
                    {
                        m_formatter->AddInterestGroup(m_pageID, m_objID, l_grouptype);
                        // Overwriting the inherited type affects the whole subtree. A body group
                        // inside a L_GT_DOC_HEADER group turns its paragraphs into body
                        // paragraphs, while a group of some other type there leaves them header
                        // paragraphs.
                        m_groupType = l_grouptype;
                    }
                    else if (IsHeaderKind(l_grouptype) || IsFooterKind(l_grouptype))
                        m_groupType = l_grouptype;

                    _ZS_OBJID grouplikeId{};
                    L_OBJTYPE objType = L_OT_NONE;
                    DF_MUST(op, m_lastError, L_LGInitLGrouplikeIterator(m_objID, nullptr, L_FALSE));
                    DF_MUST(op, m_lastError, L_LGNextLGrouplikeId(m_objID, &grouplikeId, &objType, nullptr));
                    while (!IsNullId(grouplikeId))
                    {
                        // A subgroup inherits only the type, but a paragraph also gets m_objID as
                        // its group. Its group id is therefore that of the nearest enclosing
                        // group, even when the type came from a group further up.
                        if (objType == L_OT_LGROUP)
                            CDFReaderGroup(m_formatter, grouplikeId, m_pageID, m_groupType).Process();
                        else if (objType == L_OT_LPARA)
                            CDFReaderParagraph(m_formatter, grouplikeId, m_pageID, m_objID, m_groupType).Process();
                        else if (objType == L_OT_LTABLE)
                        {
                            // Under L_GT_PAGE_FOOTER the table passes that type on and its
                            // paragraphs are filed with the footer. Under L_GT_BODY it passes
                            // L_GT_UNGROUPED_TABLE, and CDFReaderParagraph::Work then replaces the
                            // group id with L_NULL_ID.
                            const bool framed = IsHeaderKind(m_groupType) || IsFooterKind(m_groupType);
                            CDFReaderTable(m_formatter, grouplikeId, m_pageID, m_objID,
                                           framed ? m_groupType : L_GT_UNGROUPED_TABLE)
                                .Process();
                        }
                        // Fetched after the child has been processed in full, so paragraphs reach
                        // the formatter in the order in which the group lists its children.
                        DF_MUST(op, m_lastError, L_LGNextLGrouplikeId(m_objID, &grouplikeId, &objType, nullptr));
                    }
                });
    op.End();
}

// ---- Table and cell -----------------------------------------------------------------------------------------

void CDFReaderTable::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LTOpenLTable(m_objID)); });
}
void CDFReaderTable::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LTCloseLTable(m_objID)); });
}

void CDFReaderTable::Read()
{
    DF_OPERATION(op, "CDFReaderTable::Read()");
    GuardedWalk(op,
                [&]
                {
                    _ZS_OBJID cellId{};
                    // Unlike the group's iterator, this one reports no object type, so every id it
                    // yields is taken as a cell.
                    DF_MUST(op, m_lastError, L_LTInitLCellIterator(m_objID));
                    DF_MUST(op, m_lastError, L_LTNextLCell(m_objID, &cellId));
                    while (!IsNullId(cellId))
                    {
                        // Group id and type go through the cell unchanged. The id is passed even
                        // for an ungrouped table; it is dropped only when the paragraph is filed.
                        CDFReaderCell(m_formatter, cellId, m_pageID, m_groupID, m_groupType).Process();
                        DF_MUST(op, m_lastError, L_LTNextLCell(m_objID, &cellId));
                    }
                });
    op.End();
}

void CDFReaderCell::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LCOpenLCell(m_objID)); });
}
void CDFReaderCell::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LCCloseLCell(m_objID)); });
}

void CDFReaderCell::Read()
{
    DF_OPERATION(op, "CDFReaderCell::Read()");
    GuardedWalk(op,
                [&]
                {
                    // Only paragraphs are followed. Any other object in the cell is stepped over,
                    // and its content is not handed to the formatter from here.
                    _ZS_OBJID paraId{};
                    L_OBJTYPE objType = L_OT_NONE;
                    DF_MUST(op, m_lastError, L_LCInitLParalikeIterator(m_objID, nullptr, L_FALSE));
                    DF_MUST(op, m_lastError, L_LCNextLParalikeId(m_objID, &paraId, &objType, nullptr));
                    while (!IsNullId(paraId))
                    {
                        if (objType == L_OT_LPARA)
                            CDFReaderParagraph(m_formatter, paraId, m_pageID, m_groupID, m_groupType).Process();
                        // Must stay outside the type test, so that an object that is not a
                        // paragraph is still stepped past.
                        DF_MUST(op, m_lastError, L_LCNextLParalikeId(m_objID, &paraId, &objType, nullptr));
                    }
                });
    op.End();
}

// ---- Paragraph and cross reference --------------------------------------------------------------------------

void CDFReaderParagraph::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LPOpenLPara(m_objID)); });
}
void CDFReaderParagraph::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LPCloseLPara(m_objID)); });
}

void CDFReaderParagraph::Read()
{
    DF_OPERATION(op, "CDFReaderParagraph::Read()");
    GuardedWalk(op,
                [&]
                {
                    L_COUNTRANGE range{};
                    _ZS_OBJID crossRefId{};
                    // Walks the cross references inside the paragraph. The paragraph itself is
                    // filed by Work, so a failure in this walk does not undo or replace that step.
                    DF_MUST(op, m_lastError, L_LPInitLCrossRefIterator(m_objID, nullptr, L_FALSE));
                    DF_MUST(op, m_lastError, L_LPNextLCrossRefId(m_objID, &range, &crossRefId, nullptr));
                    while (!IsNullId(crossRefId))
                    {
                        // The cross reference gets the page id but neither the paragraph's id nor
                        // its group, so AddCrossRef cannot tell from its arguments which paragraph
                        // it came from.
                        CDFReaderCrossRef(m_formatter, crossRefId, m_pageID).Process();
                        DF_MUST(op, m_lastError, L_LPNextLCrossRefId(m_objID, &range, &crossRefId, nullptr));
                    }
                });
    op.End();
}

// A header or footer paragraph is also filed with its page's header or footer paragraphs.
void CDFReaderParagraph::Work()
{
    DF_OPERATION(op, "CDFReaderParagraph::Work()");
    GuardedWalk(op,
                [&]
                {
                    // Both ungrouped types are filed without a group, whatever m_groupID holds.
                    // The return leaves only the lambda, so op.End() below still runs.
                    if (m_groupType == L_GT_UNGROUPED || m_groupType == L_GT_UNGROUPED_TABLE)
                    {
                        m_formatter->AddParagraph(m_pageID, m_objID, L_NULL_ID, m_groupType);
                        return;
                    }
                    // This comes before the header and footer calls because those look the
                    // paragraph up among the page's records and, if it is missing, add it
                    // themselves as L_GT_DOC_HEADER or L_GT_DOC_FOOTER. Coming first, it hands
                    // over a L_GT_PAGE_HEADER paragraph under its own type.
                    m_formatter->AddParagraph(m_pageID, m_objID, m_groupID, m_groupType);
                    // No type is of both kinds, so a paragraph goes to one of the two lists at
                    // most. A body paragraph goes to neither.
                    if (IsHeaderKind(m_groupType))
                        m_formatter->AddHeaderParagraph(m_pageID, m_objID, m_groupID);
                    else if (IsFooterKind(m_groupType))
                        m_formatter->AddFooterParagraph(m_pageID, m_objID, m_groupID);
                });
    op.End();
}

void CDFReaderCrossRef::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LCROpenLCrossRef(m_objID)); });
}
void CDFReaderCrossRef::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LCRCloseLCrossRef(m_objID)); });
}

void CDFReaderCrossRef::Work()
{
    DF_OPERATION(op, "CDFReaderCrossRef::Work()");
    GuardedWalk(op,
                [&]
                {
                    TExternalReference ref;
                    // The range is required: if it cannot be read, the cross reference is not
                    // handed over at all.
                    DF_MUST(op, m_lastError, L_LCRGetRange(m_objID, &ref.textRange));
                    const char16_t* url = nullptr;
                    DF_MUST(op, m_lastError, L_LCRGetURL(m_objID, &url));
                    // The URL is optional. With a null pointer ref.url keeps the value it was
                    // built with, and the reference is still handed over with its range.
                    if (url)
                        ref.url = url;
                    m_formatter->AddCrossRef(m_pageID, m_objID, ref);
                });
    op.End();
}

// ---- Containers ---------------------------------------------------------------------------------------------

void CDFReaderMColumn::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LMCOLOpenLMultiColumn(m_objID)); });
}
void CDFReaderMColumn::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LMCOLCloseLMultiColumn(m_objID)); });
}

void CDFReaderMColumn::Read()
{
    DF_OPERATION(op, "CDFReaderMColumn::Read()");
    GuardedWalk(op,
                [&]
                {
                    // The multi-column must be recorded before its columns are read, because
                    // AddColumn searches the page's multi-columns for the parent id and drops a
                    // column whose parent it does not find. If the walk below fails, the record
                    // remains with the columns found so far.
                    m_formatter->AddMColumn(m_pageID, m_objID, m_parentID);
                    _ZS_OBJID areaId{};
                    L_OBJTYPE objType = L_OT_NONE;
                    DF_MUST(op, m_lastError, L_LMCOLInitLArealikeIterator(m_objID, nullptr, L_FALSE));
                    DF_MUST(op, m_lastError, L_LMCOLNextLArealikeId(m_objID, &areaId, &objType, nullptr));
                    while (!IsNullId(areaId))
                    {
                        // m_objID becomes the column's parent id, the key by which AddColumn finds
                        // the record just made.
                        if (objType == L_OT_LCOLUMN)
                            CDFReaderColumn(m_formatter, areaId, m_pageID, m_objID).Process();
                        DF_MUST(op, m_lastError, L_LMCOLNextLArealikeId(m_objID, &areaId, &objType, nullptr));
                    }
                });
    op.End();
}

void CDFReaderColumn::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LCOLOpenLColumn(m_objID)); });
}
void CDFReaderColumn::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LCOLCloseLColumn(m_objID)); });
}

void CDFReaderColumn::Read()
{
    DF_OPERATION(op, "CDFReaderColumn::Read()");
    GuardedWalk(op,
                [&]
                {
                    // Recorded before the areas for the same reason: AddArea drops an area whose
                    // column is not there yet. A column whose own parent is not a recorded
                    // multi-column is dropped, and its areas then find no column either.
                    m_formatter->AddColumn(m_pageID, m_objID, m_parentID);
                    _ZS_OBJID areaId{};
                    L_OBJTYPE objType = L_OT_NONE;
                    DF_MUST(op, m_lastError, L_LCOLInitLAreaIterator(m_objID, nullptr, L_FALSE));
                    DF_MUST(op, m_lastError, L_LCOLNextLAreaId(m_objID, &areaId, &objType, nullptr));
                    while (!IsNullId(areaId))
                    {
                        // Areas are leaves of this walk. Their reader files the id and does not
                        // descend into the paragraphs, pictures or tables they contain.
                        if (objType == L_OT_LAREA)
                            CDFReaderArea(m_formatter, areaId, m_pageID, m_objID).Process();
                        DF_MUST(op, m_lastError, L_LCOLNextLAreaId(m_objID, &areaId, &objType, nullptr));
                    }
                });
    op.End();
}

void CDFReaderFramed::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LFROpenLFramed(m_objID)); });
}
void CDFReaderFramed::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LFRCloseLFramed(m_objID)); });
}

void CDFReaderFramed::Read()
{
    DF_OPERATION(op, "CDFReaderFramed::Read()");
    GuardedWalk(op,
                [&]
                {
                    // The frame adds no record of its own; it only leads to the containers inside
                    // it, and frames within frames are followed by recursion.
                    _ZS_OBJID areaId{};
                    L_OBJTYPE objType = L_OT_NONE;
                    DF_MUST(op, m_lastError, L_LFRInitLArealikeIterator(m_objID, nullptr, L_FALSE));
                    DF_MUST(op, m_lastError, L_LFRNextLArealikeId(m_objID, &areaId, &objType, nullptr));
                    while (!IsNullId(areaId))
                    {
                        // The children get the frame's id as parent. AddArea looks for a column of
                        // that id and AddColumn for a multi-column, so areas and columns lying
                        // directly in a frame are kept only on such a match; a multi-column is
                        // recorded whatever its parent.
                        if (objType == L_OT_LAREA)
                            CDFReaderArea(m_formatter, areaId, m_pageID, m_objID).Process();
                        else if (objType == L_OT_LCOLUMN)
                            CDFReaderColumn(m_formatter, areaId, m_pageID, m_objID).Process();
                        else if (objType == L_OT_LFRAMED)
                            CDFReaderFramed(m_formatter, areaId, m_pageID, m_objID).Process();
                        else if (objType == L_OT_LMULTICOLUMN)
                            CDFReaderMColumn(m_formatter, areaId, m_pageID, m_objID).Process();
                        // Advances after every child, known type or not, until the null id that
                        // ends the list.
                        DF_MUST(op, m_lastError, L_LFRNextLArealikeId(m_objID, &areaId, &objType, nullptr));
                    }
                });
    op.End();
}

void CDFReaderArea::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_LAOpenLArea(m_objID)); });
}
void CDFReaderArea::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_LACloseLArea(m_objID)); });
}

void CDFReaderArea::Work()
{
    // The owning column is already recorded here, since its Read files it before starting this
    // reader. BuildColumnInfo later opens the area again by this id to measure its content.
    m_formatter->AddArea(m_pageID, m_objID, m_parentID);
}
