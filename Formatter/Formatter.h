// The exported functions of the formatting library.
//
// DoPageFormat formats one recognised page of the store into its logical page. Pages are formatted one at a time
// in the process, from one thread at a time. A failed step inside the formatter is logged in the store's log and
// formatting goes on; the result tells what could not be done at all.
#pragma once

#include "Formatter/FormatterApi.h"
#include "Zelto/ZeltoTypes.h"

// 0 success; 7 the page has no physical page, the store refused the save, or the page made from a file could not
// be closed; 14 no page could be made from the file.
using PFORMAT_ERROR = int;
inline constexpr PFORMAT_ERROR PFORMAT_OK = 0;
inline constexpr PFORMAT_ERROR PFORMAT_NOT_DONE = 7;
inline constexpr PFORMAT_ERROR PFORMAT_NO_PAGE = 14;

// Formats the page of the source page header and saves it under the target page header. progress is called with
// 100 at the end (null: no reports).
FORMATTER_API PFORMAT_ERROR DoPageFormat(_ZS_OBJID source, _ZS_OBJID target, int (*progress)(int));
// The same into a new page file, which is closed before the call returns.
FORMATTER_API PFORMAT_ERROR DoPageFormat(_ZS_OBJID source, const char* file, int (*progress)(int));
