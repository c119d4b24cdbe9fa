// The frame of every formatter operation: its Start and End log lines, the check of its store calls and the
// turning of failures into warnings or raised errors. One thread at a time, like the operation it frames.
#pragma once

#include "Vima/Core/DFError.h"
#include "Zelto/Zelto.h"

#include <string>

// Logs "<name> : Start" now and "<name> : End" at End(). An operation left by an exception writes no End line,
// so End is called explicitly on every normal exit and before a warning that ends the operation.
class DFOperation
{
public:
    DFOperation(const char* name, const char* file, int line) : m_name(name), m_file(file), m_line(line)
    {
        Write("Start");
    }
    DFOperation(const DFOperation&) = delete;
    DFOperation& operator=(const DFOperation&) = delete;

    void End() const { Write("End"); }
    // Writes "<name> : <text>" as an ordinary log line.
    void Note(const char* text) const { Write(text); }
    std::string Text(const char* message) const { return std::string(m_name) + " : " + message; }

    // Posts a warning with the plain text.
    void Warn(const char* message) const { DFWarning(DF_STEP_FAILED, message, m_file, m_line); }
    // Raises CDFError 34 with "<name> : <message>".
    [[noreturn]] void Raise(const char* message) const
    {
        const std::string text = Text(message);
        DFRaiseError(DF_STEP_FAILED, text.c_str(), m_file, m_line);
    }

    // Stores the result in lastError, and posts and throws a failure: "<name> calling : <call>".
    void Check(_ZE_ERROR& lastError, _ZE_ERROR result, const char* call, const char* file, int line) const
    {
        lastError = result;
        if (result == ZE_OK)
            return;
        const std::string text = std::string(m_name) + " calling : " + call;
        L_NewError(DF_LOG_MODULE, file, line, text.c_str(), result, L_NULL_ID, DF_LOG_INDENT);
        throw result;
    }
    // An add call gives an id; the null id is a failure with ZE_BAD_PLACE.
    _ZS_OBJID CheckAdded(_ZE_ERROR& lastError, _ZS_OBJID id, const char* call, const char* file, int line) const
    {
        Check(lastError, IsNullId(id) ? ZE_BAD_PLACE : ZE_OK, call, file, line);
        return id;
    }

private:
    void Write(const char* what) const { DFLogStep(DF_LOG_MODULE, m_file, m_line, DF_LOG_INDENT, m_name, what); }

    const char* m_name;
    const char* m_file;
    int m_line;
};

// A store call checked by its operation; the call's source text is what a failure posts.
#define DF_OPERATION(op, name) const DFOperation op(name, __FILE__, __LINE__)
#define DF_MUST(op, lastError, expr) (op).Check((lastError), (expr), #expr, __FILE__, __LINE__)
#define DF_MUST_ADD(op, lastError, expr) (op).CheckAdded((lastError), (expr), #expr, __FILE__, __LINE__)
