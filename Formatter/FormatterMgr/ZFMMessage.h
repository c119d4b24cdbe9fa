// Manager messages: commands that clients send, notifications the manager and the real-time formatter send, and
// modifications that report one changed store object. A message names its object and carries its parameters as
// attributes under attribute ids; a command's receiver reads its parameters from id 0 up, in the order it expects.
//
// A list owns its attributes, a message its attribute list, a message list its messages; copies are deep. None of
// these classes locks: a message or list is used by one thread at a time.
#pragma once

#include "Formatter/FormatterMgr/ZFMMsgAttr.h"

#include <concepts>
#include <map>
#include <vector>

enum ZFMMessageType : int32_t
{
    MT_Unknown = 0,
    MT_Command = 1,      // sent by a client to the manager
    MT_Notification = 2, // sent by the manager or the real-time formatter to clients
    MT_Modification = 3, // one changed store object, queued for the other clients
};

enum ZFMMessageId : uint32_t
{
    // Commands, carried out by the real-time formatter.
    MI_ChangeRODOfTLO = 0,
    MI_ChangeRODInPTLO = 1,
    MI_DeleteTLO = 2,
    MI_BreakTLO = 3,
    MI_CreatePTLO = 4,
    MI_CreateMTLO = 5,
    MI_CreateTableArea = 6,
    MI_CreatePictureArea = 7,
    MI_CreateTextArea = 8,
    MI_ResizingPTLO = 9,
    MI_ChangeAreaType = 10,
    MI_CreateNewZone = 11,
    MI_CreateNewTextZones = 12,
    MI_CreateNewGraphicZone = 13,
    MI_CreateNewTableZone = 14,
    MI_CreateNewAutoZone = 15,
    MI_CreateNewIgnoreZone = 16,
    MI_ChangeZoneType = 17,
    MI_ChangeZoneShape = 18,
    MI_ChangeTableGrids = 19,
    MI_ChangeZoneContent = 20,
    MI_AddRect = 21,
    MI_SubRect = 22,
    MI_DeleteZone = 23,
    MI_Undo = 24,
    MI_Redo = 25,
    MI_SetOCRAttr = 26,
    MI_ReadPage = 27,
    MI_EndPage = 28,
    MI_BeginCmdGroup = 29,
    MI_EndCmdGroup = 30,
    MI_GetStatus = 31,
    // Notifications.
    MI_StartCommand = 0x1000000,
    MI_EndCommand = 0x1000001, // also the id of a command's result message
    MI_OpenObject = 0x1000002, // about one object, sent at once instead of queued
    MI_ClosePage = 0x1000003,  // a page was closed; only a host sends it
    MI_Progress = 0x1000004,   // recognition progress, an int attribute
    MI_UndoRedoStatus = 0x1000005,
    MI_UndoStatus = MI_UndoRedoStatus, // the undo steps left, an int attribute
    MI_RedoStatus = 0x1000006,         // the redo steps left, an int attribute
                                       // Modifications.
    MI_NewObject = 0x2000000,
    MI_DeleteObject = 0x2000001,
    MI_ModifyObject = 0x2000002,
};

// The attributes of one message: owned attributes under unique ids, walked in ascending id order.
class FORMATTER_API ZFMMsgAttrList
{
public:
    ZFMMsgAttrList() = default;
    ZFMMsgAttrList(const ZFMMsgAttrList& other);
    ZFMMsgAttrList& operator=(const ZFMMsgAttrList& other);
    ZFMMsgAttrList(ZFMMsgAttrList&&) noexcept = default;
    ZFMMsgAttrList& operator=(ZFMMsgAttrList&&) noexcept = default;
    virtual ~ZFMMsgAttrList() = default;

