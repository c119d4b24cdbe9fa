// Paragraphs built from the lines of the text areas, and the paragraph operations.
#include "Formatter/PageFormatter/ParagraphBuilding.h"

#include "Formatter/PageFormatter/BlockAlignment.h"
#include "Formatter/PageFormatter/IntStatistics.h"
#include "Formatter/PageFormatter/LineBlocks.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Formatter/PageFormatter/TextPassHelpers.h"
#include "Torbell/TorbellChars.h"

#include <algorithm>
#include <cstdlib>

using namespace pftext;

namespace
{
// A first word shorter than the room at the end of the line above by this much would have fitted there.
constexpr int32_t FIRST_WORD_SLACK = 75;
// Baseline distances within a paragraph agree within this, page units.
constexpr int32_t BASELINE_AGREES = 30;
// A paragraph holds its further lines to its own baseline distances once it has this many lines.
constexpr int32_t LINES_OF_OWN_SPACING = 3;
// A line's cell height is its area's usual one within this many percent, the change that starts a block.
constexpr int32_t USUAL_HEIGHT_PERCENT = 16;
// Cell heights within a paragraph agree within this, page units.
constexpr int32_t CELL_HEIGHT_AGREES = 25;
// Right ends of a paragraph line up when they spread less than this; a line ending further away closes it.
constexpr int32_t RIGHTS_LINE_UP = 37;
constexpr int32_t RIGHT_DEPARTS = 100;
// Left edges line up when they spread less than this; a line starting further away starts a new paragraph.
constexpr int32_t LEFTS_LINE_UP = 75;
constexpr int32_t LEFT_DEPARTS = 100;
// A decimal digit, as the character library answers.
constexpr int DIGIT = 1;

void GrowFirstRect(VimaShape& shape, const _ZS_RECT& r)
{
    auto& rects = shape.MutableRects();
    if (rects.empty())
        rects.push_back({BOX_LOW, BOX_LOW, BOX_HIGH, BOX_HIGH});
    _ZS_RECT& f = rects.front();
    f = {std::min(f.left, r.left), std::min(f.top, r.top), std::max(f.right, r.right), std::max(f.bottom, r.bottom)};
    shape.NormalizeBoundingRect();
}

// The left of the line's text: its first letter after the drop cap, or the line's left when nothing follows the
// drop letters.
int32_t TextLeft(const FmtTextLine& line)
{
    const auto n = static_cast<size_t>(line.m_NumDropped);
    return n < line.m_letters.size() ? line.m_letters[n].left : Box(line).left;
}

void Take(FmtPara& para, const VimaPtr& node, FmtTextLine& line, const FmtTextLine& last)
{
    para.AddChild(node);
    ++para.m_numLines;
    para.m_hasText = para.m_hasText || !line.m_letters.empty();
    GrowFirstRect(para.m_shape, Box(line));
    GrowFirstRect(para.m_letterShape, line.m_letterShape.GetBoundingRect());
    if (line.m_NumDropped > 0)
    {
        para.m_lefts.push_back(TextLeft(line));
        para.m_hasDropCap = true;
    }
    else
        para.m_lefts.push_back(Box(line).left);
    para.m_rights.push_back(line.m_rightVirtual);
    if (para.m_numLines > 1)
        para.m_BaseDiff.push_back(line.m_BaseLine - last.m_BaseLine);
    para.m_cellHeights.push_back(line.m_CellHeight);
    para.m_lastLine = node;
    if (!line.m_tabs.empty())
        para.m_Format.SetTabs(line.m_tabs);
}

// Whether the line stands a blank line or more below the last one, by the line spacing of the paragraph's area,
// both of them in the area's usual type: lines of a larger heading stand farther apart than the area's spacing.
bool StandsBelowABlankLine(const FmtPara& para, const FmtTextLine& line, const FmtTextLine& last)
{
    if (!IsType(para.m_Parent, VN_LAREA) || para.m_usualCellHeight <= 0)
        return false;
    const int32_t s = AreaSpacing(para.m_Parent);
    return s > 0 && std::abs(line.m_BaseLine - last.m_BaseLine) > 2 * s - s / BLANK_LINE_PARTS &&
           PercentDifference(para.m_usualCellHeight, line.m_CellHeight) < USUAL_HEIGHT_PERCENT &&
           PercentDifference(para.m_usualCellHeight, last.m_CellHeight) < USUAL_HEIGHT_PERCENT;
}

// Whether a paragraph that holds lines refuses the line; may close the paragraph (then the line is taken).
bool Refuses(FmtPara& para, FmtTextLine& line, const FmtTextLine& last)
{
    const _ZS_RECT box = para.m_shape.GetBoundingRect();
    const _ZS_RECT r = Box(line);
    const int32_t n = para.m_numLines;
    if (&line != &last && line.m_FirstWordWidth + FIRST_WORD_SLACK < last.m_rightVirtual)
        return true;
    if (r.right > box.right && line.m_FirstWordWidth < r.right - last.m_MinSpace - Box(last).right)
        return true;
    if (n >= LINES_OF_OWN_SPACING &&
        std::abs(std::abs(line.m_BaseLine - last.m_BaseLine) - MeanValue(para.m_BaseDiff)) > BASELINE_AGREES)
        return true;
    // Before that, a line a blank line below starts a paragraph of its own, rather than give the one it would join
    // a spacing of two lines and more: a closing sentence and the sender's name under it.
    if (n < LINES_OF_OWN_SPACING && StandsBelowABlankLine(para, line, last))
        return true;
    if (r.right < box.left)
        return true;
    if (std::abs(MeanValue(para.m_cellHeights) - line.m_CellHeight) > CELL_HEIGHT_AGREES)
        return true;
    if (r.right < static_cast<int32_t>((int64_t{box.left} + box.right) / 2))
    {
        para.m_closed = true;
        return false;
    }
    if (box.left > static_cast<int32_t>((int64_t{r.left} + r.right) / 2))
        return true;
    if (n > 2 && StdDeviation(para.m_rights) < RIGHTS_LINE_UP &&
        std::abs(line.m_rightVirtual - MeanValue(para.m_rights)) > RIGHT_DEPARTS)
    {
        para.m_closed = true;
        return false;
    }
    const auto size = static_cast<int32_t>(para.m_lefts.size());
    if (n > 2 && StdDeviation(para.m_lefts, 1, size) < LEFTS_LINE_UP &&
        std::abs(r.left - MeanValue(para.m_lefts, 1, size)) > LEFT_DEPARTS && !para.m_hasDropCap)
        return true;
    return para.m_Format.numberOfTab != 0 && !line.m_tabs.empty();
}

VimaPtr NewParagraphIn(const VimaPtr& area, int32_t usualCellHeight)
{
    VimaPtr para = MakeNode<FmtPara>(area);
    static_cast<FmtPara*>(para.Get())->m_usualCellHeight = usualCellHeight;
    return para;
}

// The median cell height of the area's text lines.
int32_t UsualCellHeight(const VimaPtr& area)
{
    std::vector<int32_t> heights;
    for (const VimaPtr& node : ChildrenOf(area))
        if (const auto* line = FmtCast<FmtTextLine>(node))
            heights.push_back(line->m_CellHeight);
    if (heights.empty())
        return 0;
    const auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
    std::nth_element(heights.begin(), middle, heights.end());
    return *middle;
}
} // namespace

