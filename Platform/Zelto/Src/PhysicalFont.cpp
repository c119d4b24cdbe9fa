// Physical fonts: what recognition measured of the letters that carry the font's key.
#include "PhysicalKinds.h"

using namespace Zelto;

_ZE_ERROR L_PFOpenPFont(_ZS_OBJID font)
{
    return Open<PFont>(font);
}

_ZE_ERROR L_PFClosePFont(_ZS_OBJID font)
{
    return Close<PFont>(font);
}

// Letters that carry the key of a deleted font keep it; readers find no font under it and take none.
_ZE_ERROR L_PFDeletePFont(_ZS_OBJID font)
{
    return Delete<PFont>(font);
}

_ZE_ERROR L_PFGetPFont(_ZS_OBJID font, _ZS_PFONT* record)
{
    if (!Need(record))
        return ZE_BAD_ARGUMENT;
    return Read<PFont>(font, [&](PFont& f) { *record = f.record; });
}

_ZE_ERROR L_PFSetPFont(_ZS_OBJID font, _ZS_PFONT record)
{
    return Write<PFont>(font, [&](PFont& f) { f.record = record; });
}
