// The whole-storage run and the incremental section: its formatter and reader, when they are made and replaced,
// and how a call opens and ends the section.
#include "Formatter/DFormat/Styles/PreferredParaFormats.h"
#include "Formatter/Document/DocumentSection.h"

#include "Formatter/DFormat/DocFormatter/CNotification.h"

#include <new>

namespace
{
DocumentSection g_section;

// Makes the object, raising the formatters' out-of-memory error when there is no room for it.
template <class T, class... Args>
std::unique_ptr<T> Create(const DFOperation& op, Args&&... args)
{
    try
    {
        return std::make_unique<T>(std::forward<Args>(args)...);
    }
    catch (const std::bad_alloc&)
    {
        const std::string text = op.Text("There is not enough memory!");
        DF_RAISE_ERROR(DF_INTERNAL_ERROR, text.c_str());
    }
}

// A page that another client closes after changing it is read and formatted again with the header/footer step.
void FollowClosedPages(CDocFormatter& formatter)
{
    if (!formatter.m_notification)
        return;
    formatter.m_notification->m_updatePage = [](_ZS_OBJID storage, _ZS_OBJID page)
    { UpdatePage(storage, page, DF_OPTION_HDRFTR, DontDoAnything, nullptr, 0); };
}

// The section's steps: the reader goes first, so that the new formatter is bound to the storage's virtual page.
void ReplaceSection(const DFOperation& op, _ZS_OBJID storage, uint32_t options)
{
    g_section.reader.reset();
    g_section.reader = Create<CDFReaderStorage>(op, nullptr, storage);
    CDFReaderStorage& reader = *g_section.reader;
    CheckVirtualPage(reader);
    g_section.formatter.reset();
    g_section.formatter = Create<CDocFormatter>(op, reader.m_objID, reader.GetVirtualPage(), options);
    ++g_section.generation;
    g_preferredParaFormats.clear();
    CDocFormatter& formatter = *g_section.formatter;
    FreeSectionAtExit();
    FollowClosedPages(formatter);
    // The formatter creates the logical document when the storage had none.
    reader.m_logDocId = formatter.LogDoc()->m_ownID;
    reader.m_formatter = &formatter;
    const CDocFormatter::WorkScope scope(formatter.WorkGate());
    reader.Open();
    reader.Read();
}

template <class Work>
void Warned(const DFOperation& op, Work work)
{
    try
    {
        work();
    }
    catch (const _ZE_ERROR&)
    {
        op.Warn("DocFormatter Zelto Error !!!");
        throw;
    }
    catch (const CDFError&)
    {
        op.Warn("DocFormatter Internal Error !!!");
        throw;
    }
    catch (const std::bad_alloc&)
    {
        op.Warn(OUT_OF_MEMORY_WARNING);
        throw;
    }
    catch (...)
    {
        op.Warn("DocFormatter Generic Error !!!");
        throw;
    }
}
// The whole-storage run's own reader and formatter, apart from the section's.
struct WholeRun
{
    std::unique_ptr<CDFReaderStorage> reader;
    std::unique_ptr<CDocFormatter> formatter;

    // The reader of the storage and a formatter of its virtual page, each knowing the other.
    void Open(const DFOperation& op, _ZS_OBJID storage, uint32_t mode, DFProgressFunc progress)
    {
        reader = Create<CDFReaderStorage>(op, nullptr, storage);
        CheckVirtualPage(*reader);
        formatter = Create<CDocFormatter>(op, reader->m_objID, reader->GetVirtualPage(), mode);
        formatter->m_progressFunc = progress;
        formatter->m_progressValue = 0;
        reader->m_formatter = formatter.get();
        reader->m_logDocId = formatter->LogDoc()->m_ownID;
    }

    // The formatter closes its pages and its logical document before the reader closes the storage.
    void Close()
    {
        if (formatter)
        {
            formatter->ClosePages();
            formatter->LogDoc()->CloseLogDoc();
            formatter.reset();
        }
        if (reader)
        {
            reader->Close();
            reader.reset();
        }
    }
};

// Every page of the storage is read, forced and formatted in one run, and the document saved.
void FormatAllPages(CDFReaderStorage& reader, CDocFormatter& formatter, uint32_t mode)
{
    CLogDoc& logDoc = *formatter.LogDoc();
    const CDocFormatter::WorkScope scope(formatter.WorkGate());
    reader.Read();
    // The page numbers by which the header/footer step keys pages come from the list.
    formatter.UpdatePageList();
    formatter.ForceToFormatAllPage(mode);
    logDoc.OpenLogDoc();
    formatter.OpenWorkingPages();
    formatter.Format();
    logDoc.Save();
    formatter.IncProgressValue(SAVED_PROGRESS);
    formatter.ClosePages();
    logDoc.CloseLogDoc();
}
} // namespace

