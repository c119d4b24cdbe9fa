// A table zone whose grid changed in the store: the zone's physical table is read again, the area's text is
// poured into the new cells by position, and the table area is built and formatted anew. The text is poured
// before the old logical table goes, so a grid that takes no text is refused with the area as it was.
#include "Formatter/RTPageFormatter/RTGuarded.h"

#include "Formatter/PageFormatter/LogicalTable.h"
#include "Formatter/RTPageFormatter/RTChangeCollector.h"
#include "Formatter/RTPageFormatter/RTLetterRuns.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Physical/VimaPTable.h"
#include "Vima/Physical/VimaPZone.h"

#include <vector>

namespace
{

// The grid lines of the table: each row's top and each column's left, and the far edges.
struct GridLines
{
    std::vector<int32_t> rows;
    std::vector<int32_t> cols;
};

GridLines LinesOf(const VimaPTable& table)
{
    const _ZS_RECT box = table.m_shape.GetBoundingRect();
    GridLines lines;
    lines.rows.push_back(box.top);
    for (int32_t r = 0; r < table.m_grid.m_rows && r < static_cast<int32_t>(table.m_grid.m_rowHeights.size()); ++r)
        lines.rows.push_back(lines.rows.back() + table.m_grid.m_rowHeights[static_cast<size_t>(r)]);
    lines.cols.push_back(box.left);
    for (int32_t c = 0; c < table.m_grid.m_cols && c < static_cast<int32_t>(table.m_grid.m_colWidths.size()); ++c)
        lines.cols.push_back(lines.cols.back() + table.m_grid.m_colWidths[static_cast<size_t>(c)]);
    return lines;
}

// Which letters each cell takes. A letter lies in the cell that holds at least half of it, the first such cell
// when it lies half in each of two. One that lies at least half inside the table, but cut by grid lines so that no
// cell holds half of it (at a corner of four cells), goes to the cell holding most of it. So every letter of the
// table is poured once.
std::vector<std::vector<bool>> LettersOfCells(const LetterArray& letters, L_COUNTRANGE range,
                                              const std::vector<_ZS_RECT>& cells)
{
    constexpr double HALF = 0.5;
    const auto count = static_cast<size_t>(letters.NumberOfLetters());
    std::vector<std::vector<bool>> chosen(cells.size(), std::vector<bool>(count));
    if (range.low < 0 || range.high < range.low)
        return chosen;
    for (auto k = static_cast<size_t>(range.low); k < count; ++k)
    {
        size_t best = cells.size();
        double bestShare = 0.0;
        double inTable = 0.0;
        for (size_t cell = 0; cell < cells.size(); ++cell)
        {
            const double share = LetterShareInside(letters[static_cast<int32_t>(k)], cells[cell]);
            inTable += share;
            if (share > bestShare)
            {
                best = cell;
                bestShare = share;
            }
        }
        if (best < cells.size() && inTable >= HALF)
            chosen[best][k] = true;
    }
    return chosen;
}

bool InGrid(const _ZS_RANGE& range, size_t lineCount)
{
    return range.low >= 0 && range.low <= range.high && static_cast<size_t>(range.high) + 1 < lineCount;
}

// Whether every cell of the table lies inside its grid.
bool CellsInGrid(const VimaPtr& table)
{
    const VimaTypedPtr<VimaPTable> grid(table);
    if (!grid)
        return false;
    const GridLines lines = LinesOf(*grid);
    std::list<VimaPtr> cells;
    table->CollectOfType(VN_PCELL, cells);
    return std::all_of(cells.begin(), cells.end(),
                       [&](const VimaPtr& node)
                       {
                           const VimaTypedPtr<VimaPCell> cell(node);
                           return InGrid(cell->m_rowRange, lines.rows.size()) &&
                                  InGrid(cell->m_colRange, lines.cols.size());
                       });
}

_ZS_RECT CellRect(const VimaPCell& cell, const GridLines& lines)
{
    return MakeRect(lines.cols[static_cast<size_t>(cell.m_colRange.low)],
                    lines.rows[static_cast<size_t>(cell.m_rowRange.low)],
                    lines.cols[static_cast<size_t>(cell.m_colRange.high) + 1],
                    lines.rows[static_cast<size_t>(cell.m_rowRange.high) + 1]);
}

} // namespace

