// Giving picture areas a place in the page's column structure: the largest picture of each group standing in a
// gap between sections becomes a section of its own, and a picture inside a column's band joins that column
// when the column's children then stay cleanly stacked.
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Logical/VimaLArea.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{

bool IsPicture(const VimaPtr& node)
{
    const VimaTypedPtr<VimaLArea> area(node);
    return area && area->m_Type == L_AREA_PICTURE;
}

// The sum of the picture's rectangle areas, each taken in 64 bits.
double PictureSize(const VimaPtr& picture)
{
    double size = 0.0;
    for (const _ZS_RECT& r : picture->m_shape.Rects())
        if (r.right > r.left && r.bottom > r.top)
            size += static_cast<double>(RectArea64(r));
    return size;
}

void CollectPicturesAndSections(const VimaNode& page, std::list<VimaPtr>& pictures, std::list<VimaPtr>& sections)
{
    for (const VimaPtr& child : page.Children())
    {
        if (IsPicture(child))
            pictures.push_back(child);
        else if (child && child->GetType() == VN_LMULTICOLUMN)
            sections.push_back(child);
    }
}

void MakeSectionOf(VimaNode& page, const VimaPtr& picture)
{
    const VimaPtr section = page.CreateChild(VN_LMULTICOLUMN, L_NULL_ID);
    const VimaPtr column = section->CreateChild(VN_LCOLUMN, L_NULL_ID);
    // Moving the picture takes it off the page and gives it the column as parent.
    column->AddChild(picture);
    UpdateMultiColumnShape(section, false);
}

// Splits the run into groups of vertically overlapping pictures; the largest of each (the first of equals, never
// one of size 0) becomes a section.
void TurnGroupsIntoSections(VimaNode& page, const std::vector<VimaPtr>& run)
{
    size_t i = 0;
    while (i < run.size())
    {
        int32_t runningBottom = RodBox(run[i]).bottom;
        VimaPtr chosen;
        double chosenSize = 0.0;
        size_t j = i;
        for (; j < run.size() && (j == i || RodBox(run[j]).top < runningBottom); ++j)
        {
            runningBottom = std::max(runningBottom, RodBox(run[j]).bottom);
            if (const double size = PictureSize(run[j]); size > chosenSize)
                chosen = run[j], chosenSize = size;
        }
        if (chosen)
            MakeSectionOf(page, chosen);
        i = j;
    }
}

// Whether each node starts strictly below the previous one's bottom.
bool IsStrictlyStacked(const std::list<VimaPtr>& nodes)
{
    for (auto it = nodes.begin(); it != nodes.end(); ++it)
        if (it != nodes.begin() && !(RodBox(*std::prev(it)).bottom < RodBox(*it).top))
            return false;
    return true;
}

bool IsNonTextArea(const VimaPtr& node)
{
    const VimaTypedPtr<VimaLArea> area(node);
    return area && area->m_Type != L_AREA_TEXT;
}

// Puts the picture into the planned child list of the column, before the first child that starts lower, or at
// the end when it lies wholly below the column and inside the section. A picture placed in a frame is not put
// next to a table or picture area.
bool InsertPictureIntoColumn(const VimaPtr& picture, std::list<VimaPtr>& planned, const _ZS_RECT& column,
                             const _ZS_RECT& section)
{
    const _ZS_RECT p = RodBox(picture);
    const auto c =
        std::find_if(planned.begin(), planned.end(), [&](const VimaPtr& n) { return p.top < RodBox(n).top; });
    if (c == planned.end())
    {
        if (p.top > column.bottom && p.bottom <= section.bottom)
        {
            planned.push_back(picture);
            return true;
        }
        return false;
    }
    if (VimaTypedPtr<VimaLArea>(picture)->m_frameState == AREA_PLACED_IN_FRAME)
    {
        const bool tableOrPictureBefore = c != planned.begin() && IsNonTextArea(*std::prev(c));
        const bool tableOrPictureAfter = std::next(c) != planned.end() && IsNonTextArea(*std::next(c));
        if (tableOrPictureBefore || tableOrPictureAfter)
            return false;
    }
    planned.insert(c, picture);
    return true;
}

bool InsideBand(const _ZS_RECT& p, const _ZS_RECT& column, const _ZS_RECT& section)
{
    return p.left >= column.left && p.right <= column.right && p.top >= section.top && p.bottom <= section.bottom;
}

// Moves the planned pictures into the column, last first, so that each goes before a child already there.
void CommitPlan(VimaNode& page, const VimaPtr& column, const std::list<VimaPtr>& planned,
                const std::vector<VimaPtr>& moved)
{
    VimaPtr following;
    for (const VimaPtr& node : std::vector<VimaPtr>(planned.rbegin(), planned.rend()))
    {
        if (std::find(moved.begin(), moved.end(), node) != moved.end())
        {
            // Only the picture leaves the page: a framed object it belongs to stays, without it.
            page.RemoveChild(node);
            if (following)
                column->InsertChildBefore(following, node);
            else
                column->AddChild(node);
        }
        following = node;
    }
}

void PicturesIntoColumn(VimaNode& page, const VimaPtr& section, const VimaPtr& column, std::list<VimaPtr>& pictures)
{
    std::list<VimaPtr> planned = column->CopyOfChildren();
    std::vector<VimaPtr> moved;
    const _ZS_RECT c = RodBox(column);
    const _ZS_RECT m = RodBox(section);
    for (auto it = pictures.begin(); it != pictures.end();)
    {
        if (InsideBand(RodBox(*it), c, m) && InsertPictureIntoColumn(*it, planned, c, m))
        {
            moved.push_back(*it);
            it = pictures.erase(it);
        }
        else
            ++it;
    }
    // A column that would not stay cleanly stacked keeps its children; its pictures stay where they are.
    if (!moved.empty() && IsStrictlyStacked(planned))
        CommitPlan(page, column, planned, moved);
}

// The pictures from the cursor on that end above top, those that start below lastBottom kept; the cursor moves
// past all of them.
std::vector<VimaPtr> PicturesInGap(const std::vector<VimaPtr>& pictures, size_t& cursor, int64_t lastBottom,
                                   int32_t top)
{
    std::vector<VimaPtr> run;
    for (; cursor < pictures.size() && RodBox(pictures[cursor]).bottom < top; ++cursor)
        if (RodBox(pictures[cursor]).top > lastBottom)
            run.push_back(pictures[cursor]);
    return run;
}

// The pictures from the cursor on that start at or below floor; the cursor moves to the end.
std::vector<VimaPtr> PicturesBelow(const std::vector<VimaPtr>& pictures, size_t& cursor, int32_t floor)
{
    std::vector<VimaPtr> run;
    for (; cursor < pictures.size(); ++cursor)
        if (RodBox(pictures[cursor]).top >= floor)
            run.push_back(pictures[cursor]);
    return run;
}

} // namespace

