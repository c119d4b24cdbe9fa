// Logical rule lines, with their links to the physical rule lines they were made from.
#include "LogicalKinds.h"

using namespace Zelto;

// Keeps a logical rule line's attributes, end points, status and anchor, along with a list of
// links to physical rule lines. Single fields go through the shared field templates, while the two
// end points are read and written as a pair. The links are added one at a time and then walked
// with an Init call followed by Next calls.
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
    // Both points must be asked for together; a null for either fails before the rule line is
    // looked up.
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
                                // The points are stored in the order given, without sorting, so a
                                // reader cannot assume that start lies above or to the left of
                                // end.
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
    // The template arguments name the owner's kind first and the linked object's kind second.
    return AddLink<LRuleLine, PRuleLine>(ruleLine, physicalRuleLine, &LRuleLine::physicalRuleLines);
}
_ZE_ERROR L_LRLInitPRuleLineIterator(_ZS_OBJID ruleLine, L_ITERFILTER, L_BOOL backwards)
{
    // The filter is ignored. The LWALK_ value here must match the one in L_LRLNextPRuleLine,
    // because it ties the two calls to the same walk.
    return InitLinks(ruleLine, LWALK_PHYSICAL_RULE_LINES, &LRuleLine::physicalRuleLines, backwards);
}
_ZE_ERROR L_LRLNextPRuleLine(_ZS_OBJID ruleLine, _ZS_OBJID* physicalRuleLine, L_ITERRESERVED)
{
    return NextLink<LRuleLine>(ruleLine, LWALK_PHYSICAL_RULE_LINES, physicalRuleLine);
}
