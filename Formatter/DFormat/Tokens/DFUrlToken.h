// Web and e-mail addresses: the token, the address parser and its path validators.
#pragma once

#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include <string>

// A web or e-mail address; url holds the address text with its scheme prefix ("http://", "mailto:", ...).
class CUrlToken : public CDFToken
{
public:
    const CWordsFinder* GetFinder() const override;
    std::unique_ptr<CDFToken> Clone() const override { return std::make_unique<CUrlToken>(*this); }

    std::u16string url;
};

// Reads the path that begins at m.last (the letter after the slash that ends the host): appends what it accepts
// to t.url, sets t.high where it stopped and returns true to keep the address, false to refuse it.
using DF_PATH_VALIDATOR = bool (*)(DF_PLETTER letters, int pos, int len, DF_MATCHING& m, CUrlToken& t);

bool ValidateGenericPath(DF_PLETTER letters, int pos, int len, DF_MATCHING& m, CUrlToken& t);
bool ValidateGopherPath(DF_PLETTER letters, int pos, int len, DF_MATCHING& m, CUrlToken& t);
bool ValidateTelnetPath(DF_PLETTER letters, int pos, int len, DF_MATCHING& m, CUrlToken& t);
// A news group name, then an optional slash and article number.
bool ValidateNntpPath(DF_PLETTER letters, int pos, int len, DF_MATCHING& m, CUrlToken& t);
bool ValidateWaisPath(DF_PLETTER letters, int pos, int len, DF_MATCHING& m, CUrlToken& t);

// What ParseUrl saw besides the address itself.
inline constexpr int URL_FOUND = 1;
inline constexpr int URL_HAS_PATH = 2;
inline constexpr int URL_HAS_USER = 4;
inline constexpr int URL_HAS_PASSWORD = 8;

// Parses the address that begins at letter m.last + 1: an optional user and password, the host's labels, an
// optional port and a path read by the validator. Fills t.url (without scheme prefix) and t.high and returns 0
// when there is no address, else URL_FOUND with the bits of what it had. Above minLabels labels, the host need
// not end in a known top-level word. Spaces that recognition puts around dots are tolerated, and a full stop
// that ends a sentence is left out.
int ParseUrl(DF_PLETTER upper, DF_PLETTER letters, int len, DF_MATCHING& m, CUrlToken& t, DF_PATH_VALIDATOR validator,
             int minLabels);

// The known top-level words: five generic ones and the two-letter country codes, upper case.
bool IsDomainWord(const std::u16string& word);
