// Text line building: the page's letters cut into lines and each line placed into its text area or table cell.
#include "Formatter/PageFormatter/TextLineBuilding.h"

#include "Formatter/PageFormatter/TextPassHelpers.h"
#include "Vima/Logical/VimaLFont.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPWordInfo.h"

#include <algorithm>
#include <limits>
#include <set>

using namespace pftext;

namespace
{
// The state of the line being gathered.
struct LineScan
{
    int32_t start = 0;
    int32_t lastLetter = 0;
    int32_t prevRight = 0;
    bool gapPending = false;
    bool seen = false;
    int64_t widthSum = 0;
    int32_t widthCount = 0;
    int32_t minGap = std::numeric_limits<int32_t>::max();
    int32_t firstWordWidth = 0;

    void Reset(int32_t next) { *this = LineScan{next, next}; }
};

void NoteFirstWord(LineScan& scan, std::span<const _ZS_LETTER> letters)
{
    const auto& last = letters[static_cast<size_t>(scan.lastLetter)];
    const auto& first = letters[static_cast<size_t>(scan.start)];
    if (scan.firstWordWidth == 0 && last.right > first.left)
        scan.firstWordWidth = last.right - first.left;
}

// The run list in an order that lets each line find the elements over its letters without a walk of the whole
// list; the elements found keep their list order.
class RunIndex
{
public:
    explicit RunIndex(const std::list<VimaPtr>& runs)
    {
        for (const VimaPtr& node : runs)
            if (node)
                m_entries.push_back(node);
        m_byLow.resize(m_entries.size());
        for (size_t i = 0; i < m_byLow.size(); ++i)
            m_byLow[i] = i;
        std::stable_sort(m_byLow.begin(), m_byLow.end(),
                         [this](size_t a, size_t b) { return m_entries[a]->m_Range.low < m_entries[b]->m_Range.low; });
    }

