// The search of a stored page's letters for web and e-mail addresses, kept apart from the document formatter's
// headers, which name their own cross-reference record.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <string>
#include <vector>

struct PageAddress
{
    L_COUNTRANGE range; // page letter indices, high exclusive
    std::u16string url;
};

// Appends the addresses of letters[0, count) in letter order; 0, or the search's failure code (7 or 38).
int FindPageAddresses(const _ZS_LETTER* letters, int count, std::vector<PageAddress>& found);
