// Frames: blocks with a border and a background that hold a layout of their own.
#include "LogicalKinds.h"

using namespace Zelto;

_ZE_ERROR L_LFROpenLFramed(_ZS_OBJID frame)
{
    return Open<LFramed>(frame);
}
_ZE_ERROR L_LFRCloseLFramed(_ZS_OBJID frame)
{
    return Close<LFramed>(frame);
}
_ZE_ERROR L_LFRDeleteLFramed(_ZS_OBJID frame)
{
    return Delete<LFramed>(frame);
}
_ZE_ERROR L_LFRSave(_ZS_OBJID frame)
{
    return Detach<LFramed>(frame);
}
_ZE_ERROR L_LFRGetShape(_ZS_OBJID frame, _ZS_SHAPE* shape)
{
    return GetShapeOf(frame, shape, &LFramed::shape);
}
_ZE_ERROR L_LFRSetShape(_ZS_OBJID frame, _ZS_SHAPE shape)
{
    return SetShapeOf(frame, shape, &LFramed::shape);
}
_ZE_ERROR L_LFRGetOriginalShape(_ZS_OBJID frame, _ZS_SHAPE* shape)
{
    return GetShapeOf(frame, shape, &LFramed::originalShape);
}
_ZE_ERROR L_LFRSetOriginalShape(_ZS_OBJID frame, _ZS_SHAPE shape)
{
    return SetShapeOf(frame, shape, &LFramed::originalShape);
}
_ZE_ERROR L_LFRGetBorder(_ZS_OBJID frame, _ZS_BORDER* border)
{
    return GetField(frame, border, &LFramed::border);
}
_ZE_ERROR L_LFRSetBorder(_ZS_OBJID frame, _ZS_BORDER border)
{
    return SetField(frame, border, &LFramed::border);
}
_ZE_ERROR L_LFRGetBackgroundColor(_ZS_OBJID frame, uint32_t* color)
{
    return GetField(frame, color, &LFramed::backgroundColor);
}
_ZE_ERROR L_LFRSetBackgroundColor(_ZS_OBJID frame, uint32_t color)
{
    return SetField(frame, color, &LFramed::backgroundColor);
}
_ZE_ERROR L_LFRGetDistanceFromText(_ZS_OBJID frame, _ZS_DISTFROMTEXT* distance)
{
    return GetField(frame, distance, &LFramed::distance);
}
_ZE_ERROR L_LFRSetDistanceFromText(_ZS_OBJID frame, _ZS_DISTFROMTEXT distance)
{
    return SetField(frame, distance, &LFramed::distance);
}
_ZE_ERROR L_LFRGetAnchor(_ZS_OBJID frame, _ZS_ANCHOR* anchor)
{
    return GetField(frame, anchor, &LFramed::anchor);
}
_ZE_ERROR L_LFRSetAnchor(_ZS_OBJID frame, _ZS_ANCHOR anchor)
{
    return SetField(frame, anchor, &LFramed::anchor);
}
_ZS_OBJID L_LFRAddLArea(_ZS_OBJID frame)
{
    return Add<LArea>(frame, &LFramed::arealikes);
}
_ZS_OBJID L_LFRAddLColumn(_ZS_OBJID frame)
{
    return Add<LColumn>(frame, &LFramed::arealikes);
}
_ZS_OBJID L_LFRAddLMultiColumn(_ZS_OBJID frame)
{
    return Add<LMultiColumn>(frame, &LFramed::arealikes);
}
_ZS_OBJID L_LFRAddLFramed(_ZS_OBJID frame)
{
    return Add<LFramed>(frame, &LFramed::arealikes);
}
_ZS_OBJID L_LFRAddLRuleLine(_ZS_OBJID frame)
{
    return Add<LRuleLine>(frame, &LFramed::arealikes);
}
_ZS_OBJID L_LFRInsertLArea(_ZS_OBJID frame, _ZS_OBJID after)
{
    return AddAfter<LArea>(frame, &LFramed::arealikes, after);
}
_ZS_OBJID L_LFRInsertLColumn(_ZS_OBJID frame, _ZS_OBJID after)
{
    return AddAfter<LColumn>(frame, &LFramed::arealikes, after);
}
_ZS_OBJID L_LFRInsertLMultiColumn(_ZS_OBJID frame, _ZS_OBJID after)
{
    return AddAfter<LMultiColumn>(frame, &LFramed::arealikes, after);
}
_ZS_OBJID L_LFRInsertLFramed(_ZS_OBJID frame, _ZS_OBJID after)
{
    return AddAfter<LFramed>(frame, &LFramed::arealikes, after);
}
_ZS_OBJID L_LFRInsertLRuleLine(_ZS_OBJID frame, _ZS_OBJID after)
{
    return AddAfter<LRuleLine>(frame, &LFramed::arealikes, after);
}
_ZE_ERROR L_LFRInsertThisLArea(_ZS_OBJID frame, _ZS_OBJID after)
{
    return MoveHere<LArea>(frame, &LFramed::arealikes, after);
}
_ZE_ERROR L_LFRInsertThisLColumn(_ZS_OBJID frame, _ZS_OBJID after)
{
    return MoveHere<LColumn>(frame, &LFramed::arealikes, after);
}
_ZE_ERROR L_LFRInsertThisLMultiColumn(_ZS_OBJID frame, _ZS_OBJID after)
{
    return MoveHere<LMultiColumn>(frame, &LFramed::arealikes, after);
}
_ZE_ERROR L_LFRInsertThisLFramed(_ZS_OBJID frame, _ZS_OBJID after)
{
    return MoveHere<LFramed>(frame, &LFramed::arealikes, after);
}
_ZE_ERROR L_LFRInsertThisLRuleLine(_ZS_OBJID frame, _ZS_OBJID after)
{
    return MoveHere<LRuleLine>(frame, &LFramed::arealikes, after);
}
_ZE_ERROR L_LFRGetNumberOfLArealike(_ZS_OBJID frame, int32_t* count)
{
    return CountList(frame, count, &LFramed::arealikes);
}
_ZE_ERROR L_LFRInitLArealikeIterator(_ZS_OBJID frame, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(frame, LWALK_AREALIKES, &LFramed::arealikes, backwards);
}
_ZE_ERROR L_LFRNextLArealikeId(_ZS_OBJID frame, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED)
{
    return NextInList<LFramed>(frame, LWALK_AREALIKES, child, type);
}
