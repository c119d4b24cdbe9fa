/*
 * Writes a character-format record in two forms: indented text lines to a C stream, and keyed
 * entries to a structured dump. Both consult the bits of `set` to tell which fields hold a value.
 * The text form skips a field whose bit is clear and takes constant names from the switches here.
 * The structured form takes names from the store library's lookup functions and passes most fields
 * through two helpers, which put a placeholder under the key of a clear bit.
 */
#include "Vima/Core/VimaCharFormat.h"

#include "Rekmon/AppLog.h"

#include <Zelto/ZeltoNames.h>

#include <string>

namespace
{
// The text brings its own line feed, so the caller's format has none after %s. A value outside the
// cases gives an empty string, not null, because the result goes straight to %s.
const char* FontStyleLine(int32_t style)
{
    switch (style)
    {
    case L_FS_NONE:
        return "L_FS_NONE\n";
    case L_FS_BOLD:
        return "L_FS_BOLD\n";
    case L_FS_ITALIC:
        return "L_FS_ITALIC\n";
    case L_FS_BOLDITALIC:
        return "L_FS_BOLDITALIC\n";
    default:
        return "";
    }
}

const char* UnderlineLine(int32_t underline)
{
    switch (underline)
    {
    case L_UL_NONE:
        return "L_UL_NONE\n";
    case L_UL_SINGLE:
        return "L_UL_SINGLE\n";
    case L_UL_DOUBLE:
        return "L_UL_DOUBLE\n";
    default:
        return "";
    }
}

const char* StrikeThroughLine(int32_t strike)
{
    switch (strike)
    {
    case L_ST_NONE:
        return "L_ST_NONE\n";
    case L_ST_SINGLE:
        return "L_ST_SINGLE\n";
    default:
        return "";
    }
}

const char* SubSuperScriptLine(int32_t position)
{
    switch (position)
    {
    case L_SU_NONE:
        return "L_SU_NONE\n";
    case L_SU_SUBSCRIPT:
        return "L_SU_SUBSCRIPT\n";
    case L_SU_SUPERSCRIPT:
        return "L_SU_SUPERSCRIPT\n";
    default:
        return "";
    }
}

// Writes the key with its name when the bit is set, else the text "No Set <key>".
void WriteNamed(IObjDump& dump, const char* key, bool isSet, const char* name)
{
    // With key "Underline" and a clear bit, the entry reads "No Set Underline". The string is a
    // named local so that its c_str pointer stays valid through the call below.
    const std::string unset = std::string("No Set ") + key;
    dump.WriteString(key, isSet ? (name != nullptr ? name : "") : unset.c_str());
}

// A clear bit changes the kind of the entry from integer to text, so whatever reads the dump meets
// both kinds under the same key.
void WriteNumber(IObjDump& dump, const char* key, bool isSet, int32_t value)
{
    if (isSet)
        dump.WriteInt(key, value);
    else
        dump.WriteString(key, (std::string("No Set ") + key).c_str());
}
} // namespace

void VimaCharFormat::Dump(FILE* file) const
{
    if (file == nullptr)
        return;
    // The mask is hexadecimal, padded with blanks to four places: 0x21 prints as two blanks and
    // then 21.
    std::fprintf(file, "    set     : %4x\n", set);
    if (set & L_CF_FONTSIZE)
        std::fprintf(file, "    fontSize: %d\n", fontSize);
    if (set & L_CF_FONTSTYLE)
        std::fprintf(file, "    fontStyle: %s", FontStyleLine(fontStyle));
    if (set & L_CF_UNDERLINE)
        std::fprintf(file, "    underline: %s", UnderlineLine(underline));
    if (set & L_CF_STRIKETHROUGH)
        std::fprintf(file, "    strikeThrough: %s", StrikeThroughLine(strikeThrough));
    if (set & L_CF_SUBSUPERSCRIPT)
        std::fprintf(file, "    subSuperScript: %s", SubSuperScriptLine(subSuperScript));
    if (set & L_CF_FOREGROUNDCOLOR)
        std::fprintf(file, "    foregroundColor: %8x\n", foregroundColor);
    if (set & L_CF_BACKGROUNDCOLOR)
        std::fprintf(file, "    backgroundColor: %8x\n", backgroundColor);
    if (set & L_CF_LANGUAGE)
        std::fprintf(file, "    language: %d\n", language);
    if (set & L_CF_CHARSPACING)
        std::fprintf(file, "    charSpacing: %d\n", charSpacing);
}

void VimaCharFormat::Dump(IObjDump* dump) const
{
    if (dump == nullptr)
        return;
    dump->BeginObject("VimaCharFormat");
    dump->WriteInt("Set", static_cast<int32_t>(set));
    dump->WriteInt("Font Size", fontSize);
    // The name lookups are arguments, so they run before the bit is tested and may be given the
    // value of a field that is not set.
    WriteNamed(*dump, "Font Style", set & L_CF_FONTSTYLE, L_GetFontStyleName(fontStyle));
    WriteNamed(*dump, "Underline", set & L_CF_UNDERLINE, L_GetUnderlineName(underline));
    WriteNamed(*dump, "Strike Through", set & L_CF_STRIKETHROUGH, L_GetStrikethroughName(strikeThrough));
    WriteNamed(*dump, "Sub Super Script", set & L_CF_SUBSUPERSCRIPT, L_GetSuperScriptName(subSuperScript));
    // The cast makes a colour with bit 31 set appear as a negative number here, while the text
    // form prints hexadecimal.
    WriteNumber(*dump, "Foreground Color", set & L_CF_FOREGROUNDCOLOR, static_cast<int32_t>(foregroundColor));
    WriteNumber(*dump, "Background Color", set & L_CF_BACKGROUNDCOLOR, static_cast<int32_t>(backgroundColor));
    WriteNamed(*dump, "Language", set & L_CF_LANGUAGE, L_GetLanguageName(language));
    WriteNumber(*dump, "CharSpacing", set & L_CF_CHARSPACING, charSpacing);
    dump->EndObject();
}
