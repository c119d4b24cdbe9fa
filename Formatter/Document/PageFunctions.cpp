// The page functions of the incremental section: each changes the page list or one page's place in it, forces
// the pages it affects and formats them again on the section's formatter.
#include "Formatter/Document/DocumentSection.h"

#include <optional>
#include <span>

namespace
{
// Progress of a call that re-reads pages: its listed pages count 65 each on top of its own share.
constexpr int PAGE_PROGRESS_SHARE = 65;
// One page share above the update base (20 + 65), so an insert with two listed pages has a total
// of 2 * 65 + 85 = 215.
constexpr int INSERT_PROGRESS_BASE = 85;
constexpr int UPDATE_PROGRESS_BASE = 20;

// The common frame: progress 0 and 100 around the work, and failures turned into results after the section's
// pages and document are closed.
template <class Work>
DFORMAT_ERROR PageFunction(const DFOperation& op, DFProgressFunc progress, Work work)
{
    // Called directly, so the callback must not be null here: each function replaces a null one
    // before it comes to this frame. The answers given at 0 and at 100 are not looked at.
    progress(0);
    // Made before the work, so that Grew tells of pages that became unread during this call and
    // not of those left by earlier ones.
    const UnreadPages unread;
    return RunGuarded(op, StopReport::AsStoreError, CloseSectionWork,
                      [&]
                      {
                          // An unread page does not cut the work short: the other pages are
                          // formatted and saved, 100 is reported and the End line written, and
                          // only the result says DF_INTERNAL_FAILED.
                          work();
                          progress(PROGRESS_DONE);
                          op.End();
                          return unread.Grew() ? DF_INTERNAL_FAILED : DF_SUCCESS;
                      });
}

void Require(const DFOperation& op, bool valid)
{
    // Called inside the guarded work, where the raised error ends the call as DF_INTERNAL_FAILED
    // instead of reaching the caller as an exception.
    if (!valid)
        op.Raise("Bad argument !");
}

std::span<const DF_TUpdatePageStruct> ListedPages(const DFOperation& op, const DF_TUpdatePageStruct* pages, int count)
{
    // A null array is accepted with count 0 only. The negative check must come before the cast
    // below, which would turn -1 into a huge length.
    Require(op, count >= 0 && (count == 0 || pages != nullptr));
    return count == 0 ? std::span<const DF_TUpdatePageStruct>() : std::span(pages, static_cast<size_t>(count));
}

void SetUpProgress(CDocFormatter& formatter, DFProgressFunc progress, int total)
{
    // Callback and total go in before the first value, so that SETUP_PROGRESS counts against this
    // call's total and not against an earlier one.
    TakeCallback(formatter, progress);
    formatter.m_progressTotal = total;
    formatter.SetProgressValue(SETUP_PROGRESS);
}

// The section's formatter for the storage, held for a call's work while this lives: the logical document brought
// up to date and opened, the call's progress callback taken (with the call's total, when it sizes its progress
// anew; else the total stays as an earlier call left it, and a stop it asked for does not) and the call's mode set.
class SectionWork
{
public:
    // Checks of the arguments belong before this constructor, since FormatterFor can replace the
    // section open for another storage.
    SectionWork(_ZS_OBJID storage, uint32_t mode, DFProgressFunc progress, std::optional<int> total)
        : m_formatter(FormatterFor(storage, mode)), m_scope(m_formatter.WorkGate())
    {
        // The logical document is updated before it is opened. If a step in this body throws,
        // m_scope is already built and is released, but nothing here closes the document: that is
        // left to CloseSectionWork.
        m_formatter.LogDoc()->Update();
        if (total)
            SetUpProgress(m_formatter, progress, *total);
        else
            TakeCallback(m_formatter, progress);
        // Replaces the options of the call before. Listed pages carry their own modes, which are
        // given when they are forced.
        m_formatter.m_options = mode;
        m_formatter.LogDoc()->OpenLogDoc();
    }
    SectionWork(const SectionWork&) = delete;
    SectionWork& operator=(const SectionWork&) = delete;
    CDocFormatter& Formatter() const { return m_formatter; }

private:
    // Must stay declared before m_scope: members are initialised in this order, and the scope is
    // built from this formatter's gate.
    CDocFormatter& m_formatter;
    const CDocFormatter::WorkScope m_scope;
};

// A page to read again is registered for it; one whose reading had failed is read afresh instead, so that it
// has a record to force.
void ReadAgainAndForce(CDocFormatter& formatter, _ZS_OBJID page, uint32_t mode)
{
    if (!formatter.TakeInIfUnread(page))
        formatter.RegisterToUpdatePageData(page);
    formatter.ForceToFormatPage(page, mode);
}

void ForceListedPages(const DFOperation& op, CDocFormatter& formatter, std::span<const DF_TUpdatePageStruct> pages)
{
    // Modes gather on a page: one listed twice with modes 1 and 4 is forced for both, 5. An empty
    // list does nothing.
    for (const DF_TUpdatePageStruct& listed : pages)
    {
        op.Note("Update Page.");
        // The narrowing loses no defined option, as the highest is 0x10.
        ReadAgainAndForce(formatter, listed.page, static_cast<uint32_t>(listed.mode));
    }
}

void SaveAndClose(CDocFormatter& formatter)
{
    // Saved first, while the pages and the logical document are still open. InsertPageFunction
    // spells these steps out instead, because it may have to open the new page between the save
    // and ClosePages.
    formatter.LogDoc()->Save();
    formatter.IncProgressValue(SAVED_PROGRESS);
    formatter.ClosePages();
    formatter.LogDoc()->CloseLogDoc();
}

enum class NewPageAccess
{
    Closed,
    LeftOpen,
};

// The body of both insert functions; access decides only whether the new page gets an extra open
// for the caller. Both write their log lines under the name AddPageToStorage.
DFORMAT_ERROR InsertPageFunction(NewPageAccess access, _ZS_OBJID storage, const char* streamName, _ZS_OBJID afterPage,
                                 _ZS_OBJID* openedPageID, DFOptions options, DFProgressFunc progress,
                                 const DF_TUpdatePageStruct* pages, int count)
{
    if (!progress)
        progress = DontDoAnything;
    DF_OPERATION(op, "AddPageToStorage");
    // Cleared ahead of every check, so the caller reads the null id after any failure that comes
    // before the insert. The pointer itself is checked for null only inside the work, hence the
    // test here.
    if (openedPageID)
        *openedPageID = L_NULL_ID;
    return PageFunction(op, progress,
                        [&]
                        {
                            // Checked before SectionWork is made, so a bad argument leaves the
                            // open section as it was.
                            Require(op, streamName != nullptr && openedPageID != nullptr);
                            const auto listed = ListedPages(op, pages, count);
                            const auto mode = static_cast<uint32_t>(options);
                            const SectionWork work(storage, mode, progress,
                                                   PAGE_PROGRESS_SHARE * count + INSERT_PROGRESS_BASE);
                            CDocFormatter& formatter = work.Formatter();
                            formatter.OpenWorkingPages();
                            // The list has to be current before InsertPage looks for the place
                            // behind afterPage.
                            formatter.UpdatePageList();
                            *openedPageID = formatter.InsertPage(streamName, afterPage);
                            ForceListedPages(op, formatter, listed);
                            // The new page is forced with the call's options and, unlike the
                            // listed ones, is not registered to be read again: it has only just
                            // been inserted.
                            formatter.ForceToFormatPage(*openedPageID, mode);
                            // A second round, because the first one ran before the new page
                            // existed and before any page was forced.
                            formatter.OpenWorkingPages();
                            formatter.UpdatePageList();
                            formatter.Format();
                            formatter.LogDoc()->Save();
                            formatter.IncProgressValue(SAVED_PROGRESS);
                            if (access == NewPageAccess::LeftOpen)
                            {
                                _ZE_ERROR lastError = ZE_OK;
                                // Opened before ClosePages, so that the page stays open for the
                                // caller when the formatter closes its own pages. The document is
                                // already saved by now: if this open fails, the call reports a
                                // failure although the page exists and *openedPageID holds its id.
                                DF_MUST(op, lastError, L_PGOpenPage(*openedPageID));
                            }
                            formatter.ClosePages();
                            formatter.LogDoc()->CloseLogDoc();
                        });
}
} // namespace

