// Logical tables, their cells, and pictures.
//
// Grid: SetRows and SetCols give the sizes and create the single cells; repeated with the same counts they keep
// the cells' ids and merges. Rows and columns are counted from 0; cell ranges are inclusive. A merged cell is
// reported by L_LTGetLCellInGrid and the cell iterator only at its top left position. Borders belong to the grid's
// edges, so neighbouring cells share the edge between them. Get-cell calls leave the cell closed; a merge leaves
// the new cell open.
#pragma once

#include "Zelto/ZeltoLogicalLayout.h"

// The lines of a block of cells: its four outer edges, then the edges between its rows and between its columns.
struct _ZS_TABLELINES
{
    _ZS_LINEATTR top{};
    _ZS_LINEATTR bottom{};
    _ZS_LINEATTR left{};
    _ZS_LINEATTR right{};
    _ZS_LINEATTR insideHorizontal{};
    _ZS_LINEATTR insideVertical{};
};

// ---- Tables ------------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LTOpenLTable(_ZS_OBJID table);
ZELTO_API _ZE_ERROR L_LTCloseLTable(_ZS_OBJID table);
ZELTO_API _ZE_ERROR L_LTDeleteLTable(_ZS_OBJID table);
ZELTO_API _ZE_ERROR L_LTSave(_ZS_OBJID table);
ZELTO_API _ZE_ERROR L_LTGetShape(_ZS_OBJID table, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LTSetShape(_ZS_OBJID table, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_LTGetTableType(_ZS_OBJID table, int32_t* type);
ZELTO_API _ZE_ERROR L_LTSetTableType(_ZS_OBJID table, int32_t type);
ZELTO_API _ZE_ERROR L_LTGetRenderTable(_ZS_OBJID table, int32_t* render);
ZELTO_API _ZE_ERROR L_LTSetRenderTable(_ZS_OBJID table, int32_t render);
ZELTO_API _ZE_ERROR L_LTGetAlignment(_ZS_OBJID table, int32_t* alignment);
ZELTO_API _ZE_ERROR L_LTSetAlignment(_ZS_OBJID table, int32_t alignment);
ZELTO_API _ZE_ERROR L_LTGetLeftIndent(_ZS_OBJID table, int32_t* indent);
ZELTO_API _ZE_ERROR L_LTSetLeftIndent(_ZS_OBJID table, int32_t indent);
ZELTO_API _ZE_ERROR L_LTGetRightIndent(_ZS_OBJID table, int32_t* indent);
ZELTO_API _ZE_ERROR L_LTSetRightIndent(_ZS_OBJID table, int32_t indent);
ZELTO_API _ZE_ERROR L_LTGetSpaceBefore(_ZS_OBJID table, int32_t* space);
ZELTO_API _ZE_ERROR L_LTSetSpaceBefore(_ZS_OBJID table, int32_t space);
ZELTO_API _ZE_ERROR L_LTGetSpaceAfter(_ZS_OBJID table, int32_t* space);
ZELTO_API _ZE_ERROR L_LTSetSpaceAfter(_ZS_OBJID table, int32_t space);

ZELTO_API _ZE_ERROR L_LTGetRowColNumber(_ZS_OBJID table, int32_t* rows, int32_t* cols);
// sizes: heights top to bottom, widths left to right; the store's copy until the next call on the table.
ZELTO_API _ZE_ERROR L_LTGetRows(_ZS_OBJID table, int32_t* rows, int32_t** heights);
ZELTO_API _ZE_ERROR L_LTSetRows(_ZS_OBJID table, int32_t rows, const int32_t* heights);
ZELTO_API _ZE_ERROR L_LTGetCols(_ZS_OBJID table, int32_t* cols, int32_t** widths);
ZELTO_API _ZE_ERROR L_LTSetCols(_ZS_OBJID table, int32_t cols, const int32_t* widths);
// The cell that covers (row, col).
ZELTO_API _ZE_ERROR L_LTGetLCell(_ZS_OBJID table, int32_t row, int32_t col, _ZS_OBJID* cell);
// The cell whose top left position is (row, col); the null id elsewhere.
ZELTO_API _ZE_ERROR L_LTGetLCellInGrid(_ZS_OBJID table, int32_t row, int32_t col, _ZS_OBJID* cell);
// Joins the cells of the block into one, which keeps the content of the cells it replaces.
ZELTO_API _ZS_OBJID L_LTMergeLCells(_ZS_OBJID table, int32_t rowLow, int32_t rowHigh, int32_t colLow, int32_t colHigh);
// The four edges of the position (row, col).
ZELTO_API _ZE_ERROR L_LTGetBorderStyle(_ZS_OBJID table, int32_t row, int32_t col, _ZS_BORDER* border);
ZELTO_API _ZE_ERROR L_LTSetBorderStyle(_ZS_OBJID table, _ZS_RANGE rows, _ZS_RANGE cols, _ZS_TABLELINES lines);
// Cells in grid order, each once, at its top left position.
ZELTO_API _ZE_ERROR L_LTInitLCellIterator(_ZS_OBJID table);
ZELTO_API _ZE_ERROR L_LTNextLCell(_ZS_OBJID table, _ZS_OBJID* cell);
// Links to the physical tables the table was built from; adding one already linked does nothing.
ZELTO_API _ZE_ERROR L_LTAddPTable(_ZS_OBJID table, _ZS_OBJID physicalTable);
ZELTO_API _ZE_ERROR L_LTInitPTableIterator(_ZS_OBJID table, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LTNextPTable(_ZS_OBJID table, _ZS_OBJID* physicalTable, L_ITERRESERVED reserved);

// ---- Cells -------------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LCOpenLCell(_ZS_OBJID cell);
ZELTO_API _ZE_ERROR L_LCCloseLCell(_ZS_OBJID cell);
ZELTO_API _ZE_ERROR L_LCGetRowRange(_ZS_OBJID cell, _ZS_RANGE* rows);
ZELTO_API _ZE_ERROR L_LCGetColRange(_ZS_OBJID cell, _ZS_RANGE* cols);
ZELTO_API _ZE_ERROR L_LCGetBackgroundColor(_ZS_OBJID cell, uint32_t* color);
ZELTO_API _ZE_ERROR L_LCSetBackgroundColor(_ZS_OBJID cell, uint32_t color);
ZELTO_API _ZE_ERROR L_LCGetInnerMargin(_ZS_OBJID cell, _ZS_MARGIN* margin);
ZELTO_API _ZE_ERROR L_LCSetInnerMargin(_ZS_OBJID cell, _ZS_MARGIN margin);
ZELTO_API _ZE_ERROR L_LCGetVertAlignment(_ZS_OBJID cell, int32_t* alignment);
ZELTO_API _ZE_ERROR L_LCSetVertAlignment(_ZS_OBJID cell, int32_t alignment);
ZELTO_API _ZE_ERROR L_LCGetAlignment(_ZS_OBJID cell, int32_t* alignment);
ZELTO_API _ZE_ERROR L_LCSetAlignment(_ZS_OBJID cell, int32_t alignment);
// The cell's leader character: one value, read through the left and written through the right name.
ZELTO_API _ZE_ERROR L_LCGetLeftLeader(_ZS_OBJID cell, int32_t* leader);
ZELTO_API _ZE_ERROR L_LCSetRightLeader(_ZS_OBJID cell, int32_t leader);
// The cell keeps one leader: the left and right calls name the same value.
ZELTO_API _ZE_ERROR L_LCSetLeftLeader(_ZS_OBJID cell, int32_t leader);
ZELTO_API _ZE_ERROR L_LCGetType(_ZS_OBJID cell, int32_t* type, const char16_t** format);
ZELTO_API _ZE_ERROR L_LCSetType(_ZS_OBJID cell, int32_t type, const char16_t* format);
ZELTO_API _ZS_OBJID L_LCAddLPara(_ZS_OBJID cell);
ZELTO_API _ZS_OBJID L_LCAddLPicture(_ZS_OBJID cell);
ZELTO_API _ZS_OBJID L_LCInsertLPara(_ZS_OBJID cell, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LCInsertLPicture(_ZS_OBJID cell, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LCInitLParalikeIterator(_ZS_OBJID cell, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LCNextLParalikeId(_ZS_OBJID cell, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED reserved);

// ---- Pictures ----------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LPIOpenLPicture(_ZS_OBJID picture);
ZELTO_API _ZE_ERROR L_LPICloseLPicture(_ZS_OBJID picture);
ZELTO_API _ZE_ERROR L_LPIDeleteLPicture(_ZS_OBJID picture);
ZELTO_API _ZE_ERROR L_LPISave(_ZS_OBJID picture);
// The physical image shown and the shape handed over with it.
ZELTO_API _ZE_ERROR L_LPIGetImage(_ZS_OBJID picture, _ZS_OBJID* image, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LPISetImage(_ZS_OBJID picture, _ZS_OBJID image, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_LPIGetShape(_ZS_OBJID picture, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LPISetShape(_ZS_OBJID picture, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_LPIGetType(_ZS_OBJID picture, int32_t* type);
ZELTO_API _ZE_ERROR L_LPISetType(_ZS_OBJID picture, int32_t type);
ZELTO_API _ZE_ERROR L_LPIGetDpi(_ZS_OBJID picture, int32_t* dpi);
ZELTO_API _ZE_ERROR L_LPISetDpi(_ZS_OBJID picture, int32_t dpi);
ZELTO_API _ZE_ERROR L_LPIGetPixelDepth(_ZS_OBJID picture, int32_t* depth);
ZELTO_API _ZE_ERROR L_LPISetPixelDepth(_ZS_OBJID picture, int32_t depth);
ZELTO_API _ZE_ERROR L_LPIGetEmbedded(_ZS_OBJID picture, int32_t* embedded);
ZELTO_API _ZE_ERROR L_LPISetEmbedded(_ZS_OBJID picture, int32_t embedded);
ZELTO_API _ZE_ERROR L_LPIGetAppIds(_ZS_OBJID picture, int32_t* pageId, int32_t* zoneId);
ZELTO_API _ZE_ERROR L_LPISetAppIds(_ZS_OBJID picture, int32_t pageId, int32_t zoneId);
ZELTO_API _ZE_ERROR L_LPIGetAlignment(_ZS_OBJID picture, int32_t* alignment);
ZELTO_API _ZE_ERROR L_LPISetAlignment(_ZS_OBJID picture, int32_t alignment);
ZELTO_API _ZE_ERROR L_LPIGetLeftIndent(_ZS_OBJID picture, int32_t* indent);
ZELTO_API _ZE_ERROR L_LPISetLeftIndent(_ZS_OBJID picture, int32_t indent);
ZELTO_API _ZE_ERROR L_LPIGetRightIndent(_ZS_OBJID picture, int32_t* indent);
ZELTO_API _ZE_ERROR L_LPISetRightIndent(_ZS_OBJID picture, int32_t indent);
ZELTO_API _ZE_ERROR L_LPIGetSpaceBefore(_ZS_OBJID picture, int32_t* space);
ZELTO_API _ZE_ERROR L_LPISetSpaceBefore(_ZS_OBJID picture, int32_t space);
ZELTO_API _ZE_ERROR L_LPIGetSpaceAfter(_ZS_OBJID picture, int32_t* space);
ZELTO_API _ZE_ERROR L_LPISetSpaceAfter(_ZS_OBJID picture, int32_t space);