DocumentSection& CurrentSection()
{
    return g_section;
}

// A half-made section would leave a formatter without its reader or bound to another storage's: on a failure
// neither survives.
void NewDocFormatter(_ZS_OBJID storage, uint32_t options)
{
    DF_OPERATION(op, "NewDocFormatter");
    try
    {
        Warned(op, [&] { ReplaceSection(op, storage, options); });
    }
    catch (...)
    {
        g_section.formatter.reset();
        g_section.reader.reset();
        op.End();
        throw;
    }
    op.End();
}

CDocFormatter& FormatterFor(_ZS_OBJID storage, uint32_t options)
{
    if (!g_section.formatter || !ObjIdEqual(g_section.formatter->m_storageId, storage))
        NewDocFormatter(storage, options);
    return *g_section.formatter;
}

void FreeSection()
{
    g_section.formatter.reset();
    g_section.reader.reset();
}

void TakeCallback(CDocFormatter& formatter, DFProgressFunc progress)
{
    formatter.m_progressFunc = progress ? progress : DontDoAnything;
    formatter.m_canceled = false;
}

UnreadPages::UnreadPages()
    : m_generation(g_section.generation),
      m_failedBefore(g_section.formatter ? g_section.formatter->FailedReadings() : 0)
{
}

bool UnreadPages::Grew() const
{
    if (!g_section.formatter)
        return false;
    const uint64_t failedBefore = g_section.generation != m_generation ? 0 : m_failedBefore;
    return g_section.formatter->LeftUnreadSince(failedBefore);
}

void CloseSectionWork()
{
    if (!g_section.formatter)
        return;
    g_section.formatter->ClosePages();
    g_section.formatter->LogDoc()->CloseLogDoc();
}

DFORMAT_ERROR DocFormatter(_ZS_OBJID storage, DFOptions options, DFProgressFunc progress)
{
    if (!progress)
        progress = DontDoAnything;
    DF_OPERATION(op, "DocFormatter");
    progress(0);
    WholeRun run;
    return RunGuarded(
        op, StopReport::AsStoreError, [&] { run.Close(); },
        [&]
        {
            const auto mode = static_cast<uint32_t>(options);
            run.Open(op, storage, mode, progress);
            FormatAllPages(*run.reader, *run.formatter, mode);
            const bool pagesLeftOut = run.reader->m_unreadPages > 0;
            // The formatter has closed its pages and document already.
            run.formatter.reset();
            run.Close();
            progress(PROGRESS_DONE);
            op.End();
            return pagesLeftOut ? DF_INTERNAL_FAILED : DF_SUCCESS;
        });
}

DFORMAT_ERROR StartIncrementalSection(_ZS_OBJID storage, DFOptions options)
{
    DF_OPERATION(op, "StartIncrementalSection");
    const UnreadPages unread;
    return RunGuarded(
        op, StopReport::AsStoreError, [] {},
        [&]
        {
            const auto mode = static_cast<uint32_t>(options);
            CDocFormatter& formatter = FormatterFor(storage, mode);
            TakeCallback(formatter, nullptr);
            formatter.m_options = mode;
            {
                const CDocFormatter::WorkScope scope(formatter.WorkGate());
                CurrentSection().reader->Open();
                // The document stays open for the section.
                formatter.LogDoc()->OpenLogDoc();
                formatter.OpenWorkingPages();
                formatter.UpdatePageList();
                formatter.Format();
                formatter.LogDoc()->Save();
            }
            op.End();
            return unread.Grew() ? DF_INTERNAL_FAILED : DF_SUCCESS;
        });
}

DFORMAT_ERROR EndIncrementalSection()
{
    DF_OPERATION(op, "EndIncrementalSection(void)");
    return RunGuarded(op, StopReport::AsStoreError, FreeSection,
                      [&]
                      {
                          g_preferredParaFormats.clear();
                          if (g_section.formatter)
                          {
                              g_section.formatter->LogDoc()->CloseLogDoc();
                              g_section.formatter.reset();
                          }
                          if (g_section.reader)
                          {
                              g_section.reader->Close();
                              g_section.reader.reset();
                          }
                          op.End();
                          return DF_SUCCESS;
                      });
}
