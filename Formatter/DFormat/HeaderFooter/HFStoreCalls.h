// What the building of document headers and footers adds to the operation frame: the checks of the store calls
// that post their call text alone (the walks that work on no formatter, and the area splitting), and a guard
// that closes a store object that an exception leaves open.
#pragma once

#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Zelto/Zelto.h"

// An add or insert call gives the new object's id; the null id fails as ZE_BAD_PLACE with the call's text alone.
inline _ZS_OBJID HFCheckPlainAdded(_ZE_ERROR& lastError, _ZS_OBJID id, const char* call, const char* file, int line)
{
    DFCheckPlain(lastError, IsNullId(id) ? ZE_BAD_PLACE : ZE_OK, call, file, line);
    return id;
}
#define HF_MUST_PLAIN_ADD(lastError, expr) HFCheckPlainAdded((lastError), (expr), #expr, __FILE__, __LINE__)

// A store object held open: Close makes the checked close itself; a guard left by an exception closes without a
// check, so that a failed step leaves nothing open behind it.
class HFHeldOpen
{
public:
    using CloseCall = _ZE_ERROR (*)(_ZS_OBJID);

    HFHeldOpen() = default;
    HFHeldOpen(_ZS_OBJID id, CloseCall close) : m_id(id), m_close(close) {}
    HFHeldOpen(const HFHeldOpen&) = delete;
    HFHeldOpen& operator=(const HFHeldOpen&) = delete;
    ~HFHeldOpen()
    {
        if (m_close != nullptr)
            m_close(m_id);
    }

    // Holds another object; the one held before is closed unchecked.
    void Hold(_ZS_OBJID id, CloseCall close)
    {
        if (m_close != nullptr)
            m_close(m_id);
        m_id = id;
        m_close = close;
    }
    // For the checked close that the caller makes now.
    void Release() { m_close = nullptr; }

private:
    _ZS_OBJID m_id{};
    CloseCall m_close = nullptr;
};
