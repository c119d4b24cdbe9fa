// The layout blocks of a logical page: areas, columns, multi-columns, frames and rule lines.
#include "LogicalKinds.h"

using namespace Zelto;

// ---- Areas -------------------------------------------------------------------------------------------------------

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

// ---- Columns -----------------------------------------------------------------------------------------------------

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

// ---- Multi-columns -----------------------------------------------------------------------------------------------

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

// ---- Frames ------------------------------------------------------------------------------------------------------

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

// ---- Rule lines --------------------------------------------------------------------------------------------------

_ZE_ERROR L_LRLOpenLRuleLine(_ZS_OBJID ruleLine)
{
    return Open<LRuleLine>(ruleLine);
}
_ZE_ERROR L_LRLCloseLRuleLine(_ZS_OBJID ruleLine)
{
    return Close<LRuleLine>(ruleLine);
}
_ZE_ERROR L_LRLDeleteLRuleLine(_ZS_OBJID ruleLine)
{
    return Delete<LRuleLine>(ruleLine);
}
_ZE_ERROR L_LRLSave(_ZS_OBJID ruleLine)
{
    return Detach<LRuleLine>(ruleLine);
}
_ZE_ERROR L_LRLGetLineAttr(_ZS_OBJID ruleLine, _ZS_LINEATTR* line)
{
    return GetField(ruleLine, line, &LRuleLine::line);
}
_ZE_ERROR L_LRLSetLineAttr(_ZS_OBJID ruleLine, _ZS_LINEATTR line)
{
    return SetField(ruleLine, line, &LRuleLine::line);
}
_ZE_ERROR L_LRLGetPosition(_ZS_OBJID ruleLine, _ZS_POINT* start, _ZS_POINT* end)
{
    if (!Need(start, end))
        return ZE_BAD_ARGUMENT;
    return Read<LRuleLine>(ruleLine,
                           [&](LRuleLine& line)
                           {
                               *start = line.start;
                               *end = line.end;
                           });
}
_ZE_ERROR L_LRLSetPosition(_ZS_OBJID ruleLine, _ZS_POINT start, _ZS_POINT end)
{
    return Write<LRuleLine>(ruleLine,
                            [&](LRuleLine& line)
                            {
                                line.start = start;
                                line.end = end;
                            });
}
_ZE_ERROR L_LRLGetStatus(_ZS_OBJID ruleLine, uint32_t* status)
{
    return GetField(ruleLine, status, &LRuleLine::status);
}
_ZE_ERROR L_LRLSetStatus(_ZS_OBJID ruleLine, uint32_t status)
{
    return SetField(ruleLine, status, &LRuleLine::status);
}
_ZE_ERROR L_LRLGetAnchor(_ZS_OBJID ruleLine, _ZS_ANCHOR* anchor)
{
    return GetField(ruleLine, anchor, &LRuleLine::anchor);
}
_ZE_ERROR L_LRLSetAnchor(_ZS_OBJID ruleLine, _ZS_ANCHOR anchor)
{
    return SetField(ruleLine, anchor, &LRuleLine::anchor);
}
_ZE_ERROR L_LRLAddPRuleLine(_ZS_OBJID ruleLine, _ZS_OBJID physicalRuleLine)
{
    return AddLink<LRuleLine, PRuleLine>(ruleLine, physicalRuleLine, &LRuleLine::physicalRuleLines);
}
_ZE_ERROR L_LRLInitPRuleLineIterator(_ZS_OBJID ruleLine, L_ITERFILTER, L_BOOL backwards)
{
    return InitLinks(ruleLine, LWALK_PHYSICAL_RULE_LINES, &LRuleLine::physicalRuleLines, backwards);
}
_ZE_ERROR L_LRLNextPRuleLine(_ZS_OBJID ruleLine, _ZS_OBJID* physicalRuleLine, L_ITERRESERVED)
{
    return NextLink<LRuleLine>(ruleLine, LWALK_PHYSICAL_RULE_LINES, physicalRuleLine);
}
