#include "Vima/Document/VimaDHdrFooter.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Document/VimaDocDump.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaDHdrFooter)

namespace
{
const char* WhereVisibleName(int32_t where)
{
    switch (where)
    {
    case L_WHERE_FIRSTPAGE:
        return "  L_WHERE_FIRSTPAGE\n";
    case L_WHERE_ODDPAGE:
        return "  L_WHERE_ODDPAGE\n";
    case L_WHERE_EVENPAGE:
        return "  L_WHERE_EVENPAGE\n";
    case L_WHERE_EVERYWHERE:
        return "  L_WHERE_EVERYWHERE\n";
    default:
        return "";
    }
}
} // namespace

VimaDHdrFooter::VimaDHdrFooter(const VimaPtr& parent) : VimaNode(parent) {}

void VimaDHdrFooter::Load(VimaLoadFilter)
{
    if (IsNullId(m_ownID))
        return;
    DOC_MUST(L_DHFOpenHdrFooter(m_ownID));
    DOC_CLOSE_AT_END(close, L_DHFCloseHdrFooter);
    RegisterInPage();

    m_shape.Clear();
    _ZS_SHAPE shape{};
    DOC_MUST(L_DHFGetShape(m_ownID, &shape));
    m_shape = shape; // an own copy: the store's array is the store's
    DOC_MUST(L_DHFGetType(m_ownID, &m_hdrfooter));
    DOC_MUST(L_DHFGetLArticleId(m_ownID, &m_article));
    DOC_MUST(L_DHFGetWhereVisible(m_ownID, &m_wherevisible));

    // Loading again reflects the store again.
    m_pageIds.clear();
    m_storedPageIds.clear();
    if (!DOC_TRY(L_DHFInitLLogicalPageIterator(m_ownID, nullptr, L_FALSE)))
        return;
    DOC_WALK_IDS(l_lLogPageId, L_DHFNextLLogicalPageId(m_ownID, &l_lLogPageId, nullptr),
                 [&](_ZS_OBJID logicalPage)
                 {
                     _ZS_OBJID pageHDRId{};
                     // A logical page whose page header cannot be found is left out rather than filed as null.
                     if (DOC_TRY(L_LOGetParentId(logicalPage, &pageHDRId)) && !IsNullId(pageHDRId))
                     {
                         m_pageIds.insert(pageHDRId);
                         m_storedPageIds.insert(pageHDRId);
                     }
                 });
}

void VimaDHdrFooter::Save(_ZS_OBJID parentObjId, tagVN)
{
    if (IsNullId(m_ownID))
    {
        if (m_hdrfooter == L_HF_HEADER)
            DOC_ADD(m_ownID, L_DDAddHdr(parentObjId));
        else if (m_hdrfooter == L_HF_FOOTER)
            DOC_ADD(m_ownID, L_DDAddFooter(parentObjId));
        m_storedPageIds.clear();
        if (IsNullId(m_ownID))
            return;
    }
    else
        DOC_MUST(L_DHFOpenHdrFooter(m_ownID));
    DOC_CLOSE_AT_END(close, L_DHFCloseHdrFooter);
    RegisterInPage();

    DOC_MUST(L_DHFSetLArticleId(m_ownID, m_article));
    DOC_MUST(L_DHFSetWhereVisible(m_ownID, m_wherevisible));
    DOC_MUST(L_DHFSetShape(m_ownID, m_shape.AsStoreShape()));
    ReconcileIds(
        m_pageIds, m_storedPageIds, [this](_ZS_OBJID id) { LinkPage(id); }, [this](_ZS_OBJID id) { UnlinkPage(id); });
}

// A page whose logical page cannot be looked up is not linked: the call would name a stale or null id.
void VimaDHdrFooter::LinkPage(_ZS_OBJID pageHeaderId)
{
    _ZS_OBJID logicalPage{};
    if (DOC_TRY(L_PGGetLogicalPage(pageHeaderId, &logicalPage)) && !IsNullId(logicalPage))
        DOC_TRY(L_DHFAddLLogicalPage(m_ownID, logicalPage));
}

void VimaDHdrFooter::UnlinkPage(_ZS_OBJID pageHeaderId)
{
    _ZS_OBJID logicalPage{};
    if (DOC_TRY(L_PGGetLogicalPage(pageHeaderId, &logicalPage)) && !IsNullId(logicalPage))
        DOC_TRY(L_DHFDeleteLLogicalPageId(m_ownID, logicalPage));
}

void VimaDHdrFooter::DumpNode(FILE* file)
{
    std::fprintf(file, " VimaDHdrFooter\n");
    DumpParentLine(file, *this);
    DumpIdLine(file, m_ownID);
    std::fprintf(file, "  ArtcileId   : ");
    DumpIdLine(file, m_article);
    std::fprintf(file, "  WhereVisible   : ");
    std::fprintf(file, "%s", WhereVisibleName(m_wherevisible));
    std::fprintf(file, "  Logical Pages   : \n");
    for (const _ZS_OBJID& id : m_pageIds)
        DumpIdLine(file, id);
}
