// Rule lines found on the page: the line, where recognition first found it and where it stands now.
#include "PhysicalKinds.h"

using namespace Zelto;

namespace
{

// The member pointers pick which pair of ends is read, so the found and the current position share
// one body. Null outputs are turned down before the line is looked up, and both ends are copied
// within a single Read, so they belong together.
_ZE_ERROR GetEnds(_ZS_OBJID line, _ZS_POINT PRuleLine::*from, _ZS_POINT PRuleLine::*to, _ZS_POINT* start,
                  _ZS_POINT* end)
{
    if (!Need(start, end))
        return ZE_BAD_ARGUMENT;
    return Read<PRuleLine>(line,
                           [&](PRuleLine& l)
                           {
                               *start = l.*from;
                               *end = l.*to;
                           });
}

// Stores both ends within a single Write. The points are taken as they come: they may coincide or
// stand in either order.
_ZE_ERROR SetEnds(_ZS_OBJID line, _ZS_POINT PRuleLine::*from, _ZS_POINT PRuleLine::*to, _ZS_POINT start, _ZS_POINT end)
{
    return Write<PRuleLine>(line,
                            [&](PRuleLine& l)
                            {
                                l.*from = start;
                                l.*to = end;
                            });
}

} // namespace

_ZE_ERROR L_PRLOpenPRuleLine(_ZS_OBJID line)
{
    return Open<PRuleLine>(line);
}

_ZE_ERROR L_PRLClosePRuleLine(_ZS_OBJID line)
{
    return Close<PRuleLine>(line);
}

_ZE_ERROR L_PRLGetLineAttr(_ZS_OBJID line, _ZS_LINEATTR* attr)
{
    if (!Need(attr))
        return ZE_BAD_ARGUMENT;
    return Read<PRuleLine>(line, [&](PRuleLine& l) { *attr = l.line; });
}

_ZE_ERROR L_PRLSetLineAttr(_ZS_OBJID line, _ZS_LINEATTR attr)
{
    return Write<PRuleLine>(line, [&](PRuleLine& l) { l.line = attr; });
}

_ZE_ERROR L_PRLGetOrigPosition(_ZS_OBJID line, _ZS_POINT* start, _ZS_POINT* end)
{
    return GetEnds(line, &PRuleLine::origStart, &PRuleLine::origEnd, start, end);
}

// Changes only origStart and origEnd; the ends that L_PRLGetPosition reports stay where they are.
_ZE_ERROR L_PRLSetOrigPosition(_ZS_OBJID line, _ZS_POINT start, _ZS_POINT end)
{
    return SetEnds(line, &PRuleLine::origStart, &PRuleLine::origEnd, start, end);
}

_ZE_ERROR L_PRLGetPosition(_ZS_OBJID line, _ZS_POINT* start, _ZS_POINT* end)
{
    return GetEnds(line, &PRuleLine::start, &PRuleLine::end, start, end);
}

// Leaves origStart and origEnd alone, so comparing the two pairs still tells how far the line has
// moved.
_ZE_ERROR L_PRLSetPosition(_ZS_OBJID line, _ZS_POINT start, _ZS_POINT end)
{
    return SetEnds(line, &PRuleLine::start, &PRuleLine::end, start, end);
}

_ZE_ERROR L_PRLGetStatus(_ZS_OBJID line, uint32_t* status)
{
    if (!Need(status))
        return ZE_BAD_ARGUMENT;
    return Read<PRuleLine>(line, [&](PRuleLine& l) { *status = l.status; });
}

// The value replaces the whole old status, unchecked; a caller who wants to keep some of its bits
// must read it first.
_ZE_ERROR L_PRLSetStatus(_ZS_OBJID line, uint32_t status)
{
    return Write<PRuleLine>(line, [&](PRuleLine& l) { l.status = status; });
}
