// The guard around a reader's walk: a failure costs the rest of the walk and a warning, nothing more.
#pragma once

#include "Formatter/DFormat/DocFormatter/DFOperation.h"

template <class Walk>
void GuardedWalk(const DFOperation& op, Walk&& walk, const char* internalText = "Internal Error !")
{
    try
    {
        walk();
    }
    catch (const _ZE_ERROR&)
    {
        op.Warn("Zelto Error !");
    }
    catch (...)
    {
        op.Warn(internalText);
    }
}