void CRTPageFormatter::ChangeTableGrids(_ZS_OBJID zoneId)
{
    Guarded("CRTPageFormatter::ChangeTableGrids",
            [&]
            {
                const VimaTypedPtr<VimaPZone> zone = FindZone(zoneId);
                if (!zone)
                    CRTLogRecord(Log(), RTLogKind::FailedCheck, __FILE__, __LINE__) << "Exp.: zone != NULL";
                const VimaTypedPtr<VimaLArea> area(zone ? zone->m_pArea : VimaPtr());
                _ZS_OBJID storedTable{};
                if (zone)
                    L_PZGetPTableId(zone->m_ownID, &storedTable);
                // Nothing changes for a zone that is not a table with an area, content and a grid in the store.
                if (!zone || zone->m_zoneType != L_ZT_TABLE || !area || area->Children().empty() ||
                    IsNullId(storedTable))
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjType\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                    return;
                }

                if (const VimaPtr old = zone->FindChildByType(VN_PTABLE))
                {
                    AddModification(old, MI_DeleteObject, true);
                    SendOpenObject(old, true);
                    m_undoList.PushDeleteObject().Set(old, zone, ChildPredecessor(old));
                    old->Detach();
                    old->ClearObjectIds();
                }
                CRTUndoModifyObject& zoneEntry = m_undoList.PushModifyObject();
                zoneEntry.Set(zone);
                zone->Load(nullptr);
                if (zone->m_shape.Count() == 0)
                    zone->m_shape.AddRect(zone->m_shape.GetBoundingRect());
                zone->WriteAttributes();
                zoneEntry.SetAfter(zone);
                const VimaPtr table = zone->FindChildByType(VN_PTABLE);
                if (table)
                {
                    AddModification(table, MI_NewObject, true);
                    m_undoList.PushNewObject().Set(table, zone, ChildPredecessor(table));
                }
                AddModification(zone, MI_ModifyObject, true);
                if (!table || !CellsInGrid(table))
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjType\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                    return;
                }

                area->m_Range = {-1, -1};
                _ZS_RANGE oldRange{-1, -1};
                area->UpdateRange(&oldRange, true);
                if (!PourIntoCells(area, table, oldRange))
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"No Recognized chars\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                    return;
                }
                RebuildTableArea(area, table);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

// The area's letters of the old range, cell after cell; each cell's lines top to bottom and each line's runs left
// to right, blank lines left out. Whether any letter was poured.
bool CRTPageFormatter::PourIntoCells(const VimaTypedPtr<VimaLArea>& area, const VimaPtr& table, L_COUNTRANGE oldRange)
{
    area->m_letters.Clear();
    const GridLines lines = LinesOf(*VimaTypedPtr<VimaPTable>(table));
    std::list<VimaPtr> cells;
    table->CollectOfType(VN_PCELL, cells);
    std::vector<_ZS_RECT> rects;
    for (const VimaPtr& node : cells)
        rects.push_back(CellRect(*VimaTypedPtr<VimaPCell>(node), lines));
    const std::vector<std::vector<bool>> poured = LettersOfCells(m_physPage->m_letterArray, oldRange, rects);
    for (size_t cell = 0; cell < rects.size(); ++cell)
    {
        CRTLetterRuns runs(m_physPage->m_letterArray);
        runs.BuildOfLetters(oldRange, poured[cell]);
        auto first = runs.m_runs.begin();
        while (first != runs.m_runs.end())
        {
            auto last = first;
            auto next = std::next(first);
            // A run joins the line while it overlaps none of the line's runs and does not start below its last.
            while (next != runs.m_runs.end() && !CRTLetterRuns::OverlapsGroup(first, last, *next) &&
                   last->m_rect.bottom >= next->m_rect.top)
                last = next++;
            CRTLetterRuns::SortGroupByLeft(first, last);
            runs.CopyGroup(first, last, area->m_letters);
            first = std::next(last);
        }
    }
    CheckLetterRange(oldRange);
    RemoveBlankLines(area->m_letters, true);
    return !area->m_letters.Empty();
}

// The old logical table goes and a new one is built from the grid and formatted from the poured letters. Should
// the formatter fail, everything the command recorded so far is taken back and the command answers 40.
void CRTPageFormatter::RebuildTableArea(const VimaTypedPtr<VimaLArea>& area, const VimaPtr& table)
{
    const VimaTypedPtr<VimaLGroup> areaGroup = GroupListingArea(area).group;
    EmptyAreaGroup(areaGroup);

    CRTUndoModifyObject& areaEntry = m_undoList.PushModifyObject();
    areaEntry.Set(area);
    // The old logical table goes whole, with the paragraphs beside it.
    RemoveChildren(area);
    for (const VimaPtr& child : std::vector<VimaPtr>(area->Children().begin(), area->Children().end()))
        child->Detach();

    area->m_Range = {0, area->m_letters.NumberOfLetters()};
    BuildLogTable(table, area);
    VimaPtr textRun;
    try
    {
        textRun = RunAreaFormatter(area);
    }
    catch (...)
    {
        m_undoList.TakeBackOpenStep();
        throw;
    }
    MergeAreaFonts(area, textRun);
    RebuildAreaText(area, textRun, VimaPtr());
    m_physPage->WriteAttributes();
    AddModification(m_physPage, MI_ModifyObject, true);
    SaveFormattedArea(area);
    if (const VimaPtr newTable = area->FindDescendantOfType(VN_LTABLE))
        AddModification(newTable, MI_NewObject, true);
    RecordNewContent(area);
    areaEntry.SetAfter(area);
    AddModification(area, MI_ModifyObject, true);
    FillAreaGroup(areaGroup, area);
    AddModification(areaGroup, MI_ModifyObject, true);
}
