// The frame of an editing operation: its Start and End log lines, the check of its store calls, and scope guards
// for the groups and articles it opens. Used by the editing and header/footer sources.
#pragma once

#include "Vima/Core/DFOperation.h"
#include "Zelto/Zelto.h"

using EditStep = DFOperation;

#define EDIT_STEP(step, name) DF_OPERATION(step, name)
#define EDIT_MUST(step, lastError, expr) DF_MUST(step, lastError, expr)
#define EDIT_MUST_ADD(step, lastError, expr) DF_MUST_ADD(step, lastError, expr)

// A group or article held open: Close reports a failing close through the step; a guard left by an exception
// closes without a check, so that no open outlives a failed operation.
class HeldOpen
{
public:
    using CloseCall = _ZE_ERROR (*)(_ZS_OBJID);

    HeldOpen(_ZS_OBJID id, CloseCall close) : m_id(id), m_close(close) {}
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    ~HeldOpen()
    {
        if (m_held)
            m_close(m_id);
    }

    // The store has deleted the object: nothing is left to close.
    void Forget() { m_held = false; }
    // For the checked close that the caller makes itself.
    void Release() { m_held = false; }

private:
    _ZS_OBJID m_id;
    CloseCall m_close;
    bool m_held = true;
};
