// The values under which the logical-document cache finds its document fonts and styles.
//
// Two values are the same key exactly when neither orders before the other. Formats compare only the fields their
// set masks select, the masks first. A style names its font or character style by object, and objects compare by
// creation serial (null first), so the same document gives the same order on every run. A paragraph style's text
// length travels with it and takes no part in the ordering.
#pragma once

#include "Vima/Core/VimaCharFormat.h"
#include "Vima/Core/VimaFontAttr.h"
#include "Vima/Core/VimaParaFormat.h"
#include "Vima/Document/VimaLogDoc.h"

#include <cstdint>

using Font = VimaFontAttr;

// Family, pitch, then the name by its 16-bit units; case counts, no locale.
struct FontOrder
{
    bool operator()(const Font& a, const Font& b) const;
};

// The mask (unsigned), then each set field in mask order; the colours unsigned, the other fields signed.
bool CharFormatLess(const _ZS_CHARFORMAT& a, const _ZS_CHARFORMAT& b);

// Orders mirror objects by creation serial, null first. Inline, since every table search calls it at each step.
inline bool ObjectBefore(const VimaPtr& a, const VimaPtr& b)
{
    return VimaCreationOrder{}(a, b);
}

struct CharacterStyle
{
    VimaDFontPtr font;
    VimaCharFormat charFormat;

    bool operator<(const CharacterStyle& other) const;
};

struct ParagraphStyle
{
    VimaParaFormat paraFormat;
    VimaDCharStylePtr charStyle;
    int32_t textLength = 0;

    bool operator<(const ParagraphStyle& other) const;
};

// The value a paragraph attribute set is made from.
struct ParagraphAttrValue
{
    VimaParaFormat paraFormat;
    VimaDParaStylePtr paraStyle;
};

// Orders counted pointers by their objects' creation.
struct ObjectOrder
{
    bool operator()(const VimaPtr& a, const VimaPtr& b) const { return ObjectBefore(a, b); }
};
