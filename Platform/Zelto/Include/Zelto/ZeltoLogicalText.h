// Paragraphs and what marks their text: runs, text lines, cross references, field codes; page fonts and styles.
//
// Letter ranges are high-exclusive. Text regions and the own ranges of text lines, cross references and field
// codes are page letter indices. Relative to the paragraph's first letter are: the range of L_LPGetLetters,
// L_LPSetCharFormat, L_LPSetFontId, L_LPSetLCharStyle and L_LPAddLFieldCode, and every range that a paragraph's
// iterators yield.
//
// Runs: format, font and character style are three independent attributes of each letter. Each Set call writes
// its attribute over its range, a format only in the fields under its mask; later calls win. The run iterator
// yields maximal stretches of letters equal in all three, also ending a run after each letter whose makeUp meets
// the mask of L_LPSetEndOfTextRun (kept until the paragraph is closed).
#pragma once

#include "Zelto/ZeltoLogicalLayout.h"

// ---- Paragraphs --------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LPOpenLPara(_ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LPCloseLPara(_ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LPDeleteLPara(_ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LPSave(_ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LPGetTextRegion(_ZS_OBJID para, L_COUNTRANGE* region);
ZELTO_API _ZE_ERROR L_LPSetTextRegion(_ZS_OBJID para, L_COUNTRANGE region);
// merged L_TRUE: fields that the paragraph leaves unset are taken from its paragraph style.
ZELTO_API _ZE_ERROR L_LPGetParFormat(_ZS_OBJID para, _ZS_PARAFORMAT* format, L_BOOL merged);
ZELTO_API _ZE_ERROR L_LPSetParFormat(_ZS_OBJID para, _ZS_PARAFORMAT format);
ZELTO_API _ZE_ERROR L_LPGetOrigParFormat(_ZS_OBJID para, _ZS_PARAFORMAT* format);
ZELTO_API _ZE_ERROR L_LPSetOrigParFormat(_ZS_OBJID para, _ZS_PARAFORMAT format);
// Also set their bit in the format's mask.
ZELTO_API _ZE_ERROR L_LPSetSpaceBefore(_ZS_OBJID para, int32_t space);
ZELTO_API _ZE_ERROR L_LPSetSpaceAfter(_ZS_OBJID para, int32_t space);
ZELTO_API _ZE_ERROR L_LPGetDParaAttrId(_ZS_OBJID para, _ZS_OBJID* attribute);
ZELTO_API _ZE_ERROR L_LPSetDParaAttrId(_ZS_OBJID para, _ZS_OBJID attribute);
ZELTO_API _ZE_ERROR L_LPGetLParaStyle(_ZS_OBJID para, _ZS_OBJID* style);
ZELTO_API _ZE_ERROR L_LPSetLParaStyle(_ZS_OBJID para, _ZS_OBJID style);
ZELTO_API _ZE_ERROR L_LPGetShape(_ZS_OBJID para, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LPSetShape(_ZS_OBJID para, _ZS_SHAPE shape);
// One code unit a letter of the text region, the closing line end as a line feed, zero-terminated.
ZELTO_API _ZE_ERROR L_LPGetText(_ZS_OBJID para, const char16_t** text);
ZELTO_API _ZE_ERROR L_LPGetLetters(_ZS_OBJID para, const _ZS_LETTER** letters, L_COUNTRANGE region);

ZELTO_API _ZE_ERROR L_LPSetCharFormat(_ZS_OBJID para, L_COUNTRANGE region, _ZS_CHARFORMAT format);
ZELTO_API _ZE_ERROR L_LPSetFontId(_ZS_OBJID para, L_COUNTRANGE region, _ZS_OBJID font);
ZELTO_API _ZE_ERROR L_LPSetLCharStyle(_ZS_OBJID para, L_COUNTRANGE region, _ZS_OBJID style);
ZELTO_API _ZE_ERROR L_LPInitTextRunIterator(_ZS_OBJID para);
// isRun is 1 while a run is delivered, 0 at the end.
ZELTO_API _ZE_ERROR L_LPNextTextRun(_ZS_OBJID para, L_COUNTRANGE* region, int32_t* isRun);
// mask: makeUp bits after which a run ends; add L_TRUE adds them to the bits already set.
ZELTO_API _ZE_ERROR L_LPSetEndOfTextRun(_ZS_OBJID para, uint16_t mask, L_BOOL add);
// merged L_TRUE: fields (or the font) that the run leaves unset are taken from its character style.
ZELTO_API _ZE_ERROR L_LPGetTextRunFormat(_ZS_OBJID para, _ZS_CHARFORMAT* format, L_BOOL merged);
ZELTO_API _ZE_ERROR L_LPGetTextRunLFontId(_ZS_OBJID para, _ZS_OBJID* font, L_BOOL merged);
ZELTO_API _ZE_ERROR L_LPGetTextRunLCharStyle(_ZS_OBJID para, _ZS_OBJID* style);
// The makeUp bits of the run's last letter.
ZELTO_API _ZE_ERROR L_LPGetTextRunMakeUpBits(_ZS_OBJID para, uint16_t* bits);

ZELTO_API _ZS_OBJID L_LPAddLTextLine(_ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LPInitLTextLineIterator(_ZS_OBJID para, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LPNextLTextLine(_ZS_OBJID para, _ZS_OBJID* line, L_ITERRESERVED reserved);
// Accepts any range; the field code's own range is the given one moved to page indices.
ZELTO_API _ZS_OBJID L_LPAddLFieldCode(_ZS_OBJID para, L_COUNTRANGE region);
ZELTO_API _ZE_ERROR L_LPInitLFieldCodeIterator(_ZS_OBJID para, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LPNextLFieldCode(_ZS_OBJID para, L_COUNTRANGE* region, _ZS_OBJID* fieldCode,
                                       L_ITERRESERVED reserved);
ZELTO_API _ZS_OBJID L_LPAddLCrossRef(_ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LPInitLCrossRefIterator(_ZS_OBJID para, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LPNextLCrossRefId(_ZS_OBJID para, L_COUNTRANGE* region, _ZS_OBJID* crossRef,
                                        L_ITERRESERVED reserved);
// The physical page's words whose range lies inside the paragraph's text region.
ZELTO_API _ZE_ERROR L_LPInitPWordInfoIterator(_ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LPNextPWordInfoId(_ZS_OBJID para, _ZS_OBJID* word, L_COUNTRANGE* region);

// ---- Text lines --------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LTLOpenLTextLine(_ZS_OBJID line);
ZELTO_API _ZE_ERROR L_LTLCloseLTextLine(_ZS_OBJID line);
ZELTO_API _ZE_ERROR L_LTLDeleteLTextLine(_ZS_OBJID line);
ZELTO_API _ZE_ERROR L_LTLGetRange(_ZS_OBJID line, L_COUNTRANGE* range);
ZELTO_API _ZE_ERROR L_LTLSetRange(_ZS_OBJID line, L_COUNTRANGE range);
ZELTO_API _ZE_ERROR L_LTLGetBoundingRect(_ZS_OBJID line, _ZS_RECT* rect);
ZELTO_API _ZE_ERROR L_LTLSetBoundingRect(_ZS_OBJID line, _ZS_RECT rect);

// ---- Cross references --------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LCROpenLCrossRef(_ZS_OBJID crossRef);
ZELTO_API _ZE_ERROR L_LCRCloseLCrossRef(_ZS_OBJID crossRef);
ZELTO_API _ZE_ERROR L_LCRDeleteLCrossRef(_ZS_OBJID crossRef);
ZELTO_API _ZE_ERROR L_LCRGetRange(_ZS_OBJID crossRef, L_COUNTRANGE* range);
ZELTO_API _ZE_ERROR L_LCRSetRange(_ZS_OBJID crossRef, L_COUNTRANGE range);
ZELTO_API _ZE_ERROR L_LCRGetURL(_ZS_OBJID crossRef, const char16_t** url);
ZELTO_API _ZE_ERROR L_LCRSetURL(_ZS_OBJID crossRef, const char16_t* url);
// The object the reference points at; the null id for an address.
ZELTO_API _ZE_ERROR L_LCRGetObjectId(_ZS_OBJID crossRef, _ZS_OBJID* object);
ZELTO_API _ZE_ERROR L_LCRSetObjectId(_ZS_OBJID crossRef, _ZS_OBJID object);

// ---- Field codes -------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LFCOpenLFieldCode(_ZS_OBJID fieldCode);
ZELTO_API _ZE_ERROR L_LFCCloseLFieldCode(_ZS_OBJID fieldCode);
ZELTO_API _ZE_ERROR L_LFCDeleteLFieldCode(_ZS_OBJID fieldCode);
ZELTO_API _ZE_ERROR L_LFCGetRange(_ZS_OBJID fieldCode, L_COUNTRANGE* range);
ZELTO_API _ZE_ERROR L_LFCSetRange(_ZS_OBJID fieldCode, L_COUNTRANGE range);
ZELTO_API _ZE_ERROR L_LFCGetType(_ZS_OBJID fieldCode, uint32_t* type);
ZELTO_API _ZE_ERROR L_LFCSetType(_ZS_OBJID fieldCode, uint32_t type);

// ---- Page fonts --------------------------------------------------------------------------------------------------

// A font's local id is its letters' font key.
ZELTO_API _ZE_ERROR L_LFOpenLFont(_ZS_OBJID font);
ZELTO_API _ZE_ERROR L_LFCloseLFont(_ZS_OBJID font);
ZELTO_API _ZE_ERROR L_LFDeleteLFont(_ZS_OBJID font);
ZELTO_API _ZE_ERROR L_LFGetFontName(_ZS_OBJID font, const char16_t** name);
ZELTO_API _ZE_ERROR L_LFSetFontName(_ZS_OBJID font, const char16_t* name);
ZELTO_API _ZE_ERROR L_LFGetFamily(_ZS_OBJID font, int32_t* family);
ZELTO_API _ZE_ERROR L_LFSetFamily(_ZS_OBJID font, int32_t family);
ZELTO_API _ZE_ERROR L_LFGetPitch(_ZS_OBJID font, int32_t* pitch);
ZELTO_API _ZE_ERROR L_LFSetPitch(_ZS_OBJID font, int32_t pitch);
ZELTO_API _ZE_ERROR L_LFGetAttr(_ZS_OBJID font, _ZS_FONTATTR* attributes);
ZELTO_API _ZE_ERROR L_LFSetAttr(_ZS_OBJID font, _ZS_FONTATTR attributes);

// ---- Page character and paragraph styles -------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LCSOpenLCharStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_LCSCloseLCharStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_LCSGetCharFormat(_ZS_OBJID style, _ZS_CHARFORMAT* format);
ZELTO_API _ZE_ERROR L_LCSSetCharFormat(_ZS_OBJID style, _ZS_CHARFORMAT format);
ZELTO_API _ZE_ERROR L_LCSGetLFontId(_ZS_OBJID style, _ZS_OBJID* font);
ZELTO_API _ZE_ERROR L_LCSSetLFontId(_ZS_OBJID style, _ZS_OBJID font);
ZELTO_API _ZE_ERROR L_LCSGetStyleName(_ZS_OBJID style, const char16_t** name);
ZELTO_API _ZE_ERROR L_LCSSetStyleName(_ZS_OBJID style, const char16_t* name);

ZELTO_API _ZE_ERROR L_LPSOpenLParaStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_LPSCloseLParaStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_LPSGetParFormat(_ZS_OBJID style, _ZS_PARAFORMAT* format);
ZELTO_API _ZE_ERROR L_LPSSetParFormat(_ZS_OBJID style, _ZS_PARAFORMAT format);
ZELTO_API _ZE_ERROR L_LPSGetLCharStyle(_ZS_OBJID style, _ZS_OBJID* charStyle);
ZELTO_API _ZE_ERROR L_LPSSetLCharStyle(_ZS_OBJID style, _ZS_OBJID charStyle);
ZELTO_API _ZE_ERROR L_LPSGetStyleName(_ZS_OBJID style, const char16_t** name);
ZELTO_API _ZE_ERROR L_LPSSetStyleName(_ZS_OBJID style, const char16_t* name);
