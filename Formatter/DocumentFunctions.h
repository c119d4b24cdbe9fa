// The document functions: a whole storage formatted into one logical document with shared fonts, styles and
// document headers and footers, and kept so while pages are added, updated, removed and moved.
//
// DocFormatter formats a storage in one call with a formatter of its own. The other page functions work in an
// incremental section: the library keeps one document formatter and its storage reader between calls, made on
// the first call for a storage (or by StartIncrementalSection) and replaced when a call names another storage;
// EndIncrementalSection frees them. Each call re-reads and formats again only the pages it affects.
//
// Ownership: the store and its objects stay the caller's; the section's formatter is the library's. Pointers
// passed in are read during the call only; out pointers are written during the call.
//
// Threads: the document functions keep process-wide state without a lock. Call them from one thread at a time,
// and not while an asynchronous command of the storage's formatter manager runs. At most one incremental section
// exists in the process.
//
// Failures: nothing is thrown. Every function returns a DFORMAT_ERROR and posts what went wrong to the store's
// error log. A failed page function leaves the section open with the same formatter; what it had already changed
// in the store stays changed.
#pragma once

#include "Formatter/DFormat/DocFormatter/CProgressed.h"
#include "Formatter/DFormat/Styles/FormattingSteps.h"
#include "Formatter/FormatterApi.h"
#include "Zelto/ZeltoTypes.h"

#include <cstdint>

enum DFORMAT_ERROR : int
{
    DF_SUCCESS = 0,
    // The progress callback asked to stop; only MultipleCommand reports it, the others give DF_STORE_FAILED.
    DF_STOPPED = 1,
    // A store call failed (a stop asked for by the callback included, except in MultipleCommand).
    DF_STORE_FAILED = 7,
    // An internal failure, a bad argument or a page that could not be read.
    DF_INTERNAL_FAILED = 38,
};

// Options of the document functions, ORed into the mode words of the pages they force.
//   DF_OPTION_STYLES (1), DF_OPTION_STYLES_ALT (2): consolidate the pages' styles into document styles.
//   DF_OPTION_HDRFTR (4): find document headers and footers.
//   DF_OPTION_CROSSREFS (8), DF_OPTION_MARGINS (0x10): accepted, do nothing.
using DFOptions = unsigned long;

// One further page that a page function re-reads and formats again, with its own mode.
struct DF_TUpdatePageStruct
{
    _ZS_OBJID page;
    DFOptions mode = 0;
};

// The commands of MultipleCommand; any other code makes the command be skipped.
enum DF_TCommandCode : uint32_t
{
    DF_CMD_INSERT_PAGE = 0,      // streamName, afterPage (the null id for first), newPage receives the new id
    DF_CMD_REMOVE_PAGE = 1,      // page
    DF_CMD_REMOVE_PAGE_DATA = 2, // page: what it contributed goes, the page stays and is read again
    DF_CMD_SWAP_PAGES = 3,       // page, otherPage
    DF_CMD_MOVE_PAGE = 4,        // page goes behind otherPage
};

// One command of a batch: the code says which fields are read. The mode becomes the formatter's options before
// the command runs and is ORed into the mode words of the pages it forces.
struct DF_TCommand
{
    uint32_t code = DF_CMD_INSERT_PAGE;
    const char* streamName = nullptr;     // insert: the new page's stream
    const _ZS_OBJID* afterPage = nullptr; // insert: the page after which to insert
    _ZS_OBJID* newPage = nullptr;         // insert: receives the new page's id
    _ZS_OBJID page{};
    _ZS_OBJID otherPage{};
    DFOptions mode = 0;
};

// A null progress callback counts as DontDoAnything everywhere; a nonzero answer asks the call to stop.

// Formats every page of the storage's logical document (creating the document when the storage has none) with
// a formatter of its own; an open section is left untouched. DF_INTERNAL_FAILED when a page could not be read:
// the others are formatted all the same.
FORMATTER_API DFORMAT_ERROR DocFormatter(_ZS_OBJID storage, DFOptions options, DFProgressFunc progress);

