// The physical page of a recognised page and its objects: the letter array, physical fonts, the page image,
// zones, word information, rule lines, frames, and the table of a table zone with its cells.
//
// Ownership: a physical page belongs to its page header; its zones, fonts, image, word information, rule lines
// and frames belong to it, a zone's table to the zone, a table's cells to the table, nested frames to their
// frame. Letters live in one array a page; every range into it is high-exclusive.
//
// Threads: every call may come from any thread; the store takes its one lock for the call.
//
// Failure: a null, dead or wrong-kind id gives an error code and changes nothing; so does a range outside the
// letters or a grid position outside the table. Add and Insert calls return the null id on failure and leave a
// new object open otherwise. Opens are counted and never required. A pointer handed out (letters, shapes,
// sizes, strings) is the store's own copy, valid until the next call on the same object.
#pragma once

#include "Zelto/ZeltoTypes.h"

// ---- Values of the physical objects ---------------------------------------------------------------------------

// Zone types. Text and table zones hold a letter range; a table zone holds one physical table.
enum L_ZONETYPE : int32_t
{
    L_ZT_TEXT = 0,
    L_ZT_TABLE = 1,
    L_ZT_GRAPHIC = 2,
    L_ZT_TEXT_ALT = 3, // a second kind of text zone, read and joined like a text zone
    L_ZT_IGNORE = 5,   // a region that recognition leaves out; the default of a zone mirror
    L_ZT_AUTO = 6,     // let recognition decide
};

// Where a zone came from.
enum L_ZONEORIGIN : int32_t
{
    L_ZO_RECOGNITION = 0,
    L_ZO_APPLICATION = 1,
    L_ZO_USER = 2,
};

// What a zone holds.
enum L_ZONECONTENTS : int32_t
{
    L_ZC_NONE = 0,
    L_ZC_DEFAULT = 1,
    L_ZC_KEEP = 2, // a re-recognised zone keeps the contents it had
};

// A physical font: what recognition measured of the letters that name it. 44 bytes, passed by value.
struct _ZS_PFONT
{
    int8_t smallCaps = 0;
    int8_t style = 0; // L_PFSTYLE
    uint16_t highLetterNumber = 0;
    uint16_t highLetterSize = 0;
    uint16_t lowLetterNumber = 0;
    uint16_t lowLetterSize = 0;
    int16_t width = 0; // 0 proportional, else the pitch
    uint32_t backgroundColor = 0xFFFFFF;
    uint32_t foregroundColor = 0;
    int8_t slant = 0;     // above 1: italic
    uint8_t boldness = 0; // not 0: bold
    uint8_t storeReserved[2] = {};
    int32_t underline = 0;
    int32_t strikethrough = 0;
    int32_t subSuperScript = L_SU_NONE;
    int32_t invertedText = 0;
    int32_t language = 0;

    friend bool operator==(const _ZS_PFONT&, const _ZS_PFONT&) = default;
};
static_assert(sizeof(_ZS_PFONT) == 44);

// Style bits of a physical font.
enum L_PFSTYLE : int8_t
{
    L_PFS_NONE = 0,
    L_PFS_SERIF = 1,
    L_PFS_SANSSERIF = 2,
};

// The lines a table border call writes over a range of grid positions (_ZS_TABLELINES) are shared with the
// logical tables.
#include "Zelto/ZeltoLogicalTable.h"

// A page image's information: six 32-bit words. Unknown values are 0.
struct _ZS_IMGINFO
{
    int32_t width = 0;       // pixels
    int32_t height = 0;      // pixels
    int32_t resolution = 0;  // dots per inch
    int32_t resolutionY = 0; // dots per inch, vertically
    int32_t bytesPerLine = 0;
    int32_t depth = 0; // bits per pixel, in the low 16 bits
};
static_assert(sizeof(_ZS_IMGINFO) == 24);

// A handle of a page image's bitmap: never 0 for a valid one.
using L_HIMG = uint32_t;

// ---- Physical page --------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_PPGOpenLPhysicalPage(_ZS_OBJID page);
ZELTO_API _ZE_ERROR L_PPGCloseLPhysicalPage(_ZS_OBJID page);

