// The text line's measuring operations: its letters and dropped letters, spaces to its area's edges, its
// expansion and geometry, its tab stops, and letters inserted and removed.
#include "Formatter/PageFormatter/TextLineBuilding.h"

#include "Formatter/PageFormatter/TextPassHelpers.h"
#include "Vima/Logical/VimaLFont.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPWordInfo.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// Face, family and pitch must all match, so a bullet letter set in another font gets no bullet tab
// and its line still goes through the wide-gap search.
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

// A tenth of the gap, truncated, but at most one mean letter width: with aveChar 50, a gap of 300
// gives 30 and a gap of 600 gives 50.
int32_t TabBackoff(int32_t aveChar, int32_t gap)
{
    return std::min(aveChar, static_cast<int32_t>(std::trunc(TAB_BACKOFF * gap)));
}

void AddTab(FmtTextLine& line, int32_t position, int32_t leader)
{
    line.m_tabs.push_back({position, L_ALIGN_LEFT, leader});
}

// Gives a line that starts with a bullet one stop at the left edge of its text, without back-off.
// A bullet followed by nothing but spaces gets no tab.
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
    // Read before the insertion below, which shifts the text letter to the next index.
    const int32_t textLeft = letters[j].left;
    AddTab(line, textLeft, L_LEADER_NOT);
    if (j == 1)
    {
        // No space follows the bullet: the bullet stays and a tab is put between it and the text.
        _ZS_LETTER tab{};
        tab.code = CODE_TAB;
        // Inserting at 1 also grows the bullet's run from [0, 1) to [0, 2), so the new tab belongs
        // to that run. All its coordinates are zero, and the recognised-tab pass passes over it
        // when it tracks the previous right edge.
        InsertLetter(line, tab, 1);
    }
    else
        letters[j - 1].code = CODE_TAB;
    // Besides holding the position, a non-zero value makes FindTabs skip the wide-gap search.
    line.m_tabPos = textLeft;
}

// Turns spaces that carry a leader in alt1 into tabs if they are wide enough. With a mean width of
// 50, a preceding letter ending at 1000 and a space from 1000 to 1300, the width 300 exceeds 200
// and the stop stands at 1300 - 30 = 1270.
void FindRecognisedTabs(FmtTextLine& line)
{
    int32_t prevRight = 0;
    for (auto& l : line.m_letters)
    {
        if (l.code == CODE_SPACE && l.alt1 != 0 && l.right - l.left > TAB_GAP_IN_LETTERS * line.m_AveChar)
        {
            // With no positioned letter before it there is no gap to back off from, so the stop is
            // the right edge of the space itself.
            const int32_t pos = prevRight == 0 ? l.right : l.right - TabBackoff(line.m_AveChar, l.right - prevRight);
            AddTab(line, pos, l.alt1);
            // Keeps TabsAreWordGaps from treating this line's tabs as stretched word spaces.
            line.m_tabsFixed = true;
            l.code = CODE_TAB;
        }
        // A space just turned into a tab passes this test too, so the back-off of a following tab
        // is measured from this one's right edge.
        if (l.code != CODE_SPACE && l.right != 0)
            prevRight = l.right;
    }
}

// Looks at the distance between letters rather than the width of the space. With a mean width of
// 50, letters ending at 1000 and starting at 1260 leave 260, more than 200, so a stop is set at
// 1260 - 26 = 1234. A gap of exactly 200 stays a space.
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
                // Of several spaces in the gap just the last becomes the tab and supplies the
                // leader; the others remain spaces.
                AddTab(line, l.left - TabBackoff(line.m_AveChar, gap), letters[*lastSpace].alt1);
                letters[*lastSpace].code = CODE_TAB;
            }
            afterSpace = false;
        }
        // Tabs set by the recognised pass also arrive here, so the next gap starts at their right
        // edge and the same gap is not found twice.
        prevRight = l.right;
    }
}

// Rounds to the nearest step for values from zero up: 53 gives 1, 54 gives 2.
int32_t StepOf(int32_t v)
{
    return (v + SPACE_STEP / 2) / SPACE_STEP;
}

