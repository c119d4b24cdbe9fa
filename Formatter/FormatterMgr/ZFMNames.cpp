/*
 * Turns the manager's attribute types, message types and message ids into the texts that dumps and
 * logs print. Each public function passes its own table to one shared linear search, which answers
 * with a fixed fallback when no entry matches. The tables are compile-time constants and nothing
 * here changes state, so the calls need no order.
 */
#include "Formatter/FormatterMgr/ZFMNames.h"

#include <array>
#include <utility>

namespace
{

constexpr const char* UNKNOWN_NAME = "Unknown";

// Compares from the top and returns the first match, so a value listed twice would keep its
// earlier name. The result points to a string literal that the caller must not free.
template <typename Value, size_t Count>
const char* NameIn(const std::array<std::pair<Value, const char*>, Count>& table, Value value)
{
    for (const auto& [key, name] : table)
        if (key == value)
            return name;
    return UNKNOWN_NAME;
}

// The count must follow the list: one entry too many does not compile, while too large a count
// adds entries of value 0 with a null name.
constexpr std::array<std::pair<ZFMMsgAttrType, const char*>, 14> ATTR_TYPE_NAMES{{
    {MAT_Unknown, "MAT_Unknown"},
    {MAT_ErrorCode, "MAT_ErrorCode"},
    {MAT_ObjId, "MAT_ObjId"},
    {MAT_ObjIdList, "MAT_ObjIdList"},
    {MAT_Bool, "MAT_Bool"},
    {MAT_Color, "MAT_Color"},
    {MAT_Border, "MAT_Border"},
    {MAT_Shape, "MAT_Shape"},
    {MAT_LineAttr, "MAT_LineAttr"},
    {MAT_Rect, "MAT_Rect"},
    {MAT_UInt, "MAT_UInt"},
    {MAT_Int, "MAT_Int"},
    {MAT_List, "MAT_List"},
    {MAT_UIntList, "MAT_UIntList"},
}};

// A listed MT_Unknown gives "MT_Unknown" but a value outside this table gives "Unknown", so a dump
// tells the two apart.
constexpr std::array<std::pair<ZFMMessageType, const char*>, 4> MESSAGE_TYPE_NAMES{{
    {MT_Unknown, "MT_Unknown"},
    {MT_Command, "MT_Command"},
    {MT_Notification, "MT_Notification"},
    {MT_Modification, "MT_Modification"},
}};

// Id 0 is written as no command at all; the ids left out have never had a name in the dumps and stay "Unknown".
constexpr std::array<std::pair<ZFMMessageId, const char*>, 30> MESSAGE_ID_NAMES{{
    {MI_ChangeRODOfTLO, "MI_Unknown"},
    {MI_ChangeRODInPTLO, "MI_ChangeRODInPTLO"},
    {MI_DeleteTLO, "MI_DeleteTLO"},
    {MI_BreakTLO, "MI_BreakTLO"},
    {MI_CreatePTLO, "MI_CreatePTLO"},
    {MI_CreateMTLO, "MI_CreateMTLO"},
    {MI_CreateTableArea, "MI_CreateTableArea"},
    {MI_CreatePictureArea, "MI_CreatePictureArea"},
    {MI_CreateTextArea, "MI_CreateTextArea"},
    {MI_ResizingPTLO, "MI_ResizingPTLO"},
    {MI_ChangeAreaType, "MI_ChangeAreaType"},
    {MI_CreateNewTextZones, "MI_CreateNewTextZones"},
    {MI_CreateNewGraphicZone, "MI_CreateNewGraphicZone"},
    {MI_CreateNewTableZone, "MI_CreateNewTableZone"},
    {MI_ChangeZoneType, "MI_ChangeZoneType"},
    {MI_ChangeTableGrids, "MI_ChangeTableGrids"},
    {MI_ChangeZoneContent, "MI_ChangeZoneContent"},
    {MI_AddRect, "MI_AddRect"},
    {MI_SubRect, "MI_SubRect"},
    {MI_DeleteZone, "MI_DeleteZone"},
    {MI_Undo, "MI_Undo"},
    {MI_Redo, "MI_Redo"},
    {MI_StartCommand, "MI_StartCommand"},
    {MI_EndCommand, "MI_EndCommand"},
    {MI_OpenObject, "MI_OpenObject"},
    {MI_ClosePage, "MI_ClosePage"},
    {MI_Progress, "MI_Progress"},
    {MI_NewObject, "MI_NewObject"},
    {MI_DeleteObject, "MI_DeleteObject"},
    {MI_ModifyObject, "MI_ModifyObject"},
}};

} // namespace

const char* ZFMMsgAttrTypeName(ZFMMsgAttrType type)
{
    return NameIn(ATTR_TYPE_NAMES, type);
}

const char* ZFMMessageTypeName(ZFMMessageType type)
{
    return NameIn(MESSAGE_TYPE_NAMES, type);
}

const char* ZFMMessageIdName(ZFMMessageId id)
{
    return NameIn(MESSAGE_ID_NAMES, id);
}
