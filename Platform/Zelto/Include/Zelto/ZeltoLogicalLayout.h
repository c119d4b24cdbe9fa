// The logical page, its layout blocks and its reading structure.
//
// Containment: a logical page and a frame hold areas, columns, multi-columns, frames and rule lines in one ordered
// list; a multi-column holds columns and rule lines; a column holds areas and rule lines (its area iterator yields
// both). The page's extra frames are a list of their own. Articles hold articles and groups; a group owns its
// nested groups and lists paragraphs, tables and pictures, all in one mixed order.
//
// Placing: Add appends; Insert places after "after" (null: first). Save marks an object, with its subtree, for a
// move; the InsertThis call that follows puts it under the new parent after "after". Ids and links survive a move.
// Delete removes the owned subtree and takes its ids out of every list that names them.
//
// Iterators: one cursor per object and kind; Init rewinds, with L_TRUE walking backwards; the end is success with
// the null id. When the current child is moved out or deleted, Next yields its follower.
#pragma once

#include "Zelto/ZeltoTypes.h"

// Area types.
enum L_AREATYPE : int32_t
{
    L_AREA_TEXT = 0,
    L_AREA_PICTURE = 1,
    L_AREA_TABLE = 2,
};

// Group types beyond the shared four: the further header and footer kinds, and the kinds under which a
// paragraph is handed over without a group (the store keeps any value it is given).
inline constexpr int32_t L_GT_NONE = 0;
inline constexpr int32_t L_GT_HEADER = 5;
inline constexpr int32_t L_GT_FOOTER = 6;
inline constexpr int32_t L_GT_UNGROUPED = 12;
inline constexpr int32_t L_GT_UNGROUPED_TABLE = 13;
inline constexpr int32_t L_GT_PAGE_HEADER = 18;
inline constexpr int32_t L_GT_PAGE_FOOTER = 19;

// The filter argument of the Init calls: callers pass NULL, and the store ignores it.
using L_ITERFILTER = void*;
// The trailing reserved argument of the Next calls: callers pass NULL, and the store ignores it.
using L_ITERRESERVED = void*;

// ---- Any logical object ------------------------------------------------------------------------------------------

// The container that holds the object (never a group that only lists it), up to the page header.
ZELTO_API _ZE_ERROR L_LOGetParentId(_ZS_OBJID id, _ZS_OBJID* parent);

// ---- Logical page ------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LPGOpenLLogicalPage(_ZS_OBJID page);
ZELTO_API _ZE_ERROR L_LPGCloseLLogicalPage(_ZS_OBJID page);
ZELTO_API _ZE_ERROR L_LPGGetPageSize(_ZS_OBJID page, _ZS_SIZE* size);
ZELTO_API _ZE_ERROR L_LPGSetPageSize(_ZS_OBJID page, _ZS_SIZE size);
ZELTO_API _ZE_ERROR L_LPGGetMargin(_ZS_OBJID page, _ZS_MARGIN* margin);
ZELTO_API _ZE_ERROR L_LPGSetMargin(_ZS_OBJID page, _ZS_MARGIN margin);

// Appends count letters to the letter array of the page's physical page (count 0 is legal).
ZELTO_API _ZE_ERROR L_LPGAddLetters(_ZS_OBJID page, const _ZS_LETTER* letters, int32_t count);
// Page-wide run attributes of a range of page letters; paragraphs override them afterwards.
ZELTO_API _ZE_ERROR L_LPGSetCharFormat(_ZS_OBJID page, L_COUNTRANGE range, _ZS_CHARFORMAT format);
ZELTO_API _ZE_ERROR L_LPGSetLFontId(_ZS_OBJID page, L_COUNTRANGE range, _ZS_OBJID font);