ZELTO_API _ZE_ERROR L_PPGGetPageSize(_ZS_OBJID page, _ZS_SIZE* size);
ZELTO_API _ZE_ERROR L_PPGSetPageSize(_ZS_OBJID page, _ZS_SIZE size);
ZELTO_API _ZE_ERROR L_PPGGetMargin(_ZS_OBJID page, _ZS_MARGIN* margin);
ZELTO_API _ZE_ERROR L_PPGSetMargin(_ZS_OBJID page, _ZS_MARGIN margin);

// The letter array. GetLetters hands out the store's copy (null when empty). SetLetters replaces the array as
// a whole; ModifyLetters overwrites count letters from first on and refuses to reach past the end.
// DeleteLetters closes the gap: the letters' formats move along and every range behind the gap is lowered.
ZELTO_API _ZE_ERROR L_PPGGetLetters(_ZS_OBJID page, _ZS_LETTER** letters, int32_t* count);
ZELTO_API _ZE_ERROR L_PPGGetNumberOfLetters(_ZS_OBJID page, int32_t* count);
ZELTO_API _ZE_ERROR L_PPGSetLetters(_ZS_OBJID page, const _ZS_LETTER* letters, int32_t count);
ZELTO_API _ZE_ERROR L_PPGModifyLetters(_ZS_OBJID page, int32_t first, const _ZS_LETTER* letters, int32_t count);
ZELTO_API _ZE_ERROR L_PPGDeleteLetters(_ZS_OBJID page, _ZS_RANGE range);

