// Column alignment of the paragraphs of table cells: decimal tabs for numbers whose points line up, centring, and
// otherwise left or right alignment with an indent found by grouping the distances to the cell edges into steps.
#include "Formatter/PageFormatter/CellAlignment.h"

#include "Formatter/PageFormatter/ParagraphBuilding.h"
#include "Formatter/PageFormatter/TextPassHelpers.h"
#include "Vima/Logical/VimaLCell.h"
#include "Vima/Logical/VimaLTable.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <numeric>
#include <optional>

using namespace pftext;

namespace
{
// An indent smaller than this, page units, is not written.
constexpr int32_t MIN_WRITTEN_INDENT = 40;
// Decimal points within this of the column's usual one line up, page units.
constexpr int32_t DECIMAL_POINTS_AGREE = 40;
// At least this many paragraphs make a decimal column.
constexpr size_t DECIMAL_GROUP_MIN = 3;
// A column whose smallest left and right gaps differ by more than this is not centred, page units.
constexpr int32_t CENTRED_MIN_GAPS_AGREE = 140;
// Left and right gap sums of a centred column differ by less than this per paragraph, page units.
constexpr int32_t CENTRED_SUM_PER_PARAGRAPH = 19;
// Each paragraph of a centred column has gaps that differ by at most this, page units.
constexpr int32_t CENTRED_GAPS_AGREE = 40;
// A header paragraph is centred when its gaps differ by less than this, page units.
constexpr int32_t HEADER_CENTRED_GAPS = 90;
// A header paragraph follows its column's indent when it lies within this of it, page units.
constexpr int32_t HEADER_INDENT_FITS = 81;

enum class HeaderKind
{
    Centre,
    Left,
    Right
};

using GroupList = std::list<GapGroup*>;

VimaLCell& CellOf(const CellParaInfo& r)
{
    return static_cast<VimaLCell&>(*r.cell);
}

// The working records of one table.
struct TableWork
{
    int32_t rows = 0;
    int32_t columns = 0;
    std::vector<std::vector<VimaPtr>> cellsByColumn;
    std::vector<std::deque<CellParaInfo>> recordsByRow;
    std::vector<GapGroup> summaries;
    std::vector<CellParaInfo*> headers;
};

int32_t Clamp(int32_t value, int32_t count)
{
    return std::clamp(value, 0, count - 1);
}

// A cell whose origin lies outside the grid is taken as the nearest grid cell, so its text keeps its column.
void GatherCells(const VimaPtr& table, TableWork& w)
{
    w.cellsByColumn.resize(static_cast<size_t>(w.columns));
    for (const VimaPtr& cell : table->Children())
        if (IsType(cell, VN_LCELL))
            w.cellsByColumn[static_cast<size_t>(Clamp(static_cast<VimaLCell&>(*cell).m_origCol, w.columns))].push_back(
                cell);
}

void GatherRecords(TableWork& w)
{
    w.recordsByRow.resize(static_cast<size_t>(w.rows));
    w.summaries.resize(static_cast<size_t>(w.columns));
    for (int32_t c = 0; c < w.columns; ++c)
        for (const VimaPtr& cell : w.cellsByColumn[static_cast<size_t>(c)])
        {
            const _ZS_RECT box = Box(cell);
            for (const VimaPtr& child : cell->Children())
            {
                const FmtParaPtr para = child;
                if (!para || para->Children().empty())
                    continue;
                const _ZS_RECT letters = para->m_letterShape.GetBoundingRect();
                const int32_t row = Clamp(static_cast<VimaLCell&>(*cell).m_origRow, w.rows);
                auto& list = w.recordsByRow[static_cast<size_t>(row)];
                list.push_back({row, c, letters.left - box.left, box.right - letters.right, cell, para});
                if (row == 0)
                    w.headers.push_back(&list.back());
                else
                    w.summaries[static_cast<size_t>(c)].members.push_back(&list.back());
            }
        }
}

// Gaps are counted from the column's smallest ones; the summary keeps their sums and largest values.
void ReduceGaps(GapGroup& s)
{
    if (!s.members.empty())
    {
        s.minLeft = s.members.front()->leftGap;
        s.minRight = s.members.front()->rightGap;
        for (const CellParaInfo* r : s.members)
        {
            s.minLeft = std::min(s.minLeft, r->leftGap);
            s.minRight = std::min(s.minRight, r->rightGap);
        }
        for (CellParaInfo* r : s.members)
        {
            r->leftGap -= s.minLeft;
            r->rightGap -= s.minRight;
        }
    }
    for (const CellParaInfo* r : s.members)
    {
        s.sumLeft += r->leftGap;
        s.sumRight += r->rightGap;
        s.maxLeft = std::max(s.maxLeft, r->leftGap);
        s.maxRight = std::max(s.maxRight, r->rightGap);
    }
}

void SetAlignment(const CellParaInfo& r, int32_t alignment, uint32_t indentBit, int32_t indent)
{
    VimaPtr para = r.para;
    SetParaAlignment(para, alignment, indentBit, indent);
}

std::vector<CellParaInfo*> HeadersOf(const TableWork& w, int32_t column)
{
    std::vector<CellParaInfo*> out;
    for (CellParaInfo* r : w.headers)
        if (r->column == column)
            out.push_back(r);
    return out;
}

FmtTextLine* FirstChildLine(const FmtPara& para)
{
    return para.Children().empty() ? nullptr : FmtCast<FmtTextLine>(para.Children().front());
}

// The candidate whose decimal point lies nearest all the others (smallest sum of distances); the earlier on a tie.
size_t Medoid(const std::vector<CellParaInfo*>& candidates)
{
    std::vector<int64_t> sorted;
    sorted.reserve(candidates.size());
    for (const CellParaInfo* r : candidates)
        sorted.push_back(r->para->m_decimalPos);
    std::sort(sorted.begin(), sorted.end());
    std::vector<int64_t> prefix(sorted.size() + 1, 0);
    std::partial_sum(sorted.begin(), sorted.end(), prefix.begin() + 1);
    const auto total = prefix.back();
    size_t best = 0;
    int64_t bestSum = 0;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const int64_t v = candidates[i]->para->m_decimalPos;
        const auto below = static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
        const int64_t sum = v * static_cast<int64_t>(below) - prefix[below] + (total - prefix[below]) -
                            v * static_cast<int64_t>(sorted.size() - below);
        if (i == 0 || sum < bestSum)
        {
            best = i;
            bestSum = sum;
        }
    }
    return best;
}

