// Installed faces and their metrics, as a display device context gives them: the records, constants and calls
// that the font mapper measures with.
//
// Faces are the machine's installed TrueType and OpenType outline fonts, grouped into families by their legacy
// family name. A family is listed under its own name and, for the metric-compatible families when the face they
// stand in for is not installed, also under that face's name: Liberation Sans, Serif and Mono as "Arial", "Times
// New Roman" and "Courier New", Carlito as "Calibri" and Caladea as "Cambria", with their own styles, metrics and
// character sets. Names are matched exactly: a name that no listed family carries selects nothing, there is no
// substitution.
//
// Measuring is linear and unhinted: every metric is the face's font-unit value scaled by the em and rounded, so
// tmHeight - tmInternalLeading is the em exactly. A negative lfHeight is the em, a positive one the cell height
// (ascent plus descent, taken from the face's Windows ascent and descent). Values are in logical units of the
// context's map mode; the map mode changes only the size of a font whose lfHeight is 0 (12 points). Weight and
// italic select the family's real styles; no style is synthesised, so tmOverhang is always 0. lfWidth,
// lfEscapement and lfOrientation are kept in the record but do not change what is measured.
//
// Handles are opaque numbers, never addresses: a deleted or unknown handle is refused, not followed. Every call
// may be made from any thread; one device context used by two threads at once gives each call a consistent
// state, but which font the other thread has selected in between is the callers' affair. Faces and their
// font-unit widths are read once per process and cached. A failed call sets the calling thread's error code,
// which GetLastError answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#if defined(FORMATTER_BUILDING_PLATFORM)
#define GDI_API __attribute__((visibility("default")))
#else
#define GDI_API
#endif

// ---- Scalar types ---------------------------------------------------------------------------------------------

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = uint32_t;
using BOOL = int32_t; // nonzero for success
using CHAR = char;
using LPARAM = intptr_t;

struct GdiDeviceContextHandle;
struct GdiFontHandle;
using HDC = GdiDeviceContextHandle*;
using HFONT = GdiFontHandle*;
using HGDIOBJ = void*;

// ---- Constants ------------------------------------------------------------------------------------------------

// Map modes.
inline constexpr int MM_TEXT = 1;  // one logical unit is one device pixel
inline constexpr int MM_TWIPS = 6; // one logical unit is a twentieth of a point

// Device capabilities.
inline constexpr int LOGPIXELSX = 88; // device pixels per inch across
inline constexpr int LOGPIXELSY = 90; // device pixels per inch down

// Object kinds of GetCurrentObject.
inline constexpr UINT OBJ_FONT = 6;

// Font types of the enumeration.
inline constexpr DWORD TRUETYPE_FONTTYPE = 0x04;

// Character sets. DEFAULT_CHARSET measures as ANSI; in an enumeration it asks for every set below.
inline constexpr BYTE ANSI_CHARSET = 0;         // code page 1252
inline constexpr BYTE DEFAULT_CHARSET = 1;      //
inline constexpr BYTE EASTEUROPE_CHARSET = 238; // code page 1250
inline constexpr BYTE GREEK_CHARSET = 161;      // code page 1253
inline constexpr BYTE TURKISH_CHARSET = 162;    // code page 1254
inline constexpr BYTE BALTIC_CHARSET = 186;     // code page 1257
inline constexpr BYTE RUSSIAN_CHARSET = 204;    // code page 1251

// lfPitchAndFamily: pitch in the low nibble, family in the high one.
inline constexpr BYTE DEFAULT_PITCH = 0x00;
inline constexpr BYTE FIXED_PITCH = 0x01;
inline constexpr BYTE VARIABLE_PITCH = 0x02;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;      // serif faces
inline constexpr BYTE FF_SWISS = 0x20;      // sans-serif faces
inline constexpr BYTE FF_MODERN = 0x30;     // fixed-pitch faces
inline constexpr BYTE FF_SCRIPT = 0x40;     // handwriting faces
inline constexpr BYTE FF_DECORATIVE = 0x50; // display and pictorial faces

// tmPitchAndFamily: the low bits read differently from lfPitchAndFamily.
inline constexpr BYTE TMPF_FIXED_PITCH = 0x01; // set for a variable-pitch face
inline constexpr BYTE TMPF_VECTOR = 0x02;
inline constexpr BYTE TMPF_TRUETYPE = 0x04;

// Weights.
inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

inline constexpr BYTE OUT_TT_PRECIS = 4;

