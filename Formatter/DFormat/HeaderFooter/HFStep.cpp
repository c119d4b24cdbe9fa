// The document formatter's header/footer step: the candidate lines of the pages that take part go to the
// consolidation, and each group it finds is cut into runs of pages, each of which gets its document header
// (footer) rebuilt on the virtual page and recorded in the logical document.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/Editing/EditStep.h"
#include "Formatter/DFormat/HeaderFooter/HFBodyLines.h"
#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"
#include "Formatter/DFormat/HeaderFooter/HFLineKinds.h"
#include "Formatter/DFormat/HeaderFooter/HFPageRuns.h"

#include <list>
#include <map>
#include <set>
#include <vector>

namespace
{
constexpr const char* STEP_NAME = "CDocFormatter::FormatHeaderFooter()";
// The share of the progress that the consolidation spends.
constexpr int CONSOLIDATION_PROGRESS_SPAN = 30;
// Store codes from this one on are the formatters' own failures, passed on like a stop.
constexpr int FIRST_PASSED_ON_CODE = 38;

bool TakesPart(const CDFPageRecord& page)
{
    return (page.m_mode & DF_OPTION_HDRFTR) != 0;
}

CDFParaList& LinesOf(CDFPageRecord& page, bool header)
{
    return header ? page.m_headerParas : page.m_footerParas;
}

// The possible lines of a worked-up page, taken off it while the consolidation runs: such a page offers only
// the lines of its present document header and footer. Put back behind the marked lines.
struct SetAsideLines
{
    _ZS_OBJID pageId{};
    CDFParaList header;
    CDFParaList footer;
};

void MovePossibleLines(CDFParaList& from, CDFParaList& to)
{
    for (auto it = from.begin(); it != from.end();)
    {
        if (IsMarkedLine(*it))
        {
            ++it;
            continue;
        }
        to.Add(*it);
        it = from.Erase(it);
    }
}

void PutBack(std::list<SetAsideLines>& setAside, DFPageMap& pages)
{
    for (const SetAsideLines& lines : setAside)
    {
        const auto found = pages.find(lines.pageId);
        if (found == pages.end())
            continue;
        for (const CDFParaRecord& line : lines.header)
            found->second.m_headerParas.FindOrAdd(line);
        for (const CDFParaRecord& line : lines.footer)
            found->second.m_footerParas.FindOrAdd(line);
    }
    setAside.clear();
}

// Whether the page's marked lines of the side are exactly the group page's lines.
bool IsPresentHeader(const CDFParaList& lines, HeaderFooterPage& groupPage)
{
    size_t marked = 0;
    for (const CDFParaRecord& line : lines)
    {
        if (!IsMarkedLine(line))
            continue;
        if (groupPage.paragraphs.Find(line.id) == groupPage.paragraphs.end())
            return false;
        ++marked;
    }
    return marked == groupPage.paragraphs.size();
}

_ZS_OBJID PresentArticle(CDocFormatter& formatter, _ZS_OBJID pageId, bool header)
{
    return header ? formatter.m_logDoc->GetPageHeader(pageId) : formatter.m_logDoc->GetPageFooter(pageId);
}

void Detach(CDocFormatter& formatter, _ZS_OBJID pageId, _ZS_OBJID physPageId, bool header)
{
    if (header)
        formatter.RemoveDocHeader(pageId, physPageId);
    else
        formatter.RemoveDocFooter(pageId, physPageId);
}

// The pages of one group and the header (footer) article they may take over.
struct GroupPages
{
    std::vector<const CDFPageRecord*> pages;
    _ZS_OBJID reuse{};
};

// The pages that take part are detached from their present header (footer) and listed; a page that does not
// take part is listed, with every page of its header, only when the group is exactly its present header.
GroupPages PagesOfGroup(CDocFormatter& formatter, HeaderFooterGroup& group, _ZS_OBJID physPageId)
{
    const bool header = group.isHeader;
    GroupPages listed;
    std::set<_ZS_OBJID, ObjIdOrder> takenOver;
    for (HeaderFooterPage& groupPage : group.pages)
    {
        const auto found = formatter.m_pages.find(groupPage.pageId);
        if (found == formatter.m_pages.end())
            continue;
        CDFPageRecord& page = found->second;
        if (TakesPart(page))
        {
            Detach(formatter, page.m_pageId, physPageId, header);
            listed.pages.push_back(&page);
            page.m_pagestate |= PAGESTATE_HDRFTR_DONE;
            continue;
        }
        const _ZS_OBJID article = PresentArticle(formatter, page.m_pageId, header);
        if (IsNullId(article) || !IsPresentHeader(LinesOf(page, header), groupPage))
            continue;
        if (!takenOver.insert(article).second)
            continue;
        const VimaDHdrFooterPtr record = formatter.m_logDoc->FindHeaderFooter(article);
        if (record)
            for (const _ZS_OBJID& shownOn : record->m_pageIds)
                if (const auto shown = formatter.m_pages.find(shownOn); shown != formatter.m_pages.end())
                    listed.pages.push_back(&shown->second);
        if (IsNullId(listed.reuse))
            listed.reuse = article;
    }
    return listed;
}

// The group's pages of one run, in run order; a page that came in through its present header has no page in
// the group and offers all its candidate lines of the side, ahead of the others.
HeaderFooterGroup GroupOfRun(CDocFormatter& formatter, const HeaderFooterGroup& group, const DF_THeaderFooterType& run)
{
    std::map<_ZS_OBJID, const HeaderFooterPage*, ObjIdOrder> byPage;
    for (const HeaderFooterPage& groupPage : group.pages)
        byPage.emplace(groupPage.pageId, &groupPage);
    HeaderFooterGroup handed;
    handed.isHeader = group.isHeader;
    for (const _ZS_OBJID& pageId : run.pageIds)
    {
        if (const auto found = byPage.find(pageId); found != byPage.end())
        {
            handed.pages.push_back(*found->second);
            continue;
        }
        HeaderFooterPage& added = handed.pages.emplace_front();
        added.pageId = pageId;
        if (const auto page = formatter.m_pages.find(pageId); page != formatter.m_pages.end())
            for (const CDFParaRecord& line : LinesOf(page->second, group.isHeader))
                added.paragraphs.Add(line.id);
    }
    return handed;
}

void BuildHeaderFooter(CDocFormatter& formatter, HeaderFooterGroup& group, _ZS_OBJID physPageId, _ZS_OBJID logPageId)
{
    const bool header = group.isHeader;
    GroupPages listed = PagesOfGroup(formatter, group, physPageId);
    if (listed.pages.empty())
        return;
    std::list<DF_THeaderFooterType> runs;
    GetHeaderFooterType(listed.pages, runs);
    _ZS_OBJID article = listed.reuse;
    for (const DF_THeaderFooterType& run : runs)
    {
        HeaderFooterGroup handed = GroupOfRun(formatter, group, run);
        VimaShape outline;
        formatter.CreateDocHeaderFooter(handed, physPageId, logPageId, outline, article);
        // A run whose header could not be built keeps what the pages have.
        if (!IsNullId(article))
        {
            for (const _ZS_OBJID& pageId : run.pageIds)
            {
                if (!ObjIdEqual(PresentArticle(formatter, pageId, header), article))
                    Detach(formatter, pageId, physPageId, header);
            }
            const std::list<_ZS_OBJID> pageIds(run.pageIds.begin(), run.pageIds.end());
            if (header)
                formatter.m_logDoc->AddHeader(article, pageIds, static_cast<int>(run.whereVisible), outline);
            else
                formatter.m_logDoc->AddFooter(article, pageIds, static_cast<int>(run.whereVisible), outline);
        }
        // Only the first run takes over an existing header.
        article = L_NULL_ID;
    }
}
} // namespace

