// The zone commands: creating, retyping, reshaping, enlarging, cutting and deleting zones. All but the deletion
// become one physical page change, which does the work.
#include "Formatter/RTPageFormatter/RTGuarded.h"

#include "Vima/Physical/VimaPZone.h"

namespace
{

// The zone type that makes no zone: the shape is only cut out of the zones under it.
constexpr int32_t CUT_ONLY = L_ZT_IGNORE;

// The zone a command names; a missing one is logged and answered with 9, and the command does nothing else.
VimaTypedPtr<VimaPZone> NamedZone(CRTPageFormatter& formatter, _ZS_OBJID zoneId)
{
    const VimaTypedPtr<VimaPZone> zone = formatter.FindZone(zoneId);
    if (!zone)
    {
        RT_LOG(formatter.Log(), RTLogKind::Error) << "\"Error ObjId\"";
        formatter.AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
    }
    return zone;
}

} // namespace

void CRTPageFormatter::CreateNewZone(const VimaShape& shape, int32_t zoneType, const VimaShape&, int32_t contents,
                                     const std::vector<_ZS_OBJID>&)
{
    Guarded("CRTPageFormatter::CreateNewZone",
            [&]
            {
                const VimaShape cut = shape;
                const std::list<VimaPtr> none;
                ChangePhysPage(shape, zoneType, contents, false, &cut, &none, nullptr);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::ChangeZoneType(_ZS_OBJID zoneId, int32_t zoneType)
{
    Guarded("CRTPageFormatter::ChangeZoneType",
            [&]
            {
                const VimaTypedPtr<VimaPZone> zone = NamedZone(*this, zoneId);
                if (!zone)
                    return;
                const VimaShape newShape = zone->m_shape;
                const VimaShape cut = zone->m_shape;
                const std::list<VimaPtr> none;
                ChangePhysPage(newShape, zoneType, L_ZC_KEEP, false, &cut, &none, &zone);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::ChangeZoneShape(_ZS_OBJID zoneId, const VimaShape& shape)
{
    Guarded("CRTPageFormatter::ChangeZoneShape",
            [&]
            {
                const VimaTypedPtr<VimaPZone> zone = NamedZone(*this, zoneId);
                if (!zone)
                    return;
                // A table keeps one rectangle: its grid cannot follow a stack of several.
                if (zone->m_zoneType == L_ZT_TABLE && shape.Count() > 1)
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjId\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_BAD_ATTRIBUTES));
                    return;
                }
                // The other zones give back the present shape and lose what the new one covers, as under a zone
                // drawn afresh: a zone that grew over a neighbour would read the neighbour's letters a second time.
                VimaShape cut = zone->m_shape;
                cut.AppendShape(shape);
                const std::list<VimaPtr> none;
                ChangePhysPage(shape, zone->m_zoneType, L_ZC_KEEP, false, &cut, &none, &zone);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::AddRect(const VimaShape& rect, int32_t zoneType, const VimaShape&)
{
    Guarded("CRTPageFormatter::AddRect",
            [&]
            {
                const VimaShape cut = rect;
                const std::list<VimaPtr> none;
                RT_LOG(Log(), RTLogKind::Plain) << "Before ChangePhysPage";
                ChangePhysPage(rect, zoneType, L_ZC_KEEP, true, &cut, &none, nullptr);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::SubShape(const VimaShape& rect)
{
    Guarded("CRTPageFormatter::SubShape",
            [&]
            {
                const VimaShape nothing;
                const std::list<VimaPtr> none;
                ChangePhysPage(nothing, CUT_ONLY, L_ZC_KEEP, false, &rect, &none, nullptr);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::DeleteZone(_ZS_OBJID zoneId)
{
    Guarded("CRTPageFormatter::DeleteZone",
            [&]
            {
                const VimaTypedPtr<VimaPZone> zone = FindZone(zoneId);
                if (!zone)
                {
                    RT_CHECK_FAILED(Log(), "zone != NULL");
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
                    return;
                }
                RemoveZone(zone, true);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}
