// The incremental section that the document functions share, and the frame every document function runs in.
// Used only by the document functions' own sources.
#pragma once

#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/DocFormatter/DFReader.h"
#include "Formatter/DocumentFunctions.h"

#include <memory>
#include <new>

// Progress a document function reports once it has its formatter, again after the document is saved, and at its
// end (the callback's whole).
constexpr int SETUP_PROGRESS = 10;
constexpr int SAVED_PROGRESS = 10;
constexpr int PROGRESS_DONE = 100;

// The section's formatter and reader: both set, for one storage, or both null.
struct DocumentSection
{
    std::unique_ptr<CDFReaderStorage> reader;
    std::unique_ptr<CDocFormatter> formatter;
    // Counts the formatters made, so that a call can tell its own from one it replaced.
    uint64_t generation = 0;
};
DocumentSection& CurrentSection();

// Replaces the section's reader and formatter by new ones for the storage, which read the storage's pages. On a
// failure both are left null and the failure is passed on.
void NewDocFormatter(_ZS_OBJID storage, uint32_t options);
// The section's formatter for the storage: kept when it belongs to the storage, else made anew.
CDocFormatter& FormatterFor(_ZS_OBJID storage, uint32_t options);
// Frees the section: the formatter closes the pages it opened, the reader goes without closing the storage.
void FreeSection();

// Frees a section left open when the process ends, before the store and the formatter managers go: registered
// once, after the first section formatter (and so the store and the managers) exists.
void FreeSectionAtExit();

// Makes sure that the storage has its virtual page with a physical and a logical page.
void CheckVirtualPage(CDFReaderStorage& storage);

// Gives the formatter this call's callback (a null one counts as DontDoAnything) and clears a stop left over
// from an earlier call.
void TakeCallback(CDocFormatter& formatter, DFProgressFunc progress);

// Notes how many readings of the section's formatter had failed, so that a call can report the pages its own
// reading tried and left unread.
class UnreadPages
{
public:
    UnreadPages();
    // True when a reading of this call failed and its page is still unread: neither read later in the call nor
    // removed from the document.
    bool Grew() const;

private:
    uint64_t m_generation;
    uint64_t m_failedBefore;
};

// The warning of a document function that ran out of memory.
constexpr const char* OUT_OF_MEMORY_WARNING = "memory ran out while the document was formatted";

// How a caught store error turns into a result.
enum class StopReport
{
    AsStoreError, // every store error gives DF_STORE_FAILED
    AsStopped,    // a stop asked for by the callback gives DF_STOPPED
};

// Turns what ends a document function into its result: the work's own result, or after a failure the clean-up,
// a warning and the End line. The clean-up's own failures are posted by it and go no further.
template <class Work, class CleanUp>
DFORMAT_ERROR RunGuarded(const DFOperation& op, StopReport stop, CleanUp cleanUp, Work work)
{
    const auto fail = [&](const char* warning, DFORMAT_ERROR result)
    {
        try
        {
            cleanUp();
        }
        catch (...)
        {
        }
        op.Warn(warning);
        op.End();
        return result;
    };
    try
    {
        return work();
    }
    catch (const _ZE_ERROR& code)
    {
        const bool stopped = stop == StopReport::AsStopped && code == DF_STOP_REQUESTED;
        return fail("DocFormatter Zelto Error !!!", stopped ? DF_STOPPED : DF_STORE_FAILED);
    }
    catch (const CDFError&)
    {
        return fail("DocFormatter Internal Error !!!", DF_INTERNAL_FAILED);
    }
    catch (const std::bad_alloc&)
    {
        return fail(OUT_OF_MEMORY_WARNING, DF_INTERNAL_FAILED);
    }
    catch (...)
    {
        return fail("DocFormatter Generic Error !!!", DF_INTERNAL_FAILED);
    }
}

// The clean-up of the page functions: the section's formatter closes its pages and its logical document and
// stays current.
void CloseSectionWork();