void CDocFormatter::FormatHeaderFooter()
{
    DF_OPERATION(op, STEP_NAME);
    std::list<SetAsideLines> setAside;
    try
    {
        _ZS_OBJID putHereLogPageId{};
        _ZS_OBJID putHerePhysPageId{};
        DF_MUST(op, m_lastError, L_PGGetLogicalPage(m_virtualPageId, &putHereLogPageId));
        DF_MUST(op, m_lastError, L_LPGOpenLLogicalPage(putHereLogPageId));
        HeldOpen logical(putHereLogPageId, L_LPGCloseLLogicalPage);
        DF_MUST(op, m_lastError, L_PGGetPhysicalPage(m_virtualPageId, &putHerePhysPageId));
        DF_MUST(op, m_lastError, L_PPGOpenLPhysicalPage(putHerePhysPageId));
        HeldOpen physical(putHerePhysPageId, L_PPGCloseLPhysicalPage);

        for (auto& [pageId, page] : m_pages)
        {
            if (!TakesPart(page))
                continue;
            if (page.m_pagestate & PAGESTATE_WORKED_UP)
            {
                SetAsideLines& lines = setAside.emplace_front();
                lines.pageId = pageId;
                MovePossibleLines(page.m_headerParas, lines.header);
                MovePossibleLines(page.m_footerParas, lines.footer);
            }
            if (page.m_headerParas.empty())
                RemoveDocHeader(pageId, putHerePhysPageId);
            if (page.m_footerParas.empty())
                RemoveDocFooter(pageId, putHerePhysPageId);
        }

        std::list<HeaderFooterGroup> groups;
        ConsolidateHeadersFooters(m_logDoc->m_pages, &m_pages, groups, this, CONSOLIDATION_PROGRESS_SPAN);
        PutBack(setAside, m_pages);

        // Groups of several pages first, so that a one-page group cannot take over their header.
        for (const bool several : {true, false})
            for (HeaderFooterGroup& group : groups)
                if ((group.pages.size() > 1) == several)
                    BuildHeaderFooter(*this, group, putHerePhysPageId, putHereLogPageId);
        SetReturnedLinesAsBody(*this, op, groups);

        logical.Release();
        DF_MUST(op, m_lastError, L_LPGCloseLLogicalPage(putHereLogPageId));
        physical.Release();
        DF_MUST(op, m_lastError, L_PPGCloseLPhysicalPage(putHerePhysPageId));
    }
    catch (const _ZE_ERROR& error)
    {
        PutBack(setAside, m_pages);
        if (error == DF_STOP_REQUESTED || error >= FIRST_PASSED_ON_CODE)
        {
            op.End();
            throw;
        }
        op.Warn("Zelto Error - HeaderFooter error");
    }
    catch (...)
    {
        PutBack(setAside, m_pages);
        op.Warn("Internal Error - HeaderFooter error");
    }
    op.End();
}
