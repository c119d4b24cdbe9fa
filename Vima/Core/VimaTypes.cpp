/*
 * Translates between node type codes, class names and store object types through one constant
 * table. Going from a code, the code is the index; going from a store type, the table is searched
 * from the front. Both directions share the table, so a new node type needs one entry at the right
 * position.
 */
#include "Vima/Core/VimaTypes.h"

#include <array>
#include <cstddef>

namespace
{
struct TypeEntry
{
    const char* className;
    L_OBJTYPE storeType;
};

// The position is the tagVN value, so the entries must keep the enum's order: VN_LARTICLE is 24
// and finds "LArticle" in slot 24. An entry too few would still compile and leave a null class
// name in the last slot.
constexpr std::array<TypeEntry, VN_LAST + 1> TYPES = {{
    {"VimaNode", L_OT_NONE},         {"PageHeader", L_OT_PAGEHEADER},
    {"PhysPage", L_OT_PHYSPAGE},     {"PFrame", L_OT_PFRAME},
    {"PFont", L_OT_PFONT},           {"PWordInfo", L_OT_PWORDINFO},
    {"VimaWord", L_OT_NONE},         {"PImage", L_OT_PIMAGE},
    {"PRuleLine", L_OT_PRULELINE},   {"PZone", L_OT_PZONE},
    {"PTable", L_OT_PTABLE},         {"PCell", L_OT_PCELL},
    {"LogPage", L_OT_LOGPAGE},       {"LPara", L_OT_LPARA},
    {"LTable", L_OT_LTABLE},         {"LPicture", L_OT_LPICTURE},
    {"LCell", L_OT_LCELL},           {"LParaStyle", L_OT_LPARASTYLE},
    {"LCharStyle", L_OT_LCHARSTYLE}, {"LArea", L_OT_LAREA},
    {"LColumn", L_OT_LCOLUMN},       {"LMultiColumn", L_OT_LMULTICOLUMN},
    {"LFramed", L_OT_LFRAMED},       {"LRuleLine", L_OT_LRULELINE},
    {"LArticle", L_OT_LARTICLE},     {"LGroup", L_OT_LGROUP},
    {"LFont", L_OT_LFONT},           {"LTextLine", L_OT_LTEXTLINE},
    {"LFieldCode", L_OT_LFIELDCODE}, {"LCrossRef", L_OT_LCROSSREF},
    {"DFont", L_OT_DFONT},           {"DCharStyle", L_OT_DCHARSTYLE},
    {"DParaStyle", L_OT_DPARASTYLE}, {"DParaAttr", L_OT_DPARAATTR},
    {"DHdrFooter", L_OT_DHDRFOOTER}, {"LogDoc", L_OT_LOGDOC},
    {"TextRun", L_OT_NONE},
}};

bool InTable(tagVN type)
{
    return type >= VN_NODE && type <= VN_LAST;
}
} // namespace

const char* VimaClassName(tagVN type)
{
    return InTable(type) ? TYPES[static_cast<size_t>(type)].className : TYPES[0].className;
}

L_OBJTYPE VimaStoreTypeOf(tagVN type)
{
    return InTable(type) ? TYPES[static_cast<size_t>(type)].storeType : L_OT_NONE;
}

tagVN StoreTypeToVNType(int32_t storeType)
{
    // Answered before the search because the word and the text run also carry L_OT_NONE; the loop
    // would otherwise return VN_WORD.
    if (storeType == L_OT_NONE)
        return VN_NODE;
    for (size_t code = 1; code < TYPES.size(); ++code)
        if (TYPES[code].storeType == storeType)
            return static_cast<tagVN>(code);
    // The thrown value is a plain tagVN, so a handler for std::exception does not catch it.
    throw VN_NODE;
}
