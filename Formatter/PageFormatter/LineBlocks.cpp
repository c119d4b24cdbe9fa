// Phases that measure the lines and cut text areas into blocks by line height and line spacing.
#include "Formatter/PageFormatter/LineBlocks.h"

#include "Formatter/PageFormatter/IntStatistics.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Formatter/PageFormatter/TextPassHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <span>

using namespace pftext;

namespace
{
// A line taller than this always starts a block (unless it is beside a drop cap), page units.
constexpr int32_t TALL_LINE = 400;
// Cell heights that differ by this many percent start a block.
constexpr int32_t HEIGHT_CHANGE_PERCENT = 16;
// Baseline distances are counted in steps of this many page units.
constexpr int32_t SPACING_STEP = 12;
// Distances of a block are repaired only when it has more than this many.
constexpr size_t REPAIR_MIN_DISTANCES = 6;
// The smallest distance counts as the usual one when within this of the most frequent, page units.
constexpr int32_t SPACING_AGREES = 36;
// A block whose spacing would be smaller has none, page units.
constexpr int32_t SMALLEST_SPACING = 36;
// A baseline distance off the block's spacing by this much or more breaks a regular run, page units.
constexpr int32_t IRREGULAR_SPACING = 48;

VimaLArea& AsArea(const VimaPtr& node)
{
    return static_cast<VimaLArea&>(*node);
}

void MarkHeightBreaks(const VimaPtr& area)
{
    const FmtTextLine* prev = nullptr;
    for (FmtTextLine* line : ChildLines(area))
    {
        if (!line->m_nearDropCap &&
            (line->m_CellHeight > TALL_LINE ||
             (prev && PercentDifference(prev->m_CellHeight, line->m_CellHeight) >= HEIGHT_CHANGE_PERCENT)))
            line->m_breakBefore = true;
        prev = line;
    }
}

// The i-th text line, counting direct text-line children and the lines inside paragraph children.
std::vector<FmtTextLine*> CountedLines(const std::list<VimaPtr>& nodes)
{
    std::vector<FmtTextLine*> lines;
    for (const VimaPtr& node : nodes)
    {
        if (auto* line = FmtCast<FmtTextLine>(node))
            lines.push_back(line);
        else if (IsType(node, VN_LPARA))
            for (FmtTextLine* inner : ChildLines(node))
                lines.push_back(inner);
    }
    return lines;
}

void RepairMisplacedBaselines(std::vector<int32_t>& d, int32_t m, const std::list<VimaPtr>& nodes)
{
    if (d.size() <= REPAIR_MIN_DISTANCES)
        return;
    std::vector<FmtTextLine*> lines;
    bool counted = false;
    for (size_t i = 1; i < d.size(); ++i)
    {
        if (std::abs(d[i - 1] - m) > SPACING_STEP && std::abs(d[i] - m) > SPACING_STEP &&
            std::abs(d[i - 1] + d[i] - 2 * m) < m / 3)
        {
            d[i - 1] = d[i] = m;
            if (!counted)
            {
                lines = CountedLines(nodes);
                counted = true;
            }
            if (i < lines.size())
                lines[i]->m_BaseLine = lines[i - 1]->m_BaseLine + m;
        }
    }
}

int32_t MixedSpacing(const std::vector<int32_t>& d, int32_t r)
{
    std::vector<int32_t> fitted;
    for (int32_t v : d)
        for (int32_t k = 1; k <= 3; ++k)
            if (std::abs(v - k * r) < SPACING_AGREES * k)
            {
                fitted.push_back(v / k);
                break;
            }
    return MostFrequentValue(fitted, SPACING_STEP);
}

// Moves the lines [from, to) of the block into a new block that takes their place.
void CutPiece(std::list<VimaPtr>& lines, std::list<VimaPtr>::iterator from, std::list<VimaPtr>::iterator to,
              std::vector<VimaPtr>& made)
{
    const FmtAreaPtr piece = NewFmtArea();
    BlockLines(piece).splice(BlockLines(piece).end(), lines, from, to);
    FitBlockToLines(piece);
    lines.insert(to, piece);
    made.push_back(piece);
}

// One pass that cuts the block's lines into regularly spaced runs; the pieces replace their lines in the list.
void CutRegularRuns(const VimaPtr& block, std::vector<VimaPtr>& made)
{
    auto& lines = BlockLines(block);
    const int32_t spacing = AsArea(block).m_LineSpacing;
    auto s = lines.begin();
    bool regular = false;
    FmtTextLine* p = nullptr;
    auto pPos = lines.end();
    for (auto it = lines.begin(); it != lines.end(); ++it)
    {
        auto* line = FmtCast<FmtTextLine>(*it);
        if (!line)
            continue;
        if (p)
        {
            const int32_t e = std::abs(std::abs(line->m_BaseLine - p->m_BaseLine) - spacing);
            if (e < IRREGULAR_SPACING && !regular)
            {
                regular = true;
                if (pPos != s)
                {
                    CutPiece(lines, s, pPos, made);
                    s = pPos;
                }
            }
            else if (e >= IRREGULAR_SPACING && regular)
            {
                CutPiece(lines, s, it, made);
                s = it;
                regular = false;
            }
        }
        p = line;
        pPos = it;
    }
    if (s != lines.end())
        CutPiece(lines, s, lines.end(), made);
}
// The usual baseline distance of the lines among the nodes; the lines of a misplaced baseline are moved.
int32_t LineSpacingOf(const std::list<VimaPtr>& nodes)
{
    std::vector<int32_t> d;
    const FmtTextLine* prev = nullptr;
    for (const VimaPtr& child : nodes)
    {
        auto* line = FmtCast<FmtTextLine>(child);
        if (line && prev)
            d.push_back(line->m_BaseLine - prev->m_BaseLine);
        prev = line;
    }
    if (d.size() < 2)
        return 0;
    const int32_t m = MostFrequentValue(d, SPACING_STEP);
    RepairMisplacedBaselines(d, m, nodes);
    const int32_t r = ((MinValue(d) + SPACING_STEP / 2) / SPACING_STEP) * SPACING_STEP;
    if (std::abs(r - m) <= SPACING_AGREES)
        return MostFrequentValue(d, SPACING_STEP);
    // A smallest distance well above the usual one leaves the spacing undetermined.
    if (r > m)
        return 0;
    // Single and double (or triple) spacing mixed in one block.
    if (std::abs(2 * r - m) < 2 * SPACING_AGREES || std::abs(3 * r - m) < 3 * SPACING_AGREES)
        return MixedSpacing(d, r);
    const int32_t a = CountBelow(d, static_cast<int32_t>(m * 0.9));
    const int32_t b = CountAbove(d, static_cast<int32_t>(r * 1.1));
    if (a >= 3 || b <= 10)
        return r < SMALLEST_SPACING ? 0 : r;
    return MostFrequentValue(d, SPACING_STEP);
}

bool HoldsDroppedLetters(const FmtTextLine& line)
{
    return line.m_NumDropped > 0 && static_cast<size_t>(line.m_NumDropped) <= line.m_letters.size();
}

// The box of a line's dropped letters: from the first one's left to the last one's right, over all their heights.
DropCapBox DroppedLettersBox(const FmtTextLine& line)
{
    const auto dropped = std::span(line.m_letters).first(static_cast<size_t>(line.m_NumDropped));
    DropCapBox box{dropped.front().left, BOX_LOW, dropped.back().right, BOX_HIGH};
    for (const _ZS_LETTER& letter : dropped)
    {
        box.top = std::min(box.top, letter.top);
        box.bottom = std::max(box.bottom, letter.bottom);
    }
    return box;
}

bool IsSet(const DropCapBox& box)
{
    return box.left != 0 || box.top != 0 || box.right != 0 || box.bottom != 0;
}

// A line with dropped letters lies beside its drop cap, and so does each line after it that overlaps the drop
// cap's box vertically; the first line that does not ends the drop cap.
void MarkLinesBesideDropCap(const std::vector<FmtTextLine*>& lines)
{
    DropCapBox box;
    for (FmtTextLine* line : lines)
    {
        if (HoldsDroppedLetters(*line))
            box = DroppedLettersBox(*line);
        else if (const _ZS_RECT r = Box(*line); r.top > box.bottom || r.bottom < box.top)
            box = DropCapBox{};
        if (IsSet(box))
            line->m_nearDropCap = true;
    }
}

// The line after the last of a run of lines beside a drop cap goes with them.
void MarkLineAfterDropCapRuns(const std::vector<FmtTextLine*>& lines)
{
    bool afterMarked = false;
    for (FmtTextLine* line : lines)
    {
        const bool marked = line->m_nearDropCap;
        if (!marked && afterMarked)
            line->m_nearDropCap = true;
        afterMarked = marked;
    }
}
} // namespace

