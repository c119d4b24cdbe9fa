/*
 * Fills a text run with its letter range, character format, font and character style, and prints
 * it in two forms: as lines to a FILE and as an object to an IObjDump. Set looks the font and
 * style up by id, and both dumps then follow the pointers it stored. In the line dump a format
 * value is shown only if its bit in the format's set mask is on.
 */
#include "Vima/Logical/VimaTextRun.h"

#include "Rekmon/AppLog.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/TextMirrorHelpers.h"
#include "Vima/Physical/VimaColorName.h"

VIMA_REGISTER_NODE(VimaTextRun)

namespace
{
constexpr const char* kNotSet = "** NOT SET **";
constexpr const char* kUnknown = "WHO NOWS?";

// The style is tested bit by bit but gives a single word, and bold comes first: a run that is both
// bold and italic prints BOLD.
const char* FontStyleWord(int32_t style)
{
    if (style == L_FS_NONE)
        return "NONE";
    if (style & L_FS_BOLD)
        return "BOLD";
    if (style & L_FS_ITALIC)
        return "ITALIC";
    return kUnknown;
}

const char* UnderlineWord(int32_t underline)
{
    switch (underline)
    {
    case L_UL_NONE:
        return "NONE";
    case L_UL_SINGLE:
        return "SINGLE";
    case L_UL_DOUBLE:
        return "DOUBLE";
    default:
        return kUnknown;
    }
}

const char* StrikeThroughWord(int32_t strike)
{
    switch (strike)
    {
    case L_ST_NONE:
        return "NONE";
    case L_ST_SINGLE:
        return "SINGLE";
    default:
        return kUnknown;
    }
}

// The label is padded to 15 columns so that the equals signs line up with the lines DumpNode
// prints directly; fontSize, with 8 letters, gets 7 blanks.
void DumpNumber(FILE* file, const char* label, bool isSet, int32_t value)
{
    if (isSet)
        std::fprintf(file, "     %-15s = %d\n", label, value);
    else
        std::fprintf(file, "     %-15s = %s\n", label, kNotSet);
}

// The caller looks the word up before isSet is tested, so the lookup functions also receive values
// of fields that are not set and need an answer for any number.
void DumpWord(FILE* file, const char* label, bool isSet, const char* word)
{
    std::fprintf(file, "     %-15s = %s\n", label, isSet ? word : kNotSet);
}

void DumpColor(FILE* file, const char* label, bool isSet, uint32_t color)
{
    if (isSet)
        std::fprintf(file, "     %-15s = 0x%08x,  %s\n", label, color, VimaColorName(color));
    else
        std::fprintf(file, "     %-15s = %s\n", label, kNotSet);
}
} // namespace

VimaTextRun::VimaTextRun(const VimaPtr& parent) : VimaNode(parent) {}

void VimaTextRun::ReleaseTree()
{
    // Set found these two nodes by id; the run only gives up its own references and does not
    // release their trees.
    m_font.Reset();
    m_charStyle.Reset();
    VimaNode::ReleaseTree();
}

void VimaTextRun::Set(int32_t low, int32_t high, const _ZS_CHARFORMAT& format, _ZS_OBJID fontId, _ZS_OBJID charStyleId)
{
    m_Range = {low, high};
    m_charFormat = format;
    // The ids are resolved once and not kept, so a font or style registered later is not picked up
    // until Set is called again.
    m_font = FindInRegistry(*this, fontId);
    m_charStyle = FindInRegistry(*this, charStyleId);
}

void VimaTextRun::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    const VimaCharFormat& f = m_charFormat;
    std::fprintf(file, " VimaTextRun\n");
    std::fprintf(file, "  Char Format: \n");
    std::fprintf(file, "     Set Value       = 0x%X\n", f.set);
    DumpNumber(file, "fontSize", f.set & L_CF_FONTSIZE, f.fontSize);
    DumpWord(file, "fontStyle", f.set & L_CF_FONTSTYLE, FontStyleWord(f.fontStyle));
    DumpWord(file, "underline", f.set & L_CF_UNDERLINE, UnderlineWord(f.underline));
    DumpWord(file, "strikeThrough", f.set & L_CF_STRIKETHROUGH, StrikeThroughWord(f.strikeThrough));
    DumpWord(file, "subSuperScript", f.set & L_CF_SUBSUPERSCRIPT, VimaSubSuperScriptName(f.subSuperScript));
    DumpColor(file, "foregroundColor", f.set & L_CF_FOREGROUNDCOLOR, f.foregroundColor);
    DumpColor(file, "backgroundColor", f.set & L_CF_BACKGROUNDCOLOR, f.backgroundColor);
    DumpNumber(file, "language", f.set & L_CF_LANGUAGE, f.language);
    DumpNumber(file, "charSpacing", f.set & L_CF_CHARSPACING, f.charSpacing);
    std::fprintf(file, "     expand2up       = %d\n", m_expand2up);
    std::fprintf(file, "     expand2left     = %d\n", m_expand2left);
    std::fprintf(file, "     expand2down     = %d\n", m_expand2down);
    std::fprintf(file, "     expand2right    = %d\n", m_expand2right);
    std::fprintf(file, "     m_cellHeight    = %d\n", m_cellHeight);
    // A missing font or style leaves no line in this dump, whereas DumpToObjDump writes a text in
    // its place.
    if (m_font)
    {
        std::fprintf(file, "    m_font:\n");
        m_font->Dump(file, 0, 0);
    }
    if (m_charStyle)
    {
        std::fprintf(file, "    m_charStyle:\n");
        m_charStyle->Dump(file, 0, 0);
    }
}

void VimaTextRun::DumpToObjDump(IObjDump* dump)
{
    if (dump == nullptr)
        return;
    // Everything up to EndObject is nested in this object, including the base's values, the font
    // and the style. A return added in between would leave the object open.
    dump->BeginObject("VimaTextRun");
    VimaNode::DumpToObjDump(dump);
    m_charFormat.Dump(dump);
    dump->WriteInt("expand2up", m_expand2up);
    dump->WriteInt("expand2left", m_expand2left);
    dump->WriteInt("expand2down", m_expand2down);
    dump->WriteInt("expand2right", m_expand2right);
    dump->WriteInt("m_cellHeight", m_cellHeight);
    if (m_font)
        m_font->DumpToObjDump(dump);
    else
        dump->WriteString("Font", "No Font");
    if (m_charStyle)
        m_charStyle->DumpToObjDump(dump);
    else
        dump->WriteString("Char Style", "No Char Style");
    dump->EndObject();
}
