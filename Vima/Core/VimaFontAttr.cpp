/*
 * Copies the store's font attributes into a record that owns its name, and writes that record as
 * text lines or as a structured object. The text form names family and pitch through the switches
 * here, the structured form through the store library's lookups.
 */
#include "Vima/Core/VimaFontAttr.h"

#include "Rekmon/AppLog.h"
#include "Torbell/TorbellChars.h"

#include <Zelto/ZeltoNames.h>

namespace
{
// As with the pitch names below, the line feed is part of the text, and an unlisted value gives an
// empty string.
const char* FamilyLine(int32_t family)
{
    switch (family)
    {
    case L_FFDONTCARE:
        return "L_FFDONTCARE\n";
    case L_FF_ROMAN:
        return "L_FF_ROMAN\n";
    case L_FF_SWISS:
        return "L_FF_SWISS\n";
    case L_FF_MODERN:
        return "L_FF_MODERN\n";
    case L_FF_SCRIPT:
        return "L_FF_SCRIPT\n";
    case L_FF_DECORATIVE:
        return "L_FF_DECORATIVE\n";
    default:
        return "";
    }
}

const char* PitchLine(int32_t pitch)
{
    switch (pitch)
    {
    case L_FP_DEFAULT:
        return "L_FP_DEFAULT\n";
    case L_FP_FIXED:
        return "L_FP_FIXED\n";
    case L_FP_VARIABLE:
        return "L_FP_VARIABLE\n";
    default:
        return "";
    }
}
} // namespace

VimaFontAttr::VimaFontAttr(const _ZS_FONTATTR& attr)
{
    *this = attr;
}

VimaFontAttr& VimaFontAttr::operator=(const _ZS_FONTATTR& attr)
{
    // The store's name may be this record's own: copy before replacing.
    std::u16string copied = attr.name != nullptr ? std::u16string(attr.name) : std::u16string();
    // After the swap the old text lives in the local until return. The copy above is the step that
    // can throw, and it runs before any field changes, so a failed allocation leaves the record as
    // it was.
    name.swap(copied);
    family = attr.family;
    pitch = attr.pitch;
    return *this;
}

void VimaFontAttr::Dump(FILE* file) const
{
    if (file == nullptr)
        return;
    std::fprintf(file, "    FontName: %s\n", torbell::Utf8(name).c_str());
    std::fprintf(file, "    Family  : %s", FamilyLine(family));
    std::fprintf(file, "    Pitch   : %s", PitchLine(pitch));
}

void VimaFontAttr::Dump(IObjDump* dump) const
{
    if (dump == nullptr)
        return;
    dump->BeginObject("VimaFontAttr");
    dump->WriteWString("Name", name.c_str());
    const char* familyName = L_GetFontFamilyName(family);
    const char* pitchName = L_GetFontPitchName(pitch);
    // A null name from the lookup is written as empty text, so the key is present either way.
    dump->WriteString("Family", familyName != nullptr ? familyName : "");
    dump->WriteString("Pitch", pitchName != nullptr ? pitchName : "");
    dump->EndObject();
}