bool IsDecimalCandidate(const CellParaInfo& r)
{
    const FmtTextLine* line = FirstChildLine(*r.para);
    return r.para->m_decimalAlign == FMT_DECIMAL_ALIGN_FOUND && line && line->m_tabs.empty() &&
           r.para->m_hasDecimalPos == 1;
}

// Aligns the groups of at least three paragraphs whose decimal points agree; the last position found, or none
// when the column has no decimal-point paragraph.
std::optional<int32_t> AlignDecimalColumn(GapGroup& s)
{
    std::vector<CellParaInfo*> candidates;
    std::copy_if(s.members.begin(), s.members.end(), std::back_inserter(candidates),
                 [](const CellParaInfo* r) { return IsDecimalCandidate(*r); });
    if (candidates.empty())
        return std::nullopt;
    int32_t position = 0;
    while (candidates.size() >= DECIMAL_GROUP_MIN)
    {
        CellParaInfo* medoid = candidates[Medoid(candidates)];
        std::vector<CellParaInfo*> group;
        for (CellParaInfo* r : candidates)
            if (r != medoid && std::abs(r->para->m_decimalPos - medoid->para->m_decimalPos) <= DECIMAL_POINTS_AGREE)
                group.push_back(r);
        group.push_back(medoid);
        int64_t sum = 0;
        for (const CellParaInfo* r : group)
            sum += r->para->m_decimalPos;
        position = static_cast<int32_t>(sum / static_cast<int64_t>(group.size()));
        if (group.size() >= DECIMAL_GROUP_MIN)
        {
            for (CellParaInfo* r : group)
            {
                r->decimalMark = true;
                AlignAtDecimal(*r, position);
            }
            std::erase_if(s.members, [](const CellParaInfo* r) { return r->decimalMark; });
        }
        std::erase_if(candidates,
                      [&](const CellParaInfo* r) { return std::find(group.begin(), group.end(), r) != group.end(); });
    }
    return position;
}

