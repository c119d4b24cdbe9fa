// Zones: the regions of the page image that recognition treated as one unit, with their letter ranges, their
// links to the page image and to the logical area made from them, and the table of a table zone.
#include "PhysicalKinds.h"

using namespace Zelto;

namespace
{

// Reads and changes one zone at a time by its id, with the work on the object done in a lambda
// that the store's Read or Write runs. Plain values pass through GetField and SetField, which take
// the member pointer and leave the value untested. Ids of other objects pass through GetLink and
// SetLink, which look at the target as well. The shape, the letter range and the table need more
// than an assignment and have their own code. Out pointers are tested before the zone is looked
// up, so a refused pointer gives ZE_BAD_ARGUMENT whatever the id.
template <class Value>
_ZE_ERROR GetField(_ZS_OBJID zone, Value PZone::*field, Value* out)
{
    if (!Need(out))
        return ZE_BAD_ARGUMENT;
    return Read<PZone>(zone, [&](PZone& z) { *out = z.*field; });
}

// A lambda without a result, as here, has no refusal of its own; setters that can refuse a value
// return ZE_OK or an error from theirs.
template <class Value>
_ZE_ERROR SetField(_ZS_OBJID zone, Value PZone::*field, Value value)
{
    return Write<PZone>(zone, [&](PZone& z) { z.*field = value; });
}

// SetLink tests a target once, when it is set, and the target can be deleted later. The stored id
// therefore goes out through LiveLink, not as it stands.
_ZE_ERROR GetLink(_ZS_OBJID zone, _ZS_OBJID PZone::*link, _ZS_OBJID* out)
{
    if (!Need(out))
        return ZE_BAD_ARGUMENT;
    return Read<PZone>(zone, [&](PZone& z) { *out = LiveLink(z.*link); });
}

// The null id clears a link; any other must name a living object of the wanted kind.
_ZE_ERROR SetLink(_ZS_OBJID zone, _ZS_OBJID PZone::*link, _ZS_OBJID target, L_OBJTYPE kind)
{
    // Both tests come before the assignment, so a refused target leaves the old link in place.
    return Write<PZone>(zone,
                        [&](PZone& z)
                        {
                            if (!IsNullId(target))
                            {
                                const Object* object = Find(target);
                                if (object == nullptr)
                                    return ZE_DEAD_ID;
                                if (object->kind != kind)
                                    return ZE_WRONG_KIND;
                            }
                            z.*link = target;
                            return ZE_OK;
                        });
}

} // namespace

_ZE_ERROR L_PZOpenPZone(_ZS_OBJID zone)
{
    return Open<PZone>(zone);
}

_ZE_ERROR L_PZClosePZone(_ZS_OBJID zone)
{
    return Close<PZone>(zone);
}

_ZE_ERROR L_PZDeletePZone(_ZS_OBJID zone)
{
    return Delete<PZone>(zone);
}

_ZE_ERROR L_PZGetType(_ZS_OBJID zone, int32_t* type)
{
    return GetField(zone, &PZone::type, type);
}

_ZE_ERROR L_PZSetType(_ZS_OBJID zone, int32_t type)
{
    return SetField(zone, &PZone::type, type);
}

_ZE_ERROR L_PZGetOrigin(_ZS_OBJID zone, int32_t* origin)
{
    return GetField(zone, &PZone::origin, origin);
}

_ZE_ERROR L_PZSetOrigin(_ZS_OBJID zone, int32_t origin)
{
    return SetField(zone, &PZone::origin, origin);
}

_ZE_ERROR L_PZGetShape(_ZS_OBJID zone, _ZS_SHAPE* shape)
{
    if (!Need(shape))
        return ZE_BAD_ARGUMENT;
    // A _ZS_SHAPE reaches its rectangles through a pointer, so GetField's plain assignment will
    // not do; CopyOut is given the zone along with the shape.
    return Read<PZone>(zone, [&](PZone& z) { CopyOut(z, z.shape, shape); });
}

_ZE_ERROR L_PZSetShape(_ZS_OBJID zone, _ZS_SHAPE shape)
{
    // The result of CopyIn is the lambda's own, so a shape it refuses is reported to the caller.
    return Write<PZone>(zone, [&](PZone& z) { return CopyIn(&shape, z.shape); });
}

