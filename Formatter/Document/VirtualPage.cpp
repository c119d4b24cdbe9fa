// Every storage keeps one virtual page for its document headers and footers; a formatter is made only for a
// storage that has it, with its physical and its logical page.
#include "Formatter/Document/DocumentSection.h"

#include "Torbell/TorbellStream.h"

namespace
{
// Room for a temporary stream name, the NUL included.
constexpr int TEMP_STREAM_NAME_SIZE = 200;

// The store creates a new page open; one that exists is opened here.
_ZS_OBJID OpenVirtualPage(const DFOperation& op, CDFReaderStorage& storage, _ZS_OBJID virtualPageId)
{
    _ZE_ERROR lastError = ZE_OK;
    if (IsNullId(virtualPageId))
    {
        char tempstr[TEMP_STREAM_NAME_SIZE] = {};
        CFMStream::GetTempStreamName(tempstr, TEMP_STREAM_NAME_SIZE - 1);
        return DF_MUST_ADD(op, lastError, L_SAddNewVirtualPage(storage.m_objID, tempstr));
    }
    DF_MUST(op, lastError, L_PGOpenPage(virtualPageId));
    return virtualPageId;
}

// The open page gets an empty physical and logical page where it lacks them.
void AddMissingPages(const DFOperation& op, _ZS_OBJID virtualPageId)
{
    _ZE_ERROR lastError = ZE_OK;
    _ZS_OBJID physpageId{};
    DF_MUST(op, lastError, L_PGGetPhysicalPage(virtualPageId, &physpageId));
    if (IsNullId(physpageId))
    {
        physpageId = DF_MUST_ADD(op, lastError, L_PGAddEmptyPhysicalPage(virtualPageId));
        DF_MUST(op, lastError, L_PPGCloseLPhysicalPage(physpageId));
    }
    _ZS_OBJID logPageId{};
    DF_MUST(op, lastError, L_PGGetLogicalPage(virtualPageId, &logPageId));
    if (IsNullId(logPageId))
    {
        logPageId = DF_MUST_ADD(op, lastError, L_PGAddLogicalPage(virtualPageId));
        DF_MUST(op, lastError, L_LPGCloseLLogicalPage(logPageId));
    }
}

void CompleteVirtualPage(const DFOperation& op, CDFReaderStorage& storage, _ZS_OBJID virtualPageId)
{
    virtualPageId = OpenVirtualPage(op, storage, virtualPageId);
    // The page is closed also when a step below fails; the close of a page completed whole is checked.
    struct CloseOnFailure
    {
        _ZS_OBJID page;
        bool closed = false;
        ~CloseOnFailure()
        {
            if (!closed)
                L_PGClosePage(page);
        }
    } guard{virtualPageId};
    AddMissingPages(op, virtualPageId);
    guard.closed = true;
    _ZE_ERROR lastError = ZE_OK;
    DF_MUST(op, lastError, L_PGClosePage(virtualPageId));
}
} // namespace

// A store failure while the page is completed becomes an internal error; one while its id is read stays a store
// error. Either is warned about here and again by the document function.
void CheckVirtualPage(CDFReaderStorage& storage)
{
    DF_OPERATION(op, "CheckVirtualPage");
    try
    {
        const _ZS_OBJID virtualPageId = storage.GetVirtualPage();
        try
        {
            CompleteVirtualPage(op, storage, virtualPageId);
        }
        catch (const _ZE_ERROR&)
        {
            op.End();
            op.Raise("Zelto Error !");
        }
    }
    catch (const _ZE_ERROR&)
    {
        op.Warn("DocFormatter Zelto Error !!!");
        op.End();
        throw;
    }
    catch (const CDFError&)
    {
        op.Warn("DocFormatter Internal Error !!!");
        op.End();
        throw;
    }
    catch (...)
    {
        op.Warn("DocFormatter Generic Error !!!");
        op.End();
        throw;
    }
    op.End();
}