bool CentreIfCentred(GapGroup& g, bool recomputeSums)
{
    const auto n = static_cast<int32_t>(g.members.size());
    if (std::abs(g.minLeft - g.minRight) > CENTRED_MIN_GAPS_AGREE)
        return false;
    if (recomputeSums)
    {
        g.sumLeft = g.sumRight = 0;
        for (const CellParaInfo* r : g.members)
        {
            g.sumLeft += r->leftGap;
            g.sumRight += r->rightGap;
        }
    }
    if (std::abs(g.sumLeft - g.sumRight) >= n * CENTRED_SUM_PER_PARAGRAPH)
        return false;
    for (const CellParaInfo* r : g.members)
        if (std::abs(r->rightGap - r->leftGap) > CENTRED_GAPS_AGREE)
            return false;
    for (const CellParaInfo* r : g.members)
        SetAlignment(*r, L_ALIGN_CENTERED, L_PF_LEFTINDENT, 0);
    g.members.clear();
    return true;
}

bool HeaderFits(const CellParaInfo& r, HeaderKind kind, int32_t position)
{
    switch (kind)
    {
    case HeaderKind::Centre:
        return std::abs(r.rightGap - r.leftGap) < HEADER_CENTRED_GAPS;
    case HeaderKind::Left:
        return std::abs(position - r.leftGap) < HEADER_INDENT_FITS;
    case HeaderKind::Right:
        return std::abs(position - r.rightGap) < HEADER_INDENT_FITS;
    }
    return false;
}

// The column's header follows the column's alignment when all its paragraphs fit it; only the first is aligned.
bool AlignHeaderParagraph(const TableWork& w, int32_t column, HeaderKind kind, int32_t position)
{
    const auto headers = HeadersOf(w, column);
    if (headers.empty() || !std::all_of(headers.begin(), headers.end(),
                                        [&](const CellParaInfo* r) { return HeaderFits(*r, kind, position); }))
        return false;
    const CellParaInfo& first = *headers.front();
    if (kind == HeaderKind::Centre)
        SetAlignment(first, L_ALIGN_CENTERED, L_PF_LEFTINDENT, 0);
    else if (kind == HeaderKind::Left)
        SetAlignment(first, L_ALIGN_LEFT, L_PF_LEFTINDENT, position);
    else
        SetAlignment(first, L_ALIGN_RIGHT, L_PF_RIGHTINDENT, position);
    return true;
}

bool AlignHeaderAtDecimal(const TableWork& w, int32_t column, int32_t decimalX)
{
    const auto headers = HeadersOf(w, column);
    if (headers.empty())
        return false;
    CellParaInfo& r = *headers.front();
    const FmtTextLine* line = FirstChildLine(*r.para);
    if (r.para->m_decimalAlign != FMT_DECIMAL_ALIGN_FOUND || !line)
        return false;
    const auto point = std::find_if(line->m_letters.rbegin(), line->m_letters.rend(),
                                    [](const _ZS_LETTER& l) { return l.code == CODE_FULL_STOP; });
    if (point == line->m_letters.rend())
        return false;
    r.decimalMark = true;
    const auto centre = static_cast<int32_t>((int64_t{point->left} + point->right) / 2);
    if (centre == 0 || std::abs(centre - decimalX) > DECIMAL_POINTS_AGREE)
        return false;
    AlignAtDecimal(r, decimalX);
    return true;
}

