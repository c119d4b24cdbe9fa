// The frame of an editing operation: its Start and End log lines, the check of its store calls, and scope guards
// for the groups and articles it opens. Used only by the editing sources.
#pragma once

#include "Vima/Core/DFError.h"
#include "Zelto/Zelto.h"

#include <string>

class EditStep
{
public:
    EditStep(const char* name, const char* file, int line) : m_name(name), m_file(file), m_line(line)
    {
        Write("Start");
    }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

    // An operation left by an exception writes no End line, so every normal exit calls End.
    void End() const { Write("End"); }
    void Warn(const char* message) const { DFWarning(DF_STEP_FAILED, message, m_file, m_line); }
    [[noreturn]] void Raise(const char* message) const
    {
        const std::string text = std::string(m_name) + " : " + message;
        DFRaiseError(DF_STEP_FAILED, text.c_str(), m_file, m_line);
    }

    // Stores the result in lastError; a failure is posted as "<name> calling : <call>" and thrown.
    void Check(_ZE_ERROR& lastError, _ZE_ERROR result, const char* call, const char* file, int line) const
    {
        lastError = result;
        if (result == ZE_OK)
            return;
        const std::string text = std::string(m_name) + " calling : " + call;
        L_NewError(DF_LOG_MODULE, file, line, text.c_str(), result, L_NULL_ID, DF_LOG_INDENT);
        throw result;
    }
    // A call that makes an object gives its id; the null id fails as a misplaced object.
    _ZS_OBJID CheckAdded(_ZE_ERROR& lastError, _ZS_OBJID id, const char* call, const char* file, int line) const
    {
        Check(lastError, IsNullId(id) ? ZE_BAD_PLACE : ZE_OK, call, file, line);
        return id;
    }

private:
    void Write(const char* what) const
    {
        const std::string text = std::string(m_name) + " : " + what;
        DFLog(DF_LOG_MODULE, m_file, m_line, DF_LOG_INDENT, text.c_str());
    }

    const char* m_name;
    const char* m_file;
    int m_line;
};

#define EDIT_STEP(step, name) const EditStep step(name, __FILE__, __LINE__)
#define EDIT_MUST(step, lastError, expr) (step).Check((lastError), (expr), #expr, __FILE__, __LINE__)
#define EDIT_MUST_ADD(step, lastError, expr) (step).CheckAdded((lastError), (expr), #expr, __FILE__, __LINE__)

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
    bool IsHeld() const { return m_held; }
    // For the checked close that the caller makes itself.
    void Release() { m_held = false; }

private:
    _ZS_OBJID m_id;
    CloseCall m_close;
    bool m_held = true;
};
