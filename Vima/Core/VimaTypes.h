// The node type codes of the mirror classes, their class names and the store object types they mirror.
//
// tagVN is also thrown, always as VN_NODE, when a stored child has a store type without a mirror class.
#pragma once

#include "Zelto/ZeltoTypes.h"

enum tagVN : int32_t
{
    VN_NODE = 0,
    VN_PAGEHEADER = 1,
    VN_PHYSPAGE = 2,
    VN_PFRAME = 3,
    VN_PFONT = 4,
    VN_PWORDINFO = 5,
    VN_WORD = 6,
    VN_PIMAGE = 7,
    VN_PRULELINE = 8,
    VN_PZONE = 9,
    VN_PTABLE = 10,
    VN_PCELL = 11,
    VN_LOGPAGE = 12,
    VN_LPARA = 13,
    VN_LTABLE = 14,
    VN_LPICTURE = 15,
    VN_LCELL = 16,
    VN_LPARASTYLE = 17,
    VN_LCHARSTYLE = 18,
    VN_LAREA = 19,
    VN_LCOLUMN = 20,
    VN_LMULTICOLUMN = 21,
    VN_LFRAMED = 22,
    VN_LRULELINE = 23,
    VN_LARTICLE = 24,
    VN_LGROUP = 25,
    VN_LFONT = 26,
    VN_LTEXTLINE = 27,
    VN_LFIELDCODE = 28,
    VN_LCROSSREF = 29,
    VN_DFONT = 30,
    VN_DCHARSTYLE = 31,
    VN_DPARASTYLE = 32,
    VN_DPARAATTR = 33,
    VN_DHDRFOOTER = 34,
    VN_LOGDOC = 35,
    VN_TEXTRUN = 36,
};

// The highest node type code; the drawing style also keeps one slot past it for layout groups.
inline constexpr int32_t VN_LAST = VN_TEXTRUN;

// The name GetClassName gives for a node type ("LArea"); "VimaNode" for codes outside the table.
const char* VimaClassName(tagVN type);
// The store object type a class mirrors; L_OT_NONE for the word and the text run, which have none.
L_OBJTYPE VimaStoreTypeOf(tagVN type);
// The mirror class of a stored object type. Throws VN_NODE for a type without a mirror class; 0 gives VN_NODE.
tagVN StoreTypeToVNType(int32_t storeType);
