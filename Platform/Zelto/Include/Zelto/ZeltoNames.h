// Texts for the store's codes, as the dumps print them. Each returns a static string, never null; a value
// without a name gives "Unknown".
#pragma once

#include "Zelto/ZeltoTypes.h"

// The store's language codes, as zones, fonts and character formats carry them.
enum L_LANGUAGE : int32_t
{
    L_LANG_NOSET = L_LANGUAGE_NOSET,
    L_LANG_UNKNOWN = -1,
    L_LANG_ENGLISH = 0,
    L_LANG_GERMAN = 1,
    L_LANG_FRENCH = 2,
    L_LANG_ITALIAN = 3,
    L_LANG_SPANISH = 4,
    L_LANG_PORTUGUESE = 5,
    L_LANG_DUTCH = 6,
    L_LANG_HUNGARIAN = 7,
};

// Frame types: a plain frame, or one the recognition found around text or a picture.
enum L_FRAMETYPE : int32_t
{
    L_FRT_PLAIN = 0,
    L_FRT_TEXT = 1,
    L_FRT_PICTURE = 2,
};

// The kind of the object an id names; L_OT_NONE (0) for the null id and for ids of deleted objects.
ZELTO_API L_OBJTYPE L_GetObjType(_ZS_OBJID id);

ZELTO_API const char* L_GetObjTypeName(int32_t type);
ZELTO_API const char* L_GetZoneTypeName(int32_t type);
ZELTO_API const char* L_GetZoneOriginName(int32_t origin);
ZELTO_API const char* L_GetZoneContentsName(int32_t contents);
ZELTO_API const char* L_GetAreaTypeName(int32_t type);
ZELTO_API const char* L_GetFrameTypeName(int32_t type);
ZELTO_API const char* L_GetGroupTypeName(int32_t type);
ZELTO_API const char* L_GetFontFamilyName(int32_t family);
ZELTO_API const char* L_GetFontPitchName(int32_t pitch);
ZELTO_API const char* L_GetFontStyleName(int32_t style);
ZELTO_API const char* L_GetUnderlineName(int32_t underline);
ZELTO_API const char* L_GetStrikethroughName(int32_t strikethrough);
ZELTO_API const char* L_GetSuperScriptName(int32_t subSuperScript);
ZELTO_API const char* L_GetLanguageName(int32_t language);
