/*
 * Turns the children of a physical page into nodes of a logical page and sorts the resulting
 * areas, text runs and rule lines into the lists the caller passes in. Frames and rule lines are
 * converted first and the framed objects nested by their boxes, because each zone's area is then
 * placed in the innermost framed object found around it. Framed objects that cover a large share
 * of the page are dissolved last, when their areas are already in place and can be moved up to the
 * page. Zone contents are moved, not copied, and the physical nodes that were converted have their
 * letter ranges reset.
 */
#include "Formatter/PageFormatter/LogicalPageBuilder.h"

#include "Formatter/PageFormatter/BoxContainment.h"
#include "Formatter/PageFormatter/FmtArea.h"
#include "Formatter/PageFormatter/LogicalTable.h"
#include "Vima/Geometry/NodeCoord.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLPicture.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFrame.h"
#include "Vima/Physical/VimaPImage.h"
#include "Vima/Physical/VimaPRuleLine.h"
#include "Vima/Physical/VimaPZone.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr _ZS_RANGE NO_RANGE{-1, -1};
// A framed object is page-sized when it covers at least this share of the page.
constexpr double PAGE_SIZED_SHARE = 1.0 / 3.0;
// Boxes are compared for page size in tenths of their sides.
constexpr int64_t PAGE_SIZE_DIVISOR = 10;

// A negative area counts as 0, so such a node sorts among the smallest.
int32_t Area(const VimaPtr& node)
{
    return std::max(GetNodeCoord(node, NODE_COORD_AREA), 0);
}

// Touching edges count as inside, so two equal boxes contain each other; FindEnclosingFrame rules
// that case out with SameBox.
bool Contains(const _ZS_RECT& outer, const _ZS_RECT& inner)
{
    return inner.top >= outer.top && inner.bottom <= outer.bottom && inner.left >= outer.left &&
           inner.right <= outer.right;
}

