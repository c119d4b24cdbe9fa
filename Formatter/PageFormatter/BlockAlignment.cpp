// Alignment of blocks and the cuts by right and left space.
#include "Formatter/PageFormatter/BlockAlignment.h"

#include "Formatter/PageFormatter/IntStatistics.h"
#include "Formatter/PageFormatter/LineBlocks.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Formatter/PageFormatter/TextPassHelpers.h"

#include <cstdlib>
#include <utility>
#include <vector>

using namespace pftext;

namespace
{
// Usual spaces are counted in steps of this many page units.
constexpr int32_t SPACE_BUCKET = 10;
// Edges whose standard deviation stays below this line up (justified blocks), page units.
constexpr int32_t JUSTIFIED_SPREAD = 100;
// A one-line block whose side spaces differ by less than this is centred, page units.
constexpr int32_t CENTRED_ONE_LINE = 100;
// Ragged edges spread more than this, page units.
constexpr int32_t RAGGED_SPREAD = 100;
// Right edges of a right-aligned block spread less than this; centres of a centred block less than the other.
constexpr int32_t RIGHT_EDGE_SPREAD = 30;
constexpr int32_t CENTRE_SPREAD = 25;
// A centred block has fewer lines than this.
constexpr size_t CENTRED_MAX_LINES = 20;
// Spaces are examined only in blocks of more lines than this.
constexpr size_t SPACE_CUT_MIN_LINES = 3;
// A left space that departs from the usual one by more than this starts a block (an indent), page units.
constexpr int32_t INDENT_DEPARTS = 72;
// A right space that departs from the usual one by more than this share of the line width before it ends a
// paragraph (two thirds).
constexpr int64_t RIGHT_SPACE_DEPARTS_NUM = 2;
constexpr int64_t RIGHT_SPACE_DEPARTS_DEN = 3;

VimaLArea& AreaOf(const VimaPtr& node)
{
    return static_cast<VimaLArea&>(*node);
}

// The lines of a block whose side spaces are worth examining, and the usual space of the side: none for a
// block found justified, centred or right-aligned, or of too few lines.
struct SideSpaces
{
    std::vector<FmtTextLine*> lines;
    int32_t usual = 0;
};
SideSpaces RaggedSideSpaces(const VimaPtr& block, const VimaPtr& area, int32_t FmtTextLine::*space)
{
    DetectJustified(block, area);
    if (DetectCentredOrRight(block, area))
        return {};
    auto lines = TextLinesOf(BlockLines(block));
    if (lines.size() <= SPACE_CUT_MIN_LINES)
        return {};
    std::vector<int32_t> values;
    values.reserve(lines.size());
    for (const FmtTextLine* line : lines)
        values.push_back(line->*space);
    const int32_t usual = MostFrequentValue(values, SPACE_BUCKET);
    return {std::move(lines), usual};
}

// A line whose right space departs from the block's usual one ends its paragraph: the line after it starts a new
// block. The departure is measured against the width of the line before it, a full line of the block.
void MarkRightSpaceBreaks(const VimaPtr& block, const VimaPtr& area)
{
    const auto [lines, u] = RaggedSideSpaces(block, area, &FmtTextLine::m_rightSpace);
    for (size_t i = 1; i + 1 < lines.size(); ++i)
    {
        const _ZS_RECT p = Box(*lines[i - 1]);
        const auto limit =
            static_cast<int32_t>((int64_t{p.right} - p.left) * RIGHT_SPACE_DEPARTS_NUM / RIGHT_SPACE_DEPARTS_DEN);
        FmtTextLine& next = *lines[i + 1];
        if (!next.m_nearDropCap && std::abs(lines[i]->m_rightSpace - u) > limit)
            next.m_breakBefore = true;
    }
}

void MarkLeftSpaceBreaks(const VimaPtr& block, const VimaPtr& area)
{
    const auto [lines, u] = RaggedSideSpaces(block, area, &FmtTextLine::m_leftSpace);
    for (FmtTextLine* line : lines)
        if (!line->m_nearDropCap && std::abs(line->m_leftSpace - u) > INDENT_DEPARTS)
            line->m_breakBefore = true;
}

void AlignLinesBesideDropCap(const VimaPtr& block)
{
    const auto lines = TextLinesOf(BlockLines(block));
    std::vector<int32_t> collected;
    bool hasDropCap = false;
    for (const FmtTextLine* line : lines)
    {
        if (line->m_NumDropped <= 0)
            collected.push_back(line->m_leftSpace);
        else
            hasDropCap = true;
    }
    if (!hasDropCap)
        return;
    const int32_t u = MostFrequentValue(collected, SPACE_BUCKET);
    int32_t top = 0;
    int32_t bottom = 0;
    const int32_t blockLeft = Box(block).left;
    for (FmtTextLine* line : lines)
    {
        const _ZS_RECT r = Box(*line);
        if (line->m_NumDropped > 0)
        {
            top = BOX_LOW;
            bottom = BOX_HIGH;
            const auto n = std::min(static_cast<size_t>(line->m_NumDropped), line->m_letters.size());
            for (size_t i = 0; i < n; ++i)
            {
                top = std::min(top, line->m_letters[i].top);
                bottom = std::max(bottom, line->m_letters[i].bottom);
            }
            continue;
        }
        if (r.top > bottom || r.bottom < top)
            top = bottom = 0;
        else if (top != 0 || bottom != 0)
        {
            line->m_leftSpace = u;
            line->m_shape.BoundingRect().left = blockLeft + u;
        }
    }
}
} // namespace

