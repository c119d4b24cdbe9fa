// The character-format record: the store's character format with its dumps.
//
// A field holds a value only when its bit is set in `set`. A new record sets no bit and carries the store's
// defaults: no subscript or superscript, the default foreground and background colours, no language. The record
// passes to the store as the store structure it derives from.
#pragma once

#include <Zelto/ZeltoTypes.h>

#include <cstdio>

class IObjDump;

class VimaCharFormat : public _ZS_CHARFORMAT
{
public:
    VimaCharFormat() = default;
    VimaCharFormat(const _ZS_CHARFORMAT& format) : _ZS_CHARFORMAT(format) {}
    VimaCharFormat& operator=(const _ZS_CHARFORMAT& format)
    {
        static_cast<_ZS_CHARFORMAT&>(*this) = format;
        return *this;
    }

    bool IsSet(uint32_t bits) const { return (set & bits) == bits; }

    // The text dump: the set line, then each field whose bit is set.
    void Dump(FILE* file) const;
    // The structured dump: every key, with "No Set <key>" for a field whose bit is clear; nothing for null.
    void Dump(IObjDump* dump) const;
};
