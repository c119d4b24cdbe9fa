// The undo list: the command bracket, the walks one step back and forward, and the step counts.
#include "Formatter/RTPageFormatter/RTUndoList.h"

#include <algorithm>

#include "Formatter/RTPageFormatter/RTLog.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"

// Keeps the page's history as a list with the newest entry in front and moves m_current along it.
// Recording pushes to the front, while m_current moves only when PushEnd closes the command. Undo
// walks from there towards the back and Redo towards the front, calling the object entries in
// between and stepping over the markers. Entries report their changes through the list to the
// formatter, and without an owner or a formatter these calls do nothing.
void CRTUndoEntry::NotifyModification(const VimaPtr& node, ZFMMessageId id) const
{
    if (m_owner)
        m_owner->NotifyModification(node, id);
}

void CRTUndoEntry::SendOpenObject(const VimaPtr& node, bool flag) const
{
    if (m_owner)
        m_owner->SendOpenObject(node, flag);
}

void CRTUndoList::NotifyModification(const VimaPtr& node, ZFMMessageId id) const
{
    if (m_formatter)
        m_formatter->AddModification(node, id, true);
}

void CRTUndoList::SendOpenObject(const VimaPtr& node, bool flag) const
{
    if (m_formatter)
        m_formatter->SendOpenObject(node, flag);
}

void CRTUndoList::SendStatus(ZFMMessageId id, int32_t count) const
{
    if (!m_formatter)
        return;
    ZFMMessage status(MT_Notification);
    status.SetId(id);
    status.AddAttr(0, std::make_unique<ZFMIntMsgAttr>(count));
    m_formatter->SendToEveryClient(status);
}

// Only logs the failed condition and returns, so each caller decides whether to go on or to empty
// the list.
void CRTUndoList::Assert(const char* text, int line) const
{
    CRTLogRecord(m_log, RTLogKind::FailedCheck, __FILE__, line) << "Exp.: " << text;
}

// ---- Bracket and recording ---------------------------------------------------------------------------------------

void CRTUndoList::TruncateRedo()
{
    // Runs before the command's PushBegin: until PushEnd, m_current still names the older end
    // marker, so an open command's entries would be erased as well. Erasing list nodes leaves
    // m_current itself valid.
    m_entries.erase(m_entries.begin(), m_current);
}

void CRTUndoList::PushEnd()
{
    Push(std::make_unique<CRTUndoEntry>(UET_End, this));
    m_current = m_entries.begin();
}

template <class Entry>
Entry& CRTUndoList::PushEntry()
{
    auto entry = std::make_unique<Entry>(this);
    Entry& made = *entry;
    // The reference stays good after the move, because only the pointer changes hands and the
    // entry stays where it is on the heap.
    Push(std::move(entry));
    return made;
}

CRTUndoDeleteObject& CRTUndoList::PushDeleteObject()
{
    return PushEntry<CRTUndoDeleteObject>();
}

CRTUndoNewObject& CRTUndoList::PushNewObject()
{
    return PushEntry<CRTUndoNewObject>();
}

CRTUndoReplaceObject& CRTUndoList::PushReplaceObject()
{
    return PushEntry<CRTUndoReplaceObject>();
}

CRTUndoModifyObject& CRTUndoList::PushModifyObject()
{
    return PushEntry<CRTUndoModifyObject>();
}

CRTUndoMoveObject& CRTUndoList::PushMoveObject()
{
    return PushEntry<CRTUndoMoveObject>();
}

CRTUndoLetters& CRTUndoList::PushLetters()
{
    return PushEntry<CRTUndoLetters>();
}

void CRTUndoList::Clear()
{
    m_entries.clear();
    // clear() invalidates an m_current that named an entry, so it is set again.
    m_current = m_entries.end();
}

// A step that loses all its entries this way keeps its markers and still counts as a step.
void CRTUndoList::RemoveEntriesOf(const VimaPtr& node)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end();)
    {
        if (IsObjectEntry((*entry)->m_type) && (*entry)->RefersTo(node))
        {
            // The current position is always a marker, so it never goes with an object entry.
            entry = m_entries.erase(entry);
        }
        else
            ++entry;
    }
}

bool CRTUndoList::RefersTo(const VimaPtr& node) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const auto& entry) { return IsObjectEntry(entry->m_type) && entry->RefersTo(node); });
}

// ---- Walks -------------------------------------------------------------------------------------------------------

