// Lines that the text dumps of the document objects share.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <cstdint>
#include <cstdio>

// "  Obj Id: (section, page, local)" on a line of its own.
inline void DumpIdLine(FILE* file, const _ZS_OBJID& id)
{
    std::fprintf(file, "  Obj Id: (%d, %d, %d)\n", id.section, id.page, static_cast<int>(id.localId));
}

// The parent's address, eight hexadecimal digits as every dump prints pointers.
inline void DumpParentLine(FILE* file, const VimaNode& node)
{
    std::fprintf(file, " Parent: 0x%08X\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(node.m_Parent.Get())));
}
