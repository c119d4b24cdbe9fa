// The frame of every operation of the logical-document cache: its Start and End log lines, the check of its own
// store calls, and the turning of a store error into the formatter's error. Used only by the cache's sources.
#pragma once

#include "Vima/Core/DFError.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Document/VimaDocStore.h"
#include "Zelto/Zelto.h"

#include <string>
#include <utility>

// Logs "<name> : Start" now and "<name> : End" once, at End() or when the scope ends.
class LogDocOperation
{
public:
    LogDocOperation(const char* name, const char* file, int line) : m_name(name), m_file(file), m_line(line)
    {
        Write("Start");
    }
    ~LogDocOperation() { End(); }
    LogDocOperation(const LogDocOperation&) = delete;
    LogDocOperation& operator=(const LogDocOperation&) = delete;

    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        Write("End");
    }
    // "<name> : <message>"
    std::string Text(const char* message) const { return std::string(m_name) + " : " + message; }
    // Logs End, then raises the formatter's error with the operation's text.
    [[noreturn]] void Raise(const char* message)
    {
        End();
        const std::string text = Text(message);
        DFRaiseError(DF_STEP_FAILED, text.c_str(), m_file, m_line);
    }
    void Warn(const char* message) const { DFWarning(DF_STEP_FAILED, message, m_file, m_line); }
    // Posts a failed store call of the operation and throws its code.
    void Check(_ZE_ERROR result, const char* call, const char* file, int line) const
    {
        if (result == ZE_OK)
            return;
        const std::string text = std::string(m_name) + " calling : " + call;
        L_NewError(DF_LOG_MODULE, file, line, text.c_str(), result, L_NULL_ID, DF_LOG_INDENT);
        throw result;
    }

private:
    void Write(const char* what) const { DFLogStep(DF_LOG_MODULE, m_file, m_line, DF_LOG_INDENT, m_name, what); }

    const char* m_name;
    const char* m_file;
    int m_line;
    bool m_ended = false;
};

#define LOGDOC_OPERATION(op, name) LogDocOperation op(name, __FILE__, __LINE__)
// Checks a store call of the operation; the call's text is what a failure posts.
#define LOGDOC_MUST(op, expr) (op).Check((expr), #expr, __FILE__, __LINE__)

// Runs the work and turns a store error (_ZE_ERROR) into the operation's raised error; the formatter's own
// errors pass through unchanged.
template <class Work>
decltype(auto) RaisingStoreErrors(LogDocOperation& op, const char* message, Work&& work)
{
    try
    {
        return std::forward<Work>(work)();
    }
    catch (const _ZE_ERROR&)
    {
        op.Raise(message);
    }
}

// The document object a by-id entry names: always the entry's own object, whose id set holds the id, so the
// tables stay in step even when the registry holds another mirror under its id or none (an object made since
// the last save has no id and is not registered). A stored object the registry does not know is warned about.
template <class Ptr>
Ptr MappedObject(const VimaObjectRegistry* registry, const Ptr& mapped, LogDocOperation& op, const char* missing)
{
    if (mapped && !IsNullId(mapped->m_ownID) && (!registry || !registry->Find(mapped->m_ownID)))
        op.Warn(missing);
    return mapped;
}

// Erases the by-value entry of the value only when it names this object; an entry of an equal value may belong
// to another object after the object was changed.
template <class Map, class Key, class Ptr>
void EraseValueEntry(Map& byValue, const Key& key, const Ptr& object)
{
    const auto it = byValue.find(key);
    if (it != byValue.end() && it->second == object)
        byValue.erase(it);
}

// Drops every page-level id of the object from its by-id table.
template <class Map, class Ptr>
void UnmapAllIds(Map& byId, VimaIdSet& ids, const Ptr& object)
{
    for (const _ZS_OBJID& id : ids)
    {
        const auto it = byId.find(id);
        if (it != byId.end() && it->second == object)
            byId.erase(it);
    }
    ids.clear();
}
