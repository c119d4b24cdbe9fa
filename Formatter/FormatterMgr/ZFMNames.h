// Names of the manager's kinds, types and ids, as dumps and the notification log write them. A value without a
// name is "Unknown"; a few ids have none on purpose, and id 0 is written "MI_Unknown".
#pragma once

#include "Formatter/FormatterMgr/ZFMMessage.h"

FORMATTER_API const char* ZFMMsgAttrTypeName(ZFMMsgAttrType type);
FORMATTER_API const char* ZFMMessageTypeName(ZFMMessageType type);
FORMATTER_API const char* ZFMMessageIdName(ZFMMessageId id);
