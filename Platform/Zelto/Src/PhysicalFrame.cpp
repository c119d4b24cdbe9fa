// Frames drawn on the page: a box of four border lines with a background; frames may hold frames.
#include "PhysicalKinds.h"

using namespace Zelto;

_ZE_ERROR L_PFROpenPFrame(_ZS_OBJID frame)
{
    return Open<PFrame>(frame);
}

_ZE_ERROR L_PFRClosePFrame(_ZS_OBJID frame)
{
    return Close<PFrame>(frame);
}

_ZE_ERROR L_PFRGetShape(_ZS_OBJID frame, _ZS_SHAPE* shape)
{
    if (!Need(shape))
        return ZE_BAD_ARGUMENT;
    return Read<PFrame>(frame, [&](PFrame& f) { CopyOut(f, f.shape, shape); });
}

_ZE_ERROR L_PFRSetShape(_ZS_OBJID frame, _ZS_SHAPE shape)
{
    return Write<PFrame>(frame, [&](PFrame& f) { return CopyIn(&shape, f.shape); });
}

_ZE_ERROR L_PFRGetBorder(_ZS_OBJID frame, _ZS_BORDER* border)
{
    if (!Need(border))
        return ZE_BAD_ARGUMENT;
    return Read<PFrame>(frame, [&](PFrame& f) { *border = f.border; });
}

_ZE_ERROR L_PFRSetBorder(_ZS_OBJID frame, _ZS_BORDER border)
{
    return Write<PFrame>(frame, [&](PFrame& f) { f.border = border; });
}

_ZE_ERROR L_PFRGetBackgroundColor(_ZS_OBJID frame, uint32_t* color)
{
    if (!Need(color))
        return ZE_BAD_ARGUMENT;
    return Read<PFrame>(frame, [&](PFrame& f) { *color = f.backgroundColor; });
}

_ZE_ERROR L_PFRSetBackgroundColor(_ZS_OBJID frame, uint32_t color)
{
    return Write<PFrame>(frame, [&](PFrame& f) { f.backgroundColor = color; });
}

_ZE_ERROR L_PFRGetFrameType(_ZS_OBJID frame, int32_t* type)
{
    if (!Need(type))
        return ZE_BAD_ARGUMENT;
    return Read<PFrame>(frame, [&](PFrame& f) { *type = f.frameType; });
}

_ZE_ERROR L_PFRSetFrameType(_ZS_OBJID frame, int32_t type)
{
    return Write<PFrame>(frame, [&](PFrame& f) { f.frameType = type; });
}

_ZS_OBJID L_PFRAddPFrame(_ZS_OBJID frame)
{
    return Add<PFrame, PFrame>(frame, &PFrame::frames);
}

_ZE_ERROR L_PFRInitPFrameIterator(_ZS_OBJID frame, const void*, L_BOOL backwards)
{
    return InitOver<PFrame>(frame, WALK_NESTED_FRAMES, &PFrame::frames, backwards);
}

_ZE_ERROR L_PFRNextPFrameId(_ZS_OBJID frame, _ZS_OBJID* id, L_OBJTYPE* type)
{
    return NextOver<PFrame>(frame, WALK_NESTED_FRAMES, id, type);
}
