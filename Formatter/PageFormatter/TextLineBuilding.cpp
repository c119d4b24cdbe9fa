// Text line building and the text line's measuring operations.
#include "Formatter/PageFormatter/TextLineBuilding.h"

#include "Formatter/PageFormatter/TextPassHelpers.h"
#include "Vima/Logical/VimaLFont.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPWordInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

using namespace pftext;

namespace
{
// At most this many leading letters in a drop-cap font form a drop cap.
constexpr int32_t MAX_DROPPED_LETTERS = 3;
// A space or gap wider than this many mean letter widths is a tab.
constexpr int32_t TAB_GAP_IN_LETTERS = 4;
// A tab stop stands this fraction of the gap before the text it leads to (at most one mean letter width).
constexpr double TAB_BACKOFF = 0.1;
// Spaces to an area's edges are counted in steps of this many page units.
constexpr int32_t SPACE_STEP = 36;
// Room reserved beyond a line's letters for later insertions (tabs, moved drop letters).
constexpr size_t LETTER_SLACK = 8;
// The face, family and pitch of the font mapper's bullet runs.
constexpr char16_t BULLET_FACE[] = u"Arial";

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

bool IsBulletRun(const VimaPtr& run)
{
    if (!IsType(run, VN_TEXTRUN))
        return false;
    const VimaPtr& font = static_cast<const VimaTextRun&>(*run).m_font;
    if (!IsType(font, VN_LFONT))
        return false;
    const auto& attr = static_cast<const VimaLFont&>(*font).m_fontAttr;
    return attr.name == BULLET_FACE && attr.family == L_FF_SWISS && attr.pitch == L_FP_VARIABLE;
}

int32_t TabBackoff(int32_t aveChar, int32_t gap)
{
    return std::min(aveChar, static_cast<int32_t>(std::trunc(TAB_BACKOFF * gap)));
}

void AddTab(FmtTextLine& line, int32_t position, int32_t leader)
{
    line.m_tabs.push_back({position, L_ALIGN_LEFT, leader});
}

void FindBulletTab(FmtTextLine& line)
{
    auto& letters = line.m_letters;
    if (letters.empty() || letters[0].code != CODE_BULLET || !IsBulletRun(FindRun(line, 0, nullptr)))
        return;
    size_t j = 1;
    while (j < letters.size() && letters[j].code == CODE_SPACE)
        ++j;
    if (j >= letters.size())
        return;
    const int32_t textLeft = letters[j].left;
    AddTab(line, textLeft, L_LEADER_NOT);
    if (j == 1)
    {
        // No space follows the bullet: the bullet stays and a tab is put between it and the text.
        _ZS_LETTER tab{};
        tab.code = CODE_TAB;
        InsertLetter(line, tab, 1);
    }
    else
        letters[j - 1].code = CODE_TAB;
    line.m_tabPos = textLeft;
}

void FindRecognisedTabs(FmtTextLine& line)
{
    int32_t prevRight = 0;
    for (auto& l : line.m_letters)
    {
        if (l.code == CODE_SPACE && l.alt1 != 0 && l.right - l.left > TAB_GAP_IN_LETTERS * line.m_AveChar)
        {
            const int32_t pos = prevRight == 0 ? l.right : l.right - TabBackoff(line.m_AveChar, l.right - prevRight);
            AddTab(line, pos, l.alt1);
            line.m_tabsFixed = true;
            l.code = CODE_TAB;
        }
        if (l.code != CODE_SPACE && l.right != 0)
            prevRight = l.right;
    }
}

void FindWideGapTabs(FmtTextLine& line)
{
    int32_t prevRight = 0;
    bool afterSpace = false;
    std::optional<size_t> lastSpace;
    auto& letters = line.m_letters;
    for (size_t j = 0; j < letters.size(); ++j)
    {
        auto& l = letters[j];
        if (l.code == CODE_SPACE)
        {
            if (j != 0)
            {
                lastSpace = j;
                afterSpace = true;
            }
            continue;
        }
        if (prevRight != 0 && afterSpace && l.left > prevRight)
        {
            const int32_t gap = l.left - prevRight;
            if (gap > TAB_GAP_IN_LETTERS * line.m_AveChar && lastSpace)
            {
                AddTab(line, l.left - TabBackoff(line.m_AveChar, gap), letters[*lastSpace].alt1);
                letters[*lastSpace].code = CODE_TAB;
            }
            afterSpace = false;
        }
        prevRight = l.right;
    }
}

int32_t StepOf(int32_t v)
{
    return (v + SPACE_STEP / 2) / SPACE_STEP;
}

// The run of each letter of the line, found once; where runs overlap, the first run holding a letter wins.
std::vector<VimaTextRun*> RunsOfLetters(const FmtTextLine& line)
{
    std::vector<VimaTextRun*> runOf(line.m_letters.size(), nullptr);
    for (const auto& child : line.Children())
    {
        if (!IsType(child, VN_TEXTRUN))
            continue;
        const _ZS_RANGE r = child->m_Range;
        for (int32_t k = std::max(r.low, 0); k < r.high && k < static_cast<int32_t>(runOf.size()); ++k)
            if (!runOf[static_cast<size_t>(k)])
                runOf[static_cast<size_t>(k)] = static_cast<VimaTextRun*>(child.Get());
    }
    return runOf;
}

void GrowBox(_ZS_RECT& box, const _ZS_LETTER& l)
{
    box = {std::min(box.left, l.left), std::min(box.top, l.top), std::max(box.right, l.right),
           std::max(box.bottom, l.bottom)};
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
        if (l.code == CODE_TAB)
            l.code = CODE_SPACE;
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
        }
        else
        {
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

int32_t SpaceToEdge(int32_t x, bool fromLeft, int32_t y, const VimaShape& shape)
{
    _ZS_RECT edge = shape.GetBoundingRect();
    if (shape.Count() > 1)
    {
        const auto rects = shape.Rects();
        const auto it =
            std::find_if(rects.begin(), rects.end(), [y](const _ZS_RECT& r) { return r.top < y && y < r.bottom; });
        if (it == rects.end())
            return 0;
        edge = *it;
    }
    const int32_t d =
        fromLeft ? (StepOf(x) - StepOf(edge.left)) * SPACE_STEP : (StepOf(edge.right) - StepOf(x)) * SPACE_STEP;
    return d >= 1 ? d : 0;
}

void CountDroppedLetters(FmtTextLine& line, std::span<const _ZS_LETTER> letters, const std::list<VimaPtr>& DropFonts)
{
    if (letters.empty())
        return;
    for (const VimaPtr& node : DropFonts)
    {
        if (!IsType(node, VN_PFONT) || static_cast<const VimaPFont&>(*node).m_fontKey != letters[0].font)
            continue;
        const size_t most = std::min(letters.size(), size_t{MAX_DROPPED_LETTERS});
        size_t n = 1;
        while (n < most && letters[n].font == letters[0].font)
            ++n;
        line.m_NumDropped = static_cast<int32_t>(n);
        return;
    }
}

void SetLetters(FmtTextLine& line, std::span<const _ZS_LETTER> letters)
{
    line.m_letters.reserve(letters.size() + LETTER_SLACK);
    line.m_letters.insert(line.m_letters.end(), letters.begin(), letters.end());
}

void ComputeExpansion(FmtTextLine& line, const VimaPtr& defrun)
{
    line.m_expand2up = line.m_expand2down = line.m_expand2left = line.m_expand2right = 0;
    bool set = false;
    const auto widen = [&set](int32_t& value, int32_t candidate, bool smaller)
    {
        const int32_t next = smaller ? std::min(value, candidate) : std::max(value, candidate);
        set = set || next != value;
        value = next;
    };
    for (const VimaPtr& child : line.Children())
    {
        if (!IsType(child, VN_TEXTRUN))
            continue;
        const auto& run = static_cast<const VimaTextRun&>(*child);
        widen(line.m_expand2up, run.m_expand2up, true);
        widen(line.m_expand2left, run.m_expand2left, true);
        widen(line.m_expand2right, run.m_expand2right, false);
        widen(line.m_expand2down, run.m_expand2down, false);
    }
    if (!set && IsType(defrun, VN_TEXTRUN))
    {
        const auto& run = static_cast<const VimaTextRun&>(*defrun);
        line.m_expand2up = run.m_expand2up;
        line.m_expand2left = run.m_expand2left;
        line.m_expand2right = run.m_expand2right;
        line.m_expand2down = run.m_expand2down;
    }
}

void ComputeGeometry(FmtTextLine& line, const VimaPtr& defrun)
{
    const std::vector<VimaTextRun*> runOf = RunsOfLetters(line);
    auto* fallback = IsType(defrun, VN_TEXTRUN) ? static_cast<VimaTextRun*>(defrun.Get()) : nullptr;

    _ZS_RECT box{BOX_LOW, BOX_LOW, BOX_HIGH, BOX_HIGH};
    _ZS_RECT letterBox = box;
    int64_t cellSum = 0;
    int64_t baseSum = 0;
    int32_t cellCount = 0;
    int32_t baseCount = 0;
    int32_t cellMax = 0;
    int32_t rightWidening = 0;
    bool widenedLeft = false;
    for (size_t i = 0; i < line.m_letters.size(); ++i)
    {
        const _ZS_LETTER& l = line.m_letters[i];
        if (!IsPositioned(l) || l.code == CODE_SPACE)
            continue;
        GrowBox(box, l);
        GrowBox(letterBox, l);
        // The drop letters count for the box only.
        if (static_cast<int32_t>(i) < line.m_NumDropped)
            continue;
        if (VimaTextRun* r = runOf[i] ? runOf[i] : fallback)
        {
            cellSum += r->m_cellHeight;
            ++cellCount;
            cellMax = std::max(cellMax, r->m_cellHeight);
            // The first letter with a run widens the box to the left, never past the page's edge.
            if (!widenedLeft)
                box.left = std::max(box.left + 2 * r->m_expand2left, 0);
            widenedLeft = true;
            rightWidening = r->m_expand2right;
        }
        baseSum += l.top + l.baseline;
        ++baseCount;
    }
    line.m_shape.SetRect(box.left, box.top, box.right + 2 * rightWidening, box.bottom);
    line.m_letterShape.SetRect(letterBox.left, letterBox.top, letterBox.right, letterBox.bottom);
    line.m_MaxCellHeight = cellMax;
    line.m_CellHeight = cellCount == 0 ? 0 : static_cast<int32_t>(cellSum / cellCount);
    line.m_BaseLine = baseCount == 0 ? 0 : static_cast<int32_t>(baseSum / baseCount);
}

VimaPtr FindRun(const FmtTextLine& line, int32_t letterIndex, const VimaPtr& defaultRun)
{
    for (const VimaPtr& child : line.Children())
        if (IsType(child, VN_TEXTRUN) && child->m_Range.low <= letterIndex && letterIndex < child->m_Range.high)
            return child;
    return defaultRun;
}

void FindTabs(FmtTextLine& line)
{
    FindBulletTab(line);
    FindRecognisedTabs(line);
    if (line.m_tabPos == 0)
        FindWideGapTabs(line);
}

void MeasureSpaces(FmtTextLine& line, DropCapBox& d)
{
    const int32_t n = line.m_NumDropped;
    const _ZS_RECT box = Box(line);
    if (n > 0 && static_cast<size_t>(n) <= line.m_letters.size())
    {
        d.right = line.m_letters[static_cast<size_t>(n - 1)].right;
        d.left = line.m_letters[0].left;
        if (const VimaPtr r = FindRun(line, 0, nullptr); IsType(r, VN_TEXTRUN))
        {
            d.left = std::max(box.left, 0);
            d.right += 2 * static_cast<const VimaTextRun&>(*r).m_expand2right;
        }
        d.top = BOX_LOW;
        d.bottom = BOX_HIGH;
        for (int32_t i = 0; i < n; ++i)
        {
            d.top = std::min(d.top, line.m_letters[static_cast<size_t>(i)].top);
            d.bottom = std::max(d.bottom, line.m_letters[static_cast<size_t>(i)].bottom);
        }
    }
    else if (box.top > d.bottom || box.bottom < d.top)
        d = DropCapBox{};
    const int32_t w = d.right - d.left;
    if (!line.m_Parent)
        return;
    const VimaShape& shape = line.m_Parent->m_shape;
    const int32_t x = n > 0 || d.right != 0 ? d.left : box.left;
    line.m_leftSpace = SpaceToEdge(x, true, line.m_BaseLine, shape);
    line.m_rightSpace = SpaceToEdge(box.right, false, line.m_BaseLine, shape);
    for (auto& tab : line.m_tabs)
        tab.position = SpaceToEdge(tab.position, true, line.m_BaseLine, shape) - w;
}

void MeasureRightVirtual(FmtTextLine& line, const VimaPtr& node)
{
    if (node)
        line.m_rightVirtual = SpaceToEdge(Box(line).right, false, line.m_BaseLine, node->m_shape);
}

void ClearTabs(FmtTextLine& line)
{
    if (!line.m_tabs.empty())
        for (auto& l : line.m_letters)
            if (l.code == CODE_TAB)
                l.code = CODE_SPACE;
    line.m_tabs.clear();
}

void InsertLetter(FmtTextLine& line, const _ZS_LETTER& letter, int32_t position)
{
    const auto pos = std::min(static_cast<size_t>(std::max(position, 0)), line.m_letters.size());
    line.m_letters.insert(line.m_letters.begin() + static_cast<std::ptrdiff_t>(pos), letter);
    for (const VimaPtr& child : line.Children())
    {
        if (child->m_Range.low >= position)
            ++child->m_Range.low;
        if (child->m_Range.high >= position)
            ++child->m_Range.high;
    }
}

void RemoveLetter(FmtTextLine& line, int32_t position)
{
    if (position >= 0 && static_cast<size_t>(position) < line.m_letters.size())
        line.m_letters.erase(line.m_letters.begin() + position);
    for (const VimaPtr& child : line.Children())
    {
        if (child->m_Range.low > position)
            --child->m_Range.low;
        if (child->m_Range.high > position)
            --child->m_Range.high;
    }
}