    // The elements overlapping [low, high), in list order; lines must be asked in increasing order.
    std::vector<VimaPtr> Overlapping(int32_t low, int32_t high)
    {
        while (m_next < m_byLow.size() && m_entries[m_byLow[m_next]]->m_Range.low < high)
            m_active.insert(m_byLow[m_next++]);
        std::vector<VimaPtr> found;
        for (auto it = m_active.begin(); it != m_active.end();)
        {
            const _ZS_RANGE r = m_entries[*it]->m_Range;
            if (r.high <= low)
            {
                it = m_active.erase(it);
                continue;
            }
            if (r.low < high)
                found.push_back(m_entries[*it]);
            ++it;
        }
        return found;
    }

private:
    std::vector<VimaPtr> m_entries;
    std::vector<size_t> m_byLow;
    size_t m_next = 0;
    std::set<size_t> m_active;
};

void CopyWordInfos(FmtTextLine& line, const std::vector<VimaPtr>& candidates)
{
    const VimaPtr self(&line);
    for (const VimaPtr& x : candidates)
    {
        if (x->m_Range.low >= line.m_Range.high || line.m_Range.low >= x->m_Range.high)
            continue;
        VimaPtr copy;
        if (auto* info = dynamic_cast<VimaPWordInfo*>(x.Get()); info && x->GetType() == VN_PWORDINFO)
        {
            copy = MakeNode<VimaPWordInfo>(self);
            auto* target = static_cast<VimaPWordInfo*>(copy.Get());
            target->m_status = info->m_status;
            target->m_alternativeWords = info->m_alternativeWords;
        }
        else if (x->GetType() == VN_TEXTRUN)
        {
            const auto* run = static_cast<const VimaTextRun*>(x.Get());
            copy = MakeNode<VimaTextRun>(self);
            auto* target = static_cast<VimaTextRun*>(copy.Get());
            target->m_charFormat = run->m_charFormat;
            target->m_font = run->m_font;
            target->m_charStyle = run->m_charStyle;
            target->m_cellHeight = run->m_cellHeight;
            target->m_expand2up = run->m_expand2up;
            target->m_expand2left = run->m_expand2left;
            target->m_expand2down = run->m_expand2down;
            target->m_expand2right = run->m_expand2right;
        }
        else
            continue;
        copy->m_Range = {std::max(x->m_Range.low, line.m_Range.low) - line.m_Range.low,
                         std::min(x->m_Range.high, line.m_Range.high) - line.m_Range.low};
        line.AddChild(copy);
    }
}

int64_t SquaredDistance(const _ZS_RECT& box, int32_t x, int32_t y)
{
    const int64_t dx = x < box.left ? box.left - x : (x > box.right ? x - box.right : 0);
    const int64_t dy = y < box.top ? box.top - y : (y > box.bottom ? y - box.bottom : 0);
    return dx * dx + dy * dy;
}

// The cell of the table area that holds the point, or else the one nearest to it: a line in no cell keeps its
// text in the cell beside it. Null when the area has no table cells.
VimaPtr CellForPoint(const VimaPtr& tableArea, int32_t x, int32_t y, bool& inside)
{
    VimaPtr nearest;
    int64_t best = std::numeric_limits<int64_t>::max();
    inside = false;
    for (const VimaPtr& table : tableArea->Children())
    {
        if (!IsType(table, VN_LTABLE))
            continue;
        for (const VimaPtr& cell : table->Children())
        {
            const int64_t d = SquaredDistance(Box(cell), x, y);
            if (d == 0)
            {
                inside = true;
                return cell;
            }
            if (IsType(cell, VN_LCELL) && d < best)
            {
                best = d;
                nearest = cell;
            }
        }
    }
    return nearest;
}

// The container for a line in a table area: its cell, the nearest cell, else the area's last child.
VimaPtr TableContainer(const VimaPtr& tableArea, int32_t x, int32_t y, bool& findTabs)
{
    bool inside = false;
    VimaPtr cell = CellForPoint(tableArea, x, y, inside);
    findTabs = inside;
    if (cell)
        return cell;
    return tableArea->Children().empty() ? VimaPtr() : tableArea->Children().back();
}

void PlaceLine(const VimaPtr& line, std::list<VimaPtr>& TextAreas, std::list<VimaPtr>& TableAreas)
{
    auto& fmt = static_cast<FmtTextLine&>(*line);
    const _ZS_RECT box = Box(line);
    const auto cx = static_cast<int32_t>((int64_t{box.left} + box.right) / 2);
    const auto cy = static_cast<int32_t>((int64_t{box.top} + box.bottom) / 2);
    VimaPtr container;
    bool findTabs = true;
    if (auto text = FindNodeAtPoint(TextAreas, cx, cy); text != TextAreas.end())
        container = *text;
    else if (auto table = FindNodeAtPoint(TableAreas, cx, cy); table != TableAreas.end())
        container = TableContainer(*table, cx, cy, findTabs);
    else if (!TextAreas.empty())
        container = TextAreas.back();
    else if (!TableAreas.empty() && !TableAreas.back()->Children().empty())
    {
        container = TableContainer(TableAreas.back(), cx, cy, findTabs);
        findTabs = false;
    }
    if (!container)
    {
        line->ReleaseTree();
        return;
    }
    container->AddChild(line);
    if (findTabs)
        FindTabs(fmt);
}

void MakeLine(const LineScan& scan, int32_t end, std::span<const _ZS_LETTER> all, std::list<VimaPtr>& DropFonts,
              RunIndex& runs, std::list<VimaPtr>& TextAreas, std::list<VimaPtr>& TableAreas, const VimaPtr& defrun)
{
    const VimaPtr node = MakeNode<FmtTextLine>();
    auto& line = static_cast<FmtTextLine&>(*node);
    line.m_Range = {scan.start, end + 1};
    line.m_AveChar =
        scan.widthCount == 0 ? FMT_DEFAULT_AVE_CHAR : static_cast<int32_t>(scan.widthSum / scan.widthCount);
    line.m_MinSpace = scan.minGap == std::numeric_limits<int32_t>::max() ? 0 : scan.minGap;
    line.m_MinSpace = std::min(line.m_MinSpace, line.m_AveChar);
    LineScan first = scan;
    NoteFirstWord(first, all);
    line.m_FirstWordWidth = first.firstWordWidth;
    const int32_t count = end - scan.start + 1;
    const auto letters = all.subspan(static_cast<size_t>(scan.start), static_cast<size_t>(count));
    CountDroppedLetters(line, letters, DropFonts);
    SetLetters(line, letters);
    CopyWordInfos(line, runs.Overlapping(line.m_Range.low, line.m_Range.high));
    line.m_Range = {-1, -1};
    ComputeExpansion(line, defrun);
    ComputeGeometry(line, defrun);
    PlaceLine(node, TextAreas, TableAreas);
}
// A letter adds to the line's widths; a space opens a gap and may close the first word; another letter closes
// the pending gap, the smallest of which the line keeps.
void NoteLetter(LineScan& scan, std::span<const _ZS_LETTER> all, int32_t i)
{
    const _ZS_LETTER& l = all[static_cast<size_t>(i)];
    if (IsPositioned(l) && l.code != CODE_SPACE)
    {
        scan.widthSum += l.right - l.left;
        ++scan.widthCount;
    }
    if (IsSpace(l))
    {
        if (i != scan.start)
            scan.gapPending = true;
        NoteFirstWord(scan, all);
        return;
    }
    scan.seen = true;
    scan.lastLetter = i;
    if (scan.prevRight != 0 && scan.gapPending)
    {
        if (l.left > scan.prevRight)
            scan.minGap = std::min(scan.minGap, l.left - scan.prevRight);
        scan.gapPending = false;
    }
    scan.prevRight = l.right;
}

// A tab of the page between two letters that touch leaves no gap for the tab search to find again: it is measured
// as the space that every tab is, and then kept, so that it reaches the document as the page gives it.
bool IsTabBetweenTouchingLetters(std::span<const _ZS_LETTER> all, int32_t i)
{
    if (i == 0 || static_cast<size_t>(i) + 1 >= all.size() || (all[static_cast<size_t>(i)].makeUp & MAKEUP_ENDS_LINE))
        return false;
    const _ZS_LETTER& before = all[static_cast<size_t>(i) - 1];
    const _ZS_LETTER& after = all[static_cast<size_t>(i) + 1];
    return IsPositioned(before) && IsPositioned(after) && !IsSpace(before) && !IsSpace(after) &&
           after.left <= before.right;
}
} // namespace