ZELTO_API _ZS_OBJID L_LPGAddLArea(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_LPGAddLColumn(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_LPGAddLMultiColumn(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_LPGAddLFramed(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_LPGAddLRuleLine(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_LPGAddExtraLFramed(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_LPGAddLArticle(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_LPGAddLFont(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_LPGAddLCharStyle(_ZS_OBJID page);
ZELTO_API _ZS_OBJID L_LPGAddLParaStyle(_ZS_OBJID page);

ZELTO_API _ZS_OBJID L_LPGInsertLArea(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LPGInsertLColumn(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LPGInsertLMultiColumn(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LPGInsertLFramed(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LPGInsertLRuleLine(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LPGInsertExtraLFramed(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LPGInsertLArticle(_ZS_OBJID page, _ZS_OBJID after);

ZELTO_API _ZE_ERROR L_LPGInsertThisLArea(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LPGInsertThisLColumn(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LPGInsertThisLMultiColumn(_ZS_OBJID page, _ZS_OBJID after);
// An extra frame stays in the extra list; any other frame goes to the layout list.
ZELTO_API _ZE_ERROR L_LPGInsertThisLFramed(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LPGInsertThisLRuleLine(_ZS_OBJID page, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LPGInsertThisLArticle(_ZS_OBJID page, _ZS_OBJID after);

ZELTO_API _ZE_ERROR L_LPGInitArealikeIterator(_ZS_OBJID page, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LPGNextArealikeId(_ZS_OBJID page, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED reserved);
ZELTO_API _ZE_ERROR L_LPGInitExtraLFramedIterator(_ZS_OBJID page, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LPGNextExtraLFramedId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED reserved);
ZELTO_API _ZE_ERROR L_LPGInitArticleIterator(_ZS_OBJID page, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LPGNextArticleId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED reserved);
ZELTO_API _ZE_ERROR L_LPGInitLFontIterator(_ZS_OBJID page, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LPGNextLFontId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED reserved);
ZELTO_API _ZE_ERROR L_LPGInitLCharStyleIterator(_ZS_OBJID page, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LPGNextLCharStyleId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED reserved);
ZELTO_API _ZE_ERROR L_LPGInitLParaStyleIterator(_ZS_OBJID page, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LPGNextLParaStyleId(_ZS_OBJID page, _ZS_OBJID* child, L_ITERRESERVED reserved);

// ---- Articles ----------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LARTOpenLArticle(_ZS_OBJID article);
ZELTO_API _ZE_ERROR L_LARTCloseLArticle(_ZS_OBJID article);
ZELTO_API _ZE_ERROR L_LARTDeleteLArticle(_ZS_OBJID article);
ZELTO_API _ZE_ERROR L_LARTSave(_ZS_OBJID article);
ZELTO_API _ZS_OBJID L_LARTAddLArticle(_ZS_OBJID article);
ZELTO_API _ZS_OBJID L_LARTInsertlArticle(_ZS_OBJID article, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LARTAddLGroup(_ZS_OBJID article);
ZELTO_API _ZS_OBJID L_LARTInsertLGroup(_ZS_OBJID article, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LARTInsertThisLArticle(_ZS_OBJID article, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LARTInsertThisLGroup(_ZS_OBJID article, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LARTGetNumberOfLGrouplike(_ZS_OBJID article, int32_t* count);
ZELTO_API _ZE_ERROR L_LARTInitLGrouplikeIterator(_ZS_OBJID article, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LARTNextLGrouplikeId(_ZS_OBJID article, _ZS_OBJID* child, L_OBJTYPE* type,
                                           L_ITERRESERVED reserved);

// ---- Groups ------------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LGOpenLGroup(_ZS_OBJID group);
ZELTO_API _ZE_ERROR L_LGCloseLGroup(_ZS_OBJID group);
ZELTO_API _ZE_ERROR L_LGDeleteLGroup(_ZS_OBJID group);
ZELTO_API _ZE_ERROR L_LGSave(_ZS_OBJID group);
ZELTO_API _ZE_ERROR L_LGGetType(_ZS_OBJID group, int32_t* type);
ZELTO_API _ZE_ERROR L_LGSetType(_ZS_OBJID group, int32_t type);
ZELTO_API _ZE_ERROR L_LGGetLevel(_ZS_OBJID group, int32_t* level);
ZELTO_API _ZE_ERROR L_LGSetLevel(_ZS_OBJID group, int32_t level);
ZELTO_API _ZS_OBJID L_LGAddLGroup(_ZS_OBJID group);
ZELTO_API _ZS_OBJID L_LGInsertLGroup(_ZS_OBJID group, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LGInsertThisLGroup(_ZS_OBJID group, _ZS_OBJID after);
// Listing: adding an id that is already listed does nothing; deleting only unlists.
ZELTO_API _ZE_ERROR L_LGAddLParaId(_ZS_OBJID group, _ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LGAddLTableId(_ZS_OBJID group, _ZS_OBJID table);
ZELTO_API _ZE_ERROR L_LGAddLPictureId(_ZS_OBJID group, _ZS_OBJID picture);
ZELTO_API _ZE_ERROR L_LGInsertLParaId(_ZS_OBJID group, _ZS_OBJID after, _ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LGInsertLTableId(_ZS_OBJID group, _ZS_OBJID after, _ZS_OBJID table);
ZELTO_API _ZE_ERROR L_LGInsertLPictureId(_ZS_OBJID group, _ZS_OBJID after, _ZS_OBJID picture);
ZELTO_API _ZE_ERROR L_LGDeleteLParaId(_ZS_OBJID group, _ZS_OBJID para);
ZELTO_API _ZE_ERROR L_LGDeleteLTableId(_ZS_OBJID group, _ZS_OBJID table);
ZELTO_API _ZE_ERROR L_LGDeleteLPictureId(_ZS_OBJID group, _ZS_OBJID picture);
ZELTO_API _ZE_ERROR L_LGGetNumberOfLGrouplike(_ZS_OBJID group, int32_t* count);
ZELTO_API _ZE_ERROR L_LGInitLGrouplikeIterator(_ZS_OBJID group, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LGNextLGrouplikeId(_ZS_OBJID group, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED reserved);

// ---- Areas -------------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LAOpenLArea(_ZS_OBJID area);
ZELTO_API _ZE_ERROR L_LACloseLArea(_ZS_OBJID area);
ZELTO_API _ZE_ERROR L_LADeleteLArea(_ZS_OBJID area);
ZELTO_API _ZE_ERROR L_LASave(_ZS_OBJID area);
ZELTO_API _ZE_ERROR L_LAGetType(_ZS_OBJID area, int32_t* type);
ZELTO_API _ZE_ERROR L_LASetType(_ZS_OBJID area, int32_t type);
ZELTO_API _ZE_ERROR L_LAGetBackgroundColor(_ZS_OBJID area, uint32_t* color);
ZELTO_API _ZE_ERROR L_LASetBackgroundColor(_ZS_OBJID area, uint32_t color);
ZELTO_API _ZE_ERROR L_LAGetShape(_ZS_OBJID area, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LASetShape(_ZS_OBJID area, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_LAGetOriginalShape(_ZS_OBJID area, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LASetOriginalShape(_ZS_OBJID area, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_LAGetDistanceFromText(_ZS_OBJID area, _ZS_DISTFROMTEXT* distance);
ZELTO_API _ZE_ERROR L_LASetDistanceFromText(_ZS_OBJID area, _ZS_DISTFROMTEXT distance);
ZELTO_API _ZE_ERROR L_LAGetAnchor(_ZS_OBJID area, _ZS_ANCHOR* anchor);
ZELTO_API _ZE_ERROR L_LASetAnchor(_ZS_OBJID area, _ZS_ANCHOR anchor);
ZELTO_API _ZS_OBJID L_LAAddLPara(_ZS_OBJID area);
ZELTO_API _ZS_OBJID L_LAAddLTable(_ZS_OBJID area);
ZELTO_API _ZS_OBJID L_LAAddLPic(_ZS_OBJID area);
ZELTO_API _ZS_OBJID L_LAInsertLPara(_ZS_OBJID area, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LAInsertLTable(_ZS_OBJID area, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LAInsertLPic(_ZS_OBJID area, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LAInsertThisLPara(_ZS_OBJID area, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LAInsertThisLTable(_ZS_OBJID area, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LAInsertThisLPic(_ZS_OBJID area, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LAGetNumberOfLParlike(_ZS_OBJID area, int32_t* count);
ZELTO_API _ZE_ERROR L_LAInitLParlikeIterator(_ZS_OBJID area, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LANextLParlikeId(_ZS_OBJID area, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED reserved);

// ---- Columns -----------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LCOLOpenLColumn(_ZS_OBJID column);
ZELTO_API _ZE_ERROR L_LCOLCloseLColumn(_ZS_OBJID column);
ZELTO_API _ZE_ERROR L_LCOLDeleteLColumn(_ZS_OBJID column);
ZELTO_API _ZE_ERROR L_LCOLSave(_ZS_OBJID column);
ZELTO_API _ZE_ERROR L_LCOLGetShape(_ZS_OBJID column, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LCOLSetShape(_ZS_OBJID column, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_LCOLGetOriginalShape(_ZS_OBJID column, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LCOLSetOriginalShape(_ZS_OBJID column, _ZS_SHAPE shape);
ZELTO_API _ZS_OBJID L_LCOLAddLArea(_ZS_OBJID column);
ZELTO_API _ZS_OBJID L_LCOLAddLRuleLine(_ZS_OBJID column);
ZELTO_API _ZS_OBJID L_LCOLInsertLArea(_ZS_OBJID column, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LCOLInsertLRuleLine(_ZS_OBJID column, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LCOLInsertThisLArea(_ZS_OBJID column, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LCOLInsertThisLRuleLine(_ZS_OBJID column, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LCOLGetNumberOfLArea(_ZS_OBJID column, int32_t* count);
// Yields the column's areas and rule lines in their one order.
ZELTO_API _ZE_ERROR L_LCOLInitLAreaIterator(_ZS_OBJID column, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LCOLNextLAreaId(_ZS_OBJID column, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED reserved);

// ---- Multi-columns -----------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LMCOLOpenLMultiColumn(_ZS_OBJID multiColumn);
ZELTO_API _ZE_ERROR L_LMCOLCloseLMultiColumn(_ZS_OBJID multiColumn);
ZELTO_API _ZE_ERROR L_LMCOLDeleteLMultiColumn(_ZS_OBJID multiColumn);
ZELTO_API _ZE_ERROR L_LMCOLSave(_ZS_OBJID multiColumn);
ZELTO_API _ZE_ERROR L_LMCOLGetShape(_ZS_OBJID multiColumn, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LMCOLSetShape(_ZS_OBJID multiColumn, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_LMCOLGetOriginalShape(_ZS_OBJID multiColumn, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LMCOLSetOriginalShape(_ZS_OBJID multiColumn, _ZS_SHAPE shape);
ZELTO_API _ZS_OBJID L_LMCOLAddLColumn(_ZS_OBJID multiColumn);
ZELTO_API _ZS_OBJID L_LMCOLAddLRuleLine(_ZS_OBJID multiColumn);
ZELTO_API _ZS_OBJID L_LMCOLInsertLColumn(_ZS_OBJID multiColumn, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LMCOLInsertLRuleLine(_ZS_OBJID multiColumn, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LMCOLInsertThisLColumn(_ZS_OBJID multiColumn, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LMCOLInsertThisLRuleLine(_ZS_OBJID multiColumn, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LMCOLGetNumberOfLArealike(_ZS_OBJID multiColumn, int32_t* count);
ZELTO_API _ZE_ERROR L_LMCOLInitLArealikeIterator(_ZS_OBJID multiColumn, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LMCOLNextLArealikeId(_ZS_OBJID multiColumn, _ZS_OBJID* child, L_OBJTYPE* type,
                                           L_ITERRESERVED reserved);

// ---- Frames ------------------------------------------------------------------------------------------------------

// A new frame has the background L_COLOR_DEFAULT_BACKGROUND and undrawn borders.
ZELTO_API _ZE_ERROR L_LFROpenLFramed(_ZS_OBJID frame);
ZELTO_API _ZE_ERROR L_LFRCloseLFramed(_ZS_OBJID frame);
ZELTO_API _ZE_ERROR L_LFRDeleteLFramed(_ZS_OBJID frame);
ZELTO_API _ZE_ERROR L_LFRSave(_ZS_OBJID frame);
ZELTO_API _ZE_ERROR L_LFRGetShape(_ZS_OBJID frame, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LFRSetShape(_ZS_OBJID frame, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_LFRGetOriginalShape(_ZS_OBJID frame, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_LFRSetOriginalShape(_ZS_OBJID frame, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_LFRGetBorder(_ZS_OBJID frame, _ZS_BORDER* border);
ZELTO_API _ZE_ERROR L_LFRSetBorder(_ZS_OBJID frame, _ZS_BORDER border);
ZELTO_API _ZE_ERROR L_LFRGetBackgroundColor(_ZS_OBJID frame, uint32_t* color);
ZELTO_API _ZE_ERROR L_LFRSetBackgroundColor(_ZS_OBJID frame, uint32_t color);
ZELTO_API _ZE_ERROR L_LFRGetDistanceFromText(_ZS_OBJID frame, _ZS_DISTFROMTEXT* distance);
ZELTO_API _ZE_ERROR L_LFRSetDistanceFromText(_ZS_OBJID frame, _ZS_DISTFROMTEXT distance);
ZELTO_API _ZE_ERROR L_LFRGetAnchor(_ZS_OBJID frame, _ZS_ANCHOR* anchor);
ZELTO_API _ZE_ERROR L_LFRSetAnchor(_ZS_OBJID frame, _ZS_ANCHOR anchor);
ZELTO_API _ZS_OBJID L_LFRAddLArea(_ZS_OBJID frame);
ZELTO_API _ZS_OBJID L_LFRAddLColumn(_ZS_OBJID frame);
ZELTO_API _ZS_OBJID L_LFRAddLMultiColumn(_ZS_OBJID frame);
ZELTO_API _ZS_OBJID L_LFRAddLFramed(_ZS_OBJID frame);
ZELTO_API _ZS_OBJID L_LFRAddLRuleLine(_ZS_OBJID frame);
ZELTO_API _ZS_OBJID L_LFRInsertLArea(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LFRInsertLColumn(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LFRInsertLMultiColumn(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LFRInsertLFramed(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZS_OBJID L_LFRInsertLRuleLine(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LFRInsertThisLArea(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LFRInsertThisLColumn(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LFRInsertThisLMultiColumn(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LFRInsertThisLFramed(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LFRInsertThisLRuleLine(_ZS_OBJID frame, _ZS_OBJID after);
ZELTO_API _ZE_ERROR L_LFRGetNumberOfLArealike(_ZS_OBJID frame, int32_t* count);
ZELTO_API _ZE_ERROR L_LFRInitLArealikeIterator(_ZS_OBJID frame, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LFRNextLArealikeId(_ZS_OBJID frame, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED reserved);

// ---- Rule lines --------------------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_LRLOpenLRuleLine(_ZS_OBJID ruleLine);
ZELTO_API _ZE_ERROR L_LRLCloseLRuleLine(_ZS_OBJID ruleLine);
ZELTO_API _ZE_ERROR L_LRLDeleteLRuleLine(_ZS_OBJID ruleLine);
ZELTO_API _ZE_ERROR L_LRLSave(_ZS_OBJID ruleLine);
ZELTO_API _ZE_ERROR L_LRLGetLineAttr(_ZS_OBJID ruleLine, _ZS_LINEATTR* line);
ZELTO_API _ZE_ERROR L_LRLSetLineAttr(_ZS_OBJID ruleLine, _ZS_LINEATTR line);
ZELTO_API _ZE_ERROR L_LRLGetPosition(_ZS_OBJID ruleLine, _ZS_POINT* start, _ZS_POINT* end);
ZELTO_API _ZE_ERROR L_LRLSetPosition(_ZS_OBJID ruleLine, _ZS_POINT start, _ZS_POINT end);
ZELTO_API _ZE_ERROR L_LRLGetStatus(_ZS_OBJID ruleLine, uint32_t* status);
ZELTO_API _ZE_ERROR L_LRLSetStatus(_ZS_OBJID ruleLine, uint32_t status);
ZELTO_API _ZE_ERROR L_LRLGetAnchor(_ZS_OBJID ruleLine, _ZS_ANCHOR* anchor);
ZELTO_API _ZE_ERROR L_LRLSetAnchor(_ZS_OBJID ruleLine, _ZS_ANCHOR anchor);
// Links to the physical rule lines the line was made from; adding one already linked does nothing.
ZELTO_API _ZE_ERROR L_LRLAddPRuleLine(_ZS_OBJID ruleLine, _ZS_OBJID physicalRuleLine);
ZELTO_API _ZE_ERROR L_LRLInitPRuleLineIterator(_ZS_OBJID ruleLine, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_LRLNextPRuleLine(_ZS_OBJID ruleLine, _ZS_OBJID* physicalRuleLine, L_ITERRESERVED reserved);
