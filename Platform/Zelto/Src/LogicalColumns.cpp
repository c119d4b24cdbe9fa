// Columns and multi-columns. A column holds areas and rule lines, a multi-column columns and rule lines, each in
// one ordered list.
#include "LogicalKinds.h"

using namespace Zelto;

_ZE_ERROR L_LCOLOpenLColumn(_ZS_OBJID column)
{
    return Open<LColumn>(column);
}
_ZE_ERROR L_LCOLCloseLColumn(_ZS_OBJID column)
{
    return Close<LColumn>(column);
}
_ZE_ERROR L_LCOLDeleteLColumn(_ZS_OBJID column)
{
    return Delete<LColumn>(column);
}
_ZE_ERROR L_LCOLSave(_ZS_OBJID column)
{
    return Detach<LColumn>(column);
}
_ZE_ERROR L_LCOLGetShape(_ZS_OBJID column, _ZS_SHAPE* shape)
{
    return GetShapeOf(column, shape, &LColumn::shape);
}
_ZE_ERROR L_LCOLSetShape(_ZS_OBJID column, _ZS_SHAPE shape)
{
    return SetShapeOf(column, shape, &LColumn::shape);
}
_ZE_ERROR L_LCOLGetOriginalShape(_ZS_OBJID column, _ZS_SHAPE* shape)
{
    return GetShapeOf(column, shape, &LColumn::originalShape);
}
_ZE_ERROR L_LCOLSetOriginalShape(_ZS_OBJID column, _ZS_SHAPE shape)
{
    return SetShapeOf(column, shape, &LColumn::originalShape);
}
_ZS_OBJID L_LCOLAddLArea(_ZS_OBJID column)
{
    return Add<LArea>(column, &LColumn::arealikes);
}
_ZS_OBJID L_LCOLAddLRuleLine(_ZS_OBJID column)
{
    return Add<LRuleLine>(column, &LColumn::arealikes);
}
_ZS_OBJID L_LCOLInsertLArea(_ZS_OBJID column, _ZS_OBJID after)
{
    return AddAfter<LArea>(column, &LColumn::arealikes, after);
}
_ZS_OBJID L_LCOLInsertLRuleLine(_ZS_OBJID column, _ZS_OBJID after)
{
    return AddAfter<LRuleLine>(column, &LColumn::arealikes, after);
}
_ZE_ERROR L_LCOLInsertThisLArea(_ZS_OBJID column, _ZS_OBJID after)
{
    return MoveHere<LArea>(column, &LColumn::arealikes, after);
}
_ZE_ERROR L_LCOLInsertThisLRuleLine(_ZS_OBJID column, _ZS_OBJID after)
{
    return MoveHere<LRuleLine>(column, &LColumn::arealikes, after);
}
_ZE_ERROR L_LCOLGetNumberOfLArea(_ZS_OBJID column, int32_t* count)
{
    return CountList(column, count, &LColumn::arealikes);
}
_ZE_ERROR L_LCOLInitLAreaIterator(_ZS_OBJID column, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(column, LWALK_AREALIKES, &LColumn::arealikes, backwards);
}
_ZE_ERROR L_LCOLNextLAreaId(_ZS_OBJID column, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED)
{
    return NextInList<LColumn>(column, LWALK_AREALIKES, child, type);
}

_ZE_ERROR L_LMCOLOpenLMultiColumn(_ZS_OBJID multiColumn)
{
    return Open<LMultiColumn>(multiColumn);
}
_ZE_ERROR L_LMCOLCloseLMultiColumn(_ZS_OBJID multiColumn)
{
    return Close<LMultiColumn>(multiColumn);
}
_ZE_ERROR L_LMCOLDeleteLMultiColumn(_ZS_OBJID multiColumn)
{
    return Delete<LMultiColumn>(multiColumn);
}
_ZE_ERROR L_LMCOLSave(_ZS_OBJID multiColumn)
{
    return Detach<LMultiColumn>(multiColumn);
}
_ZE_ERROR L_LMCOLGetShape(_ZS_OBJID multiColumn, _ZS_SHAPE* shape)
{
    return GetShapeOf(multiColumn, shape, &LMultiColumn::shape);
}
_ZE_ERROR L_LMCOLSetShape(_ZS_OBJID multiColumn, _ZS_SHAPE shape)
{
    return SetShapeOf(multiColumn, shape, &LMultiColumn::shape);
}
_ZE_ERROR L_LMCOLGetOriginalShape(_ZS_OBJID multiColumn, _ZS_SHAPE* shape)
{
    return GetShapeOf(multiColumn, shape, &LMultiColumn::originalShape);
}
_ZE_ERROR L_LMCOLSetOriginalShape(_ZS_OBJID multiColumn, _ZS_SHAPE shape)
{
    return SetShapeOf(multiColumn, shape, &LMultiColumn::originalShape);
}
_ZS_OBJID L_LMCOLAddLColumn(_ZS_OBJID multiColumn)
{
    return Add<LColumn>(multiColumn, &LMultiColumn::arealikes);
}
_ZS_OBJID L_LMCOLAddLRuleLine(_ZS_OBJID multiColumn)
{
    return Add<LRuleLine>(multiColumn, &LMultiColumn::arealikes);
}
_ZS_OBJID L_LMCOLInsertLColumn(_ZS_OBJID multiColumn, _ZS_OBJID after)
{
    return AddAfter<LColumn>(multiColumn, &LMultiColumn::arealikes, after);
}
_ZS_OBJID L_LMCOLInsertLRuleLine(_ZS_OBJID multiColumn, _ZS_OBJID after)
{
    return AddAfter<LRuleLine>(multiColumn, &LMultiColumn::arealikes, after);
}
_ZE_ERROR L_LMCOLInsertThisLColumn(_ZS_OBJID multiColumn, _ZS_OBJID after)
{
    return MoveHere<LColumn>(multiColumn, &LMultiColumn::arealikes, after);
}
_ZE_ERROR L_LMCOLInsertThisLRuleLine(_ZS_OBJID multiColumn, _ZS_OBJID after)
{
    return MoveHere<LRuleLine>(multiColumn, &LMultiColumn::arealikes, after);
}
_ZE_ERROR L_LMCOLGetNumberOfLArealike(_ZS_OBJID multiColumn, int32_t* count)
{
    return CountList(multiColumn, count, &LMultiColumn::arealikes);
}
_ZE_ERROR L_LMCOLInitLArealikeIterator(_ZS_OBJID multiColumn, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(multiColumn, LWALK_AREALIKES, &LMultiColumn::arealikes, backwards);
}
_ZE_ERROR L_LMCOLNextLArealikeId(_ZS_OBJID multiColumn, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED)
{
    return NextInList<LMultiColumn>(multiColumn, LWALK_AREALIKES, child, type);
}
