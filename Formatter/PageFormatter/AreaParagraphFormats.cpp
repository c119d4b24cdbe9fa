// Paragraph formats of the areas of a list.
#include "Formatter/PageFormatter/AreaParagraphFormats.h"

#include "Formatter/PageFormatter/IntStatistics.h"
#include "Formatter/PageFormatter/ParagraphBuilding.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Formatter/PageFormatter/TextPassHelpers.h"
#include "Vima/Logical/VimaLPicture.h"
#include "Vima/Logical/VimaLTable.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

using namespace pftext;

int32_t pftext::Down(int32_t value, int32_t step)
{
    return static_cast<int32_t>(std::floor(static_cast<double>(value) / step) * step);
}

namespace
{
// Line spacing is counted in steps of this; it snaps to the area's when within the first (several lines) or
// second (one line) tolerance, page units.
constexpr int32_t LINE_SPACING_STEP = 12;
constexpr int32_t SPACING_SNAP_LINES = 20;
constexpr int32_t SPACING_SNAP_ONE_LINE = 36;
// Lines taller than this are set exactly, page units.
constexpr int32_t EXACT_CELL_HEIGHT = 400;
// Indents in steps of the first, spaces before and after in steps of the second, page units.
constexpr int32_t INDENT_STEP = 72;
constexpr int32_t SPACE_STEP = 36;
// A space before or after must exceed this to be written, page units.
constexpr int32_t SMALLEST_SPACE = 50;
// Spreads and distances of the alignment tests, page units.
constexpr int32_t EDGES_AGREE = 75;
constexpr int32_t CENTRE_FOLLOWS = 50;
constexpr int32_t CENTRED_TITLE_INSET = 288;
// Gaps on both sides of a table that differ by less than this centre it, page units.
constexpr int32_t TABLE_CENTRED = 75;

struct LineSpacingClass
{
    int32_t below; // percent of line distance over cell height
    int32_t type;
};
constexpr LineSpacingClass LINE_SPACING_CLASSES[] = {
    {95, L_LST_EXACTLY},     {115, L_LST_SINGLE},  {145, L_LST_ATLEAST},
    {160, L_LST_ONEANDHALF}, {195, L_LST_ATLEAST}, {240, L_LST_DOUBLE},
};

int32_t ClassifySpacing(int32_t ratio)
{
    for (const auto& c : LINE_SPACING_CLASSES)
        if (ratio < c.below)
            return c.type;
    return L_LST_ATLEAST;
}

int32_t Centre(const _ZS_RECT& r)
{
    return static_cast<int32_t>((int64_t{r.left} + r.right) / 2);
}

// Line spacing of a paragraph of several lines, from its smallest baseline distance and the mean ratio of
// distance to cell height.
void SpacingFromLines(FmtPara& p, int32_t s, int32_t dMin, const std::vector<int32_t>& ratios)
{
    const int32_t m = Down(dMin, LINE_SPACING_STEP);
    p.m_Format.lineSpacing = std::abs(m - s) < SPACING_SNAP_LINES ? s : m;
    const int32_t r = MeanValue(ratios);
    p.m_Format.lineSpacingType = r == 0 ? L_LST_SINGLE : ClassifySpacing(r);
}

// Line spacing of a one-line paragraph, from its distance to the line above kept within one and two cell
// heights.
void SpacingFromFirstLine(FmtPara& p, int32_t s)
{
    if (!p.m_firstLine)
    {
        p.m_Format.lineSpacing = 0;
        p.m_Format.lineSpacingType = L_LST_SINGLE;
        return;
    }
    const FmtTextLine& f = *p.m_firstLine;
    int32_t d = f.m_BaseDist;
    if (d > 2 * f.m_CellHeight)
        d = static_cast<int32_t>(f.m_CellHeight * 1.1);
    if (d < f.m_CellHeight)
        d = f.m_CellHeight;
    const int32_t m = Down(d, LINE_SPACING_STEP);
    p.m_Format.lineSpacing = std::abs(m - s) < SPACING_SNAP_ONE_LINE ? s : m;
    p.m_Format.lineSpacingType = ClassifySpacing(f.m_CellHeight == 0 ? 0 : m * 100 / f.m_CellHeight);
}

void SpacingOfParagraph(FmtPara& p, int32_t s)
{
    p.m_Format.set |= L_PF_LINESPACING;
    std::vector<int32_t> ratios;
    p.m_lineCount = 0;
    std::optional<int32_t> dMin;
    const FmtTextLine* prev = nullptr;
    for (const FmtTextLine* line : ChildLines(VimaPtr(&p)))
    {
        ++p.m_lineCount;
        if (prev)
        {
            const int32_t d = line->m_BaseLine - prev->m_BaseLine;
            dMin = std::min(dMin.value_or(d), d);
            if (prev->m_CellHeight != 0 && d * 100 / prev->m_CellHeight != 0)
                ratios.push_back(d * 100 / prev->m_CellHeight);
        }
        prev = line;
    }
    if (dMin)
        SpacingFromLines(p, s, *dMin, ratios);
    else
        SpacingFromFirstLine(p, s);
    if (p.m_firstLine && p.m_firstLine->m_CellHeight > EXACT_CELL_HEIGHT)
        p.m_Format.lineSpacingType = L_LST_EXACTLY;
}

// The left and right spaces and the centres of a paragraph's lines, in line order.
struct LineEdges
{
    std::vector<int32_t> lefts;
    std::vector<int32_t> rights;
    std::vector<int32_t> centres;
};

LineEdges EdgesOf(FmtPara& p)
{
    LineEdges edges;
    for (const FmtTextLine* line : ChildLines(VimaPtr(&p)))
    {
        edges.lefts.push_back(line->m_leftSpace);
        edges.rights.push_back(line->m_rightSpace);
        edges.centres.push_back(Centre(Box(*line)));
    }
    return edges;
}

// A paragraph of one or two lines: one line after a centred paragraph is centred when it is centred under it;
// a single line is centred when it is centred in the area and well inside its left edge; two lines are centred
// when their centres agree while neither of their edges does.
int32_t ShortParagraphAlignment(const FmtPara& p, const FmtPara* prevPara, const _ZS_RECT& a, const LineEdges& edges)
{
    const int32_t n = p.m_lineCount;
    const _ZS_RECT first = p.m_firstLine ? Box(*p.m_firstLine) : Box(p);
    if (n < 2 && prevPara)
        return prevPara != &p && prevPara->m_Format.alignment == L_ALIGN_CENTERED &&
                       std::abs(Centre(first) - Centre(Box(*prevPara))) < CENTRE_FOLLOWS
                   ? L_ALIGN_CENTERED
                   : L_ALIGN_LEFT;
    if (n == 1)
        return std::abs(Centre(first) - Centre(a)) < EDGES_AGREE && std::abs(a.left - first.left) > CENTRED_TITLE_INSET
                   ? L_ALIGN_CENTERED
                   : L_ALIGN_LEFT;
    return StdDeviation(edges.lefts) > EDGES_AGREE && StdDeviation(edges.rights) > EDGES_AGREE &&
                   StdDeviation(edges.centres) < EDGES_AGREE
               ? L_ALIGN_CENTERED
               : L_ALIGN_LEFT;
}

// A longer paragraph is justified when its lines' left edges after the first and right edges before the last
// agree, left when only the left ones do, right when the right ones do, and centred when its centres agree on
// the area's centre.
int32_t LongParagraphAlignment(FmtPara& p, const _ZS_RECT& a, const LineEdges& edges)
{
    const auto size = static_cast<int32_t>(edges.lefts.size());
    const int32_t sa = StdDeviation(edges.lefts, 1, size);
    const int32_t sb = StdDeviation(edges.rights, 0, size - 1);
    const int32_t sr = StdDeviation(edges.rights);
    const int32_t sc = StdDeviation(edges.centres);
    if (sa < EDGES_AGREE && sb < EDGES_AGREE && p.m_lineCount > 2)
    {
        p.m_Format.alignment = L_ALIGN_JUSTIFIED;
        ClearUnneededTabs(p);
        return L_ALIGN_JUSTIFIED;
    }
    if (sa < EDGES_AGREE && sb >= EDGES_AGREE)
        return L_ALIGN_LEFT;
    if (sa >= EDGES_AGREE && sr < EDGES_AGREE)
        return L_ALIGN_RIGHT;
    return sc < EDGES_AGREE && std::abs(MeanValue(edges.centres) - Centre(a)) < EDGES_AGREE ? L_ALIGN_CENTERED
                                                                                            : L_ALIGN_LEFT;
}

int32_t ChooseAlignment(FmtPara& p, const FmtPara* prevPara, const VimaPtr& area)
{
    const LineEdges edges = EdgesOf(p);
    const _ZS_RECT a = Box(area);
    if ((p.m_lineCount < 2 && prevPara) || p.m_lineCount == 1 || p.m_lineCount == 2)
        return ShortParagraphAlignment(p, prevPara, a, edges);
    return LongParagraphAlignment(p, a, edges);
}

void SetIndents(FmtPara& p, bool setIndents)
{
    constexpr uint32_t INDENT_BITS = L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT | L_PF_RIGHTINDENT;
    if ((p.m_Format.set & INDENT_BITS) != 0)
        return;
    auto& f = p.m_Format;
    const bool aligned = f.alignment == L_ALIGN_CENTERED || f.alignment == L_ALIGN_RIGHT;
    if (p.m_lineCount == 1)
    {
        if (!setIndents)
            return;
        f.firstLineIndent = f.rightIndent = 0;
        f.leftIndent = aligned || !p.m_firstLine ? 0 : p.m_firstLine->m_leftSpace;
        f.set |= INDENT_BITS;
        return;
    }
    const auto lines = ChildLines(VimaPtr(&p));
    if (!p.m_firstLine && !lines.empty())
        p.m_firstLine = VimaPtr(lines.front());
    if (!p.m_lastLine && !lines.empty())
        p.m_lastLine = VimaPtr(lines.back());
    if (!setIndents)
        return;
    f.firstLineIndent = f.leftIndent = f.rightIndent = 0;
    if (!aligned)
    {
        std::vector<int32_t> lefts;
        std::vector<int32_t> rights;
        for (const FmtTextLine* line : lines)
        {
            lefts.push_back(line->m_leftSpace);
            rights.push_back(line->m_rightSpace);
        }
        f.leftIndent = Down(MeanValue(lefts, 1, static_cast<int32_t>(lefts.size())), INDENT_STEP);
        f.rightIndent = Down(MinValue(rights), INDENT_STEP);
        if (p.m_firstLine)
            f.firstLineIndent = Down(p.m_firstLine->m_leftSpace, INDENT_STEP) - f.leftIndent;
    }
    f.set |= INDENT_BITS;
}

void FormatTextParagraph(FmtPara& p, const FmtPara* prevPara, const VimaPtr& area, bool setIndents,
                         const VimaPtr& defrun, int32_t prevBottom)
{
    ComputeExpansion(p, defrun);
    if (auto& rects = p.m_shape.MutableRects(); !rects.empty())
    {
        rects.front().top += p.m_expand2up;
        rects.front().bottom += p.m_expand2down;
        p.m_shape.NormalizeBoundingRect();
    }
    ClipToParent(p);
    if (p.m_Format.alignment == L_ALIGN_NOSET)
    {
        p.m_Format.alignment = ChooseAlignment(p, prevPara, area);
        p.m_Format.set |= L_PF_ALIGNMENT;
    }
    SetIndents(p, setIndents);
    if (!p.m_firstLine)
        return;
    const int32_t l = p.m_Format.lineSpacing;
    const int32_t d = p.m_firstLine->m_BaseLine - (3 * l) / 4 - prevBottom;
    if (d > l / 2)
    {
        p.m_Format.spaceBefore = Down(d, SPACE_STEP);
        p.m_Format.set |= L_PF_SPACEBEFORE;
    }
}

// Spacing and alignment of a table or picture among the paragraphs.
template <class Object>
void FormatObject(Object& o, const VimaPtr& area, bool setIndents, int32_t prevBottom)
{
    const _ZS_RECT t = Box(o);
    const _ZS_RECT a = Box(area);
    const int32_t v = Down(t.top - prevBottom, SPACE_STEP);
    if (v > SMALLEST_SPACE)
        o.m_spaceBefore = v;
    if (!setIndents)
        return;
    const int32_t l = t.left - a.left;
    const int32_t r = a.right - t.right;
    if (std::abs(l - r) < TABLE_CENTRED)
        o.m_alignment = L_ALIGN_CENTERED;
    else if (l > SMALLEST_SPACE)
        o.m_leftIndent = l;
}

void SplitOverlaps(const VimaPtr& area)
{
    FmtPara* q = nullptr;
    for (const VimaPtr& child : area->Children())
    {
        auto* p = FmtCast<FmtPara>(child);
        if (!p)
            continue;
        if (q && q != p)
        {
            const _ZS_RECT qb = Box(*q);
            const _ZS_RECT pb = Box(*p);
            const int32_t o = qb.bottom - pb.top;
            if (UnionSpanPercent(qb.top, qb.bottom, pb.top, pb.bottom) > 0 && o > 0 && !q->m_shape.Rects().empty() &&
                !p->m_shape.Rects().empty())
            {
                q->m_shape.MutableRects().front().bottom -= o / 2;
                p->m_shape.MutableRects().front().top += o / 2;
                q->m_shape.NormalizeBoundingRect();
                p->m_shape.NormalizeBoundingRect();
            }
        }
        q = p;
    }
}

// What the walk over an area's children leaves: the running bottom and the last child handled.
struct WalkEnd
{
    int32_t prevBottom;
    VimaNode* prev;
};

// Formats the paragraphs, tables and pictures of the area in order, each spaced from the one before.
WalkEnd FormatChildren(const VimaPtr& area, bool setIndents, const VimaPtr& defrun)
{
    WalkEnd walk{Box(area).top, nullptr};
    FmtPara* prevPara = nullptr;
    for (const VimaPtr& child : ChildrenOf(area))
    {
        if (auto* p = FmtCast<FmtPara>(child))
        {
            if (!p->m_hasText)
            {
                p->m_Format.alignment = L_ALIGN_LEFT;
                p->m_Format.set |= L_PF_ALIGNMENT;
            }
            else
                FormatTextParagraph(*p, prevPara, area, setIndents, defrun, walk.prevBottom);
            // A paragraph without lines keeps the running bottom at its own box.
            walk.prevBottom = p->m_lastLine ? p->m_lastLine->m_BaseLine + p->m_Format.lineSpacing / 4 : Box(*p).bottom;
            walk.prev = p;
            prevPara = p;
            continue;
        }
        if (IsType(child, VN_LTABLE))
            FormatObject(static_cast<VimaLTable&>(*child), area, setIndents, walk.prevBottom);
        else if (IsType(child, VN_LPICTURE))
            FormatObject(static_cast<VimaLPicture&>(*child), area, setIndents, walk.prevBottom);
        else
            continue;
        walk.prevBottom = Box(child).bottom;
        walk.prev = child.Get();
        prevPara = nullptr;
    }
    return walk;
}

// The last child handled takes the room left below it in the area as its space after.
void SetSpaceAfterLast(const VimaPtr& area, const WalkEnd& walk)
{
    const int32_t v = Down(Box(area).bottom - walk.prevBottom, SPACE_STEP);
    if (v <= SMALLEST_SPACE || !walk.prev)
        return;
    if (auto* p = dynamic_cast<FmtPara*>(walk.prev))
    {
        p->m_Format.spaceAfter = v;
        p->m_Format.set |= L_PF_SPACEAFTER;
    }
    else if (walk.prev->GetType() == VN_LTABLE)
        static_cast<VimaLTable*>(walk.prev)->m_spaceAfter = v;
    else
        static_cast<VimaLPicture*>(walk.prev)->m_spaceAfter = v;
}

void FormatArea(const VimaPtr& area, bool setIndents, const VimaPtr& defrun, bool textAreas)
{
    if (textAreas)
        FindBlankParagraphs(area);
    else
        SetParagraphEndLines(area);
    SetParagraphLineSpacing(area);
    SetSpaceAfterLast(area, FormatChildren(area, setIndents, defrun));
    SplitOverlaps(area);
}

void InsertBlankParagraph(const VimaPtr& area, FmtPara& p, const FmtPara& q, int32_t j, int32_t s)
{
    const FmtTextLine& first = *p.m_firstLine;
    const _ZS_RECT f = Box(first);
    const VimaPtr node = MakeNode<FmtPara>(area);
    auto& blank = static_cast<FmtPara&>(*node);
    blank.m_hasText = false;
    const int32_t b = first.m_BaseLine - j * s;
    const int32_t left = std::min(f.left, Box(*q.m_lastLine).left);
    blank.m_shape.SetRect(left, f.top - first.m_BaseLine + b, left + j * 100, f.bottom - first.m_BaseLine + b);
    const VimaPtr lineNode = MakeNode<FmtTextLine>();
    auto& line = static_cast<FmtTextLine&>(*lineNode);
    line.m_BaseLine = b;
    line.m_BaseDist = s;
    line.m_CellHeight = first.m_CellHeight;
    blank.AddChild(lineNode);
    blank.m_firstLine = lineNode;
    blank.m_lastLine = lineNode;
    area->InsertChildBefore(VimaPtr(&p), node);
    p.m_firstLine->m_BaseDist -= s;
}
} // namespace