bool SameBox(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A copied shape without rectangles takes its bounding rectangle as its one rectangle.
void CopyShape(const VimaShape& source, VimaShape& target)
{
    target = source;
    if (target.Count() == 0)
        target.Assign(source.GetBoundingRect(), {source.GetBoundingRect()});
}

// Increasing area, the earliest of equal areas first: the selection sort's order.
void SortByIncreasingArea(std::list<VimaPtr>& nodes)
{
    std::vector<VimaPtr> sorted(nodes.begin(), nodes.end());
    // The sort must be stable to keep nodes of equal area in their given order, on which the
    // nesting of equal boxes may depend.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const VimaPtr& a, const VimaPtr& b) { return Area(a) < Area(b); });
    nodes.assign(sorted.begin(), sorted.end());
}

// Decreasing area; equal areas end in reverse order, as the reversed increasing sort leaves them.
void SortByDecreasingArea(std::list<VimaPtr>& nodes)
{
    SortByIncreasingArea(nodes);
    nodes.reverse();
}

// The logical line keeps a reference to its physical source, whose letter range is cleared.
void MakeRuleLine(const VimaPtr& physical, const VimaPtr& logicalPage, std::list<VimaPtr>& RuleLines)
{
    auto& source = static_cast<VimaPRuleLine&>(*physical);
    const VimaPtr node = logicalPage->CreateChild(VN_LRULELINE, L_NULL_ID);
    auto& line = static_cast<VimaLRuleLine&>(*node);
    line.m_lineAttr = source.m_LineAttr;
    line.m_startPosition = source.m_StartPosition;
    line.m_endPosition = source.m_EndPosition;
    line.m_statusBits = source.m_StatusBits;
    line.m_shape = source.m_shape;
    line.m_pRuleLines.push_back(physical);
    source.m_Range = NO_RANGE;
    RuleLines.push_back(node);
}

// The framed object starts as a direct child of the logical page; NestFramedObjects may move it
// later. Its m_shape always receives a rectangle through CopyShape, while m_origShape keeps the
// source shape exactly as it was.
VimaPtr MakeFramedObject(const VimaPtr& physical, const VimaPtr& logicalPage)
{
    auto& frame = static_cast<VimaPFrame&>(*physical);
    VimaPtr node = logicalPage->CreateChild(VN_LFRAMED, L_NULL_ID);
    auto& framed = static_cast<VimaLFramed&>(*node);
    CopyShape(frame.m_shape, framed.m_shape);
    framed.m_origShape = frame.m_shape;
    framed.m_border = frame.m_border;
    framed.m_backgroundColor = frame.m_backgroundColor;
    framed.m_nodeWord1 = frame.m_nodeWord1;
    framed.m_nodeWord2 = frame.m_nodeWord2;
    frame.m_Range = NO_RANGE;
    return node;
}

// Zone and area are linked both ways here. The zone's range is cleared before it is copied, so the
// area also starts with {-1, -1}. Must run before ClassifyArea, as a picture is made from the
// shape and source image set here.
void InitAreaFromZone(VimaPZone& zone, const VimaPtr& zonePtr, FmtArea& area)
{
    CopyShape(zone.m_shape, area.m_shape);
    area.m_OShape = zone.m_shape;
    zone.m_Range = NO_RANGE;
    area.m_Range = zone.m_Range;
    area.m_nodeWord1 = zone.m_nodeWord1;
    area.m_nodeWord2 = zone.m_nodeWord2;
    area.m_zone = zonePtr;
    area.m_srcZoneType = zone.m_zoneType;
    area.m_srcZoneOrigin = zone.m_Origin;
    area.m_srcImage = zone.m_pImage;
    area.m_srcAppZoneId = zone.m_appZoneID;
    area.m_srcLanguage = zone.m_language;
    area.m_backgroundColor = zone.m_backgroundColor;
    area.m_srcZoneContents = zone.m_zoneContents;
    zone.m_pArea = &area;
}

// Tables become logical tables, text runs leave the zone for the run list, other children go to the area.
void TakeZoneChildren(const VimaPtr& zone, const VimaPtr& area, std::list<VimaPtr>& RunList)
{
    // Works on a copy of the child list, since moving a child to the area or detaching it changes
    // the zone's own list.
    const std::vector<VimaPtr> children(zone->Children().begin(), zone->Children().end());
    for (const VimaPtr& child : children)
        switch (child->GetType())
        {
        case VN_PTABLE:
            BuildLogTable(child, area);
            break;
        case VN_TEXTRUN:
            child->Detach();
            RunList.push_back(child);
            break;
        default:
            area->AddChild(child);
            break;
        }
}

// The frame variable has to start out null, because FindEnclosingFrame takes a result that is
// already set as found. An area that no framed object encloses goes directly under the page.
void PlaceArea(const VimaPtr& area, const std::list<VimaPtr>& outermost, const VimaPtr& logicalPage)
{
    VimaPtr frame;
    if (FindEnclosingFrame(area, outermost, frame) && frame)
    {
        frame->AddChild(area);
        static_cast<VimaLArea&>(*area).m_frameState = AREA_PLACED_IN_FRAME;
    }
    else
        logicalPage->AddChild(area);
}

// Holds references, so passing it by value still fills the caller's lists.
struct AreaLists
{
    std::list<VimaPtr>& text;
    std::list<VimaPtr>& tables;
    std::list<VimaPtr>& pictures;
};

// A zone type without a case leaves the area on the page but sets no area type and puts it in none
// of the lists.
void ClassifyArea(const VimaPtr& area, int32_t zoneType, AreaLists lists)
{
    auto& a = static_cast<VimaLArea&>(*area);
    switch (zoneType)
    {
    case L_ZT_TEXT:
    case L_ZT_TEXT_ALT:
    case 4:
    case L_ZT_AUTO:
    case 7:
        a.m_Type = L_AREA_TEXT;
        lists.text.push_back(area);
        break;
    case L_ZT_TABLE:
        a.m_Type = L_AREA_TABLE;
        lists.tables.push_back(area);
        break;
    case L_ZT_GRAPHIC:
        a.m_Type = L_AREA_PICTURE;
        CreateAreaPicture(area);
        lists.pictures.push_back(area);
        break;
    default:
        break;
    }
}

// Ignored zones get no area and keep their children; they are only collected here and taken off
// the page at the end.
void MakeAreas(const VimaPtr& physicalPage, const VimaPtr& logicalPage, const std::list<VimaPtr>& outermost,
               AreaLists lists, std::list<VimaPtr>& RunList, std::list<VimaPtr>& ignoredZones)
{
    const std::vector<VimaPtr> children(physicalPage->Children().begin(), physicalPage->Children().end());
    for (const VimaPtr& child : children)
    {
        if (child->GetType() != VN_PZONE)
            continue;
        auto& zone = static_cast<VimaPZone&>(*child);
        if (zone.m_zoneType == L_ZT_IGNORE)
        {
            ignoredZones.push_back(child);
            continue;
        }
        const FmtAreaPtr area = NewFmtArea();
        TakeZoneChildren(child, area, RunList);
        InitAreaFromZone(zone, child, *area);
        PlaceArea(area, outermost, logicalPage);
        ClassifyArea(area, zone.m_zoneType, lists);
    }
}

// The framed objects of the page, each followed by those nested in it.
void CollectFramed(const VimaPtr& node, std::vector<VimaPtr>& out)
{
    // An outer framed object always comes before those inside it, an order ReleasePageSizedFrames
    // relies on.
    for (const VimaPtr& child : node->Children())
        if (child->GetType() == VN_LFRAMED)
        {
            out.push_back(child);
            CollectFramed(child, out);
        }
}

// The ignored zones end up in RuleLines next to the logical rule lines, so whoever reads that list
// must check node types. A zone that no longer hangs under the page is not detached but is still
// listed.
void SetAsideIgnoredZones(const VimaPtr& physicalPage, const std::list<VimaPtr>& ignoredZones,
                          std::list<VimaPtr>& RuleLines)
{
    for (const VimaPtr& zone : ignoredZones)
        if (zone->m_Parent == physicalPage)
            zone->Detach();
    RuleLines.insert(RuleLines.end(), ignoredZones.begin(), ignoredZones.end());
}
} // namespace

