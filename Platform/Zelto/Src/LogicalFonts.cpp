// A logical page's fonts and its character and paragraph styles.
#include "LogicalKinds.h"

using namespace Zelto;

// ---- Fonts -------------------------------------------------------------------------------------------------------

_ZE_ERROR L_LFOpenLFont(_ZS_OBJID font)
{
    return Open<LFont>(font);
}
_ZE_ERROR L_LFCloseLFont(_ZS_OBJID font)
{
    return Close<LFont>(font);
}
_ZE_ERROR L_LFDeleteLFont(_ZS_OBJID font)
{
    return Delete<LFont>(font);
}
_ZE_ERROR L_LFGetFontName(_ZS_OBJID font, const char16_t** name)
{
    if (!Need(name))
        return ZE_BAD_ARGUMENT;
    return Read<LFont>(font, [&](LFont& f) { *name = CopyOut(f, f.attributes.name); });
}
_ZE_ERROR L_LFSetFontName(_ZS_OBJID font, const char16_t* name)
{
    return Write<LFont>(font, [&](LFont& f) { f.attributes.name = FromWide(name); });
}
_ZE_ERROR L_LFGetFamily(_ZS_OBJID font, int32_t* family)
{
    if (!Need(family))
        return ZE_BAD_ARGUMENT;
    return Read<LFont>(font, [&](LFont& f) { *family = f.attributes.family; });
}
_ZE_ERROR L_LFSetFamily(_ZS_OBJID font, int32_t family)
{
    return Write<LFont>(font, [&](LFont& f) { f.attributes.family = family; });
}
_ZE_ERROR L_LFGetPitch(_ZS_OBJID font, int32_t* pitch)
{
    if (!Need(pitch))
        return ZE_BAD_ARGUMENT;
    return Read<LFont>(font, [&](LFont& f) { *pitch = f.attributes.pitch; });
}
_ZE_ERROR L_LFSetPitch(_ZS_OBJID font, int32_t pitch)
{
    return Write<LFont>(font, [&](LFont& f) { f.attributes.pitch = pitch; });
}
_ZE_ERROR L_LFGetAttr(_ZS_OBJID font, _ZS_FONTATTR* attributes)
{
    if (!Need(attributes))
        return ZE_BAD_ARGUMENT;
    return Read<LFont>(font, [&](LFont& f) { CopyOut(f, f.attributes, attributes); });
}
_ZE_ERROR L_LFSetAttr(_ZS_OBJID font, _ZS_FONTATTR attributes)
{
    return Write<LFont>(font, [&](LFont& f) { return CopyIn(&attributes, f.attributes); });
}

// ---- Character styles --------------------------------------------------------------------------------------------

_ZE_ERROR L_LCSOpenLCharStyle(_ZS_OBJID style)
{
    return Open<LCharStyle>(style);
}
_ZE_ERROR L_LCSCloseLCharStyle(_ZS_OBJID style)
{
    return Close<LCharStyle>(style);
}
_ZE_ERROR L_LCSGetCharFormat(_ZS_OBJID style, _ZS_CHARFORMAT* format)
{
    return GetField(style, format, &LCharStyle::format);
}
_ZE_ERROR L_LCSSetCharFormat(_ZS_OBJID style, _ZS_CHARFORMAT format)
{
    return SetField(style, NormalCharFormat(format), &LCharStyle::format);
}
_ZE_ERROR L_LCSGetLFontId(_ZS_OBJID style, _ZS_OBJID* font)
{
    if (!Need(font))
        return ZE_BAD_ARGUMENT;
    return Read<LCharStyle>(style, [&](LCharStyle& s) { *font = LiveLink(s.font); });
}
_ZE_ERROR L_LCSSetLFontId(_ZS_OBJID style, _ZS_OBJID font)
{
    return SetField(style, font, &LCharStyle::font);
}
_ZE_ERROR L_LCSGetStyleName(_ZS_OBJID style, const char16_t** name)
{
    return GetTextOf(style, name, &LCharStyle::name);
}
_ZE_ERROR L_LCSSetStyleName(_ZS_OBJID style, const char16_t* name)
{
    return SetTextOf(style, name, &LCharStyle::name);
}

// ---- Paragraph styles --------------------------------------------------------------------------------------------

_ZE_ERROR L_LPSOpenLParaStyle(_ZS_OBJID style)
{
    return Open<LParaStyle>(style);
}
_ZE_ERROR L_LPSCloseLParaStyle(_ZS_OBJID style)
{
    return Close<LParaStyle>(style);
}
_ZE_ERROR L_LPSGetParFormat(_ZS_OBJID style, _ZS_PARAFORMAT* format)
{
    if (!Need(format))
        return ZE_BAD_ARGUMENT;
    return Read<LParaStyle>(style, [&](LParaStyle& s) { CopyOut(s, s.format, format); });
}
_ZE_ERROR L_LPSSetParFormat(_ZS_OBJID style, _ZS_PARAFORMAT format)
{
    return Write<LParaStyle>(style,
                             [&](LParaStyle& s)
                             {
                                 ParaFormat copy;
                                 if (const _ZE_ERROR error = CopyIn(&format, copy); error != ZE_OK)
                                     return error;
                                 NormaliseParaFormat(copy);
                                 s.format = std::move(copy);
                                 return ZE_OK;
                             });
}
_ZE_ERROR L_LPSGetLCharStyle(_ZS_OBJID style, _ZS_OBJID* charStyle)
{
    if (!Need(charStyle))
        return ZE_BAD_ARGUMENT;
    return Read<LParaStyle>(style, [&](LParaStyle& s) { *charStyle = LiveLink(s.charStyle); });
}
_ZE_ERROR L_LPSSetLCharStyle(_ZS_OBJID style, _ZS_OBJID charStyle)
{
    return SetField(style, charStyle, &LParaStyle::charStyle);
}
_ZE_ERROR L_LPSGetStyleName(_ZS_OBJID style, const char16_t** name)
{
    return GetTextOf(style, name, &LParaStyle::name);
}
_ZE_ERROR L_LPSSetStyleName(_ZS_OBJID style, const char16_t* name)
{
    return SetTextOf(style, name, &LParaStyle::name);
}