// The run of each letter of the line, found once: the first run holding a letter wins.
std::vector<VimaTextRun*> RunsOfLetters(const FmtTextLine& line)
{
    // Letters outside the line's runs keep a null entry. The pointers do not own their runs and
    // hold only while the line keeps these children.
    std::vector<VimaTextRun*> runOf(line.m_letters.size(), nullptr);
    for (const VimaPtr& child : line.Children())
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

int32_t SpaceToEdge(int32_t x, bool fromLeft, int32_t y, const VimaShape& shape)
{
    _ZS_RECT edge = shape.GetBoundingRect();
    // A shape of several rectangles has a different edge at each height, so the one strictly
    // containing y is used; a height in none of them gives 0. With a single rectangle y plays no
    // part.
    if (shape.Count() > 1)
    {
        const auto rects = shape.Rects();
        const auto it =
            std::find_if(rects.begin(), rects.end(), [y](const _ZS_RECT& r) { return r.top < y && y < r.bottom; });
        if (it == rects.end())
            return 0;
        edge = *it;
    }
    // Both positions are rounded before subtracting, so the result is a multiple of 36: x 150 and
    // a left edge at 40 give (4 - 1) * 36 = 108, not 110. An x beyond the edge gives 0.
    const int32_t d =
        fromLeft ? (StepOf(x) - StepOf(edge.left)) * SPACE_STEP : (StepOf(edge.right) - StepOf(x)) * SPACE_STEP;
    return d >= 1 ? d : 0;
}

// The line's first letter must use a drop font; the count then takes in following letters of the
// same font, up to the limit. Otherwise m_NumDropped is left as it was.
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
    // Appends rather than replaces, so it expects a line without letters. The slack spares the
    // first few insertions a reallocation.
    line.m_letters.reserve(letters.size() + LETTER_SLACK);
    line.m_letters.insert(line.m_letters.end(), letters.begin(), letters.end());
}

// Up and left take the smallest value of the runs, right and down the largest, each starting from
// 0: left values of -3 and -5 give -5.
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
    // The default run steps in when no run moved a value away from 0, which includes a line whose
    // runs all have zero expansion.
    if (!set && IsType(defrun, VN_TEXTRUN))
    {
        const auto& run = static_cast<const VimaTextRun&>(*defrun);
        line.m_expand2up = run.m_expand2up;
        line.m_expand2left = run.m_expand2left;
        line.m_expand2right = run.m_expand2right;
        line.m_expand2down = run.m_expand2down;
    }
}

// Needs the letters and the line-relative run ranges in place. It yields two boxes, one widened by
// the runs' expansion and one tight around the letters, and averages cell height and baseline over
// the letters that are not dropped.
void ComputeGeometry(FmtTextLine& line, const VimaPtr& defrun)
{
    const std::vector<VimaTextRun*> runOf = RunsOfLetters(line);
    auto* fallback = IsType(defrun, VN_TEXTRUN) ? static_cast<VimaTextRun*>(defrun.Get()) : nullptr;

    // Start values for the minimum and maximum in GrowBox, to be replaced by the first letter.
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
            // Overwritten by each letter that has a run, so the last one decides how far the box
            // widens to the right.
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

// The order matters: the earlier passes turn their spaces into tabs, so later ones add no second
// stop for them. Positions are page coordinates until MeasureSpaces converts them.
void FindTabs(FmtTextLine& line)
{
    FindBulletTab(line);
    FindRecognisedTabs(line);
    if (line.m_tabPos == 0)
        FindWideGapTabs(line);
}

// Needs the results of ComputeGeometry and FindTabs. Lines must come in reading order with the
// same box, and a second call would convert the tab positions again.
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
    // Tab positions lose the drop cap's width: with a cap from 100 to 300, an area starting at 100
    // and a tab at 700, the result is 576 - 200 = 376. Without a cap the width is 0.
    const int32_t w = d.right - d.left;
    // The drop-cap box is already updated here, so a line without a parent still passes it on.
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
    // Tab letters in a line without stops are those kept from the page between touching letters,
    // and they must survive.
    if (!line.m_tabs.empty())
        for (auto& l : line.m_letters)
            if (l.code == CODE_TAB)
                l.code = CODE_SPACE;
    line.m_tabs.clear();
}

// With an ordinary space of 20 and tab gaps of 220 and 260, the room is 200 + 240 = 440. A next
// word 500 wide would not have fitted, so the tabs are word gaps; one of 440 or less would have,
// so they are real tabs.
bool TabsAreWordGaps(const FmtTextLine& line, const FmtTextLine& next)
{
    if (line.m_tabs.empty() || line.m_tabsFixed)
        return false;
    const int32_t ordinary = line.m_MinSpace > 0 ? line.m_MinSpace : line.m_AveChar;
    int64_t room = 0;
    std::optional<int32_t> prevRight;
    bool afterTab = false;
    for (const _ZS_LETTER& l : line.m_letters)
    {
        // A tab before the first positioned letter has no left neighbour and adds no room.
        if (l.code == CODE_TAB)
            afterTab = prevRight.has_value();
        else if (l.code != CODE_SPACE && IsPositioned(l))
        {
            if (afterTab)
                room += std::max(l.left - *prevRight - ordinary, 0);
            afterTab = false;
            prevRight = l.right;
        }
    }
    return room < next.m_FirstWordWidth;
}

// A letter put on the border of two runs joins the earlier one: inserting at 5 turns [0, 5) and
// [5, 9) into [0, 6) and [6, 10). Boxes, averages and m_NumDropped are not recomputed.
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

// Removing 4 turns [0, 5) and [5, 9) into [0, 4) and [4, 8). A run that held just the removed
// letter stays as a child with an empty range, which FindRun cannot match.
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