// Header paragraphs that follow no column alignment are aligned by their own place in the cell.
void AlignHeaderByGaps(const TableWork& w, int32_t column)
{
    for (const CellParaInfo* r : HeadersOf(w, column))
    {
        const _ZS_RECT cell = Box(r->cell);
        const _ZS_RECT para = Box(*r->para);
        const int32_t left = para.left - cell.left;
        const int32_t right = cell.right - para.right;
        if (std::abs(left - right) < HEADER_CENTRED_GAPS)
            SetAlignment(*r, L_ALIGN_CENTERED, L_PF_LEFTINDENT, 0);
        else if (left < right)
            SetAlignment(*r, L_ALIGN_LEFT, L_PF_LEFTINDENT, left);
        else
            SetAlignment(*r, L_ALIGN_RIGHT, L_PF_RIGHTINDENT, right);
    }
}

struct Buckets
{
    std::vector<GapGroup> left;
    std::vector<GapGroup> right;
    GroupList leftList;
    GroupList rightList;
};

void MakeGapGroups(const GapGroup& s, Buckets& b)
{
    // The gaps were counted from the column's smallest, so the largest is never negative.
    const int32_t leftGroups = s.maxLeft / CELL_GAP_STEP + 1;
    const int32_t rightGroups = s.maxRight / CELL_GAP_STEP + 1;
    b.left.resize(static_cast<size_t>(leftGroups));
    b.right.resize(static_cast<size_t>(rightGroups));
    for (auto [groups, side] : {std::pair{&b.left, GapSide::Left}, std::pair{&b.right, GapSide::Right}})
        for (size_t i = 0; i < groups->size(); ++i)
        {
            GapGroup& g = (*groups)[i];
            g.minLeft = s.minLeft;
            g.minRight = s.minRight;
            g.side = side;
            g.index = static_cast<int32_t>(i);
        }
    for (CellParaInfo* r : s.members)
    {
        GapGroup& l = b.left[static_cast<size_t>(r->leftGap / CELL_GAP_STEP)];
        l.members.push_back(r);
        l.sumLeft += r->leftGap - CELL_GAP_STEP * l.index;
        r->leftGroup = &l;
        GapGroup& g = b.right[static_cast<size_t>(r->rightGap / CELL_GAP_STEP)];
        g.members.push_back(r);
        g.sumRight += r->rightGap - CELL_GAP_STEP * g.index;
        r->rightGroup = &g;
    }
    for (GapGroup& g : b.left)
        b.leftList.push_back(&g);
    for (GapGroup& g : b.right)
        b.rightList.push_back(&g);
}

// The bucket with the most members, the smaller offset sum on a tie, the earlier on a full tie; empty buckets
// leave their lists on the way.
GapGroup* BestBucket(Buckets& b)
{
    GapGroup* best = nullptr;
    for (GroupList* list : {&b.leftList, &b.rightList})
        for (auto it = list->begin(); it != list->end();)
        {
            GapGroup* g = *it;
            if (g->members.empty())
            {
                it = list->erase(it);
                continue;
            }
            if (!best || g->members.size() > best->members.size() ||
                (g->members.size() == best->members.size() && g->OffsetSum() < best->OffsetSum()))
                best = g;
            ++it;
        }
    return best;
}

void LeaveOtherSide(Buckets& b, const GapGroup& best, const std::vector<CellParaInfo*>& members)
{
    GroupList& other = best.side == GapSide::Left ? b.rightList : b.leftList;
    for (CellParaInfo* r : members)
    {
        GapGroup* g = best.side == GapSide::Left ? r->rightGroup : r->leftGroup;
        if (!g)
            continue;
        std::erase(g->members, r);
        if (g->members.empty())
            other.remove(g);
    }
}