// Opens the section for the storage (keeping it when it is open for that storage) and formats the forced pages.
// The logical document stays open until the section ends.
FORMATTER_API DFORMAT_ERROR StartIncrementalSection(_ZS_OBJID storage, DFOptions options);
// Closes the section's logical document and frees the formatter, closing the pages it opened. Always succeeds.
FORMATTER_API DFORMAT_ERROR EndIncrementalSection();

// Inserts a page of the given stream after afterPage (the null id for first) and formats it with the options
// and the listed pages with their modes. *newPage is the null id until the page is inserted.
FORMATTER_API DFORMAT_ERROR AddPageToStorage(_ZS_OBJID storage, const char* streamName, _ZS_OBJID afterPage,
                                             _ZS_OBJID* newPage, DFOptions options, DFProgressFunc progress,
                                             const DF_TUpdatePageStruct* pages, int count);
// As AddPageToStorage, and the new page is left open in the store for the caller, who closes it.
FORMATTER_API DFORMAT_ERROR AddPageToStorageAndOpen(_ZS_OBJID storage, const char* streamName, _ZS_OBJID afterPage,
                                                    _ZS_OBJID* newPage, DFOptions options, DFProgressFunc progress,
                                                    const DF_TUpdatePageStruct* pages, int count);
// Re-reads the page and the listed ones and formats them again.
FORMATTER_API DFORMAT_ERROR UpdatePage(_ZS_OBJID storage, _ZS_OBJID page, DFOptions options, DFProgressFunc progress,
                                       const DF_TUpdatePageStruct* pages, int count);
// Removes the page from the document, drops what it contributed and formats the listed pages again.
FORMATTER_API DFORMAT_ERROR RemovePageFromStorage(_ZS_OBJID storage, _ZS_OBJID page, DFOptions options,
                                                  DFProgressFunc progress, const DF_TUpdatePageStruct* pages,
                                                  int count);
// Swaps the two pages and formats them and the pages related to them again.
FORMATTER_API DFORMAT_ERROR ChangePageOrder(_ZS_OBJID storage, _ZS_OBJID firstPage, _ZS_OBJID secondPage,
                                            DFOptions options, DFProgressFunc progress);
// Moves the page behind the target page and formats the pages related to them again.
FORMATTER_API DFORMAT_ERROR MovePage(_ZS_OBJID storage, _ZS_OBJID page, _ZS_OBJID targetPage, DFOptions options,
                                     DFProgressFunc progress);
// Finds the document headers and footers again on the open section's formatter, whatever its storage;
// DF_STORE_FAILED without an open section.
FORMATTER_API DFORMAT_ERROR ModifyHeaderFooter(_ZS_OBJID storage, DFProgressFunc progress);
// Carries out the commands in order and formats once for the batch, with the last command's mode.
FORMATTER_API DFORMAT_ERROR MultipleCommand(_ZS_OBJID storage, const DF_TCommand* commands, int count,
                                            DFProgressFunc progress);

// Renews the cross references of one stored page: those of its paragraphs are deleted, and each web or e-mail
// address found in the page's letters is attached to the paragraph whose letters it overlaps. Needs no section.
FORMATTER_API DFORMAT_ERROR FormatCrossrefOnOnePage(_ZS_OBJID pageHeaderId);

// Sets the formatting steps whose mask bits are set; always succeeds.
FORMATTER_API DFORMAT_ERROR SetDefaultFormattingValues(TDefaultValues values);

// The library's load and unload entry. At unload it frees a section left open. The library calls it itself at
// process exit, before the store and the formatter managers go; true (1) unless freeing failed.
enum DFLibraryEvent : unsigned long
{
    DF_PROCESS_DETACH = 0,
    DF_PROCESS_ATTACH = 1,
    DF_THREAD_ATTACH = 2,
    DF_THREAD_DETACH = 3,
};
FORMATTER_API int DllMain(void* instance, unsigned long reason, void* reserved);
