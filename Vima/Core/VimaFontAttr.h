// The font-attribute record of page and document fonts: a face name (owned), a family and a pitch.
//
// A new record has an empty name, L_FFDONTCARE and L_FP_DEFAULT.
#pragma once

#include <Zelto/ZeltoTypes.h>

#include <cstdio>
#include <string>

class IObjDump;

class VimaFontAttr
{
public:
    VimaFontAttr() = default;
    // Copies the store's name; a null name becomes empty.
    explicit VimaFontAttr(const _ZS_FONTATTR& attr);
    VimaFontAttr& operator=(const _ZS_FONTATTR& attr);

    friend bool operator==(const VimaFontAttr&, const VimaFontAttr&) = default;

    // The text dump: name, family and pitch lines.
    void Dump(FILE* file) const;
    // The structured dump: "Name", "Family", "Pitch"; nothing for null.
    void Dump(IObjDump* dump) const;

    std::u16string name;
    int32_t family = L_FFDONTCARE;
    int32_t pitch = L_FP_DEFAULT;
};
