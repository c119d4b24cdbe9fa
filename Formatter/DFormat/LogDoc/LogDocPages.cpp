// The pages of the logical document: ids in, page-header mirrors to the mirror's page operations, and the store
// failures those report turned into the formatter's errors. The cache's tables are not touched here: the caller
// takes a page out of the headers, footers, fonts and styles before it removes it.
#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include "Formatter/DFormat/LogDoc/LogDocOperation.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Physical/VimaPageHeader.h"

namespace
{
constexpr const char* PAGE_NOT_REGISTERED = "Can't found VimaPageHeaderPtr in the storage";
constexpr int AT_FRONT = 0;
constexpr int AT_END = -1;

// A page header that stands for no page: "at the front" to the mirror's page operations. Never registered and
// never a child.
VimaPtr NoPage()
{
    return VimaFactory::Create(VN_PAGEHEADER);
}
} // namespace

L_OBJID CLogDoc::InsertPageAndOpen(L_CONST_STREAMNAME streamname, L_OBJID insertPageId)
{
    LOGDOC_OPERATION(op, "CLogDoc::InsertPageAndOpen");
    if (IsNullId(insertPageId))
    {
        op.End();
        return InsertPageAndOpen(streamname, AT_FRONT);
    }
    const auto listed = m_pageIndex.find(insertPageId);
    if (listed == m_pageIndex.end())
    {
        op.End();
        return InsertPageAndOpen(streamname, AT_END);
    }
    const VimaPageHeaderPtr after = RegisteredPage(insertPageId);
    if (!after)
    {
        op.End();
        op.Warn(PAGE_NOT_REGISTERED);
        return InsertPageAndOpen(streamname, AT_END);
    }
    return RaisingStoreErrors(op, "Unable to Insert Page (after another one) to LogDoc",
                              [&]
                              {
                                  const VimaPageHeaderPtr page = InsertPage(after, streamname);
                                  m_pageIndex.emplace(page->m_ownID, page);
                                  return page->m_ownID;
                              });
}

L_OBJID CLogDoc::InsertPageAndOpen(L_CONST_STREAMNAME streamname, int position)
{
    LOGDOC_OPERATION(op, "L_OBJID CLogDoc::InsertPageAndOpen");
    return RaisingStoreErrors(op, "Unable to Insert Page to Logical Document",
                              [&]() -> L_OBJID
                              {
                                  VimaPageHeaderPtr page;
                                  if (position == AT_END)
                                      page = AddPage(streamname);
                                  else if (position == AT_FRONT)
                                      page = InsertPage(NoPage(), streamname);
                                  if (!page)
                                      return L_NULL_ID;
                                  m_pageIndex.emplace(page->m_ownID, page);
                                  return page->m_ownID;
                              });
}

void CLogDoc::RemovePage(L_OBJID pageId)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemovePage");
    const auto listed = m_pageIndex.find(pageId);
    if (listed == m_pageIndex.end())
    {
        op.End();
        op.Warn("Can't found pageID in the pagelist");
        return;
    }
    const VimaPageHeaderPtr page = RegisteredPage(pageId);
    if (!page)
        op.Raise(PAGE_NOT_REGISTERED);
    RaisingStoreErrors(op, "Unable to Delete Page from LogDoc",
                       [&]
                       {
                           VimaLogDoc::RemovePage(listed->second);
                           m_pageIndex.erase(listed);
                       });
}

void CLogDoc::ChangePageOrder(L_OBJID aPage1Id, L_OBJID aPage2Id)
{
    LOGDOC_OPERATION(op, "CLogDoc::ChangePageOrder(L_OBJID aPage1Id,L_OBJID aPage2Id )");
    const VimaPageHeaderPtr page1 = RegisteredPage(aPage1Id);
    const VimaPageHeaderPtr page2 = RegisteredPage(aPage2Id);
    if (!page1 || !page2)
        op.Raise(PAGE_NOT_REGISTERED);
    RaisingStoreErrors(op, "Unable to Change Page Order ", [&] { VimaLogDoc::ChangePageOrder(page1, page2); });
}

void CLogDoc::MovePage(L_OBJID aPage1Id, L_OBJID aPage2Id)
{
    LOGDOC_OPERATION(op, "CLogDoc::MovePage(L_OBJID aPage1Id,L_OBJID aPage2Id )");
    const VimaPageHeaderPtr page1 = RegisteredPage(aPage1Id);
    if (!page1)
        op.Raise(PAGE_NOT_REGISTERED);
    VimaPtr page2 = RegisteredPage(aPage2Id);
    // A page 2 that the document does not list moves page 1 to the front.
    if (!page2 || !m_pageIndex.contains(aPage2Id))
        page2 = NoPage();
    RaisingStoreErrors(op, "Unable to Move Page ", [&] { MovePageAfter(page1, page2); });
}