void TurnGraphicsIntoMC(VimaPtr& logPage)
{
    if (!logPage)
        return;
    std::list<VimaPtr> pictureList;
    std::list<VimaPtr> sectionList;
    CollectPicturesAndSections(*logPage, pictureList, sectionList);
    SortNodeListByCoord(pictureList, NODE_COORD_TOP);
    SortNodeListByCoord(sectionList, NODE_COORD_TOP);
    const std::vector<VimaPtr> pictures(pictureList.begin(), pictureList.end());
    const std::vector<VimaPtr> sections(sectionList.begin(), sectionList.end());
    // The pictures of the gap above each section, then those below the last section.
    size_t cursor = 0;
    int64_t lastBottom = -1;
    for (size_t next = 0; next < sections.size() && cursor < pictures.size(); ++next)
    {
        TurnGroupsIntoSections(*logPage, PicturesInGap(pictures, cursor, lastBottom, RodBox(sections[next]).top));
        lastBottom = std::max<int64_t>(lastBottom, RodBox(sections[next]).bottom);
    }
    if (cursor < pictures.size())
        TurnGroupsIntoSections(*logPage,
                               PicturesBelow(pictures, cursor, sections.empty() ? 0 : RodBox(sections.back()).bottom));
}

void PicturesToColumn(VimaPtr& logPage)
{
    if (!logPage)
        return;
    std::list<VimaPtr> pictures;
    std::list<VimaPtr> sections;
    CollectPicturesAndSections(*logPage, pictures, sections);
    for (const VimaPtr& section : sections)
    {
        for (const VimaPtr& column : section->CopyOfChildren())
            if (column && column->GetType() == VN_LCOLUMN)
                PicturesIntoColumn(*logPage, section, column, pictures);
        UpdateMultiColumnShape(section, false);
    }
}
