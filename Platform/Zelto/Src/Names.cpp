// Texts for the store's codes.
#include "Model.h"

#include "Zelto/ZeltoNames.h"

#include <array>
#include <utility>

using namespace Zelto;

namespace
{

// Turns the store's numeric codes into fixed English names and finds the kind of an id. Each name
// function passes its own table to one shared search, which answers with a string literal or with
// this fallback text, so a code outside the table still gives a printable string. The tables are
// constant and the name functions take no lock; only the kind lookup reads the store, under the
// store's lock. A code has meaning only within its own table.
constexpr const char* kUnknown = "Unknown";

using NamedCode = std::pair<int32_t, const char*>;

// Scans from the front and stops at the first equal code, so of two entries with the same value
// the later is never reached. N is deduced, which lets one body serve tables of every length. The
// result points to a string literal that lives as long as the program; callers must not free it.
template <size_t N>
const char* NameOf(const std::array<NamedCode, N>& names, int32_t code)
{
    for (const auto& [value, name] : names)
        if (value == code)
            return name;
    return kUnknown;
}

// The stated length has to match the entries. Too small a length does not compile, but too large a
// one does: the rest is filled with code 0 and a null name, which a search for 0 returns when no
// earlier entry has that code.
constexpr std::array<NamedCode, 40> kObjectTypes{{
    {L_OT_NONE, "None"},
    {L_OT_PAGEHEADER, "PageHeader"},
    {L_OT_STORAGE, "Storage"},
    {L_OT_SECTION, "Section"},
    {L_OT_PHYSPAGE, "PhysicalPage"},
    {L_OT_PZONE, "Zone"},
    {L_OT_PIMAGE, "Image"},
    {L_OT_PTABLE, "PhysicalTable"},
    {L_OT_PCELL, "PhysicalCell"},
    {L_OT_PRULELINE, "PhysicalRuleLine"},
    {L_OT_PWORDINFO, "WordInfo"},
    {L_OT_PFONT, "PhysicalFont"},
    {L_OT_PFRAME, "PhysicalFrame"},
    {L_OT_LAREA, "Area"},
    {L_OT_LARTICLE, "Article"},
    {L_OT_LCELL, "Cell"},
    {L_OT_LCHARSTYLE, "CharStyle"},
    {L_OT_LTEXTRUN, "TextRun"},
    {L_OT_LCOLUMN, "Column"},
    {L_OT_LCROSSREF, "CrossReference"},
    {L_OT_LFIELDCODE, "FieldCode"},
    {L_OT_LFONT, "Font"},
    {L_OT_LFRAMED, "Framed"},
    {L_OT_LGROUP, "Group"},
    {L_OT_LOGPAGE, "LogicalPage"},
    {L_OT_LMULTICOLUMN, "MultiColumn"},
    {L_OT_LPARA, "Paragraph"},
    {L_OT_LPARASTYLE, "ParaStyle"},
    {L_OT_LPICTURE, "Picture"},
    {L_OT_LRULELINE, "RuleLine"},
    {L_OT_LTABLE, "Table"},
    {L_OT_LTEXTLINE, "TextLine"},
    {L_OT_DCHARSTYLE, "DocCharStyle"},
    {L_OT_DVIRTUALPAGE, "VirtualPage"},
    {L_OT_DFONT, "DocFont"},
    {L_OT_DSECTION, "DocSection"},
    {L_OT_DHDRFOOTER, "DocHeaderFooter"},
    {L_OT_LOGDOC, "LogicalDocument"},
    {L_OT_DPARAATTR, "DocParaAttr"},
    {L_OT_DPARASTYLE, "DocParaStyle"},
}};

// Zone, area and frame codes as the physical and logical halves define them.
constexpr std::array<NamedCode, 6> kZoneTypes{{
    {0, "Text"},
    {1, "Table"},
    {2, "Graphic"},
    {3, "AlternativeText"},
    {5, "Ignore"},
    {6, "Auto"},
}};

constexpr std::array<NamedCode, 3> kZoneOrigins{{{0, "Recognition"}, {1, "Application"}, {2, "User"}}};
constexpr std::array<NamedCode, 3> kZoneContents{{{0, "None"}, {1, "Default"}, {2, "Keep"}}};
// Numbered differently from zones: 1 is "Picture" here but "Table" for a zone.
constexpr std::array<NamedCode, 3> kAreaTypes{{{0, "Text"}, {1, "Picture"}, {2, "Table"}}};
constexpr std::array<NamedCode, 3> kFrameTypes{
    {{L_FRT_PLAIN, "Plain"}, {L_FRT_TEXT, "Text"}, {L_FRT_PICTURE, "Picture"}}};

constexpr std::array<NamedCode, 8> kGroupTypes{{
    {L_GT_BODY, "Body"},
    {5, "BodyHeader"},
    {6, "BodyFooter"},
    {L_GT_DOC_HEADER, "DocHeader"},
    {L_GT_DOC_FOOTER, "DocFooter"},
    {L_GT_AREA, "Area"},
    {18, "HeaderExtra"},
    {19, "FooterExtra"},
}};

constexpr std::array<NamedCode, 6> kFontFamilies{{
    {L_FFDONTCARE, "DontCare"},
    {L_FF_ROMAN, "Roman"},
    {L_FF_SWISS, "Swiss"},
    {L_FF_MODERN, "Modern"},
    {L_FF_SCRIPT, "Script"},
    {L_FF_DECORATIVE, "Decorative"},
}};

constexpr std::array<NamedCode, 3> kFontPitches{
    {{L_FP_DEFAULT, "Default"}, {L_FP_FIXED, "Fixed"}, {L_FP_VARIABLE, "Variable"}}};

// Bold italic needs its own entry, since codes are compared whole and not bit by bit.
constexpr std::array<NamedCode, 4> kFontStyles{{
    {L_FS_NONE, "Normal"},
    {L_FS_BOLD, "Bold"},
    {L_FS_ITALIC, "Italic"},
    {L_FS_BOLDITALIC, "BoldItalic"},
}};

constexpr std::array<NamedCode, 3> kUnderlines{{{L_UL_NONE, "None"}, {L_UL_SINGLE, "Single"}, {L_UL_DOUBLE, "Double"}}};
constexpr std::array<NamedCode, 2> kStrikethroughs{{{L_ST_NONE, "None"}, {L_ST_SINGLE, "Single"}}};

constexpr std::array<NamedCode, 4> kSuperScripts{{
    {L_SU_NONE, "None"},
    {L_SU_SUBSCRIPT, "Subscript"},
    {L_SU_SUPERSCRIPT, "Superscript"},
    {L_SU_DROPCAP, "DropCap"},
}};

constexpr std::array<NamedCode, 10> kLanguages{{
    {L_LANG_NOSET, "NoSet"},
    {L_LANG_UNKNOWN, "Unknown"},
    {L_LANG_ENGLISH, "English"},
    {L_LANG_GERMAN, "German"},
    {L_LANG_FRENCH, "French"},
    {L_LANG_ITALIAN, "Italian"},
    {L_LANG_SPANISH, "Spanish"},
    {L_LANG_PORTUGUESE, "Portuguese"},
    {L_LANG_DUTCH, "Dutch"},
    {L_LANG_HUNGARIAN, "Hungarian"},
}};

} // namespace

