// The character classes of addresses that the token finders test letters with.
#pragma once

#include <cstdint>

bool IsSafeChar(uint16_t c);        // - _ . +
bool IsUnreservedExtra(uint16_t c); // the safe characters and $ ! * ' ( ) ,
bool IsTailChar(uint16_t c);        // the unreserved characters and :
bool IsUrlExtra(uint16_t c);        // the unreserved characters and % ? & = @ ; : ~
bool IsPathExtra(uint16_t c);       // the URL characters and / backslash

bool IsLetterOrDigitChar(uint16_t c);
bool IsUnreservedChar(uint16_t c); // a letter or digit, or unreserved
bool IsUrlChar(uint16_t c);        // a letter or digit, or a URL character
bool IsHostChar(uint16_t c);       // a letter or digit, or safe
bool IsPathChar(uint16_t c);       // a letter or digit, or a path character
bool IsLabelChar(uint16_t c);      // a letter or digit, or '-'
bool IsDigitChar(uint16_t c);
bool IsSlash(uint16_t c); // '/' or backslash
uint16_t UpperCased(uint16_t c);