// Children. Add appends; InsertPZone follows "after", the null id meaning first. The reserved argument of the
// iterator calls is not used (pass NULL); L_TRUE walks backwards. The walk ends with the null id.
ZELTO_API _ZS_OBJID L_PPGAddPFont(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_PPGAddPImage(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_PPGAddPZone(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_PPGInsertPZone(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_PPGAddPWordInfo(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_PPGAddPRuleLine(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_PPGAddPFrame(_ZS_OBJID page);

ZELTO_API _ZE_ERROR L_PPGInitPFontIterator(_ZS_OBJID page, const void* reserved, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_PPGNextPFontId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type);
ZELTO_API _ZE_ERROR L_PPGInitPImageIterator(_ZS_OBJID page, const void* reserved, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_PPGNextPImageId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type);
ZELTO_API _ZE_ERROR L_PPGInitPZoneIterator(_ZS_OBJID page, const void* reserved, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_PPGNextPZoneId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type);
ZELTO_API _ZE_ERROR L_PPGInitPWordInfoIterator(_ZS_OBJID page, const void* reserved);
ZELTO_API _ZE_ERROR L_PPGNextPWordInfoId(_ZS_OBJID page, _ZS_OBJID* id, _ZS_RANGE* range);
ZELTO_API _ZE_ERROR L_PPGInitPRuleLineIterator(_ZS_OBJID page, const void* reserved, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_PPGNextPRuleLineId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type);
ZELTO_API _ZE_ERROR L_PPGInitPFrameIterator(_ZS_OBJID page, const void* reserved, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_PPGNextPFrameId(_ZS_OBJID page, _ZS_OBJID* id, L_OBJTYPE* type);

// ---- Physical font --------------------------------------------------------------------------------------------
// A font's local id is the font key that its letters carry.

ZELTO_API _ZE_ERROR L_PFOpenPFont(_ZS_OBJID font);
ZELTO_API _ZE_ERROR L_PFClosePFont(_ZS_OBJID font);
ZELTO_API _ZE_ERROR L_PFDeletePFont(_ZS_OBJID font);
ZELTO_API _ZE_ERROR L_PFGetPFont(_ZS_OBJID font, _ZS_PFONT* record);
ZELTO_API _ZE_ERROR L_PFSetPFont(_ZS_OBJID font, _ZS_PFONT record);

// ---- Page image -----------------------------------------------------------------------------------------------
// The image names a file and a page in it; the information is read from the file when it can be, and a
// missing file leaves it unknown. Both handles name the same bitmap and live as long as the image.

ZELTO_API _ZE_ERROR L_PIOpenImage(_ZS_OBJID image);
ZELTO_API _ZE_ERROR L_PICloseImage(_ZS_OBJID image);
ZELTO_API _ZE_ERROR L_PIGetFileImage(_ZS_OBJID image, const char** fileName, int32_t* pageNumber);
ZELTO_API _ZE_ERROR L_PISetFileImage(_ZS_OBJID image, const char* fileName, int32_t pageNumber);
ZELTO_API _ZE_ERROR L_PIGetAppPageId(_ZS_OBJID image, int32_t* appPageId);
ZELTO_API _ZE_ERROR L_PISetAppPageId(_ZS_OBJID image, int32_t appPageId);
ZELTO_API _ZE_ERROR L_PIGetImgInfo(_ZS_OBJID image, _ZS_IMGINFO* info);
ZELTO_API _ZE_ERROR L_PIGetHImg(_ZS_OBJID image, L_HIMG* handle);
ZELTO_API _ZE_ERROR L_PIGetOCRHImg(_ZS_OBJID image, L_HIMG* handle);
ZELTO_API _ZE_ERROR L_PIReleaseHImg(_ZS_OBJID image);
ZELTO_API _ZE_ERROR L_PIReleaseOCRHImg(_ZS_OBJID image);
// The file behind a handle, for the layer that reads the pixels: the path as the page can reach it (resolved
// against the page file's folder) and the page in that file. The path is valid until the image changes.
ZELTO_API _ZE_ERROR L_PIGetHImgSource(L_HIMG handle, const char** path, int32_t* pageNumber);

// ---- Zone -----------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_PZOpenPZone(_ZS_OBJID zone);
ZELTO_API _ZE_ERROR L_PZClosePZone(_ZS_OBJID zone);
ZELTO_API _ZE_ERROR L_PZDeletePZone(_ZS_OBJID zone);
ZELTO_API _ZE_ERROR L_PZGetType(_ZS_OBJID zone, int32_t* type);
ZELTO_API _ZE_ERROR L_PZSetType(_ZS_OBJID zone, int32_t type);
ZELTO_API _ZE_ERROR L_PZGetOrigin(_ZS_OBJID zone, int32_t* origin);
ZELTO_API _ZE_ERROR L_PZSetOrigin(_ZS_OBJID zone, int32_t origin);
ZELTO_API _ZE_ERROR L_PZGetShape(_ZS_OBJID zone, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_PZSetShape(_ZS_OBJID zone, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_PZGetRange(_ZS_OBJID zone, _ZS_RANGE* range);
ZELTO_API _ZE_ERROR L_PZSetRange(_ZS_OBJID zone, _ZS_RANGE range);
ZELTO_API _ZE_ERROR L_PZGetLanguage(_ZS_OBJID zone, int32_t* language);
ZELTO_API _ZE_ERROR L_PZSetLanguage(_ZS_OBJID zone, int32_t language);
ZELTO_API _ZE_ERROR L_PZGetBackgroundColor(_ZS_OBJID zone, uint32_t* color);
ZELTO_API _ZE_ERROR L_PZSetBackgroundColor(_ZS_OBJID zone, uint32_t color);
ZELTO_API _ZE_ERROR L_PZGetContents(_ZS_OBJID zone, int32_t* contents);
ZELTO_API _ZE_ERROR L_PZSetContents(_ZS_OBJID zone, int32_t contents);
ZELTO_API _ZE_ERROR L_PZGetAppZoneId(_ZS_OBJID zone, int32_t* appZoneId);
ZELTO_API _ZE_ERROR L_PZSetAppZoneId(_ZS_OBJID zone, int32_t appZoneId);
// Links: unset reads as the null id; setting the null id clears the link.
ZELTO_API _ZE_ERROR L_PZGetPImageId(_ZS_OBJID zone, _ZS_OBJID* image);
ZELTO_API _ZE_ERROR L_PZSetPImageId(_ZS_OBJID zone, _ZS_OBJID image);
ZELTO_API _ZE_ERROR L_PZGetLAreaId(_ZS_OBJID zone, _ZS_OBJID* area);
ZELTO_API _ZE_ERROR L_PZSetLAreaId(_ZS_OBJID zone, _ZS_OBJID area);
ZELTO_API _ZE_ERROR L_PZGetPTableId(_ZS_OBJID zone, _ZS_OBJID* table);
// Gives the zone a new, empty table in place of the one it had.
ZELTO_API _ZS_OBJID L_PZAddPTable(_ZS_OBJID zone);

// ---- Word information -----------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_PWIOpenPWordInfo(_ZS_OBJID word);
ZELTO_API _ZE_ERROR L_PWIClosePWordInfo(_ZS_OBJID word);
ZELTO_API _ZE_ERROR L_PWIDeletePWordInfo(_ZS_OBJID word);
ZELTO_API _ZE_ERROR L_PWIGetShape(_ZS_OBJID word, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_PWISetShape(_ZS_OBJID word, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_PWIGetRange(_ZS_OBJID word, _ZS_RANGE* range);
ZELTO_API _ZE_ERROR L_PWISetRange(_ZS_OBJID word, _ZS_RANGE range);
ZELTO_API _ZE_ERROR L_PWIGetFlags(_ZS_OBJID word, uint32_t* flags);
ZELTO_API _ZE_ERROR L_PWISetFlags(_ZS_OBJID word, uint32_t flags);
// Alternative words, NUL-terminated UTF-16. Next gives a null pointer after the last.
ZELTO_API _ZE_ERROR L_PWIInitAlternativeWordIterator(_ZS_OBJID word);
ZELTO_API _ZE_ERROR L_PWINextAlternativeWord(_ZS_OBJID word, const char16_t** text);
ZELTO_API _ZE_ERROR L_PWIAddAlternativeWord(_ZS_OBJID word, const char16_t* text);
ZELTO_API _ZE_ERROR L_PWIDeleteAllAlternativeWord(_ZS_OBJID word);

// ---- Rule line ------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_PRLOpenPRuleLine(_ZS_OBJID line);
ZELTO_API _ZE_ERROR L_PRLClosePRuleLine(_ZS_OBJID line);
ZELTO_API _ZE_ERROR L_PRLGetLineAttr(_ZS_OBJID line, _ZS_LINEATTR* attr);
ZELTO_API _ZE_ERROR L_PRLSetLineAttr(_ZS_OBJID line, _ZS_LINEATTR attr);
ZELTO_API _ZE_ERROR L_PRLGetOrigPosition(_ZS_OBJID line, _ZS_POINT* start, _ZS_POINT* end);
ZELTO_API _ZE_ERROR L_PRLSetOrigPosition(_ZS_OBJID line, _ZS_POINT start, _ZS_POINT end);
ZELTO_API _ZE_ERROR L_PRLGetPosition(_ZS_OBJID line, _ZS_POINT* start, _ZS_POINT* end);
ZELTO_API _ZE_ERROR L_PRLSetPosition(_ZS_OBJID line, _ZS_POINT start, _ZS_POINT end);
ZELTO_API _ZE_ERROR L_PRLGetStatus(_ZS_OBJID line, uint32_t* status);
ZELTO_API _ZE_ERROR L_PRLSetStatus(_ZS_OBJID line, uint32_t status);

// ---- Frame ----------------------------------------------------------------------------------------------------
// A new frame has background L_COLOR_DEFAULT_BACKGROUND and undrawn borders.

ZELTO_API _ZE_ERROR L_PFROpenPFrame(_ZS_OBJID frame);
ZELTO_API _ZE_ERROR L_PFRClosePFrame(_ZS_OBJID frame);
ZELTO_API _ZE_ERROR L_PFRGetShape(_ZS_OBJID frame, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_PFRSetShape(_ZS_OBJID frame, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_PFRGetBorder(_ZS_OBJID frame, _ZS_BORDER* border);
ZELTO_API _ZE_ERROR L_PFRSetBorder(_ZS_OBJID frame, _ZS_BORDER border);
ZELTO_API _ZE_ERROR L_PFRGetBackgroundColor(_ZS_OBJID frame, uint32_t* color);
ZELTO_API _ZE_ERROR L_PFRSetBackgroundColor(_ZS_OBJID frame, uint32_t color);
ZELTO_API _ZE_ERROR L_PFRGetFrameType(_ZS_OBJID frame, int32_t* type);
ZELTO_API _ZE_ERROR L_PFRSetFrameType(_ZS_OBJID frame, int32_t type);
ZELTO_API _ZS_OBJID L_PFRAddPFrame(_ZS_OBJID frame);
ZELTO_API _ZE_ERROR L_PFRInitPFrameIterator(_ZS_OBJID frame, const void* reserved, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_PFRNextPFrameId(_ZS_OBJID frame, _ZS_OBJID* id, L_OBJTYPE* type);

// ---- Physical table -------------------------------------------------------------------------------------------
// Rows and columns are counted from 0, ranges of them inclusive. SetRows and SetCols lay out single cells;
// repeated with the counts the table has, they keep its cells and merges. A merged cell is reported by
// GetPCellInGrid only at its top left position; GetPCell gives the cell covering any position. Border lines
// belong to the grid's edges and are shared by neighbouring cells.

ZELTO_API _ZE_ERROR L_PTOpenPTable(_ZS_OBJID table);
ZELTO_API _ZE_ERROR L_PTClosePTable(_ZS_OBJID table);
ZELTO_API _ZE_ERROR L_PTDeletePTable(_ZS_OBJID table);
ZELTO_API _ZE_ERROR L_PTGetShape(_ZS_OBJID table, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_PTSetShape(_ZS_OBJID table, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_PTGetTableType(_ZS_OBJID table, int32_t* type);
ZELTO_API _ZE_ERROR L_PTSetTableType(_ZS_OBJID table, int32_t type);
ZELTO_API _ZE_ERROR L_PTGetRowColNumber(_ZS_OBJID table, int32_t* rows, int32_t* cols);
ZELTO_API _ZE_ERROR L_PTGetRows(_ZS_OBJID table, int32_t* rows, int32_t** heights);
ZELTO_API _ZE_ERROR L_PTSetRows(_ZS_OBJID table, int32_t rows, const int32_t* heights);
ZELTO_API _ZE_ERROR L_PTGetCols(_ZS_OBJID table, int32_t* cols, int32_t** widths);
ZELTO_API _ZE_ERROR L_PTSetCols(_ZS_OBJID table, int32_t cols, const int32_t* widths);
ZELTO_API _ZE_ERROR L_PTGetPCellInGrid(_ZS_OBJID table, int32_t row, int32_t col, _ZS_OBJID* cell);
ZELTO_API _ZE_ERROR L_PTGetPCell(_ZS_OBJID table, int32_t row, int32_t col, _ZS_OBJID* cell);
// The border of the cell position: top, bottom, left and right edge.
ZELTO_API _ZE_ERROR L_PTGetBorderStyle(_ZS_OBJID table, int32_t row, int32_t col, _ZS_BORDER* border);
ZELTO_API _ZE_ERROR L_PTSetBorderStyle(_ZS_OBJID table, _ZS_RANGE rows, _ZS_RANGE cols, _ZS_TABLELINES lines);
// Joins every cell of the rectangle of positions into one, which comes back open. A rectangle that cuts a
// merged cell is refused.
ZELTO_API _ZS_OBJID L_PTMergeCells(_ZS_OBJID table, int32_t rowLow, int32_t rowHigh, int32_t colLow, int32_t colHigh);

// ---- Physical cell --------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_PCOpenPCell(_ZS_OBJID cell);
ZELTO_API _ZE_ERROR L_PCClosePCell(_ZS_OBJID cell);
ZELTO_API _ZE_ERROR L_PCGetRowRange(_ZS_OBJID cell, _ZS_RANGE* rows);
ZELTO_API _ZE_ERROR L_PCGetColRange(_ZS_OBJID cell, _ZS_RANGE* cols);
ZELTO_API _ZE_ERROR L_PCGetShape(_ZS_OBJID cell, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_PCSetShape(_ZS_OBJID cell, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_PCGetBackgroundColor(_ZS_OBJID cell, uint32_t* color);
ZELTO_API _ZE_ERROR L_PCSetBackgroundColor(_ZS_OBJID cell, uint32_t color);