    // Stores the attribute under the id equal to the number held so far.
    template <std::derived_from<ZFMMsgAttr> Attr>
    Attr* AddAttr(std::unique_ptr<Attr>&& attr)
    {
        return AddAttr(static_cast<uint32_t>(m_attrs.size()), std::move(attr));
    }
    // Stores the attribute under id when that id is free, and the list owns it; when the id is taken the list
    // keeps what it has and attr stays with the caller. Either way the attribute's address is returned.
    template <std::derived_from<ZFMMsgAttr> Attr>
    Attr* AddAttr(uint32_t id, std::unique_ptr<Attr>&& attr)
    {
        Attr* added = attr.get();
        if (added && Adopt(id, added))
            static_cast<void>(attr.release());
        return added;
    }

    // The first attribute of that kind in ascending id order, or null.
    ZFMMsgAttr* GetAttr(ZFMMsgAttrType type) const;
    // The attribute under id, or null.
    ZFMMsgAttr* GetAttr(uint32_t id) const;
    size_t GetAttrCount() const { return m_attrs.size(); }
    void Clear() { m_attrs.clear(); }

    void Dump(IObjDump* dump) const;

private:
    // Takes ownership of attr under a free id; false, owning nothing, when the id is taken.
    bool Adopt(uint32_t id, ZFMMsgAttr* attr);

    std::map<uint32_t, std::unique_ptr<ZFMMsgAttr>> m_attrs;
};

class FORMATTER_API ZFMMessage : public ZFMMsgAttrList
{
public:
    ZFMMessage() = default;
    explicit ZFMMessage(ZFMMessageType type) : m_type(type) {}

    void SetType(ZFMMessageType type) { m_type = type; }
    ZFMMessageType GetType() const { return m_type; }
    void SetId(ZFMMessageId id) { m_id = id; }
    ZFMMessageId GetId() const { return m_id; }
    void SetObjId(_ZS_OBJID id) { m_objId = id; }
    _ZS_OBJID GetObjId() const { return m_objId; }
    void SetObjType(L_OBJTYPE type) { m_objType = type; }
    void GetObjType(L_OBJTYPE& type) const { type = m_objType; }
    L_OBJTYPE GetObjType() const { return m_objType; }

    void Dump(IObjDump* dump) const;

private:
    ZFMMessageType m_type = MT_Unknown;
    ZFMMessageId m_id = MI_ChangeRODOfTLO;
    _ZS_OBJID m_objId{};
    L_OBJTYPE m_objType = L_OT_NONE;
};

// Messages in the order they were added.
class FORMATTER_API ZFMMessageList
{
public:
    using iterator = std::vector<ZFMMessage>::iterator;
    using const_iterator = std::vector<ZFMMessage>::const_iterator;

    void AddMessage(const ZFMMessage& message) { m_messages.push_back(message); }
    void AddMessages(const ZFMMessageList& other);

    // For each object with two or more messages of this id, keeps the last of them; other ids stay.
    void KeepLastFromSameId(ZFMMessageId id);
    // For each object with more than one message of which one has this id, keeps only the messages of this id.
    void KeepThisTypeFromSameId(ZFMMessageId id);

    size_t size() const { return m_messages.size(); }
    bool empty() const { return m_messages.empty(); }
    void clear() { m_messages.clear(); }
    iterator begin() { return m_messages.begin(); }
    iterator end() { return m_messages.end(); }
    const_iterator begin() const { return m_messages.begin(); }
    const_iterator end() const { return m_messages.end(); }
    iterator erase(const_iterator position) { return m_messages.erase(position); }
    const ZFMMessage& front() const { return m_messages.front(); }
    const ZFMMessage& operator[](size_t index) const { return m_messages[index]; }

    void Dump(IObjDump* dump) const;

private:
    // Positions of the list's messages grouped by object, in store id order, list order inside a group.
    std::multimap<_ZS_OBJID, size_t, bool (*)(const _ZS_OBJID&, const _ZS_OBJID&)> CreateIterMap() const;
    void EraseMarked(const std::vector<bool>& remove);

    std::vector<ZFMMessage> m_messages;
};

// The store's id order: section, then page, then local id.
FORMATTER_API bool ZFMObjIdLess(const _ZS_OBJID& a, const _ZS_OBJID& b);