void SplitBlocksByMarks(std::list<VimaPtr>& TextAreas, BlockMarker marker)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        std::list<VimaPtr> pieces;
        for (const VimaPtr& block : area->m_auxNodes)
        {
            if (!IsType(block, VN_LAREA))
                continue;
            marker(block, area);
            SplitAtBreaks(BlockLines(block), pieces);
        }
        area->m_auxNodes = std::move(pieces);
    }
}

void AlignDropCapLines(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
        for (const VimaPtr& block : area->m_auxNodes)
            if (IsType(block, VN_LAREA))
                AlignLinesBesideDropCap(block);
}

void SplitBlocksByRightSpace(std::list<VimaPtr>& TextAreas)
{
    SplitBlocksByMarks(TextAreas, MarkRightSpaceBreaks);
}

void SplitBlocksByLeftSpace(std::list<VimaPtr>& TextAreas)
{
    SplitBlocksByMarks(TextAreas, MarkLeftSpaceBreaks);
}

void DetectJustified(const VimaPtr& block, const VimaPtr&)
{
    VimaLArea& b = AreaOf(block);
    if (b.m_Alignment == L_ALIGN_JUSTIFIED)
        return;
    const auto lines = TextLinesOf(BlockLines(block));
    const auto n = static_cast<int32_t>(lines.size());
    if (n < 3)
        return;
    std::vector<int32_t> lefts;
    std::vector<int32_t> rights;
    for (const FmtTextLine* line : lines)
    {
        lefts.push_back(line->m_leftSpace);
        rights.push_back(line->m_rightSpace);
    }
    if (StdDeviation(lefts, 1, n) >= JUSTIFIED_SPREAD || StdDeviation(rights, 0, n - 1) >= JUSTIFIED_SPREAD)
        return;
    b.m_Alignment = L_ALIGN_JUSTIFIED;
    for (size_t i = 1; i < lines.size(); ++i)
        if (TabsAreWordGaps(*lines[i - 1], *lines[i]))
            ClearTabs(*lines[i - 1]);
}

bool DetectCentredOrRight(const VimaPtr& block, const VimaPtr& area)
{
    VimaLArea& b = AreaOf(block);
    if (b.m_Alignment == L_ALIGN_CENTERED || b.m_Alignment == L_ALIGN_RIGHT)
        return true;
    const auto lines = TextLinesOf(BlockLines(block));
    if (lines.empty())
        return false;
    std::vector<int32_t> lefts;
    std::vector<int32_t> rights;
    std::vector<int32_t> centres;
    bool tabs = false;
    for (const FmtTextLine* line : lines)
    {
        const _ZS_RECT r = Box(*line);
        lefts.push_back(r.left);
        rights.push_back(r.right);
        centres.push_back(static_cast<int32_t>((int64_t{r.left} + r.right) / 2));
        tabs = tabs || line->m_tabPos != 0 || !line->m_tabs.empty();
    }
    if (lines.size() == 1)
    {
        const _ZS_RECT a = Box(area);
        const _ZS_RECT r = Box(*lines[0]);
        if (std::abs((r.left - a.left) - (a.right - r.right)) < CENTRED_ONE_LINE && !tabs)
        {
            b.m_Alignment = L_ALIGN_CENTERED;
            return true;
        }
        return false;
    }
    const int32_t sl = StdDeviation(lefts, 1, static_cast<int32_t>(lefts.size()));
    const int32_t sr = StdDeviation(rights);
    const int32_t sc = StdDeviation(centres);
    const bool right = sl > RAGGED_SPREAD && sr < RIGHT_EDGE_SPREAD && !tabs;
    const bool centred = std::max(sl, sr) > RAGGED_SPREAD && sc < CENTRE_SPREAD && lines.size() < CENTRED_MAX_LINES;
    if (right)
        b.m_Alignment = L_ALIGN_RIGHT;
    if (centred)
        b.m_Alignment = L_ALIGN_CENTERED;
    return right || centred;
}
