// Logical areas: blocks of a page that hold paragraphs, tables and pictures.
#include "LogicalKinds.h"

using namespace Zelto;

_ZE_ERROR L_LAOpenLArea(_ZS_OBJID area)
{
    return Open<LArea>(area);
}
_ZE_ERROR L_LACloseLArea(_ZS_OBJID area)
{
    return Close<LArea>(area);
}
_ZE_ERROR L_LADeleteLArea(_ZS_OBJID area)
{
    return Delete<LArea>(area);
}
_ZE_ERROR L_LASave(_ZS_OBJID area)
{
    return Detach<LArea>(area);
}
_ZE_ERROR L_LAGetType(_ZS_OBJID area, int32_t* type)
{
    return GetField(area, type, &LArea::areaType);
}
_ZE_ERROR L_LASetType(_ZS_OBJID area, int32_t type)
{
    return SetField(area, type, &LArea::areaType);
}
_ZE_ERROR L_LAGetBackgroundColor(_ZS_OBJID area, uint32_t* color)
{
    return GetField(area, color, &LArea::backgroundColor);
}
_ZE_ERROR L_LASetBackgroundColor(_ZS_OBJID area, uint32_t color)
{
    return SetField(area, color, &LArea::backgroundColor);
}
_ZE_ERROR L_LAGetShape(_ZS_OBJID area, _ZS_SHAPE* shape)
{
    return GetShapeOf(area, shape, &LArea::shape);
}
_ZE_ERROR L_LASetShape(_ZS_OBJID area, _ZS_SHAPE shape)
{
    return SetShapeOf(area, shape, &LArea::shape);
}
_ZE_ERROR L_LAGetOriginalShape(_ZS_OBJID area, _ZS_SHAPE* shape)
{
    return GetShapeOf(area, shape, &LArea::originalShape);
}
_ZE_ERROR L_LASetOriginalShape(_ZS_OBJID area, _ZS_SHAPE shape)
{
    return SetShapeOf(area, shape, &LArea::originalShape);
}
_ZE_ERROR L_LAGetDistanceFromText(_ZS_OBJID area, _ZS_DISTFROMTEXT* distance)
{
    return GetField(area, distance, &LArea::distance);
}
_ZE_ERROR L_LASetDistanceFromText(_ZS_OBJID area, _ZS_DISTFROMTEXT distance)
{
    return SetField(area, distance, &LArea::distance);
}
_ZE_ERROR L_LAGetAnchor(_ZS_OBJID area, _ZS_ANCHOR* anchor)
{
    return GetField(area, anchor, &LArea::anchor);
}
_ZE_ERROR L_LASetAnchor(_ZS_OBJID area, _ZS_ANCHOR anchor)
{
    return SetField(area, anchor, &LArea::anchor);
}
_ZS_OBJID L_LAAddLPara(_ZS_OBJID area)
{
    return Add<LPara>(area, &LArea::paralikes);
}
_ZS_OBJID L_LAAddLTable(_ZS_OBJID area)
{
    return Add<LTable>(area, &LArea::paralikes);
}
_ZS_OBJID L_LAAddLPic(_ZS_OBJID area)
{
    return Add<LPicture>(area, &LArea::paralikes);
}
_ZS_OBJID L_LAInsertLPara(_ZS_OBJID area, _ZS_OBJID after)
{
    return AddAfter<LPara>(area, &LArea::paralikes, after);
}
_ZS_OBJID L_LAInsertLTable(_ZS_OBJID area, _ZS_OBJID after)
{
    return AddAfter<LTable>(area, &LArea::paralikes, after);
}
_ZS_OBJID L_LAInsertLPic(_ZS_OBJID area, _ZS_OBJID after)
{
    return AddAfter<LPicture>(area, &LArea::paralikes, after);
}
_ZE_ERROR L_LAInsertThisLPara(_ZS_OBJID area, _ZS_OBJID after)
{
    return MoveHere<LPara>(area, &LArea::paralikes, after);
}
_ZE_ERROR L_LAInsertThisLTable(_ZS_OBJID area, _ZS_OBJID after)
{
    return MoveHere<LTable>(area, &LArea::paralikes, after);
}
_ZE_ERROR L_LAInsertThisLPic(_ZS_OBJID area, _ZS_OBJID after)
{
    return MoveHere<LPicture>(area, &LArea::paralikes, after);
}
_ZE_ERROR L_LAGetNumberOfLParlike(_ZS_OBJID area, int32_t* count)
{
    return CountList(area, count, &LArea::paralikes);
}
_ZE_ERROR L_LAInitLParlikeIterator(_ZS_OBJID area, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(area, LWALK_PARALIKES, &LArea::paralikes, backwards);
}
_ZE_ERROR L_LANextLParlikeId(_ZS_OBJID area, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED)
{
    return NextInList<LArea>(area, LWALK_PARALIKES, child, type);
}
