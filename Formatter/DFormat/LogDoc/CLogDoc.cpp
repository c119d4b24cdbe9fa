#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include "Formatter/DFormat/LogDoc/LogDocOperation.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <iterator>

PageOrder::PageOrder(const std::list<VimaPageHeaderPtr>& pages)
{
    ids.reserve(pages.size());
    for (const VimaPageHeaderPtr& page : pages)
    {
        place.emplace(page->m_ownID, ids.size());
        ids.push_back(page->m_ownID);
    }
}

CLogDoc::CLogDoc(const VimaPtr& parent)
    : VimaLogDoc(parent), m_paraAttrByStyle(TablePool()), m_dParaStyleByLId(TablePool()),
      m_dCharStyleByLId(TablePool()), m_dFontByLId(TablePool()), m_paraAttrEntries(TablePool()),
      m_pageIndex(TablePool())
{
    SetLogDocId(L_NULL_ID, L_NULL_ID);
}

VimaTypedPtr<CLogDoc> CLogDoc::Create(L_OBJID storageID, L_OBJID logDoc, VimaObjectRegistry* registry)
{
    VimaTypedPtr<CLogDoc> document(new CLogDoc(VimaPtr()));
    document->SetLogDocId(storageID, logDoc);
    document->SetRegistry(registry);
    return document;
}

CLogDoc::~CLogDoc()
{
    LOGDOC_OPERATION(op, "CLogDoc::~CLogDoc()");
    // The tables are torn down next, and their pool goes with the document.
    TablePool()->Close();
    if (m_openState != OpenState::Open)
        return;
    // Nothing leaves a destructor: a failing close is a warning.
    try
    {
        CloseLogDoc();
    }
    catch (...)
    {
        op.Warn("Destructor Error !!!!!");
    }
}

void CLogDoc::SetLogDocId(L_OBJID storageID, L_OBJID logDoc)
{
    LOGDOC_OPERATION(op, "CLogDoc::SetLogDocId(L_OBJID storageID , L_OBJID logDoc )");
    m_ownID = logDoc;
    m_storageId = storageID;
}

// A second open or close is the caller's nesting, not a store operation.
void CLogDoc::OpenLogDoc()
{
    if (m_openState == OpenState::Open)
        return;
    const _ZE_ERROR result = L_DDOpenDLogicalDocument(m_ownID);
    if (result != ZE_OK)
    {
        L_NewError(DF_LOG_MODULE, __FILE__, __LINE__, "L_DDOpenDLogicalDocument( m_ownID )", result, L_NULL_ID,
                   DF_LOG_INDENT);
        throw result;
    }
    m_openState = OpenState::Open;
}

void CLogDoc::CloseLogDoc()
{
    if (m_openState == OpenState::Closed)
        return;
    const _ZE_ERROR result = L_DDCloseDLogicalDocument(m_ownID);
    if (result != ZE_OK)
    {
        L_NewError(DF_LOG_MODULE, __FILE__, __LINE__, "L_DDCloseDLogicalDocument( m_ownID )", result, L_NULL_ID,
                   DF_LOG_INDENT);
        throw result;
    }
    m_openState = OpenState::Closed;
}

void CLogDoc::ClearObjectIds()
{
    VimaLogDoc::ClearObjectIds();
    m_pageHdrFtrIds.clear();
    m_hdrFtrByArticle.clear();
    m_paraAttrEntries.clear();
    m_paraAttrByStyle.clear();
    m_lastFiled.reset();
    m_dParaStyleByLId.clear();
    m_dParaStyleByValue.clear();
    m_dCharStyleByLId.clear();
    m_dCharStyleByValue.clear();
    m_dFontByLId.clear();
    m_dFontByValue.clear();
    m_charStyleNames.clear();
    m_paraStyleNames.clear();
    m_charStyleCounter = 1;
    m_paraStyleCounter = 1;
    m_pageIndex.clear();
}

void CLogDoc::IndexPages()
{
    m_pageIndex.clear();
    for (const VimaPageHeaderPtr& page : m_pages)
        m_pageIndex.emplace(page->m_ownID, page);
}

VimaPageHeaderPtr CLogDoc::RegisteredPage(L_OBJID pageId) const
{
    return m_registry && !IsNullId(pageId) ? VimaPageHeaderPtr(m_registry->Find(pageId)) : VimaPageHeaderPtr();
}

// An entry goes behind the others of its style. Attributes come in runs of one style, so the entry filed last,
// which is the last of its style, shows where the next of that style goes without a search from the root.
void CLogDoc::FileParaAttr(const VimaDParaAttrPtr& attr)
{
    const bool behindLast = m_lastFiled && (*m_lastFiled)->first == attr->m_paraStyle;
    const auto entry = behindLast ? m_paraAttrByStyle.emplace_hint(std::next(*m_lastFiled), attr->m_paraStyle, attr)
                                  : m_paraAttrByStyle.emplace(attr->m_paraStyle, attr);
    m_paraAttrEntries[attr.Get()] = entry;
    m_lastFiled = entry;
}

// Takes the attribute's entry out of m_paraAttrByStyle; false when it had none.
bool CLogDoc::UnfileParaAttr(const VimaDParaAttr* attr)
{
    const auto it = m_paraAttrEntries.find(attr);
    if (it == m_paraAttrEntries.end())
        return false;
    if (m_lastFiled == it->second)
        m_lastFiled.reset();
    m_paraAttrByStyle.erase(it->second);
    m_paraAttrEntries.erase(it);
    return true;
}
