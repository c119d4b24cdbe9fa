// The text dump of the cache's tables. Objects are named by their creation serial, so that two runs over the same
// document dump the same text.
#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include "Formatter/DFormat/LogDoc/LogDocOperation.h"

#include <cinttypes>

namespace
{
constexpr const char* DASH_LINE = "\t   --------------------------------------------------\n";

// Null gives 0. The serial is widened to match the %llx of the callers, so the values labelled PTR
// in the dump are serials, not addresses.
unsigned long long Tag(const VimaPtr& object)
{
    return object ? static_cast<unsigned long long>(object->Serial()) : 0ULL;
}

void IdEntry(FILE* file, const _ZS_OBJID& id, const VimaPtr& object)
{
    std::fprintf(file, "    ( (L_OBJID) , PTR ) = ( (%d,%d,%d) , 0x%llx )\n", id.section, id.page,
                 static_cast<int>(id.localId), Tag(object));
}

template <class Map>
void IdTable(FILE* file, const char* heading, const Map& map)
{
    std::fprintf(file, "%s", heading);
    // Entries come out in the table's own order. An article with both a header and a footer has
    // two entries, so its id is printed twice, each time with a different object.
    for (const auto& [id, object] : map)
        IdEntry(file, id, object);
}
} // namespace

// The tables run from pages through paragraph and character styles down to fonts, so a tag can be
// followed downwards: CharStyle 0x2a under a ParaStyle is the object to look for as CharStylePtr
// 0x2a further on.
void CLogDoc::Dump(FILE* file, int32_t depth, int32_t index)
{
    LOGDOC_OPERATION(op, "CLogDoc::Dump");
    std::fprintf(file, "  Page Id -> Header , Footer article ids\n");
    // A page whose header was removed can still be listed, with the null id as its header:
    // RemovePageHeader clears one half of the pair and keeps the entry.
    for (const auto& [page, ids] : m_pageHdrFtrIds)
        std::fprintf(file,
                     "    ( (L_OBJID) , header(L_OBJID), footer(L_OBJID)) = ( (%d,%d,%d) , header(%d,%d,%d), "
                     "footer(%d,%d,%d) )\n",
                     page.section, page.page, static_cast<int>(page.localId), ids.first.section, ids.first.page,
                     static_cast<int>(ids.first.localId), ids.second.section, ids.second.page,
                     static_cast<int>(ids.second.localId));
    IdTable(file, "  Article Id -> HeaderFooterPtr \n", m_hdrFtrByArticle);
    std::fprintf(file, "  DParaStylesPtr -> DParaAttrPtr \n");
    for (const auto& [style, attr] : m_paraAttrByStyle)
        std::fprintf(file, "    ( PTR , PTR ) = ( 0x%llx , 0x%llx )\n", Tag(style), Tag(attr));
    IdTable(file, "  LParaStyleId -> DParaStylePtr \n", m_dParaStyleByLId);
    std::fprintf(file, "  ParagraphStyle -> DParaStylePtr \n");
    for (const auto& [value, style] : m_dParaStyleByValue)
    {
        std::fprintf(file, "    ParaStyle\n");
        value.paraFormat.Dump(file);
        std::fprintf(file, "    CharStyle 0x%llx \n", Tag(value.charStyle));
        // The length takes no part in the key's order, so values that differ only in it share one
        // entry, and the number printed is that of the stored key.
        std::fprintf(file, "\t   TextLength %d\n", value.textLength);
        std::fprintf(file, "%s", DASH_LINE);
        std::fprintf(file, "    ParaStylePtr 0x%llx \n", Tag(style));
    }
    IdTable(file, "  LCharStyleId -> DCharStylePtr \n", m_dCharStyleByLId);
    std::fprintf(file, "  CharacterStyle -> DCharStylePtr \n");
    for (const auto& [value, style] : m_dCharStyleByValue)
    {
        std::fprintf(file, "    CharStyle\n");
        value.charFormat.Dump(file);
        std::fprintf(file, "    Font 0x%llx \n", Tag(value.font));
        std::fprintf(file, "%s", DASH_LINE);
        std::fprintf(file, "    CharStylePtr 0x%llx \n", Tag(style));
    }
    IdTable(file, "  LFontId -> DFontPtr \n", m_dFontByLId);
    std::fprintf(file, "  Font -> DFontPtr \n");
    for (const auto& [value, font] : m_dFontByValue)
    {
        std::fprintf(file, "    Font\n");
        value.Dump(file);
        std::fprintf(file, "%s", DASH_LINE);
        std::fprintf(file, "    FontPtr 0x%llx \n", Tag(font));
    }
    // depth and index are used only by the base class, whose own dump follows the tables.
    VimaLogDoc::Dump(file, depth, index);
}
