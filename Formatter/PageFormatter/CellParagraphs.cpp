// The paragraphs of table cells.
#include "Formatter/PageFormatter/CellParagraphs.h"

#include "Formatter/PageFormatter/AreaParagraphFormats.h"
#include "Formatter/PageFormatter/CellAlignment.h"
#include "Formatter/PageFormatter/ParagraphBuilding.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Formatter/PageFormatter/TextPassHelpers.h"

using namespace pftext;

// Rebuilds each cell in place: its children are taken out, every text line AddLine accepts gets a
// paragraph of its own, and a temporary block carries these through the area formatter before they
// return to the cell. Three accepted lines thus enter the formatter as three paragraphs.
void BuildCellParagraphs(const VimaPtr& table, const VimaPtr& defrun)
{
    for (const VimaPtr& cell : ChildrenOf(table))
    {
        if (!IsType(cell, VN_LCELL))
            continue;
        const FmtAreaPtr block = NewFmtArea();
        block->m_Type = L_AREA_TEXT;
        block->m_shape = cell->m_shape;
        block->m_OShape = cell->m_shape;
        std::list<VimaPtr> blocks{block};
        const auto children = ChildrenOf(cell);
        // The cell is emptied first, so the loop runs over the list fetched before; children that
        // are not text lines do not come back.
        cell->RemoveAllChildren();
        for (const VimaPtr& child : children)
        {
            auto* line = FmtCast<FmtTextLine>(child);
            if (!line)
                continue;
            ComputeExpansion(*line, defrun);
            const VimaPtr node = MakeNode<FmtPara>();
            auto& para = static_cast<FmtPara&>(*node);
            line->m_breakBefore = false;
            if (!AddLine(para, child))
                continue;
            block->AddChild(node);
            ComputeExpansion(para, defrun);
            FindDecimalPoint(para);
        }
        FormatAreaListParagraphs(blocks, false, defrun, false);
        // The block's children are read again here, so the cell receives the paragraphs as the
        // formatter left them.
        for (const VimaPtr& para : ChildrenOf(block))
            cell->AddChild(para);
        block->RemoveAllChildren();
    }
}

void FindTablePara(std::list<VimaPtr>& TableAreas, VimaPtr& defrun)
{
    try
    {
        for (const VimaPtr& area : AreasOf(TableAreas))
            for (const VimaPtr& table : ChildrenOf(area))
            {
                if (!IsType(table, VN_LTABLE))
                    continue;
                // Alignment compares cells down a column, so all cells of the table need their
                // paragraphs first; if building throws, this table's alignment is skipped.
                try
                {
                    BuildCellParagraphs(table, defrun);
                    AlignCellParagraphs(table);
                }
                catch (...)
                {
                    // A table that fails keeps what was done; the next one is taken.
                }
            }
    }
    catch (...)
    {
    }
}