_ZE_ERROR L_PZGetRange(_ZS_OBJID zone, _ZS_RANGE* range)
{
    return GetField(zone, &PZone::range, range);
}

// A zone's letters lie on its own page; a range beyond them would let later readers run off the array.
_ZE_ERROR L_PZSetRange(_ZS_OBJID zone, _ZS_RANGE range)
{
    return Write<PZone>(zone,
                        [&](PZone& z)
                        {
                            // A parent that is not a page counts as having no letters, which
                            // leaves {0, 0} as the one range accepted.
                            const auto* page = dynamic_cast<const PPage*>(z.parent);
                            const auto letters = page != nullptr ? static_cast<int32_t>(page->letters.size()) : 0;
                            // The high end is exclusive: on a page of 200 letters {0, 200} and the
                            // empty {200, 200} pass, while {0, 201} is refused.
                            if (range.low < 0 || range.low > range.high || range.high > letters)
                                return ZE_OUT_OF_RANGE;
                            z.range = range;
                            return ZE_OK;
                        });
}

_ZE_ERROR L_PZGetLanguage(_ZS_OBJID zone, int32_t* language)
{
    return GetField(zone, &PZone::language, language);
}

_ZE_ERROR L_PZSetLanguage(_ZS_OBJID zone, int32_t language)
{
    return SetField(zone, &PZone::language, language);
}

_ZE_ERROR L_PZGetBackgroundColor(_ZS_OBJID zone, uint32_t* color)
{
    return GetField(zone, &PZone::backgroundColor, color);
}

_ZE_ERROR L_PZSetBackgroundColor(_ZS_OBJID zone, uint32_t color)
{
    return SetField(zone, &PZone::backgroundColor, color);
}

_ZE_ERROR L_PZGetContents(_ZS_OBJID zone, int32_t* contents)
{
    return GetField(zone, &PZone::contents, contents);
}

_ZE_ERROR L_PZSetContents(_ZS_OBJID zone, int32_t contents)
{
    return SetField(zone, &PZone::contents, contents);
}

_ZE_ERROR L_PZGetAppZoneId(_ZS_OBJID zone, int32_t* appZoneId)
{
    return GetField(zone, &PZone::appZoneId, appZoneId);
}

_ZE_ERROR L_PZSetAppZoneId(_ZS_OBJID zone, int32_t appZoneId)
{
    return SetField(zone, &PZone::appZoneId, appZoneId);
}

_ZE_ERROR L_PZGetPImageId(_ZS_OBJID zone, _ZS_OBJID* image)
{
    return GetLink(zone, &PZone::image, image);
}

_ZE_ERROR L_PZSetPImageId(_ZS_OBJID zone, _ZS_OBJID image)
{
    return SetLink(zone, &PZone::image, image, L_OT_PIMAGE);
}

_ZE_ERROR L_PZGetLAreaId(_ZS_OBJID zone, _ZS_OBJID* area)
{
    return GetLink(zone, &PZone::area, area);
}

_ZE_ERROR L_PZSetLAreaId(_ZS_OBJID zone, _ZS_OBJID area)
{
    return SetLink(zone, &PZone::area, area, L_OT_LAREA);
}

_ZE_ERROR L_PZGetPTableId(_ZS_OBJID zone, _ZS_OBJID* table)
{
    if (!Need(table))
        return ZE_BAD_ARGUMENT;
    // A zone without a table gives the null id; the size is tested first because At(0) needs an
    // entry.
    return Read<PZone>(zone, [&](PZone& z) { *table = z.table.Size() > 0 ? z.table.At(0)->id : L_NULL_ID; });
}

_ZS_OBJID L_PZAddPTable(_ZS_OBJID zone)
{
    // Held from the lookup to the add, so that z stays valid and no other holder of this lock
    // finds the zone between its old table and its new one.
    std::scoped_lock lock(StoreLock());
    PZone* z = nullptr;
    if (Resolve(zone, z) != ZE_OK)
        return L_NULL_ID;
    // A zone keeps one table: the old one goes with all below it before the new one is added. The
    // loop ends because DeleteSubtree also takes the table out of this list.
    while (z->table.Size() > 0)
        DeleteSubtree(*z->table.At(0));
    return Add<PTable, PZone>(zone, &PZone::table);
}
