// The finder of web, file, news and mail addresses: scheme keywords ("HTTP://", ...), mail keywords
// ("E-MAIL:", ...) and every "@" and "." of the text, around which it looks for an address without a scheme.
//
// Its tokens are CUrlTokens; pass a CUrlToken prototype to FindTokens. The one instance is built on first use
// and only read afterwards, so it may search on any thread.
#pragma once

#include "Formatter/DFormat/Tokens/DFUrlToken.h"

class CUrlFinder : public CWordsFinder
{
public:
    CUrlFinder();
};

const CUrlFinder& UrlFinder();

// Scans back from from and returns the position just before the start of an address written without a scheme.
int FindAddressStart(DF_PLETTER letters, int from, int lastEnd);