DFORMAT_ERROR AddPageToStorage(_ZS_OBJID storage, const char* streamName, _ZS_OBJID afterPage, _ZS_OBJID* newPage,
                               DFOptions options, DFProgressFunc progress, const DF_TUpdatePageStruct* pages, int count)
{
    return InsertPageFunction(NewPageAccess::Closed, storage, streamName, afterPage, newPage, options, progress, pages,
                              count);
}

DFORMAT_ERROR AddPageToStorageAndOpen(_ZS_OBJID storage, const char* streamName, _ZS_OBJID afterPage,
                                      _ZS_OBJID* newPage, DFOptions options, DFProgressFunc progress,
                                      const DF_TUpdatePageStruct* pages, int count)
{
    return InsertPageFunction(NewPageAccess::LeftOpen, storage, streamName, afterPage, newPage, options, progress,
                              pages, count);
}

DFORMAT_ERROR UpdatePage(_ZS_OBJID storage, _ZS_OBJID page, DFOptions options, DFProgressFunc progress,
                         const DF_TUpdatePageStruct* pages, int count)
{
    if (!progress)
        progress = DontDoAnything;
    DF_OPERATION(op, "UpdatePage");
    return PageFunction(op, progress,
                        [&]
                        {
                            const auto listed = ListedPages(op, pages, count);
                            const auto mode = static_cast<uint32_t>(options);
                            const SectionWork work(storage, mode, progress,
                                                   PAGE_PROGRESS_SHARE * count + UPDATE_PROGRESS_BASE);
                            CDocFormatter& formatter = work.Formatter();
                            // The page list keeps its order here, so forcing can come first and a
                            // single round of opening and updating then covers the listed pages
                            // and the page itself. If the page is also listed, it is forced with
                            // both modes.
                            ForceListedPages(op, formatter, listed);
                            ReadAgainAndForce(formatter, page, mode);
                            formatter.OpenWorkingPages();
                            formatter.UpdatePageList();
                            formatter.Format();
                            SaveAndClose(formatter);
                        });
}

