// Pages changing places: the logical document reorders pages and articles; the formatter forces the pages whose
// document headers and footers may change, opens them, and numbers its pages anew.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

namespace
{
std::map<_ZS_OBJID, uint32_t, ObjIdOrder> ModesOf(const DFPageMap& pages)
{
    std::map<_ZS_OBJID, uint32_t, ObjIdOrder> modes;
    for (const auto& [id, page] : pages)
        modes.emplace(id, page.m_mode);
    return modes;
}
} // namespace

// A page forced here is opened here, so that the format run that follows finds it open.
void CDocFormatter::OpenForcedPages(const std::map<_ZS_OBJID, uint32_t, ObjIdOrder>& modesBefore)
{
    for (const auto& [id, page] : m_pages)
    {
        const auto before = modesBefore.find(id);
        if (page.m_mode != 0 && (before == modesBefore.end() || before->second != page.m_mode))
            OpenPage(id);
    }
}

void CDocFormatter::ChangePageOrder(_ZS_OBJID page1, _ZS_OBJID page2)
{
    DF_OPERATION(op, "CDocFormatter::ChangePageOrder(const L_OBJID page1 , const L_OBJID page2)");
    if (!m_pages.contains(page1))
    {
        op.End();
        return;
    }
    const auto modesBefore = ModesOf(m_pages);
    FindRelativePages(page1, TObjIdStore(), m_options);
    if (!m_pages.contains(page2))
    {
        OpenForcedPages(modesBefore);
        op.End();
        return;
    }
    FindRelativePages(page2, TObjIdStore(), m_options);
    m_logDoc->ChangePageOrder(page1, page2);
    UpdatePageList();
    OpenForcedPages(modesBefore);
    op.End();
}

void CDocFormatter::MovePage(_ZS_OBJID page1, _ZS_OBJID page2)
{
    DF_OPERATION(op, "CDocFormatter::MovePage(const L_OBJID page1 , const L_OBJID page2)");
    const auto modesBefore = ModesOf(m_pages);
    if (m_pages.contains(page1))
        FindRelativePages(page1, TObjIdStore(), m_options);
    if (m_pages.contains(page2))
        FindRelativePages(page2, TObjIdStore(), m_options);
    m_logDoc->MovePage(page1, page2);
    UpdatePageList();
    OpenForcedPages(modesBefore);
    op.End();
}