L_OBJTYPE L_GetObjType(_ZS_OBJID id)
{
    // A lookup with no failure of its own (L_OT_NONE is the answer for an id that names nothing), so not a call
    // that a test fails.
    std::scoped_lock lock(StoreLock().Uncounted());
    const Object* object = Find(id);
    // Words are records, so Find misses them and RecordKind answers instead. The kind is read
    // while the lock still keeps the object alive.
    return object == nullptr ? RecordKind(id) : object->kind;
}

// L_OT_NONE, the answer for an id that names nothing, gives "None"; a code not in the table gives
// "Unknown".
const char* L_GetObjTypeName(int32_t type)
{
    return NameOf(kObjectTypes, type);
}

// The table skips 4, so 3 gives "AlternativeText", 4 "Unknown" and 5 "Ignore".
const char* L_GetZoneTypeName(int32_t type)
{
    return NameOf(kZoneTypes, type);
}

const char* L_GetZoneOriginName(int32_t origin)
{
    return NameOf(kZoneOrigins, origin);
}

const char* L_GetZoneContentsName(int32_t contents)
{
    return NameOf(kZoneContents, contents);
}

const char* L_GetAreaTypeName(int32_t type)
{
    return NameOf(kAreaTypes, type);
}

const char* L_GetFrameTypeName(int32_t type)
{
    return NameOf(kFrameTypes, type);
}

const char* L_GetGroupTypeName(int32_t type)
{
    return NameOf(kGroupTypes, type);
}

const char* L_GetFontFamilyName(int32_t family)
{
    return NameOf(kFontFamilies, family);
}

const char* L_GetFontPitchName(int32_t pitch)
{
    return NameOf(kFontPitches, pitch);
}

const char* L_GetFontStyleName(int32_t style)
{
    return NameOf(kFontStyles, style);
}

const char* L_GetUnderlineName(int32_t underline)
{
    return NameOf(kUnderlines, underline);
}

const char* L_GetStrikethroughName(int32_t strikethrough)
{
    return NameOf(kStrikethroughs, strikethrough);
}

const char* L_GetSuperScriptName(int32_t subSuperScript)
{
    return NameOf(kSuperScripts, subSuperScript);
}

// "Unknown" is ambiguous here: both L_LANG_UNKNOWN and an unlisted code give it, so compare the
// code itself to tell them apart.
const char* L_GetLanguageName(int32_t language)
{
    return NameOf(kLanguages, language);
}