void MeasureAreaLines(std::list<VimaPtr>& areas)
{
    // The drop-cap box carries from area to area of the list, as lines beside a drop cap may lie in the next
    // area, but never from one list (or page) to the next.
    DropCapBox dropCap;
    for (const VimaPtr& area : AreasOf(areas))
        MeasureLinesOfArea(area, dropCap);
}

void MeasureLinesOfArea(const VimaPtr& area, DropCapBox& dropCap)
{
    for (const VimaPtr& child : ChildrenOf(area))
    {
        if (auto* line = FmtCast<FmtTextLine>(child))
            MeasureSpaces(*line, dropCap);
        else if (IsType(child, VN_LTABLE))
            for (const VimaPtr& cell : child->Children())
                if (IsType(cell, VN_LCELL))
                    for (FmtTextLine* cellLine : ChildLines(cell))
                        MeasureSpaces(*cellLine, dropCap);
    }
}

void MarkDropCapLines(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        const auto lines = ChildLines(area);
        MarkLinesBesideDropCap(lines);
        MarkLineAfterDropCapRuns(lines);
    }
}

void SetBaselineDistances(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        int32_t prev = Box(area).top;
        for (FmtTextLine* line : ChildLines(area))
        {
            line->m_BaseDist = line->m_BaseLine - prev;
            prev = line->m_BaseLine;
        }
    }
}

