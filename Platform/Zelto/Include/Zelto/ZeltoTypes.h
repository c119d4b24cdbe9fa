// The value types that cross the store's boundary: ids, rectangles, shapes, letters, formats and result codes.
//
// Every record here is a plain aggregate that the store copies in and out verbatim. Where a record names a
// pointer (a shape's rectangles, a format's tab stops), whoever filled it owns the array: the store copies what
// it is given and keeps what it hands out until the next call on the same object.
#pragma once

#include <cstdint>

#if defined(FORMATTER_BUILDING_PLATFORM)
#define ZELTO_API __attribute__((visibility("default")))
#else
#define ZELTO_API
#endif

// ---- Results ----------------------------------------------------------------------------------------------------

// The store's result code: 0 is success. Also thrown as an exception by the formatters when a store call fails.
enum _ZE_ERROR : int32_t
{
    ZE_OK = 0,
    ZE_NO_MEMORY = 1,
    ZE_BAD_ARGUMENT = 2,    // a null pointer or a value outside its range
    ZE_NULL_ID = 3,         // the null id where an object is needed
    ZE_DEAD_ID = 4,         // an id that names no living object
    ZE_WRONG_KIND = 5,      // an id of another kind than the call works on
    ZE_NOT_FOUND = 6,       // a named object, page or child that is not there
    ZE_STORE_ERROR = 7,     // the store could not do what was asked
    ZE_FILE_ERROR = 8,      // a page file could not be read or written
    ZE_BAD_PLACE = 9,       // an object placed under a parent or after a sibling where it cannot stand
    ZE_NOT_SUPPORTED = 10,  // an operation that this object does not offer
    ZE_BAD_FILE = 11,       // a page file that breaks its format
    ZE_NO_PAGE_NUMBER = 12, // every 16-bit page number is in use
    ZE_OUT_OF_RANGE = 13,   // an index, letter range or grid position outside its array
};

using L_BOOL = int32_t;
inline constexpr L_BOOL L_FALSE = 0;
inline constexpr L_BOOL L_TRUE = 1;

// The filter and reserved arguments of the iterator calls: callers pass null.
using L_ITERFILTER = void*;
using L_ITERRESERVED = void*;

// ---- Ids ----------------------------------------------------------------------------------------------------------

// An object of the store: section, page number, local id. All parts 0 is the null id, which names no object.
struct _ZS_OBJID
{
    uint16_t section = 0;
    uint16_t page = 0;
    uint32_t localId = 0;

    friend bool operator==(const _ZS_OBJID&, const _ZS_OBJID&) = default;
};
using L_OBJID = _ZS_OBJID;

inline constexpr _ZS_OBJID L_NULL_ID{};

inline bool IsNullId(const _ZS_OBJID& id)
{
    return id.section == 0 && id.page == 0 && id.localId == 0;
}

// The kind of a store object, as iterators report it and L_GetObjType answers. 0 is no object.
enum L_OBJTYPE : int32_t
{
    L_OT_NONE = 0,
    L_OT_PAGEHEADER = 1,
    L_OT_STORAGE = 2,
    L_OT_SECTION = 3,
    L_OT_PHYSPAGE = 4,
    L_OT_PZONE = 5,
    L_OT_PIMAGE = 6,
    L_OT_PTABLE = 7,
    L_OT_PCELL = 8,
    L_OT_PRULELINE = 9,
    L_OT_PWORDINFO = 10,
    L_OT_PFONT = 11,
    L_OT_PFRAME = 12,
    L_OT_LAREA = 13,
    L_OT_LARTICLE = 14,
    L_OT_LCELL = 15,
    L_OT_LCHARSTYLE = 16,
    L_OT_LTEXTRUN = 17,
    L_OT_LCOLUMN = 18,
    L_OT_LCROSSREF = 19,
    L_OT_LFIELDCODE = 20,
    L_OT_LFONT = 21,
    L_OT_LFRAMED = 22,
    L_OT_LGROUP = 23,
    L_OT_LOGPAGE = 24,
    L_OT_LMULTICOLUMN = 25,
    L_OT_LPARA = 26,
    L_OT_LPARASTYLE = 27,
    L_OT_LPICTURE = 28,
    L_OT_LRULELINE = 29,
    L_OT_LTABLE = 30,
    L_OT_LTEXTLINE = 31,
    L_OT_DCHARSTYLE = 32,
    L_OT_DVIRTUALPAGE = 33,
    L_OT_DFONT = 34,
    L_OT_DSECTION = 35,
    L_OT_DHDRFOOTER = 36,
    L_OT_LOGDOC = 37,
    L_OT_DPARAATTR = 38,
    L_OT_DPARASTYLE = 39,
};

