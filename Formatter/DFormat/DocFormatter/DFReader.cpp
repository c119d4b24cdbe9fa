// The reader protocol, and the readers of a storage and of its logical document.
#include "Formatter/DFormat/DocFormatter/DFReader.h"

#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

void CDFReader::Process()
{
    const int entry = m_state;
    if (entry == CLOSED)
        Open();
    try
    {
        Read();
        Work();
    }
    catch (...)
    {
        // The object opened here is closed again; a failing close has posted its own message.
        if (entry != OPEN)
        {
            try
            {
                Close();
            }
            catch (...)
            {
            }
        }
        throw;
    }
    if (entry != OPEN)
        Close();
}

CDFReaderStorage::CDFReaderStorage(CDocFormatter* formatter, _ZS_OBJID storageId) : CDFReader(formatter, storageId)
{
    DF_OPERATION(op, "CDFReaderStorage::CDFReaderStorage");
    DF_MUST(op, m_lastError, L_SGetLogicalDocument(m_objID, &m_logDocId));
    op.End();
}

void CDFReaderStorage::Close()
{
    CloseWith(
        [&]
        {
            if (!m_callerOwnsStorage)
                DF_MUST_PLAIN(m_lastError, L_CloseZeltoStorage(m_objID));
        });
}

namespace
{
// Closes the logical document on every way out of the storage's reading.
class LogDocCloser
{
public:
    explicit LogDocCloser(CDFReaderLogDoc& reader) : m_reader(reader) {}
    ~LogDocCloser()
    {
        try
        {
            m_reader.Close();
        }
        catch (...)
        {
        }
    }
    LogDocCloser(const LogDocCloser&) = delete;
    LogDocCloser& operator=(const LogDocCloser&) = delete;

private:
    CDFReaderLogDoc& m_reader;
};
} // namespace

void CDFReaderStorage::Read()
{
    DF_OPERATION(op, "CDFReaderStorage::Read()");
    try
    {
        CDFReaderLogDoc logDoc(m_formatter, m_logDocId);
        const LogDocCloser closer(logDoc);
        logDoc.Open();
        logDoc.Read();
        try
        {
            _ZS_OBJID pageheaderId{};
            const char* streamname = nullptr;
            DF_MUST(op, m_lastError, L_DDInitPageIterator(m_logDocId));
            DF_MUST(op, m_lastError, L_DDNextPage(m_logDocId, &pageheaderId, &streamname));
            while (!IsNullId(pageheaderId))
            {
                // One unreadable page costs only itself.
                try
                {
                    m_formatter->AddPage(pageheaderId);
                }
                catch (const CDFError&)
                {
                    ++m_unreadPages;
                    m_formatter->NoteUnreadPage(pageheaderId);
                    op.Warn("Internal Error ! - Logical page left out");
                }
                DF_MUST(op, m_lastError, L_DDNextPage(m_logDocId, &pageheaderId, &streamname));
            }
        }
        catch (const _ZE_ERROR&)
        {
            op.Raise("Zelto Error ! - Stop reading the logical pages");
        }
        catch (...)
        {
            op.Raise("Internal Error ! - Stop reading the logical pages");
        }
        logDoc.Close();
    }
    catch (const _ZE_ERROR&)
    {
        op.Warn("Zelto Error ! - Stop reading the logical document");
    }
    catch (...)
    {
        op.Warn("Internal Error ! - Stop reading the logical document");
    }
    op.End();
}

void CDFReaderLogDoc::Open()
{
    OpenWith([&] { DF_MUST_PLAIN(m_lastError, L_DDOpenDLogicalDocument(m_objID)); });
}

void CDFReaderLogDoc::Close()
{
    CloseWith([&] { DF_MUST_PLAIN(m_lastError, L_DDCloseDLogicalDocument(m_objID)); });
}

void CDFReaderLogDoc::Read()
{
    m_formatter->LogDoc()->Load();
}
