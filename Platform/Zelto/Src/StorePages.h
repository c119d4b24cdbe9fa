// Pages as the storage and page-file code make and keep them.
#pragma once

#include "Model.h"

#include <optional>
#include <string>

namespace Zelto
{

// A new page with its header (local id 1), left open; null when no page number is left.
PageHeader* MakePage(const std::string& fileName);
PageHeader* HeaderOf(Page& page);
// Gives the header an empty physical and logical page where it has none, both closed.
void GiveEmptyHalves(PageHeader& header);
// A page made by L_NewZeltoPage under this name and not yet adopted by a storage; null when none.
Page* FindLoosePage(const std::string& fileName);

// Reads a page file into `page`, which must hold only its header. On ZE_BAD_FILE or ZE_FILE_ERROR the page is
// left as it was; the log names the file and the key.
_ZE_ERROR LoadPageFile(const std::string& fileName, Page& page);
// Writes the page to `fileName` through a temporary file renamed over it.
_ZE_ERROR SavePageFile(const Page& page, const std::string& fileName);
bool PageFileExists(const std::string& fileName);

// Posts a store failure to the log.
void LogStoreError(const char* where, const std::string& text, _ZE_ERROR error, const _ZS_OBJID& id);

} // namespace Zelto