void CRTUndoList::Undo()
{
    if (m_current == m_entries.end())
        return;
    // An exception from an entry's Undo leaves m_current on that entry, so the next Undo ends up
    // here and empties the history.
    if ((*m_current)->m_type != UET_End)
    {
        Assert("type == UET_End", __LINE__);
        Clear();
        return;
    }
    bool undoCmdGroup = false;
    if (++m_current == m_entries.end())
    {
        Assert("type == UET_Begin", __LINE__);
        Clear();
        return;
    }
    // Walking back, a group's end marker comes first and its begin marker ends it.
    for (;;)
    {
        CRTUndoEntry& entry = **m_current;
        const int32_t type = entry.m_type;
        // A closed group lies, oldest first, as Begin, BeginGroup, End, the inner commands, Begin,
        // EndGroup, End. Going back, EndGroup sets the flag, the inner Begin markers are passed
        // over, BeginGroup clears it, and the outermost Begin stops the walk.
        if (type == UET_Begin && !undoCmdGroup)
            break;
        if (type == UET_End && !undoCmdGroup)
            Assert("type != UET_End || undoCmdGroup", __LINE__);
        else if (type == UET_EndGroup)
            undoCmdGroup = true;
        else if (type == UET_BeginGroup)
            undoCmdGroup = false;
        else if (IsObjectEntry(type))
            entry.Undo();
        else if (type != UET_Begin && type != UET_End)
            Assert("type == UET_Begin", __LINE__);
        // The step has no begin marker; what was already undone stays undone, but the history
        // goes.
        if (++m_current == m_entries.end())
        {
            Clear();
            Assert("false", __LINE__);
            return;
        }
    }
    // Past the begin marker lies the next older command's end marker, or the end position when
    // nothing is left done.
    ++m_current;
    SendStatus(MI_UndoStatus, CountUndoSteps());
}

void CRTUndoList::Redo()
{
    if (m_entries.empty() || m_current == m_entries.begin())
        return;
    --m_current;
    if ((*m_current)->m_type != UET_Begin)
    {
        Assert("type == UET_Begin", __LINE__);
        Clear();
        return;
    }
    bool undoCmdGroup = false;
    if (m_current == m_entries.begin())
    {
        Clear();
        return;
    }
    --m_current;
    // Walking forward, a group's begin marker comes first and its end marker ends it.
    for (;;)
    {
        CRTUndoEntry& entry = **m_current;
        const int32_t type = entry.m_type;
        if (type == UET_End && !undoCmdGroup)
            break;
        // Nothing is newer than this entry, so an end marker closes the step even inside a group
        // that was never ended. Checking here also keeps the decrement below from leaving the
        // list.
        if (m_current == m_entries.begin())
        {
            if (type == UET_End)
                break;
            Clear();
            return;
        }
        if (type == UET_Begin && !undoCmdGroup)
            Assert("type != UET_Begin || undoCmdGroup", __LINE__);
        else if (type == UET_BeginGroup)
            undoCmdGroup = true;
        else if (type == UET_EndGroup)
            undoCmdGroup = false;
        else if (IsObjectEntry(type))
            entry.Redo();
        else if (type != UET_Begin && type != UET_End)
            Assert("type == UET_Begin", __LINE__);
        --m_current;
    }
    // m_current already rests on the end marker of the redone step, so unlike Undo it moves no
    // further.
    SendStatus(MI_RedoStatus, CountRedoSteps());
}

// Counts end markers outside groups, the one at m_current included. A closed group adds one, for
// the end marker that follows its EndGroup.
int32_t CRTUndoList::CountUndoSteps() const
{
    int32_t steps = 0;
    bool inGroup = false;
    for (auto entry = EntryList::const_iterator(m_current); entry != m_entries.end(); ++entry)
    {
        const int32_t type = (*entry)->m_type;
        if (inGroup)
        {
            if (type == UET_BeginGroup)
                inGroup = false;
        }
        else if (type == UET_EndGroup)
            inGroup = true;
        else if (type == UET_End)
            ++steps;
    }
    return steps;
}

int32_t CRTUndoList::CountRedoSteps() const
{
    if (m_entries.empty() || m_current == m_entries.begin())
        return 0;
    int32_t steps = 0;
    bool inGroup = false;
    // From just newer than the current position towards the newest entry, which is not looked at.
    for (auto entry = std::prev(EntryList::const_iterator(m_current)); entry != m_entries.begin(); --entry)
    {
        const int32_t type = (*entry)->m_type;
        if (inGroup)
        {
            if (type == UET_EndGroup)
                inGroup = false;
        }
        else if (type == UET_BeginGroup)
            inGroup = true;
        else if (type == UET_Begin)
            ++steps;
    }
    return steps;
}

void CRTUndoList::TakeBackOpenStep()
{
    while (!m_entries.empty() && IsObjectEntry(m_entries.front()->m_type))
    {
        // Undo comes before the pop because destroying an entry releases an object that is out of
        // the tree; a deleted object must be back in place first. If Undo throws, the entry stays
        // at the front.
        m_entries.front()->Undo();
        m_entries.pop_front();
    }
}