void SelectBuckets(const TableWork& w, int32_t column, Buckets& b, bool& headerOpen)
{
    while (!b.leftList.empty() && !b.rightList.empty())
    {
        GapGroup* best = BestBucket(b);
        if (!best)
            continue;
        const bool left = best->side == GapSide::Left;
        if (!CentreIfCentred(*best, true))
            for (const CellParaInfo* r : best->members)
                SetAlignment(*r, left ? L_ALIGN_LEFT : L_ALIGN_RIGHT, left ? L_PF_LEFTINDENT : L_PF_RIGHTINDENT,
                             best->Indent());
        if (headerOpen && AlignHeaderParagraph(w, column, left ? HeaderKind::Left : HeaderKind::Right, best->Indent()))
            headerOpen = false;
        // A centred bucket has given up its members; they stay in the other side's buckets, and one of those that
        // wins later aligns them by its edge again.
        LeaveOtherSide(b, *best, best->members);
        (left ? b.leftList : b.rightList).remove(best);
    }
}

void AlignColumn(TableWork& w, int32_t column)
{
    GapGroup& s = w.summaries[static_cast<size_t>(column)];
    bool headerOpen = true;
    if (const auto position = AlignDecimalColumn(s); position && AlignHeaderAtDecimal(w, column, *position))
        headerOpen = false;
    if (CentreIfCentred(s, false))
    {
        AlignHeaderParagraph(w, column, HeaderKind::Centre, 0);
        return;
    }
    Buckets buckets;
    MakeGapGroups(s, buckets);
    SelectBuckets(w, column, buckets, headerOpen);
    if (headerOpen)
        AlignHeaderByGaps(w, column);
}
} // namespace

void SetParaAlignment(VimaPtr& paragraph, int32_t alignment, uint32_t indentBit, int32_t indent)
{
    auto* para = FmtCast<FmtPara>(paragraph);
    if (!para)
        return;
    if (IsType(para->m_Parent, VN_LCELL) &&
        static_cast<const VimaLCell&>(*para->m_Parent).m_alignment == L_ALIGN_DECIMAL)
        return;
    int32_t value = indent;
    if (indentBit == L_PF_LEFTINDENT)
        value = indent + para->m_expand2left;
    else if (indentBit == L_PF_RIGHTINDENT)
        value = indent - para->m_expand2right;
    VimaParaFormat& f = para->m_Format;
    if (value >= MIN_WRITTEN_INDENT)
    {
        f.set |= indentBit;
        (indentBit == L_PF_LEFTINDENT ? f.leftIndent : f.rightIndent) = value;
    }
    f.alignment = alignment;
    f.set |= L_PF_ALIGNMENT;
}

void AlignAtDecimal(const CellParaInfo& r, int32_t decimalX)
{
    FmtPara& para = *r.para;
    const VimaPtr line = para.Children().empty() ? VimaPtr() : para.Children().front();
    auto* text = FmtCast<FmtTextLine>(line);
    if (!text || !r.decimalMark)
        return;
    SetAlignment(r, L_ALIGN_LEFT, L_PF_LEFTINDENT, 0);
    VimaLCell& cell = CellOf(r);
    cell.m_alignment = L_ALIGN_DECIMAL;
    text->m_tabs.push_back({decimalX - Box(r.cell).left, L_ALIGN_DECIMAL, L_LEADER_NOT});
    line->Detach();
    if (!AddLine(para, line))
    {
        // A paragraph whose format already has tab stops refuses the line: it stays, and its tabs are the
        // paragraph's.
        para.AddChild(line);
        para.m_Format.SetTabs(text->m_tabs);
    }
}

void AlignCellParagraphs(const VimaPtr& table)
{
    if (!IsType(table, VN_LTABLE))
        return;
    const auto& grid = static_cast<const VimaLTable&>(*table).m_grid;
    TableWork w;
    w.rows = grid.m_rows;
    w.columns = grid.m_cols;
    if (w.rows < 1 || w.columns < 1)
        return;
    GatherCells(table, w);
    GatherRecords(w);
    for (GapGroup& s : w.summaries)
        ReduceGaps(s);
    for (int32_t c = 0; c < w.columns; ++c)
        AlignColumn(w, c);
}