void SplitAreasByLineHeight(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        std::list<VimaPtr> blocks;
        MarkHeightBreaks(area);
        SplitAtBreaks(area->Children(), blocks);
        area->m_auxNodes.splice(area->m_auxNodes.begin(), blocks);
    }
}

void SplitAtBreaks(const std::list<VimaPtr>& source, std::list<VimaPtr>& out)
{
    auto s = source.begin();
    const auto emit = [&out](std::list<VimaPtr>::const_iterator from, std::list<VimaPtr>::const_iterator to)
    {
        const FmtAreaPtr block = NewFmtArea();
        BlockLines(block).assign(from, to);
        FitBlockToLines(block);
        out.push_back(block);
    };
    for (auto it = source.begin(); it != source.end(); ++it)
    {
        auto* line = FmtCast<FmtTextLine>(*it);
        if (!line || !line->m_breakBefore || it == s)
            continue;
        emit(s, it);
        s = it;
        line->m_breakBefore = false;
    }
    emit(s, source.end());
}

void FitBlockToLines(const VimaPtr& block)
{
    _ZS_RECT box{BOX_LOW, BOX_LOW, BOX_HIGH, BOX_HIGH};
    for (FmtTextLine* line : TextLinesOf(BlockLines(block)))
    {
        const _ZS_RECT r = Box(*line);
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    }
    block->m_shape.SetRect(box.left, box.top, box.right, box.bottom);
}

int32_t ComputeLineSpacing(const VimaPtr& block)
{
    return AsArea(block).m_LineSpacing = LineSpacingOf(BlockLines(block));
}

int32_t ComputeAreaLineSpacing(const VimaPtr& area)
{
    return AsArea(area).m_LineSpacing = LineSpacingOf(area->Children());
}

void SplitBlocksBySpacing(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        auto& blocks = area->m_auxNodes;
        for (auto it = blocks.begin(); it != blocks.end();)
        {
            const VimaPtr block = *it;
            if (!dynamic_cast<FmtArea*>(block.Get()))
            {
                ++it;
                continue;
            }
            std::vector<VimaPtr> made;
            while (ComputeLineSpacing(block) != 0)
                CutRegularRuns(block, made);
            if (made.empty())
            {
                ++it;
                continue;
            }
            // The pieces stand in the block's list in order, the block's own lines all moved into them.
            std::list<VimaPtr> pieces;
            for (const VimaPtr& node : BlockLines(block))
                if (std::find(made.begin(), made.end(), node) != made.end())
                    pieces.push_back(node);
            BlockLines(block).clear();
            it = blocks.erase(it);
            blocks.splice(it, pieces);
        }
    }
}