// ---- Geometry -----------------------------------------------------------------------------------------------------

// A rectangle in twips from the page's top left corner, y growing downwards.
struct _ZS_RECT
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const _ZS_RECT&, const _ZS_RECT&) = default;
};

// A shape as the store gives it: a bounding rectangle and a counted array of rectangles, top to bottom.
struct _ZS_SHAPE
{
    _ZS_RECT boundingBox{};
    int32_t numberOfRects = 0;
    _ZS_RECT* rects = nullptr;
};

// A range of letter indices, high exclusive; also a range of table rows or columns, both inclusive.
struct _ZS_RANGE
{
    int32_t low = 0;
    int32_t high = 0;

    friend bool operator==(const _ZS_RANGE&, const _ZS_RANGE&) = default;
};
using L_COUNTRANGE = _ZS_RANGE;

// A point in twips: x, then y.
struct _ZS_POINT
{
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const _ZS_POINT&, const _ZS_POINT&) = default;
};

// A page size in twips: width, then height.
struct _ZS_SIZE
{
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(const _ZS_SIZE&, const _ZS_SIZE&) = default;
};

// What an area, a frame or a rule line is anchored to: a word carried unchanged, then the object (null: none).
// The object may be one that is stored later.
struct _ZS_ANCHOR
{
    int32_t type = 0;
    _ZS_OBJID id{};

    friend bool operator==(const _ZS_ANCHOR&, const _ZS_ANCHOR&) = default;
};

// The distance that surrounding text keeps from an area or a frame: top, bottom, left, right; -1 is not set.
struct _ZS_DISTFROMTEXT
{
    int32_t top = -1;
    int32_t bottom = -1;
    int32_t left = -1;
    int32_t right = -1;

    friend bool operator==(const _ZS_DISTFROMTEXT&, const _ZS_DISTFROMTEXT&) = default;
};

// ---- Lines and borders --------------------------------------------------------------------------------------------

enum L_LINESTYLE : int32_t
{
    L_LS_NOLINE = 2,
    L_LS_SOLID = 3,
    L_LS_DOUBLE = 4,
    L_LS_DASHED = 5,
    L_LS_DOTTED = 6,
};

inline constexpr uint32_t L_COLOR_DEFAULT_FOREGROUND = 0xFF000001;
inline constexpr uint32_t L_COLOR_DEFAULT_BACKGROUND = 0xFF000002;

struct _ZS_LINEATTR
{
    int32_t lineStyle = L_LS_NOLINE;
    int32_t width = 0;
    uint32_t color = L_COLOR_DEFAULT_FOREGROUND;

    friend bool operator==(const _ZS_LINEATTR&, const _ZS_LINEATTR&) = default;
};

// Four lines in the order top, bottom, left, right.
struct _ZS_BORDER
{
    _ZS_LINEATTR top{};
    _ZS_LINEATTR bottom{};
    _ZS_LINEATTR left{};
    _ZS_LINEATTR right{};

    friend bool operator==(const _ZS_BORDER&, const _ZS_BORDER&) = default;
};

// Page margins as the store keeps them: top, bottom, right, left.
struct _ZS_MARGIN
{
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    int32_t left = 0;

    friend bool operator==(const _ZS_MARGIN&, const _ZS_MARGIN&) = default;
};

// ---- Letters ------------------------------------------------------------------------------------------------------

// makeUp bit 0: the last letter of a text line.
inline constexpr uint16_t L_MAKEUP_LINE_END = 0x0001;

// One recognised letter, 36 bytes, kept by the store verbatim.
struct _ZS_LETTER
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    uint16_t code = 0;
    uint16_t alt1 = 0;
    uint16_t alt2 = 0;
    uint16_t storeReserved1 = 0;
    uint8_t susp1 = 0;
    uint8_t susp2 = 0;
    uint16_t makeUp = 0;
    int16_t baseline = 0; // from top down to the baseline
    uint16_t storeReserved2 = 0;
    uint32_t font = 0; // font key: the local id of a physical font of the same page; 0 is none
};
static_assert(sizeof(_ZS_LETTER) == 36);