DFORMAT_ERROR RemovePageFromStorage(_ZS_OBJID storage, _ZS_OBJID page, DFOptions options, DFProgressFunc progress,
                                    const DF_TUpdatePageStruct* pages, int count)
{
    if (!progress)
        progress = DontDoAnything;
    DF_OPERATION(op, "RemovePageFromStorage");
    return PageFunction(op, progress,
                        [&]
                        {
                            const auto listed = ListedPages(op, pages, count);
                            const auto mode = static_cast<uint32_t>(options);
                            const SectionWork work(storage, mode, progress,
                                                   PAGE_PROGRESS_SHARE * count + UPDATE_PROGRESS_BASE);
                            CDocFormatter& formatter = work.Formatter();
                            formatter.OpenWorkingPages();
                            formatter.UpdatePageList();
                            // Removed before the listed pages are forced. The removed page is not
                            // forced itself; what is formatted again for the caller's sake has to
                            // be in the list.
                            formatter.RemovePage(page);
                            ForceListedPages(op, formatter, listed);
                            // Repeated for the listed pages, which were forced only after the
                            // first opening.
                            formatter.OpenWorkingPages();
                            formatter.Format();
                            SaveAndClose(formatter);
                        });
}

DFORMAT_ERROR ChangePageOrder(_ZS_OBJID storage, _ZS_OBJID firstPage, _ZS_OBJID secondPage, DFOptions options,
                              DFProgressFunc progress)
{
    if (!progress)
        progress = DontDoAnything;
    DF_OPERATION(op, "ChangePageOrder");
    return PageFunction(op, progress,
                        [&]
                        {
                            const auto mode = static_cast<uint32_t>(options);
                            const SectionWork work(storage, mode, progress, std::nullopt);
                            CDocFormatter& formatter = work.Formatter();
                            formatter.OpenWorkingPages();
                            // Neither page has been forced yet, so both are opened by name rather
                            // than left to OpenWorkingPages.
                            formatter.OpenPage(firstPage);
                            formatter.OpenPage(secondPage);
                            formatter.UpdatePageList();
                            formatter.ForceToFormatPage(firstPage, mode);
                            formatter.ForceToFormatPage(secondPage, mode);
                            // Both pages are forced by now. With pages A B C D, swapping A and C
                            // gives C B A D.
                            formatter.ChangePageOrder(firstPage, secondPage);
                            formatter.Format();
                            SaveAndClose(formatter);
                        });
}

DFORMAT_ERROR MovePage(_ZS_OBJID storage, _ZS_OBJID page, _ZS_OBJID targetPage, DFOptions options,
                       DFProgressFunc progress)
{
    if (!progress)
        progress = DontDoAnything;
    DF_OPERATION(op, "MovePage");
    return PageFunction(op, progress,
                        [&]
                        {
                            const auto mode = static_cast<uint32_t>(options);
                            const SectionWork work(storage, mode, progress, std::nullopt);
                            CDocFormatter& formatter = work.Formatter();
                            formatter.OpenWorkingPages();
                            formatter.OpenPage(page);
                            formatter.UpdatePageList();
                            // The move forces the pages related to both places itself.
                            formatter.MovePage(page, targetPage);
                            formatter.Format();
                            SaveAndClose(formatter);
                        });
}

// The header/footer step alone, on whatever section is open: the id with the storage's section and page parts
// and local id 1 is forced for it. Its pages stay open until the formatter's next ClosePages.
DFORMAT_ERROR ModifyHeaderFooter(_ZS_OBJID storage, DFProgressFunc progress)
{
    if (!progress)
        progress = DontDoAnything;
    DF_OPERATION(op, "ModifyHeaderFooter");
    return PageFunction(op, progress,
                        [&]
                        {
                            // Uses the open section as it is and does not go through SectionWork,
                            // which would make or replace one for the storage. The thrown store
                            // error becomes DF_STORE_FAILED.
                            if (!CurrentSection().formatter)
                                throw ZE_BAD_FILE;
                            CDocFormatter& formatter = *CurrentSection().formatter;
                            const CDocFormatter::WorkScope scope(formatter.WorkGate());
                            TakeCallback(formatter, progress);
                            // The storage serves only to build this id: section 3 and page 7 give
                            // {3, 7, 1}.
                            const _ZS_OBJID hdrFooterId{storage.section, storage.page, 1};
                            formatter.RegisterToUpdatePageData(hdrFooterId);
                            // Only the header and footer option is given, and m_options keeps the
                            // mode of the call before.
                            formatter.ForceToFormatPage(hdrFooterId, DF_OPTION_HDRFTR);
                            formatter.LogDoc()->Update();
                            formatter.LogDoc()->OpenLogDoc();
                            formatter.OpenWorkingPages();
                            // Runs in place of Format, so the other formatting steps are not asked
                            // for here.
                            formatter.FormatHeaderFooter();
                            formatter.LogDoc()->Save();
                            formatter.LogDoc()->CloseLogDoc();
                        });
}
