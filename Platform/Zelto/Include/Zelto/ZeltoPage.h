// Page headers and page files.
//
// A page is an id space: every object of it carries the header's page number (16 bits, never 0) and a local id
// (never 0, never reused); the header itself has local id 1. A page header holds at most one physical page and
// one logical page, the page state word, statistics, languages and a background colour.
//
// Page files (Docs/PageFile.md) are JSON. L_NewZeltoPage makes a page of its own, outside any storage: with
// L_ZP_CREATE empty, else loaded from the file. L_CloseZeltoPage writes it back (a temporary file renamed over
// the old one, so a failed write leaves the old file whole) and discards it. A name that starts with '*' is a
// page in memory only: never read or written, gone on close, and its page number is reused afterwards.
// A file that breaks the format is refused whole with ZE_BAD_FILE; the log names the file and the key.
#pragma once

#include "Zelto/ZeltoTypes.h"

// Open flags of L_NewZeltoPage.
inline constexpr int32_t L_ZP_OPEN = 0x00;   // load the page from its file
inline constexpr int32_t L_ZP_CREATE = 0x40; // start an empty page; the file is written on close

// The statistics of a page, by index; every index reads, unset ones as 0.
enum L_STATISTICS_TYPE : int32_t
{
    L_STAT_FIRST = 0,
    L_STAT_LAST = 7,
};

// The header id of a new open page; the null id when the file cannot be read or no page number is left.
ZELTO_API _ZS_OBJID L_NewZeltoPage(const char* fileName, int32_t flags);
// Writes the page file (unless the name starts with '*') and discards the page. A page of a storage is not
// closed here (ZE_BAD_ARGUMENT); a failed write keeps the page in memory and gives ZE_FILE_ERROR.
ZELTO_API _ZE_ERROR L_CloseZeltoPage(_ZS_OBJID pageHeader);
// Writes the page to `fileName` (null: its own name) without closing it.
ZELTO_API _ZE_ERROR L_PGSavePageFile(_ZS_OBJID pageHeader, const char* fileName);

ZELTO_API _ZE_ERROR L_PGOpenPage(_ZS_OBJID pageHeader);
ZELTO_API _ZE_ERROR L_PGClosePage(_ZS_OBJID pageHeader);

// The halves; the null id, with success, when the page has none.
ZELTO_API _ZE_ERROR L_PGGetPhysicalPage(_ZS_OBJID pageHeader, _ZS_OBJID* physicalPage);
ZELTO_API _ZE_ERROR L_PGGetLogicalPage(_ZS_OBJID pageHeader, _ZS_OBJID* logicalPage);
// A new, open half; one that exists is replaced (deleted with its contents).
ZELTO_API _ZS_OBJID L_PGAddEmptyPhysicalPage(_ZS_OBJID pageHeader);
ZELTO_API _ZS_OBJID L_PGAddLogicalPage(_ZS_OBJID pageHeader);

ZELTO_API _ZE_ERROR L_PGGetVersion(_ZS_OBJID pageHeader, uint32_t* version);
ZELTO_API _ZE_ERROR L_PGGetPageState(_ZS_OBJID pageHeader, uint32_t* state);
ZELTO_API _ZE_ERROR L_PGSetPageState(_ZS_OBJID pageHeader, uint32_t state);
ZELTO_API _ZE_ERROR L_PGGetStatistics(_ZS_OBJID pageHeader, int32_t type, int32_t* value);
ZELTO_API _ZE_ERROR L_PGSetStatistics(_ZS_OBJID pageHeader, int32_t type, int32_t value);
// The languages (store-owned array, kept until the next call on the page) and their count.
ZELTO_API _ZE_ERROR L_PGGetLanguages(_ZS_OBJID pageHeader, uint32_t** languages, uint32_t* count);
ZELTO_API _ZE_ERROR L_PGSetLanguages(_ZS_OBJID pageHeader, const uint32_t* languages, uint32_t count);
ZELTO_API _ZE_ERROR L_PGGetBackgroundColor(_ZS_OBJID pageHeader, uint32_t* color);
ZELTO_API _ZE_ERROR L_PGSetBackgroundColor(_ZS_OBJID pageHeader, uint32_t color);

// ---- For tests ----------------------------------------------------------------------------------------------

// How many objects are still open, and the open count of one object (0 for a dead id).
ZELTO_API int32_t ZeltoOpenObjectCount();
ZELTO_API int32_t ZeltoOpenCount(_ZS_OBJID id);
