// The last tidying of the page: rule-line ends that nearly meet at a corner are joined, the page's margins are
// taken from its objects (a page mostly covered by framed objects loses its sections), and vertical rule lines
// running between a section's columns become its column separators.
#include "Formatter/ReadOrder/RodSectionMerge.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLogPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace
{

// Line ends closer than this join, page units.
constexpr int32_t SNAP_DISTANCE = 100;
// Sections are dissolved when framed objects cover more than this share of the content.
constexpr double FRAMED_SHARE = 0.75;
// A separator spans more than this share of its section's height, and less than all of it.
constexpr double SEPARATOR_MIN_SHARE = 0.8;
// Areas are measured in hundreds of units on each side, so that page-sized products stay small.
constexpr int64_t AREA_UNIT = 100;

int32_t PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int64_t dx = int64_t{x1} - x2;
    const int64_t dy = int64_t{y1} - y2;
    return static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// Joins the first of the four end pairs of the vertical and the horizontal line that lie closer than
// SNAP_DISTANCE. Only the first rectangles change; the bounding rectangles keep their values.
void SnapRuleLineEnds(VimaLRuleLine& v, VimaLRuleLine& h)
{
    if (v.m_shape.Rects().empty() || h.m_shape.Rects().empty())
        return;
    _ZS_RECT& vr = v.m_shape.MutableRects().front();
    _ZS_RECT& hr = h.m_shape.MutableRects().front();
    const _ZS_POINT vStart{v.m_startPosition.x, v.m_startPosition.y};
    const _ZS_POINT vEnd{v.m_startPosition.x, v.m_endPosition.y};
    const _ZS_POINT hStart{h.m_startPosition.x, h.m_startPosition.y};
    const _ZS_POINT hEnd{h.m_endPosition.x, h.m_startPosition.y};
    const auto near = [](const _ZS_POINT& a, const _ZS_POINT& b)
    { return PointDistance(a.x, a.y, b.x, b.y) < SNAP_DISTANCE; };
    if (near(vStart, hStart))
    {
        v.m_startPosition.y = h.m_startPosition.y;
        h.m_startPosition.x = v.m_startPosition.x;
        vr.top = hr.top;
        hr.left = vr.left;
    }
    else if (near(vStart, hEnd))
    {
        v.m_startPosition.y = h.m_startPosition.y;
        h.m_endPosition.x = v.m_startPosition.x;
        vr.top = hr.top;
        hr.right = vr.right;
    }
    else if (near(vEnd, hStart))
    {
        v.m_endPosition.y = h.m_endPosition.y;
        h.m_startPosition.x = v.m_startPosition.x;
        vr.bottom = hr.bottom;
        hr.left = vr.left;
    }
    else if (near(vEnd, hEnd))
    {
        v.m_endPosition.y = h.m_endPosition.y;
        h.m_endPosition.x = v.m_endPosition.x;
        vr.bottom = hr.bottom;
        hr.right = vr.right;
    }
}

bool IsMarginObject(const VimaPtr& node)
{
    const tagVN type = node->GetType();
    return type == VN_LAREA || type == VN_LMULTICOLUMN || type == VN_LFRAMED;
}

// Width and height in hundreds, multiplied, in hundreds again: the coarse area that the framed share compares.
int64_t CoarseArea(int64_t width, int64_t height)
{
    return width / AREA_UNIT * height / AREA_UNIT;
}

int32_t ToInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void DissolveSections(VimaNode& page)
{
    std::list<VimaPtr> sections;
    for (const VimaPtr& child : page.Children())
        if (child && child->GetType() == VN_LMULTICOLUMN)
            sections.push_back(child);
    for (const VimaPtr& section : sections)
    {
        page.RemoveChild(section);
        for (const VimaPtr& column : section->CopyOfChildren())
        {
            if (!column || column->GetType() != VN_LCOLUMN)
                continue;
            for (const VimaPtr& child : column->CopyOfChildren())
                if (child)
                    page.AddChild(child);
            column->RemoveAllChildren();
        }
        DropSection(section);
    }
}

bool IsVertical(const VimaLRuleLine& line)
{
    return line.m_startPosition.x == line.m_endPosition.x;
}

// The lines chosen for the section's gaps, one per gap, or none when some gap has none or a chosen line is too
// short or as tall as the section.
using ColumnSpans = std::vector<std::pair<int32_t, int32_t>>;

ColumnSpans ColumnSpansOf(const VimaPtr& section)
{
    ColumnSpans columns;
    for (const VimaPtr& child : section->Children())
        if (child && child->GetType() == VN_LCOLUMN)
            columns.emplace_back(RodBox(child).left, RodBox(child).right);
    return columns;
}

// The gap between two neighbouring columns that the line stands in, or none.
std::optional<size_t> GapOf(const ColumnSpans& columns, const _ZS_RECT& line)
{
    for (size_t i = 0; i + 1 < columns.size(); ++i)
        if (line.left > columns[i].second && line.right < columns[i + 1].first)
            return i;
    return std::nullopt;
}

// A separator spans most of its section's height, but not all of it.
bool SpansSection(const VimaPtr& line, int64_t height)
{
    const int64_t length = int64_t{RodBox(line).bottom} - RodBox(line).top;
    return SEPARATOR_MIN_SHARE * static_cast<double>(height) < static_cast<double>(length) && length < height;
}

// The lines chosen for the section's gaps, the first in each, or none when some gap has none or a chosen line is
// too short or as tall as the section.
std::vector<VimaPtr> ChooseSeparators(const VimaPtr& section, const std::list<VimaPtr>& candidates)
{
    const ColumnSpans columns = ColumnSpansOf(section);
    if (columns.size() < 2)
        return {};
    const _ZS_RECT m = RodBox(section);
    std::vector<VimaPtr> chosen(columns.size() - 1);
    size_t count = 0;
    for (const VimaPtr& line : candidates)
    {
        if (!RodOverlapVertically(m, RodBox(line)))
            continue;
        if (const std::optional<size_t> gap = GapOf(columns, RodBox(line)); gap && !chosen[*gap])
        {
            chosen[*gap] = line;
            ++count;
        }
    }
    if (count + 1 != section->Children().size())
        return {};
    const int64_t height = int64_t{m.bottom} - m.top;
    if (!std::all_of(chosen.begin(), chosen.end(),
                     [height](const VimaPtr& line) { return SpansSection(line, height); }))
        return {};
    return chosen;
}

} // namespace

