/*
 * Hands one page's letters to FindExternalReferences and returns its code unchanged.
 */
#include "Formatter/Document/PageAddresses.h"

int FindPageAddresses(const _ZS_LETTER* letters, int count, std::vector<TExternalReference>& found)
{
    return FindExternalReferences(letters, count, {}, &found, 0);
}
