// A zone recognised again under other contents: the recogniser reads the zone's image into a page of its own,
// and the zone's area takes the letters it found in place of its old content, formatted anew.
#include "Formatter/RTPageFormatter/RTGuarded.h"
#include "Formatter/RTPageFormatter/RTRecognition.h"

#include "Formatter/PageFormatter/LogicalTable.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Physical/VimaPZone.h"

#include <vector>

void CRTPageFormatter::ChangeZoneContent(_ZS_OBJID zoneId, int32_t contents)
{
    Guarded("CRTPageFormatter::ChangeZoneContent",
            [&]
            {
                const VimaTypedPtr<VimaPZone> zone = FindZone(zoneId);
                if (!zone)
                {
                    CRTLogRecord(Log(), RTLogKind::FailedCheck, __FILE__, __LINE__) << "Exp.: zone != NULL";
                    throw ZE_REFUSED;
                }
                if (zone->m_zoneType == L_ZT_GRAPHIC)
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjType\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                    return;
                }
                if (zone->m_zoneContents == contents)
                {
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
                    return;
                }
                const VimaTypedPtr<VimaLArea> area(zone->m_pArea);
                // A table zone keeps its grid, so it needs one to rebuild its table from.
                const bool tableWithoutGrid = zone->m_zoneType == L_ZT_TABLE && !zone->FindChildByType(VN_PTABLE);
                if (!area || tableWithoutGrid)
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjType\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                    return;
                }

                // Everything the recogniser gives is read before the page changes.
                const VimaPtr image = PageImage();
                RTTempPage page;
                page.AddZone(zone->m_zoneType, zone->m_shape, contents, nullptr);
                page.ClosePhysicalPage();
                if (!CallKumbarRecognize2(image, page))
                    throw ZE_REFUSED;
                const VimaTypedPtr<VimaPhysPage> temp = page.ReadBack();
                LetterArray letters = temp->m_letterArray;
                if (letters.Empty())
                {
                    RT_LOG(Log(), RTLogKind::Error) << "No Recognized chars";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                    return;
                }
                ImportLetterFonts(letters, temp, m_physPage);
                ReplaceAreaContent(area, zone, contents, std::move(letters));
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

// The area's paragraphs and tables go, each recorded and reported; the new letters are formatted into the area
// and its group takes the new content as its members.
void CRTPageFormatter::ReplaceAreaContent(const VimaTypedPtr<VimaLArea>& area, const VimaTypedPtr<VimaPZone>& zone,
                                          int32_t contents, LetterArray letters)
{
    m_undoList.PushReplaceObject().Set(area);
    area->m_letters = std::move(letters);

    const VimaTypedPtr<VimaLGroup> areaGroup = GroupListingArea(area).group;
    EmptyAreaGroup(areaGroup);

    RemoveChildren(area);
    // What else hung under the area is not content: it leaves the area, which the formatter fills afresh.
    for (const VimaPtr& child : std::vector<VimaPtr>(area->Children().begin(), area->Children().end()))
        child->Detach();

    if (zone->m_zoneType == L_ZT_TABLE)
        BuildLogTable(zone->FindChildByType(VN_PTABLE), area);

    m_undoList.PushReplaceObject().Set(zone);
    zone->m_zoneContents = contents;
    zone->WriteAttributes();
    AddModification(zone, MI_ModifyObject, true);

    area->m_Range = {0, area->m_letters.NumberOfLetters()};
    const VimaPtr textRun = RunAreaFormatter(area);
    MergeAreaFonts(area, textRun);
    RebuildAreaText(area, textRun, VimaPtr());

    m_physPage->WriteAttributes();
    AddModification(m_physPage, MI_ModifyObject, true);
    SaveFormattedArea(area);
    AddModification(area, MI_ModifyObject, true);
    RecordNewContent(area);
    for (const VimaPtr& child : area->Children())
        if (child->GetType() == VN_LPARA || child->GetType() == VN_LTABLE)
            AddModification(child, MI_NewObject, true);
    FillAreaGroup(areaGroup, area);
    AddModification(areaGroup, MI_ModifyObject, true);
}
