// Areas given new content with the area formatter: the new areas of the zone and area commands, formatted from
// their letters, saved, and read back as the store holds them.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"

#include "Formatter/PageFormatter/AreaFormatter.h"
#include "Formatter/PageFormatter/LogicalTable.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLPicture.h"
#include "Vima/Physical/VimaPImage.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <vector>

namespace
{

// The background that marks a picture area.
constexpr uint32_t PICTURE_AREA_BACKGROUND = 0xff000002;

} // namespace

// The area formatter also leaves in the area the fonts it merged into the page's; none of that is stored.
void CRTPageFormatter::ReadContentBack(VimaLArea& area)
{
    const std::vector<VimaPtr> built(area.Children().begin(), area.Children().end());
    area.RemoveAllChildren();
    for (const VimaPtr& child : built)
    {
        if (IsAreaContent(child->GetType()) && !IsNullId(child->m_ownID))
            area.CreateChild(child->GetType(), child->m_ownID)->Load(nullptr);
        child->ReleaseTree();
    }
    // The store keeps no letter range for an area: its text is that of its paragraphs.
    area.m_Range = {-1, -1};
}

// ---- The area formatter on one area -------------------------------------------------------------------------------

VimaPtr CRTPageFormatter::RunAreaFormatter(const VimaPtr& area)
{
    VimaPtr textRun = VimaFactory::Create(VN_TEXTRUN);
    RT_LOG(Log(), RTLogKind::Plain) << "Begin AreaFormatter";
    CRTLogTimer timer(Log(), "AreaFormatter");
    try
    {
        (m_areaFormatter ? m_areaFormatter : AreaFormatter)(area, textRun, true, &m_physPage->m_fontMap);
    }
    catch (...)
    {
        // A half-built area is neither saved nor reported: its unsaved content goes, and the command fails.
        RT_LOG(Log(), RTLogKind::Error) << "\"Exception by AreaFormatter\"";
        DropUnsavedContent(area);
        throw;
    }
    if (IObjDump* dump = m_log ? m_log->ObjDump("AreaFormatterResult") : nullptr)
    {
        area->DumpToObjDump(dump);
        dump->Release();
    }
    timer.End("End AreaFormatter", __FILE__, __LINE__);
    return textRun;
}

void CRTPageFormatter::DropUnsavedContent(const VimaPtr& area)
{
    if (const VimaTypedPtr<VimaLArea> logArea(area); logArea)
        logArea->m_letters.Clear();
    for (const VimaPtr& child : std::vector<VimaPtr>(area->Children().begin(), area->Children().end()))
        if (IsNullId(child->m_ownID))
        {
            child->Detach();
            child->ReleaseTree();
        }
}

// Records the area's new content as created, so that undo takes it out again and redo puts it back.
void CRTPageFormatter::RecordNewContent(const VimaPtr& area)
{
    for (const VimaPtr& child : area->Children())
        if (IsAreaContent(child->GetType()))
            m_undoList.PushNewObject().Set(child, area, ChildPredecessor(child));
}

// ---- New areas ----------------------------------------------------------------------------------------------------

void CRTPageFormatter::FormatAreas(CRTZoneChangeList& records)
{
    for (CRTZoneChange& record : records)
    {
        for (const VimaPtr& node : std::list<VimaPtr>(record.m_newAreas))
            if (const VimaTypedPtr<VimaLArea> area(node); area)
                FormatNewArea(area);
        record.m_state |= ZONE_CHANGE_AREAS_FORMATTED;
    }
}

void CRTPageFormatter::FormatNewArea(const VimaTypedPtr<VimaLArea>& area)
{
    if (area->m_Type == L_AREA_PICTURE && !AddPicture(area))
        return;
    VimaPtr group = GroupListingArea(area).group;
    if (!group)
        group = area->m_pGroup;
    const VimaTypedPtr<VimaLGroup> areaGroup(group);
    if (areaGroup)
        areaGroup->m_grouplikes.clear();
    if (area->m_Type == L_AREA_TEXT || area->m_Type == L_AREA_TABLE)
    {
        const int32_t count = area->m_letters.NumberOfLetters();
        area->m_Range = {0, count};
        const VimaPtr table =
            area->m_Type == L_AREA_TABLE && area->m_zone ? area->m_zone->FindChildByType(VN_PTABLE) : VimaPtr();
        if (count == 0 && !table)
        {
            RT_LOG(Log(), RTLogKind::Error) << "No Recognized chars";
            return;
        }
        if (area->m_Type == L_AREA_TABLE)
        {
            if (!table)
                return;
            BuildLogTable(table, area);
        }
        // A table without text keeps its grid; there is nothing to format in it.
        if (count > 0)
        {
            const VimaPtr textRun = RunAreaFormatter(area);
            MergeAreaFonts(area, textRun);
            RebuildAreaText(area, textRun, m_physPage);
        }
    }
    m_physPage->WriteAttributes();
    AddModification(m_physPage, MI_ModifyObject, true);
    SaveUnderParent(area);
    ReadContentBack(*area);
    if (areaGroup)
    {
        areaGroup->AddGrouplikesOfArea(area);
        SaveUnderParent(areaGroup);
    }
    AddModification(areaGroup, MI_ModifyObject, true);
    AddModification(area, MI_ModifyObject, true);
}

bool CRTPageFormatter::AddPicture(const VimaTypedPtr<VimaLArea>& area)
{
    area->m_backgroundColor = PICTURE_AREA_BACKGROUND;
    const VimaTypedPtr<VimaPImage> image(area->m_zone ? area->m_zone->m_pImage : VimaPtr());
    if (!image)
        return false;
    const VimaTypedPtr<VimaLPicture> picture(area->CreateChild(VN_LPICTURE, L_NULL_ID));
    picture->m_shape = area->m_zone->m_shape;
    picture->m_imageShape = area->m_zone->m_shape;
    picture->m_picType = 0;
    picture->m_embedded = 1;
    picture->m_appZoneId = 0;
    picture->m_dpi = image->m_imgDpi;
    picture->m_pixelDepth = image->m_imgPixelDepth;
    picture->m_appPageId = image->m_appPageId;
    picture->m_image = image;
    picture->m_leftIndent = 0;
    picture->m_rightIndent = 0;
    picture->m_spaceBefore = 0;
    picture->m_spaceAfter = 0;
    return true;
}