// Four of the lists are emptied first, while ExtraFrames and RuleLines are only appended to and
// keep what the caller had in them. The logical page's size must be set beforehand, as
// ReleasePageSizedFrames reads it.
void BuildLogPage(const VimaPtr& physicalPage, const VimaPtr& logicalPage, std::list<VimaPtr>& TextAreas,
                  std::list<VimaPtr>& TableAreas, std::list<VimaPtr>& PictureAreas, std::list<VimaPtr>& RunList,
                  std::list<VimaPtr>& ExtraFrames, std::list<VimaPtr>& RuleLines)
{
    TextAreas.clear();
    TableAreas.clear();
    PictureAreas.clear();
    RunList.clear();
    auto& physical = static_cast<VimaPhysPage&>(*physicalPage);
    static_cast<VimaLogPage&>(*logicalPage).m_default_TextRun = physical.m_default_LFontAttr;

    std::list<VimaPtr> frames;
    const std::vector<VimaPtr> children(physicalPage->Children().begin(), physicalPage->Children().end());
    for (const VimaPtr& child : children)
        if (child->GetType() == VN_PFRAME)
            frames.push_back(child);
        else if (child->GetType() == VN_PRULELINE)
            MakeRuleLine(child, logicalPage, RuleLines);

    // Framed objects are created on the page from the largest to the smallest, then sorted the
    // other way for nesting, which looks for an enclosing box further on in the list.
    SortByDecreasingArea(frames);
    std::list<VimaPtr> framed;
    for (const VimaPtr& frame : frames)
        framed.push_back(MakeFramedObject(frame, logicalPage));
    SortByIncreasingArea(framed);
    NestFramedObjects(framed);

    std::list<VimaPtr> ignoredZones;
    MakeAreas(physicalPage, logicalPage, framed, {TextAreas, TableAreas, PictureAreas}, RunList, ignoredZones);
    ReleasePageSizedFrames(logicalPage, ExtraFrames);
    SetAsideIgnoredZones(physicalPage, ignoredZones, RuleLines);
}

// Takes the area's shape and source image as they are at the call. Without an image the resolution
// and pixel depth are left as the new node has them.
void CreateAreaPicture(const VimaPtr& area)
{
    const VimaPtr node = area->CreateChild(VN_LPICTURE, L_NULL_ID);
    auto& picture = static_cast<VimaLPicture&>(*node);
    picture.m_shape = area->m_shape;
    picture.m_picType = 0;
    picture.m_embedded = 1;
    picture.m_appPageId = 0;
    picture.m_appZoneId = 0;
    picture.m_image = static_cast<VimaLArea&>(*area).m_srcImage;
    if (picture.m_image)
    {
        picture.m_dpi = picture.m_image->m_imgDpi;
        picture.m_pixelDepth = picture.m_image->m_imgPixelDepth;
    }
}