bool AddLine(FmtPara& para, const VimaPtr& node)
{
    auto* line = FmtCast<FmtTextLine>(node);
    if (!line)
        return false;
    if (!para.m_lastLine)
        para.m_lastLine = node;
    if (para.m_closed || (line->m_breakBefore && para.m_numLines > 0))
    {
        line->m_breakBefore = false;
        return false;
    }
    const FmtTextLinePtr last = para.m_lastLine;
    if (para.m_numLines > 0 && Refuses(para, *line, *last))
        return false;
    Take(para, node, *line, *last);
    return true;
}

void ClipToParent(FmtPara& para)
{
    if (!para.m_Parent)
        return;
    const _ZS_RECT p = Box(para.m_Parent);
    for (VimaShape* shape : {&para.m_shape, &para.m_letterShape})
    {
        _ZS_RECT& b = shape->BoundingRect();
        b = {std::max(b.left, p.left), std::max(b.top, p.top), std::min(b.right, p.right),
             std::min(b.bottom, p.bottom)};
    }
}

void ComputeExpansion(FmtPara& para, const VimaPtr& defrun)
{
    para.m_expand2up = para.m_expand2down = para.m_expand2left = para.m_expand2right = 0;
    for (FmtTextLine* line : ChildLines(VimaPtr(&para)))
    {
        ComputeExpansion(*line, defrun);
        para.m_expand2up = std::min(para.m_expand2up, line->m_expand2up);
        para.m_expand2left = std::min(para.m_expand2left, line->m_expand2left);
        para.m_expand2down = std::max(para.m_expand2down, line->m_expand2down);
        para.m_expand2right = std::max(para.m_expand2right, line->m_expand2right);
    }
}

