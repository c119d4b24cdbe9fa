// A shape cut out of the logical objects: a check pass that changes nothing and an apply pass. The paragraphs,
// lines and pictures it reaches give it up, containers shrink to their children, and the areas it reaches give up
// their emptied margins and are formatted anew from the letters they keep.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"

#include "Formatter/RTPageFormatter/RTAreaLetters.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLPicture.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <vector>

namespace
{

// A node reached by a cut that holds a real shape: some rectangle, and a bounding rectangle off the origin.
bool HasRealShape(const VimaNode& node)
{
    const _ZS_RECT b = node.m_shape.GetBoundingRect();
    return node.m_shape.Count() > 0 && (b.left > 0 || b.top > 0 || b.right > 0 || b.bottom > 0);
}

bool ZoneOverlaps(const VimaLArea& area, const VimaShape& shape)
{
    return area.m_zone && area.m_zone->m_shape.Intersect(shape, true);
}

// Whether every rectangle of the shape can be cut out of a copy of the node's shape without splitting it.
bool GivesUpConnected(const VimaNode& node, const VimaShape& shape)
{
    VimaShape copy = node.m_shape;
    return std::all_of(shape.Rects().begin(), shape.Rects().end(),
                       [&](const _ZS_RECT& r) { return copy.SubRect(r, true); });
}

bool MeetsWithArea(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.top, b.top) < std::min(a.bottom, b.bottom) &&
           std::max(a.left, b.left) < std::min(a.right, b.right);
}

// The shape without the band: each rectangle reaching into it keeps its strips above and below at full width and
// its pieces left and right of the band. Whether any rectangle was cut.
bool CutBand(VimaShape& shape, const _ZS_RECT& band)
{
    CRectRegion region;
    bool cut = false;
    for (const _ZS_RECT& q : shape.Rects())
    {
        if (!MeetsWithArea(q, band))
        {
            region.AddRect(q, false, true);
            continue;
        }
        cut = true;
        const int32_t top = std::max(q.top, band.top);
        const int32_t bottom = std::min(q.bottom, band.bottom);
        if (q.top < band.top)
            region.AddRect(MakeRect(q.left, q.top, q.right, band.top), false, true);
        if (q.bottom > band.bottom)
            region.AddRect(MakeRect(q.left, band.bottom, q.right, q.bottom), false, true);
        if (q.left < band.left)
            region.AddRect(MakeRect(q.left, top, band.left, bottom), false, true);
        if (q.right > band.right)
            region.AddRect(MakeRect(band.right, top, q.right, bottom), false, true);
    }
    if (cut)
        region.GetShape(shape);
    return cut;
}

// The one rectangle over the children's bounding rectangles; (-1, -1, -1, -1) without children. A child without
// a place of its own, such as a rule line, which is its two end points, does not stretch it to the page's corner.
VimaShape ChildrenBox(const VimaNode& node)
{
    VimaShape box;
    for (const VimaPtr& child : node.Children())
        if (HasRealShape(*child))
            box.AddRect(child->m_shape.GetBoundingRect());
    const _ZS_RECT b = box.GetBoundingRect();
    box.SetRect(b.left, b.top, b.right, b.bottom);
    return box;
}

} // namespace

// ---- Cutting a shape out of the logical objects -------------------------------------------------------------------

bool CRTPageFormatter::RemoveShapeFromNodes(const std::list<VimaPtr>& nodes, const VimaShape& shape, bool checkOnly)
{
    for (const VimaPtr& node : nodes)
        if (!RemoveShapeFromObjs(node, &shape, checkOnly) && checkOnly)
            return false;
    return true;
}

