// The catch-all every command handler runs its body in: whatever escapes the body is logged and answered with 40,
// and what the body changed before stays, with its undo entries.
#pragma once

#include "Formatter/RTPageFormatter/RTPageFormatter.h"

template <class Body>
void CRTPageFormatter::Guarded(const char* name, Body body)
{
    RT_LOG(Log(), RTLogKind::Entry) << name;
    try
    {
        body();
    }
    catch (...)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"Unknow Error\"";
        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_HANDLER_FAILED));
    }
}
