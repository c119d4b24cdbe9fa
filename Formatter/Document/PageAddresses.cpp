#include "Formatter/Document/PageAddresses.h"

#include "Formatter/DFormat/Tokens/DFCrossref.h"

int FindPageAddresses(const _ZS_LETTER* letters, int count, std::vector<PageAddress>& found)
{
    std::vector<TExternalReference> references;
    const int result = FindExternalReferences(letters, count, {}, &references, 0);
    for (TExternalReference& reference : references)
        found.push_back({reference.textRange, std::move(reference.url)});
    return result;
}
