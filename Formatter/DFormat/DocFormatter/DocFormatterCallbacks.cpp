// The reader callbacks: what the store readers find on a page goes into its record.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

#include <utility>

namespace
{
bool IsHeaderOrFooterKind(int type)
{
    return type == L_GT_HEADER || type == L_GT_FOOTER || type == L_GT_DOC_HEADER || type == L_GT_DOC_FOOTER ||
           type == L_GT_PAGE_HEADER || type == L_GT_PAGE_FOOTER;
}

// Runs the change on the page's record; a page the map does not hold records nothing.
template <class Change>
void OnPage(CDocFormatter& formatter, _ZS_OBJID pageId, const char* name, Change&& change)
{
    DF_OPERATION(op, name);
    if (CDFPageRecord* page = formatter.FindPageRecord(pageId))
        change(*page);
    op.End();
}
} // namespace

void CDocFormatter::AddInterestGroup(_ZS_OBJID pageId, _ZS_OBJID groupId, int groupType)
{
    OnPage(*this, pageId, "CDocFormatter::AddInterestGroup",
           [&](CDFPageRecord& page)
           {
               if (groupType == L_GT_BODY)
                   page.m_bodygroup = groupId;
               else if (groupType == L_GT_DOC_HEADER)
                   page.m_headergroup = groupId;
               else if (groupType == L_GT_DOC_FOOTER)
                   page.m_footergroup = groupId;
           });
}

void CDocFormatter::AddPageArticle(_ZS_OBJID pageId, _ZS_OBJID articleId)
{
    OnPage(*this, pageId, "CDocFormatter::AddPageArticle(const L_OBJID\tpageId,const L_OBJID articleId)",
           [&](CDFPageRecord& page) { page.m_articles.Add(articleId); });
}

void CDocFormatter::AddFont(_ZS_OBJID pageId, _ZS_OBJID fontId)
{
    OnPage(*this, pageId, "CDocFormatter::AddFont(const L_OBJID\tpageId,const L_OBJID fontId)",
           [&](CDFPageRecord& page) { page.m_fonts.push_back(fontId); });
}

void CDocFormatter::AddCharStyle(_ZS_OBJID pageId, _ZS_OBJID charStyleId)
{
    OnPage(*this, pageId, "CDocFormatter::AddCharStyle(const L_OBJID\tpageId,const L_OBJID charStyleId)",
           [&](CDFPageRecord& page) { page.m_charStyles.push_back(charStyleId); });
}

void CDocFormatter::AddParaStyle(_ZS_OBJID pageId, _ZS_OBJID paraStyleId, int textLength)
{
    OnPage(*this, pageId, "CDocFormatter::AddParaStyle",
           [&](CDFPageRecord& page) { page.m_paraStyleTextLength[paraStyleId] += textLength; });
}

void CDocFormatter::AddMColumn(_ZS_OBJID pageId, _ZS_OBJID mcolumnId, _ZS_OBJID /*parentId*/)
{
    OnPage(*this, pageId, "CDocFormatter::AddMColumn",
           [&](CDFPageRecord& page)
           {
               CDFMColumnRecord record;
               record.objId = mcolumnId;
               page.m_mcolumns.push_back(std::move(record));
           });
}

// Only columns of a recorded multi-column are kept; the latest multi-column of that id wins.
void CDocFormatter::AddColumn(_ZS_OBJID pageId, _ZS_OBJID columnId, _ZS_OBJID parentId)
{
    OnPage(*this, pageId, "CDocFormatter::AddColumn",
           [&](CDFPageRecord& page)
           {
               CDFMColumnRecord* latest = nullptr;
               for (CDFMColumnRecord& mcolumn : page.m_mcolumns)
                   if (ObjIdEqual(mcolumn.objId, parentId))
                       latest = &mcolumn;
               if (latest == nullptr)
                   return;
               CDFColumnRecord record;
               record.objId = columnId;
               latest->columns.push_back(std::move(record));
           });
}

// Only areas of a recorded column are kept; the latest column of that id wins.
void CDocFormatter::AddArea(_ZS_OBJID pageId, _ZS_OBJID areaId, _ZS_OBJID parentId)
{
    OnPage(*this, pageId, "CDocFormatter::AddArea",
           [&](CDFPageRecord& page)
           {
               CDFColumnRecord* latest = nullptr;
               for (CDFMColumnRecord& mcolumn : page.m_mcolumns)
                   for (CDFColumnRecord& column : mcolumn.columns)
                       if (ObjIdEqual(column.objId, parentId))
                           latest = &column;
               if (latest != nullptr)
                   latest->areas.push_back(areaId);
           });
}

namespace
{
// Files a copy of the paragraph's record with the header or footer paragraphs, read first when the page does
// not hold it yet. A copy whose type is of neither kind takes the default type.
template <class Reader>
void FileHdrFtrParagraph(CDFPageRecord& page, CDFParaList& list, _ZS_OBJID paraId, int defaultType, Reader&& read)
{
    auto found = page.m_paragraphs.Find(paraId);
    if (found == page.m_paragraphs.end())
    {
        read();
        found = page.m_paragraphs.Find(paraId);
        if (found == page.m_paragraphs.end())
            return;
    }
    CDFParaRecord copy = *found;
    if (!IsHeaderOrFooterKind(copy.groupType))
        copy.groupType = defaultType;
    list.FindOrAdd(std::move(copy));
}
} // namespace

void CDocFormatter::AddHeaderParagraph(_ZS_OBJID pageId, _ZS_OBJID paraId, _ZS_OBJID groupId)
{
    OnPage(*this, pageId, "CDocFormatter::AddHeaderParagraph",
           [&](CDFPageRecord& page)
           {
               FileHdrFtrParagraph(page, page.m_headerParas, paraId, L_GT_DOC_HEADER,
                                   [&] { AddParagraph(pageId, paraId, groupId, L_GT_DOC_HEADER); });
           });
}

void CDocFormatter::AddFooterParagraph(_ZS_OBJID pageId, _ZS_OBJID paraId, _ZS_OBJID groupId)
{
    OnPage(*this, pageId, "CDocFormatter::AddFooterParagraph",
           [&](CDFPageRecord& page)
           {
               FileHdrFtrParagraph(page, page.m_footerParas, paraId, L_GT_DOC_FOOTER,
                                   [&] { AddParagraph(pageId, paraId, groupId, L_GT_DOC_FOOTER); });
           });
}

void CDocFormatter::AddCrossRef(_ZS_OBJID /*pageId*/, _ZS_OBJID /*crossRefId*/, const TExternalReference& /*ref*/) {}