bool CRTPageFormatter::RemoveShapeFromObjs(const VimaPtr& node, const VimaShape* shape, bool checkOnly)
{
    if (!node || !shape)
        return true;
    if (!node->m_shape.Intersect(*shape, true) && HasRealShape(*node))
        return true;
    switch (node->GetType())
    {
    case VN_NODE:
    case VN_PFONT:
    case VN_LPARASTYLE:
    case VN_LCHARSTYLE:
    case VN_LARTICLE:
    case VN_LGROUP:
    case VN_LFONT:
    case VN_LFIELDCODE:
    case VN_LCROSSREF:
        return true;
    case VN_LAREA:
        // An area keeps what lies on its own zone: the shape is not taken from it.
        if (ZoneOverlaps(*VimaTypedPtr<VimaLArea>(node), *shape))
            return false;
        break;
    case VN_LPARA:
    case VN_LTEXTLINE:
    case VN_LRULELINE:
        if (checkOnly && !GivesUpConnected(*node, *shape))
            return false;
        break;
    case VN_LTABLE:
    case VN_LCELL:
        if (checkOnly && node->m_shape.Intersect(*shape, true))
            return false;
        break;
    case VN_LFRAMED:
        if (checkOnly && !VimaTypedPtr<VimaLFramed>(node)->m_extra)
            return false;
        break;
    default:
        break;
    }
    const std::list<VimaPtr> children(node->Children().begin(), node->Children().end());
    if (!RemoveShapeFromNodes(children, *shape, checkOnly))
        return false;
    if (checkOnly)
        return true;
    switch (node->GetType())
    {
    case VN_LPARA:
    case VN_LPICTURE:
    case VN_LTEXTLINE:
    {
        m_undoList.PushReplaceObject().Set(node);
        // A cut that would split the object leaves it whole.
        SubtractShape(node->m_shape, *shape, true);
        node->WriteAttributes();
        AddModification(node, MI_ModifyObject, true);
        break;
    }
    case VN_LAREA:
        ReformatArea(node, shape);
        break;
    case VN_LCOLUMN:
    case VN_LMULTICOLUMN:
        m_undoList.PushReplaceObject().Set(node);
        node->m_shape = ChildrenBox(*node);
        node->WriteAttributes();
        AddModification(node, MI_ModifyObject, true);
        break;
    default:
        break;
    }
    return true;
}

// ---- Re-formatting an area that gave up a shape -------------------------------------------------------------------

void CRTPageFormatter::ReformatArea(const VimaPtr& node, const VimaShape* shape)
{
    const VimaTypedPtr<VimaLArea> area(node);
    if (!area || !shape)
        return;
    // The area's own attributes are recorded too, so that undo gives it its shape back.
    m_undoList.PushReplaceObject().Set(area);
    const bool trimmed = TrimMargins(area, *shape);
    if (!area->m_shape.Intersect(*shape, true))
    {
        if (trimmed)
        {
            area->WriteAttributes();
            AddModification(area, MI_ModifyObject, true);
        }
        return;
    }
    CutShapeOutOfArea(area, *shape);
    if (area->m_Type == L_AREA_PICTURE)
        return CutPicture(area, *shape);
    CollectAndFormatAgain(area, *shape);
}

bool CRTPageFormatter::TrimMargins(const VimaTypedPtr<VimaLArea>& area, const VimaShape& shape)
{
    const _ZS_RECT s = shape.GetBoundingRect();
    VimaShape content;
    area->GetChildrenShape(content);
    const _ZS_RECT c = content.GetBoundingRect();

    // The two margins are not one step with a side: the top band is taken rectangle by rectangle, each keeping its
    // pieces beside the band, while the bottom band is cut as the shape's own cuts are, after the top one.
    int32_t topShift = 0;
    _ZS_RECT a = area->m_shape.GetBoundingRect();
    std::optional<_ZS_RECT> top;
    if (c.top >= s.bottom)
        top = MakeRect(a.left, a.top, a.right, c.top); // the shape lies wholly above the content
    else if (s.top <= c.top)
        top = MakeRect(a.left, a.top, a.right, s.top); // the shape covers the content's top edge
    if (top && top->top < top->bottom)
    {
        topShift = top->top - top->bottom;
        CutBand(area->m_shape, *top);
    }

    int32_t bottomShift = 0;
    a = area->m_shape.GetBoundingRect();
    std::optional<_ZS_RECT> bottom;
    if (s.top >= c.bottom)
        bottom = MakeRect(a.left, c.bottom, a.right, a.bottom); // the shape lies wholly below the content
    else if (c.bottom <= s.bottom)
        bottom = MakeRect(a.left, s.bottom, a.right, a.bottom); // the shape covers the content's bottom edge
    if (bottom && bottom->top < bottom->bottom)
    {
        bottomShift = bottom->top - bottom->bottom;
        area->m_shape.SubRect(*bottom, false);
    }

    if (topShift != 0 || bottomShift != 0)
        MoveLostSpace(area, topShift, bottomShift);
    return topShift != 0 || bottomShift != 0;
}