// ---- Formats ------------------------------------------------------------------------------------------------------

enum L_ALIGNMENT : int32_t
{
    L_ALIGN_NOSET = 0,
    L_ALIGN_LEFT = 1,
    L_ALIGN_CENTERED = 2,
    L_ALIGN_RIGHT = 3,
    L_ALIGN_JUSTIFIED = 4,
    L_ALIGN_DECIMAL = 5,
};

enum L_LINESPACINGTYPE : int32_t
{
    L_LST_SINGLE = 0,
    L_LST_DOUBLE = 1,
    L_LST_ONEANDHALF = 2,
    L_LST_ATLEAST = 3,
    L_LST_EXACTLY = 4,
};

enum L_BULLETCHAR : int32_t
{
    L_BULC_CHAR1 = 0,
    L_BULC_CHAR2 = 1,
    L_BULC_CHAR3 = 2,
    L_BULC_CHAR4 = 3,
    L_BULC_CHAR5 = 4,
    L_BULC_CHAR6 = 5,
    L_BULC_CHAR7 = 6,
};

enum L_BULLETTYPE : int32_t
{
    L_BULT_NONE = 0,
    L_BULT_BULLET = 1,
    L_BULT_NUMBER = 2,
    L_BULT_SMALLROMAN = 3,
    L_BULT_CAPROMAN = 4,
    L_BULT_SMALLLETTER = 5,
    L_BULT_CAPLETTER = 6,
};

enum L_BULLETFORMAT : int32_t
{
    L_BULF_NONE = 0,
    L_BULF_ENDPARENTHESES = 1,
    L_BULF_BEGINENDPARENTHESES = 2,
    L_BULF_DOT = 3,
    L_BULF_TITLE = 4,
};

enum L_BULLETSPACE : int32_t
{
    L_BULS_NONE = 0,
    L_BULS_TAB = 1,
    L_BULS_SPACE = 2,
};

enum L_PAGINATION : int32_t
{
    L_SP_NEWPAGE = 0,
    L_SP_NEWCOLUMN = 1,
    L_SP_CONTINUE = 2,
};

enum L_DROPCAP : int32_t
{
    L_DROP_NONE = 0,
    L_DROP_DROPPED = 1,
    L_DROP_INMARGIN = 2,
};

enum L_LEADER : int32_t
{
    L_LEADER_NOT = 0,
    L_LEADER_DOTTED = 1,
    L_LEADER_HYPHENATED = 2,
    L_LEADER_SINGLE_LINE = 3,
    L_LEADER_HEAVY_LINE = 4,
};

// Set-mask bits of a paragraph format: a field holds a value only when its group's bit is set.
enum L_PARAFORMAT_SET : uint32_t
{
    L_PF_ALIGNMENT = 0x001,
    L_PF_FIRSTLINEINDENT = 0x002,
    L_PF_LEFTINDENT = 0x004,
    L_PF_RIGHTINDENT = 0x008,
    L_PF_SPACEBEFORE = 0x010,
    L_PF_SPACEAFTER = 0x020,
    L_PF_LINESPACING = 0x040,
    L_PF_BULLET = 0x080,
    L_PF_PAGINATION = 0x100,
    L_PF_DROPCAP = 0x200,
    L_PF_TABS = 0x400,
};

struct _ZS_TABSTOP
{
    int32_t position = 0;
    int32_t alignment = L_ALIGN_LEFT;
    int32_t leadingChar = L_LEADER_NOT;

    friend bool operator==(const _ZS_TABSTOP&, const _ZS_TABSTOP&) = default;
};

