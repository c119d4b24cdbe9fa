#include "Formatter/ReadOrder/RodSaveLayout.h"

#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLColumn.h"
#include "Vima/Logical/VimaLMultiColumn.h"
#include "Vima/Logical/VimaLogPage.h"

namespace
{

bool IsAreaOfPage(const VimaPtr& node, const VimaPtr& logPage)
{
    return node && node->GetType() == VN_LAREA && node->m_Parent == logPage &&
           node->FindInParent() != logPage->EndChildren();
}

// Moves the column's areas from the page into the column, chained top to bottom; the first points back to the
// section before. Returns the column's last area when it was moved, else null.
VimaTypedPtr<VimaLArea> FillColumn(const VimaPtr& column, RODColumnRecord& record, const VimaPtr& logPage,
                                   const VimaPtr& previousSection)
{
    SortNodeListByCoord(record.m_nodes, NODE_COORD_TOP);
    VimaTypedPtr<VimaLArea> previous;
    VimaTypedPtr<VimaLArea> last;
    bool first = true;
    for (const VimaPtr& node : record.m_nodes)
    {
        last = nullptr;
        if (!IsAreaOfPage(node, logPage))
        {
            // A node that left the page breaks the chain; it restarts at the next area found.
            previous = nullptr;
            continue;
        }
        const VimaTypedPtr<VimaLArea> area(node);
        column->AddChild(area);
        area->m_prevArea = previous ? VimaPtr(previous) : (first ? previousSection : VimaPtr());
        if (previous)
            previous->m_nextArea = area;
        previous = area;
        last = area;
        first = false;
    }
    return last;
}

VimaPtr NewSection(const VimaPtr& logPage, const _ZS_RECT& r)
{
    VimaTypedPtr<VimaLMultiColumn> section(logPage->CreateChild(VN_LMULTICOLUMN, L_NULL_ID));
    section->m_origShape.SetRect(r.left, r.top, r.right, r.bottom);
    section->m_shape.SetRect(r.left, r.top, r.right, r.bottom);
    return section;
}

VimaPtr NewColumn(const VimaPtr& section, const _ZS_RECT& r)
{
    VimaTypedPtr<VimaLColumn> column(section->CreateChild(VN_LCOLUMN, L_NULL_ID));
    column->m_shape.SetRect(r.left, r.top, r.right, r.bottom);
    column->m_origShape = column->m_shape;
    return column;
}

// The page's side margins are those of the section; its top and bottom margins are none.
void TakeSideMargins(VimaLogPage& page, const _ZS_RECT& section, const _ZS_RECT& pageRect)
{
    page.m_Margin.top = 0;
    page.m_Margin.bottom = 0;
    page.m_Margin.left = section.left;
    page.m_Margin.right = pageRect.right - section.right;
}

} // namespace

int SaveToVima(RODColumnGroupList& groups, std::list<VimaPtr>& nodes, const VimaPtr& logPage, const _ZS_RECT& pageRect)
{
    SortByCoord(groups, NODE_COORD_TOP);
    const VimaTypedPtr<VimaLogPage> page(logPage);
    std::list<VimaTypedPtr<VimaLArea>> openEnds;
    VimaPtr previousSection;
    for (const auto& group : groups)
    {
        const VimaPtr section = NewSection(logPage, group->m_rect);
        if (page)
            TakeSideMargins(*page, group->m_rect, pageRect);
        // The flows that ended in the section before go on into this one.
        for (const auto& end : openEnds)
            end->m_nextArea = section;
        openEnds.clear();
        SortByCoord(group->m_members, NODE_COORD_LEFT);
        for (RODColumnRecord* member : group->m_members)
        {
            const auto last = FillColumn(NewColumn(section, member->m_rect), *member, logPage, previousSection);
            if (last && !last->m_nextArea)
                openEnds.push_back(last);
        }
        UpdateMultiColumnShape(section, false);
        previousSection = section;
    }
    groups.clear();
    nodes.clear();
    return 1;
}
