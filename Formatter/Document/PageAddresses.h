// The search of a stored page's letters for web and e-mail addresses.
#pragma once

#include "Formatter/DFormat/Tokens/DFCrossref.h"

#include <vector>

// Appends the addresses of letters[0, count) in letter order; 0, or the search's failure code (7 or 38).
int FindPageAddresses(const _ZS_LETTER* letters, int count, std::vector<TExternalReference>& found);