// The paragraph format. tabs points to numberOfTab stops when L_PF_TABS is set.
struct _ZS_PARAFORMAT
{
    uint32_t set = 0;
    int32_t alignment = 0;
    int32_t firstLineIndent = 0;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t spaceBefore = 0;
    int32_t spaceAfter = 0;
    int32_t lineSpacingType = 0;
    int32_t lineSpacing = 0;
    int32_t bulletChar = 0;
    int32_t bulletNumber = 0;
    int32_t bulletType = 0;
    int32_t bulletFormat = 0;
    int32_t bulletSpace = 0;
    int32_t bulletLevel = 0;
    int32_t bulletRestart = 0;
    int32_t pagination = L_SP_CONTINUE;
    int32_t keepWithNext = 0;
    int32_t keepTogether = 0;
    int32_t dropCapType = 0;
    int32_t sizeInLine = 0;
    int32_t dropCapDistance = 0;
    int32_t charNumber = 0;
    int32_t dropCapExtra = 0; // the drop capital's size
    _ZS_TABSTOP* tabs = nullptr;
    int32_t numberOfTab = 0;
};

enum L_FONTSTYLE : int32_t
{
    L_FS_NONE = 0,
    L_FS_BOLD = 1,
    L_FS_ITALIC = 2,
    L_FS_BOLDITALIC = 3,
};

enum L_UNDERLINE : int32_t
{
    L_UL_NONE = 0,
    L_UL_SINGLE = 1,
    L_UL_DOUBLE = 2,
};

enum L_STRIKETHROUGH : int32_t
{
    L_ST_NONE = 0,
    L_ST_SINGLE = 1,
};

enum L_SUBSUPERSCRIPT : int32_t
{
    L_SU_NONE = 1,
    L_SU_SUBSCRIPT = 2,
    L_SU_SUPERSCRIPT = 3,
    L_SU_DROPCAP = 4,
};

// Set-mask bits of a character format.
enum L_CHARFORMAT_SET : uint32_t
{
    L_CF_FONTSIZE = 0x001,
    L_CF_FONTSTYLE = 0x002,
    L_CF_UNDERLINE = 0x004,
    L_CF_STRIKETHROUGH = 0x008,
    L_CF_SUBSUPERSCRIPT = 0x010,
    L_CF_FOREGROUNDCOLOR = 0x020,
    L_CF_BACKGROUNDCOLOR = 0x040,
    L_CF_LANGUAGE = 0x080,
    L_CF_CHARSPACING = 0x100,
};

inline constexpr int32_t L_LANGUAGE_NOSET = -2;

// The character format; fontSize is in hundredths of a point.
struct _ZS_CHARFORMAT
{
    uint32_t set = 0;
    int32_t fontSize = 0;
    int32_t fontStyle = L_FS_NONE;
    int32_t underline = L_UL_NONE;
    int32_t strikeThrough = L_ST_NONE;
    int32_t subSuperScript = L_SU_NONE;
    uint32_t foregroundColor = L_COLOR_DEFAULT_FOREGROUND;
    uint32_t backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    int32_t language = L_LANGUAGE_NOSET;
    int32_t charSpacing = 0;

    friend bool operator==(const _ZS_CHARFORMAT&, const _ZS_CHARFORMAT&) = default;
};

enum L_FONTFAMILY : int32_t
{
    L_FFDONTCARE = 0,
    L_FF_ROMAN = 1,
    L_FF_SWISS = 2,
    L_FF_MODERN = 3,
    L_FF_SCRIPT = 4,
    L_FF_DECORATIVE = 5,
};

enum L_FONTPITCH : int32_t
{
    L_FP_DEFAULT = 0,
    L_FP_FIXED = 1,
    L_FP_VARIABLE = 2,
};

// A logical or document font: a face name (UTF-16, owned by whoever filled the record), family and pitch.
struct _ZS_FONTATTR
{
    const char16_t* name = nullptr;
    int32_t family = L_FFDONTCARE;
    int32_t pitch = L_FP_DEFAULT;
};

// ---- Groups and headers -------------------------------------------------------------------------------------------

enum L_GROUPTYPE : int32_t
{
    L_GT_BODY = 4,
    L_GT_DOC_HEADER = 15,
    L_GT_DOC_FOOTER = 16,
    L_GT_AREA = 17,
};

enum L_WHEREVISIBLE : int32_t
{
    L_WHERE_FIRSTPAGE = 1,
    L_WHERE_ODDPAGE = 2,
    L_WHERE_EVENPAGE = 4,
    L_WHERE_EVERYWHERE = 7,
};

enum L_FIELDCODE : int32_t
{
    L_FC_PAGENUMBER = 1,
};