// The height an area lost at its top and bottom comes off the spacing of its first and last object.
void CRTPageFormatter::MoveLostSpace(const VimaTypedPtr<VimaLArea>& area, int32_t topShift, int32_t bottomShift)
{
    std::vector<VimaPtr> touched;
    const auto record = [&](const VimaPtr& child)
    {
        if (child && IsAreaContent(child->GetType()) &&
            std::find(touched.begin(), touched.end(), child) == touched.end())
        {
            m_undoList.PushReplaceObject().Set(child);
            touched.push_back(child);
        }
    };
    if (!area->Children().empty())
    {
        if (topShift != 0)
            record(area->Children().front());
        if (bottomShift != 0)
            record(area->Children().back());
    }
    std::list<VimaPtr> changed;
    area->AddSpaceBeforeFirst(topShift, changed);
    area->AddSpaceAfterLast(bottomShift, changed);
    for (const VimaPtr& child : changed)
    {
        AddModification(child, MI_ModifyObject, true);
        child->WriteAttributes();
    }
}

void CRTPageFormatter::CutShapeOutOfArea(const VimaTypedPtr<VimaLArea>& area, const VimaShape& shape)
{
    for (const _ZS_RECT& r : shape.Rects())
        area->m_shape.SubRect(r, false);
    const _ZS_RECT s = shape.GetBoundingRect();
    // Of the pieces beside the cut, those that reach into its height stay only over the area's own zone.
    CRectRegion region;
    for (const _ZS_RECT& q : area->m_shape.Rects())
    {
        const bool clear = q.bottom <= s.top || q.top >= s.bottom;
        VimaShape zone = area->m_zone ? area->m_zone->m_shape : VimaShape();
        if (clear || (area->m_zone && IntersectRect(zone, q, true)))
            region.AddRect(q, false, true);
    }
    region.GetShape(area->m_shape);
    if (region.Count() == 0)
        area->m_shape.Clear();
    area->WriteAttributes();
    AddModification(area, MI_ModifyObject, true);
}

void CRTPageFormatter::CutPicture(const VimaTypedPtr<VimaLArea>& area, const VimaShape& shape)
{
    AddModification(area, MI_ModifyObject, true);
    const VimaTypedPtr<VimaLPicture> picture(area->FindDescendantOfType(VN_LPICTURE));
    if (picture)
    {
        AddModification(picture, MI_ModifyObject, true);
        m_undoList.PushReplaceObject().Set(picture);
        SubtractShape(picture->m_shape, shape, true);
        SubtractShape(picture->m_imageShape, shape, true);
        picture->m_leftIndent = 0;
        picture->m_rightIndent = 0;
        picture->m_spaceBefore = 0;
        picture->m_spaceAfter = 0;
        picture->WriteAttributes();
        area->m_shape = picture->m_shape;
    }
    area->WriteAttributes();
}

void CRTPageFormatter::CollectAndFormatAgain(const VimaTypedPtr<VimaLArea>& area, const VimaShape& shape)
{
    area->m_Range = {-1, -1};
    _ZS_RANGE range{-1, -1};
    area->UpdateRange(&range, true);
    area->m_letters.Clear();
    if (range.low != -1 && range.high != -1)
        CopyRange(m_physPage->m_letterArray, range, area->m_letters);
    CheckLetterRange(range);
    RemoveLettersInShape(area->m_letters, shape);

    const VimaTypedPtr<VimaLGroup> areaGroup = GroupListingArea(area).group;
    EmptyAreaGroup(areaGroup);

    RemoveChildren(area);
    RemoveBlankLines(area->m_letters, true);
    if (area->m_letters.Empty())
    {
        RT_LOG(Log(), RTLogKind::Error) << "No Recognized chars";
        return;
    }
    area->m_Range = {0, area->m_letters.NumberOfLetters()};
    const VimaPtr textRun = RunAreaFormatter(area);
    // The new fonts join the page's first, so that the rebuilt text names stored fonts.
    MergeAreaFonts(area, textRun);
    RebuildAreaText(area, textRun, VimaPtr());

    SaveUnderParent(area);
    ReadContentBack(*area);
    RecordNewContent(area);
    FillAreaGroup(areaGroup, area);
    m_physPage->WriteAttributes();
    AddModification(m_physPage, MI_ModifyObject, true);
    AddModification(areaGroup, MI_ModifyObject, true);
    AddModification(area, MI_ModifyObject, true);
}