// Follows the first candidate that encloses the node and searches its children for a closer one;
// candidates after it are not tried. For a node inside a 20 by 20 frame that is nested in a 30 by
// 30 frame, the outer one matches first, the search among its children finds the inner one, and
// that is the result.
bool FindEnclosingFrame(const VimaPtr& node, const std::list<VimaPtr>& candidates, VimaPtr& result)
{
    if (result)
        return true;
    const _ZS_RECT box = node->m_shape.GetBoundingRect();
    for (const VimaPtr& candidate : candidates)
    {
        if (candidate->GetType() != VN_LFRAMED)
            continue;
        const _ZS_RECT frame = candidate->m_shape.GetBoundingRect();
        // A frame with exactly the node's box does not count as enclosing it, and its children are
        // not searched either.
        if (SameBox(frame, box) || !Contains(frame, box))
            continue;
        const std::list<VimaPtr> nested(candidate->Children().begin(), candidate->Children().end());
        if (!FindEnclosingFrame(node, nested, result))
            result = candidate;
        return true;
    }
    return false;
}

// Expects increasing area, so that the first enclosing box further on is also the smallest. Of
// three boxes inside one another with sides 10, 20 and 30, the first goes under the second and the
// second under the third. Only the third stays in the list, which afterwards holds just the
// outermost framed objects.
void NestFramedObjects(std::list<VimaPtr>& framed)
{
    const std::vector<VimaPtr> nodes(framed.begin(), framed.end());
    std::vector<_ZS_RECT> boxes;
    boxes.reserve(nodes.size());
    for (const VimaPtr& node : nodes)
        boxes.push_back(node->m_shape.GetBoundingRect());
    const std::vector<size_t> outer = FirstLaterEnclosingBoxes(boxes);
    framed.clear();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (outer[i] == NO_ENCLOSING_BOX)
            framed.push_back(nodes[i]);
        else
            // A mirror node has one parent: the nested framed object leaves the page for its outer framed object,
            // is saved under it, and is found again through it.
            nodes[outer[i]]->AddChild(nodes[i]);
}

// On a page of 12000 by 15000 the product is 1200 * 1500 = 1800000 and the limit a third of it,
// 600000. A frame of 9000 by 7000 gives 630000 and is released; one of 9000 by 6000 gives 540000
// and stays. Frames already in ExtraFrames are passed over.
void ReleasePageSizedFrames(const VimaPtr& logicalPage, std::list<VimaPtr>& ExtraFrames)
{
    const _ZS_SIZE size = static_cast<VimaLogPage&>(*logicalPage).m_PageSize;
    const int64_t page = (size.height / PAGE_SIZE_DIVISOR) * (size.width / PAGE_SIZE_DIVISOR);
    std::vector<VimaPtr> framed;
    CollectFramed(logicalPage, framed);
    std::vector<VimaPtr> released;
    for (const VimaPtr& frame : framed)
    {
        const _ZS_RECT box = frame->m_shape.GetBoundingRect();
        // In 64 bits: a page or a frame a million twips on each side has a product past 32 bits.
        const int64_t area = ((int64_t{box.bottom} - box.top) / PAGE_SIZE_DIVISOR) *
                             ((int64_t{box.right} - box.left) / PAGE_SIZE_DIVISOR);
        if (static_cast<double>(area) >= static_cast<double>(page) * PAGE_SIZED_SHARE &&
            std::find(ExtraFrames.begin(), ExtraFrames.end(), frame) == ExtraFrames.end())
        {
            static_cast<VimaLFramed&>(*frame).m_extra = true;
            ExtraFrames.push_back(frame);
            released.push_back(frame);
        }
    }
    // Releasing waits until all framed objects have been judged, so the tree does not change
    // during the choice. When an outer and an inner one are both released, the outer comes first
    // and moves the inner to the page, from where it is detached in its own turn.
    for (const VimaPtr& frame : released)
    {
        frame->Detach();
        // The children are copied first because AddChild takes each one away from the frame. Areas
        // among them have their frame state changed to show that they no longer lie in a frame.
        const std::vector<VimaPtr> children(frame->Children().begin(), frame->Children().end());
        for (const VimaPtr& child : children)
        {
            logicalPage->AddChild(child);
            if (child->GetType() == VN_LAREA)
                static_cast<VimaLArea&>(*child).m_frameState = AREA_RELEASED_FROM_FRAME;
        }
    }
}
