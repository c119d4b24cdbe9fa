// The undo and redo history of the real-time formatter's open page.
//
// Every command that may change the page is one step: a begin marker, the entries its handlers recorded, and an
// end marker. A command group (the client's begin-group and end-group commands and everything between them) is
// undone and redone as one step; groups do not nest. Entries are kept newest first; the current position is the
// end marker of the newest done command, the entries newer than it are the redo part, and the end position means
// that nothing is done.
//
// Recording: a handler pushes an entry and then calls the entry's Set, before a deletion, move or change of
// attributes, and after a creation. Entries undo and redo their change on the mirror tree and in the store, and
// report every object they touch to the other clients through the formatter.
//
// Ownership: the list owns its entries and destroys every entry it takes out. The formatter owns the list.
// Threads: used on the formatter's command thread only (outside changes are queued until a command ends).
// Failures: the walks check their markers and, on a broken structure, log it and empty the list; a mirror or
// store failure inside an entry leaves the walk as an exception for the calling handler.
#pragma once

#include "Formatter/FormatterMgr/ZFMMessage.h"
#include "Vima/Core/VimaNode.h"

#include <list>
#include <memory>

class CRTPageFormatter;
class CRTUndoList;
class IAppLog;

enum UndoEntryType : int32_t
{
    UET_Begin = 0,
    UET_End = 1,
    UET_BeginGroup = 2,
    UET_EndGroup = 3,
    UET_DeleteObject = 4,
    UET_NewObject = 5,
    UET_ModifyObject = 6,
    UET_MoveObject = 7,
    UET_Letters = 8,
};

// Whether entries of the type record a change (markers do not).
constexpr bool IsObjectEntry(int32_t type)
{
    return type >= UET_DeleteObject && type <= UET_Letters;
}

// One entry; a marker is a plain entry.
class CRTUndoEntry
{
public:
    CRTUndoEntry(int32_t type, CRTUndoList* owner) : m_type(type), m_owner(owner) {}
    virtual ~CRTUndoEntry() = default;
    CRTUndoEntry(const CRTUndoEntry&) = delete;
    CRTUndoEntry& operator=(const CRTUndoEntry&) = delete;

    virtual void Undo() {}
    virtual void Redo() {}
    // Whether the entry is about this very node (identity, not object id).
    virtual bool RefersTo(const VimaPtr&) const { return false; }

    int32_t m_type;
    CRTUndoList* m_owner;

protected:
    void NotifyModification(const VimaPtr& node, ZFMMessageId id) const;
    void SendOpenObject(const VimaPtr& node, bool flag) const;
};

class CRTUndoDeleteObject;
class CRTUndoNewObject;
class CRTUndoReplaceObject;
class CRTUndoModifyObject;
class CRTUndoMoveObject;
class CRTUndoLetters;

class CRTUndoList
{
public:
    using EntryList = std::list<std::unique_ptr<CRTUndoEntry>>;

    CRTUndoList() : m_current(m_entries.end()) {}
    ~CRTUndoList() { Clear(); }
    CRTUndoList(const CRTUndoList&) = delete;
    CRTUndoList& operator=(const CRTUndoList&) = delete;

    void SetFormatter(CRTPageFormatter* formatter) { m_formatter = formatter; }
    void SetLog(IAppLog* log) { m_log = log; }

    // ---- The command bracket -------------------------------------------------------------------------------
    // Destroys the redo part: every entry newer than the current position (all of them when nothing is done).
    void TruncateRedo();
    void PushBegin() { Push(std::make_unique<CRTUndoEntry>(UET_Begin, this)); }
    // Ends the command: the new end marker becomes the current position.
    void PushEnd();
    void PushBeginGroup() { Push(std::make_unique<CRTUndoEntry>(UET_BeginGroup, this)); }
    void PushEndGroup() { Push(std::make_unique<CRTUndoEntry>(UET_EndGroup, this)); }

    // ---- Recording (each push is followed by the entry's Set) -----------------------------------------------
    CRTUndoDeleteObject& PushDeleteObject();
    CRTUndoNewObject& PushNewObject();
    CRTUndoReplaceObject& PushReplaceObject();
    CRTUndoModifyObject& PushModifyObject();
    CRTUndoMoveObject& PushMoveObject();
    CRTUndoLetters& PushLetters();

    // ---- The walks ---------------------------------------------------------------------------------------------
    // One step back or forward; each sends its status notification when the step was taken.
    void Undo();
    void Redo();
    int32_t CountUndoSteps() const;
    int32_t CountRedoSteps() const;

    // Takes back, newest first, what the open command recorded so far and drops those entries; its begin marker
    // stays for the command's end marker to close.
    void TakeBackOpenStep();

    // ---- Emptying ----------------------------------------------------------------------------------------------
    void Clear();
    // Destroys every object entry about this very node; markers stay.
    void RemoveEntriesOf(const VimaPtr& node);
    // Whether an object entry holds this very node.
    bool RefersTo(const VimaPtr& node) const;

    // ---- Through the formatter ---------------------------------------------------------------------------------
    void NotifyModification(const VimaPtr& node, ZFMMessageId id) const;
    void SendOpenObject(const VimaPtr& node, bool flag) const;
    // Sends an undo- or redo-status notification with the count to every client.
    void SendStatus(ZFMMessageId id, int32_t count) const;

    bool Empty() const { return m_entries.empty(); }

private:
    template <class Entry>
    Entry& PushEntry();
    void Push(std::unique_ptr<CRTUndoEntry> entry) { m_entries.push_front(std::move(entry)); }
    void Assert(const char* text, int line) const;

    EntryList m_entries;
    EntryList::iterator m_current;
    IAppLog* m_log = nullptr;
    CRTPageFormatter* m_formatter = nullptr;
};