// ntmFlags of an enumerated face.
inline constexpr DWORD NTM_ITALIC = 0x01;
inline constexpr DWORD NTM_BOLD = 0x20;
inline constexpr DWORD NTM_REGULAR = 0x40;

inline constexpr int LF_FACESIZE = 32;     // face name with its NUL
inline constexpr int LF_FULLFACESIZE = 64; // full name with its NUL

// Error codes of GetLastError.
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;      // a handle that names no living object of the kind
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;   //
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;  // a null record, an unknown device, an index out of range
inline constexpr DWORD ERROR_NOT_FOUND = 1168;        // the selected font names no listed face
inline constexpr DWORD ERROR_CAN_NOT_COMPLETE = 1003; // a face file that could not be read

// ---- Records --------------------------------------------------------------------------------------------------

struct LOGFONTA
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICA
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// A glyph's widths: A from the pen position to the ink's left edge, B the ink's width, C from the ink's right
// edge to the next pen position. A + B + C is the advance.
struct ABC
{
    int abcA;
    UINT abcB;
    int abcC;
};

// What the enumeration hands over for each face: the logical font and its metrics at an em of the face's own
// font units (so lfHeight and tmHeight are the cell height in font units).
struct ENUMLOGFONTEXA
{
    LOGFONTA elfLogFont;
    BYTE elfFullName[LF_FULLFACESIZE];
    BYTE elfStyle[LF_FACESIZE];
    BYTE elfScript[LF_FACESIZE];
};

struct NEWTEXTMETRICA
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};

struct NEWTEXTMETRICEXA
{
    NEWTEXTMETRICA ntmTm;
};

// The callback of EnumFontFamiliesExA. The records are an ENUMLOGFONTEXA and a NEWTEXTMETRICEXA, passed as their
// first members; they live for the call only. Answering 0 ends the enumeration.
using FONTENUMPROCA = int (*)(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType, LPARAM data);

// ---- Calls ----------------------------------------------------------------------------------------------------

// A device context. Only the display exists: driver "DISPLAY", or a null driver with device "DISPLAY". It starts
// in MM_TEXT with the stock font selected. Null (ERROR_INVALID_PARAMETER) for any other device.
GDI_API HDC CreateDCA(const char* driver, const char* device, const char* port, const void* mode);
// Frees the context; the fonts selected into it stay alive, and the caller deletes its own.
GDI_API BOOL DeleteDC(HDC dc);

// Sets the map mode (MM_TEXT or MM_TWIPS); answers the mode before, or 0 when refused.
GDI_API int SetMapMode(HDC dc, int mode);
// LOGPIXELSX and LOGPIXELSY are 96; any other index answers 0.
GDI_API int GetDeviceCaps(HDC dc, int index);
// The font selected in the context for OBJ_FONT; null otherwise.
GDI_API HGDIOBJ GetCurrentObject(HDC dc, UINT kind);

// A font for the record. The face is looked up when the font is selected, so creation fails only for a null
// record or a height beyond 1,000,000 logical units.
GDI_API HFONT CreateFontIndirectA(const LOGFONTA* font);
// Selects a font into the context; answers the font selected before, or null when refused.
GDI_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Deletes a font. Refused (0) for a font still selected in a context; the stock font is never deleted, and
// deleting it succeeds.
GDI_API BOOL DeleteObject(HGDIOBJ object);

// The metrics of the selected font. 0 with ERROR_NOT_FOUND when its face name is not listed.
GDI_API BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
// ABC widths of the bytes first..last (at most 255) of the selected font's code page, one record per byte.
// A byte without a glyph in the face gets the widths of the face's missing-glyph shape.
GDI_API BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths);

// Calls back once for each listed family that covers the record's lfCharSet, in byte order of the names (with
// DEFAULT_CHARSET, once for each family and set it covers). A non-empty lfFaceName lists only that family.
// Answers the callback's last answer, or 1 when it was never called; 0 for a null context, record or callback.
GDI_API int EnumFontFamiliesExA(HDC dc, const LOGFONTA* font, FONTENUMPROCA callback, LPARAM data, DWORD flags);

// The error code of the calling thread's last failed call.
GDI_API DWORD GetLastError();

namespace gdi
{
// Lists only the families of these names (the stand-ins under their listed names), for tests and
// for runs that must not depend on what the machine has installed. An empty list lists nothing.
GDI_API void ListOnlyFaces(const std::vector<std::string>& names);
// Lists every installed family again.
GDI_API void ListAllFaces();
} // namespace gdi
