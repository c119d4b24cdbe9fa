// Small pieces that the font, style, run and paragraph mirrors share: dump lines and registry lookups.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Core/VimaObjectRegistry.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The address the dumps print for a node, as the node lines do.
inline unsigned DumpedAddress(const void* p)
{
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p));
}

inline void DumpParentAndId(const VimaNode& node, FILE* file)
{
    std::fprintf(file, " Parent: 0x%08X\n", DumpedAddress(node.m_Parent.Get()));
    std::fprintf(file, "  Obj Id: (%d, %d, %d)\n", node.m_ownID.section, node.m_ownID.page,
                 static_cast<int>(node.m_ownID.localId));
}

// A style name as the dumps print it: the low eight bits of each character.
inline void DumpStyleName(const std::u16string& name, FILE* file)
{
    std::fprintf(file, "  styleName: ");
    for (const char16_t c : name)
        std::fprintf(file, "%c", static_cast<unsigned char>(c & 0xFF));
    std::fprintf(file, "\n");
}

// The node the tree's registry holds for the id; null for the null id and outside a page tree.
inline VimaPtr FindInRegistry(const VimaNode& node, _ZS_OBJID id)
{
    if (node.m_registry == nullptr || IsNullId(id))
        return {};
    return node.m_registry->Find(id);
}