void SmoothRuleLines(VimaPtr& logPage)
{
    if (!logPage)
        return;
    std::vector<VimaTypedPtr<VimaLRuleLine>> horizontal;
    std::vector<VimaTypedPtr<VimaLRuleLine>> vertical;
    for (const VimaPtr& child : logPage->Children())
        if (const VimaTypedPtr<VimaLRuleLine> line(child); line)
            (line->IsHorizontal() ? horizontal : vertical).push_back(line);
    for (const auto& v : vertical)
        for (const auto& h : horizontal)
            SnapRuleLineEnds(*v, *h);
}

void SetMargin(VimaPtr& logPage)
{
    const VimaTypedPtr<VimaLogPage> page(logPage);
    if (!page)
        return;
    const int64_t width = page->m_PageSize.width;
    const int64_t height = page->m_PageSize.height;
    // Distances from the page edges to the nearest object.
    int64_t top = INT32_MAX;
    int64_t bottom = INT32_MAX;
    int64_t right = INT32_MAX;
    int64_t left = INT32_MAX;
    // The right and bottom of the content; its left and top are the left and top distances.
    int64_t maxRight = 0;
    int64_t maxBottom = 0;
    double framed = 0.0;
    for (const VimaPtr& child : page->Children())
    {
        if (!child || !IsMarginObject(child))
            continue;
        const _ZS_RECT x = RodBox(child);
        left = std::min<int64_t>(left, x.left);
        right = std::min<int64_t>(right, width - x.right);
        top = std::min<int64_t>(top, x.top);
        bottom = std::min<int64_t>(bottom, height - x.bottom);
        maxRight = std::max<int64_t>(maxRight, x.right);
        maxBottom = std::max<int64_t>(maxBottom, x.bottom);
        if (child->GetType() == VN_LFRAMED)
            framed += static_cast<double>(CoarseArea(int64_t{x.right} - x.left, int64_t{x.bottom} - x.top));
    }
    const auto margin = [](int64_t value) { return value == INT32_MAX ? 0 : ToInt(value); };
    page->m_Margin.top = margin(top);
    page->m_Margin.bottom = margin(bottom);
    page->m_Margin.right = margin(right);
    page->m_Margin.left = margin(left);
    const int64_t content = CoarseArea(std::llabs(maxRight - left), std::llabs(maxBottom - top));
    if (static_cast<double>(content) * FRAMED_SHARE < framed)
        DissolveSections(*page);
}

void SetColSep(VimaPtr& logPage)
{
    if (!logPage)
        return;
    std::list<VimaPtr> sections;
    std::list<VimaPtr> candidates;
    for (const VimaPtr& child : logPage->Children())
    {
        if (child && child->GetType() == VN_LMULTICOLUMN)
            sections.push_back(child);
        else if (const VimaTypedPtr<VimaLRuleLine> line(child); line && IsVertical(*line))
            candidates.push_back(child);
    }
    for (const VimaPtr& section : sections)
    {
        const std::vector<VimaPtr> chosen = ChooseSeparators(section, candidates);
        if (chosen.empty())
            continue;
        std::list<VimaPtr> ordered(chosen.begin(), chosen.end());
        SortNodeListByCoord(ordered, NODE_COORD_LEFT);
        const std::vector<VimaPtr> columns(section->Children().begin(), section->Children().end());
        size_t k = 0;
        for (const VimaPtr& line : ordered)
        {
            // A line adopted by one section is no candidate for the next.
            candidates.remove(line);
            logPage->RemoveChild(line);
            section->InsertChildAfter(columns[k++], line);
        }
    }
}