void BuildTextLines(LetterArray& letters, std::list<VimaPtr>& DropFonts, std::list<VimaPtr>& TextAreas,
                    std::list<VimaPtr>& TableAreas, std::list<VimaPtr>& RunList, const VimaPtr& defrun)
{
    auto all = letters.MutableLetters();
    RunIndex runs(RunList);
    LineScan scan;
    const int32_t count = letters.NumberOfLetters();
    for (int32_t i = 0; i < count; ++i)
    {
        _ZS_LETTER& l = all[static_cast<size_t>(i)];
        const bool keptTab = l.code == CODE_TAB && IsTabBetweenTouchingLetters(all, i);
        if (l.code == CODE_TAB)
            l.code = CODE_SPACE;
        NoteLetter(scan, all, i);
        if (keptTab)
            l.code = CODE_TAB;
        // The letters after the last line-end mark still form a last line.
        const bool endsLine = (l.makeUp & MAKEUP_ENDS_LINE) != 0 || i + 1 == count;
        if (!endsLine)
            continue;
        if (scan.seen)
            MakeLine(scan, i, all, DropFonts, runs, TextAreas, TableAreas, defrun);
        scan.Reset(i + 1);
    }
    letters.Clear();
}

std::list<VimaPtr>::const_iterator FindNodeAtPoint(const std::list<VimaPtr>& nodes, int32_t x, int32_t y)
{
    if (x == 0 && y == 0)
        return nodes.end();
    const auto holds = [x, y](const _ZS_RECT& r) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; };
    for (auto it = nodes.begin(); it != nodes.end(); ++it)
    {
        const VimaShape& shape = (*it)->m_shape;
        if (shape.Count() < 2 ? holds(shape.GetBoundingRect())
                              : std::any_of(shape.Rects().begin(), shape.Rects().end(), holds))
            return it;
    }
    return nodes.end();
}