void ClearUnneededTabs(FmtPara& para)
{
    if (para.m_Format.alignment != L_ALIGN_JUSTIFIED)
        return;
    bool cleared = false;
    const auto lines = ChildLines(VimaPtr(&para));
    for (size_t i = 1; i < lines.size(); ++i)
    {
        FmtTextLine& prev = *lines[i - 1];
        const auto k = static_cast<int32_t>(prev.m_tabs.size());
        if (k > 0 && !prev.m_tabsFixed && prev.m_MinSpace * k < lines[i]->m_FirstWordWidth)
        {
            ClearTabs(prev);
            cleared = true;
        }
    }
    if (cleared)
    {
        para.m_Format.SetTabs({});
        para.m_Format.numberOfTab = 0;
        para.m_Format.tabs = nullptr;
        para.m_Format.set &= ~uint32_t{L_PF_TABS};
    }
}

void FindDecimalPoint(FmtPara& para)
{
    para.m_decimalAlign = para.m_hasDecimalPos = 0;
    bool found = false;
    int32_t pos = -1;
    for (const FmtTextLine* line : ChildLines(VimaPtr(&para)))
    {
        bool digitSeen = false;
        bool afterPoint = false;
        for (const _ZS_LETTER& l : line->m_letters)
        {
            if (l.code == CODE_SPACE)
                continue;
            if (torbell::IsDigit(l.code) == DIGIT)
            {
                if (afterPoint)
                    digitSeen = afterPoint = false;
                else
                    digitSeen = true;
            }
            else if (l.code == CODE_FULL_STOP)
            {
                if (found || !digitSeen)
                    return;
                found = afterPoint = true;
                pos = static_cast<int32_t>((int64_t{l.left} + l.right) / 2);
            }
            else if (digitSeen && afterPoint)
                return;
            else
                digitSeen = afterPoint = false;
        }
    }
    if (found && pos != -1)
    {
        para.m_decimalPos = pos;
        para.m_decimalAlign = FMT_DECIMAL_ALIGN_FOUND;
        para.m_hasDecimalPos = 1;
    }
}

void DetectJustifiedBlocks(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
        for (const VimaPtr& block : area->m_auxNodes)
            if (IsType(block, VN_LAREA))
                DetectJustified(block, area);
}

void MarkParagraphStarts(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        bool seen = false;
        for (const VimaPtr& block : area->m_auxNodes)
        {
            if (!IsType(block, VN_LAREA))
                continue;
            const auto lines = TextLinesOf(BlockLines(block));
            if (lines.empty())
                continue;
            FmtTextLine& first = *lines.front();
            MeasureRightVirtual(first, block);
            if (seen && !first.m_nearDropCap)
                first.m_breakBefore = true;
            seen = true;
        }
        area->m_auxNodes.clear();
        ComputeAreaLineSpacing(area);
    }
}

void BuildParagraphs(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        const int32_t usualCellHeight = UsualCellHeight(area);
        VimaPtr para = NewParagraphIn(area, usualCellHeight);
        auto* p = static_cast<FmtPara*>(para.Get());
        // Taken lines leave the area at once, so a finished paragraph goes in before the child that ended it.
        for (const VimaPtr& node : ChildrenOf(area))
        {
            if (FmtCast<FmtTextLine>(node))
            {
                if (AddLine(*p, node))
                    continue;
                area->InsertChildBefore(node, para);
                para = NewParagraphIn(area, usualCellHeight);
                p = static_cast<FmtPara*>(para.Get());
                AddLine(*p, node);
            }
            else if (p->m_numLines > 0)
            {
                area->InsertChildBefore(node, para);
                para = NewParagraphIn(area, usualCellHeight);
                p = static_cast<FmtPara*>(para.Get());
            }
        }
        if (p->m_numLines > 0)
            area->AddChild(para);
    }
}