int32_t pftext::AreaSpacing(const VimaPtr& area)
{
    return Down(static_cast<VimaLArea&>(*area).m_LineSpacing, LINE_SPACING_STEP);
}

void FormatAreaListParagraphs(std::list<VimaPtr>& areas, bool setIndents, const VimaPtr& defrun, bool textAreas)
{
    for (const VimaPtr& area : AreasOf(areas))
        FormatArea(area, setIndents, defrun, textAreas);
}

void SetParagraphEndLines(const VimaPtr& area)
{
    for (const VimaPtr& child : area->Children())
        if (auto* p = FmtCast<FmtPara>(child))
        {
            const auto lines = ChildLines(child);
            if (lines.empty())
                continue;
            if (!p->m_firstLine)
                p->m_firstLine = VimaPtr(lines.front());
            p->m_lastLine = VimaPtr(lines.back());
        }
}

void FindBlankParagraphs(const VimaPtr& area)
{
    SetParagraphEndLines(area);
    const int32_t s = AreaSpacing(area);
    FmtPara* q = nullptr;
    for (const VimaPtr& child : ChildrenOf(area))
    {
        auto* p = FmtCast<FmtPara>(child);
        if (!p || !p->m_firstLine || !p->m_lastLine)
            continue;
        if (q && s != 0)
        {
            int32_t k = 0;
            for (int32_t candidate = 1; candidate <= 2 && k == 0; ++candidate)
                if (std::abs(q->m_lastLine->m_BaseLine - (p->m_firstLine->m_BaseLine - (candidate + 1) * s)) <
                    s / BLANK_LINE_PARTS)
                    k = candidate;
            for (int32_t j = k; j >= 1; --j)
                InsertBlankParagraph(area, *p, *q, j, s);
        }
        q = p;
    }
}

