// The Format pipeline: the document-wide steps the options select, then the work-up of every marked page.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Vima/Physical/VimaPageHeader.h"

namespace
{
// Works in two phases that share the page records in m_pages. The document-wide steps form one
// guarded block, so an error in one of them skips those after it, yet the pages are still worked
// up. The second phase walks the logical document's own page list, finds each record by id and
// guards each page separately, so one failing page costs a warning and not the others. A requested
// stop leaves either phase through the value Guarded returns.
enum class StepResult
{
    Done,
    Stopped,
};

// A failed step costs itself and a warning; a stop ends the whole run.
template <class Step>
StepResult Guarded(const DFOperation& op, Step&& step)
{
    try
    {
        step();
    }
    catch (const _ZE_ERROR& error)
    {
        // A stop arrives as an ordinary error code, so it is tested before the warning; otherwise
        // a cancelled run would carry on with the next page.
        if (error == DF_STOP_REQUESTED)
        {
            op.End();
            return StepResult::Stopped;
        }
        op.Warn("Zelto Error - Formatting error");
    }
    catch (...)
    {
        op.Warn("Internal Error - Formatting error");
    }
    return StepResult::Done;
}

bool IsMarked(const CDFPageRecord& page)
{
    return (page.m_pagestate & PAGESTATE_TO_FORMAT) != 0 || page.m_mode != 0;
}
} // namespace

void CDocFormatter::FormatPreprocess()
{
    DF_OPERATION(op, "CDocFormatter::FormatPreprocess");
    for (auto& [id, page] : m_pages)
    {
        // A page marked through its mode word alone is passed over here but still worked up later,
        // since IsMarked accepts either sign.
        if ((page.m_pagestate & PAGESTATE_TO_FORMAT) == 0)
            continue;
        FindPossibleHeaderFooters(page);
        BuildColumnInfo(page);
    }
    op.End();
}

void CDocFormatter::FormatCrossref(CDFPageRecord& /*page*/)
{
    DF_OPERATION(op, "CDocFormatter::FormatCrossref");
    op.End();
}

void CDocFormatter::FormatMargin()
{
    DF_OPERATION(op, "CDocFormatter::FormatMargin");
    op.End();
}

void CDocFormatter::Format()
{
    DF_OPERATION(op, "CDocFormatter::Format");
    const StepResult steps = Guarded(op,
                                     [&]
                                     {
                                         if (m_options & DF_OPTION_ANY_STYLES)
                                             ReadAgainPagesDueForStyles();
                                         FormatPreprocess();
                                         if (m_options & DF_OPTION_ANY_STYLES)
                                             FormatStyle();
                                         if (m_options & DF_OPTION_HDRFTR)
                                             FormatHeaderFooter();
                                         if (m_options & DF_OPTION_MARGINS)
                                             FormatMargin();
                                     });
    // Guarded has already ended the operation on a stop, so there is no End here.
    if (steps == StepResult::Stopped)
        return;
    op.Note("Standard Formatting Functions");

    for (const VimaPageHeaderPtr& pageHeader : m_logDoc->m_pages)
    {
        const _ZS_OBJID id = pageHeader->m_ownID;
        // A page whose intake failed was reported then; any other page without a record is reported here.
        if (m_unreadPages.contains(id))
            continue;
        const StepResult result = Guarded(op,
                                          [&]
                                          {
                                              const auto it = m_pages.find(id);
                                              // The raise is caught by the surrounding Guarded,
                                              // which turns it into a warning and lets the loop go
                                              // on.
                                              if (it == m_pages.end())
                                                  op.Raise("Internal Error - Working up logical page");
                                              WorkUpPage(op, it->second);
                                          });
        if (result == StepResult::Stopped)
            return;
    }
    op.End();
}

// The page's fonts join the document, its paragraph records go, and its state is written without the
// formatter's own bits.
void CDocFormatter::WorkUpPage(const DFOperation& op, CDFPageRecord& page)
{
    if (!IsMarked(page))
        return;
    if ((page.m_mode & DF_OPTION_CROSSREFS) && (page.m_pagestate & PAGESTATE_CROSSREFS_DONE) == 0)
        FormatCrossref(page);
    op.Note("Update LogDoc - by a Page");
    for (const _ZS_OBJID& fontId : page.m_fonts)
        m_logDoc->AddFont(fontId);
    page.m_paragraphs.Clear();
    page.m_pagestate = (page.m_pagestate & ~INTERNAL_PAGESTATE) | PAGESTATE_WORKED_UP;
    // The mask is applied again because the record has just gained a bit that the store must not
    // receive if it is an internal one.
    DF_MUST(op, m_lastError, L_PGSetPageState(page.m_pageId, page.m_pagestate & ~INTERNAL_PAGESTATE));
    // Reset only after the state is stored: if that write fails, a page forced by its mode stays
    // marked for the next run.
    page.m_mode = 0;
}
