// Storages: one logical document, its pages and one virtual page each.
//
// A host makes a storage with L_NewZeltoStorage, adds its logical document (L_SAddNewLogicalDocument) and pages
// (L_DDAddPage, ZeltoDocument.h), and ends it with L_CloseZeltoStorage, which discards the storage, its document
// and all its pages from memory. Page files on disk are written only when asked (L_PGSavePageFile, ZeltoPage.h).
#pragma once

#include "Zelto/ZeltoTypes.h"

// A new, empty storage; `name` is kept for the log. The null id when no page number is left.
ZELTO_API _ZS_OBJID L_NewZeltoStorage(const char* name);
ZELTO_API _ZE_ERROR L_CloseZeltoStorage(_ZS_OBJID storage);

// The storage's logical document, created open; null when it has one already.
ZELTO_API _ZS_OBJID L_SAddNewLogicalDocument(_ZS_OBJID storage);
// The logical document, the null id (with success) when there is none.
ZELTO_API _ZE_ERROR L_SGetLogicalDocument(_ZS_OBJID storage, _ZS_OBJID* document);

// The virtual page: a page header outside the page list, whose physical and logical pages hold what the
// document shares (letters, fonts and words; no zones, size or image). Created open; null when there is one.
ZELTO_API _ZS_OBJID L_SAddNewVirtualPage(_ZS_OBJID storage, const char* streamName);
// The virtual page and its stream name (store-owned); the null id and null name, with success, when none.
ZELTO_API _ZE_ERROR L_SGetVirtualPage(_ZS_OBJID storage, _ZS_OBJID* page, const char** streamName);