void SetParagraphLineSpacing(const VimaPtr& area)
{
    const int32_t s = AreaSpacing(area);
    for (const VimaPtr& child : area->Children())
        if (auto* p = FmtCast<FmtPara>(child))
            SpacingOfParagraph(*p, s);
}

void AddHangingIndentTabs(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
        for (const VimaPtr& child : area->Children())
        {
            auto* p = FmtCast<FmtPara>(child);
            if (!p || !p->m_Format.IsSet(L_PF_FIRSTLINEINDENT | L_PF_TABS) || p->m_Format.firstLineIndent >= 0 ||
                p->m_Format.Tabs().empty() ||
                p->m_Format.Tabs().front().position <= Box(*p).left - p->m_Format.firstLineIndent)
                continue;
            const auto lines = ChildLines(child);
            if (lines.empty())
                continue;
            FmtTextLine& f = *lines.front();
            bool done = false;
            for (size_t li = 1; li < lines.size() && !done; ++li)
                for (size_t j = 1; j < f.m_letters.size() && !done; ++j)
                    if (f.m_letters[j].code == CODE_TAB && f.m_letters[j - 1].right < Box(*lines[li]).left)
                    {
                        _ZS_LETTER tab{};
                        tab.code = CODE_TAB;
                        InsertLetter(f, tab, static_cast<int32_t>(j));
                        std::vector<_ZS_TABSTOP> stops(p->m_Format.Tabs().begin(), p->m_Format.Tabs().end());
                        stops.push_back({p->m_Format.leftIndent, L_ALIGN_LEFT, L_LEADER_NOT});
                        p->m_Format.SetTabs(stops);
                        done = true;
                    }
        }
}
