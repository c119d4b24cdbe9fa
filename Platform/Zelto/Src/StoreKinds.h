// The kinds of a storage's own id space: the storage, its logical document and the document's objects.
#pragma once

#include "Model.h"

#include "Zelto/ZeltoDocument.h"

namespace Zelto
{

struct Storage : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_STORAGE;
    Storage() : Object(Kind) {}

    std::string name;
    ChildList documents{this}; // at most one logical document
    uint16_t virtualPage = 0;  // page number of the virtual page; 0 when none
};

struct LogDoc : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LOGDOC;
    LogDoc() : Object(Kind) {}

    IdList pages;    // page header ids in document order
    IdList articles; // the article sequence
    ChildList fonts{this};
    ChildList charStyles{this};
    ChildList paraStyles{this};
    ChildList paraAttrs{this};
    ChildList hdrFooters{this};
};

struct DFont : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_DFONT;
    DFont() : Object(Kind) {}

    FontAttr attr;
    IdList pageFonts;
};

struct DCharStyle : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_DCHARSTYLE;
    DCharStyle() : Object(Kind) {}

    std::u16string name;
    _ZS_CHARFORMAT format{};
    _ZS_OBJID font{};
    IdList pageStyles;
};

struct DParaStyle : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_DPARASTYLE;
    DParaStyle() : Object(Kind) {}

    static constexpr int32_t kDefaultState = 1;

    std::u16string name;
    ParaFormat format;
    int32_t state = kDefaultState;
    _ZS_OBJID charStyle{};
    IdList pageStyles;
};

struct DParaAttr : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_DPARAATTR;
    DParaAttr() : Object(Kind) {}

    ParaFormat format;
    _ZS_OBJID paraStyle{};
};

struct DHdrFooter : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_DHDRFOOTER;
    DHdrFooter() : Object(Kind) {}

    int32_t type = L_HF_HEADER;
    int32_t whereVisible = L_WHERE_EVERYWHERE;
    Shape shape;
    _ZS_OBJID article{};
    IdList logicalPages;
};

// The storage that a page belongs to, or null.
Storage* StorageOf(const Page& page);

} // namespace Zelto
